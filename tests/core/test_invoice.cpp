// The invoice dialog's bookkeeping: amounts read into cents, VAT of both
// rates in whole cents, which field a computation starts from, the booking
// lines of incoming and outgoing invoices, and the remembered accounts in
// "REAKonten.conf".
#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/store/lbCents.h"
#include "core/store/lbTables.h"
#include "core/store/lbValTest.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

// The tax text starts empty because it is a result of the computation. Passing "" as the net makes
// the gross the typed field; with both given, the net decides.
lbVatTexts texts(const char* net, const char* gross = "") {
    return {U(net), "", U(gross)};
}

// The accounts an invoice starts with.
lbInvoice defaultInvoice(bool incoming) {
    // Neither rate has an entry yet, so lbInvoiceLines() returns 0 for this invoice as it stands;
    // a case sets rate19, rate7 or both. Date, voucher and remark appear on the first booking line
    // and stay blank on the others.
    lbInvoice inv;
    inv.incoming = incoming;
    for (int slot = 0; slot < IS_COUNT; ++slot)
        inv.accounts[slot] = lbInvoiceDefault(incoming, slot);
    inv.date = "05.02.2024";
    inv.voucher = "R-17";
    inv.remark = incoming ? "Eingangsrechnung" : "Ausgangsrechnung";
    return inv;
}

using Row = std::vector<const char*>;
lbCells rowsOf(std::initializer_list<Row> rows) {
    lbCells out;
    for (const Row& r : rows) {
        out.emplace_back();
        for (const char* c : r)
            out.back().push_back(U(c));
    }
    return out;
}

} // namespace

// ---- amounts in cents -------------------------------------------------------

TEST(Cents, ParseAcceptsGermanAmountsAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int64_t cents;
        bool negative = false; // negative amounts allowed
    };
    // Dots pass as complete thousands groups: "1.234.567" is read, while "12.50", "1.19,00" and
    // "1234.567" are refused instead of being guessed at. A comma needs a digit before it and one
    // or two behind it. Thirteen digits may stand before the comma, not counting leading zeros, so
    // the 17 digits of "00001000000000000" are read and the 14 of "10000000000000" are not.
    const Case cases[] = {
        {"100", true, 10000},
        {"100,00", true, 10000},
        {"12,5", true, 1250},
        {" 0,99 ", true, 99},
        {"1.234,56", true, 123456},
        {"1.234.567", true, 123456700},
        {"007,10", true, 710},
        {"0", true, 0},
        {"-5,00", true, -500, true},
        {"9999999999999,99", true, 999999999999999},
        {"00001000000000000", true, 100000000000000},
        {"-5,00", false, 0},
        {"", false, 0},
        {"abc", false, 0},
        {"12.50", false, 0},
        {"1,234", false, 0},
        {"1 190,00", false, 0},
        {"1.19,00", false, 0},
        {"1234.567", false, 0},
        {",50", false, 0},
        {"12,", false, 0},
        {"1,2,3", false, 0},
        {"1e3", false, 0},
        {"+5", false, 0},
        {"10000000000000", false, 0},
        {"12abc", false, 0},
        {" -0 ", true, 0, true},
        {"-1.000", false, 0},
        {"- 5", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The -1 is a marker: a refused text must leave the caller's value alone.
        // lbBiCalOb::parseCents() differs here and sets 0.
        int64_t cents = -1;
        EXPECT_EQ(lbParseCents(U(c.text), cents, c.negative), c.ok);
        EXPECT_EQ(cents, c.ok ? c.cents : -1) << "left alone when refused";
    }
    EXPECT_EQ(lbFormatCents(123456), "1234,56");
    EXPECT_EQ(lbFormatCents(-5), "-0,05");
    EXPECT_EQ(lbFormatCents(0), "0,00");
}

// ---- VAT --------------------------------------------------------------------

TEST(Invoice, VatOfOneRateFromNetOrGross) {
    struct Case {
        int rate;
        const char* net;   // typed net ("" when gross was typed)
        const char* gross; // typed gross
        const char* shownNet;
        const char* shownTax;
        const char* shownGross;
    };
    // From a gross amount the net is rounded and the tax is the difference, so the three amounts
    // add up: 1118 * 100 / 119 = 939,5 just below the half gives 939, and the tax is 1118 - 939 =
    // 179. Taking 19 % of 9,39 instead would give 1,78 and miss the gross by one cent. From a net
    // amount the tax is rounded and added.
    const Case cases[] = {
        {19, "100,00", "", "100,00", "19,00", "119,00"},
        {19, "", "119,00", "100,00", "19,00", "119,00"},
        {19, "10,71", "", "10,71", "2,03", "12,74"}, // a double's net * 1.19 would give 12,75
        {19, "", "11,18", "9,39", "1,79", "11,18"},
        {7, "", "12,00", "11,21", "0,79", "12,00"},
        {7, "2,50", "", "2,50", "0,18", "2,68"}, // 0,175 rounds up
        {19, "1.234,56", "", "1234,56", "234,57", "1469,13"},
        {19, "100", "999,00", "100,00", "19,00", "119,00"}, // both typed: the net decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " " + c.net + "/" + c.gross);
        lbVatRate rate(c.rate);
        lbVatTexts t = texts(c.net, c.gross);
        wxString bad;
        ASSERT_EQ(rate.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
        EXPECT_EQ(t.net, c.shownNet);
        EXPECT_EQ(t.tax, c.shownTax);
        EXPECT_EQ(t.gross, c.shownGross);
        EXPECT_FALSE(rate.changedSince(t.net, t.gross));
    }
}

TEST(Invoice, VatAddsUpForEveryAmountToTenThousand) {
    for (int rate : {19, 7}) {
        for (int64_t cents = 1; cents <= 1000000; ++cents) {
            const lbVatAmounts n = lbVatFromNet(cents, rate);
            const lbVatAmounts g = lbVatFromGross(cents, rate);
            // ASSERT ends the test at the first wrong amount; EXPECT could print a message for
            // each of up to a million amounts of a rate. The first 10.000,00 are tried cent by
            // cent, from net and from gross.
            ASSERT_EQ(n.net + n.tax, n.gross) << rate << " net " << cents;
            ASSERT_EQ(g.net + g.tax, g.gross) << rate << " gross " << cents;
            // Each result is the nearest whole cent.
            ASSERT_LE(std::llabs(n.tax * 100 - cents * rate), 50) << rate << " net " << cents;
            // Both sides are multiplied by 100 + rate to stay in whole numbers. For a gross of
            // 1118 at 19 % the net 939 gives 939 * 119 = 111741, which is 59 away from 111800 and
            // just within 119 / 2 = 59; the net 940 would be 60 away. The divisors 119 and 107 are
            // odd, so no tie can occur.
            ASSERT_LE(std::llabs(g.net * (100 + rate) - cents * 100), (100 + rate) / 2)
                << rate << " gross " << cents;
        }
    }
}

TEST(Invoice, NextComputationStartsFromTheFieldTheUserChanged) {
    lbVatRate rate(19);
    wxString bad;
    lbVatTexts t = texts("", "119,00");
    ASSERT_EQ(rate.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.net, "100,00");

    // A new gross amount: computed from it, not from the net shown.
    t.gross = "238";
    // Both fields are filled now, so the rule that the net wins would give 119,00 again. The rate
    // has to know the texts it showed last to see that the gross is the one that changed: 238,00 /
    // 1,19 = 200,00.
    EXPECT_TRUE(rate.changedSince(t.net, t.gross));
    ASSERT_EQ(rate.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.net, "200,00");
    EXPECT_EQ(t.gross, "238,00");

    // Nothing changed: the same result again (not recomputed from the net).
    lbVatRate seven(7);
    t = texts("", "12,00");
    ASSERT_EQ(seven.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.net, "11,21");
    ASSERT_EQ(seven.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.gross, "12,00") << "from the net 11,21 it would be 11,99";

    // A new net: computed from it.
    t.net = "50";
    ASSERT_EQ(seven.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.gross, "53,50");

    // The typed amount removed: the rate is cleared, computed texts too.
    t.net = "";
    // The last computation started from the net, so emptying the net removes the entry. The gross
    // text "53,50" is still there but was computed, not typed, and must not become a new starting
    // point; it is cleared with the tax.
    EXPECT_EQ(seven.compute(t.net, t.tax, t.gross, bad), lbVatRate::NoEntry);
    EXPECT_EQ(t.tax, "");
    EXPECT_EQ(t.gross, "");
    EXPECT_FALSE(seven.entered());
    EXPECT_FALSE(seven.changedSince("", ""));
    EXPECT_TRUE(seven.changedSince("5", ""));
}

TEST(Invoice, AmountsTakenFromAnInvoiceStayUntilTheUserChangesOne) {
    // The tax as the e-invoice states it, one cent off the computed 37,62.
    lbVatRate rate(19);
    lbVatAmounts given;
    given.source = lbVatSource::net;
    given.net = 19800;
    given.tax = 3763;
    given.gross = 23563;
    lbVatTexts t;
    // take() writes the three texts and remembers them as shown, so the compute() that follows
    // sees no change and keeps 37,63, although 19 % of 198,00 is 37,62. The first edited field
    // ends that: 200 gives a tax of 38,00 by the usual rule.
    rate.take(given, t.net, t.tax, t.gross);
    EXPECT_EQ((std::vector<wxString>{t.net, t.tax, t.gross}),
              (std::vector<wxString>{"198,00", "37,63", "235,63"}));
    EXPECT_FALSE(rate.changedSince(t.net, t.gross));
    wxString bad;
    ASSERT_EQ(rate.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(rate.amounts().tax, 3763) << "nothing changed: the invoice's tax stays";
    t.net = "200";
    ASSERT_EQ(rate.compute(t.net, t.tax, t.gross, bad), lbVatRate::Computed);
    EXPECT_EQ(t.tax, "38,00");
    rate.take(lbVatAmounts(), t.net, t.tax, t.gross);
    EXPECT_FALSE(rate.entered());
    EXPECT_EQ(t.net + t.tax + t.gross, "");
}

TEST(Invoice, ComputeBothRatesAllOrNothing) {
    lbVatRate r19(19), r7(7);
    lbVatTexts t19 = texts("100,00"), t7 = texts("12x");
    wxString message;
    // Both rates are read before either is written. If the 19 % side were computed first, the
    // dialog would show half a result next to the message about "12x".
    EXPECT_EQ(lbComputeInvoice(r19, r7, t19, t7, message), IC_UNREADABLE);
    EXPECT_EQ(message, U("Kein gültiger Betrag: 12x"));
    EXPECT_EQ(t19.tax, "") << "the readable rate is not computed either";
    EXPECT_FALSE(r19.entered());

    t7.net = "50";
    EXPECT_EQ(lbComputeInvoice(r19, r7, t19, t7, message), IC_DONE);
    EXPECT_EQ(message, "");
    EXPECT_EQ(t19.gross, "119,00");
    EXPECT_EQ(t7.tax, "3,50");

    t19 = texts("");
    t7 = texts("");
    EXPECT_EQ(lbComputeInvoice(r19, r7, t19, t7, message), IC_NO_ENTRIES);
    EXPECT_EQ(message, U("keine Einträge"));
    EXPECT_FALSE(r19.entered());
    EXPECT_FALSE(r7.entered());
}

// What the dialog computes can be saved as a record: an amount typed or
// computed has at most the record's twelve digits before the comma, the
// gross of both rates together included.
TEST(Invoice, AmountsKeepToTheLimitOfARecord) {
    const wxString limit = U("\nEin Betrag hat höchstens 12 Stellen vor dem Komma.");
    struct Case {
        const char *net19, *gross19, *net7;
        const char* message; // "" : computed
    };
    // Two limits apply. The parser takes up to thirteen digits, so "1000000000000" is a readable
    // amount but too large for a record, while twenty digits are not an amount at all and get the
    // other message. The gross counts too: 840336134453,78 plus 159663865546,22 tax reaches
    // 1000000000000,00, one cent less still fits. With two rates the sum counts: 595000000000 +
    // 428000000000 = 1023000000000, though each alone would fit.
    const Case cases[] = {
        {"840.336.134.453,77", "", "", ""}, // gross 999.999.999.999,99
        {"", "999999999999,99", "", ""},
        {"840336134453,78", "", "", "Betrag zu groß: 1000000000000,00"},
        {"1000000000000", "", "", "Betrag zu groß: 1000000000000"},
        {"", "1.234.567.890.123,00", "", "Betrag zu groß: 1.234.567.890.123,00"},
        {"500000000000", "", "400000000000", "Betrag zu groß: 1023000000000,00"}, // both rates
        {"12345678901234567890", "", "", "Kein gültiger Betrag: 12345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.net19) + "/" + c.gross19 + "/" + c.net7);
        lbVatRate r19(19), r7(7);
        lbVatTexts t19 = texts(c.net19, c.gross19), t7 = texts(c.net7);
        wxString message;
        const int result = lbComputeInvoice(r19, r7, t19, t7, message);
        if (*c.message == '\0') {
            EXPECT_EQ(result, IC_DONE);
            EXPECT_EQ(t19.gross, "999999999999,99");
            EXPECT_EQ(lbValTest::readAmount(t19.gross).kind, lbAmountValue) << "a record takes it";
        } else {
            EXPECT_EQ(result, IC_UNREADABLE);
            const wxString expected = U(c.message);
            EXPECT_EQ(message, expected.StartsWith("Betrag") ? expected + limit : expected);
            EXPECT_EQ(t19.tax, "") << "nothing computed";
            EXPECT_FALSE(r19.entered());
        }
    }
}

// ---- booking lines ----------------------------------------------------------

TEST(Invoice, LinesOfIncomingAndOutgoingInvoices) {
    struct Case {
        const char* name;
        bool incoming;
        int64_t net19, net7;       // cents, -1 for no entry
        const char* grossAccount7; // number of the 7 % gross-side account ("" keeps the default)
        lbCells lines;
        const char* chart; // number and type code of the accounts for the chart
    };
    // Rates that share the account on the gross side are joined there: 119,00 + 53,50 = 172,50 on
    // 2400. With 2410 for the 7 % rate each keeps its own amount. The net side is not joined, so
    // 6000 stands on two lines. Debit and credit balance: 100,00 + 50,00 + 19,00 + 3,50 = 172,50.
    // The chart lists an account once, even 2600 with its two names. In the last case 7 % of 2
    // cents rounds to 0, so the tax account appears nowhere.
    const Case cases[] = {
        {"incoming 19 %", true, 10000, -1, "",
         rowsOf({{"6000", "Aufwendungen", "100,00", "4400", "Verbindlichkeiten aus L. u. L.", "119,00",
                  "05.02.2024", "R-17", "Eingangsrechnung"},
                 {"2600", "Vorsteuer 19%", "19,00", "", "", "", "", "", ""}}),
         "6000 EFA, 4400 BSP, 2600 BSA, "},
        {"outgoing both rates on one receivable", false, 10000, 5000, "",
         rowsOf({{"2400", "Forderungen aus L. u. L.", "172,50", "5000", "Umsatzerlöse 19%", "100,00",
                  "05.02.2024", "R-17", "Ausgangsrechnung"},
                 {"", "", "", "5010", "Umsatzerlöse 7%", "50,00", "", "", ""},
                 {"", "", "", "4800", "Umsatzsteuer 19%", "19,00", "", "", ""},
                 {"", "", "", "4810", "Umsatzsteuer 7%", "3,50", "", "", ""}}),
         "2400 BSA, 5000 EFE, 5010 EFE, 4800 BSP, 4810 BSP, "},
        {"outgoing on two receivables", false, 10000, 5000, "2410",
         rowsOf(
             {{"2400", "Forderungen aus L. u. L.", "119,00", "5000", "Umsatzerlöse 19%", "100,00",
               "05.02.2024", "R-17", "Ausgangsrechnung"},
              {"2410", "Forderungen aus L. u. L.", "53,50", "5010", "Umsatzerlöse 7%", "50,00", "", "", ""},
              {"", "", "", "4800", "Umsatzsteuer 19%", "19,00", "", "", ""},
              {"", "", "", "4810", "Umsatzsteuer 7%", "3,50", "", "", ""}}),
         "2400 BSA, 5000 EFE, 2410 BSA, 5010 EFE, 4800 BSP, 4810 BSP, "},
        {"incoming both rates on one supplier", true, 10000, 5000, "",
         rowsOf({{"6000", "Aufwendungen", "100,00", "4400", "Verbindlichkeiten aus L. u. L.", "172,50",
                  "05.02.2024", "R-17", "Eingangsrechnung"},
                 {"6000", "Aufwendungen", "50,00", "", "", "", "", "", ""},
                 {"2600", "Vorsteuer 19%", "19,00", "", "", "", "", "", ""},
                 {"2600", "Vorsteuer 7%", "3,50", "", "", "", "", "", ""}}),
         "6000 EFA, 4400 BSP, 2600 BSA, "},
        {"incoming 7 % only; a tax of 0,00 gets no line", true, -1, 2, "",
         rowsOf({{"6000", "Aufwendungen", "0,02", "4400", "Verbindlichkeiten aus L. u. L.", "0,02",
                  "05.02.2024", "R-17", "Eingangsrechnung"}}),
         "6000 EFA, 4400 BSP, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbInvoice inv = defaultInvoice(c.incoming);
        if (c.net19 >= 0)
            inv.rate19 = lbVatFromNet(c.net19, 19);
        if (c.net7 >= 0)
            inv.rate7 = lbVatFromNet(c.net7, 7);
        // The gross side is the credit side of an incoming invoice and the debit side of an
        // outgoing one. Just the number is replaced, which is why 2410 appears with the default
        // name of 2400.
        if (*c.grossAccount7)
            inv.accounts[c.incoming ? IS_CREDIT7 : IS_DEBIT7].number = c.grossAccount7;
        lbMemRows lines(LF_COUNT);
        lines.appendRow(); // an earlier line is replaced
        std::vector<lbChartEntry> chart;
        EXPECT_EQ(lbInvoiceLines(inv, lines, &chart), static_cast<int>(c.lines.size()));
        EXPECT_EQ(cellsOf(lines), c.lines);
        wxString numbers;
        for (const lbChartEntry& e : chart)
            numbers << e.number << " " << e.type << ", ";
        EXPECT_EQ(numbers, c.chart);
    }
}

// The dialog shows a rate's sides from the same rule the lines are made by.
TEST(Invoice, RateSidesAreThoseOfTheRatesLine) {
    for (bool incoming : {true, false}) {
        SCOPED_TRACE(incoming ? "incoming" : "outgoing");
        lbInvoice inv = defaultInvoice(incoming);
        inv.rate19 = lbVatFromNet(10000, 19);
        lbMemRows lines(LF_COUNT);
        ASSERT_EQ(lbInvoiceLines(inv, lines), 2);
        // An incoming invoice debits the net and credits the gross, an outgoing one the reverse.
        // The comparison uses one rate on purpose: with two rates on one account the first line
        // would carry the joined gross and not that of the rate. The second of the two lines is
        // the tax.
        const lbInvoiceSides sides = lbInvoiceRateSides(incoming, inv.rate19.net, inv.rate19.gross);
        EXPECT_EQ(lines.cell(0, LF_DEBIT_AMOUNT), lbFormatCents(sides.debit));
        EXPECT_EQ(lines.cell(0, LF_CREDIT_AMOUNT), lbFormatCents(sides.credit));
        EXPECT_EQ(sides.debit, incoming ? 10000 : 11900);
    }
}

TEST(Invoice, LineFieldsAreCleanedAndEmptyAccountsNeverGoToTheChart) {
    lbInvoice inv = defaultInvoice(true);
    inv.rate19 = lbVatFromNet(10000, 19);
    inv.accounts[IS_DEBIT19] = {"6000 ", "Miete;Pacht\tBüro"};
    inv.accounts[IS_TAX19] = {"", ""};
    inv.date = "05.02.2024\r\n";
    inv.voucher = "R;17";
    inv.remark = "Firma\nMüller; Bonn";
    lbMemRows lines(LF_COUNT);
    std::vector<lbChartEntry> chart;
    // Semicolons, tabs and line breaks inside a text become one blank each, without joining
    // neighbours, so "Müller; Bonn" ends up with two blanks. Blanks and line breaks at the end are
    // cut, as in "6000 " and the date. The tax line is still written and counted although its
    // account is empty; it is just kept out of the chart.
    ASSERT_EQ(lbInvoiceLines(inv, lines, &chart), 2);
    EXPECT_EQ(cellsOf(lines)[0], (std::vector<wxString>{"6000", U("Miete Pacht Büro"), "100,00", "4400",
                                                        "Verbindlichkeiten aus L. u. L.", "119,00",
                                                        "05.02.2024", "R 17", U("Firma Müller  Bonn")}));
    ASSERT_EQ(chart.size(), 2u) << "the tax account has no number";
    EXPECT_EQ(chart[0].number, "6000");
    EXPECT_EQ(chart[0].name, U("Miete Pacht Büro"));
    EXPECT_EQ(chart[1].number, "4400");

    // No rate entered: nothing written, the lines stay.
    EXPECT_EQ(lbInvoiceLines(defaultInvoice(true), lines), 0);
    EXPECT_EQ(lines.rowCount(), 2);
}

// ---- accounts ---------------------------------------------------------------

TEST(Invoice, KeysDefaultsTypesAndButtonLabels) {
    struct Case {
        int slot;
        const char* key;
        const char* number;
        const char* name;
        const char* type;
        const char* label;
    };
    // The 19 % keys for debit and credit carry no rate, and the 7 % keys are the same text with a
    // 7 added. "ER_KS" is thus the beginning of "ER_KS7", and a lookup has to compare whole keys.
    // The input tax accounts of both rates share the number 2600 and differ in name.
    const Case incoming[] = {
        {IS_DEBIT19, "ER_KS", "6000", "Aufwendungen", "EFA", "Aufwendungen"},
        {IS_CREDIT19, "ER_KH", "4400", "Verbindlichkeiten aus L. u. L.", "BSP",
         "Verbindlichkeiten aus L. u. L."},
        {IS_DEBIT7, "ER_KS7", "6000", "Aufwendungen", "EFA", "Aufwendungen"},
        {IS_CREDIT7, "ER_KH7", "4400", "Verbindlichkeiten aus L. u. L.", "BSP",
         "Verbindlichkeiten aus L. u. L."},
        {IS_TAX19, "ER_KU19", "2600", "Vorsteuer 19%", "BSA", "Vorsteuerkonto 19 %"},
        {IS_TAX7, "ER_KU07", "2600", "Vorsteuer 7%", "BSA", "Vorsteuerkonto 7%"},
    };
    const Case outgoing[] = {
        {IS_DEBIT19, "AR_KS", "2400", "Forderungen aus L. u. L.", "BSA", "Forderungen aus L. u. L."},
        {IS_CREDIT19, "AR_KH", "5000", "Umsatzerlöse 19%", "EFE", "Umsatzerlöse 19%"},
        {IS_DEBIT7, "AR_KS7", "2400", "Forderungen aus L. u. L.", "BSA", "Forderungen aus L. u. L."},
        {IS_CREDIT7, "AR_KH7", "5010", "Umsatzerlöse 7%", "EFE", "Umsatzerlöse 7%"},
        {IS_TAX19, "AR_KU19", "4800", "Umsatzsteuer 19%", "BSP", "Umsatzsteuerkonto 19 %"},
        {IS_TAX7, "AR_KU07", "4810", "Umsatzsteuer 7%", "BSP", "Umsatzsteuerkonto 7%"},
    };
    // Both tables must have the same number of cases: the conditional expression yields an array
    // only if both arrays have the same type, size included. Otherwise it would decay to a
    // pointer, which the loop cannot run over.
    for (bool in : {true, false})
        for (const Case& c : in ? incoming : outgoing) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(lbInvoiceKey(in, c.slot), c.key);
            EXPECT_EQ(lbInvoiceDefault(in, c.slot).number, c.number);
            EXPECT_EQ(lbInvoiceDefault(in, c.slot).name, U(c.name));
            EXPECT_EQ(lbInvoiceTypeCode(in, c.slot), c.type);
            EXPECT_EQ(lbInvoiceButtonLabel(in, c.slot), U(c.label));
        }
}

namespace {
// Account-list rows: number, name, type, and the debit and credit sums.
lbMemRows chartOf(std::initializer_list<std::array<const char*, 5>> accounts) {
    lbMemRows chart(KN_COUNT);
    for (const auto& a : accounts) {
        const int r = chart.insertRow(chart.rowCount());
        // The column constant also picks the value from the source row, so these three columns
        // must be 0, 1 and 2 in the order number, name, type. The two sums are set by hand below
        // because their columns need not follow on.
        for (int c : {KN_NR, KN_NAME, KN_KEY})
            chart.setCell(r, c, U(a[static_cast<size_t>(c)]));
        chart.setCell(r, KN_SUM_S, a[3]);
        chart.setCell(r, KN_SUM_H, a[4]);
    }
    return chart;
}
} // namespace

// The first proposal comes from the chart: a trading firm's accounts that
// stand there, the most used among them, with the chart's own names.
TEST(InvoiceProposal, AccountsOfTheChartWithTheirOwnNames) {
    // Turnover decides between accounts that suit the same slot: 5100 with 1200,00 beats the
    // unused 5000, and 6080 with 800,00 beats 6000. The slots do not share one list, though: the 7
    // % revenue slot takes 5010, which has no turnover, and not 5100. Both input tax slots find
    // the same 2600 and take over its name "Vorsteuer" without a rate.
    const lbMemRows trading = chartOf({
        {"2400", "Forderungen aus Lieferungen und Leistungen", "BSA", "500,00", ""},
        {"2600", "Vorsteuer", "BSA", "", ""},
        {"4400", "Verbindlichkeiten aus Lieferungen und Leistungen", "BSP", "", ""},
        {"4800", "Umsatzsteuer", "BSP", "", ""},
        {"4810", "Umsatzsteuer 7%", "BSP", "", ""},
        {"5000", "Umsatzerlöse für eigene Erzeugnisse", "EFE", "", ""},
        {"5010", "Umsatzerlöse 7%", "EFE", "", ""},
        {"5100", "Umsatzerlöse für Waren", "EFE", "", "1200,00"},
        {"6000", "Aufwendungen für Rohstoffe/Fertigungsmaterial", "EFA", "", ""},
        {"6080", "Aufwendungen für Waren", "EFA", "800,00", ""},
    });
    // A firm that makes what it sells: 5000 and 6000 are the used ones.
    const lbMemRows making = chartOf({
        {"5000", "Umsatzerlöse für eigene Erzeugnisse", "EFE", "", "900,00"},
        {"5100", "Umsatzerlöse für Waren", "EFE", "", ""},
        {"6000", "Aufwendungen für Rohstoffe", "EFA", "300,00", ""},
        {"6080", "Aufwendungen für Waren", "BSA", "900,00", ""}, // of another type: not taken
    });
    const lbMemRows empty = chartOf({});
    const struct {
        const lbMemRows* chart;
        bool incoming;
        int slot;
        const char* number;
        const char* name;
    } cases[] = {
        {&trading, false, IS_CREDIT19, "5100", "Umsatzerlöse für Waren"},
        {&trading, false, IS_CREDIT7, "5010", "Umsatzerlöse 7%"},
        {&trading, false, IS_DEBIT19, "2400", "Forderungen aus Lieferungen und Leistungen"},
        {&trading, false, IS_TAX19, "4800", "Umsatzsteuer"},
        {&trading, false, IS_TAX7, "4810", "Umsatzsteuer 7%"},
        {&trading, true, IS_DEBIT19, "6080", "Aufwendungen für Waren"},
        {&trading, true, IS_DEBIT7, "6080", "Aufwendungen für Waren"},
        {&trading, true, IS_CREDIT19, "4400", "Verbindlichkeiten aus Lieferungen und Leistungen"},
        {&trading, true, IS_TAX19, "2600", "Vorsteuer"},
        {&trading, true, IS_TAX7, "2600", "Vorsteuer"},
        {&making, false, IS_CREDIT19, "5000", "Umsatzerlöse für eigene Erzeugnisse"},
        {&making, true, IS_DEBIT19, "6000", "Aufwendungen für Rohstoffe"},
        // Nothing of the slot in the chart: the fixed first accounts.
        {&making, true, IS_TAX19, "2600", "Vorsteuer 19%"},
        {&empty, false, IS_CREDIT19, "5000", "Umsatzerlöse 19%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s %d", c.incoming ? "ein" : "aus", c.slot));
        const lbInvoiceAccount a = lbInvoiceProposal(c.incoming, c.slot, *c.chart);
        EXPECT_EQ(a.number, c.number);
        EXPECT_EQ(a.name, U(c.name));
    }

    // Remembered or typed accounts get the chart's name; others keep theirs.
    lbInvoiceAccount accounts[IS_COUNT] = {
        {"2400", "Forderungen aus L. u. L."}, {"5100", "Erlöse"},         {"9999", "Neu"}, {"", ""},
        {"4800", "Umsatzsteuer 19%"},         {"4810", "Umsatzsteuer 7%"}};
    // The accounts above are listed by position, so their order is that of the slots: debit and
    // credit at 19 %, debit and credit at 7 %, then the two taxes. Names are looked up by number.
    // 9999 is not in the chart and keeps "Neu", and the empty number keeps its empty name.
    lbInvoiceChartNames(accounts, trading);
    EXPECT_EQ(accounts[IS_DEBIT19].name, "Forderungen aus Lieferungen und Leistungen");
    EXPECT_EQ(accounts[IS_CREDIT19].name, U("Umsatzerlöse für Waren"));
    EXPECT_EQ(accounts[IS_DEBIT7].name, "Neu");
    EXPECT_EQ(accounts[IS_CREDIT7].name, "");
    EXPECT_EQ(accounts[IS_TAX19].name, "Umsatzsteuer");
    EXPECT_EQ(accounts[IS_TAX7].name, "Umsatzsteuer 7%");
}

// Gives each test a database folder of its own through the lbTestDb base, which is built before
// the test body runs and supplies db, file and created. Protected inheritance lets the tests use
// these members directly.
class InvoiceAccountsTest : public ::testing::Test, protected lbTestDb {
protected:
    InvoiceAccountsTest() : lbTestDb({.accountIndex = false, .now = wxDateTime()}) {}
    wxString conf() const { return db + "/Vorlagen/REAKonten.conf"; }
};

TEST_F(InvoiceAccountsTest, RememberedAccountsAreReadByTheirWholeKey) {
    ASSERT_TRUE(created);
    lbInvoiceAccount accounts[IS_COUNT];
    accounts[IS_DEBIT19] = {"1", "eins"};
    EXPECT_FALSE(lbLoadInvoiceAccounts(true, accounts)) << "no file yet";
    EXPECT_EQ(accounts[IS_DEBIT19].number, "1");

    // The 7 % key before the 19 % key it begins with; unusable values ignored.
    lbSpit(conf(), "ER_KS7=6100|Wareneingang 7%\r\nER_KS=6200|Fremdleistung|extern\r\nER_KH=|leer\r\n"
                   "ER_KU19=2601\r\nAR_KS=2410|Kunden\r\n");
    for (auto& a : accounts)
        a = {"x", "y"};
    // The call succeeds although some entries are unusable; those slots keep the "x" and "y" set
    // before. "ER_KH=|leer" has no number, "ER_KU19=2601" has no bar, and the AR_ line belongs to
    // outgoing invoices. The value is split at its first bar, so a further one stays in the name:
    // "Fremdleistung|extern".
    EXPECT_TRUE(lbLoadInvoiceAccounts(true, accounts));
    EXPECT_EQ(accounts[IS_DEBIT19].number, "6200");
    EXPECT_EQ(accounts[IS_DEBIT19].name, "Fremdleistung|extern");
    EXPECT_EQ(accounts[IS_DEBIT7].number, "6100");
    EXPECT_EQ(accounts[IS_DEBIT7].name, "Wareneingang 7%");
    for (int slot : {IS_CREDIT19, IS_CREDIT7, IS_TAX19, IS_TAX7}) {
        EXPECT_EQ(accounts[slot].number, "x") << slot;
        EXPECT_EQ(accounts[slot].name, "y") << slot;
    }

    // Remembering replaces only its own key.
    EXPECT_TRUE(lbRememberInvoiceAccount(true, IS_DEBIT19, {"6300", "Miete"}));
    // The changed line keeps its place, and the others keep their bytes, including the two that
    // the reader ignores. A key that is not there yet is added at the end, as the next call shows.
    EXPECT_EQ(lbSlurp(conf()), "ER_KS7=6100|Wareneingang 7%\r\nER_KS=6300|Miete\r\nER_KH=|leer\r\n"
                               "ER_KU19=2601\r\nAR_KS=2410|Kunden\r\n");
    EXPECT_TRUE(lbRememberInvoiceAccount(false, IS_TAX7, {"4810", "USt 7%"}));
    EXPECT_TRUE(lbSlurp(conf()).ends_with("AR_KS=2410|Kunden\r\nAR_KU07=4810|USt 7%\r\n"));

    // Without a database there is no folder for the file, so remembering and loading both report
    // failure instead of falling back to some other place.
    file->setDB("");
    EXPECT_FALSE(lbRememberInvoiceAccount(true, IS_DEBIT19, {"6300", "Miete"}));
    EXPECT_FALSE(lbLoadInvoiceAccounts(true, accounts));
}
