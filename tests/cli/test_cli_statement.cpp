// lodo-cli statement on the March example (six records on 3 March 2024 over
// the shipped chart and structure files): the rows of both statements, the
// HTML page of the profit and loss of March against a fixture, the pages of
// the balance sheet, refusals, and the books left as they were.
#include "../support/lbMarchExample.h"

#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(wxString::FromUTF8(opening.out).find(",00"), wxString::npos) << opening.out;

    const lbCliRun html = lbRunCli({"statement", db, "--file", "BilanzKleinst.xml", "--year", "2024",
                                    "--month", "3", "--html", tmp / "b.htm"});
    ASSERT_EQ(html.status, lbCliOk) << html.err;
    for (const char* side : {"Aktiva", "Passiva"}) {
        const std::string page = lbSlurp(tmp / (wxString("b_") + side + ".htm"));
        EXPECT_NE(page.find(std::string("<title>") + side + "_M\xC3\xA4rz_2024</title>"), std::string::npos);
        EXPECT_NE(page.find("<td class=\"r\" >7450,00</td>"), std::string::npos) << side;
    }
}

TEST_F(CliStatementTest, RefusesWhatItCannotShowAndMakesNoDirectories) {
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Bilanz/BDF", wxPATH_RMDIR_RECURSIVE));
    lbSpit(db + "/Bilanz/XML/kaputt.xml", "<GuV><K");
    const auto before = snapshotWithDirs(db);
    struct Case {
        std::initializer_list<wxString> args;
        int status;
        const char* err;
    };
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
