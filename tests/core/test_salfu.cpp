// Balance files: their names by type and period, the bytes of a saved
// balance list with its ".bak", write failures, and the signed sum of a list.
#include "core/balances/lbSalFu.h"

#include "core/store/lbBiFi.h"
#include "core/store/lbFile.h"
#include "core/store/lbRows.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// A created database, the clock in 2024.
class SalFuTest : public ::testing::Test, protected lbTestDb {
protected:
    // The cases with year 0 and -3 below expect the directory SD2024, so the year of this clock is
    // part of what they check.
    SalFuTest() : lbTestDb({.accountIndex = false, .now = wxDateTime(15, wxDateTime::Mar, 2024, 12, 0, 0)}) {}
    void SetUp() override { ASSERT_TRUE(created); }

    // A balance list of the given rows (number, name, key, amount, side).
    static lbMemRows balances(const std::vector<std::vector<const char*>>& rows) {
        lbMemRows list(SD_COUNT);
        for (const auto& cells : rows) {
            const int r = list.appendRow();
            // Cells are read by index without asking for the size of the row, so a row has to give
            // SD_COUNT texts, with "" for a blank one; a shorter row would be read past its end.
            for (int c = 0; c < SD_COUNT; ++c)
                list.setCell(r, c, U(cells[c]));
        }
        return list;
    }
};

} // namespace

TEST_F(SalFuTest, HeadLineNamesTheFiveColumns) {
    EXPECT_EQ(lbSalFu::headLine(), U("Konto Nr;Name;Schlüssel;Saldo;Seite;"));
    EXPECT_EQ(lbColumnCount(stSaldNu), 5);
    int width = 0;
    // The table is closed by an entry with an empty heading; the loop has no other end.
    for (const lbColumn* c = stSaldNu; c->heading[0] != 0; ++c)
        width += c->width;
    EXPECT_EQ(width, 420);
}

TEST_F(SalFuTest, FileNameFollowsTypeYearAndMonth) {
    struct Case {
        const char* type;
        int year;
        int month;
        const char* path; // below the database; nullptr: refused
    };
    // Months count from 0, so 2 is März and 11 Dezember, and -1 asks for the file of the whole
    // year, which stands outside "Monate". 12 and -2 lie just beyond that range and are refused. A
    // year of 0 or below falls back to the year of the clock, and DIV shows the name "Sonst".
    const Case cases[] = {
        {"BSA", 2023, -1, "Salden/SD2023/Aktiva.csv"},
        {"BSP", 2023, -1, "Salden/SD2023/Passiva.csv"},
        {"EFA", 2023, 2, "Salden/SD2023/Monate/März_Aufwand.csv"},
        {"DIV", 2023, 0, "Salden/SD2023/Monate/Januar_Sonst.csv"},
        {"GVR", 2022, 5, "Salden/SD2022/Monate/Juni_Ergebnis.csv"},
        {"EFE", 0, 11, "Salden/SD2024/Monate/Dezember_Ertrag.csv"},
        {"EFE", -3, -1, "Salden/SD2024/Ertrag.csv"},
        {"EFA", 2023, 12, nullptr},
        {"EFA", 2023, -2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.year) + " " + std::to_string(c.month));
        // A leftover text in the path shows that a refusal empties it instead of leaving the old
        // name to be used.
        wxString path = "stale";
        const bool ok = lbSalFu::salFileName(path, c.type, c.year, c.month);
        if (c.path == nullptr) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(path, "");
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(path, db + "/" + U(c.path));
        // Asking for a name has a side effect: the directories down to the file exist afterwards,
        // so a caller can open the path at once.
        EXPECT_TRUE(wxFileName::DirExists(wxFileName(path).GetPath())) << "directories made";
        EXPECT_FALSE(wxFileName::FileExists(path)) << "naming writes no file";
    }

    // Without a database the same request that succeeded above (BSA, 2023, whole year) is refused,
    // and the path is emptied again.
    file->setDB("");
    wxString path = "stale";
    EXPECT_FALSE(lbSalFu::salFileName(path, "BSA", 2023, -1));
    EXPECT_EQ(path, "");
}

TEST_F(SalFuTest, SavedFileHoldsHeaderAndRowsAndKeepsTheOldOneAsBak) {
    // The three rows differ in their amounts: a real one, a blank one with a blank side, and a
    // zero with side N. Blank must stay blank in the file (";;;") and not turn into 0,00.
    const lbMemRows first = balances({{"4400", "Bürobedarf", "EFA", "60,00", "S"},
                                      {"4500", "ohne Blatt", "EFA", "", ""},
                                      {"4600", "Porto", "EFA", "0,00", "N"}});
    wxString path;
    // The result counts the rows without the heading line: three rows give 3 although four lines
    // are written.
    ASSERT_EQ(lbSalFu::salFileSave(first, lbSalFu::headLine(), "EFA", 2023, 2, &path), 3);
    EXPECT_EQ(path, db + U("/Salden/SD2023/Monate/März_Aufwand.csv"));
    const std::string firstBytes = "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n"
                                   "4400;Bürobedarf;EFA;60,00;S;\r\n"
                                   "4500;ohne Blatt;EFA;;;\r\n"
                                   "4600;Porto;EFA;0,00;N;\r\n";
    EXPECT_EQ(lbSlurp(path), firstBytes);
    EXPECT_FALSE(wxFileName::FileExists(path + ".bak"));

    const lbMemRows second = balances({{"4400", "Bürobedarf", "EFA", "1059,00", "S"}});
    ASSERT_EQ(lbSalFu::salFileSave(second, lbSalFu::headLine(), "EFA", 2023, 2, &path), 1);
    // The second save replaces the content and appends nothing: of the three old rows only the new
    // 4400 row is left, and the former bytes are found unchanged in the ".bak".
    EXPECT_EQ(lbSlurp(path), "Konto Nr;Name;Schlüssel;Saldo;Seite;\r\n4400;Bürobedarf;EFA;1059,00;S;\r\n");
    EXPECT_EQ(lbSlurp(path + ".bak"), firstBytes);
}

TEST_F(SalFuTest, NothingIsWrittenForAnEmptyListOrWithoutDatabase) {
    // The state is taken with directories because naming a file already makes them; an empty list
    // must therefore leave no new directory behind either.
    const auto before = snapshotWithDirs(db);
    wxString path = "stale";
    EXPECT_EQ(lbSalFu::salFileSave(lbMemRows(SD_COUNT), lbSalFu::headLine(), "BSA", 2023, -1, &path), 0);
    EXPECT_EQ(path, "");
    EXPECT_EQ(snapshotWithDirs(db), before);

    const lbMemRows one = balances({{"1200", "Bank", "BSA", "10,00", "S"}});
    // The database is taken away for this one call only. It has to be back before the next save,
    // which expects -1 for month 12; without a database the answer would be 0 again.
    file->setDB("");
    EXPECT_EQ(lbSalFu::salFileSave(one, lbSalFu::headLine(), "BSA", 2023, -1, &path), 0);
    file->setDB(db);
    EXPECT_EQ(snapshotWithDirs(db), before);

    // A period without a file name is a failed write, not an empty one.
    EXPECT_EQ(lbSalFu::salFileSave(one, lbSalFu::headLine(), "BSA", 2023, 12, &path), -1);
    EXPECT_EQ(snapshotWithDirs(db), before);
}

TEST_F(SalFuTest, WriteFailureGivesMinusOneAndThePath) {
    // A plain file takes the place of the directory "Salden", so nothing can be created below it.
    // Month -1 and month 4 try both depths of the path, with and without "Monate".
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Salden", wxPATH_RMDIR_RECURSIVE));
    lbSpit(db + "/Salden", "kein Verzeichnis");
    const lbMemRows one = balances({{"1200", "Bank", "BSA", "10,00", "S"}});
    for (int month : {-1, 4}) {
        SCOPED_TRACE(month);
        wxString path;
        EXPECT_EQ(lbSalFu::salFileSave(one, lbSalFu::headLine(), "BSA", 2023, month, &path), -1);
        // The path is filled in although the write failed, so a caller can name the file in its
        // message.
        EXPECT_EQ(path,
                  db + (month < 0 ? "/Salden/SD2023/Aktiva.csv" : "/Salden/SD2023/Monate/Mai_Aktiva.csv"));
    }
    EXPECT_EQ(lbSlurp(db + "/Salden"), "kein Verzeichnis");
}

TEST_F(SalFuTest, CheckedSumCountsSidesAgainstTheReference) {
    struct Case {
        std::vector<std::vector<const char*>> rows;
        const char* debitFirst;  // S - H
        const char* creditFirst; // H - S
    };
    // The side decides the sign, and rows with side N or no side add nothing: the third case is 0
    // + 0 - 12,34 with debits first and +12,34 with credits first. An empty list gives 0,00, and
    // equal amounts on both sides cancel without a minus sign.
    const Case cases[] = {
        {{{"1", "", "", "100,00", "S"}, {"2", "", "", "30,00", "H"}}, "70,00", "-70,00"},
        {{}, "0,00", "0,00"},
        {{{"1", "", "", "0,00", "N"}, {"2", "", "", "", ""}, {"3", "", "", "12,34", "H"}}, "-12,34", "12,34"},
        {{{"1", "", "", "0,29", "S"}, {"2", "", "", "0,29", "H"}}, "0,00", "0,00"},
        {{{"1", "", "", "1059,00", "S"}, {"2", "", "", "0,01", "S"}}, "1059,01", "-1059,01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.debitFirst);
        const lbMemRows list = balances(c.rows);
        EXPECT_EQ(lbSalFu::sumText(lbSalFu::checkedSum(list, true)), c.debitFirst);
        EXPECT_EQ(lbSalFu::sumText(lbSalFu::checkedSum(list, false)), c.creditFirst);
    }
    // The sum is in whole cents. 0,29 is a value where a detour over double goes wrong: 0.29 * 100
    // is slightly below 29 and would be cut to 28. The pair of 0,29 above cannot show this,
    // because two equal errors cancel.
    EXPECT_EQ(lbSalFu::checkedSum(balances({{"1", "", "", "0,29", "S"}}), true), 29);

    // Balances of sheets edited by hand to absurd amounts (the largest the
    // queries give) add up wrapping, without undefined behaviour (the
    // sanitizer run fails on a signed overflow).
    const std::string most = lbBiFi::forVal(std::numeric_limits<int64_t>::max()).utf8_string();
    // The pointer leads into the string above, which therefore has to live as long as the rows are
    // being built and read.
    const char* m = most.c_str();
    const lbMemRows absurd = balances({{"1", "", "", m, "S"}, {"2", "", "", m, "S"}, {"3", "", "", m, "H"}});
    // The expected value is read back from the text the same way as an amount, not taken as the
    // int64 maximum. S + S - H then leaves one such amount, even if the step S + S passes the
    // signed range, and with credits first its negative.
    const int64_t one = lbBiFi::getLW(m, 100);
    // The expected values are computed unsigned, where wrapping is defined, and only the finished
    // result is turned into a signed number.
    const auto wrapped = [](uint64_t v) { return static_cast<int64_t>(v); };
    EXPECT_EQ(lbSalFu::checkedSum(absurd, true), wrapped(static_cast<uint64_t>(one)));
    EXPECT_EQ(lbSalFu::checkedSum(absurd, false), wrapped(0 - static_cast<uint64_t>(one)));
}

// Liabilities and revenue are summed H-S, every other type S-H: the balance
// windows and lodo-cli balances ask the same rule.
TEST(SalFu, LiabilitiesAndRevenueCountCreditsFirst) {
    for (const char* type : {"BSP", "EFE"})
        EXPECT_FALSE(lbSalFu::debitFirst(type)) << type;
    // The type is compared exactly: "bsp" in small letters and an empty type fall under the
    // general rule S-H.
    for (const char* type : {"BSA", "EFA", "GVR", "DIV", "", "bsp"})
        EXPECT_TRUE(lbSalFu::debitFirst(type)) << type;
}
