#include "core/store/lbConf.h"
#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbFile.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

TEST(BiDa, StructureDirectoriesAreCreatedOnFirstUse) {
    lbTempDir home, db;
    wxString path;
    auto* conf = new lbConf(path, new wxFileConfig("Lodo", "norvex", home / "c.conf", "", wxCONFIG_USE_LOCAL_FILE));
    lbFile file(conf);
    lbF->file = &file;
    lbBiDa bida;

    file.setDB("");
    EXPECT_FALSE(bida.getGXPath(path, 0));
    EXPECT_EQ(path, "");

    file.setDB(db.path());
    EXPECT_FALSE(bida.getGXPath(path, 0)); // just created
    EXPECT_EQ(path, db / "Bilanz/XML");
    EXPECT_TRUE(wxFileName::DirExists(path));
    EXPECT_TRUE(bida.getGXPath(path, 0));
    EXPECT_FALSE(bida.getGXPath(path, 1));
    EXPECT_EQ(path, db / "Bilanz/BDF");
    EXPECT_TRUE(bida.getGXPath(path, 5)); // every other kind is the balance sheet
    lbF->file = nullptr;
}
