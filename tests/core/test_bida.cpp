/*
 * Checks how lbBiDa locates, lists, names and parses the layout files kept under "Bilanz" in the
 * open database. Kind 0 stands for the "XML" directory and kind 1 for "BDF". The path and file
 * calls need lbF->file to point to a data store, set by hand in the first test and by lbTestDb in
 * the second. The later tests call static functions that take what they need as arguments, so they
 * run without a database.
 */
#include "core/app/lbFu.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>

TEST(BiDa, StructureDirectoriesAreCreatedOnFirstUse) {
    lbTempDir home, db;
    wxString path;
    auto* conf = new lbConf(path, home / "c.conf");
    lbFile file(conf);
    // The global registry now points to a local object, so the pointer is reset before the test
    // ends; otherwise later code would find a dead store.
    lbF->file = &file;
    lbBiDa bida;

    file.setDB("");
    EXPECT_FALSE(bida.getGXPath(path, 0));
    EXPECT_EQ(path, "");

    file.setDB(db.path());
    // The path is filled in either way. The result only tells whether the directory was already
    // there, so the same call gives false first and true afterwards.
    EXPECT_FALSE(bida.getGXPath(path, 0)); // just created
    EXPECT_EQ(path, db / "Bilanz/XML");
    EXPECT_TRUE(wxFileName::DirExists(path));
    EXPECT_TRUE(bida.getGXPath(path, 0));
    EXPECT_FALSE(bida.getGXPath(path, 1));
    EXPECT_EQ(path, db / "Bilanz/BDF");
    EXPECT_TRUE(bida.getGXPath(path, 5)); // every other kind is the balance sheet
    lbF->file = nullptr;
}

TEST(BiDa, StructureFilesAreFoundAndListedSortedWithoutCase) {
    lbTestDb t;
    lbBiDa bida;
    wxString path;
    EXPECT_FALSE(bida.getGXFile("Gesamtkosten.xml", path)) << "directory just created";
    EXPECT_TRUE(bida.listFiles(1).empty()) << "directory just created";
    // The directory made by the getGXFile call above is needed before these files can be written.
    // "Gesamtkosten.xml.bak" and "liste.XML" must be left out because names have to end in
    // lower-case ".xml". With case ignored, "gesamt.xml" precedes "Gesamtkosten.xml" since "."
    // sorts before "k"; a plain byte comparison would put the capital G first.
    for (const char* name :
         {"gesamt.xml", "Gesamtkosten.xml", "Gesamtkosten.xml.bak", "liste.XML", "Alt.xml"})
        lbSpit(t.db + "/Bilanz/XML/" + name, "<M/>");
    // A directory whose name fits the pattern must not be listed as a file.
    wxMkdir(t.db + "/Bilanz/XML/Ordner.xml");

    EXPECT_EQ(cellsOf(bida.listFiles(0)),
              (std::vector<wxString>{"Alt.xml", "gesamt.xml", "Gesamtkosten.xml"}));
    EXPECT_TRUE(bida.listFiles(1).empty());
    EXPECT_TRUE(bida.getGXFile("Gesamtkosten.xml", path));
    EXPECT_EQ(path, t.db + "/Bilanz/XML/Gesamtkosten.xml");
    // A missing file still yields its full path, so the result has to be checked before the path
    // is used for reading.
    EXPECT_FALSE(bida.getGXFile("Fehlt.xml", path));
    EXPECT_EQ(path, t.db + "/Bilanz/XML/Fehlt.xml");

    EXPECT_TRUE(bida.getBSFile("", path)) << "the directory exists now";
    EXPECT_EQ(path, t.db + "/Bilanz/BDF");
    EXPECT_FALSE(bida.getBSFile("BilanzMax.xml", path));
    EXPECT_EQ(path, t.db + "/Bilanz/BDF/BilanzMax.xml");
}

TEST(BiDa, LineClassesOfElementCodes) {
    struct Case {
        const char* code;
        int kind0;
        int kind1;
    };
    // Case matters: "K" gives 1 for kind 0, "k" gives 0. "A" and "G" count only for kind 1, as 1
    // and 2.
    const Case cases[] = {{"K", 1, 0}, {"S", 1, 1}, {"U", 2, 2}, {"n", 3, 3}, {"A", 0, 1}, {"E", 0, 1},
                          {"G", 0, 2}, {"I", 0, 2}, {"T", 0, 2}, {"k", 0, 0}, {"", 0, 0},  {"Ä", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(lbBiDa::dataTyp(U(c.code), nullptr, 0), c.kind0);
        EXPECT_EQ(lbBiDa::dataTyp(U(c.code), nullptr, 1), c.kind1);
    }
    wxString type = "old";
    EXPECT_EQ(lbBiDa::dataTyp("U\tEFA\t1\t4000;", &type, 0), 2);
    EXPECT_EQ(type, "EFA");
    // The type left by the previous call must be cleared, not kept.
    EXPECT_EQ(lbBiDa::dataTyp("K\tE", &type, 0), 1);
    EXPECT_EQ(type, "");
}

TEST(BiDa, FieldsOfALine) {
    struct Case {
        const char* text;
        int index;
        const char* field;
    };
    // An index past the end gives the last field: 9 yields "S", and the closing ";" does not open
    // another, empty field.
    const Case cases[] = {{"4000;Miete;EFA;12,00;S;", 0, "4000"},
                          {"4000;Miete;EFA;12,00;S;", 4, "S"},
                          {"4000;Miete;EFA;12,00;S;", 9, "S"},
                          {"4000;;EFA;", 1, ""},
                          {"4000", 0, "4000"},
                          {"4000", 3, "4000"},
                          {"", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " #" + std::to_string(c.index));
        wxString out = "old";
        // The result is false for an empty field even if it exists, as in "4000;;EFA;" at 1, and
        // the old text is still replaced.
        EXPECT_EQ(lbBiDa::getField(c.text, out, c.index, ';'), *c.field != '\0');
        EXPECT_EQ(out, c.field);
    }
}

TEST(BiDa, DownloadStepsFetchTheThreeFilesThenReadTheList) {
    std::vector<wxString> paths[2];
    for (int kind = 0; kind < 2; ++kind) {
        int step = 0;
        for (int press = 0; press < 5; ++press) {
            // The path is taken before the step advances, so five presses show three files, one
            // empty path and the return to the first file.
            paths[kind].push_back(lbBiDa::downloadPath(kind, step));
            step = lbBiDa::nextDownloadStep(step);
        }
    }
    EXPECT_EQ(paths[0], (std::vector<wxString>{"XML/Umsatzkosten.xml", "XML/Kleinstkapital.xml",
                                               "XML/Gesamtkosten.xml", "", "XML/Umsatzkosten.xml"}));
    EXPECT_EQ(paths[1], (std::vector<wxString>{"BDF/BilanzMax.xml", "BDF/BilanzKleinst.xml",
                                               "BDF/BilanzMed.xml", "", "BDF/BilanzMax.xml"}));
    EXPECT_EQ(wxString(strXFiles[3]), "");
    EXPECT_EQ(wxString(strBLFiles[3]), "");
}

TEST(BiDa, TypedFileNamesAreCheckedAndGetTheirExtension) {
    struct Case {
        const char* typed;
        bool ok;
        const char* structure; // name after the check for a structure file
    };
    // Only lower-case ".xml" counts as the extension, in line with listFiles, so "alt.XML" becomes
    // "alt.XML.xml". Path separators, control characters, blank names and dot names are refused.
    const Case cases[] = {{"Meine GuV", true, "Meine GuV.xml"},
                          {"Bilanz.xml", true, "Bilanz.xml"},
                          {"alt.XML", true, "alt.XML.xml"},
                          {"Seite.htm", true, "Seite.htm.xml"},
                          {"", false, ""},
                          {"   ", false, ""},
                          {".", false, ""},
                          {"..", false, ""},
                          {"../x.xml", false, ""},
                          {"a/b.xml", false, ""},
                          {"a\\b", false, ""},
                          {"a\tb", false, ""},
                          {"a\nb", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString name = U(c.typed);
        EXPECT_EQ(lbBiDa::checkFileName(name, true), c.ok);
        if (c.ok) {
            EXPECT_EQ(name, c.structure);
        }
        // The check changes its argument in place, so the typed text is restored before the second
        // call.
        name = U(c.typed);
        EXPECT_EQ(lbBiDa::checkFileName(name, false), c.ok);
        EXPECT_EQ(name, U(c.typed)) << "a page name is taken as typed";
    }
}
