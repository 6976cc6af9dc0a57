// The posting engine on a temporary database: account index, amounts of a
// booking side, the checks that refuse a record before anything changes, the
// effects on the account list and the ledger sheets, opening-balance lines
// and failed writes.
#include "core/accounts/lbAccountFile.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbBuFi.h"
#include "core/posting/lbBuOb.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"

#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFile.h"
#include "core/store/lbFuE.h"
#include "core/store/lbValTest.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// One booking line of the entry window: debit number, name, amount, credit
// number, name, amount, date of receipt, voucher, remark.
struct Line {
    const char* debitNr;
    const char* debitAmount;
    const char* creditNr;
    const char* creditAmount;
    const char* remark = "";
};

lbMemRows booking(const std::vector<Line>& lines) {
    lbMemRows list(9);
    for (const Line& l : lines) {
        const int r = list.appendRow();
        list.setCell(r, 0, U(l.debitNr));
        list.setCell(r, 1, wxString(l.debitNr[0] ? "Soll" : ""));
        list.setCell(r, 2, U(l.debitAmount));
        list.setCell(r, 3, U(l.creditNr));
        list.setCell(r, 4, wxString(l.creditNr[0] ? "Haben" : ""));
        list.setCell(r, 5, U(l.creditAmount));
        list.setCell(r, 6, "03.03.2024");
        list.setCell(r, 7, "...");
        list.setCell(r, 8, U(l.remark));
    }
    return list;
}

const wxString kStamp = "03.03.2024 14:05:09";
const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// A database with a small chart of accounts, its account list saved as the
// accounts window would have saved it, and the index built from it.
class PostingTest : public ::testing::Test, protected lbTestDb {
protected:
    PostingTest() {
        EXPECT_TRUE(created);
        accounts.setColumnCount(15);
        addAccounts(accounts, {
                                  {"1200", "Bank", "BSA"},
                                  {"1576", "Vorsteuer 19%", "BSA"},
                                  {"3000", "Darlehen", "BSP"},
                                  {"4400", "Wareneingang", "EFA"},
                                  {"7000", "Sonstiges", "DIV"},
                                  {"7100", "Ohne Schluessel", ""},
                                  {"8000", "EBK", "GVR"},
                                  {"8400", "Erlöse 19%", "EFE"},
                              });
        EXPECT_EQ(saveKlist(accounts), 8);
        EXPECT_EQ(ini->readIniLi(&accounts), 8);
    }

    // Cells of the account row with number nr.
    std::vector<wxString> account(const wxString& nr) const {
        for (int r = 0; r < accounts.rowCount(); ++r)
            if (accounts.cell(r, 0) == nr)
                return accounts.row(r);
        return {};
    }

    lbMemRows accounts;
};

} // namespace

// ---- a booking record and its effects ---------------------------------------

TEST_F(PostingTest, TwoLineRecordUpdatesAccountListAndLedgers) {
    const std::string listBefore = lbSlurp(listFile());
    lbMemRows rec = booking({{"4400", "100,00", "1200", "100,00"}, {"4400", "19,00", "1576", "19,00"}});

    ASSERT_EQ(ini->updateKoLi(rec, kStamp), 2);
    EXPECT_TRUE(ini->failedPath().empty());

    // 4400 was debited twice: its debit sum grew by 119,00, its last posting
    // is the second one.
    auto a4400 = account("4400");
    EXPECT_EQ(a4400[4], "119,00");
    EXPECT_EQ(a4400[5], "");
    EXPECT_EQ(a4400[6], "-119,00");
    EXPECT_EQ(a4400[7], kStamp);
    EXPECT_EQ(a4400[8], "19,00");
    auto a1200 = account("1200");
    EXPECT_EQ(a1200[4], "");
    EXPECT_EQ(a1200[5], "100,00");
    EXPECT_EQ(a1200[6], "100,00");
    EXPECT_EQ(a1200[8], "100,00");
    auto a1576 = account("1576");
    EXPECT_EQ(a1576[5], "19,00");
    EXPECT_EQ(a1576[6], "19,00");
    EXPECT_EQ(account("8400")[7], ""); // untouched

    // The account list file holds the updated list; the old one is the .bak.
    lbMemRows reread(15);
    EXPECT_EQ(file->readCSVFile(listFile(), reread, false), 8);
    EXPECT_EQ(cellsOf(reread), cellsOf(accounts));
    EXPECT_EQ(lbSlurp(listFile() + ".bak"), listBefore);

    // Ledger lines: the debit sides name the first credit side (1200, 100,00)
    // as counter account, the credit sides the first debit side.
    EXPECT_EQ(lbSlurp(ledger("Aufwand", "4400")),
              kHeader + "03.03.2024 14:05:09;4400;100,00;;;1200;100,00;BSA;\r\n"
                        "03.03.2024 14:05:09;4400;19,00;;;1200;100,00;BSA;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200")),
              kHeader + "03.03.2024 14:05:09;;;1200;100,00;4400;100,00;EFA;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1576")),
              kHeader + "03.03.2024 14:05:09;;;1576;19,00;4400;100,00;EFA;\r\n");
    // Nothing else was written: no journal, no other ledger sheet.
    wxArrayString journal;
    wxDir::GetAllFiles(db + "/Journal", &journal);
    EXPECT_TRUE(journal.empty());
    wxArrayString ledgers;
    wxDir::GetAllFiles(db + "/Hauptbuch", &ledgers);
    EXPECT_EQ(ledgers.size(), 3u);
}

TEST_F(PostingTest, LaterPostingsAppendBelowTheHeaderAndAddToTheSums) {
    lbMemRows first = booking({{"4400", "12,5", "1200", "12,50"}});
    lbMemRows second = booking({{"4400", "0,29", "1200", "0,29"}});
    ASSERT_EQ(ini->updateKoLi(first, kStamp), 1);
    ASSERT_EQ(ini->updateKoLi(second, "04.03.2024 09:00:00"), 1);

    auto a4400 = account("4400");
    EXPECT_EQ(a4400[4], "12,79");
    EXPECT_EQ(a4400[6], "-12,79");
    EXPECT_EQ(a4400[7], "04.03.2024 09:00:00");
    EXPECT_EQ(a4400[8], "0,29");
    EXPECT_EQ(lbSlurp(ledger("Aufwand", "4400")), kHeader +
                                                      "03.03.2024 14:05:09;4400;12,50;;;1200;12,50;BSA;\r\n"
                                                      "04.03.2024 09:00:00;4400;0,29;;;1200;0,29;BSA;\r\n");
}

TEST_F(PostingTest, BalanceIsCreditMinusDebitForEveryType) {
    // Sums already in the list are read and carried on.
    accounts.setCell(0, 4, "20,00"); // 1200 Summe S
    accounts.setCell(0, 5, "50,00"); // 1200 Summe H
    lbMemRows rec = booking({{"4400", "500,00", "8400", "500,00"}, {"1200", "10", "8400", "10"}});
    ASSERT_EQ(ini->updateKoLi(rec, kStamp), 2);
    EXPECT_EQ(account("8400")[6], "510,00");  // revenue credited: positive
    EXPECT_EQ(account("4400")[6], "-500,00"); // expense debited: negative
    EXPECT_EQ(account("1200")[4], "30,00");
    EXPECT_EQ(account("1200")[6], "20,00");
    EXPECT_EQ(account("1200")[8], "10,00");
    EXPECT_EQ(lbSlurp(ledger("Ertrag", U("8400"))),
              kHeader + "03.03.2024 14:05:09;;;8400;500,00;4400;500,00;EFA;\r\n"
                        "03.03.2024 14:05:09;;;8400;10,00;4400;500,00;EFA;\r\n");
}

TEST_F(PostingTest, BalanceThatComesBackToZeroIsWrittenWithoutSign) {
    // The stored sums are read with the "01" nudge, so a balance of nothing
    // must not come out as the tiny negative -0,0001 printed "-0,00".
    lbMemRows in = booking({{"1200", "10,00", "8400", "10,00"}});
    ASSERT_EQ(ini->updateKoLi(in, kStamp), 1);
    lbMemRows out = booking({{"4400", "10,00", "1200", "10,00"}});
    ASSERT_EQ(ini->updateKoLi(out, "04.03.2024 09:00:00"), 1);
    EXPECT_EQ(account("1200")[4], "10,00");
    EXPECT_EQ(account("1200")[5], "10,00");
    EXPECT_EQ(account("1200")[6], "0,00");
    EXPECT_EQ(listLine("1200"), "1200;Bank;BSA;;10,00;10,00;0,00;04.03.2024 09:00:00;10,00;;;;;;;");

    // The same the other way round: credited first, then debited.
    lbMemRows back = booking({{"8400", "10,00", "3000", "10,00"}});
    ASSERT_EQ(ini->updateKoLi(back, "05.03.2024 09:00:00"), 1);
    EXPECT_EQ(account("8400")[6], "0,00");
}

TEST_F(PostingTest, LargestAmountsAddUpToTheCent) {
    lbMemRows rec = booking({{"4400", "999.999.999.999,99", "1200", "999.999.999.999,99"},
                             {"4400", "999.999.999.999,99", "1576", "999.999.999.999,99"}});
    ASSERT_EQ(ini->updateKoLi(rec, kStamp), 2);
    EXPECT_EQ(account("4400")[4], "1999999999999,98");
    EXPECT_EQ(account("4400")[6], "-1999999999999,98");
    EXPECT_EQ(account("1576")[5], "999999999999,99");
}

TEST_F(PostingTest, FirstPostingOfAYearCreatesItsDirectories) {
    lbSetClock(wxDateTime(2, wxDateTime::Jan, 2025, 8, 0, 0));
    ASSERT_FALSE(wxFileName::DirExists(db + "/Hauptbuch"));
    lbMemRows rec = booking({{"7100", "1", "3000", "1"}});
    ASSERT_EQ(ini->updateKoLi(rec, "02.01.2025 08:00:00"), 1);
    // An account without a type code goes to "Sonst"; as a counter account
    // its (empty) type code is written empty.
    EXPECT_EQ(lbSlurp(ledger("Sonst", "7100", 2025)),
              kHeader + "02.01.2025 08:00:00;7100;1,00;;;3000;1,00;BSP;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Passiva", "3000", 2025)),
              kHeader + "02.01.2025 08:00:00;;;3000;1,00;7100;1,00;;\r\n");
}

TEST_F(PostingTest, LedgerYearIsTheYearOfTheTimeStamp) {
    // Saved in the last second of 2023, the clock already in 2024 when the
    // ledger is written: the lines belong to 2023 like the record.
    lbMemRows rec = booking({{"4400", "1", "1200", "1"}});
    ASSERT_EQ(ini->updateKoLi(rec, "31.12.2023 23:59:59"), 1);
    EXPECT_TRUE(wxFileName::FileExists(ledger("Aufwand", "4400", 2023)));
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch/HB2024"));
}

TEST_F(PostingTest, AccountMissingFromTheListIsSkippedSilently) {
    // The entry window refuses unknown accounts before posting; the engine
    // itself skips them in the list and stops the ledger writing of that side.
    lbMemRows rec = booking({{"4711", "5", "1200", "5"}});
    ASSERT_EQ(ini->updateKoLi(rec, kStamp), 1);
    EXPECT_EQ(account("1200")[5], "5,00");
    EXPECT_TRUE(wxFileName::FileExists(ledger("Aktiva", "1200")));
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch/HB2024/Sonst"));
    // The credit side names the unknown account with an empty type code.
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200")), kHeader + "03.03.2024 14:05:09;;;1200;5,00;4711;5,00;;\r\n");
}

// ---- refusals ---------------------------------------------------------------

namespace {
struct Refusal {
    const char* name;
    std::vector<Line> lines;
    int code;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class RefusalTest : public PostingTest, public ::testing::WithParamInterface<Refusal> {};
} // namespace

TEST_P(RefusalTest, RefusedBeforeAnythingChanges) {
    const Refusal& c = GetParam();
    const auto before = snapshotWithDirs(tmp.path());
    const lbCells cellsBefore = cellsOf(accounts);
    lbMemRows rec = booking(c.lines);

    EXPECT_EQ(ini->updateKoLi(rec, kStamp), c.code);
    if (c.code <= -3 && c.code >= -5) {
        EXPECT_EQ(enw, -c.code - 2);
    }
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
    EXPECT_TRUE(ini->failedPath().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RefusalTest,
    ::testing::Values(
        Refusal{"UnequalTotals", {{"4400", "100,00", "1200", "99,99"}}, lbPostUnequal},
        Refusal{
            "UnequalOverTwoLines", {{"4400", "10", "1200", "5"}, {"1576", "1", "1200", "5"}}, lbPostUnequal},
        Refusal{"SameAccountBothSides", {{"1200", "50", "1200", "50"}}, lbPostSameAccount},
        Refusal{"SameAccountAcrossLines",
                {{"1200", "50", "8400", "50"}, {"4400", "5", "1200", "5"}},
                lbPostSameAccount},
        Refusal{"NegativeAmount", {{"4400", "-5", "1200", ""}}, lbPostNegative},
        Refusal{"ZeroLine", {{"4400", "0,00", "", ""}}, lbPostZeroLine},
        Refusal{"ZeroOnBothSides", {{"4400", "0", "1200", "0,00"}}, lbPostZeroLine},
        Refusal{"UnreadableAmount", {{"4400", "abc", "1200", "5"}}, lbPostNotANumber},
        // Every line is checked before the totals are compared.
        Refusal{"LineChecksComeBeforeTotals",
                {{"4400", "100", "1200", "99"}, {"4400", "5", "1200", "x"}},
                lbPostNotANumber},
        Refusal{"AmountWithoutCreditAccount", {{"4400", "100", "", "100"}}, lbPostMissingAccount},
        Refusal{"AmountWithBlankDebitAccount", {{"  ", "100", "1200", "100"}}, lbPostMissingAccount},
        Refusal{"NoCreditAccountAtAll", {{"4400", "100", "", ""}}, lbPostMissingAccount},
        // Amounts are read whole or refused; nothing is posted.
        Refusal{"BlankInsideAmount", {{"4400", "1 190,00", "1200", "1190,00"}}, lbPostNotANumber},
        Refusal{"TrailingLetters", {{"4400", "12abc", "1200", "12"}}, lbPostNotANumber},
        Refusal{"PointAsDecimalPoint", {{"4400", "12.50", "1200", "1250"}}, lbPostNotANumber},
        Refusal{"ThreeDecimals", {{"4400", "1,234", "1200", "1,23"}}, lbPostNotANumber},
        Refusal{"PointsNotInGroupsOfThree", {{"4400", "1.19,00", "1200", "119"}}, lbPostNotANumber},
        Refusal{"Exponent", {{"4400", "1e308", "1200", "1"}}, lbPostNotANumber},
        Refusal{"ExponentWithComma", {{"4400", "1,5e3", "1200", "1500"}}, lbPostNotANumber},
        Refusal{"TwoCommas", {{"4400", "1,2,3", "1200", "1,2"}}, lbPostNotANumber},
        Refusal{"TenthOfACent", {{"4400", "0,001", "", ""}}, lbPostNotANumber},
        Refusal{"ThirdDecimalOnBothSides", {{"4400", "12,345", "1200", "12,345"}}, lbPostNotANumber},
        Refusal{"DotDotPath", {{"../4400", "5", "1200", "5"}}, lbPostBadAccount},
        Refusal{"Slash", {{"4400", "5", "12/00", "5"}}, lbPostBadAccount},
        Refusal{"Backslash", {{"44\\00", "5", "1200", "5"}}, lbPostBadAccount},
        Refusal{"Dot", {{"4400", "5", " . ", "5"}}, lbPostBadAccount},
        Refusal{"DotDot", {{"..", "5", "1200", "5"}}, lbPostBadAccount},
        Refusal{"ControlCharacter",
                {{"44\x01"
                  "00",
                  "5", "1200", "5"}},
                lbPostBadAccount},
        Refusal{"BadNumberInALaterLine",
                {{"4400", "5", "1200", "5"}, {"4400", "1", "1200/..", "1"}},
                lbPostBadAccount},
        Refusal{"NumberOf65Characters",
                {{"12345678901234567890123456789012345678901234567890123456789012345", "5", "1200", "5"}},
                lbPostBadAccount},
        // Amounts stay within 999.999.999.999,99, whose cents are exact in a double.
        Refusal{"AmountBeyondTheLimit",
                {{"4400", "1.000.000.000.000,00", "1200", "1000000000000"}},
                lbPostNotANumber}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(PostingTest, EmptyRecordPostsNothing) {
    lbMemRows rec(9);
    EXPECT_EQ(ini->updateKoLi(rec, kStamp), 0);
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch"));
}

TEST(PostingMessages, EveryCodeHasItsText) {
    EXPECT_EQ(lbPostMessage(lbPostUnequal), U("Summen stimmen nicht überein!"));
    EXPECT_EQ(lbPostMessage(lbPostSameAccount), "Gleiche Kontonummern!");
    EXPECT_EQ(lbPostMessage(lbPostNegative), "Negative Werte!");
    EXPECT_EQ(lbPostMessage(lbPostZeroLine), "Nullzeile!");
    EXPECT_EQ(lbPostMessage(lbPostNotANumber), U("Kein gültige Zahl!"));
    EXPECT_EQ(lbPostMessage(lbPostMissingAccount), "Kontonummer fehlt!");
    EXPECT_EQ(lbPostMessage(lbPostBadAccount), U("Ungültige Kontonummer!"));
    EXPECT_EQ(lbPostMessage(lbPostWriteError, "/x/Konten/Kontenliste.csv"),
              "Schreibfehler: /x/Konten/Kontenliste.csv");
    EXPECT_EQ(lbPostMessage(-42), "Fehler");
}

// ---- one booking side --------------------------------------------------------

TEST(BookingSide, AmountTextAndCents) {
    struct Case {
        const char* amount;
        int64_t cents;
        const char* text;
    };
    const Case cases[] = {
        {"0,29", 29, "0,29"},
        {"12,5", 1250, "12,50"},
        {"12,50", 1250, "12,50"},
        {"100", 10000, "100,00"},
        {"1.234,56", 123456, "1234,56"}, // thousands points are read as such
        {"999.999.999.999,99", 99999999999999, "999999999999,99"},
        // No amount (the line check refuses such a record before this).
        {"12,", 0, "0,00"},
        {"12.50", 0, "0,00"},
        {"", 0, "0,00"},
        {"abc", 0, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        arBuS.clear();
        arBuH.clear();
        bwAdd(" 4400 ", U(c.amount), lbSideDebit);
        ASSERT_EQ(arBuS.size(), 1u);
        EXPECT_TRUE(arBuH.empty());
        EXPECT_EQ(arBuS[0].number, "4400");
        EXPECT_EQ(arBuS[0].cents, c.cents);
        EXPECT_EQ(arBuS[0].amount, c.text);
    }
    arBuS.clear();
    bwAdd("  ", "5", lbSideCredit); // no account: this side is not posted
    EXPECT_TRUE(arBuH.empty());
    bwAdd("1200", "5", lbSideCredit);
    bwAdd("1576", "2,5", lbSideCredit);
    ASSERT_EQ(arBuH.size(), 2u);
    EXPECT_EQ(getSum(arBuH), 750);
    wxString nr, amount;
    EXPECT_TRUE(getGK(arBuH, nr, amount));
    EXPECT_EQ(nr, "1200");
    EXPECT_EQ(amount, "5,00");
    EXPECT_FALSE(getGK(arBuS, nr, amount));
    EXPECT_TRUE(nr.empty() && amount.empty());
    arBuH.clear();
}

TEST(BookingSide, PlainAccountNumbers) {
    for (const char* good : {"1200", " 1200 ", "K-1", "Ä1", "12 00",
                             "1234567890123456789012345678901234567890123456789012345678901234"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(lbIsPlainAccountNumber(wxString::FromUTF8(good)));
    }
    for (const char* bad : {"", "   ", ".", "..", " .. ", "a/b", "a\\b", "../1", "1\t2", "1\n", "\x7f"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(lbIsPlainAccountNumber(wxString::FromUTF8(bad)));
    }
}

// ---- account index -----------------------------------------------------------

TEST_F(PostingTest, IndexListsAndTypes) {
    ASSERT_EQ(stkoli, &ini->names());
    ASSERT_EQ(stkoli->size(), 8u);
    EXPECT_EQ((*stkoli)[0], "1200\tBank");
    EXPECT_EQ((*stkoli)[7], U("8400\tErlöse 19%"));
    EXPECT_EQ(ini->types()[3], "4400\tEFA");
    EXPECT_EQ(ini->types()[5], "7100\t");

    struct Case {
        const char* number;
        int type;
        const char* name;
    };
    const Case cases[] = {{"1200", 0, "Aktiva"}, {"3000", 1, "Passiva"},  {"4400", 2, "Aufwand"},
                          {"8400", 3, "Ertrag"}, {"8000", 4, "Ergebnis"}, {"7000", 5, "Sonst"},
                          {"7100", 5, "Sonst"},  {"120", -1, "sonst"},    {"1200 ", -1, "sonst"},
                          {"", -1, "sonst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        wxString name = "vorher";
        EXPECT_EQ(ini->getKoTy(c.number, &name), c.type);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ini->getKoTy(c.number), c.type);
    }
}

TEST_F(PostingTest, ReadIniLiKeepsTheIndexForAnEmptyListAndRereadsTheRememberedOne) {
    lbMemRows empty(15);
    EXPECT_EQ(ini->readIniLi(&empty), 0);
    EXPECT_EQ(ini->getKoTy("4400"), 2); // the old index is still there
    EXPECT_EQ(ini->names().size(), 8u);

    // The empty list is remembered now; with a list of rows again,
    // "Konten aktualisieren" (no list) takes the changes over.
    EXPECT_EQ(ini->readIniLi(&accounts), 8);
    accounts.setCell(3, 2, "EFE");
    accounts.setCell(3, 1, "Umbenannt");
    EXPECT_EQ(ini->getKoTy("4400"), 2);
    EXPECT_EQ(ini->readIniLi(), 8);
    EXPECT_EQ(ini->getKoTy("4400"), 3);
    EXPECT_EQ(ini->names()[3], "4400\tUmbenannt");

    ini->forgetList(&accounts);
    EXPECT_EQ(ini->readIniLi(), 0);
    EXPECT_EQ(ini->getKoTy("4400"), 3);
}

TEST(AccountIndex, FreshIndexHasNoListAndPublishesItsNames) {
    wxArrayString* before = stkoli;
    {
        lbIni fresh;
        EXPECT_EQ(stkoli, &fresh.names());
        EXPECT_EQ(fresh.readIniLi(), 0);
        EXPECT_EQ(fresh.getKoTy("1200"), -1);
        EXPECT_NE(gValTest, nullptr);
        EXPECT_NE(glFue, nullptr);
    }
    EXPECT_EQ(stkoli, nullptr);
    stkoli = before;
}

TEST_F(PostingTest, DatNameBuildsThePathAndItsDirectories) {
    wxString path;
    ASSERT_TRUE(ini->datName(path, "1200", 2023));
    EXPECT_EQ(path, db + "/Hauptbuch/HB2023/Aktiva/Konto_1200.csv");
    EXPECT_TRUE(wxFileName::DirExists(db + "/Hauptbuch/HB2023/Aktiva"));
    EXPECT_FALSE(wxFileName::FileExists(path)); // only the directories are made

    ASSERT_TRUE(ini->datName(path, "7100", 0)); // 0: the current year
    EXPECT_EQ(path, db + "/Hauptbuch/HB2024/Sonst/Konto_7100.csv");
    ASSERT_TRUE(ini->datName(path, "8000", -3));
    EXPECT_EQ(path, db + "/Hauptbuch/HB2024/Ergebnis/Konto_8000.csv");

    path = "unchanged";
    EXPECT_FALSE(ini->datName(path, "4711", 2024));
    EXPECT_EQ(path, "unchanged");

    file->setDB(wxString());
    EXPECT_FALSE(ini->datName(path, "1200", 2024));
}

TEST_F(PostingTest, DatNameRefusesNumbersThatAreNoFileNames) {
    // Such numbers can stand in an account list typed or imported by hand.
    for (const char* bad : {"../../etc", "a/b", "a\\b", ".", "..", "x\x01"}) {
        const int r = accounts.appendRow();
        accounts.setCell(r, 0, bad);
        accounts.setCell(r, 2, "BSA");
    }
    ASSERT_EQ(ini->readIniLi(&accounts), 14);
    for (const char* bad : {"../../etc", "a/b", "a\\b", ".", "..", "x\x01"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ini->getKoTy(bad), 0);
        wxString path;
        EXPECT_FALSE(ini->datName(path, bad, 2024));
    }
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch"));
}

TEST(AccountIndex, FillTabArray) {
    struct Case {
        const char* line;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"a\tb\tc", {"a", "b", "c"}},
        {"a\tb\t", {"a", "b"}}, // a tab at the very end gives no empty field
        {"a\t\tc", {"a", "", "c"}},
        {"\ta", {"", "a"}},
        {"a\t\t", {"a", ""}},
        {"abc", {"abc"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        wxArrayString fields;
        fields.Add("old");
        EXPECT_EQ(lbIni::fillTabArray(fields, c.line), static_cast<int>(c.fields.size()));
        ASSERT_EQ(fields.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(fields[i], c.fields[i]);
    }
}

// ---- opening balance ---------------------------------------------------------

TEST_F(PostingTest, OpeningBalanceLinesArePostedOneByOne) {
    const wxString when = "01.01.2023 10:00:00";
    wxArrayString lines;
    lines.Add("1200\tBank\t1500,50\t8000\tEBK\t1500,50\t\tBeleg 1\tAnfang"); // posted
    lines.Add("8000\tEBK\t200\t3000\tDarlehen");        // no sixth field: credit 0 -> totals differ
    lines.Add("1200\tBank");                            // too short: no account on either side
    lines.Add("1576\tVSt\t-5\t8000\tEBK\t-5");          // negative
    lines.Add("../1\tX\t5\t8000\tEBK\t5");              // no file name
    lines.Add("8000\tEBK\t700\t3000\tDarlehen\t700\t"); // posted

    std::vector<int> results;
    EXPECT_EQ(ini->updateBiLi(lines, when, 2023, &results), 2);
    EXPECT_EQ(results, (std::vector<int>{9, lbPostUnequal, lbPostMissingAccount, 0, lbPostBadAccount, 6}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1200\tBank\t1500,50\t8000\tEBK\t1500,50\t\tBeleg 1\tAnfang");
    EXPECT_EQ(lines[1], "8000\tEBK\t700\t3000\tDarlehen\t700\t");
    EXPECT_TRUE(ini->failedPath().empty());

    EXPECT_EQ(account("1200")[4], "1500,50");
    EXPECT_EQ(account("1200")[7], when);
    EXPECT_EQ(account("8000")[4], "700,00");
    EXPECT_EQ(account("8000")[5], "1500,50");
    EXPECT_EQ(account("8000")[6], "800,50");
    EXPECT_EQ(account("3000")[5], "700,00");
    EXPECT_EQ(account("1576")[7], "");
    EXPECT_EQ(lbSlurp(ledger("Aktiva", "1200", 2023)),
              kHeader + "01.01.2023 10:00:00;1200;1500,50;;;8000;1500,50;GVR;\r\n");
    EXPECT_EQ(lbSlurp(ledger("Ergebnis", "8000", 2023)),
              kHeader + "01.01.2023 10:00:00;;;8000;1500,50;1200;1500,50;BSA;\r\n"
                        "01.01.2023 10:00:00;8000;700,00;;;3000;700,00;BSP;\r\n");
    EXPECT_FALSE(wxFileName::DirExists(db + "/Hauptbuch/HB2024"));

    // The list was saved once, at the end.
    lbMemRows reread(15);
    file->readCSVFile(listFile(), reread, false);
    EXPECT_EQ(cellsOf(reread), cellsOf(accounts));
}

TEST_F(PostingTest, OpeningBalanceSingleLineResults) {
    const auto before = snapshotWithDirs(tmp.path());
    struct Case {
        const char* line;
        int result;
    };
    const Case cases[] = {
        {"8000\tEBK\t200\t3000\tDarlehen", lbPostUnequal}, // missing sixth field is an empty credit amount
        {"1200\tBank\t5\t1200\tBank\t5", lbPostSameAccount},
        {"1200\tBank", lbPostMissingAccount},
        {"", lbPostMissingAccount},
        {"1200\tBank\t5\t\t\t5", lbPostMissingAccount},
        {"1200\tBank\t5\t..\tX\t5", lbPostBadAccount},
        {"1200\tBank\tabc\t8000\tEBK\t5", 0}, // amount checks give 0 ...
        {"1200\tBank\t0\t8000\tEBK\t", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ini->updateOneKoLi(c.line, "01.01.2023", 2023), c.result);
    }
    EXPECT_EQ(enw, 2); // ... and leave their check in enw
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
}

// ---- failed writes -----------------------------------------------------------

TEST_F(PostingTest, AccountListThatCannotBeWrittenRefusesThePosting) {
    // "Konten" is a file: the account list cannot be replaced.
    wxFileName::Rmdir(db + "/Konten", wxPATH_RMDIR_RECURSIVE);
    lbSpit(db + "/Konten", "kein Verzeichnis");
    const auto before = snapshotWithDirs(tmp.path());
    const lbCells cellsBefore = cellsOf(accounts);

    lbMemRows rec = booking({{"4400", "100", "1200", "100"}});
    EXPECT_EQ(ini->updateKoLi(rec, kStamp), lbPostWriteError);
    EXPECT_EQ(ini->failedPath(), db + "/Konten/Kontenliste.csv");
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
}

TEST_F(PostingTest, LedgerDirectoryThatCannotBeMadeTakesThePostingBack) {
    lbSpit(db + "/Hauptbuch", "kein Verzeichnis");
    const auto before = snapshotWithDirs(tmp.path());
    const lbCells cellsBefore = cellsOf(accounts);

    lbMemRows rec = booking({{"4400", "100", "1200", "100"}});
    EXPECT_EQ(ini->updateKoLi(rec, kStamp), lbPostWriteError);
    EXPECT_EQ(ini->failedPath(), db + "/Hauptbuch");
    // The account list file, its .bak and the cells are as before.
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
}

TEST_F(PostingTest, CreditLedgerFailingAfterTheDebitLedgerTakesBothBack) {
    lbMemRows first = booking({{"4400", "10", "3000", "10"}});
    ASSERT_EQ(ini->updateKoLi(first, "01.03.2024 08:00:00"), 1);
    // The credit account's type directory cannot be made. Before that the
    // debit sides are written: a line to the existing ledger of 4400 and a
    // new ledger sheet for 8400.
    lbSpit(db + "/Hauptbuch/HB2024/Aktiva", "kein Verzeichnis");
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Hauptbuch/HB2024/Ertrag"));
    const auto before = snapshotWithDirs(tmp.path());
    const lbCells cellsBefore = cellsOf(accounts);

    lbMemRows rec = booking({{"4400", "100", "1200", "60"}, {"8400", "19", "1200", "59"}});
    EXPECT_EQ(ini->updateKoLi(rec, kStamp), lbPostWriteError);
    EXPECT_EQ(ini->failedPath(), db + "/Hauptbuch/HB2024/Aktiva");
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);
}

TEST_F(PostingTest, OpeningBalanceReportsAFailedWrite) {
    lbSpit(db + "/Hauptbuch", "kein Verzeichnis");
    const lbCells cellsBefore = cellsOf(accounts);
    wxArrayString lines;
    lines.Add("1200\tBank\t5\t8000\tEBK\t5");
    EXPECT_EQ(ini->updateBiLi(lines, "01.01.2023", 2023), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ini->failedPath(), db + "/Hauptbuch");
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
}

// A page of opening-balance lines is one unit: a write that fails on a later
// line leaves the lines before it out as well.
TEST_F(PostingTest, OpeningBalancePageIsTakenBackAsAWhole) {
    wxArrayString page;
    page.Add("1200\tBank\t100\t8000\tEBK\t100\t\t\t\t");
    page.Add("1576\tVSt\t-5\t8000\tEBK\t-5\t\t\t\t"); // refused by the amount check
    page.Add("8000\tEBK\t40\t3000\tDarlehen\t40\t\t\t\t");
    // The sheets of 1200 and 8000 exist already.
    wxArrayString first;
    first.Add(page[0]);
    ASSERT_EQ(ini->updateBiLi(first, "02.01.2024 08:00:00", 2024), 1);
    // The liability accounts' type directory cannot be made: the third line
    // fails after the first was appended.
    lbSpit(db + "/Hauptbuch/HB2024/Passiva", "kein Verzeichnis");
    const auto before = snapshotWithDirs(tmp.path());
    const lbCells cellsBefore = cellsOf(accounts);

    wxArrayString lines = page;
    std::vector<int> results;
    EXPECT_EQ(ini->updateBiLi(lines, kStamp, 2024, &results), 0);
    EXPECT_EQ(results, (std::vector<int>{lbPostWriteError, 0, lbPostWriteError}));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ini->failedPath(), db + "/Hauptbuch/HB2024/Passiva");
    EXPECT_EQ(cellsOf(accounts), cellsBefore);
    EXPECT_EQ(snapshotWithDirs(tmp.path()), before);

    // Once the way is free the page is posted in full.
    ASSERT_TRUE(wxRemoveFile(db + "/Hauptbuch/HB2024/Passiva"));
    lines = page;
    EXPECT_EQ(ini->updateBiLi(lines, kStamp, 2024), 2);
    EXPECT_EQ(account("1200")[4], "200,00");
    EXPECT_EQ(account("3000")[5], "40,00");
}

TEST_F(PostingTest, SaveKlistWritesNothingForAnEmptyListOrWithoutDatabase) {
    const std::string before = lbSlurp(listFile());
    lbMemRows empty(15);
    EXPECT_EQ(saveKlist(empty), 0);
    EXPECT_EQ(lbSlurp(listFile()), before);
    file->setDB(wxString());
    EXPECT_EQ(lbAccountListPath(), "");
    EXPECT_EQ(saveKlist(accounts), 0);
}

TEST(PostingStamp, JetztFormatsTheClockAndKeepsTheLastStamp) {
    lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));
    EXPECT_EQ(lbJetzt(), "03.03.2024 14:05:09");
    lbSetClock(wxDateTime(31, wxDateTime::Dec, 2023, 23, 59, 59));
    EXPECT_EQ(lbJetzt(), "31.12.2023 23:59:59");
    EXPECT_EQ(lbLastStamp(), "31.12.2023 23:59:59");
    lbResetClock();

    int month = -1, year = -1;
    EXPECT_TRUE(lbStampMonthYear("31.12.2023 23:59:59", month, year));
    EXPECT_EQ(month, 11);
    EXPECT_EQ(year, 2023);
    EXPECT_TRUE(lbStampMonthYear("01.03.2024", month, year));
    EXPECT_EQ(month, 2);
    for (const char* bad :
         {"", "-", "3.3.2024", "03.13.2024", "00.03.2024", "03.03.24", "03.03.20245", "ab.cd.efgh"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(lbStampMonthYear(bad, month, year));
    }
}

// The account list's bytes are kept between postings and only the changed
// rows written again; whatever happened to the list in between (a cell set,
// rows reordered or inserted without a new index, other columns), the file
// holds exactly the list, and the posting changes the row of its account.
TEST_F(PostingTest, AccountListFileFollowsEveryChangeOfTheListBetweenPostings) {
    struct Change {
        const char* what;
        std::function<void(lbMemRows&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](lbMemRows&) {}},
        {"a name set", [](lbMemRows& l) { l.setCell(2, 1, U("Darlehen Bank ö")); }},
        {"rows reversed", [](lbMemRows& l) { std::reverse(l.rows().begin(), l.rows().end()); }},
        {"row inserted",
         [](lbMemRows& l) {
             const int r = l.insertRow(0);
             l.setCell(r, 0, "0100");
             l.setCell(r, 2, "BSA");
         }},
        {"row deleted", [](lbMemRows& l) { l.deleteRow(0); }},
        {"columns", [](lbMemRows& l) { l.setColumnCount(16); }},
    };
    int64_t cents = 0;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(accounts);
        lbMemRows rec = booking({{"4400", "1,00", "1200", "1,00"}});
        ASSERT_EQ(ini->updateKoLi(rec, kStamp), 1);
        cents += 100;
        EXPECT_EQ(lbSlurp(listFile()), lbFile::csvBytes(accounts));
        EXPECT_EQ(account("4400")[4], lbFuE::formatTwoDecimals(static_cast<double>(cents) / 100.0));
        EXPECT_EQ(account("1200")[5], lbFuE::formatTwoDecimals(static_cast<double>(cents) / 100.0));
    }
}

// The sums of the account list are read strictly: a cell that is no amount
// stops the posting with a message naming the account and the cell, and
// nothing is written; an amount written another way ("1.234,56", "12,5")
// reads as what it says. The sums are computed in whole cents, so a large
// sum keeps its cents.
TEST(AccountListSums, ACellThatIsNoAmountStopsThePosting) {
    struct Case {
        const char* line; // the line of 4400 in the account list file
        const char* refusal;
        const char* after; // the line after a posting of 1,00 to 4400 (debit)
    };
    const char* const notSaved = "\nDie Buchung wurde nicht gespeichert.";
    const Case cases[] = {
        {"4400;Waren;EFA;;1e308;;;;;;;;;;;",
         "Konto 4400: \"1e308\" in \"Summe S\" der Kontenliste ist kein Betrag.", nullptr},
        {"4400;Waren;EFA;;abc;;;;;;;;;;;",
         "Konto 4400: \"abc\" in \"Summe S\" der Kontenliste ist kein Betrag.", nullptr},
        {"4400;Waren;EFA;;;nan;;;;;;;;;;",
         "Konto 4400: \"nan\" in \"Summe H\" der Kontenliste ist kein Betrag.", nullptr},
        {"4400;Waren;EFA;;1,2,3;;;;;;;;;;;",
         "Konto 4400: \"1,2,3\" in \"Summe S\" der Kontenliste ist kein Betrag.", nullptr},
        {"4400;Waren;EFA;", "Konto 4400: Die Zeile der Kontenliste endet vor \"Summe S\" und \"Summe H\".",
         nullptr},
        {"4400;Waren;EFA;;;", "Konto 4400: Die Zeile der Kontenliste endet vor \"Summe S\" und \"Summe H\".",
         nullptr},
        {"4400;Waren;EFA;;1.234,56;12,5;;;;;;;;;;", nullptr,
         "4400;Waren;EFA;;1235,56;12,5;-1223,06;03.03.2024 14:05:09;1,00;;;;;;;"},
        {"4400;Waren;EFA;;9999999999999,99;;;;;;;;;;;", nullptr,
         "4400;Waren;EFA;;10000000000000,99;;-10000000000000,99;03.03.2024 14:05:09;1,00;;;;;;;"},
        {"4400;Waren;EFA;;;;;;;;;;;;;", nullptr,
         "4400;Waren;EFA;;1,00;;-1,00;03.03.2024 14:05:09;1,00;;;;;;;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lbTestDb t;
        lbSpit(t.listFile(), std::string("1200;Bank;BSA;;;;;;;;;;;;;\r\n") + c.line + "\r\n");
        lbMemRows accounts(KN_COUNT);
        ASSERT_EQ(lbLoadAccountList(accounts), 2);
        const auto before = snapshot(t.db);
        lbMemRows journal(10);
        lbMemRows record = lbRecordRows({{"4400", "1,00", "1200", "1,00"}});
        const lbSaveResult r = lbSaveRecord(journal, record);
        if (c.refusal) {
            EXPECT_EQ(r.state, lbSavePostError);
            EXPECT_EQ(r.message, U(c.refusal) + notSaved);
            EXPECT_EQ(record.rowCount(), 1) << "the typed line stays";
            EXPECT_EQ(snapshot(t.db), before);
            // The other side's account alone is no reason to refuse an opening balance line.
            wxArrayString page;
            page.Add("1200\tBank\t5,00\t4400\tWaren\t5,00\t\t\t\t");
            const lbBiPostResult bi = lbPostBiLines(page, "01.01.2024", 2024);
            EXPECT_EQ(bi.posted, 0);
            EXPECT_EQ(bi.message, U(c.refusal) + notSaved);
            EXPECT_EQ(snapshot(t.db), before);
        } else {
            EXPECT_EQ(r.state, lbSaveDone) << r.message;
            EXPECT_EQ(t.listLine("4400"), c.after);
        }
    }
}
