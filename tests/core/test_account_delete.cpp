// Which accounts may be deleted: none with postings in any year or with sums
// in the account list.
#include "core/accounts/lbAccountDelete.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>
#include <vector>

namespace {

const std::string kHeading = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";
const std::string kLine = "05.03.2023 11:00:00;6645;10,00;;;1200;10,00;BSA;\r\n";

class AccountDeleteTest : public ::testing::Test, protected lbTestDb {
protected:
    AccountDeleteTest() : lbTestDb({.accountIndex = false}) {}

    void sheet(const wxString& type, const wxString& nr, int year, const std::string& bytes) {
        const wxString path = ledger(type, nr, year);
        ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(path, bytes);
    }

    // An account list of rows: number and the three sums.
    static lbMemRows accounts(const std::vector<std::vector<const char*>>& rows) {
        lbMemRows list(KN_COUNT);
        for (const auto& r : rows) {
            const int row = list.appendRow();
            list.setCell(row, KN_NR, U(r[0]));
            list.setCell(row, KN_SUM_S, U(r[1]));
            list.setCell(row, KN_SUM_H, U(r[2]));
            list.setCell(row, KN_SALDO, U(r[3]));
        }
        return list;
    }
};

} // namespace

// A posting line in the sheet of any year and any type directory counts; a
// sheet with its heading alone does not, nor one of another number.
TEST_F(AccountDeleteTest, PostingsOfAnyYearAndTypeDirectory) {
    EXPECT_FALSE(lbAccountHasPostings(db, "6645")) << "no ledger at all";
    sheet("Aufwand", "6645", 2024, kHeading);
    sheet("Aufwand", "4711", 2024, kHeading + "\r\n  \r\n");
    EXPECT_FALSE(lbAccountHasPostings(db, "6645"));
    EXPECT_FALSE(lbAccountHasPostings(db, "4711")) << "empty lines are no postings";
    sheet("Aktiva", "6645", 2023, kHeading + kLine); // an earlier year, when it was an asset
    EXPECT_TRUE(lbAccountHasPostings(db, "6645"));
    EXPECT_TRUE(lbAccountHasPostings(db, " 6645 "));
    EXPECT_FALSE(lbAccountHasPostings(db, "664"));
    EXPECT_FALSE(lbAccountHasPostings("", "6645"));

    // A sheet that cannot be read cannot be shown to be empty.
    sheet("Passiva", "3000", 2022, kHeading);
    const wxString blocked = ledger("Passiva", "3000", 2022);
    ASSERT_TRUE(wxRemoveFile(blocked));
    ASSERT_TRUE(wxFileName::Mkdir(blocked));
    EXPECT_TRUE(lbAccountHasPostings(db, "3000"));
}

TEST_F(AccountDeleteTest, RowsWithPostingsOrSumsAreRefused) {
    sheet("Aufwand", "6645", 2023, kHeading + kLine);
    struct Case {
        std::vector<std::vector<const char*>> rows;
        std::vector<int> remove;
        const char* refused; // "" : all may go
    };
    const Case cases[] = {
        {{{"1000", "", "", ""}, {"4711", "0,00", "0", ""}}, {0, 1}, ""},          // nothing booked
        {{{"6645", "", "", ""}}, {0}, "6645"},                                    // postings in 2023
        {{{"1000", "", "", ""}, {"1200", "", "10,00", "10,00"}}, {0, 1}, "1200"}, // sums
        {{{"1200", "abc", "", ""}}, {0}, "1200"},                                 // no amount: kept
        {{{"1200", "", "", "-5,00"}}, {0}, "1200"},
        // A second row of the same number that stays keeps the account; both
        // rows going would leave its sheet alone.
        {{{"6645", "", "", ""}, {"6645", "", "", ""}}, {1}, ""},
        {{{"6645", "", "", ""}, {"6645", "", "", ""}}, {0, 1}, "6645"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.front()[0] + std::string(" ") + std::to_string(c.remove.size()));
        const lbMemRows list = accounts(c.rows);
        EXPECT_EQ(lbAccountRefusedForDeletion(list, c.remove, db), U(c.refused));
    }
    EXPECT_EQ(lbAccountHasPostingsMessage("6645"),
              U("Konto 6645 hat Buchungen und kann nicht gelöscht werden."));
    const lbMemRows two = accounts({{"1000", "", "", ""}, {"4711", "", "", ""}});
    EXPECT_EQ(lbDeleteAccountsQuestion(two, {1}), U("Konto 4711 löschen?"));
    EXPECT_EQ(lbDeleteAccountsQuestion(two, {0, 1}), U("2 Konten löschen?"));
}
