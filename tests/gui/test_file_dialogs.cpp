// The data store's file chooser, answered through the modal-dialog test hook.
#include "gui/store/lbFileDialogs.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace {
// What the chooser looked like when it was shown.
struct ChooserSeen {
    bool shown = false;
    wxString title;
    wxString directory;
    wxString wildcard;
    long style = 0;
};

// Answers the file chooser with a path (or a cancel) and notes its set-up.
class ExpectChooser : public wxExpectModal<wxFileDialog> {
public:
    ExpectChooser(ChooserSeen& seen, const wxString& path, int id = wxID_OK)
        : wxExpectModal<wxFileDialog>(path, id), m_seen(&seen) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        m_seen->shown = true;
        m_seen->title = dlg->GetMessage(); // the chooser's title
        m_seen->directory = dlg->GetDirectory();
        m_seen->wildcard = dlg->GetWildcard();
        m_seen->style = dlg->GetWindowStyle();
        const int rc = wxExpectModal<wxFileDialog>::OnInvoked(dlg);
        // The GTK chooser takes a set path asynchronously; let it settle so
        // that the code under test reads the path back as after a real click.
        for (int i = 0; i < 200 && rc == wxID_OK && dlg->GetPath().empty(); ++i) {
            wxMilliSleep(5);
            wxYield();
        }
        return rc;
    }

private:
    ChooserSeen* m_seen;
};
} // namespace

TEST(FileDialogs, DateiInDirReturnsTheChosenNameWithoutDirectory) {
    lbTempDir db;
    const wxString belege = db / "Belege";
    ASSERT_TRUE(wxFileName::Mkdir(belege));
    const wxString name = wxString::FromUTF8("Rechnung März 2024.pdf");
    lbSpit(belege + "/" + name, "%PDF");

    ChooserSeen seen;
    wxString chosen;
    wxTEST_DIALOG(chosen = dateiInDir(belege), ExpectChooser(seen, belege + "/" + name));

    EXPECT_EQ(chosen, name);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Datei");
    EXPECT_EQ(seen.directory, belege);
    EXPECT_EQ(seen.wildcard, "Alle Dateien ( *.* )|*.*");
    EXPECT_TRUE(seen.style & wxFD_OPEN);
}

TEST(FileDialogs, DateiInDirGivesNothingOnCancel) {
    lbTempDir db;
    lbSpit(db / "Vorlage.txt", "x");
    wxString chosen = "alt";
    wxTEST_DIALOG(chosen = dateiInDir(db.path()),
                  wxExpectModal<wxFileDialog>(db / "Vorlage.txt", wxID_CANCEL));
    EXPECT_EQ(chosen, "");
}
