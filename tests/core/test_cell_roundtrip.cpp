// A text that begins with a double quote (or holds one, or the separator)
// comes back exactly through every writer and reader of the program's
// semicolon files: journal, account list, ledger sheet, templates, balance
// files, depreciation list; and files written before keep reading as they
// did where they read right.
#include "core/accounts/lbAccountFile.h"
#include "core/accounts/lbConsistency.h"
#include "core/accounts/lbKCOb.h"
#include "core/assets/lbAbsc.h"
#include "core/balances/lbSalFu.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbStorno.h"
#include "core/entry/lbVorlF.h"
#include "core/ledger/lbLedger.h"
#include "core/ledger/lbRecordView.h"
#include "core/ledger/lbSheetRows.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbCsvField.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

namespace {

// Texts a user types; the ones with ";" only where a field keeps it (the
// entry window turns ";" into a blank).
const char* const kTexts[] = {
    "\"Eilig\" Lieferung", "\"", "\"\"", "\"Müller\" GmbH", "x\"", " \"a\"", "\"a\"b"};
const char* const kWithSeparator[] = {"\"a;b\"", "a;b\"", ";\"", "Kasse; bar"};

class CellRoundTrip : public ::testing::Test, protected lbTestDb {
protected:
    CellRoundTrip() : lbTestDb({.accountQueries = true}) {
        accounts.setColumnCount(KN_COUNT);
        addAccounts(accounts,
                    {{"1200", "Bank", "BSA"}, {"4400", "Waren", "EFA"}, {"7000", "Sonstiges", "DIV"}});
        EXPECT_EQ(lbSaveAccountList(accounts), 3);
        EXPECT_EQ(lbLoadAccountList(accounts), 3);
    }
    lbMemRows accounts;
};

} // namespace

// The journal: a record's voucher and remark, read back by the journal
// window (both orders), the posting viewer, the reversal and the check.
TEST_F(CellRoundTrip, Journal) {
    int second = 0;
    for (const char* t : kTexts) {
        SCOPED_TRACE(t);
        lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, second++)); // a stamp of its own
        const wxString text = U(t);
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows({{"4400", "1,00", "1200", "1,00"}});
        record.setCell(0, LF_VOUCHER, text);
        record.setCell(0, LF_REMARK, text);
        const lbSaveResult saved = lbSaveRecord(journal, record);
        ASSERT_EQ(saved.state, lbSaveDone) << saved.message;
        for (bool reverse : {false, true}) {
            lbMemRows shown(10);
            ASSERT_GT(lbJournalLoad(shown, wxString(), reverse), 0);
            const int row = reverse ? 0 : shown.rowCount() - 1;
            EXPECT_EQ(shown.cell(row, 1 + LF_VOUCHER), text);
            EXPECT_EQ(shown.cell(row, 1 + LF_REMARK), text);
        }
        wxArrayString lines;
        lbReadRecordLines(journalFile(), saved.stamp, lines);
        lbMemRows sides(4);
        wxString eingang, beleg;
        lbRecordRows(lines, sides, eingang, beleg);
        EXPECT_EQ(beleg, text);

        lbMemRows shown(10);
        lbJournalLoad(shown, wxString(), true);
        wxArrayString exchange;
        ASSERT_EQ(lbReverseRecord(shown, 0, saved.stamp, exchange), 1);
        lbMemRows reversal(LF_COUNT);
        lbExchangeToRecord(exchange, reversal);
        EXPECT_EQ(reversal.cell(0, LF_DEBIT_NR), "1200");
    }
    EXPECT_TRUE(lbCheckConsistency().ok());
}

// The account list: names through the file, the engine's rewrite at a
// posting, the account queries' balance lines.
TEST_F(CellRoundTrip, AccountList) {
    std::vector<const char*> names(std::begin(kTexts), std::end(kTexts));
    names.insert(names.end(), std::begin(kWithSeparator), std::end(kWithSeparator));
    for (const char* t : names) {
        SCOPED_TRACE(t);
        const wxString name = U(t);
        accounts.setCell(1, KN_NAME, name);
        accounts.setCell(1, KN_REMARK, name);
        ASSERT_EQ(lbSaveAccountList(accounts), 3);
        lbMemRows read(KN_COUNT);
        ASSERT_EQ(lbLoadAccountList(read), 3);
        EXPECT_EQ(cellsOf(read), cellsOf(accounts));
        lbLoadAccountList(accounts);

        lbMemRows journal(10);
        lbMemRows record = lbRecordRows({{"4400", "1,00", "1200", "1,00"}});
        ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
        ASSERT_EQ(lbLoadAccountList(read), 3);
        EXPECT_EQ(read.cell(1, KN_NAME), name) << "after the engine rewrote the list";
        EXPECT_EQ(read.cell(1, KN_REMARK), name);

        lbMemRows balances(5);
        ASSERT_EQ(lbKO->readTyLi(&balances, "EFA", 2024, -1), 1);
        wxString plain = name;
        plain.Replace(";", "."); // a balance line keeps its five fields
        EXPECT_EQ(balances.cell(0, 1), plain);
    }
}

// A ledger sheet: the counter account's type code, a free text, read back
// by the general ledger's sheet rows and by the check.
TEST_F(CellRoundTrip, LedgerSheet) {
    for (const char* t : kTexts) {
        SCOPED_TRACE(t);
        accounts.setCell(2, KN_KEY, U(t));
        ASSERT_EQ(lbSaveAccountList(accounts), 3);
        lbLoadAccountList(accounts);
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows({{"4400", "1,00", "7000", "1,00"}});
        ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
        lbSheetRows sheet(8);
        ASSERT_EQ(lbLoadLedgerSheet(sheet, "4400", 2024), lbSheetStatus::loaded);
        EXPECT_EQ(sheet.cell(sheet.rowCount() - 1, 7), U(t));
    }
    EXPECT_TRUE(lbCheckConsistency().ok());
}

// Templates, balance files and the depreciation list.
TEST_F(CellRoundTrip, TemplatesBalanceFilesAndDepreciationList) {
    std::vector<const char*> all(std::begin(kTexts), std::end(kTexts));
    all.insert(all.end(), std::begin(kWithSeparator), std::end(kWithSeparator));
    for (const char* t : all) {
        SCOPED_TRACE(t);
        const wxString text = U(t);

        // A template keeps the remark (";" becomes a blank, as on taking a line over).
        wxArrayString exchange;
        exchange.Add("Vorlage");
        exchange.Add("4400\t\t1,00\t1200\t\t1,00\t\t\t" + text + "\t");
        ASSERT_EQ(lbVorlF().saveSatz(exchange), 2);
        wxArrayString back;
        ASSERT_GT(lbVorlF::readSatz(back, "Vorlage"), 0);
        wxString expected = text;
        expected.Replace(";", " ");
        EXPECT_EQ(lbVorlF::splitLine(back[1])[LF_REMARK], expected);

        // A balance file read back by the data store.
        lbMemRows list(5);
        addAccounts(list, {{"4400", t, "EFA"}});
        wxString path;
        ASSERT_EQ(lbSalFu::salFileSave(list, lbSalFu::headLine(), "EFA", 2024, -1, &path), 1);
        lbMemRows read(5);
        ASSERT_EQ(file->readCSVFile(path, read, true), 1);
        EXPECT_EQ(read.cell(0, 1), text);

        // The depreciation list.
        lbMemRows notes(AC_COUNT);
        const int row = notes.appendRow();
        notes.setCell(row, AC_THING, text);
        notes.setCell(row, AC_REMARK, text);
        ASSERT_EQ(lbAbscSave(*file, notes, path), 1);
        lbMemRows loaded(AC_COUNT);
        ASSERT_EQ(lbAbscLoad(*file, loaded), 1);
        EXPECT_EQ(cellsOf(loaded), cellsOf(notes));
    }
}

// Fields of files written before: read as they always were where that was
// right, and as they stand where the older reading lost text.
TEST(CellRule, FilesWrittenBeforeReadAsTheyDid) {
    const std::pair<const char*, std::vector<const char*>> lines[] = {
        {"\"a;b\";c;", {"a;b", "c"}},                             // quoted by the older writer
        {"\"x\";y;", {"x", "y"}},                                 // a quoted field without separator
        {"\";b;", {"\"", "b"}},                                   // a lone double quote
        {"a\"b;c;", {"a\"b", "c"}},                               // a quote inside
        {"\"a;b\"c\";d;", {"a;b\"c", "d"}},                       // the older writer's quotes around a quote
        {"\"Eilig\" Lieferung;x;", {"\"Eilig\" Lieferung", "x"}}, // read as Eilig" Lieferun before
        {"\"offen;x;", {"\"offen", "x"}},                         // read as offe before
        {"\"\"\"Eilig\"\" Lieferung\";x;", {"\"Eilig\" Lieferung", "x"}}, // the form written now
    };
    for (const auto& [line, cells] : lines) {
        SCOPED_TRACE(line);
        lbMemRows row(2);
        lbFile::fillRow(row, row.appendRow(), U(line), ';');
        EXPECT_EQ(row.cell(0, 0), U(cells[0]));
        EXPECT_EQ(row.cell(0, 1), U(cells[1]));
        wxArrayString fields;
        lbKCOb::getArrayStr(U(line), fields, -1, ';');
        ASSERT_GE(fields.size(), 2u);
        EXPECT_EQ(fields[0], U(cells[0]));
    }
    // What is written for a cell, and that each reads back.
    for (const char* t : {"\"Eilig\" Lieferung", "\"", "a;b", "plain", "x\"y"}) {
        SCOPED_TRACE(t);
        const wxString cell = lbCsvCell(U(t));
        lbMemRows row(2);
        lbFile::fillRow(row, row.appendRow(), cell + ";next;", ';');
        EXPECT_EQ(row.cell(0, 0), U(t));
        EXPECT_EQ(row.cell(0, 1), "next");
    }
    EXPECT_EQ(lbCsvCell(U("\"Eilig\" Lieferung")), U("\"\"\"Eilig\"\" Lieferung\""));
    EXPECT_EQ(lbCsvCell("plain"), "plain") << "a cell without quote or separator is written as before";
}
