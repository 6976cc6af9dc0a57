// The command line of lodo-cli: help, version, refusals of a wrong call,
// the progress bar, and the program itself (exit status,
// settings left alone).
#include "cli/lbCliProgress.h"

#include "core/store/lbDbLock.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

// Counts the lines that begin with start; a match further inside a line does not count. The loop
// steps from one line's first character to the next, so in "ab\ncd" it looks at positions 0 and 3.
// A final newline adds no empty line, because at then equals text.size().
std::size_t countLines(const std::string& text, const std::string& start) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        n += text.compare(at, start.size(), start) == 0;
        // The last line may lack a newline. Without this break npos + 1 would wrap round to 0 and
        // the loop would start over without end.
        if (text.find('\n', at) == std::string::npos)
            break;
    }
    return n;
}

TEST(CliCommandLine, HelpVersionAndWrongCalls) {
    struct Case {
        std::initializer_list<wxString> args;
        int status;
        const char* out; // contained in the output ("" for none)
        const char* err; // contained in the messages ("" for none)
    };
    // Has to be an existing directory that holds something: the last case expects demo to refuse
    // it as not empty.
    const wxString dir = "/tmp";
    const Case cases[] = {
        {{"--help"}, lbCliOk, "lodo-cli balances VERZEICHNIS --year J", ""},
        {{"--version"}, lbCliOk, "lodo-cli " LODO_VERSION "\n", ""},
        {{}, lbCliUsage, "", "Befehle:"},
        {{"stats", dir}, lbCliUsage, "", "Unbekannter Befehl: stats\n"},
        {{"balances", dir}, lbCliUsage, "", "Die Option --year fehlt.\n"},
        {{"balances", dir, "--year"}, lbCliUsage, "", "Die Option --year braucht einen Wert.\n"},
        {{"balances", dir, "--year", "24"}, lbCliUsage, "", "Ungültiger Wert für --year: \"24\""},
        {{"balances", dir, "--year", "2024", "--month", "13"}, lbCliUsage, "", "Ungültiger Wert für --month"},
        {{"balances", dir, "--year=2024", "--csv=1"},
         lbCliUsage,
         "",
         "Die Option --csv nimmt keinen Wert.\n"},
        {{"balances", dir, "--jahr", "2024"}, lbCliUsage, "", "Unbekannte Option: --jahr\n"},
        {{"balances", "/tmp/lodo-no-such-dir", "--year", "2024"},
         lbCliUsage,
         "",
         "Das Datenbankverzeichnis \"/tmp/lodo-no-such-dir\" existiert nicht.\n"},
        {{"post", dir}, lbCliUsage, "", "Es fehlen Argumente.\nAufruf: lodo-cli post VERZEICHNIS DATEI\n"},
        {{"backup", dir, "a", "b"}, lbCliUsage, "", "Zu viele Argumente."},
        {{"export", dir}, lbCliUsage, "", "Eine der Optionen --hledger, --datev oder --z3 fehlt.\n"},
        {{"carry-forward", dir},
         lbCliUsage,
         "",
         "Die Option --from mit dem Jahr, das vorgetragen wird, fehlt.\n"},
        {{"carry-forward", dir, "--from", "2023", "--dry-run", "--seal"},
         lbCliUsage,
         "",
         "--dry-run und --seal schließen einander aus.\n"},
        {{"carry-forward", dir, "--from", "9999"}, lbCliUsage, "", "Ungültiger Wert für --from: \"9999\""},
        {{"demo", dir, "--help"}, lbCliOk, "Aufruf: lodo-cli demo VERZEICHNIS [--year J]", ""},
        {{"demo", dir, "--records", "-1"}, lbCliUsage, "", "Ungültiger Wert für --records"},
        {{"demo", dir}, lbCliUsage, "", "ist nicht leer"},
    };
    for (const Case& c : cases) {
        const lbCliRun run = lbRunCli(c.args);
        // Shows both streams with a failed expectation, which tells the cases of the table apart.
        SCOPED_TRACE(run.out + run.err);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.out), std::string::npos);
        EXPECT_NE(run.err.find(U(c.err).utf8_string()), std::string::npos);
        // find("") succeeds at position 0 in every string, so an empty out needs this comparison
        // of its own. An empty err has none: such a case accepts whatever messages come.
        if (c.out[0] == '\0') {
            EXPECT_EQ(run.out, "");
        }
    }
}

// The help names exactly the commands that exist.
TEST(CliCommandLine, HelpListsTheCommandsThatExist) {
    const std::string help = lbRunCli({"--help"}).out;
    for (const char* name :
         {"demo", "post", "carry-forward", "balances", "statement", "check", "export", "ustva", "backup"})
        EXPECT_NE(help.find(std::string("lodo-cli ") + name + " VERZEICHNIS"), std::string::npos) << name;
    // Checked apart from the loop because restore takes the ZIP before the directory.
    EXPECT_NE(help.find("lodo-cli restore ZIP VERZEICHNIS"), std::string::npos);
    // The names above show that nothing expected is absent; the count ties the help to the command
    // table. A command added to the table without its help line makes the two sides differ. The
    // help has two such lines more than the table has commands.
    EXPECT_EQ(countLines(help, "  lodo-cli "), lbCliCommands().size() + 2) << help;
}

TEST(CliProgress, DrawsOnATerminalOnlyWhenThePercentageChanges) {
    std::ostringstream out;
    std::ostringstream err;
    lbCliIO terminal{out, err, true};
    {
        // The block ends the bar's life before err is read, so what it may write on destruction is
        // part of drawn.
        lbCliProgress bar(terminal, "Buchen");
        // Four updates fall on each percent, so 400 calls may redraw the bar only 101 times, each
        // redraw starting with one carriage return.
        for (std::size_t done = 1; done <= 400; ++done)
            bar.update(done, 400);
    }
    const std::string drawn = err.str();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 101); // 0 % to 100 %
    // 47 is the length of the whole last drawing: 9 characters up to the opening bracket, 30
    // cells, and 8 from the closing bracket to the newline.
    EXPECT_EQ(drawn.substr(drawn.size() - 47), "\rBuchen [##############################] 100 %\n");
    // Half of the 30 cells are filled at 50 %, and the number is padded to three places so that
    // the bar keeps its width.
    EXPECT_NE(drawn.find("\rBuchen [###############...............]  50 %"), std::string::npos);

    // With the terminal flag false neither update nor finish may write anything, which keeps
    // redirected messages free of bar drawings.
    std::ostringstream quiet;
    lbCliIO pipe{out, quiet, false};
    lbCliProgress none(pipe, "Buchen");
    none.update(1, 2);
    none.finish();
    EXPECT_EQ(quiet.str(), "");
}

// The program itself: its exit statuses, and the settings (HOME and
// XDG_CONFIG_HOME of its own) never touched.
TEST(CliProgram, RunsWithoutTouchingTheSettings) {
    lbTempDir tmp;
    // Runs the built program in a shell. std::system returns a wait status, from which the exit
    // status must be taken; -1 stands for a program that did not exit normally and matches none of
    // the expected values.
    auto run = [&tmp](const std::string& args) {
        const std::string command = "HOME='" + tmp.path().utf8_string() + "' XDG_CONFIG_HOME='" +
                                    (tmp / "config").utf8_string() + "' '" LODO_CLI "' " + args +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string db = (tmp / "Firma").utf8_string();
    EXPECT_EQ(run("demo '" + db + "' --year 2023 --records 3"), 0);
    // The two sides of this record differ, 10,00 against 9,00. The refusal exits with 1, the
    // unknown command below with 2.
    lbSpit(tmp / "post.csv", ";2800;;10,00;2880;;9,00;;;;\r\n");
    EXPECT_EQ(run("post '" + db + "' '" + (tmp / "post.csv").utf8_string() + "'"), 1);
    EXPECT_EQ(run("frobnicate"), 2);
    // Looks in both places, the directory named by XDG_CONFIG_HOME and the usual .config below
    // HOME.
    EXPECT_FALSE(wxFileName::DirExists(tmp / "config"));
    EXPECT_FALSE(wxFileName::DirExists(tmp / ".config"));
}

// A database held by another process (here: this test process, as an open
// Lodo holds it): writing commands are refused with the German message and
// exit status 1 and change nothing; reading commands work beside it.
TEST(CliProgram, BusyDatabaseRefusesWritersAndLetsReadersRead) {
    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    const wxString messages = tmp / "err.txt";
    // Each run overwrites the messages file, so it holds the error output of the latest command
    // only and must be read before the next run.
    auto run = [&](const std::string& args) {
        const std::string command = "HOME='" + tmp.path().utf8_string() + "' '" LODO_CLI "' " + args +
                                    " >/dev/null 2>'" + messages.utf8_string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string quoted = "'" + db.utf8_string() + "'";
    // The firm has to be made before this process takes the lock, since demo is itself refused on
    // a held directory.
    ASSERT_EQ(run("demo " + quoted + " --year 2023 --records 5"), 0);
    lbSpit(tmp / "post.csv", ";4400;;10,00;2800;;10,00;;;;\r\n");
    const std::string busy =
        U("Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet.\n").utf8_string();

    ASSERT_EQ(lbLockDatabase(db), lbLockState::Held);
    // Taken after locking, so that anything the lock itself leaves in the directory is on both
    // sides of the comparisons.
    const auto before = snapshotWithDirs(db);
    EXPECT_EQ(run("post " + quoted + " '" + (tmp / "post.csv").utf8_string() + "'"), 1);
    EXPECT_EQ(lbSlurp(messages), busy);
    EXPECT_EQ(snapshotWithDirs(db), before);
    // An empty directory of its own, because demo refuses one with content for that reason alone;
    // here the lock has to be the cause.
    ASSERT_TRUE(wxFileName::Mkdir(tmp / "Leer", wxS_DIR_DEFAULT));
    ASSERT_EQ(lbLockDatabase(tmp / "Leer"), lbLockState::Held);
    EXPECT_EQ(run("demo '" + (tmp / "Leer").utf8_string() + "' --records 3"), 1);
    EXPECT_EQ(lbSlurp(messages), busy);
    EXPECT_EQ(run("check " + quoted), 0);
    EXPECT_EQ(run("balances " + quoted + " --year 2023 --type BSA"), 0);
    // Compared again after check and balances: the readers too leave files and directories as they
    // were.
    EXPECT_EQ(snapshotWithDirs(db), before);
    lbUnlockDatabase(tmp / "Leer");
    lbUnlockDatabase(db);

    // The same file that was refused above is now booked, which shows that only the lock stood in
    // the way.
    EXPECT_EQ(run("post " + quoted + " '" + (tmp / "post.csv").utf8_string() + "'"), 0);
    EXPECT_EQ(lbSlurp(messages), "");
}

} // namespace
