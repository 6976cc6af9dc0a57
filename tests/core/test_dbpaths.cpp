// The database's file layout: the order of the checks of a ledger sheet's
// path, the writer's directories, and the writer and the readers agreeing on
// every sheet because all of them ask the same place.
#include "core/accounts/lbKCOb.h"
#include "core/ledger/lbLedger.h"
#include "core/posting/lbIni.h"
#include "core/store/lbDbPaths.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

namespace {

class DbPathsTest : public ::testing::Test, protected lbTestDb {};

} // namespace

TEST(DbPaths, LedgerSheetChecksInOneOrder) {
    struct Case {
        const char* db;
        const char* number;
        int type;
        lbSheetPlace place;
    };
    const Case cases[] = {
        {"", "../x", -1, lbSheetPlace::noDatabase},       // no database first
        {"/b", "", 0, lbSheetPlace::badNumber},           // nothing typed
        {"/b", "../x", -1, lbSheetPlace::unknownAccount}, // then the account index
        {"/b", "../x", 0, lbSheetPlace::badNumber},       // then the file name
        {"/b", "1200", 6, lbSheetPlace::unknownAccount},  // no such type
        {"/b", "1200", 0, lbSheetPlace::ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.db) + " " + c.number);
        wxString path = "unchanged";
        EXPECT_EQ(lbDbPaths(c.db).ledgerSheet(path, c.number, c.type, 2024), c.place);
        EXPECT_EQ(path,
                  c.place == lbSheetPlace::ok ? "/b/Hauptbuch/HB2024/Aktiva/Konto_1200.csv" : "unchanged");
    }
}

TEST(DbPaths, NamesOfTheLayout) {
    const lbDbPaths paths("/b");
    EXPECT_EQ(paths.accountList(), "/b/Konten/Kontenliste.csv");
    EXPECT_EQ(paths.journal(2, 2024), U("/b/Journal/März_2024.csv"));
    EXPECT_EQ(paths.journal(12, 2024), "");
    EXPECT_EQ(paths.ledgerTypeDir(2023, 5), "/b/Hauptbuch/HB2023/Sonst");
    EXPECT_EQ(paths.balanceFile(2, 2024, 0), "/b/Salden/SD2024/Monate/Januar_Aufwand.csv");
    EXPECT_EQ(paths.balanceFile(3, 2024, -1), "/b/Salden/SD2024/Ertrag.csv");
    EXPECT_EQ(paths.balanceFile(3, 2024, -2), "");
    EXPECT_EQ(paths.structureDir(0), "/b/Bilanz/XML");
    EXPECT_EQ(paths.structureDir(1), "/b/Bilanz/BDF");
    EXPECT_EQ(paths.htmlDir(true), "/b/Html/Archiv");
    EXPECT_EQ(paths.intentFile(), "/b/.lodo-intent");
    EXPECT_EQ(lbDbPaths("").accountList(), "");
    EXPECT_EQ(lbDbPaths("").balanceFile(0, 2024, -1), "");

    // Sheet and year names read back.
    EXPECT_EQ(lbDbPaths::sheetAccount(lbDbPaths::sheetFileName("1200")), "1200");
    EXPECT_EQ(lbDbPaths::sheetAccount("/b/Hauptbuch/HB2024/Aktiva/Konto_7.1.csv"), "7.1");
    EXPECT_EQ(lbDbPaths::sheetAccount("Konto_1200.csv.bak"), "");
    EXPECT_EQ(lbDbPaths::ledgerYearOf(lbDbPaths::ledgerYearName(2024)), 2024);
    for (const char* name : {"HB24", "HB20245", "HBx024", "hb2024", "XB2024"})
        EXPECT_EQ(lbDbPaths::ledgerYearOf(name), 0) << name;
}

TEST_F(DbPathsTest, WriterMakesTheDirectoriesAndNamesOneThatFails) {
    const lbDbPaths paths(db);
    wxString path;
    wxString failed;
    ASSERT_EQ(paths.ledgerSheetForWriter(path, "1200", 0, 2024, &failed), lbSheetPlace::ok);
    EXPECT_TRUE(wxFileName::DirExists(db + "/Hauptbuch/HB2024/Aktiva"));
    EXPECT_FALSE(wxFileName::FileExists(path));

    // A file where the year's directory should be: that directory is named.
    lbSpit(db + "/Hauptbuch/HB2025", "kein Verzeichnis");
    path = "unchanged";
    EXPECT_EQ(paths.ledgerSheetForWriter(path, "1200", 0, 2025, &failed), lbSheetPlace::dirFailed);
    EXPECT_EQ(failed, db + "/Hauptbuch/HB2025");
    EXPECT_EQ(path, "unchanged");
}

// The engine writes a sheet of every type; the ledger window, the account
// queries and the consistency check find the same file.
TEST_F(DbPathsTest, WriterAndReadersAgreeOnEverySheet) {
    lbMemRows accounts(15);
    addAccounts(accounts, {{"1200", "Bank", "BSA"},
                           {"3000", "Darlehen", "BSP"},
                           {"4400", "Aufwand", "EFA"},
                           {"8400", "Erlöse", "EFE"},
                           {"9000", "Ergebnis", "GVR"},
                           {"7100", "Sonstiges", "DIV"}});
    ASSERT_EQ(ini->readIniLi(&accounts), 6);
    lbKCOb queries;
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const wxString number = accounts.cell(r, 0);
        SCOPED_TRACE(number.ToStdString());
        wxString written, ledger, byType, byIndex;
        ASSERT_TRUE(ini->datName(written, number, 2023));
        lbSpit(written, "Datum;\r\n");
        EXPECT_EQ(lbLedgerSheetPath(ledger, number, 2023), lbSheetStatus::loaded);
        ASSERT_TRUE(queries.datName(byType, accounts.cell(r, 2), number, 2023));
        ASSERT_TRUE(queries.datName(byIndex, wxString(), number, 2023));
        EXPECT_EQ(ledger, written);
        EXPECT_EQ(byType, written);
        EXPECT_EQ(byIndex, written);
    }
    EXPECT_EQ(queries.ledgerYears(), std::vector<int>{2023});
}
