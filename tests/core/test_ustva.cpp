// The figures of the advance VAT return: a small book with one record per
// Kennzahl, booked through the entry window's save road on their dates; the
// euro truncation, Kz 83, the check with a wrong tax line, the lines that are
// no turnover (opening balance, settlement of a return); quarters summed
// before the cents are dropped; the mapping file; the CSV and HTML texts.
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbUStVA.h"
#include "core/posting/lbBiPost.h"
#include "core/statements/lbGHtm.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kChart = "2400;Forderungen;BSA;;;;;;;;;;;;;\r\n"
                           "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "2620;Vorsteuer aus innergemeinschaftlichem Erwerb;BSA;;;;;;;;;;;;;\r\n"
                           "2800;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten;BSP;;;;;;;;;;;;;\r\n"
                           "4800;Umsatzsteuer;BSP;;;;;;;;;;;;;\r\n"
                           "4810;Umsatzsteuer 7%;BSP;;;;;;;;;;;;;\r\n"
                           "4820;Umsatzsteuer aus innergemeinschaftlichem Erwerb;BSP;;;;;;;;;;;;;\r\n"
                           "5001;Erlösberichtigungen;EFE;;;;;;;;;;;;;\r\n"
                           "5010;Umsatzerlöse 7%;EFE;;;;;;;;;;;;;\r\n"
                           "5060;Steuerfreie innergemeinschaftliche Lieferungen;EFE;;;;;;;;;;;;;\r\n"
                           "5070;Steuerfreie Ausfuhrlieferungen;EFE;;;;;;;;;;;;;\r\n"
                           "5100;Umsatzerlöse für Waren;EFE;;;;;;;;;;;;;\r\n"
                           "6080;Aufwendungen für Waren;EFA;;;;;;;;;;;;;\r\n"
                           "8000;Eröffnungsbilanzkonto;GVR;;;;;;;;;;;;;\r\n";

// What a figure shows, as texts of its row.
struct Shown {
    std::string base, tax, booked, difference;
    bool operator==(const Shown&) const = default;
};

class UStVATest : public ::testing::Test, protected lbTestDb {
protected:
    UStVATest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(kChart, accounts);
    }

    // Saves a record (debit account, amount, credit account, amount per
    // line) as the entry window does, on the booking date day.month.2024;
    // the clock stands in June, after all of them.
    void book(int day, int month, const std::vector<std::vector<const char*>>& lines) {
        lbSetClock(wxDateTime(1, wxDateTime::Jun, 2024, 10, 0, 0));
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows(lines);
        lbSaveOptions options;
        options.bookingDate = wxString::Format("%02d.%02d.2024", day, month);
        options.oldDateConfirmed = true;
        ASSERT_EQ(lbSaveRecord(journal, record, options).state, lbSaveDone);
    }

    // The book: the opening balance (input tax and output tax carried from
    // the year before) in January, one record per Kennzahl in March, the
    // settlement of March and the 1.234,56 sale in April, a 7 % sale booked
    // with the tax of 19 % in May.
    void bookTheYear() {
        wxArrayString page;
        page.Add("2600\tVorsteuer\t500,00\t8000\tEBK\t500,00\t\t\t\t");
        page.Add("8000\tEBK\t300,00\t4800\tUmsatzsteuer\t300,00\t\t\t\t");
        ASSERT_EQ(lbPostBiLines(page, "02.01.2024 08:00:00", 2024).posted, 2);
        book(5, 3, {{"2400", "1469,13", "5100", "1234,56"}, {"", "", "4800", "234,57"}}); // sale 19 %
        book(6, 3, {{"2400", "107,00", "5010", "100,00"}, {"", "", "4810", "7,00"}});     // sale 7 %
        book(7, 3, {{"2400", "500,40", "5060", "500,40"}});                               // intra-EU delivery
        book(8, 3, {{"2400", "300,99", "5070", "300,99"}});                               // export
        book(9, 3, {{"6080", "200,00", "4400", "238,00"}, {"2600", "38,00", "", ""}});    // purchase
        book(10, 3, {{"5001", "100,00", "2400", "119,00"}, {"4800", "19,00", "", ""}});   // credit note
        book(11, 3, {{"6080", "1000,00", "4400", "1000,00"}}); // intra-EU acquisition
        book(11, 3, {{"2620", "190,00", "4820", "190,00"}});   // and its tax
        book(10, 4, {{"4800", "215,57", "2600", "38,00"}, {"4810", "7,00", "2800", "184,57"}}); // settlement
        book(15, 4, {{"2400", "1469,13", "5100", "1234,56"}, {"", "", "4800", "234,57"}});
        book(20, 5, {{"2400", "119,00", "5010", "100,00"}, {"", "", "4800", "19,00"}}); // wrong tax key
        lbResetClock();
    }

    wxString accountList() const { return wxString::FromUTF8(kChart.c_str()); }

    lbUStVAResult compute(const lbUStVAPeriod& period) {
        return lbComputeUStVA(accountList(), lbUStVADefaults(accountList()), period, "8000");
    }

    // The rows of a result by Kennzahl.
    static std::map<std::string, Shown> shown(const lbUStVAResult& result) {
        lbMemRows rows(UV_COLUMNS);
        lbUStVARows(result, rows);
        std::map<std::string, Shown> out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out[rows.cell(r, UV_KZ).utf8_string()] = {
                rows.cell(r, UV_BASE).utf8_string(), rows.cell(r, UV_TAX).utf8_string(),
                rows.cell(r, UV_BOOKED).utf8_string(), rows.cell(r, UV_DIFFERENCE).utf8_string()};
        return out;
    }

    lbMemRows accounts;
};

void expectShown(const std::map<std::string, Shown>& rows, const std::string& kz, const Shown& want) {
    SCOPED_TRACE("Kz " + kz);
    const auto it = rows.find(kz);
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->second.base, want.base);
    EXPECT_EQ(it->second.tax, want.tax);
    EXPECT_EQ(it->second.booked, want.booked);
    EXPECT_EQ(it->second.difference, want.difference);
}

} // namespace

TEST_F(UStVATest, OneRecordPerKennzahl) {
    bookTheYear();
    const lbUStVAResult march = compute(lbUStVAPeriod::ofMonth(2024, 2));
    const auto rows = shown(march);
    // 1.234,56 sold, 100,00 credited: 1.134,56 gives 1134 full euros, its
    // tax 19 % of that; booked 234,57 - 19,00.
    expectShown(rows, "81", {"1134", "215,46", "215,57", "0,11"});
    expectShown(rows, "86", {"100", "7,00", "7,00", "0,00"});
    expectShown(rows, "41", {"500", "", "", ""});
    expectShown(rows, "43", {"300", "", "", ""});
    expectShown(rows, "66", {"", "38,00", "", ""});
    expectShown(rows, "61", {"", "190,00", "", ""});
    // 215,46 + 7,00 - 38,00 - 190,00: a refund.
    expectShown(rows, "83", {"", "-5,54", "", ""});
    EXPECT_EQ(march.kz83, -554);
    EXPECT_EQ(march.booked, 22257);
    EXPECT_EQ(march.computed, 22246);
    EXPECT_EQ(march.difference, 11);
    EXPECT_EQ(rows.size(), 7u); // the mapped Kennzahlen and 83, nothing else
    EXPECT_EQ(lbUStVACheckText(march), U("Prüfung: gebuchte Umsatzsteuer 222,57 €, aus den "
                                         "Bemessungsgrundlagen 222,46 €, Differenz 0,11 €"));
    // As the window shows it: amounts with thousands points (the page keeps the form above).
    lbUStVAResult large = march;
    large.booked = 117525;
    large.computed = -123456789;
    EXPECT_EQ(lbUStVACheckText(large, true), U("Prüfung: gebuchte Umsatzsteuer 1.175,25 €, aus den "
                                               "Bemessungsgrundlagen -1.234.567,89 €, Differenz 0,11 €"));
    EXPECT_TRUE(march.unknownAccounts.empty());
    EXPECT_TRUE(march.unreadable.empty());
}

TEST_F(UStVATest, OpeningBalanceAndSettlementAreNoTurnover) {
    bookTheYear();
    // January holds only the opening balance: nothing to declare.
    const auto january = shown(compute(lbUStVAPeriod::ofMonth(2024, 0)));
    expectShown(january, "66", {"", "0,00", "", ""});
    expectShown(january, "81", {"0", "0,00", "0,00", "0,00"});
    expectShown(january, "83", {"", "0,00", "", ""});
    // April: the settlement of March debits 4800 and 4810 and credits 2600;
    // only the sale of 1.234,56 counts: 1234 full euros, 234,46 tax.
    const lbUStVAResult april = compute(lbUStVAPeriod::ofMonth(2024, 3));
    const auto rows = shown(april);
    expectShown(rows, "81", {"1234", "234,46", "234,57", "0,11"});
    expectShown(rows, "86", {"0", "0,00", "0,00", "0,00"});
    expectShown(rows, "66", {"", "0,00", "", ""});
    EXPECT_EQ(april.kz83, 23446);
}

TEST_F(UStVATest, WrongTaxLineShowsInTheCheck) {
    bookTheYear();
    // May: 100,00 sold at 7 % with 19,00 booked on the account of 19 %.
    const lbUStVAResult may = compute(lbUStVAPeriod::ofMonth(2024, 4));
    const auto rows = shown(may);
    expectShown(rows, "81", {"0", "0,00", "19,00", "19,00"});
    expectShown(rows, "86", {"100", "7,00", "0,00", "-7,00"});
    EXPECT_EQ(may.difference, 1200);
    EXPECT_EQ(may.kz83, 700);
}

TEST_F(UStVATest, QuarterAndYearSumTheirMonths) {
    bookTheYear();
    const lbUStVAResult q1 = compute(lbUStVAPeriod::ofQuarter(2024, 1));
    EXPECT_EQ(shown(q1), shown(compute(lbUStVAPeriod::ofMonth(2024, 2))));
    const auto q2 = shown(compute(lbUStVAPeriod::ofQuarter(2024, 2)));
    expectShown(q2, "81", {"1234", "234,46", "253,57", "19,11"});
    expectShown(q2, "86", {"100", "7,00", "0,00", "-7,00"});
    const auto year = shown(compute(lbUStVAPeriod::ofYear(2024)));
    // 1.134,56 + 1.234,56.
    expectShown(year, "81", {"2369", "450,11", "469,14", "19,03"});
    expectShown(year, "66", {"", "38,00", "", ""});
    // Nothing booked in the quarter.
    const auto q4 = shown(compute(lbUStVAPeriod::ofQuarter(2024, 4)));
    expectShown(q4, "81", {"0", "0,00", "0,00", "0,00"});
    expectShown(q4, "83", {"", "0,00", "", ""});
}

TEST_F(UStVATest, AccountsOfTheMappingThatAreMissingAreNamed) {
    bookTheYear();
    lbUStVAMap map = lbUStVADefaults(accountList());
    map.push_back({"5999", "81"});
    const lbUStVAResult r = lbComputeUStVA(accountList(), map, lbUStVAPeriod::ofMonth(2024, 2), "8000");
    EXPECT_EQ(cellsOf(r.unknownAccounts), std::vector<wxString>{"5999"});
    EXPECT_EQ(cellsOf(lbUStVAHints(r)),
              std::vector<wxString>{"Das Konto 5999 der Zuordnung steht nicht in der Kontenliste."});
    expectShown(shown(r), "81", {"1134", "215,46", "215,57", "0,11"});
}

// ---- quarters: the months' bases summed before the cents are dropped ---------

namespace {

struct QuarterCase {
    std::vector<int64_t> months; // net credit of 5100 in the quarter's months, cents
    std::vector<int64_t> monthEuros;
    int64_t quarterEuros;
    const char* quarterTax;
};

const QuarterCase kQuarterCases[] = {
    {{10060, 10060, 10060}, {100, 100, 100}, 301, "57,19"},
    {{99, 99, 2}, {0, 0, 0}, 2, "0,38"},
    {{123456, 0, 0}, {1234, 0, 0}, 1234, "234,46"},
    {{-12345, 0, 0}, {-123, 0, 0}, -123, "-23,37"},
    {{-50, 149, 0}, {0, 1, 0}, 0, "0,00"},
    {{-10050, 20000, 0}, {-100, 200, 0}, 99, "18,81"},
};

void PrintTo(const QuarterCase& c, std::ostream* os) {
    *os << "months";
    for (int64_t m : c.months)
        *os << " " << m;
}

} // namespace

class UStVAQuarterTest : public ::testing::TestWithParam<QuarterCase>, protected lbTestDb {};

TEST_P(UStVAQuarterTest, BasesAreTruncatedOnceForTheQuarter) {
    const QuarterCase& c = GetParam();
    ASSERT_TRUE(created);
    const wxString chart = U("5100;Umsatzerlöse für Waren;EFE;;;;;;;;;;;;;\r\n");
    lbSpit(listFile(), chart.utf8_string());
    // The sheet of 5100 in the second quarter, as the posting engine writes
    // it: a credit for a positive month, a debit for a negative one.
    std::string sheet = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";
    for (std::size_t m = 0; m < c.months.size(); ++m) {
        const int64_t cents = c.months[m];
        const std::string amount = lbFormatCents(cents < 0 ? -cents : cents).utf8_string();
        const std::string date =
            wxString::Format("15.%02d.2024 10:00:00", static_cast<int>(m) + 4).utf8_string();
        sheet += cents >= 0 ? date + ";;;5100;" + amount + ";2400;" + amount + ";BSA;\r\n"
                            : date + ";5100;" + amount + ";;;2400;" + amount + ";BSA;\r\n";
    }
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Hauptbuch/HB2024/Ertrag", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(ledger("Ertrag", "5100"), sheet);
    const lbUStVAMap map = {{"5100", "81"}};

    for (int m = 0; m < 3; ++m) {
        const lbUStVAResult month = lbComputeUStVA(chart, map, lbUStVAPeriod::ofMonth(2024, 3 + m), "8000");
        ASSERT_EQ(month.figures.size(), 1u);
        EXPECT_EQ(month.figures[0].euros, c.monthEuros[static_cast<std::size_t>(m)]) << "month " << m + 4;
    }
    const lbUStVAResult quarter = lbComputeUStVA(chart, map, lbUStVAPeriod::ofQuarter(2024, 2), "8000");
    ASSERT_EQ(quarter.figures.size(), 1u);
    EXPECT_EQ(quarter.figures[0].euros, c.quarterEuros);
    EXPECT_EQ(lbFormatCents(quarter.figures[0].tax), U(c.quarterTax));

    // The same sheet in another encoding (a Latin-1 byte in a line of its
    // own) counts alike.
    lbSpit(ledger("Ertrag", "5100"), sheet + "Notiz: M\xFCller\r\n");
    const lbUStVAResult latin1 = lbComputeUStVA(chart, map, lbUStVAPeriod::ofQuarter(2024, 2), "8000");
    ASSERT_EQ(latin1.figures.size(), 1u);
    EXPECT_EQ(latin1.figures[0].cents, quarter.figures[0].cents);
}

INSTANTIATE_TEST_SUITE_P(Rounding, UStVAQuarterTest, ::testing::ValuesIn(kQuarterCases));

// ---- periods ------------------------------------------------------------------

TEST(UStVAPeriod, ZeitraumTextAndFileName) {
    struct Case {
        lbUStVAPeriod period;
        const char* zeitraum;
        const char* text;
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {lbUStVAPeriod::ofMonth(2026, 2), "03", "März 2026", "UStVA_März_2026",
         "Umsatzsteuer-Voranmeldung März 2026 (Zeitraum 03)"},
        {lbUStVAPeriod::ofMonth(2026, 11), "12", "Dezember 2026", "UStVA_Dezember_2026",
         "Umsatzsteuer-Voranmeldung Dezember 2026 (Zeitraum 12)"},
        {lbUStVAPeriod::ofQuarter(2026, 1), "41", "1. Quartal 2026", "UStVA_Q1_2026",
         "Umsatzsteuer-Voranmeldung 1. Quartal 2026 (Zeitraum 41)"},
        {lbUStVAPeriod::ofQuarter(2026, 4), "44", "4. Quartal 2026", "UStVA_Q4_2026",
         "Umsatzsteuer-Voranmeldung 4. Quartal 2026 (Zeitraum 44)"},
        {lbUStVAPeriod::ofYear(2026), "", "Jahr 2026", "UStVA_Jahr_2026",
         "Umsatzsteuer-Voranmeldung Jahr 2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lbUStVAZeitraum(c.period), c.zeitraum);
        EXPECT_EQ(lbUStVAPeriodText(c.period), U(c.text));
        EXPECT_EQ(lbUStVAFileName(c.period), U(c.file));
        EXPECT_EQ(lbUStVATitle(c.period), U(c.title));
    }
    EXPECT_EQ(lbUStVAPeriod::ofQuarter(2026, 3).months(), (std::vector<int>{7, 8, 9}));
}

// ---- the mapping file -----------------------------------------------------------

TEST(UStVAMapping, DefaultsOfTheStandardChart) {
    wxString chart;
    ASSERT_TRUE(lbReadTextFile(LODO_REFERENCE_DIR "/CSV/Kontenliste.csv", chart));
    std::vector<std::string> got;
    for (const lbUStVAEntry& e : lbUStVADefaults(chart))
        got.push_back((e.account + "=" + e.code).utf8_string());
    EXPECT_EQ(got, (std::vector<std::string>{"2600=66", "2620=61", "4800=USt81", "4810=USt86", "5000=81",
                                             "5001=81", "5010=86", "5050=81", "5051=81", "5060=41", "5070=43",
                                             "5100=81", "5101=81"}));
    // Another chart: an account that is missing or of another type there
    // gets no Kennzahl.
    const lbUStVAMap other = lbUStVADefaults("2600;Vorsteuer;BSA;\r\n5000;Material;EFA;\r\n");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].account, "2600");
}

TEST(UStVAMapping, FileIsWrittenSortedAndReadBack) {
    lbTempDir tmp;
    const wxString db = tmp / "Firma";
    ASSERT_TRUE(wxFileName::Mkdir(db));
    // "Vorlagen" is made when missing.
    ASSERT_TRUE(lbWriteUStVAMap(db, {{"5100", "81"},
                                     {"900", "66"},
                                     {"4800", "USt81"},
                                     {"bad=key", "81"},
                                     {"5010", "99"},
                                     {"5100", "86"}}));
    EXPECT_EQ(lbSlurp(lbUStVAConfPath(db)), "900=66\r\n4800=USt81\r\n5100=81\r\n");

    // By hand: blanks, an empty line, a byte-order mark, a line without "=",
    // an unknown Kennzahl, an account twice (the first line counts).
    // A NUL or a byte-order mark inside an account: no key that could be
    // written back as it is.
    lbSpit(lbUStVAConfPath(db), "\xEF\xBB\xBF 5100 = 81 \r\n\r\nkaputt\r\n5010=99\r\n5100=86\r\n2600=66\r\n" +
                                    std::string("12\0"
                                                "34=81\r\n \xEF\xBB\xBF"
                                                "0 = 86\r\n",
                                                22));
    lbUStVAMap map;
    int ignored = 0;
    ASSERT_EQ(lbReadUStVAMap(db, map, &ignored), lbUStVARead::Read);
    EXPECT_EQ(ignored, 4);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].account, "5100");
    EXPECT_EQ(map[0].code, "81");
    EXPECT_EQ(map[1].account, "2600");

    EXPECT_EQ(lbReadUStVAMap(tmp / "Leer", map), lbUStVARead::Missing);
    EXPECT_TRUE(map.empty());
}

TEST(UStVAMapping, MissingFileIsMadeWithTheDefaultsOnce) {
    lbTempDir tmp;
    const wxString db = tmp.path();
    const wxString chart = "5100;Waren;EFE;\r\n2600;Vorsteuer;BSA;\r\n";
    lbUStVAMap map;
    bool created = false, failed = false;
    // No account list yet: nothing is written.
    EXPECT_EQ(lbLoadUStVAMap(db, "", map, created, failed), lbUStVARead::Missing);
    EXPECT_FALSE(created);
    EXPECT_FALSE(wxFileName::FileExists(lbUStVAConfPath(db)));
    EXPECT_EQ(lbLoadUStVAMap(db, chart, map, created, failed), lbUStVARead::Missing);
    EXPECT_TRUE(created);
    EXPECT_FALSE(failed);
    EXPECT_EQ(lbSlurp(lbUStVAConfPath(db)), "2600=66\r\n5100=81\r\n");
    // The user's file stays as it is.
    lbSpit(lbUStVAConfPath(db), "5100=86\r\n");
    EXPECT_EQ(lbLoadUStVAMap(db, chart, map, created, failed), lbUStVARead::Read);
    EXPECT_FALSE(created);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].code, "86");
    EXPECT_EQ(lbSlurp(lbUStVAConfPath(db)), "5100=86\r\n");
}

// ---- CSV and HTML ---------------------------------------------------------------

TEST_F(UStVATest, CsvAndPageOfAMonth) {
    bookTheYear();
    lbUStVAMap map = lbUStVADefaults(accountList());
    map.push_back({"5999", "48"});
    const lbUStVAResult march = lbComputeUStVA(accountList(), map, lbUStVAPeriod::ofMonth(2024, 2), "8000");
    const wxString csv = lbUStVACsv(march);
    EXPECT_TRUE(
        csv.StartsWith("Jahr;Zeitraum;Kz;Bezeichnung;Bemessungsgrundlage;Steuer;Steuer gebucht;Differenz;\r\n"
                       "2024;03;41;"));
    EXPECT_NE(
        csv.Find(
            U("2024;03;81;Steuerpflichtige Umsätze zum Steuersatz von 19 %;1134;215,46;215,57;0,11;\r\n")),
        wxNOT_FOUND);
    EXPECT_NE(csv.Find("2024;03;48;"), wxNOT_FOUND);
    EXPECT_TRUE(csv.EndsWith(
        U("2024;03;83;Verbleibende Umsatzsteuer-Vorauszahlung bzw. verbleibender Überschuss;;-5,54;;;\r\n")));

    const wxString page = lbUStVAPage(march);
    EXPECT_TRUE(page.StartsWith(U("<!DOCTYPE html >\n<html>\n<head>\n<meta charset=\"utf-8\" />\n<title>"
                                  "Umsatzsteuer-Voranmeldung März 2024 (Zeitraum 03)</title>")));
    EXPECT_NE(page.Find(U("<td>81</td><td>Steuerpflichtige Umsätze zum Steuersatz von 19 %</td>"
                          "<td class=\"r\" >1134</td><td class=\"r\" >215,46</td>")),
              wxNOT_FOUND);
    EXPECT_NE(page.Find(lbGHtm::escape(lbUStVACheckText(march))), wxNOT_FOUND);
    EXPECT_NE(page.Find("Das Konto 5999 der Zuordnung steht nicht in der Kontenliste."), wxNOT_FOUND);
    EXPECT_TRUE(page.EndsWith("</table>\n </html>\n"));

    // Saved into "Html" and "Steuer" of the database, the previous file kept.
    wxString path;
    ASSERT_EQ(lbSaveUStVAPage(march, path), lbUStVASave::Written);
    EXPECT_EQ(path, db + U("/Html/UStVA_März_2024.htm"));
    EXPECT_EQ(lbSlurp(path), page.utf8_string());
    ASSERT_EQ(lbSaveUStVACsv(march, path), lbUStVASave::Written);
    EXPECT_EQ(path, db + U("/Steuer/UStVA_März_2024.csv"));
    EXPECT_EQ(lbSlurp(path), csv.utf8_string());
    ASSERT_EQ(lbSaveUStVACsv(march, path), lbUStVASave::Written);
    EXPECT_EQ(lbSlurp(path + ".bak"), csv.utf8_string());
}
