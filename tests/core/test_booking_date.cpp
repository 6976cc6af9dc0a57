// The booking date of a record: which dates are booked, asked about or
// refused; the record's stamp, journal file and ledger year follow the date;
// a refused date writes nothing; a December record booked in January is in
// December's balances and the books stay consistent; journals with records
// saved out of date order are shown in stamp order (journal, ledger sheet)
// and the record behind a back-dated ledger line is found.
#include "core/accounts/lbAccountCheck.h"
#include "core/accounts/lbConsistency.h"
#include "core/accounts/lbKCOb.h"
#include "core/entry/lbBookingDate.h"
#include "core/entry/lbRecordCheck.h"
#include "core/ledger/lbLedger.h"
#include "core/ledger/lbRecordView.h"
#include "core/posting/lbJournal.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const wxDateTime kNow(3, wxDateTime::Jan, 2027, 14, 5, 9);

class BookingDateTest : public ::testing::Test, protected lbTestDb {
protected:
    BookingDateTest() : lbTestDb({.accountQueries = true, .now = kNow}) {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart("1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                  "4400;Wareneingang;EFA;;;;;;;;;;;;;\r\n"
                  "8400;Erlöse;EFE;;;;;;;;;;;;;\r\n",
                  accounts);
    }
    ~BookingDateTest() override { ini->forgetList(&accounts); }

    lbSaveResult save(const char* debit, const char* credit, const char* amount, const wxString& date,
                      bool confirmed = false) {
        lbMemRows record = lbRecordRows({{debit, amount, credit, amount}});
        return lbSaveRecord(journal, record, {date, confirmed});
    }

    lbMemRows accounts;
    lbMemRows journal{LF_COUNT + 1};
};

} // namespace

TEST_F(BookingDateTest, DateDecidesStampJournalAndLedgerYearOrIsRefused) {
    struct Case {
        const char* what;
        wxDateTime now;
        const char* typed;
        int check;
        const char* stamp; // for a date that is booked (after the question for an old one)
        const char* journal;
        int year;
    };
    const wxDateTime leapMarch(10, wxDateTime::Mar, 2028, 9, 0, 0);
    const Case cases[] = {
        {"empty: today", kNow, "", lbDateOk, "03.01.2027 14:05:09", "Januar_2027.csv", 2027},
        {"today typed, blanks around it", kNow, " 03.01.2027 ", lbDateOk, "03.01.2027 14:05:09",
         "Januar_2027.csv", 2027},
        {"last year's December, the previous month", kNow, "15.12.2026", lbDateOk, "15.12.2026 14:05:09",
         "Dezember_2026.csv", 2026},
        {"first day of the previous month, short form", kNow, "1.12.2026", lbDateOk, "01.12.2026 14:05:09",
         "Dezember_2026.csv", 2026},
        {"a whole time stamp is taken as it is", kNow, "20.12.2026 08:15:00", lbDateOk, "20.12.2026 08:15:00",
         "Dezember_2026.csv", 2026},
        {"before the previous month: asked", kNow, "30.11.2026", lbDateOld, "30.11.2026 14:05:09",
         "November_2026.csv", 2026},
        {"29 February of a leap year", leapMarch, "29.02.2028", lbDateOk, "29.02.2028 09:00:00",
         "Februar_2028.csv", 2028},
        {"tomorrow", kNow, "04.01.2027", lbDateFuture, nullptr, nullptr, 0},
        {"29 February of a common year", kNow, "29.02.2026", lbDateInvalid, nullptr, nullptr, 0},
        {"31 April", kNow, "31.04.2026", lbDateInvalid, nullptr, nullptr, 0},
        {"two-digit year", kNow, "15.12.26", lbDateInvalid, nullptr, nullptr, 0},
        {"no time of day", kNow, "15.12.2026 25:00:00", lbDateInvalid, nullptr, nullptr, 0},
        {"other separators", kNow, "15/12/2026", lbDateInvalid, nullptr, nullptr, 0},
        {"text", kNow, "gestern", lbDateInvalid, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lbSetClock(c.now);
        EXPECT_EQ(lbReadBookingDate(c.typed).check, c.check);
        const auto before = snapshotWithDirs(db);
        lbSaveResult r = save("4400", "1200", "10,00", c.typed);
        if (c.check == lbDateOld) {
            EXPECT_EQ(r.state, lbSaveDateQuestion);
            EXPECT_EQ(r.message,
                      U("Buchungsdatum 30.11.2026 liegt mehr als einen Monat zurück. Trotzdem buchen?"));
            EXPECT_EQ(r.title, "Buchungsdatum");
            EXPECT_EQ(snapshotWithDirs(db), before) << "nothing is written before the answer";
            r = save("4400", "1200", "10,00", c.typed, true);
        }
        if (!c.stamp) {
            EXPECT_EQ(r.state, lbSaveDateRefused);
            EXPECT_EQ(r.title, "Buchung Fehler");
            EXPECT_EQ(r.message, c.check == lbDateFuture
                                     ? wxString("Das Buchungsdatum liegt in der Zukunft!")
                                     : U("Das Buchungsdatum \"") + wxString(c.typed).Trim().Trim(false) +
                                           U("\" ist kein gültiges Datum (TT.MM.JJJJ)!"));
            EXPECT_EQ(snapshotWithDirs(db), before);
            continue;
        }
        ASSERT_EQ(r.state, lbSaveDone) << r.message;
        EXPECT_EQ(r.stamp, c.stamp);
        const std::string journalBytes = lbSlurp(journalFile(c.journal));
        EXPECT_NE(journalBytes.find(std::string(c.stamp) + ";4400;;10,00;1200;;10,00;"), std::string::npos)
            << journalBytes;
        const std::string sheet = lbSlurp(ledger("Aufwand", "4400", c.year));
        EXPECT_NE(sheet.find(std::string(c.stamp) + ";4400;10,00;;;1200;10,00;BSA;\r\n"), std::string::npos)
            << sheet;
        EXPECT_NE(listLine("4400").find(std::string(";") + c.stamp + ";"), std::string::npos)
            << "\"Datum LB\" of the account list";
        // Nothing went to the month or year of the clock unless it is the date's.
        const wxString clockMonth = lbJournalFileName(static_cast<int>(c.now.GetMonth()), c.now.GetYear());
        if (clockMonth != U(c.journal)) {
            EXPECT_EQ(lbSlurp(journalFile(clockMonth.utf8_str())).find(c.stamp), std::string::npos);
        }
        if (c.year != c.now.GetYear()) {
            EXPECT_EQ(lbSlurp(ledger("Aufwand", "4400", c.now.GetYear())).find(c.stamp), std::string::npos);
        }
    }
    EXPECT_TRUE(lbCheckConsistency().ok());
}

// Bookkeepers close December in January: a December record booked on 3
// January counts in December's balances of the old year, not in January's.
TEST_F(BookingDateTest, DecemberRecordBookedInJanuaryCountsInDecember) {
    ASSERT_EQ(save("1200", "8400", "119,00", "").state, lbSaveDone); // today, January 2027
    ASSERT_EQ(save("1200", "8400", "500,00", "28.12.2026").state, lbSaveDone);
    ASSERT_EQ(save("4400", "1200", "40,00", "31.12.2026").state, lbSaveDone);

    struct Case {
        const char* nr;
        const char* type;
        int year, month; // month -1: the whole year
        int64_t debit, credit;
    };
    const Case cases[] = {
        {"8400", "EFE", 2026, 11, 0, 50000},    {"8400", "EFE", 2026, -1, 0, 50000},
        {"8400", "EFE", 2027, 0, 0, 11900},     {"4400", "EFA", 2026, 11, 4000, 0},
        {"1200", "BSA", 2026, -1, 50000, 4000}, {"1200", "BSA", 2027, -1, 11900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%s %d/%d", c.nr, c.month + 1, c.year));
        ASSERT_TRUE(queries->getData(c.nr, c.type, c.year, c.month));
        EXPECT_EQ(queries->debitSum(), c.debit);
        EXPECT_EQ(queries->creditSum(), c.credit);
    }
    EXPECT_EQ(lbSlurp(journalFile("Dezember_2026.csv")),
              "28.12.2026 14:05:09;1200;;500,00;8400;;500,00;;;;\r\n"
              "31.12.2026 14:05:09;4400;;40,00;1200;;40,00;;;;\r\n");
    const lbConsistencyReport report = lbCheckConsistency();
    for (const lbInconsistency& item : report.items)
        ADD_FAILURE() << item.text;
    EXPECT_EQ(report.records, 3);

    // The account-list check finds nothing either: the last posting the
    // account list names is the last line of the sheet of its year, even
    // when a sheet of a later year was written before it.
    lbMemRows list(KN_COUNT);
    ASSERT_EQ(file->readCSVFile(lbPaths().accountList(), list, false, ';'), 3);
    for (const lbCheckedRow& row : lbCheckAccountRows(*queries, list))
        ADD_FAILURE() << list.cell(row.row, KN_NR) << ": " << wxJoin(row.fields, ';');
}

// The entry window's journal list is the month of the booking date, newest
// first: a record saved later on an earlier date goes where its stamp
// belongs, and reading the file back gives the same order.
TEST_F(BookingDateTest, RecordsSavedOutOfDateOrderAreShownInStampOrder) {
    lbSetClock(wxDateTime(20, wxDateTime::Dec, 2026, 9, 0, 0));
    ASSERT_EQ(save("4400", "1200", "1,00", "").state, lbSaveDone);           // 20.12. 09:00
    ASSERT_EQ(save("4400", "1200", "2,00", "05.12.2026").state, lbSaveDone); // 05.12. 09:00
    lbSetClock(wxDateTime(20, wxDateTime::Dec, 2026, 10, 0, 0));
    ASSERT_EQ(save("4400", "1200", "3,00", "10.12.2026").state, lbSaveDone); // 10.12. 10:00
    ASSERT_EQ(save("4400", "1200", "4,00", "").state, lbSaveDone);           // 20.12. 10:00
    ASSERT_EQ(save("4400", "1200", "5,00", "20.12.2026").state, lbSaveDone); // 20.12. 10:00 again

    auto amounts = [](const lbRows& list) {
        std::vector<wxString> out;
        for (int r = 0; r < list.rowCount(); ++r)
            out.push_back(list.cell(r, 3));
        return out;
    };
    // Equal stamps: the one saved last first.
    const std::vector<wxString> newestFirst{"5,00", "4,00", "1,00", "3,00", "2,00"};
    EXPECT_EQ(amounts(journal), newestFirst);
    lbMemRows read(LF_COUNT + 1);
    ASSERT_EQ(lbJournalLoad(read, "Dezember_2026.csv", true), 5);
    EXPECT_EQ(amounts(read), newestFirst);
    ASSERT_EQ(lbJournalLoad(read, "Dezember_2026.csv", false), 5);
    EXPECT_EQ(amounts(read), (std::vector<wxString>{"2,00", "3,00", "1,00", "4,00", "5,00"}));
    // The general ledger shows the sheet at its dates too, and the posting
    // viewer finds the record behind a back-dated line.
    lbSheetRows sheet(lbColumnCount(stKoBo));
    ASSERT_EQ(lbLoadLedgerSheet(sheet, "4400", 2026), lbSheetStatus::loaded);
    std::vector<wxString> debits;
    for (int r = 0; r < sheet.rowCount(); ++r)
        debits.push_back(sheet.cell(r, 2));
    EXPECT_EQ(debits, (std::vector<wxString>{"2,00", "3,00", "1,00", "4,00", "5,00"}));
    lbMemRows viewer(4);
    wxString eingang, beleg;
    ASSERT_EQ(lbLoadRecord(sheet.cell(0, 0), viewer, eingang, beleg), 2);
    EXPECT_EQ(viewer.cell(0, 2), "2,00");
    // The file itself keeps the order of saving.
    lbMemRows raw(LF_COUNT + 1);
    ASSERT_EQ(file->readCSVFile(journalFile("Dezember_2026.csv"), raw, false, ';'), 5);
    EXPECT_EQ(amounts(raw), (std::vector<wxString>{"1,00", "2,00", "3,00", "4,00", "5,00"}));
}

TEST(BookingDateMessage, LongTextIsCutShort) {
    const wxString typed(wxString('x', 100));
    EXPECT_EQ(lbBookingDateMessage(lbReadBookingDate(typed), typed),
              "Das Buchungsdatum \"" + wxString('x', 40) + U("…\" ist kein gültiges Datum (TT.MM.JJJJ)!"));
}

TEST(JournalSortKey, StampsAndDates) {
    EXPECT_EQ(lbJournalSortKey("05.12.2026 09:08:07"), "20261205090807");
    EXPECT_EQ(lbJournalSortKey("05.12.2026"), "20261205");
    EXPECT_LT(lbJournalSortKey("05.12.2026"), lbJournalSortKey("05.12.2026 00:00:00"));
    EXPECT_EQ(lbJournalSortKey("-"), "");
    EXPECT_EQ(lbJournalSortKey("B1"), "");
}
