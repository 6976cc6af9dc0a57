// The opening balance without windows on a temporary database: rows from
// the account list, marks from the opening-balance account's ledger sheet,
// page sums, booking lines and the booking of a page with its refusals.
#include "core/balances/lbEBK.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A freshly made ledger sheet starts with this line, so each expected sheet below is kHeader plus
// its entries. The journal files have no such line and are compared without it.
const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// Rows of an opening-balance list: number, amount, voucher, remark.
struct Row {
    // Voucher and remark default to empty text, and type() writes them too: a row given with
    // number and amount alone also clears what stood in those two cells.
    const char* nr;
    const char* amount;
    const char* voucher = "";
    const char* remark = "";
};

// The clock stands at 5 January 2024, 09:30. The expected stamps read 01.01.2024 09:30:00, so they
// show that the day comes from the opening year and just the time of day from the clock.
class EBKTest : public ::testing::Test, protected lbTestDb {
protected:
    EBKTest() : lbTestDb({.accountQueries = true, .now = wxDateTime(5, wxDateTime::Jan, 2024, 9, 30, 0)}) {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        // The types decide where an account goes: the five BSA accounts fill the Aktiva page, the
        // BSP account the Passiva page, and 8000 as GVR lands in neither because it is the contra
        // account. 1576 stands before 1300 on purpose of the order check: pages keep the list's
        // order and are not sorted by number.
        addAccounts(accounts, {
                                  {"1200", "Bank", "BSA"},
                                  {"2880", "Kasse", "BSA"},
                                  {"1576", "Vorsteuer", "BSA"},
                                  {"1300", "Forderungen", "BSA"},
                                  {"1400", "Warenbestand", "BSA"},
                                  {"3000", "Darlehen", "BSP"},
                                  {"8000", "Eröffnungsbilanzkonto", "GVR"},
                              });
        // The list is written to disk first and then read into the index. Booking looks accounts
        // up in that index, so an account missing there is refused.
        EXPECT_EQ(saveKlist(accounts), 7);
        EXPECT_EQ(ini->readIniLi(&accounts), 7);
    }
    // This body runs before the members are destroyed, so accounts still exists while ini is told
    // to drop it.
    ~EBKTest() override { ini->forgetList(&accounts); }

    // The entries of one type as the accounts window's list gives them.
    wxArrayString entries(const wxString& type) const {
        wxArrayString out;
        for (int r = 0; r < accounts.rowCount(); ++r)
            if (accounts.cell(r, KN_KEY) == type)
                out.Add(accounts.cell(r, KN_NR) + "|" + accounts.cell(r, KN_NAME));
        return out;
    }
    // "Liste lesen" with the default opening-balance account.
    int read(int year = 2024, const wxString& account = lbEBKDefaultAccount()) {
        // Preparing the rows comes first and replaces both pages, so typed amounts and old marks
        // are gone before ebk.read() fills in what the sheet holds. The result is the number of
        // rows found booked, for instance 2 after two Aktiva rows were booked.
        lbEBKPrepRows(aktiva, entries("BSA"));
        lbEBKPrepRows(passiva, entries("BSP"));
        return ebk.read(aktiva, passiva, account, year, *queries);
    }
    // Types amount, voucher and remark into the row of each number.
    void type(lbRows& page, const std::vector<Row>& rows) {
        // A number that is not on the page is passed over without a failure, so a mistyped number
        // in a test leaves the page as it was.
        for (const Row& row : rows)
            for (int r = 0; r < page.rowCount(); ++r)
                if (page.cell(r, EBK_NR) == row.nr) {
                    // The text goes in raw, without the cleaning of lbEBKTypedCell(). "1.500,50"
                    // therefore still has its thousands point when book() gets it.
                    page.setCell(r, EBK_AMOUNT, U(row.amount));
                    page.setCell(r, EBK_VOUCHER, U(row.voucher));
                    page.setCell(r, EBK_REMARK, U(row.remark));
                }
    }
    static std::vector<wxString> column(const lbRows& page, int col) {
        std::vector<wxString> out;
        for (int r = 0; r < page.rowCount(); ++r)
            out.push_back(page.cell(r, col));
        return out;
    }
    // An Aktiva page with two rows to book, one negative and two empty.
    void typeAktiva() {
        // The page sum counts the negative row, the booking does not: 1500,50 + 250,00 - 5,00 =
        // 1745,50 is the sum, while 1750,50 is what reaches account 8000.
        type(aktiva, {{"1200", "1.500,50", "B1", "R1"},
                      {"2880", "250"},
                      {"1576", "-5"},
                      {"1300", ""},
                      {"1400", "0,00"}});
    }

    lbMemRows accounts;
    lbMemRows aktiva{EBK_COLUMNS};
    lbMemRows passiva{EBK_COLUMNS};
    // Keeps the state of the last reading, with its account and year, between read() and book();
    // booking with another account or year is refused.
    lbEBK ebk;
};

} // namespace

TEST_F(EBKTest, AktivaPageIsBookedAgainstTheOpeningBalanceAccount) {
    EXPECT_EQ(read(), 0);
    EXPECT_EQ(column(aktiva, EBK_NR), (std::vector<wxString>{"1200", "2880", "1576", "1300", "1400"}));
    EXPECT_EQ(cellsOf(passiva), (lbCells{{"3000", "Darlehen", "", "", "", ""}}));
    typeAktiva();
    EXPECT_EQ(lbEBKSum(aktiva), "1745,50");

    // The flag true stands for the Aktiva page: the row's account goes to the debit side and 8000
    // to the credit side. PassivaLinesPutTheOpeningBalanceAccountOnTheDebitSide covers false.
    const lbEBKBookResult result = ebk.book(aktiva, true, lbEBKDefaultAccount(), 2024);
    EXPECT_EQ(result.message, "2 Zeilen gebucht!");
    EXPECT_EQ(result.title, "EBK");
    EXPECT_EQ(result.posted, 2);
    EXPECT_EQ(result.postedRows, (std::vector<int>{0, 1}));
    EXPECT_EQ(column(aktiva, EBK_MARK), (std::vector<wxString>{"gb", "gb", "", "", ""}));
    // Booking rewrites the amounts of the booked rows in their plain form, "1.500,50" as "1500,50"
    // and "250" as "250,00". The skipped rows keep the typed text, so "-5" does not become
    // "-5,00".
    EXPECT_EQ(column(aktiva, EBK_AMOUNT), (std::vector<wxString>{"1500,50", "250,00", "-5", "", "0,00"}));

    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200")),
              kHeader + "01.01.2024 09:30:00;1200;1500,50;;;8000;1500,50;GVR;\r\n");
    // The contra account collects one credit line per booked row, with the row's account and its
    // type BSA in the last fields. A later reading takes its marks from this sheet.
    EXPECT_EQ(lbSlurp(ledger("Ergebnis", "8000")),
              kHeader + "01.01.2024 09:30:00;;;8000;1500,50;1200;1500,50;BSA;\r\n"
                        "01.01.2024 09:30:00;;;8000;250,00;2880;250,00;BSA;\r\n");
    EXPECT_EQ(lbSlurp(journalFile("Januar_2024.csv")),
              "01.01.2024 09:30:00;1200;Bank;1500,50;8000;Eröffnungsbilanzkonto;1500,50;;B1;R1;\r\n"
              "01.01.2024 09:30:00;2880;Kasse;250,00;8000;Eröffnungsbilanzkonto;250,00;;;;\r\n");
    // The totals add up both bookings, 1500,50 + 250,00 = 1750,50, while the amount after the date
    // is that of the latest booking alone, 250,00.
    EXPECT_EQ(listLine("8000"),
              "8000;Eröffnungsbilanzkonto;GVR;;;1750,50;1750,50;01.01.2024 09:30:00;250,00;;;;;;;");
    EXPECT_FALSE(wxFileName::Exists(ledger("Aktiva", "1576")));

    // Read again: the booked rows come back marked from the sheet. A reversal
    // of the cash entry in the sheet takes its mark away.
    EXPECT_EQ(read(), 2);
    EXPECT_EQ(column(aktiva, EBK_MARK), (std::vector<wxString>{"gb", "gb", "", "", ""}));
    // The amounts come back from the sheet. "-5" and "0,00" were typed but not booked, so they are
    // lost when the rows are prepared again.
    EXPECT_EQ(column(aktiva, EBK_AMOUNT), (std::vector<wxString>{"1500,50", "250,00", "", "", ""}));
    // The reversal is written straight into the sheet with 8000 on the debit side. Account 2880
    // then nets to 250,00 - 250,00 = 0, which counts as not booked.
    ASSERT_TRUE(
        lbAppendFile(ledger("Ergebnis", "8000"), "06.01.2024 10:00:00;8000;250,00;;;2880;250,00;BSA;\r\n"));
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(column(aktiva, EBK_MARK), (std::vector<wxString>{"gb", "", "", "", ""}));
    EXPECT_EQ(lbEBKSum(aktiva), "1500,50");
}

TEST_F(EBKTest, PassivaLinesPutTheOpeningBalanceAccountOnTheDebitSide) {
    // The semicolon in the name is deliberate: it would split a field of the journal, so it has to
    // become a blank on the way there.
    ASSERT_TRUE(lbEBKSaveAccount(U("8000 | EBK; Konto")));
    EXPECT_EQ(lbEBKReadAccount(), U("8000 | EBK; Konto"));
    read(2024, lbEBKReadAccount());
    // The cells hold what the file formats use as separators. The tab, the semicolon, the carriage
    // return and the line feed turn into one blank each, hence the two blanks in "eins  zwei"; "
    // 2.000,5 " becomes "2000,50".
    type(passiva, {{"3000", " 2.000,5 ", "B;2", "Zeile\teins\r\nzwei"}});
    wxArrayString lines;
    std::vector<int> rows;
    // rows tells for each line which page row it came from, so that book() can mark the right rows
    // even when others were skipped.
    EXPECT_EQ(lbEBKGetLines(passiva, lbEBKReadAccount(), false, lines, rows), 1);
    EXPECT_EQ(cellsOf(lines),
              (std::vector<wxString>{"8000\tEBK  Konto\t2000,50\t3000\tDarlehen\t2000,50\t\tB 2\t"
                                     "Zeile eins  zwei\t"}));
    EXPECT_EQ(rows, (std::vector<int>{0}));

    const lbEBKBookResult result = ebk.book(passiva, false, lbEBKReadAccount(), 2024);
    EXPECT_EQ(result.message, "1 Zeilen gebucht!");
    EXPECT_EQ(lbSlurp(ledger("Passiva", "3000")),
              kHeader + "01.01.2024 09:30:00;;;3000;2000,50;8000;2000,50;GVR;\r\n");
    EXPECT_EQ(lbSlurp(journalFile("Januar_2024.csv")),
              "01.01.2024 09:30:00;8000;EBK  Konto;2000,50;3000;Darlehen;2000,50;;B 2;Zeile eins  zwei;\r\n");
    // A liability credited against the opening-balance account reads back positive.
    EXPECT_EQ(read(2024, lbEBKReadAccount()), 1);
    // Voucher and remark stay empty after reading, since the ledger sheet has no fields for them;
    // they are kept in the journal.
    EXPECT_EQ(cellsOf(passiva), (lbCells{{"3000", "Darlehen", "2000,50", "gb", "", ""}}));
}

// The opening balance of a year is booked on its first day, whatever the
// date of booking: into that January's journal and that year's sheets.
TEST_F(EBKTest, OpeningBalanceIsBookedOnTheFirstDayOfItsYear) {
    EXPECT_EQ(read(2023), 0);
    type(aktiva, {{"1200", "100"}});
    EXPECT_EQ(ebk.book(aktiva, true, lbEBKDefaultAccount(), 2023).posted, 1);
    EXPECT_EQ(lbSlurp(journalFile("Januar_2023.csv")),
              "01.01.2023 09:30:00;1200;Bank;100,00;8000;Eröffnungsbilanzkonto;100,00;;;;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200", 2023)),
              kHeader + "01.01.2023 09:30:00;1200;100,00;;;8000;100,00;GVR;\r\n");
    EXPECT_FALSE(wxFileName::Exists(journalFile("Januar_2024.csv")));
    // Not even the directory of the clock's year is made, so nothing of this booking strays into
    // 2024.
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch/HB2024"));
}

// Each refusal leaves the files, the account list and the rows as they were.
TEST_F(EBKTest, RefusedBookingsChangeNothing) {
    struct Case {
        const char* name;
        const char* readAccount; // nullptr: the lists were not read
        const char* extraEntry;  // an account the index does not know, or nullptr
        // Applied after typeAktiva(), so an entry here replaces that row's amount or fills the
        // extra row.
        std::vector<Row> typed;  // typed after that Aktiva page
        bool journalBlocked;     // the month's journal file cannot be appended to
        const char* account;     // account text when booking
        int year;
        const char* message; // "" : "Schreibfehler: " + the journal file
        const char* title;
    };
    const char* ebk8000 = "8000 | Eröffnungsbilanzkonto";
    // Apart from the first case, the page holds bookable rows at 1200 and 2880. One bad row
    // further down, 1300 or 1999, must stop the whole page, and these two may not be booked before
    // it is found.
    const Case cases[] = {
        {"booking before reading",
         nullptr,
         nullptr,
         {},
         false,
         ebk8000,
         2024,
         "Keine Konten gelesen!",
         "Konten"},
        {"opening-balance account not in the index",
         "9000 | Nichts",
         nullptr,
         {},
         false,
         "9000 | Nichts",
         2024,
         "Konto:9000gibt es nicht!",
         "EBK"},
        {"row account not in the index",
         ebk8000,
         "1999|Fehlt",
         {{"1999", "10"}},
         false,
         ebk8000,
         2024,
         "Konto:1999gibt es nicht!",
         "EBK"},
        {"year changed after reading",
         ebk8000,
         nullptr,
         {},
         false,
         ebk8000,
         2023,
         "Keine Konten gelesen!",
         "Konten"},
        {"account changed after reading",
         ebk8000,
         nullptr,
         {},
         false,
         "3000 | Darlehen",
         2024,
         "Keine Konten gelesen!",
         "Konten"},
        {"amount that is no amount",
         ebk8000,
         nullptr,
         {{"1300", "12.50"}},
         false,
         ebk8000,
         2024,
         "Kein gültiger Betrag bei Konto 1300!",
         "EBK"},
        {"journal file not writable", ebk8000, nullptr, {}, true, ebk8000, 2024, "", "EBK"},
    };
    const wxString journal = journalFile("Januar_2024.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object forgets the reading of the case before; otherwise "booking before reading"
        // would depend on its place in the table.
        ebk = lbEBK();
        if (c.readAccount) {
            wxArrayString aktivaEntries = entries("BSA");
            if (c.extraEntry)
                aktivaEntries.Add(c.extraEntry);
            lbEBKPrepRows(aktiva, aktivaEntries);
            lbEBKPrepRows(passiva, entries("BSP"));
            ebk.read(aktiva, passiva, U(c.readAccount), 2024, *queries);
        }
        typeAktiva();
        type(aktiva, c.typed);
        if (c.journalBlocked) {
            // A directory in the place of the journal file makes appending fail, also for a user
            // whom file permissions would not stop.
            ASSERT_TRUE(wxFileName::Mkdir(journal, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        }
        // Taken after the blocking directory was made, so that the comparison after booking shows
        // changes by book() alone.
        const auto before = snapshot(db);
        const lbCells rowsBefore = cellsOf(aktiva);
        const lbCells accountsBefore = cellsOf(accounts);

        const lbEBKBookResult result = ebk.book(aktiva, true, U(c.account), c.year);
        EXPECT_EQ(result.message, *c.message ? U(c.message) : "Schreibfehler: " + journal);
        EXPECT_EQ(result.title, c.title);
        EXPECT_EQ(result.posted, 0);
        EXPECT_TRUE(result.postedRows.empty());
        EXPECT_EQ(cellsOf(aktiva), rowsBefore);
        EXPECT_EQ(cellsOf(accounts), accountsBefore);
        EXPECT_EQ(snapshot(db), before);
        if (c.journalBlocked)
            wxFileName::Rmdir(journal);
    }
}

TEST_F(EBKTest, PageSumIsAddedInCents) {
    struct Case {
        const char* name;
        std::vector<const char*> cells;
        const char* sum;
    };
    // A page without rows gives an empty text, but rows without an amount give "0,00". Sixty times
    // 0,50 makes exactly 30,00. "abc" and "12.50" are no amounts and add nothing: -5,00 + 1500,50
    // = 1495,50.
    const std::vector<Case> cases = {
        {"thousands point and whole amount", {"1.500,50", "250"}, "1750,50"},
        {"sixty halves", std::vector<const char*>(60, "0,50"), "30,00"},
        {"empty page", {}, ""},
        {"empty and zero cells", {"", "0,00"}, "0,00"},
        {"negative, booked and unreadable cells", {"-5", "1500,50", "abc", "12.50"}, "1495,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbMemRows page(EBK_COLUMNS);
        for (const char* cell : c.cells)
            page.setCell(page.appendRow(), EBK_AMOUNT, cell);
        EXPECT_EQ(lbEBKSum(page), c.sum);
    }
}

// The line dialog's fields as they go into the page.
TEST(EBKTypedCell, SeparatorsGoAndAReadableAmountLosesItsThousandsPoints) {
    // In "1.5;00" the semicolon becomes a blank first; what is left is no amount, so its point
    // stays for booking to refuse.
    const struct {
        int column;
        const char* typed;
        const char* cell;
    } cases[] = {
        {EBK_AMOUNT, "1.500,50", "1500,50"},
        {EBK_AMOUNT, "12.50", "12.50"}, // no amount: booking refuses it as typed
        {EBK_AMOUNT, "1.5;00", "1.5 00"},
        {EBK_AMOUNT, "", ""},
        {EBK_REMARK, "Stand 1.1.;Kasse", "Stand 1.1. Kasse"},
        {EBK_NR, "1.200", "1.200"}, // only the amount is read as one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(lbEBKTypedCell(c.column, U(c.typed)), U(c.cell));
    }
}

TEST_F(EBKTest, RowsComeFromTheEntriesAndMarksFromTheSheet) {
    wxArrayString entries;
    // The entry without a number gives no row. The split is at the first bar, so a further bar
    // remains part of the name.
    for (const char* e : {"1200|Bank", "|ohne Nummer", "2880|Kasse|alt"})
        entries.Add(U(e));
    lbMemRows page(EBK_COLUMNS);
    // An old row that has to be gone after preparing.
    page.setCell(page.appendRow(), EBK_NR, "alt");
    EXPECT_EQ(lbEBKPrepRows(page, entries), 2);
    EXPECT_EQ(cellsOf(page),
              (lbCells{{"1200", "Bank", "", "", "", ""}, {"2880", "Kasse|alt", "", "", "", ""}}));
    EXPECT_TRUE(lbEBKCheckLine(page, "2880", "12,00"));
    // The whole number must match: "288" is the beginning of 2880 and still marks nothing.
    EXPECT_FALSE(lbEBKCheckLine(page, "288", "1,00"));
    EXPECT_EQ(cellsOf(page),
              (lbCells{{"1200", "Bank", "", "", "", ""}, {"2880", "Kasse|alt", "12,00", "gb", "", ""}}));

    // Nothing to read: no read flag, so booking is refused.
    EXPECT_EQ(ebk.read(aktiva, passiva, lbEBKDefaultAccount(), 2024, *queries), 0);
    // Both fixture pages are empty here, because the read() helper was not called.
    EXPECT_FALSE(ebk.hasRead());
    EXPECT_EQ(lbEBKAccountName(U(" 8000 |  Eröffnung ")), U("Eröffnung"));
    EXPECT_EQ(lbEBKAccountName("8000"), "");
}
