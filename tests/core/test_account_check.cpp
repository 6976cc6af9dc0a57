// The account-list check over all years on a temporary database: the stored
// sums run over all years and are compared with all years' ledger sheets;
// corrections go into the account list as it is when they are saved.
#include "core/accounts/lbAccountCheck.h"

#include "core/accounts/lbKCOb.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";

// Books of two years: 1200 and 4400 booked in 2023 and 2024, 1000 only in
// 2023. The stored line of 1200 holds the sums of both years; 4400 holds
// only those of 2024 (what a current-year check would have written); 1000
// holds nothing; 2000 has no ledger sheet.
class AccountCheckTest : public ::testing::Test, protected lbTestDb {
protected:
    AccountCheckTest() : lbTestDb({.accountQueries = true}) {
        EXPECT_TRUE(created);
        sheet(2023, "Aktiva", "1200", "15.06.2023 10:00:00;1200;100,00;;;4400;100,00;EFE;\r\n");
        sheet(2024, "Aktiva", "1200", "02.01.2024 09:00:00;1200;50,00;;;4400;50,00;EFE;\r\n");
        sheet(2023, "Ertrag", "4400", "15.06.2023 10:00:00;;;4400;100,00;1200;100,00;BSA;\r\n");
        sheet(2024, "Ertrag", "4400", "02.01.2024 09:00:00;;;4400;50,00;1200;50,00;BSA;\r\n");
        sheet(2023, "Aktiva", "1000", "01.02.2023 08:00:00;1000;7,00;;;4400;7,00;EFE;\r\n");
        accounts.setColumnCount(15);
        EXPECT_EQ(loadChart(kChart, accounts), std::make_pair(4, 4));
    }

    void sheet(int year, const char* type, const char* nr, const std::string& lines) {
        const wxString dir = db + wxString::Format("/Hauptbuch/HB%d/", year) + type;
        ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        lbSpit(dir + "/Konto_" + nr + ".csv", kHeader + lines);
    }

    static inline const std::string kChart =
        "1000;Kasse;BSA;;;;;;;;;;;;;\r\n"
        "1200;Bank;BSA;;150,00;;-150,00;02.01.2024 09:00:00;50,00;;;;;;;\r\n"
        "2000;Ohne Blatt;BSA;;5,00;;;;;;;;;;;\r\n"
        "4400;Erlöse;EFE;;;50,00;50,00;02.01.2024 09:00:00;50,00;;;;;;;\r\n";

    lbMemRows accounts;
};

std::vector<wxString> cells(const wxArrayString& a) {
    return std::vector<wxString>(a.begin(), a.end());
}

} // namespace

TEST_F(AccountCheckTest, YearsOfTheLedgerAreFoundWithoutCreatingAnything) {
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Hauptbuch/HBalt"));
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Hauptbuch/HB20250"));
    const auto before = snapshotWithDirs(db);
    EXPECT_EQ(queries->ledgerYears(), (std::vector<int>{2023, 2024}));
    EXPECT_TRUE(queries->getDataAllYears("1200", ""));
    EXPECT_EQ(queries->debitSum(), 15000);
    EXPECT_EQ(cells(queries->lastLedgerLine())[0], "02.01.2024 09:00:00");
    EXPECT_FALSE(queries->getDataAllYears("2000", ""));
    EXPECT_FALSE(queries->getDataAllYears("9999", ""));    // not in the index
    EXPECT_FALSE(queries->getDataAllYears("../1", "BSA")); // no file-name part
    EXPECT_EQ(snapshotWithDirs(db), before);
}

// All-time sums equal to both years' sheets give no red row; a sum of one
// year only gives the recomputed values of all years.
TEST_F(AccountCheckTest, CheckComparesWithTheSheetsOfAllYears) {
    const std::vector<lbCheckedRow> differing = lbCheckAccountRows(*queries, accounts);
    ASSERT_EQ(differing.size(), 2u);
    EXPECT_EQ(differing[0].row, 0); // 1000, booked only in 2023
    EXPECT_EQ(cells(differing[0].fields),
              (std::vector<wxString>{"1000", "Kasse", "BSA", "", "7,00", "", "-7,00", "01.02.2023 08:00:00",
                                     "7,00", "", "", "", "", "", ""}));
    EXPECT_EQ(differing[1].row, 3); // 4400 with the sums of 2024 only
    EXPECT_EQ(cells(differing[1].fields)[5], "150,00");
    EXPECT_EQ(cells(differing[1].fields)[6], "150,00");
    EXPECT_EQ(accounts.cell(3, 5), "50,00") << "the checked list is not changed";

    // Books of one year: nothing changes against the current-year check.
    wxFileName::Rmdir(db + "/Hauptbuch/HB2023", wxPATH_RMDIR_RECURSIVE);
    lbSpit(listFile(), "4400;Erlöse;EFE;;;50,00;50,00;02.01.2024 09:00:00;50,00;;;;;;;\r\n");
    file->readCSVFile(listFile(), accounts, false);
    EXPECT_TRUE(lbCheckAccountRows(*queries, accounts).empty());
    accounts.setCell(0, 5, "60,00");
    const std::vector<lbCheckedRow> wrong = lbCheckAccountRows(*queries, accounts);
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(cells(wrong[0].fields)[5], "50,00");
}

// "speichern" after a posting made while the dialog was open: the posting's
// sums stay, the account added meanwhile stays, and the corrected account
// gets the sums of all its ledger lines, the new one included.
TEST_F(AccountCheckTest, CorrectionsGoIntoTheListAsItIsNow) {
    lbMemRows shown(15); // the dialog's copy of the file
    file->readCSVFile(listFile(), shown, false);
    wxArrayString numbers;
    for (const lbCheckedRow& r : lbCheckAccountRows(*queries, shown))
        numbers.Add(r.fields[0]);
    ASSERT_EQ(numbers.size(), 2u);

    // Meanwhile: a posting on the live list, and an account added to it.
    lbMemRows record = lbRecordRows({{"1200", "5,00", "4400", "5,00"}});
    ASSERT_EQ(ini->updateKoLi(record, "03.03.2024 14:05:09"), 1);
    addAccounts(accounts, {{"9000", "Neu", "GVR"}});

    EXPECT_EQ(lbApplyAccountCorrections(*queries, numbers, accounts), 2);
    ASSERT_EQ(accounts.rowCount(), 5);
    EXPECT_EQ(accounts.row(1),
              (std::vector<wxString>{"1200", "Bank", "BSA", "", "155,00", "", "-155,00",
                                     "03.03.2024 14:05:09", "5,00", "", "", "", "", "", ""}));
    EXPECT_EQ(accounts.cell(3, 5), "155,00");
    EXPECT_EQ(accounts.cell(3, 7), "03.03.2024 14:05:09");
    EXPECT_EQ(accounts.cell(0, 4), "7,00");
    EXPECT_EQ(accounts.cell(4, 0), "9000");
    EXPECT_EQ(accounts.cell(2, 4), "5,00") << "an account without ledger lines stays as it is";

    // Without a window: the file itself is corrected, its rows kept.
    lbSpit(listFile(), kChart);
    EXPECT_EQ(lbSaveAccountCorrections(*queries, numbers), 4);
    EXPECT_EQ(listLine("4400"), "4400;Erlöse;EFE;;;155,00;155,00;03.03.2024 14:05:09;5,00;;;;;;;");
    EXPECT_EQ(listLine("2000"), "2000;Ohne Blatt;BSA;;5,00;;;;;;;;;;;");
    EXPECT_EQ(lbSlurp(listFile() + ".bak"), kChart);
}
