// lodo-cli seal and check on the audit trail of demo books: a month and a
// year sealed, a posting into a sealed month refused, findings of the chain
// with their codes, a warning alone, an anchor kept outside.
#include "core/audit/lbAudit.h"
#include "core/store/lbClock.h"
#include "core/store/lbFileIO.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

class CliAuditTest : public ::testing::Test {
protected:
    void SetUp() override {
        const lbCliRun made = lbRunCli({"demo", db, "--year", "2023", "--records", "40", "--seed", "3"});
        ASSERT_EQ(made.status, lbCliOk) << made.err;
        lbSetClock(wxDateTime(10, wxDateTime::Jan, 2024, 10, 0, 0));
    }
    void TearDown() override { lbResetClock(); }

    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    const wxString march = db + U("/Journal/März_2023.csv");
};

} // namespace

TEST_F(CliAuditTest, MonthsAndYearsAreSealedAndRefusePostings) {
    lbCliRun run = lbRunCli({"seal", db, "--year", "2023", "--month", "3"});
    EXPECT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(run.out, U("Der Monat März 2023 ist abgeschlossen. Es kann nicht mehr in diesen Monat gebucht "
                         "werden.\n")
                           .utf8_string());
    run = lbRunCli({"seal", db, "--year", "2023", "--month", "3"});
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_EQ(run.err, U("Der Monat März 2023 ist bereits abgeschlossen.\n").utf8_string());
    run = lbRunCli({"seal", db, "--year", "2024", "--month", "1"});
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_NE(run.err.find("noch nicht zu Ende"), std::string::npos) << run.err;
    EXPECT_EQ(lbRunCli({"seal", db, "--year", "2023", "--month", "13"}).status, lbCliUsage);

    // A record dated in the sealed month is refused, one of April is booked.
    lbSpit(tmp / "records.csv", "15.03.2023;4400;;10,00;2800;;10,00;;;Nachtrag;\r\n"
                                "15.04.2023;4400;;10,00;2800;;10,00;;;Nachtrag;\r\n");
    const std::string before = lbSlurp(march);
    run = lbRunCli({"post", db, tmp / "records.csv"});
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_NE(run.err.find(U("Zeile 1: Der Monat März 2023 ist abgeschlossen. Es kann nicht mehr in diesen "
                             "Monat gebucht werden.")
                               .utf8_string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(lbSlurp(march), before);

    run = lbRunCli({"seal", db, "--year", "2023"});
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_EQ(run.err,
              U("Das Jahr 2023 kann nicht abgeschlossen werden: der Monat Januar 2023 ist noch offen.\n")
                  .utf8_string());
    for (int m = 1; m <= 12; ++m) {
        if (m != 3) {
            ASSERT_EQ(lbRunCli({"seal", db, "--year", "2023", "--month", wxString::Format("%d", m)}).status,
                      lbCliOk);
        }
    }
    run = lbRunCli({"seal", db, "--year", "2023"});
    EXPECT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(run.out, "Das Jahr 2023 ist abgeschlossen.\n");

    // Every seal and start is in the change log; check finds nothing.
    const std::string log = lbSlurp(lbAuditPath(db, lbLogFileName));
    EXPECT_NE(log.find("JAHR_ABGESCHLOSSEN;2023;"), std::string::npos) << log;
    EXPECT_NE(log.find("PROGRAMMSTART;lodo-cli seal;"), std::string::npos) << log;
    run = lbRunCli({"check", db});
    EXPECT_EQ(run.status, lbCliOk) << run.out;
    EXPECT_NE(run.out.find(U("Prüfkette in Ordnung: ").utf8_string()), std::string::npos) << run.out;
}

TEST_F(CliAuditTest, CheckNamesChainFindingsWarningsAndAnchors) {
    lbCliRun run = lbRunCli({"check", db});
    ASSERT_EQ(run.status, lbCliOk) << run.out;
    // The head as an anchor: "Prüfkette in Ordnung: N Einträge, letzter Kettenwert HEX…".
    const std::string ok = run.out.substr(run.out.find(U("Prüfkette in Ordnung: ").utf8_string()));
    const long entries = std::stol(ok.substr(ok.find(": ") + 2));
    const std::string head = ok.substr(ok.find("Kettenwert ") + 11, 16);
    const wxString anchor = wxString::Format("%ld:%s", entries - 1, head.c_str());
    EXPECT_EQ(lbRunCli({"check", db, "--anker", anchor}).status, lbCliOk);
    EXPECT_EQ(lbRunCli({"check", db, "--anker", "5:xyz"}).status, lbCliUsage);

    const std::string original = lbSlurp(march);
    // CR LF to LF: a warning only.
    std::string lf = original;
    for (size_t at = lf.find("\r\n"); at != std::string::npos; at = lf.find("\r\n", at))
        lf.erase(at, 1);
    lbSpit(march, lf);
    run = lbRunCli({"check", db});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find(U("W01 Zeilenende geändert: Journal/März_2023.csv, Zeile 1.\n").utf8_string()),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(U("Prüfkette: 0 Befunde, 1 Warnung.").utf8_string()), std::string::npos)
        << run.out;

    // A journal amount changed: the ledger no longer agrees with it, and the chain says so.
    std::string changed = original;
    const size_t amount = changed.find(";280,00;");
    ASSERT_NE(amount, std::string::npos) << original;
    changed.replace(amount, 8, ";290,00;");
    lbSpit(march, changed);
    run = lbRunCli({"check", db, "--anker", anchor});
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("K03 Journalzeile "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("K12 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("K10 "), std::string::npos) << run.out; // the chain itself was not touched
    lbSpit(march, original);
}

// The Verfahrensdokumentation names the sealed months and the chain's head
// in full, an anchor that check accepts; a second one never overwrites the
// first, and both are in the change log.
TEST_F(CliAuditTest, TheVerfahrensdokumentationIsWrittenBesideEarlierVersions) {
    ASSERT_EQ(lbRunCli({"seal", db, "--year", "2023", "--month", "3"}).status, lbCliOk);
    lbCliRun run = lbRunCli({"verfahrensdoku", db});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    const wxString first = db + "/Archiv/Verfahrensdokumentation.md";
    EXPECT_EQ(run.out, U("Verfahrensdokumentation geschrieben: ") + first + "\n");
    const std::string text = lbSlurp(first);
    EXPECT_NE(text.find(U("### 3.4 Abgeschlossene Zeiträume\n\n- Journal/März_2023.csv\n").utf8_string()),
              std::string::npos)
        << text;
    const std::string mark = U("Stand beim Schreiben dieser Fassung: Eintrag ").utf8_string();
    const size_t at = text.find(mark);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string nr = text.substr(at + mark.size(), text.find(',', at) - at - mark.size());
    const std::string value = text.substr(text.find("Kettenwert ", at) + 11, 64);
    EXPECT_EQ(value.find_first_not_of("0123456789abcdef"), std::string::npos) << value;
    EXPECT_EQ(lbRunCli({"check", db, "--anker", wxString::FromUTF8(nr + ":" + value)}).status, lbCliOk);

    run = lbRunCli({"verfahrensdoku", db});
    ASSERT_EQ(run.status, lbCliOk) << run.err;
    EXPECT_EQ(run.out, U("Verfahrensdokumentation geschrieben: ") + db +
                           "/Archiv/Verfahrensdokumentation_2024-01-10.md\n");
    EXPECT_EQ(lbSlurp(first), text);
    const std::string log = lbSlurp(lbAuditPath(db, lbLogFileName));
    EXPECT_NE(log.find("VERFAHRENSDOKUMENTATION;Archiv/Verfahrensdokumentation.md;"), std::string::npos)
        << log;
    EXPECT_NE(log.find("VERFAHRENSDOKUMENTATION;Archiv/Verfahrensdokumentation_2024-01-10.md;"),
              std::string::npos)
        << log;
}
