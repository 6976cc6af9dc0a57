// The command line: what it asks for, and a start with a database directory
// given there (this run only; the stored setting stays).
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "gui/app/lbFrame.h"
#include "gui/app/lbStartup.h"

#include "../support/lbGuiTestUtil.h"
#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/regex.h>

#include <vector>

namespace {
const wxString U(const char* s) { return wxString::FromUTF8(s); }

struct CmdCase {
    std::vector<const char*> args; // after the program name
    lbCmdLine::Action action;
    const char* dbDir;     // expected, "." + path: below the current directory
    const char* inText;    // a piece of the text to print
};
} // namespace

TEST(CmdLine, ReadsOptionsAndTheDatabaseDirectory) {
    using A = lbCmdLine::Action;
    const wxString cwd = wxGetCwd();
    const std::vector<CmdCase> cases = {
        {{}, A::Run, "", ""},
        {{"/srv/Firma"}, A::Run, "/srv/Firma", ""},
        {{"/srv/Firma/"}, A::Run, "/srv/Firma", ""},
        {{"/srv/x/../Firma"}, A::Run, "/srv/Firma", ""},
        {{"Firma"}, A::Run, "./Firma", ""},
        {{"--", "-Firma"}, A::Run, "./-Firma", ""}, // a directory whose name starts with "-"
        {{"/srv/Büro GmbH"}, A::Run, "/srv/Büro GmbH", ""},
        {{"--version"}, A::Version, "", "Lodo "},
        {{"--version", "/srv/Firma"}, A::Version, "", "Lodo "},
        {{"-h"}, A::Help, "", "Datenbankverzeichnis"},
        {{"--help"}, A::Help, "", "--version"},
        {{"/srv/Firma", "--help"}, A::Help, "", "-h, --help"},
        {{"--bogus"}, A::Error, "", "bogus"},
        {{"-v"}, A::Error, "", "Fehler in der Befehlszeile"},
        {{"/srv/a", "/srv/b"}, A::Error, "", "/srv/b"},
    };
    for (const auto& c : cases) {
        wxArrayString args;
        args.Add("lodo");
        wxString joined;
        for (const char* a : c.args) {
            args.Add(U(a));
            joined += U(a) + " ";
        }
        SCOPED_TRACE(joined);
        const lbCmdLine cmd = lbReadCmdLine(args);
        EXPECT_EQ(cmd.action, c.action);
        wxString expectedDir = U(c.dbDir);
        if (expectedDir.StartsWith("./"))
            expectedDir = cwd + expectedDir.Mid(1);
        EXPECT_EQ(cmd.dbDir, expectedDir);
        EXPECT_NE(cmd.text.Find(U(c.inText)), wxNOT_FOUND) << cmd.text;
        if (c.action != A::Run) {
            EXPECT_TRUE(cmd.text.EndsWith("\n")) << cmd.text;
        }
        if (c.action == A::Version) {
            EXPECT_TRUE(wxRegEx("^Lodo [0-9]+\\.[0-9]+\\.[0-9]+\n$").Matches(cmd.text)) << cmd.text;
        }
    }
}

namespace {
class StartDirTest : public ::testing::Test {
protected:
    lbTempDir home;   // settings file
    lbTempDir parent; // database directories
    wxString stored = parent / "Gespeichert";
    wxString given = parent / "Andere Firma";
    lbFrame* frame = nullptr;

    wxString confFile() const { return home / "Lodo.conf"; }
    void writeSetting(const wxString& key, const wxString& value) {
        wxFileConfig cfg("Lodo", "norvex", confFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        cfg.Write(key, value);
    }
    wxString readSetting(const wxString& key) {
        wxFileConfig cfg("Lodo", "norvex", confFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
        return cfg.Read(key, wxString());
    }
    void start(const wxString& dbDir) {
        frame = lbStartProgram("lodo", new wxFileConfig("Lodo", "norvex", confFile(), wxString(),
                                                        wxCONFIG_USE_LOCAL_FILE),
                               dbDir);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        delete frame;
        glFrame = nullptr;
        lbEndProgram();
    }
};
} // namespace

TEST_F(StartDirTest, GivenDirectoryOpensForThisRunOnly) {
    ASSERT_TRUE(wxFileName::Mkdir(stored));
    ASSERT_TRUE(wxFileName::Mkdir(given));
    writeSetting("dbpath", stored);
    start(given);
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + given + "]");
    EXPECT_EQ(lbF->file->getDB(), given);
    delete frame;
    frame = nullptr;
    lbEndProgram(); // the end of the run writes the settings
    EXPECT_EQ(readSetting("dbpath"), stored);
}

TEST_F(StartDirTest, GivenDirectoryWinsOverAStoredOneThatIsGone) {
    ASSERT_TRUE(wxFileName::Mkdir(given));
    writeSetting("dbpath", stored); // never made: no complaint, it is not used
    start(given);
    EXPECT_EQ(lbF->file->getDB(), given);
    EXPECT_EQ(readSetting("dbpath"), stored);
}

TEST_F(StartDirTest, MissingGivenDirectoryIsReportedAndTheStoredOneOpens) {
    ASSERT_TRUE(wxFileName::Mkdir(stored));
    writeSetting("dbpath", stored);
    wxTEST_DIALOG(start(given), lbExpectMessage(U("Das Verzeichnis \"") + given +
                                                    U("\"\nvon der Befehlszeile existiert nicht.\n"
                                                      "Lodo startet mit dem gespeicherten Verzeichnis."),
                                                "Lodo"));
    EXPECT_EQ(frame->GetTitle(), "norvex Lodo [" + stored + "]");
    EXPECT_EQ(lbF->file->getDB(), stored);
    EXPECT_EQ(readSetting("dbpath"), stored);
}

TEST_F(StartDirTest, MissingGivenDirectoryWithoutStoredOneStartsWithout) {
    // A plain file is no database directory either.
    lbSpit(given, "x");
    wxTEST_DIALOG(start(given), lbExpectMessage(U("Das Verzeichnis \"") + given +
                                                    U("\"\nvon der Befehlszeile existiert nicht.\n"
                                                      "Lodo startet ohne Datenbankverzeichnis."),
                                                "Lodo"));
    EXPECT_EQ(frame->GetTitle(), U("norvex Lodo [Zuerst im Menu Verzeichnis wählen!]"));
    EXPECT_EQ(lbF->file->getDB(), "");
    EXPECT_EQ(readSetting("dbpath"), "");
}

// The window carries the program icon's drawing in the usual sizes: the
// green cover and the white letter where the drawing has them.
TEST_F(StartDirTest, WindowIconIsTheProgramIcon) {
    start(wxString());
    const wxIconBundle icons = frame->GetIcons();
    for (int size : {16, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), size);
    }
    const wxImage image = wxBitmap(icons.GetIconOfExactSize(wxSize(256, 256))).ConvertToImage();
    const auto rgb = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetRGB();
    };
    EXPECT_EQ(rgb(140, 120), wxColour(0x2E, 0x7D, 0x32).GetRGB()); // cover
    EXPECT_EQ(rgb(108, 120), wxColour(0xFF, 0xFF, 0xFF).GetRGB()); // the "L"
    EXPECT_EQ(rgb(175, 40), wxColour(0xFF, 0xD5, 0x4F).GetRGB());  // ribbon
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(4, 4), 0); // transparent corner
}
