// lodo-cli statement on the March example (six records on 3 March 2024 over
// the shipped chart and structure files): the rows of both statements, the
// HTML page of the profit and loss of March against a fixture, the pages of
// the balance sheet, refusals, and the books left as they were.
#include "../support/lbMarchExample.h"

#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Drives lodo-cli statement, and in one test also post, balances and check, over March books that
// SetUp builds anew for each test. Expected amounts follow from the example's records plus
// whatever a test posts itself, so a change to the example shifts them here as well. lbCliRefused
// does not always mean that nothing was done: an incomplete statement is still printed and
// written, and a posting file with bad lines still has its good lines booked. Tests that claim the
// books stay untouched take a snapshot before the commands and compare it at the end.
class CliStatementTest : public ::testing::Test, protected lbTestDb {
protected:
    void SetUp() override { lbMakeMarchExample(*this, m_accounts); }

    lbMemRows m_accounts;
};

TEST_F(CliStatementTest, ProfitAndLossOfAMonthAsRowsAndAsThePageTheWindowExports) {
    ASSERT_FALSE(HasFatalFailure());
    const auto before = snapshotWithDirs(db);
    const lbCliRun rows =
        lbRunCli({"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--month", "3"});
    ASSERT_EQ(rows.status, lbCliOk) << rows.err;
    EXPECT_EQ(rows.err, "");
    EXPECT_EQ(rows.out, U("Gewinn und Verlust \"Kleinstkapital.xml\", März 2024\n"
                          " 1. Umsatzerlöse                       +  9500,00\n"
                          " 2. sonstige Erträge                   +\n"
                          " 3. Materialaufwand                    -  2900,00\n"
                          " 4. Personalaufwand                    -  2000,00\n"
                          " 5. Abschreibungen                     -\n"
                          " 6. sonstige Aufwendungen              -    50,00\n"
                          " 7. Steuern                            -\n"
                          " 8. Jahresüberschuss/Jahresfehlbetrag  =  4550,00\n"
                          "Summen: Aufwand 4950,00, Ertrag 9500,00\n")
                            .utf8_string());

    const wxString page = tmp / "guv.htm";
    const lbCliRun html = lbRunCli(
        {"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--month", "3", "--html", page});
    ASSERT_EQ(html.status, lbCliOk) << html.err;
    EXPECT_EQ(html.out, "Html geschrieben: " + page.utf8_string() + "\n");
    // The page must match the fixture byte for byte; any change to the markup or the number format
    // needs a new fixture file.
    EXPECT_EQ(lbSlurp(page), lbSlurp(LODO_TEST_DATA "/statement/GUV_Maerz_2024.htm"));
    // Reading changed nothing in the books.
    EXPECT_EQ(snapshotWithDirs(db), before);
}

TEST_F(CliStatementTest, BalanceSheetSidesAsRowsAndAsTwoPages) {
    ASSERT_FALSE(HasFatalFailure());
    const lbCliRun rows = lbRunCli({"statement", db, "--file", "BilanzKleinst.xml", "--year", "2024"});
    ASSERT_EQ(rows.status, lbCliOk) << rows.err;
    const wxString text = wxString::FromUTF8(rows.out);
    EXPECT_TRUE(text.StartsWith("Bilanz \"BilanzKleinst.xml\", 2024\n\nAktiva\n")) << rows.out;
    EXPECT_NE(text.find("\nPassiva\n"), wxString::npos);
    // Both sides come to the same total: the year's result of 4550,00 and the liabilities of
    // 2900,00 make 7450,00, which is what the assets hold. With nothing left over, the difference
    // line has no amount, hence the line break directly after its label.
    for (const char* line : {"B.  Umlaufvermögen                                 7450,00\n",
                             "Summe Aktiva                                       7450,00\n",
                             "  I.  Jahresüberschuss/Jahresfehlbetrag                     4550,00\n",
                             "C.  Verbindlichkeiten                                       2900,00\n",
                             "Summe Passiva                                               7450,00\n",
                             "Differenz zur Aktivseite\n"})
        EXPECT_NE(text.find(U(line)), wxString::npos) << line << "\n" << rows.out;

    // The opening sheet of a year without opening balance: every amount empty.
    const lbCliRun opening =
        lbRunCli({"statement", db, "--file", "BilanzKleinst.xml", "--year", "2024", "--opening"});
    ASSERT_EQ(opening.status, lbCliOk) << opening.err;
    EXPECT_TRUE(
        wxString::FromUTF8(opening.out).StartsWith(U("Eröffnungsbilanz \"BilanzKleinst.xml\", 2024\n")));
    // Amounts in these books are whole euros, so a search for ",00" finds any that was printed. A
    // test that posts cents first would need another search.
    EXPECT_EQ(wxString::FromUTF8(opening.out).find(",00"), wxString::npos) << opening.out;

    // One --html name gives two files for a balance sheet: the side is put before the extension,
    // so b.htm becomes b_Aktiva.htm and b_Passiva.htm.
    const lbCliRun html = lbRunCli({"statement", db, "--file", "BilanzKleinst.xml", "--year", "2024",
                                    "--month", "3", "--html", tmp / "b.htm"});
    ASSERT_EQ(html.status, lbCliOk) << html.err;
    for (const char* side : {"Aktiva", "Passiva"}) {
        const std::string page = lbSlurp(tmp / (wxString("b_") + side + ".htm"));
        EXPECT_NE(page.find(std::string("<title>") + side + "_März_2024</title>"), std::string::npos);
        EXPECT_NE(page.find("<td class=\"r\" >7450,00</td>"), std::string::npos) << side;
    }
}

TEST_F(CliStatementTest, AnAccountOnNoLineIsPrintedAndTheStatusIsOne) {
    ASSERT_FALSE(HasFatalFailure());
    lbAddAccount(*this, m_accounts, "6645", "Reisekosten Ausland", "EFA");
    // Account 6645 is new and on no line of the structure file, so these 50,00 give it a balance
    // that the statement cannot place.
    lbPostLine("6645", "2800", "50,00");
    // A fatal assertion inside a helper leaves only that helper, not the test. Asking here stops
    // the test before it judges output from half-prepared books.
    ASSERT_FALSE(HasFatalFailure());

    const lbCliRun run =
        lbRunCli({"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--month", "3"});
    EXPECT_EQ(run.status, lbCliRefused);
    // The unplaced 50,00 is shown but not counted: the result stays at 4550,00 and the expenses at
    // 4950,00, as before the posting. Counted in, they would be 4500,00 and 5000,00. The columns
    // are wider than in the first test to make room for the account's own row.
    EXPECT_NE(run.out.find(U(" 8. Jahresüberschuss/Jahresfehlbetrag         =  4550,00\n"
                             "Nicht zugeordnete Konten                      -    50,00\n"
                             "  6645 Reisekosten Ausland             50,00  -\n"
                             "Summen: Aufwand 4950,00, Ertrag 9500,00\n")
                               .utf8_string()),
              std::string::npos)
        << run.out;
    // The same fact goes to the error stream with the account number, so a caller who keeps only
    // the printed rows apart still learns that they are incomplete.
    EXPECT_EQ(run.err,
              U("1 Konto mit Saldo steht auf keiner Zeile (6645); die Aufstellung ist unvollständig. "
                "Zuordnen: lodo-cli assign.\n")
                  .utf8_string());

    // The balance sheet has the bank on a line and the result from the
    // balances: it is complete.
    const lbCliRun sheet = lbRunCli({"statement", db, "--file", "BilanzKleinst.xml", "--year", "2024",
                                     "--month", "3", "--html", tmp / "b.htm"});
    EXPECT_EQ(sheet.status, lbCliOk) << sheet.err;
    // The page of the profit and loss carries the line as well.
    const lbCliRun page = lbRunCli({"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024",
                                    "--month", "3", "--html", tmp / "g.htm"});
    // Despite this status the file is written, and the next check reads it.
    EXPECT_EQ(page.status, lbCliRefused);
    EXPECT_NE(lbSlurp(tmp / "g.htm")
                  .find("<tr><td colspan=\"4\" >Nicht zugeordnete Konten</td><td class=\"r\" ></td>"
                        "<td>-</td><td class=\"r\" >50,00</td></tr>\n"
                        "<tr><td></td><td colspan=\"3\" >6645 Reisekosten Ausland</td>"),
              std::string::npos);
}

TEST_F(CliStatementTest, RefusesWhatItCannotShowAndMakesNoDirectories) {
    ASSERT_FALSE(HasFatalFailure());
    // Taking the directory away before the snapshot lets the last comparison show that no refused
    // run puts it back.
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Bilanz/BDF", wxPATH_RMDIR_RECURSIVE));
    // Broken off in the middle of a tag, so this one fails as malformed XML.
    lbSpit(db + "/Bilanz/XML/kaputt.xml", "<GuV><K");
    // Nested so deep that the toolkit's tree overflowed the stack.
    std::string deep = "<M Name=\"GUV\">";
    // Each element opened here is closed by the second loop, so the text is well formed; only its
    // depth of 200000 levels can be the ground for refusing it.
    for (int i = 0; i < 200000; ++i)
        deep += "<K Name=\"a\" Typ=\"EFA\" Konten=\"\">";
    for (int i = 0; i < 200000; ++i)
        deep += "</K>";
    lbSpit(db + "/Bilanz/XML/tief.xml", deep + "</M>");
    // Taken after the directory is gone and both bad files are in place, so these preparations do
    // not count as changes.
    const auto before = snapshotWithDirs(db);
    struct Case {
        std::initializer_list<wxString> args;
        int status;
        const char* err;
    };
    // The rows with wrong options or names expect lbCliUsage, those with an unreadable file
    // lbCliRefused. The order of the command's own checks shows too: --month with --opening on a
    // profit and loss file must report the clash of the two options, although --opening alone on
    // that file has a message of its own.
    const Case cases[] = {
        {{"statement", db, "--year", "2024"},
         lbCliUsage,
         "Die Option --file mit dem Namen der Strukturdatei fehlt.\n"},
        {{"statement", db, "--file", "../Konten/Kontenliste.csv", "--year", "2024"},
         lbCliUsage,
         "Ungültiger Dateiname!"},
        {{"statement", db, "--file", "BilanzMax.xml", "--year", "2024"}, lbCliUsage, "gibt es weder in"},
        {{"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--bilanz"},
         lbCliUsage,
         "gibt es nicht in"},
        {{"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--opening"},
         lbCliUsage,
         "--opening gilt nur für eine Bilanz.\n"},
        {{"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024", "--month", "3", "--opening"},
         lbCliUsage,
         "--month und --opening schließen einander aus.\n"},
        {{"statement", db, "--file", "kaputt.xml", "--year", "2024"},
         lbCliRefused,
         "\"kaputt.xml\" ist nicht lesbar!\n"},
        {{"statement", db, "--file", "tief.xml", "--year", "2024"},
         lbCliRefused,
         "\"tief.xml\" ist nicht lesbar!\n"},
    };
    for (const Case& c : cases) {
        const lbCliRun run = lbRunCli(c.args);
        SCOPED_TRACE(run.err);
        EXPECT_EQ(run.status, c.status);
        // The expected text need only occur somewhere in the message, which lets the table hold
        // fragments such as "gibt es nicht in" without the names around them.
        EXPECT_NE(run.err.find(U(c.err).utf8_string()), std::string::npos);
        // A refused call must leave standard output empty, so that nothing half-done reaches a
        // pipe.
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(snapshotWithDirs(db), before);
}

// December closed in January: lodo-cli post reads each record's booking
// date from its first field. A December record posted on 5 January counts
// in December's balances and in the year's statement, not in January's; a
// date after today or no date of the calendar is refused; the check finds
// nothing.
TEST_F(CliStatementTest, DatedRecordsPostedInJanuaryCountInDecember) {
    ASSERT_FALSE(HasFatalFailure());
    // The clock must be set before posting: it supplies the time for a date without one, the whole
    // stamp for an empty date, and the limit for dates in the future.
    lbSetClock(wxDateTime(5, wxDateTime::Jan, 2025, 10, 0, 0));
    // Five cases in order: a date alone, a date with a time, no date, the day after today, and 31
    // April, which no calendar has.
    lbSpit(tmp / "post.csv", "15.12.2024;2400;;1000,00;5000;;1000,00;14.12.2024;R-99;Dezember;\r\n"
                             "30.12.2024 17:45:00;6200;;300,00;2800;;300,00;;;;\r\n"
                             ";2400;;50,00;5000;;50,00;;R-100;Januar;\r\n"
                             "06.01.2025;2400;;1,00;5000;;1,00;;;;\r\n"
                             "31.04.2024;2400;;2,00;5000;;2,00;;;;\r\n");
    const lbCliRun post = lbRunCli({"post", db, tmp / "post.csv"});
    // Two bad lines make the status a refusal, but the three good ones are booked, as the journals
    // below show. Messages count the lines of the file from 1.
    EXPECT_EQ(post.status, lbCliRefused);
    EXPECT_EQ(post.err, U("Zeile 4: Das Buchungsdatum liegt in der Zukunft!\n"
                          "Zeile 5: Das Buchungsdatum \"31.04.2024\" ist kein gültiges Datum (TT.MM.JJJJ)!\n")
                            .utf8_string());
    // The first record takes 10:00:00 from the clock, while the second keeps its own 17:45:00. The
    // journal is chosen by the booking date: both are in December's file although they were posted
    // in January.
    EXPECT_EQ(lbSlurp(journalFile("Dezember_2024.csv")),
              "15.12.2024 10:00:00;2400;;1000,00;5000;;1000,00;14.12.2024;R-99;Dezember;\r\n"
              "30.12.2024 17:45:00;6200;;300,00;2800;;300,00;;;;\r\n");
    // Only the record without a date lands here, stamped with the clock's day and time.
    EXPECT_EQ(lbSlurp(journalFile("Januar_2025.csv")),
              "05.01.2025 10:00:00;2400;;50,00;5000;;50,00;;R-100;Januar;\r\n");
    // The ledger sheet has to follow the booking date as well, so the record is looked for in the
    // sheet of 2024.
    EXPECT_NE(
        lbSlurp(ledger("Ertrag", "5000", 2024)).find("15.12.2024 10:00:00;;;5000;1000,00;2400;1000,00;BSA;"),
        std::string::npos);

    const lbCliRun december =
        lbRunCli({"balances", db, "--year", "2024", "--month", "12", "--type", "EFE", "--csv"});
    ASSERT_EQ(december.status, lbCliOk) << december.err;
    EXPECT_NE(december.out.find(U(";EFE;1000,00;H;").utf8_string()), std::string::npos) << december.out;
    const lbCliRun january =
        lbRunCli({"balances", db, "--year", "2025", "--month", "1", "--type", "EFE", "--csv"});
    EXPECT_NE(january.out.find(U(";EFE;50,00;H;").utf8_string()), std::string::npos) << january.out;
    // January must show its own 50,00 and nothing of the 1000,00 booked for December.
    EXPECT_EQ(january.out.find("1000,00"), std::string::npos) << january.out;

    const lbCliRun year = lbRunCli({"statement", db, "--file", "Kleinstkapital.xml", "--year", "2024"});
    ASSERT_EQ(year.status, lbCliOk) << year.err;
    // The year adds December to March: 9500,00 + 1000,00 = 10500,00 here and 2000,00 + 300,00 =
    // 2300,00 for staff below. January's 50,00 stays out. The amount column grows with its longest
    // entry, which is why 2300,00 has one more blank before it than a four-digit amount in the
    // March test.
    EXPECT_NE(year.out.find(U(" 1. Umsatzerlöse                       +  10500,00\n").utf8_string()),
              std::string::npos)
        << year.out;
    EXPECT_NE(year.out.find(U(" 4. Personalaufwand                    -   2300,00\n").utf8_string()),
              std::string::npos)
        << year.out;
    const lbCliRun check = lbRunCli({"check", db});
    EXPECT_EQ(check.status, lbCliOk) << check.out;
}

} // namespace
