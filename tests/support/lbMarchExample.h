// The integrated March example of the statements: the shipped chart of
// accounts, six records posted through the engine on 3 March 2024, and the
// six shipped structure files in the database. Its profit-and-loss
// statement has income 9500,00, expense 4950,00 and the result 4550,00;
// both sides of its balance sheet come to 7450,00.
#pragma once

#include "core/entry/lbRecordCheck.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"

#include "lbTestDb.h"

#include <gtest/gtest.h>

const char* const kMarchProfitAndLoss[] = {"Umsatzkosten.xml", "Kleinstkapital.xml", "Gesamtkosten.xml"};
const char* const kMarchBalanceSheets[] = {"BilanzMax.xml", "BilanzKleinst.xml", "BilanzMed.xml"};

// Posts one record of one line through the engine: debit and credit
// account, the amount on both sides, the receipt date.
inline void lbPostLine(const char* debit, const char* credit, const char* amount,
                       const char* date = "03.03.2024") {
    lbMemRows journal(10);
    lbMemRows record(LF_COUNT);
    const int r = record.appendRow();
    record.setCell(r, LF_DEBIT_NR, debit);
    record.setCell(r, LF_DEBIT_AMOUNT, amount);
    record.setCell(r, LF_CREDIT_NR, credit);
    record.setCell(r, LF_CREDIT_AMOUNT, amount);
    record.setCell(r, LF_DATE, date);
    ASSERT_EQ(lbSaveRecord(journal, record).state, lbSaveDone) << debit << "/" << credit;
}

// Adds an account to the account list the engine updates (and its index):
// the next posting writes it into the account list file.
inline void lbAddAccount(lbTestDb& t, lbMemRows& accounts, const char* number, const char* name,
                         const char* type) {
    const int r = accounts.appendRow();
    accounts.setCell(r, KN_NR, number);
    accounts.setCell(r, KN_NAME, wxString::FromUTF8(name));
    accounts.setCell(r, KN_KEY, type);
    t.ini->readIniLi(&accounts);
}

// Puts the example into the test database t (which needs its account
// index). accounts receives the account list; the account index keeps
// updating it for later postings, so it must outlive them.
inline void lbMakeMarchExample(lbTestDb& t, lbMemRows& accounts) {
    const wxString ref = wxString::FromUTF8(LODO_REFERENCE_DIR);
    accounts.setColumnCount(15);
    const auto [read, indexed] = t.loadChart(lbSlurp(ref + "/CSV/Kontenliste.csv"), accounts);
    ASSERT_GT(read, 300);
    ASSERT_EQ(indexed, read);
    struct Posting {
        const char* debit;
        const char* credit;
        const char* amount;
    };
    const Posting postings[] = {{"2400", "5000", "10000,00"}, {"5001", "2400", "500,00"},
                                {"6000", "4400", "3000,00"},  {"4400", "6002", "100,00"},
                                {"6200", "2800", "2000,00"},  {"7510", "2800", "50,00"}};
    for (const Posting& p : postings) {
        lbPostLine(p.debit, p.credit, p.amount);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    lbBiDa data;
    wxString dir;
    data.getGXPath(dir, 0);
    data.getGXPath(dir, 1);
    for (const char* name : kMarchProfitAndLoss)
        ASSERT_TRUE(lbReplaceFile(t.db + "/Bilanz/XML/" + name, lbSlurp(ref + "/XML/" + name)));
    for (const char* name : kMarchBalanceSheets)
        ASSERT_TRUE(lbReplaceFile(t.db + "/Bilanz/BDF/" + name, lbSlurp(ref + "/BDF/" + name)));
}
