// lodo-cli import-bank on demo books: the proposals of a dry run (nothing
// written), the own account given once and remembered, the entries with an
// account booked on the bank's date and the books consistent afterwards
// (lodo-cli check), a second run that books nothing, and a statement whose
// balance does not add up refused with exit status 1.
#include "core/store/lbClock.h"

#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

namespace {

// Each test drives lbRunCli on freshly generated 2023 books and a sample statement of March 2024,
// then judges exit status, printed text and the files left on disk. The fixture sets the clock
// that the posting stamps take their time from. The import test is one sequence: the dry run needs
// books without a Bank directory, the booking run needs the rules written after it, and the repeat
// needs the account which that booking remembered. The refusal test starts again from new books
// and changes first the statement, then the rules.
class CliBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        const lbCliRun made = lbRunCli({"demo", db, "--year", "2023", "--records", "30", "--seed", "5"});
        ASSERT_EQ(made.status, lbCliOk) << made.err;
        lbSetClock(wxDateTime(20, wxDateTime::Mar, 2024, 9, 30, 0));
    }
    // The clock is shared by the process, so a fixed time left behind would reach the tests that
    // run afterwards.
    void TearDown() override { lbResetClock(); }

    lbTempDir tmp;
    // Initialised from tmp, which therefore has to stay declared above it.
    const wxString db = tmp / "Firma";
    const wxString sample = wxString(LODO_TEST_DATA) + "/bank/camt053-sample.xml";
};

} // namespace

TEST_F(CliBankTest, ImportsTheSampleOnceAndTheBooksStayConsistent) {
    const auto untouched = lbRelativeSnapshot(db);
    const lbCliRun dry = lbRunCli({"import-bank", db, sample, "--dry-run"});
    EXPECT_EQ(dry.status, lbCliRefused);
    EXPECT_EQ(dry.err,
              U("Für das Konto DE02 1203 0000 0000 2020 51 ist noch kein Bankkonto gewählt: einmal mit "
                "--bankkonto NUMMER angeben (es wird gemerkt).\n")
                  .utf8_string());
    // Three rows for two entries: the supplier rows of 71,40 and 47,60 are parts of one debit of
    // 119,00. The movements are 238,00 - 119,00 = 119,00, which takes 1000,00 to 1119,00. The
    // proposals are printed although the run ends as refused.
    EXPECT_EQ(dry.out,
              U("Kontoauszug camt.053.001.08: 2 Umsätze.\n"
                "Konto DE02 1203 0000 0000 2020 51 → ?: Anfangssaldo 1000,00 + Umsätze 119,00 = Endsaldo "
                "1119,00.\n"
                "Datum;Betrag;Gegenseite;Text;Konto;Status;\n"
                "07.03.2024;238,00;Muster Kunde GmbH;Rechnung RE-2024-0815 vom 01.03.2024;;kein Konto;\n"
                "07.03.2024;-71,40;Lieferant Eins KG;Rechnung 4711;;kein Konto;\n"
                "07.03.2024;-47,60;Lieferant Zwei e.K.;Rechnung 4712;;kein Konto;\n"
                "0 neu, 0 doppelt, 2 ohne Konto; nichts gebucht.\n")
                  .utf8_string());
    EXPECT_EQ(lbRelativeSnapshot(db), untouched);

    // Rules for the customer's IBAN and the suppliers' texts.
    wxFileName::Mkdir(db + "/Bank", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The text pattern is lower case and stops before the invoice number, yet it has to hit
    // "Lieferant Eins KG" with "Rechnung 4711": case does not count, and the pattern need not
    // cover the whole text.
    lbSpit(db + "/Bank/Regeln.csv", "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\n"
                                    "IBAN;DE89370400440532013000;5400;;USt 19 %;\r\n"
                                    "Text;lieferant*rechnung;6000;;VSt 19 %;\r\n");
    const lbCliRun booked = lbRunCli({"import-bank", db, sample, "--bankkonto", "2800"});
    EXPECT_EQ(booked.status, lbCliOk) << booked.err;
    EXPECT_EQ(booked.err, "");
    EXPECT_NE(booked.out.find("07.03.2024;-71,40;Lieferant Eins KG;Rechnung 4711;6000 VSt 19 %;gebucht;\n"),
              std::string::npos)
        << booked.out;
    EXPECT_NE(booked.out.find(U("2 Umsätze gebucht, 0 doppelt, 0 ohne Konto, 0 abgelehnt.\n").utf8_string()),
              std::string::npos)
        << booked.out;
    // The IBAN is stored without the blanks that the messages show.
    EXPECT_EQ(lbSlurp(db + "/Bank/Bankkonten.csv"), "IBAN;Konto;\r\nDE02120300000000202051;2800;\r\n");
    // The stamp joins the statement's date, 07.03.2024, with the time of the fixed clock,
    // 09:30:00.
    const std::string journal = lbSlurp(db + U("/Journal/März_2024.csv"));
    EXPECT_NE(journal.find("07.03.2024 09:30:00;2800;"), std::string::npos) << journal;

    const lbCliRun check = lbRunCli({"check", db});
    EXPECT_EQ(check.status, lbCliOk) << check.out;
    EXPECT_NE(check.out.find("keine Unterschiede"), std::string::npos);

    // Again: nothing booked; the change log (and its chain) records the run.
    const auto books = [this] {
        auto files = lbRelativeSnapshot(db);
        files.erase("/Journal/Protokoll.csv");
        files.erase("/Journal/Pruefkette.csv");
        return files;
    };
    const auto after = books();
    // Without --bankkonto this succeeds only because the account was remembered by the run before.
    const lbCliRun again = lbRunCli({"import-bank", db, sample});
    EXPECT_EQ(again.status, lbCliOk) << again.err;
    EXPECT_NE(again.out.find(U("0 Umsätze gebucht, 2 doppelt, 0 ohne Konto, 0 abgelehnt.\n").utf8_string()),
              std::string::npos)
        << again.out;
    EXPECT_EQ(books(), after);
}

TEST_F(CliBankTest, RefusedStatementsAndEntriesEndWithStatusOne) {
    std::string bytes = lbSlurp(sample);
    // Only the stated total moves: 1000,00 + 119,00 is still 1119,00, so 1120,00 leaves the
    // difference of 1,00. If the sample lost this figure, replace would throw at npos instead of
    // testing an unchanged file.
    bytes.replace(bytes.find("1119.00"), 7, "1120.00");
    lbSpit(tmp / "falsch.xml", bytes);
    const lbCliRun wrong = lbRunCli({"import-bank", db, tmp / "falsch.xml", "--bankkonto", "2800"});
    EXPECT_EQ(wrong.status, lbCliRefused);
    EXPECT_NE(wrong.err.find(U("(Differenz 1,00). Die Datei wird nicht importiert.\n").utf8_string()),
              std::string::npos)
        << wrong.err;
    // A refused statement must not leave its account remembered, even though --bankkonto named
    // one.
    EXPECT_FALSE(wxFileName::Exists(db + "/Bank/Bankkonten.csv"));

    // An account the chart does not have: the entry is refused, the other booked.
    wxFileName::Mkdir(db + "/Bank", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    lbSpit(db + "/Bank/Regeln.csv", "Art;Muster;Konto;Vorlage;Steuerschlüssel;\r\n"
                                    "IBAN;DE89370400440532013000;9999;;;\r\n"
                                    "Text;lieferant;6000;;;\r\n");
    // One refused entry does not hold back the other, but it is enough to turn the exit status to
    // refused.
    const lbCliRun run = lbRunCli({"import-bank", db, sample, "--bankkonto", "2800"});
    EXPECT_EQ(run.status, lbCliRefused);
    EXPECT_EQ(run.err, "07.03.2024 238,00 Muster Kunde GmbH, Rechnung RE-2024-0815 vom 01.03.2024: "
                       "Konto:9999gibt es nicht!\n");
    EXPECT_NE(run.out.find(U("1 Umsätze gebucht, 0 doppelt, 0 ohne Konto, 1 abgelehnt.\n").utf8_string()),
              std::string::npos)
        << run.out;
    EXPECT_EQ(lbRunCli({"check", db}).status, lbCliOk);
}
