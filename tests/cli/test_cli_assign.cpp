// lodo-cli assign on the March example with three new accounts: the dry run
// names each proposal and writes nothing; the real run writes the structure
// file (the previous one kept as ".bak"), after which the statement is
// complete but for the account without a neighbour; refusals.
#include "../support/lbMarchExample.h"

#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Starts each test with the March example plus three accounts: 6645 and 5002 have a neighbour to
// take the line from (6640 and 5001), 9999 has none. Because of 9999 a run ends refused even when
// the other two are assigned.
class CliAssignTest : public ::testing::Test, protected lbTestDb {
protected:
    void SetUp() override {
        lbMakeMarchExample(*this, m_accounts);
        lbAddAccount(*this, m_accounts, "6645", "Reisekosten Ausland", "EFA");
        lbAddAccount(*this, m_accounts, "9999", "Sonderposten", "EFA");
        lbAddAccount(*this, m_accounts, "5002", "Erlöse Ausland", "EFE");
        // 6645 and 9999 get amounts here; 5002 gets none and is proposed all the same.
        lbPostLine("6645", "2800", "50,00");
        lbPostLine("9999", "2800", "20,00");
    }

    lbMemRows m_accounts;
};

TEST_F(CliAssignTest, ProposalsFirstThenWrittenAndTheStatementComplete) {
    ASSERT_FALSE(HasFatalFailure());
    const wxString file = db + "/Bilanz/XML/Kleinstkapital.xml";
    // Holds directories as well as files, so a backup left by the dry run would show up as a
    // difference.
    const auto before = snapshotWithDirs(db);
    const lbCliRun dry = lbRunCli({"assign", db, "--file", "Kleinstkapital.xml", "--dry-run"});
    EXPECT_EQ(dry.status, lbCliRefused) << "9999 has no neighbour";
    // Compared whole: the accounts come out by number, not in the order SetUp added them, and the
    // summary counts 2 of 3.
    EXPECT_EQ(dry.out, U("5002 Erlöse Ausland → 1. Umsatzerlöse (wie 5001)\n"
                         "6645 Reisekosten Ausland → 6. sonstige Aufwendungen (wie 6640)\n"
                         "9999 Sonderposten: kein Vorschlag\n"
                         "2 von 3 Konten zuzuordnen; nichts geschrieben (--dry-run).\n")
                           .utf8_string());
    EXPECT_EQ(dry.err, U("1 Konto ohne Vorschlag ohne Zeile; zuzuordnen im Fenster der Aufstellung "
                         "(\"prüfen\").\n")
                           .utf8_string());
    EXPECT_EQ(snapshotWithDirs(db), before);

    // Read before the real run, so that the backup can be compared with it byte for byte.
    const std::string original = lbSlurp(file);
    const lbCliRun run = lbRunCli({"assign", db, "--file", "Kleinstkapital.xml"});
    // Refused here does not mean unwritten: both proposals are saved, and the status reports the
    // account left over.
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_NE(run.out.find("\"Kleinstkapital.xml\" gespeichert: 2 Konten zugeordnet.\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(lbSlurp(file + ".bak"), original);
    EXPECT_NE(lbSlurp(file).find("6645;"), std::string::npos);

    // Only 9999 is left out now; a second run finds only it.
    const lbCliRun shown =
        lbRunCli({"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--month", "3"});
    EXPECT_EQ(shown.status, lbCliRefused);
    EXPECT_NE(shown.out.find(" 6. sonstige Aufwendungen                     -   100,00\n"), std::string::npos)
        << shown.out;
    EXPECT_NE(shown.err.find("(9999)"), std::string::npos) << shown.err;
    const lbCliRun again = lbRunCli({"assign", db, "--file", "Kleinstkapital.xml"});
    // The exact text shows that 5002 and 6645 are no longer proposed, so the second run works from
    // the structure just written.
    EXPECT_EQ(again.out, "9999 Sonderposten: kein Vorschlag\n");
    EXPECT_EQ(again.status, lbCliRefused);
}

TEST_F(CliAssignTest, RefusesWhatItCannotAssign) {
    ASSERT_FALSE(HasFatalFailure());
    lbSpit(db + "/Bilanz/XML/kaputt.xml", "<M><K");
    // Taken after the broken file is put in, so that this file belongs to the expected state.
    const auto before = snapshotWithDirs(db);
    struct Case {
        std::initializer_list<wxString> args;
        int status;
        const char* err;
    };
    // A missing option, a bad name and a file that does not exist are usage errors; a structure
    // file that is there but cannot be read is refused.
    const Case cases[] = {
        {{"assign", db}, lbCliUsage, "Die Option --file mit dem Namen der Strukturdatei fehlt.\n"},
        {{"assign", db, "--file", "../x.xml"}, lbCliUsage, "Ungültiger Dateiname!"},
        {{"assign", db, "--file", "Fehlt.xml"}, lbCliUsage, "gibt es weder in"},
        {{"assign", db, "--file", "kaputt.xml"}, lbCliRefused, "\"kaputt.xml\" ist nicht lesbar!\n"},
        {{"assign", tmp / "nichts", "--file", "Kleinstkapital.xml"}, lbCliUsage, ""},
    };
    for (const Case& c : cases) {
        const lbCliRun run = lbRunCli(c.args);
        SCOPED_TRACE(run.err);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(U(c.err).utf8_string()), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(snapshotWithDirs(db), before);
}

} // namespace
