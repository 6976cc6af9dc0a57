// lodo-cli einvoice: what a sample gives and its checks, reading writes
// nothing, --book books as "Re. ein" does (the voucher kept, the supplier
// remembered), a second booking and a refused invoice leave the books alone.
#include "lbCliTestUtil.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>

namespace {

// The macro has to be a string literal, since the compiler joins it with the "/". The slash at the
// end lets the tests append a file name directly.
const wxString kSamples = LODO_EINVOICE_SAMPLES "/";

// A small chart with what the bookings touch: input tax, the general supplier account 4400, two
// expense accounts and one supplier of its own. 9999 has to stay absent, because a refusal below
// relies on it.
const std::string kChart = "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten aus L. u. L.;BSP;;;;;;;;;;;;;\r\n"
                           "6000;Aufwendungen;EFA;;;;;;;;;;;;;\r\n"
                           "6800;Porto;EFA;;;;;;;;;;;;;\r\n"
                           "70001;Lieferant GmbH;BSP;;;;;;;;;;;;;\r\n";

// GoogleTest builds a new fixture object for each test, so the constructor writes the chart anew
// each time. The tests derive from this class and therefore reach the protected members of
// lbTestDb, such as db.
class CliEInvoice : public ::testing::Test, protected lbTestDb {
protected:
    // The base class is constructed before the body runs, so the chart is written once lbTestDb is
    // set up.
    CliEInvoice() : lbTestDb(options()) { lbSpit(listFile(), kChart); }
    // Static, because it is called to build the argument of the base class, before this object's
    // own part exists.
    static lbTestDbOptions options() {
        lbTestDbOptions o;
        // The fixed clock makes the results repeatable. Its time 10:00:00 shows up in the booked
        // record, while the booking's date 05.03.2018 isn't that of the clock.
        o.now = wxDateTime(20, wxDateTime::Mar, 2018, 10, 0, 0);
        return o;
    }
    bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
};

} // namespace

TEST_F(CliEInvoice, ReadingShowsTheFiguresAndChecksAndWritesNothing) {
    // Directories are part of the snapshot, so even an empty folder created while reading would be
    // noticed.
    const auto before = snapshotWithDirs(db);
    const lbCliRun run = lbRunCli({"einvoice", db, kSamples + "03.01a-INVOICE_uncefact.xml"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The figures hang together: 578,89 + 108,39 = 687,28 net and 109,99 + 7,59 = 117,58 tax. The
    // negative amount payable doesn't stop the invoice from being bookable. The line break at the
    // end of each text makes sure a figure isn't just the start of a longer one.
    for (const char* line :
         {"Datei: 03.01a-INVOICE_uncefact.xml (UN/CEFACT CII)\n", "Rechnungsnummer (BT-1): 123456789\n",
          "Rechnungsdatum (BT-2): 28.02.2019\n", "Art (BT-3): 380 Rechnung\n",
          "USt-IdNr. des Verkäufers (BT-31): ATU123456789\n", "Netto (BT-109): 687,28\n",
          "Umsatzsteuer (BT-110): 117,58\n", "Brutto (BT-112): 804,86\n", "Zahlbetrag (BT-115): -225,14\n",
          "  S 19,00 %: Basis 578,89, Steuer 109,99\n", "  S 7,00 %: Basis 108,39, Steuer 7,59\n",
          "  BT-109 + BT-110 = BT-112: 687,28 + 117,58 = 804,86  ok\n", "Buchbar: ja\n",
          "Lieferantenkonto: 4400 Verbindlichkeiten aus L. u. L. (für ATU123456789 ist keines "
          "gemerkt)\n",
          "Beleg: Belege/2019-02-28_Seller_name_123456789.xml\n"})
        EXPECT_TRUE(contains(run.out, line)) << line << "\nnot in\n" << run.out;
    // The voucher path shown above is a proposal; reading must not create the file.
    EXPECT_EQ(snapshotWithDirs(db), before);
}

TEST_F(CliEInvoice, BookingKeepsTheVoucherRemembersTheSupplierAndHappensOnce) {
    const wxString pdf = kSamples + "EN16931_Einfach.pdf";
    lbCliRun run = lbRunCli({"einvoice", db, pdf, "--book", "6800", "--supplier", "70001"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Gebucht am 05.03.2018 10:00:00, Beleg "
                                  "\"Belege/2018-03-05_Lieferant_GmbH_471102.pdf\"\n"
                                  "Lieferantenkonto: 70001 Lieferant GmbH (für DE123456789 gemerkt)\n"))
        << run.out;
    // The voucher is the PDF itself, byte for byte, under a name made of date, supplier and
    // invoice number.
    EXPECT_EQ(lbSlurp(db + "/Belege/2018-03-05_Lieferant_GmbH_471102.pdf"), lbSlurp(pdf));
    // One record over four lines: the first carries the supplier's credit, the "-" lines add
    // further debits. 198,00 + 275,00 + 37,62 + 19,25 = 529,87, where 37,62 is 19 % of 198,00 and
    // 19,25 is 7 % of 275,00.
    EXPECT_EQ(lbSlurp(journalFile("März_2018.csv")),
              "05.03.2018 10:00:00;6800;Porto;198,00;70001;Lieferant GmbH;529,87;05.03.2018;"
              "2018-03-05_Lieferant_GmbH_471102.pdf;Lieferant GmbH;\r\n"
              "-;6800;Porto;275,00;;;;;;;\r\n"
              "-;2600;Vorsteuer 19%;37,62;;;;;;;\r\n"
              "-;2600;Vorsteuer 7%;19,25;;;;;;;\r\n");
    // The VAT id is part of the key, so a later invoice with the same id leads to account 70001.
    EXPECT_TRUE(
        contains(lbSlurp(db + "/Vorlagen/REAKonten.conf"), "ER_UST_DE123456789=70001|Lieferant GmbH"));
    EXPECT_TRUE(contains(lbSlurp(ledger("Passiva", "70001", 2018)), ";529,87;"));

    // The same file again: refused, the books as they were. The supplier is
    // now found by the VAT id.
    const auto booked = snapshotWithDirs(db);
    // Another expense account and no --supplier: the invoice has to be recognised whatever
    // accounts the second attempt names.
    run = lbRunCli({"einvoice", db, pdf, "--book", "6000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.err,
        "Diese E-Rechnung ist bereits gebucht: Beleg \"Belege/2018-03-05_Lieferant_GmbH_471102.pdf\".\n");
    EXPECT_EQ(snapshotWithDirs(db), booked);
    // A different file with the same VAT id, read without --book; it shows that the supplier's
    // account outlasts the run that stored it.
    run = lbRunCli({"einvoice", db, kSamples + "EN16931_Einfach.ubl.xml"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Lieferantenkonto: 70001 Lieferant GmbH (gemerkt für DE123456789)\n"))
        << run.out;
}

TEST_F(CliEInvoice, RefusalsLeaveTheBooksAlone) {
    lbTempDir dir;
    std::string ae = lbSlurp(kSamples + "01.01a-INVOICE_uncefact.xml");
    // Turns one 7 % tax group from category S into AE. The search text includes the line break,
    // the indentation and the rate, so a 19 % group isn't hit. If the sample's layout changed,
    // find would return npos and replace would throw std::out_of_range.
    ae.replace(
        ae.find("<ram:CategoryCode>S</ram:CategoryCode>\n                <ram:RateApplicablePercent>7<"),
        std::string("<ram:CategoryCode>S</ram:CategoryCode>\n                <ram:RateApplicablePercent>7<")
            .size(),
        "<ram:CategoryCode>AE</ram:CategoryCode>\n                <ram:RateApplicablePercent>7<");
    lbSpit(dir / "ae.xml", ae);
    const auto before = snapshotWithDirs(db);
    struct Case {
        std::initializer_list<wxString> args;
        // 1 stands for a refused invoice, account or file, 2 for a wrong use of the options.
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"einvoice", db, dir / "ae.xml", "--book", "6000"},
         1,
         "Die Rechnung enthält Beträge, die nicht automatisch gebucht werden: Steuerkategorie AE (Umkehrung "
         "der "
         "Steuerschuldnerschaft (§ 13b UStG)), netto 314,86 €. Gebucht werden nur 19 % und 7 % Umsatzsteuer "
         "(Kategorie S); bitte von Hand buchen.\n"},
        {{"einvoice", db, kSamples + "EN16931_Einfach.pdf", "--book", "9999"},
         1,
         "Konto:9999gibt es nicht!\n"},
        {{"einvoice", db, dir / "fehlt.pdf"}, 1, "Die Datei \"fehlt.pdf\" kann nicht gelesen werden.\n"},
        {{"einvoice", db, kSamples + "EN16931_Einfach.pdf", "--supplier", "70001"},
         2,
         "--supplier gilt nur mit --book.\n"},
    };
    // One snapshot serves all cases, because each of them has to leave the books exactly as they
    // were before the first.
    for (const Case& c : cases) {
        const lbCliRun run = lbRunCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(snapshotWithDirs(db), before) << run.err;
    }
}
