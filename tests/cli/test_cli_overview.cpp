// lodo-cli overview on the March example: the table of the twelve months,
// the page with the chart, refusals, and the books left as they were.
#include "../support/lbMarchExample.h"

#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Runs lodo-cli overview over books that SetUp fills with the March example, and compares status,
// printed table, page and error text with what those books must give. The single test depends on
// its order: the table run and the page run lie between two snapshots of the books, and the
// account list is deleted only afterwards, for the last refusal. The temporary database and its
// clock come from lbTestDb.
class CliOverviewTest : public ::testing::Test, protected lbTestDb {
protected:
    // The clock stands on 15 March 2024, yet the table must run to December: months after today
    // are listed too.
    CliOverviewTest()
        : lbTestDb({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0)}) {}
    void SetUp() override { lbMakeMarchExample(*this, m_accounts); }

    lbMemRows m_accounts;
};

TEST_F(CliOverviewTest, TheMonthsAsATableAndAsThePageWithTheChart) {
    ASSERT_FALSE(HasFatalFailure());
    const auto before = snapshotWithDirs(db);
    const lbCliRun table = lbRunCli({"overview", db, "--year", "2024"});
    ASSERT_EQ(table.status, lbCliOk) << table.err;
    const wxString text = wxString::FromUTF8(table.out);
    EXPECT_TRUE(text.StartsWith(U("Jahresübersicht 2024\n"
                                  "Monat      Erträge  Aufwendungen  Ergebnis  Bank und Kasse\n"
                                  "Januar        0,00          0,00      0,00            0,00\n")))
        << table.out;
    // March alone gives 9500,00 - 4950,00 = 4550,00. The last column is a running balance instead,
    // so December, with no bookings of its own, still shows -2050,00.
    EXPECT_NE(text.find(U("März       9500,00       4950,00   4550,00        -2050,00\n")), wxString::npos);
    EXPECT_NE(text.find(U("Dezember      0,00          0,00      0,00        -2050,00\n")), wxString::npos);

    const wxString page = tmp / "j.htm";
    const lbCliRun html = lbRunCli({"overview", db, "--year", "2024", "--html", page});
    ASSERT_EQ(html.status, lbCliOk) << html.err;
    EXPECT_EQ(html.out, "Html geschrieben: " + page.utf8_string() + "\n");
    const std::string bytes = lbSlurp(page);
    EXPECT_NE(bytes.find("<svg xmlns="), std::string::npos);
    // The page groups thousands with a dot, the table does not.
    EXPECT_NE(bytes.find("<td>M\xC3\xA4rz</td><td class=\"r\">9.500,00</td>"), std::string::npos);
    EXPECT_EQ(snapshotWithDirs(db), before);

    EXPECT_EQ(lbRunCli({"overview", db, "--year", "2024", "--month", "3"}).status, lbCliUsage);
    EXPECT_EQ(lbRunCli({"overview", db}).status, lbCliUsage);
    ASSERT_TRUE(wxRemoveFile(db + "/Konten/Kontenliste.csv"));
    const lbCliRun none = lbRunCli({"overview", db, "--year", "2024"});
    EXPECT_EQ(none.status, lbCliRefused);
    EXPECT_EQ(none.err, "Keine Kontendatei!\n");
}

} // namespace
