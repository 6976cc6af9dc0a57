// The general ledger's bookkeeping on a temporary database: account texts,
// loading a ledger sheet without creating anything, column totals in cents,
// and the record behind a ledger line for the posting viewer.
#include "core/ledger/lbAccountText.h"
#include "core/ledger/lbLedger.h"
#include "core/ledger/lbRecordView.h"
#include "core/ledger/lbSheetRows.h"

#include "core/store/lbFile.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// A sheet of the cash account: the heading, an empty line and three lines.
const std::string kKasse = kHeader + "\r\n"
                                     "02.01.2024 09:00:00;2880;100,50;;;4400;100,50;EFE;\r\n"
                                     "05.01.2024 10:30:00;;;2880;50,00;6000;50,00;EFA;\r\n"
                                     "09.01.2024 11:15:00;2880;20,25;;;4400;20,25;EFE;\r\n";

class LedgerTest : public ::testing::Test, protected lbTestDb {
protected:
    lbMemRows accounts{15};

    void SetUp() override {
        ASSERT_TRUE(created);
        ASSERT_EQ(loadChart("2880;Kasse;BSA;;;;;;;;;;;;;\r\n"
                            "4400;Erlöse 19%;EFE;;;;;;;;;;;;;\r\n"
                            "6000;Wareneingang;EFA;;;;;;;;;;;;;\r\n",
                            accounts),
                  std::make_pair(3, 3));
    }

    // Writes a ledger sheet, making its directories.
    void putSheet(const wxString& path, const std::string& bytes) {
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        lbSpit(path, bytes);
    }
};

} // namespace

// ---- account texts ----------------------------------------------------------

TEST(AccountText, NumberIsTheTrimmedTextBeforeTheFirstBar) {
    const std::pair<const char*, const char*> cases[] = {
        {"2880 | Kasse", "2880"},
        {"4400", "4400"},
        {"2880| Kasse", "2880"},
        {" 4400 ", "4400"},
        {"| Kasse", ""},
        {"12 | a | b", "12"},
        {"", ""},
        {"\t1200\t|Bank", "1200"},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(lbAccountTextNumber(U(text)), number) << '"' << text << '"';

    EXPECT_EQ(lbAccountText("2880", "Kasse"), "2880 | Kasse");
    EXPECT_EQ(lbAccountText("2880", ""), "2880");
    EXPECT_EQ(lbAccountTextNumber(lbAccountText("4400", U("Erlöse | 19%"))), "4400");
}

// ---- the compact sheet rows -------------------------------------------------

// The sheet rows split a file exactly as the program's CSV reader does.
TEST(SheetRows, SplitLikeTheCsvReader) {
    const std::string texts[] = {
        kKasse,
        "kopf\n1;2;3\r\n\r\n4;\"5;6\";7;8;9;10;11;12;13\r" + std::string("\"x;\"\"") + "\n;;;\n\"\nä;b",
        "ohne Zeilenende;1",
        "",
    };
    lbTempDir dir;
    lbFile file(nullptr);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        lbSpit(dir / "s.csv", text);
        lbMemRows expected(8);
        const int read = file.readCSVFile(dir / "s.csv", expected, true);
        lbSheetRows rows(8);
        EXPECT_EQ(rows.readText(text, true, ';'), read);
        EXPECT_EQ(cellsOf(rows), cellsOf(expected));
    }
}

TEST(SheetRows, EditsKeepTheOtherCells) {
    lbSheetRows rows(3);
    ASSERT_EQ(rows.readText("a;b;c\nd;e;f\n", false, ';'), 2);
    rows.setCell(0, 1, U("Bär"));
    rows.setCell(1, 2, wxString("x\0y", 3)); // NUL separates cells inside: stored as a blank
    rows.setCell(1, 0, "");
    rows.setCell(2, 0, "nicht da");
    rows.setCell(0, 3, "nicht da");
    EXPECT_EQ(rows.insertRow(1), 1);
    rows.setCell(1, 2, "neu");
    EXPECT_EQ(rows.appendRow(), 3);
    rows.deleteRow(0);
    EXPECT_EQ(cellsOf(rows), (lbCells{{"", "", "neu"}, {"", "e", "x y"}, {"", "", ""}}));
    EXPECT_EQ(rows.cell(0, -1), "");
    EXPECT_EQ(rows.cell(5, 0), "");
    rows.deleteAll();
    EXPECT_EQ(rows.rowCount(), 0);
}

// A line booked later on an earlier date is shown at its date; equal
// stamps keep their order; a sheet with a line that has no date stays as
// the file has it.
TEST(SheetRows, SortedByTheirStamps) {
    lbSheetRows rows(2);
    ASSERT_EQ(rows.readText("20.12.2026 09:00:00;a\n05.12.2026 09:00:00;b\n20.12.2026 09:00:00;c\n"
                            "10.12.2026;d\n",
                            false, ';'),
              4);
    EXPECT_TRUE(rows.sortByStamp());
    EXPECT_EQ(cellsOf(rows), (lbCells{{"05.12.2026 09:00:00", "b"},
                                      {"10.12.2026", "d"},
                                      {"20.12.2026 09:00:00", "a"},
                                      {"20.12.2026 09:00:00", "c"}}));
    EXPECT_FALSE(rows.sortByStamp()) << "in order already";
    ASSERT_EQ(rows.readText("02.01.2027 10:00:00;a\nx;b\n01.01.2027 10:00:00;c\n", false, ';'), 3);
    EXPECT_FALSE(rows.sortByStamp());
    EXPECT_EQ(rows.cell(0, 1), "a");
}

// ---- loading a sheet --------------------------------------------------------

TEST_F(LedgerTest, SheetGivesItsLinesAndTotals) {
    putSheet(ledger("Aktiva", "2880"), kKasse);
    lbSheetRows rows(8);
    wxString path;
    EXPECT_EQ(lbLoadLedgerSheet(rows, "2880", 2024, &path), lbSheetStatus::loaded);
    EXPECT_EQ(path, ledger("Aktiva", "2880"));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(cellsOf(rows)[1], (std::vector<wxString>{"05.01.2024 10:30:00", "", "", "2880", "50,00", "6000",
                                                       "50,00", "EFA"}));

    // Twice: as the program runs (C numbers) and under the German locale
    // that the GUI sets, where strtod and printf use a decimal comma.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, locale))
            GTEST_SKIP() << "locale " << locale << " not installed";
        const wxString debit = lbLedgerCentsText(lbLedgerColumnCents(rows, 2));
        const wxString credit = lbLedgerCentsText(lbLedgerColumnCents(rows, 4));
        std::setlocale(LC_NUMERIC, saved.c_str());
        EXPECT_EQ(debit, "120,75");
        EXPECT_EQ(credit, "50,00");
    }

    // The current year is the default; the sheet of 2024 is found through it.
    EXPECT_EQ(lbLoadLedgerSheet(rows, "2880", 0), lbSheetStatus::loaded);
    EXPECT_EQ(rows.rowCount(), 3);
}

TEST_F(LedgerTest, SheetInOtherEncodingsOrWithoutHeaderIsRead) {
    const std::pair<std::string, const char*> cases[] = {
        {"\xEF\xBB\xBF" + kHeader + "01.02.2024 08:00:00;6000;1,00;;;2880;1,00;Ä;\r\n",
         "Ä"},                                                                  // UTF-8 with BOM
        {kHeader + "01.02.2024 08:00:00;6000;1,00;;;2880;1,00;\xC4;\r\n", "Ä"}, // Latin-1
        {"01.02.2024 08:00:00;6000;1,00;;;2880;1,00;\xC4;\r\n", "Ä"},           // no header line
        {"01.02.2024 08:00:00;6000;1,00;;;2880;1,00;EFA;\r\n", "EFA"},          // ASCII, no header line
    };
    for (const auto& [bytes, type] : cases) {
        putSheet(ledger("Aufwand", "6000"), bytes);
        lbSheetRows rows(8);
        ASSERT_EQ(lbLoadLedgerSheet(rows, "6000", 2024), lbSheetStatus::loaded);
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.cell(0, 7), U(type));
        EXPECT_EQ(rows.cell(0, 2), "1,00");
    }
}

// Every refusal empties the rows, gives 0,00 totals and creates nothing.
TEST_F(LedgerTest, RefusalsEmptyTheRowsAndCreateNothing) {
    putSheet(ledger("Aktiva", "2880"), kKasse);
    struct Case {
        const char* number;
        int year;
        bool database;
        lbSheetStatus status;
    };
    const Case cases[] = {
        {"2880", 2023, true, lbSheetStatus::noSheet},        // no sheet for the year, no HB2023
        {"4400", 2024, true, lbSheetStatus::noSheet},        // no sheet yet, no "Ertrag"
        {"9999", 2024, true, lbSheetStatus::unknownAccount}, // not in the index
        {"../x", 2024, true, lbSheetStatus::unknownAccount}, // cannot be an account
        {"", 2024, true, lbSheetStatus::badNumber},          // nothing typed
        {"2880", 2024, false, lbSheetStatus::noDatabase},    // no database open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + std::string(" ") + std::to_string(c.year));
        lbSheetRows rows(8);
        ASSERT_EQ(lbLoadLedgerSheet(rows, "2880", 2024), lbSheetStatus::loaded);
        ASSERT_EQ(rows.rowCount(), 3);
        const auto before = snapshotWithDirs(tmp.path());
        if (!c.database)
            file->setDB("");
        EXPECT_EQ(lbLoadLedgerSheet(rows, U(c.number), c.year), c.status);
        file->setDB(db);
        EXPECT_EQ(rows.rowCount(), 0);
        EXPECT_EQ(lbLedgerCentsText(lbLedgerColumnCents(rows, 2)), "0,00");
        EXPECT_EQ(lbLedgerCentsText(lbLedgerColumnCents(rows, 4)), "0,00");
        EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
    }

    // An account index entry that cannot name a file is refused as well.
    lbMemRows odd(15);
    addAccounts(odd, {{"../x", "Fremd", "BSA"}});
    ASSERT_EQ(ini->readIniLi(&odd), 1);
    lbSheetRows rows(8);
    const auto before = snapshotWithDirs(tmp.path());
    EXPECT_EQ(lbLoadLedgerSheet(rows, "../x", 2024), lbSheetStatus::badNumber);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
    ini->readIniLi(&accounts);
}

TEST_F(LedgerTest, UnreadableSheetIsReported) {
    putSheet(ledger("Aktiva", "2880"), "\xFF\xFE\x41"); // UTF-16 mark with an odd byte
    lbSheetRows rows(8);
    rows.appendRow();
    EXPECT_EQ(lbLoadLedgerSheet(rows, "2880", 2024), lbSheetStatus::unreadable);
    EXPECT_EQ(rows.rowCount(), 0);
}

// ---- amounts in cents -------------------------------------------------------

TEST(LedgerAmounts, CentsOfAmountTexts) {
    const std::pair<const char*, int64_t> cases[] = {
        {"100,50", 10050},
        {"20,25", 2025},
        {"0,29", 29},
        {"12,5", 1250},
        {"7", 700},
        {" 3,10", 310},
        {"-5,00", -500},
        {"+1,01", 101},
        {",5", 50},
        {"12abc", 1200},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0,125", 13},
        {"0,124", 12},
        {"1.234,56", 123},
        {"99999999999999999999", 1000000000000000000LL},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(lbLedgerAmountCents(text), cents) << '"' << text << '"';
}

TEST(LedgerAmounts, CentsTextAndSaturatingSums) {
    const std::pair<int64_t, const char*> texts[] = {
        {0, "0,00"},
        {5, "0,05"},
        {12075, "120,75"},
        {-510, "-5,10"},
        {123456789012, "1234567890,12"},
        {std::numeric_limits<int64_t>::min(), "-92233720368547758,08"},
    };
    for (const auto& [cents, text] : texts)
        EXPECT_EQ(lbLedgerCentsText(cents), text) << cents;

    lbMemRows rows(1);
    for (int i = 0; i < 10; ++i)
        rows.setCell(rows.appendRow(), 0, "99999999999999999999");
    EXPECT_EQ(lbLedgerColumnCents(rows, 0), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(lbLedgerColumnCents(rows, 5), 0) << "a column the rows do not have";
}

// What the ledger window shows of a cell: the display form where it tells
// the amount its sums count, the text as it stands where the sums read the
// point as a decimal point ("1.500" counts 1,50 and must not look like
// 1.500,00).
TEST(LedgerAmounts, ShownFormTellsWhatTheSumsCount) {
    const std::pair<const char*, const char*> cases[] = {
        {"10500,00", "10.500,00"},
        {"-1234,56", "-1.234,56"},
        {"1000000,00", "1.000.000,00"},
        {"0,00", "0,00"},
        {"12,5", "12,50"},
        {"7", "7,00"},
        {"", ""},
        {"12.50", "12.50"},
        {"1.500", "1.500"},
        {"-2.000", "-2.000"},
        {"1.234.567", "1.234.567"},
        {"1.234,56", "1.234,56"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(lbLedgerShownAmount(text), shown) << '"' << text << '"';
        // Whatever is shown in the display form reads as the same cents.
        const wxString s = lbLedgerShownAmount(text);
        if (s != text) {
            wxString plain = s;
            plain.Replace(".", "");
            EXPECT_EQ(lbLedgerAmountCents(plain), lbLedgerAmountCents(text)) << '"' << text << '"';
        }
    }
}

// ---- the record behind a ledger line ----------------------------------------

namespace {

// March 2024: a record of one line; the record of 07.03.2024 10:00:00 with a
// continuation line, directly followed by a record with the same stamp; a
// later record; and a stray record with the same stamp after that one.
const char* const kMarch =
    "01.03.2024 08:00:00;1200;Bank;10,00;4400;Erlöse 19%;10,00;01.03.2024;A-1;eins;\r\n"
    "07.03.2024 10:00:00;6000;Wareneingang;100,00;4400;Erlöse 19%;119,00;06.03.2024;\"R;7\";zwei;\r\n"
    "-;2600;Vorsteuer;19,00;;;;06.03.2024;R8;zwei b;\r\n"
    "\r\n"
    "07.03.2024 10:00:00;2880;Kasse;5,00;1200;Bank;5,00;07.03.2024;E-1;gleiche Zeit;\r\n"
    "08.03.2024 09:00:00;1200;Bank;1,00;2880;Kasse;1,00;08.03.2024;B-1;drei;\r\n"
    "07.03.2024 10:00:00;9999;Fremd;1,00;1200;Bank;1,00;;;;\r\n";

} // namespace

TEST_F(LedgerTest, RecordIsItsLinesAndTheSameStampAfterIt) {
    lbSpit(journalFile(), kMarch);
    const wxString stamp = "07.03.2024 10:00:00";

    wxString path;
    ASSERT_TRUE(lbRecordJournalPath(stamp, path));
    EXPECT_EQ(path, journalFile());

    wxArrayString lines;
    EXPECT_EQ(lbReadRecordLines(path, stamp, lines), 6) << "stops at the next record";
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].StartsWith("-;2600"));
    EXPECT_TRUE(lines[2].StartsWith(stamp + ";2880"));

    lbMemRows rows(4);
    wxString eingang = "alt", beleg = "alt";
    EXPECT_EQ(lbLoadRecord(stamp, rows, eingang, beleg), 5);
    EXPECT_EQ(eingang, "06.03.2024");
    EXPECT_EQ(beleg, "R;7");
    EXPECT_EQ(cellsOf(rows), (lbCells{{"6000", "Wareneingang", "100,00", ""},
                                      {"4400", U("Erlöse 19%"), "", "119,00"},
                                      {"2600", "Vorsteuer", "19,00", ""},
                                      {"2880", "Kasse", "5,00", ""},
                                      {"1200", "Bank", "", "5,00"}}));
}

TEST_F(LedgerTest, NoRecordGivesAnEmptyViewer) {
    lbSpit(journalFile(), kMarch);
    const char* const stamps[] = {
        "abc",
        "07.03.2024",
        "31.02.2024 10:00:00",
        "07.03.2024 10:00:00x",
        "7.3.2024 10:00:00",
        "07.03.2024 24:00:00",
        "07.04.2024 10:00:00", // no April journal
        "07.03.2024 10:00:01", // no such record
    };
    for (const char* stamp : stamps) {
        SCOPED_TRACE(stamp);
        lbMemRows rows(4);
        rows.appendRow();
        wxString eingang = "alt", beleg = "alt";
        EXPECT_EQ(lbLoadRecord(stamp, rows, eingang, beleg), 0);
        EXPECT_EQ(rows.rowCount(), 0);
        EXPECT_EQ(eingang, "");
        EXPECT_EQ(beleg, "");
    }

    file->setDB("");
    wxString path = "alt";
    EXPECT_FALSE(lbRecordJournalPath("07.03.2024 10:00:00", path));
    EXPECT_EQ(path, "");
}

TEST(RecordView, StrictStampsFindTheirMonth) {
    struct Case {
        const char* stamp;
        bool ok;
        int month0;
        int year;
    };
    const Case cases[] = {
        {"29.02.2024 23:59:59", true, 1, 2024}, {"31.12.1999 00:00:00", true, 11, 1999},
        {"29.02.2023 10:00:00", false, 0, 0},   {"00.01.2024 10:00:00", false, 0, 0},
        {"01.13.2024 10:00:00", false, 0, 0},   {"01.01.2024 10:60:00", false, 0, 0},
        {"01.01.2024 10:00:60", false, 0, 0},   {"01-01-2024 10:00:00", false, 0, 0},
        {" 1.01.2024 10:00:00", false, 0, 0},   {"01.01.2024 10:00:00 ", false, 0, 0},
    };
    for (const Case& c : cases) {
        int month0 = -1, year = -1;
        EXPECT_EQ(lbParseStamp(c.stamp, month0, year), c.ok) << c.stamp;
        if (c.ok) {
            EXPECT_EQ(month0, c.month0) << c.stamp;
            EXPECT_EQ(year, c.year) << c.stamp;
        }
    }
}

TEST(RecordView, RowsOfJournalLines) {
    // A first line of eight fields leaves Eingang and Beleg empty but gives
    // its rows; a line with only a credit side gives one credit row.
    wxArrayString lines;
    lines.Add("07.03.2024 10:00:00;6000;Ware;1,00;4400;Erl;1,00;06.03.2024;");
    lines.Add("-;;;;1576;Vorsteuer;0,19;06.03.2024;R9;x;");
    lbMemRows rows(4);
    wxString eingang = "alt", beleg = "alt";
    EXPECT_EQ(lbRecordRows(lines, rows, eingang, beleg), 3);
    EXPECT_EQ(eingang, "");
    EXPECT_EQ(beleg, "");
    EXPECT_EQ(cellsOf(rows), (lbCells{{"6000", "Ware", "1,00", ""},
                                      {"4400", "Erl", "", "1,00"},
                                      {"1576", "Vorsteuer", "", "0,19"}}));
}
