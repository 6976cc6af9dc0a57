// The command line: what it asks for. Starting with a database directory
// given there is tested with the frame (test_frame.cpp).
#include "core/store/lbText.h"
#include "gui/app/lbStartup.h"

#include <gtest/gtest.h>

#include <wx/regex.h>
#include <wx/utils.h>

#include <vector>

namespace {
struct CmdCase {
    std::vector<const char*> args; // after the program name
    lbCmdLine::Action action;
    const char* dbDir;  // expected, "." + path: below the current directory
    const char* inText; // a piece of the text to print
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
