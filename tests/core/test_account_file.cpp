// The account list's file input and output on the rows interface, the
// accounts of a type, and which import lines become accounts, on a
// temporary database.
#include "core/accounts/lbAccountFile.h"

#include "core/posting/lbIni.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

namespace {
class AccountFileTest : public ::testing::Test, protected lbTestDb {
protected:
    AccountFileTest() : lbTestDb({.now = wxDateTime()}) { EXPECT_TRUE(created); }
    lbMemRows accounts{15};
};
} // namespace

TEST_F(AccountFileTest, LoadSaveAndTheAccountsOfAType) {
    addAccounts(accounts, {{"1000", "Kasse", "BSA"}});
    wxArrayString typed(1, wxString("unchanged"));
    // Before the file exists: nothing of a type, nothing loaded, but saving
    // creates it (accounts typed into a new database are kept).
    EXPECT_EQ(lbAccountsOfType(accounts, typed, "BSA"), 0);
    EXPECT_EQ(cellsOf(typed), (std::vector<wxString>{"unchanged"}));
    EXPECT_EQ(lbLoadAccountList(accounts), 0);
    EXPECT_EQ(accounts.rowCount(), 1);
    EXPECT_EQ(lbSaveAccountList(accounts), 1);
    EXPECT_EQ(lbSlurp(listFile()), "1000;Kasse;BSA;;;;;;;;;;;;;\r\n");

    lbSpit(listFile(), "1200;Bank;BSA;;;;;;;;;;;;;\r\n4400;Erlöse;EFE;;;;;;;;;;;;;\r\n1000;Kasse;BSA;\r\n");
    EXPECT_EQ(lbLoadAccountList(accounts), 3);
    EXPECT_EQ(ini->getKoTy("4400"), 3) << "the account index follows the loaded list";
    EXPECT_EQ(ini->accountList(), &accounts);
    EXPECT_EQ(lbAccountsOfType(accounts, typed, "BSA"), 2);
    EXPECT_EQ(cellsOf(typed), (std::vector<wxString>{"1200|Bank", "1000|Kasse"}));
    EXPECT_EQ(lbAccountsOfType(accounts, typed, "BS"), 0);
    EXPECT_TRUE(typed.empty());

    lbMemRows empty(15);
    EXPECT_EQ(lbSaveAccountList(empty), 0);
    EXPECT_NE(lbSlurp(listFile()), "");
    file->setDB("");
    EXPECT_EQ(lbSaveAccountList(accounts), 0);
    EXPECT_EQ(lbLoadAccountList(empty), 0);
}

TEST_F(AccountFileTest, FailedSaveIsReported) {
    addAccounts(accounts, {{"1000", "Kasse", "BSA"}});
    ASSERT_TRUE(wxFileName::Rmdir(db + "/Konten", wxPATH_RMDIR_RECURSIVE));
    EXPECT_EQ(lbSaveAccountList(accounts), -1);
}

TEST(AccountImport, LinesThatBecomeAccounts) {
    wxArrayString lines;
    for (const char* l :
         {"4711\tKasse\tBSA", "12/3\tFalsch\tBSA", "800", "..\tPunkte\t", "X1\t\"Miete; Büro\"\tEFA"})
        lines.Add(wxString::FromUTF8(l));
    wxArrayString refused;
    const std::vector<wxArrayString> accepted = lbImportAccounts(lines, &refused);
    ASSERT_EQ(accepted.size(), 3u);
    EXPECT_EQ(cellsOf(accepted[0]), (std::vector<wxString>{"4711", "Kasse", "BSA"}));
    EXPECT_EQ(cellsOf(accepted[1]), (std::vector<wxString>{"800", "", ""}));
    EXPECT_EQ(cellsOf(accepted[2]), (std::vector<wxString>{"X1", wxString::FromUTF8("Miete; Büro"), "EFA"}));
    EXPECT_EQ(cellsOf(refused), (std::vector<wxString>{"12/3", ".."}));
}

TEST(AccountImport, SourceItemsOfAFile) {
    wxArrayString items(1, wxString("schon da"));
    // A line without a first field (";ohne Nummer;") gives no item.
    EXPECT_EQ(lbReadImportItems(LODO_TEST_DATA "/acc_import_semicolon.csv", ';', items), 4);
    EXPECT_EQ(cellsOf(items),
              (std::vector<wxString>{"schon da", U("# Kontenrahmen\tAuszug"), U("4000\tUmsatzerlöse"),
                                     U("4400\tErlöse 7 %"), "4830\t"}));
    // With "," the whole line is the first field.
    wxArrayString english;
    EXPECT_EQ(lbReadImportItems(LODO_TEST_DATA "/acc_import_semicolon.csv", ',', english), 5);
    EXPECT_EQ(english[1], U("4000;Umsatzerlöse;19%\t"));
    EXPECT_EQ(lbReadImportItems("/gibt/es/nicht.csv", ';', english), 0);
    EXPECT_EQ(english.size(), 5u);
}
