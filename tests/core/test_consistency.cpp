// The consistency check of the books: clean books pass; each change made by
// hand to the account list, a ledger sheet or the journal is found and named.
#include "core/accounts/lbConsistency.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbPosting.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Each test starts from fresh books on disk: five accounts, one record and two opening-balance
// lines. The tests then alter the files directly, past the posting code, and lbCheckConsistency
// has to notice it. The expected counts in the tests follow from what the constructor posts.
class ConsistencyTest : public ::testing::Test, protected lbTestDb {
protected:
    ConsistencyTest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                  "1576;Vorsteuer 19%;BSA;;;;;;;;;;;;;\r\n"
                  "3000;Darlehen;BSP;;;;;;;;;;;;;\r\n"
                  "4400;Wareneingang;EFA;;;;;;;;;;;;;\r\n"
                  "8000;EBK;GVR;;;;;;;;;;;;;\r\n",
                  accounts);
        lbMemRows journal(10);
        // One record of two lines: 100,00 on 4400 and 19,00 on 1576 in debit against 119,00 on
        // 1200 in credit. The second line leaves its credit side empty, so the record has three
        // sides.
        lbMemRows record = lbRecordRows({{"4400", "100,00", "1200", "119,00"}, {"1576", "19,00", "", ""}});
        EXPECT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
        wxArrayString page;
        page.Add("1200\tBank\t500,00\t8000\tEBK\t500,00\t\t\t\t");
        page.Add("8000\tEBK\t200,00\t3000\tDarlehen\t200,00\t\t\t\t");
        EXPECT_EQ(lbPostBiLines(page, "04.03.2024 08:00:00", 2023).posted, 2);
    }

    // Sorting makes the comparison independent of the report's order, so expected lists must be
    // written in ascending order of the enum values. Duplicates stay in, so the number of
    // differences of one kind counts too.
    static std::vector<int> kinds(const lbConsistencyReport& report) {
        std::vector<int> out;
        for (const lbInconsistency& item : report.items)
            out.push_back(item.kind);
        std::sort(out.begin(), out.end());
        return out;
    }

    // Replaces the first occurrence of from in the file.
    static void edit(const wxString& path, const std::string& from, const std::string& to) {
        std::string bytes = lbSlurp(path);
        const size_t at = bytes.find(from);
        // Stops before replace would throw on npos. The assertion leaves only this function; the
        // calling test goes on with unchanged files and is already marked as failed.
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        lbSpit(path, bytes);
    }

    lbMemRows accounts;
};

} // namespace

TEST_F(ConsistencyTest, CleanBooksPass) {
    size_t calls = 0, last = 0, total = 0;
    const lbConsistencyReport report = lbCheckConsistency([&](size_t done, size_t all) {
        ++calls;
        last = done;
        total = all;
    });
    // Prints the text of each difference, so a failure says what disagrees and not merely that
    // something does.
    for (const lbInconsistency& item : report.items)
        ADD_FAILURE() << item.text;
    EXPECT_EQ(report.accounts, 5);
    EXPECT_EQ(report.records, 3); // the record and the two opening-balance lines
    // The record gives three lines, one per side, and the two opening-balance lines give two each:
    // 3 + 2 * 2 = 7.
    EXPECT_EQ(report.ledgerLines, 7);
    EXPECT_EQ(last, total);
    // Together with the check above: progress is reported once per step, and the final call
    // reports the full total.
    EXPECT_EQ(calls, total);

    // With an empty database path the check has no books to read; it must pass with nothing
    // counted instead of failing.
    file->setDB(wxString());
    EXPECT_TRUE(lbCheckConsistency().ok());
    EXPECT_EQ(lbCheckConsistency().accounts, 0);
}

TEST_F(ConsistencyTest, ChangesByHandAreFound) {
    using K = lbInconsistency;
    // One change by hand and what the check must say about it. Kinds are in sorted order, path and
    // text belong to the first reported item only. Empty kinds mean that the change is no
    // difference at all.
    struct Case {
        const char* what;
        // Held as a function because the change may only run after the files have been put back in
        // the loop below.
        std::function<void()> change;
        std::vector<int> kinds;
        wxString path; // the file named by the first item
        wxString text; // the first item's text, where it matters
    };
    const wxString sheet4400 = ledger("Aufwand", "4400");
    // One change can show up as several kinds. A ledger amount turned from 100,00 to 10,00 breaks
    // the account's sums, leaves the journal side without its ledger line, and leaves the altered
    // line without a record.
    const Case cases[] = {
        {"a sum in the account list",
         [&] {
             // Only the balance changes, the debit sum stays at 100,00, so a check that compared
             // the sums alone would overlook it.
             edit(listFile(), "4400;Wareneingang;EFA;;100,00;;-100,00",
                  "4400;Wareneingang;EFA;;100,00;;-10,00");
         },
         {K::AccountSums},
         listFile(),
         "Konto 4400: Kontenliste Summe S 100,00, Summe H 0,00, Saldo -10,00; Hauptbuch Summe S 100,00, "
         "Summe H "
         "0,00, Saldo -100,00."},
        {"an amount in a ledger line",
         [&] { edit(sheet4400, ";4400;100,00;", ";4400;10,00;"); },
         {K::AccountSums, K::MissingLedgerLine, K::LedgerLineWithoutRecord},
         listFile(),
         wxString()},
        {"a ledger line removed",
         [&] { edit(ledger("Aktiva", "1576"), "03.03.2024 14:05:09;1576;19,00;;;1200;119,00;BSA;\r\n", ""); },
         {K::AccountSums, K::MissingLedgerLine},
         listFile(),
         wxString()},
        {"a journal record removed",
         [&] {
             // The line starting with "-" continues the record above it, so both must go together.
             // The three ledger lines of the record then stand without a journal entry.
             edit(journalFile(),
                  "03.03.2024 14:05:09;4400;;100,00;1200;;119,00;;;;\r\n-;1576;;19,00;;;;;;;\r\n", "");
         },
         {K::LedgerLineWithoutRecord, K::LedgerLineWithoutRecord, K::LedgerLineWithoutRecord},
         ledger("Aktiva", "1200"),
         U("Hauptbuchzeile vom 03.03.2024 14:05:09, Konto 1200 Haben 119,00: keine Buchung im Journal.")},
        {"a ledger sheet of an account not in the list",
         [&] {
             // The line in the new sheet has no journal record either, so two items are expected;
             // the unknown account is the first of them.
             wxFileName::Mkdir(db + "/Hauptbuch/HB2024/Sonst");
             lbSpit(db + "/Hauptbuch/HB2024/Sonst/Konto_9999.csv",
                    "03.03.2024 14:05:09;9999;1,00;;;1200;1,00;BSA;\r\n");
         },
         {K::LedgerLineWithoutRecord, K::UnknownAccount},
         db + "/Hauptbuch/HB2024/Sonst/Konto_9999.csv",
         U("Konto 9999: Hauptbuchblatt ohne Konto in der Kontenliste.")},
        {"a journal amount that is no amount",
         [&] { edit(journalFile(), "-;1576;;19,00;", "-;1576;;19,x0;"); },
         {K::LedgerLineWithoutRecord, K::Unreadable},
         journalFile(),
         U("Buchung vom 03.03.2024 14:05:09, Konto 1576: kein gültiger Betrag.")},
        {"a ledger sheet without its header line (another program's)",
         [&] {
             // Only the header line goes, the bookings stay. The first line of such a sheet must
             // be read as a booking, otherwise 4400 would be reported.
             edit(sheet4400, "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n", "");
         },
         {},
         wxString(),
         wxString()},
    };
    const auto pristine = snapshot(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without putting the files back, the changes of earlier cases would add up, and edit
        // would no longer find its text.
        for (const auto& [path, bytes] : pristine)
            lbSpit(path, bytes);
        c.change();
        const lbConsistencyReport report = lbCheckConsistency();
        EXPECT_EQ(kinds(report), c.kinds);
        // Guards the access to items[0]. If differences were expected but none came, the
        // comparison of the kinds has already failed.
        if (!report.items.empty()) {
            EXPECT_EQ(report.items[0].path, c.path);
            if (!c.text.empty()) {
                EXPECT_EQ(report.items[0].text, c.text);
            }
        }
        // The snapshot only rewrites files it knows, so a file added by a case has to be deleted
        // here or the next case would report it again.
        if (wxFileName::FileExists(db + "/Hauptbuch/HB2024/Sonst/Konto_9999.csv"))
            wxRemoveFile(db + "/Hauptbuch/HB2024/Sonst/Konto_9999.csv");
    }
}

// Many differences: each named once, where it occurs first, in the same
// order however small the share of lines gathered per further reading.
TEST_F(ConsistencyTest, ManyDifferencesAreNamedTheSameWhateverTheShare) {
    lbMemRows journal(10);
    // A different amount for each record, so that every expected text differs in its amount from
    // the other 59.
    for (int i = 1; i <= 60; ++i) {
        const std::string amount = std::to_string(i) + ",00";
        lbMemRows record = lbRecordRows({{"4400", amount.c_str(), "1200", amount.c_str()}});
        ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
    }
    // The bank's sheet of 2024 lost, a line of its own added to the 4400 sheet.
    wxRemoveFile(ledger("Aktiva", "1200"));
    // The added line has a time and date of its own. A record of 7,00 exists from the loop, but it
    // does not match this line.
    lbSpit(ledger("Aufwand", "4400"),
           lbSlurp(ledger("Aufwand", "4400")) + "05.03.2024 10:00:00;4400;7,00;;;1200;7,00;BSA;\r\n");
    const lbConsistencyReport whole = lbCheckConsistency();
    int missing = 0, extra = 0;
    for (const lbInconsistency& item : whole.items) {
        missing += item.kind == lbInconsistency::MissingLedgerLine;
        extra += item.kind == lbInconsistency::LedgerLineWithoutRecord;
    }
    // The opening-balance line on 1200, posted with the year 2023, is not among them.
    EXPECT_EQ(missing, 61); // the 60 records and the first one, each a credit side of 1200
    EXPECT_EQ(extra, 1);
    // One line per reading is the smallest share, seven leaves a remainder in most totals.
    for (size_t share : {size_t(1), size_t(7)}) {
        SCOPED_TRACE(share);
        lbSetConsistencyShare(share);
        const lbConsistencyReport shared = lbCheckConsistency();
        // The share is a setting that outlasts the call. It goes back to 0 before the first
        // assertion that could leave the test, so that later tests are not run with it.
        lbSetConsistencyShare(0);
        // The loop below indexes both lists with one counter, so unequal lengths must end the test
        // here.
        ASSERT_EQ(shared.items.size(), whole.items.size());
        for (size_t i = 0; i < whole.items.size(); ++i) {
            EXPECT_EQ(shared.items[i].text, whole.items[i].text);
            EXPECT_EQ(shared.items[i].path, whole.items[i].path);
        }
        // Reading the files several times must not count a record or ledger line more than once.
        EXPECT_EQ(shared.records, whole.records);
        EXPECT_EQ(shared.ledgerLines, whole.ledgerLines);
    }
}

// The texts name amounts as the files hold them (lodo-cli prints them so);
// the window asks for them with thousands points.
TEST_F(ConsistencyTest, AmountsInTheFilesFormOrAsShown) {
    // Both changes bring an amount above 999, since smaller ones look the same with and without
    // thousands points. The files themselves hold the plain form.
    edit(listFile(), "4400;Wareneingang;EFA;;100,00;;-100,00", "4400;Wareneingang;EFA;;100,00;;-12345,60");
    edit(ledger("Aktiva", "1200"), "03.03.2024 14:05:09;;;1200;119,00;",
         "03.03.2024 14:05:09;;;1200;1190,00;");
    const struct {
        bool shown;
        const char* sums;
        const char* side;
    } cases[] = {
        {false,
         "Konto 4400: Kontenliste Summe S 100,00, Summe H 0,00, Saldo -12345,60; Hauptbuch Summe S 100,00, "
         "Summe H 0,00, Saldo -100,00.",
         "Hauptbuchzeile vom 03.03.2024 14:05:09, Konto 1200 Haben 1190,00: keine Buchung im Journal."},
        {true,
         "Konto 4400: Kontenliste Summe S 100,00, Summe H 0,00, Saldo -12.345,60; Hauptbuch Summe S 100,00, "
         "Summe H 0,00, Saldo -100,00.",
         "Hauptbuchzeile vom 03.03.2024 14:05:09, Konto 1200 Haben 1.190,00: keine Buchung im Journal."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The empty first argument means no progress callback; the second chooses the form of the
        // amounts.
        const lbConsistencyReport report = lbCheckConsistency({}, c.shown);
        std::vector<wxString> texts;
        for (const lbInconsistency& item : report.items)
            texts.push_back(item.text);
        // Searched in the whole list, because the changed ledger line also causes other items and
        // the order is not the subject here.
        EXPECT_NE(std::find(texts.begin(), texts.end(), U(c.sums)), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), U(c.side)), texts.end());
    }
}
