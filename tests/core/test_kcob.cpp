// Account data queries on small databases built in a temporary directory:
// paths of the account list and ledger sheets, sums and sides of the
// balances, the month filter, the result of a period, opening-balance
// amounts with reversals, field splitting and the account-list check.
#include "core/accounts/lbKCOb.h"

#include "core/accounts/lbConsistency.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kHeader = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;";

// A ledger line of a debit posting to `nr` against `counter`.
std::string debit(const std::string& date, const std::string& nr, const std::string& amount,
                  const std::string& counter = "9999", const std::string& counterType = "BSA") {
    return date + ";" + nr + ";" + amount + ";;;" + counter + ";" + amount + ";" + counterType + ";";
}

// A ledger line of a credit posting to `nr` against `counter`.
std::string credit(const std::string& date, const std::string& nr, const std::string& amount,
                   const std::string& counter = "9999", const std::string& counterType = "BSA") {
    return date + ";;;" + nr + ";" + amount + ";" + counter + ";" + amount + ";" + counterType + ";";
}

// A database directory entered as the open database of the registry's data
// store, the clock fixed to 15 June 2024 and an account index of the test's
// own (account number -> type number).
class KcoTest : public ::testing::Test, protected lbTestDb {
protected:
    KcoTest()
        : lbTestDb({.create = false,
                    .accountIndex = false,
                    .now = wxDateTime(15, wxDateTime::Jun, 2024, 12, 0, 0)}) {}
    void SetUp() override {
        ASSERT_TRUE(wxFileName::Mkdir(db + "/Konten", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    }

    // Writes the account list, one account line per entry, CR LF after each.
    void accounts(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines)
            bytes += l + "\r\n";
        lbSpit(db + "/Konten/Kontenliste.csv", bytes);
    }

    // Writes a ledger sheet (header line first) of an account.
    void sheet(int year, const std::string& typeDir, const std::string& nr,
               const std::vector<std::string>& lines) {
        const wxString dir = db + wxString::Format("/Hauptbuch/HB%d/", year) + wxString::FromUTF8(typeDir);
        ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        std::string bytes = kHeader + "\r\n";
        for (const auto& l : lines)
            bytes += l + "\r\n";
        lbSpit(dir + "/Konto_" + wxString::FromUTF8(nr) + ".csv", bytes);
    }

    std::map<wxString, int> index;
    lbKCOb kco{[this](const wxString& nr) {
        auto it = index.find(nr);
        return it == index.end() ? -1 : it->second;
    }};
};

TEST_F(KcoTest, AccountListFileIsFoundOnlyWithDatabaseAndFile) {
    wxString path = "stale";
    EXPECT_FALSE(kco.getKFile(path));
    EXPECT_EQ(path, db + "/Konten/Kontenliste.csv"); // the path is set even when the file is missing

    accounts({"1000;Kasse;BSA;;"});
    EXPECT_TRUE(kco.getKFile(path));
    EXPECT_EQ(path, db + "/Konten/Kontenliste.csv");

    file->setDB("");
    EXPECT_FALSE(kco.getKFile(path));
    EXPECT_EQ(path, "");
    wxString dir = "stale";
    EXPECT_FALSE(kco.getKoMain(dir, 2024));
    EXPECT_EQ(dir, "");
    wxString name;
    EXPECT_FALSE(kco.datName(name, "BSA", "1000", 2024));
}

TEST_F(KcoTest, LedgerDirectoriesFollowYearAndTypeCode) {
    wxString dir;
    ASSERT_TRUE(kco.getKoMain(dir, 0)); // 0: the clock's year
    EXPECT_EQ(dir, db + "/Hauptbuch/HB2024");
    EXPECT_TRUE(wxFileName::DirExists(dir));
    ASSERT_TRUE(kco.getKoMain(dir, 1999));
    EXPECT_EQ(dir, db + "/Hauptbuch/HB1999");
    EXPECT_TRUE(wxFileName::DirExists(dir));

    index = {{"1000", 0}, {"4400", 2}, {"7000", 5}};
    struct Case {
        const char* type;
        const char* number;
        const char* dir; // nullptr: refused
    };
    const Case cases[] = {
        {"BSA", "1000", "Aktiva"}, {"BSP", "0600", "Passiva"},  {"EFA", "4400", "Aufwand"},
        {"EFE", "8400", "Ertrag"}, {"GVR", "9000", "Ergebnis"}, {"DIV", "7000", "Sonst"},
        {"bsa", "1000", "Sonst"},  {"", "1000", "Aktiva"},      {"", "4400", "Aufwand"},
        {"", "7000", "Sonst"},     {"", "5555", nullptr}, // not in the index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.number);
        wxString name = "stale";
        const bool ok = kco.datName(name, c.type, c.number, 2023);
        if (c.dir == nullptr) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        const wxString typeDir = db + "/Hauptbuch/HB2023/" + c.dir;
        EXPECT_EQ(name, typeDir + "/Konto_" + c.number + ".csv");
        EXPECT_TRUE(wxFileName::DirExists(typeDir));
        EXPECT_FALSE(wxFileName::FileExists(name)); // the sheet is only named, not made
    }
}

TEST_F(KcoTest, AccountNumbersThatAreNoPlainFileNamePartAreRefused) {
    // Bait: a ledger-like file that a path climbing out of the type directory
    // would reach; Aktiva/Konto_ exists so that such a path resolves.
    ASSERT_TRUE(
        wxFileName::Mkdir(db + "/Hauptbuch/HB2024/Aktiva/Konto_", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(db + "/Hauptbuch/Evil.csv",
           kHeader + "\r\n" + debit("01.01.2024 10:00:00", "x", "999,00") + "\r\n");
    const wxString climbing = "/../../../Evil";
    wxString name;
    ASSERT_TRUE(wxFileName::FileExists(db + "/Hauptbuch/HB2024/Aktiva/Konto_" + climbing + ".csv"));

    const wxString refused[] = {climbing,
                                "a/b",
                                "a\\b",
                                ".",
                                "..",
                                " .. ",
                                "",
                                "   ",
                                "44\t00",
                                "44\n00",
                                wxString(wxUniChar(0x7F)),
                                wxString(wxUniChar(0x85))};
    for (const wxString& nr : refused) {
        SCOPED_TRACE(nr.utf8_string());
        index[nr] = 0;
        name = "stale";
        EXPECT_FALSE(kco.datName(name, "BSA", nr, 2024));
        EXPECT_FALSE(kco.datName(name, "", nr, 2024));
        EXPECT_EQ(name, "");
        EXPECT_FALSE(kco.getData(nr, "BSA", 2024, -1));
        wxArrayString line;
        line.Add(nr);
        EXPECT_FALSE(kco.checkLine(line, 2024));
    }

    // In a balance list such an account shows, but without amount and side.
    accounts({"/../../../Evil;Trick;BSA;"});
    lbMemRows list(5);
    EXPECT_EQ(kco.readTyLi(&list, "BSA", 2024, -1), 1);
    EXPECT_EQ(cellsOf(list), (std::vector<std::vector<wxString>>{{climbing, "Trick", "BSA", "", ""}}));
    EXPECT_EQ(kco.salSum(), 0);

    // Numbers that merely look odd are plain file-name parts.
    const wxString plain[] = {"1000", " 1000", "10.00", "...", "K-1 a", wxString::FromUTF8("Bür")};
    for (const wxString& nr : plain) {
        SCOPED_TRACE(nr.utf8_string());
        EXPECT_TRUE(kco.datName(name, "BSA", nr, 2024));
    }
}

TEST_F(KcoTest, BalancesOfOneTypeGiveSideAndAmount) {
    accounts({
        "1000;Kasse;BSA;;100,00;40,00;-60,00;;;;;;;;;",
        "1010;Bank;BSA;;",
        "1020;Postbank;BSA;;",            // no ledger sheet
        "1030;\"Sparkasse; Giro\";BSA;;", // a quoted name holding ";"
        "4400;Miete;EFA;;",               // another type
        "1040;kurz",                      // fewer than 3 fields
        "",
        "1050;Tagesgeld;BSA ;;", // trailing blank of the type field is trimmed
        "1060;Depot;BSAX;;",
    });
    const std::string d = "03.03.2024 14:05:09";
    sheet(2024, "Aktiva", "1000", {debit(d, "1000", "100,00"), credit(d, "1000", "40,00")});
    sheet(2024, "Aktiva", "1010",
          {debit(d, "1010", "50,00"), credit(d, "1010", "20,00"), credit(d, "1010", "30,00")});
    sheet(2024, "Aktiva", "1030", {credit(d, "1030", "75,50"), debit(d, "1030", "0,29")});
    sheet(2024, "Aktiva", "1050", {debit(d, "1050", "12,5")});
    sheet(2024, "Aufwand", "4400", {debit(d, "4400", "999,00")});

    const std::vector<std::vector<wxString>> expected = {
        {"1000", "Kasse", "BSA", "60,00", "S"},     {"1010", "Bank", "BSA", "0,00", "N"},
        {"1020", "Postbank", "BSA", "", ""},        {"1030", "Sparkasse. Giro", "BSA", "75,21", "H"},
        {"1050", "Tagesgeld", "BSA", "12,50", "S"},
    };
    const int64_t magnitudes = 6000 + 0 + 7521 + 1250;

    lbMemRows list(5);
    list.setCell(list.appendRow(), 0, "old row"); // replaced by the query
    EXPECT_EQ(kco.readTyLi(&list, "BSA", 2024, -1), 5);
    EXPECT_EQ(cellsOf(list), expected);
    EXPECT_EQ(kco.salSum(), magnitudes);

    EXPECT_EQ(kco.readTyLi(nullptr, "BSA", 2024, -1), 5);
    std::vector<wxString> lines;
    for (const auto& row : expected)
        lines.push_back(row[0] + ";" + row[1] + ";" + row[2] + ";" + row[3] + ";" + row[4] + ";");
    EXPECT_EQ(cellsOf(kco.resultLines()), lines);
    EXPECT_EQ(kco.salSum(), magnitudes);

    // Another year has no sheets: every account of the type, none with an amount.
    EXPECT_EQ(kco.readTyLi(nullptr, "BSA", 2023, -1), 5);
    EXPECT_EQ(kco.resultLines()[0], "1000;Kasse;BSA;;;");
    EXPECT_EQ(kco.salSum(), 0);
}

// Several types at once give each type the rows it gets alone; accounts
// without a sheet in the listed type directory, one whose number is no
// ASCII (its sheet is opened by name) and a year without sheet directories
// are among them.
TEST_F(KcoTest, SeveralTypesAtOnceGiveEachTheRowsOfItsOwnQuery) {
    const std::string ka = "Kä"; // "Kä"
    accounts({"1000;Kasse;BSA;", "1010;Bank;BSA;", "4400;Miete;EFA;", ka + ";Kasse 2;BSA;", "4410;Strom;EFA;",
              "8400;Erlöse;EFE;"});
    const std::string d = "03.03.2024 14:05:09";
    sheet(2024, "Aktiva", "1000", {debit(d, "1000", "100,00"), credit(d, "1000", "40,00")});
    sheet(2024, "Aktiva", ka, {credit(d, ka, "7,25")});
    sheet(2024, "Aufwand", "4410", {debit(d, "4410", "12,34")});
    const std::vector<wxString> types = {"BSA", "EFA", "EFE"};
    const wxString text = wxString::FromUTF8(lbSlurp(db + "/Konten/Kontenliste.csv"));

    for (int year : {2024, 2023}) {
        SCOPED_TRACE(year);
        std::vector<lbCells> alone;
        for (const wxString& type : types) {
            lbMemRows list(5);
            kco.readTyLi(&list, type, year, -1);
            alone.push_back(cellsOf(list));
        }
        std::vector<lbMemRows> lists(types.size(), lbMemRows(5));
        std::vector<lbRows*> targets;
        for (lbMemRows& list : lists)
            targets.push_back(&list);
        EXPECT_EQ(kco.readTyLists(targets, types, year, -1, text), (std::vector<int>{3, 2, 1}));
        for (std::size_t t = 0; t < types.size(); ++t)
            EXPECT_EQ(cellsOf(lists[t]), alone[t]) << types[t];
        if (year == 2024) {
            EXPECT_EQ(alone[0], (lbCells{{"1000", "Kasse", "BSA", "60,00", "S"},
                                         {"1010", "Bank", "BSA", "", ""},
                                         {U(ka.c_str()), "Kasse 2", "BSA", "7,25", "H"}}));
        }
    }
}

// The byte scanner counts every line as the decoded reading does. Lines of
// many forms are written after a first line that moves them to every place
// of the scanner's 64-byte chunks, filled to trimmed lengths around 64, with
// trailing blanks and every line end; each sheet is summed as ASCII (the
// scanner) and with a Latin-1 line added that counts nothing (the decoded
// reading). A NUL in a field sends the sheet to the decoded reading.
TEST_F(KcoTest, ByteScannerCountsAsTheDecodedReading) {
    const std::vector<std::string> forms = {
        "01.03.2024 10:00:00;1000;12,34;;;9999;12,34;BSA;", // the engine's debit line
        "01.03.2024 10:00:00;;;1000;7,05;9999;7,05;BSA;",   // its credit line
        "01.03.2024;1000;5,00",                             // three fields, no final ";"
        "01.03.2024;1000;5,00 ;;3,00",                      // blanks, credit at the end
        "01.03.2024;1000;;;",                               // a final ";" opens no field
        "01.03.2024;x;12345678,90;;1,5",                    // eight digits, a short amount
        "01.03.2024;x;123456789,01;;-2,00;",                // nine digits, a sign
        "01.03.2024;x;\"1;2\";;4,00;",                      // a quoted ";"
        "0123456789",                                       // ten characters: no line
        "02.04.2024;x;1,00;;",                              // another month
    };
    const std::string fill = ";" + std::string(80, 'T');
    auto check = [&](const std::string& text, const std::string& what) {
        const wxString ascii = db + "/ascii.csv";
        const wxString latin1 = db + "/latin1.csv";
        lbSpit(ascii, text);
        lbSpit(latin1, text + "\xE4\r\n");
        for (int month : {-1, 2}) {
            lbSheetSum bytes;
            lbSheetSum decoded;
            ASSERT_TRUE(bytes.sum(ascii, month));
            ASSERT_TRUE(decoded.sum(latin1, month));
            EXPECT_EQ(bytes.debit(), decoded.debit()) << what << " month " << month;
            EXPECT_EQ(bytes.credit(), decoded.credit()) << what << " month " << month;
            EXPECT_EQ(bytes.counted(), decoded.counted()) << what << " month " << month;
            EXPECT_EQ(bytes.lastLine(), decoded.lastLine()) << what << " month " << month;
        }
    };
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        for (std::size_t shift = 0; shift < 64; shift += 7) {
            for (std::size_t length : {11, 40, 63, 64, 65}) {
                for (const std::string trail : {"", " \t"}) {
                    std::string text = std::string(shift, 'x') + end;
                    for (const std::string& form : forms) {
                        std::string line = form;
                        if (line.size() < length && line.size() > 10)
                            line += fill.substr(0, length - line.size());
                        text += line + trail + end;
                    }
                    check(text, "end " + std::to_string(end.size()) + " shift " + std::to_string(shift) +
                                    " length " + std::to_string(length) + " trail " +
                                    std::to_string(trail.size()));
                }
            }
        }
    }
    check(std::string("01.03.2024;x;1,\0 ;;2,00;\r\n", 26), "NUL");
}

// Summing many sheets at once (large enough to be shared among threads)
// gives every sheet what summing it alone gives, in the order asked for: a
// missing file is unread, a Latin-1 sheet counts through its decoded text.
TEST_F(KcoTest, SheetsSummedTogetherEqualSheetsSummedAlone) {
    const wxString dir = db + "/Hauptbuch/HB2024/Aktiva";
    ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    std::vector<wxString> files;
    for (int f = 0; f < 12; ++f) {
        std::string bytes = kHeader + "\r\n";
        const int lines = f % 3 == 0 ? 30000 : 500 * (f + 1); // some large, some small
        for (int i = 0; i < lines; ++i) {
            const std::string amount = lbBiFi::forVal(1 + (i * 7919 + f) % 900000).utf8_string();
            const std::string date =
                "0" + std::to_string(1 + i % 9) + ".0" + std::to_string(1 + f % 9) + ".2024 10:00:00";
            bytes += (i % 2 == 0 ? debit(date, "1000", amount) : credit(date, "1000", amount)) + "\r\n";
        }
        if (f == 4)
            bytes += "09.04.2024 10:00:00;;;1000;1,00;K\xE4;1,00;BSA;\r\n"; // Latin-1
        files.push_back(dir + wxString::Format("/Konto_%d.csv", 1000 + f));
        lbSpit(files.back(), bytes);
    }
    files.insert(files.begin() + 5, dir + "/Konto_missing.csv");
    for (int month : {-1, 2}) {
        SCOPED_TRACE(month);
        const std::vector<lbSheetTotal> together = lbSumSheets(files, month);
        ASSERT_EQ(together.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            lbSheetSum alone;
            const bool read = alone.sum(files[i], month);
            EXPECT_EQ(together[i].read, read) << files[i];
            EXPECT_EQ(together[i].counted, read && alone.counted()) << files[i];
            EXPECT_EQ(together[i].debit, alone.debit()) << files[i];
            EXPECT_EQ(together[i].credit, alone.credit()) << files[i];
        }
        EXPECT_FALSE(together[5].read);
    }
}

TEST_F(KcoTest, WithoutAccountListNothingIsListed) {
    lbMemRows list(5);
    list.setCell(list.appendRow(), 0, "shown before");
    EXPECT_EQ(kco.readTyLi(&list, "BSA", 2024, -1), 0);
    EXPECT_EQ(list.rowCount(), 1); // the list keeps what it showed

    accounts({"8400;Erlöse;EFE;"});
    sheet(2024, "Ertrag", "8400", {credit("01.02.2024 10:00:00", "8400", "10,00")});
    EXPECT_EQ(kco.readTyLi(nullptr, "EFE", 2024, -1), 1);
    wxRemoveFile(db + "/Konten/Kontenliste.csv");
    EXPECT_EQ(kco.readTyLi(nullptr, "EFE", 2024, -1), 0);
    EXPECT_TRUE(kco.resultLines().empty());
    EXPECT_EQ(kco.salSum(), 0);
    EXPECT_EQ(kco.getSalSum(2024, -1), 0);
}

TEST_F(KcoTest, MonthFilterCountsOnlyLinesOfThatMonth) {
    accounts({"4400;Miete;EFA;", "4410;Strom;EFA;"});
    sheet(2024, "Aufwand", "4400",
          {debit("31.01.2024 23:59:59", "4400", "1,00"), debit("01.02.2024 00:00:00", "4400", "20,00"),
           credit("29.02.2024 12:00:00", "4400", "5,00"), debit("01.03.2024 08:00:00", "4400", "300,00"),
           debit("01.12.2024 08:00:00", "4400", "4000,00"),
           "02.2024 bad date;4400;7000,00;;;1200;7000,00;BSA;", // month not at the 4th/5th character
           "05.02.2024;x",                                      // too few fields
           "05.02.20;;"});                                      // 10 characters: too short
    sheet(2024, "Aufwand", "4410", {debit("15.03.2024 09:00:00", "4410", "50,00")});

    ASSERT_TRUE(kco.getData("4400", "EFA", 2024, 1));
    EXPECT_EQ(kco.debitSum(), 2000);
    EXPECT_EQ(kco.creditSum(), 500);
    EXPECT_EQ(cellsOf(kco.lastLedgerLine()),
              (std::vector<wxString>{"29.02.2024 12:00:00", "", "", "4400", "5,00", "9999", "5,00", "BSA"}));

    ASSERT_TRUE(kco.getData("4400", "EFA", 2024, 11)); // December
    EXPECT_EQ(kco.debitSum(), 400000);

    // The whole year counts every line, the header line with amounts 0.
    ASSERT_TRUE(kco.getData("4400", "EFA", 2024, -1));
    EXPECT_EQ(kco.debitSum(), 100 + 2000 + 30000 + 400000 + 700000);
    EXPECT_EQ(kco.creditSum(), 500);

    EXPECT_EQ(kco.readTyLi(nullptr, "EFA", 2024, 1), 2);
    EXPECT_EQ(cellsOf(kco.resultLines()),
              (std::vector<wxString>{"4400;Miete;EFA;15,00;S;", "4410;Strom;EFA;;;"}));
    EXPECT_EQ(kco.salSum(), 1500);

    // A month without any line: no sums, empty cells.
    EXPECT_FALSE(kco.getData("4400", "EFA", 2024, 4));
    EXPECT_EQ(kco.debitSum(), 0);
    EXPECT_TRUE(kco.lastLedgerLine().empty());
    EXPECT_EQ(kco.readTyLi(nullptr, "EFA", 2024, 4), 2);
    EXPECT_EQ(cellsOf(kco.resultLines()), (std::vector<wxString>{"4400;Miete;EFA;;;", "4410;Strom;EFA;;;"}));
}

TEST_F(KcoTest, LedgerAmountsCountAsGetLWReadsThem) {
    std::vector<std::string> amounts = {"0,29",
                                        "0,01",
                                        "1,15",
                                        "4,35",
                                        "8,95",
                                        "12,5",
                                        "12,",
                                        "100",
                                        "1.234,56",
                                        "-5,00",
                                        " 7,00",
                                        "0,00",
                                        "abc",
                                        "999999999999,99",
                                        "1234567890123,45",
                                        "12,345",
                                        ",50",
                                        "1,2,3"};
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        const int64_t cents = std::uniform_int_distribution<int64_t>(0, 99999999999)(rng) >> (i % 30);
        amounts.push_back(lbBiFi::forVal(cents == 0 ? 1 : cents).utf8_string());
    }
    std::vector<std::string> lines;
    int64_t debits = 0;
    int64_t credits = 0;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const std::string& a = amounts[i];
        const int64_t cents = lbBiFi::getLW(wxString::FromUTF8(a), 100);
        if (i % 2 == 0) {
            lines.push_back(debit("01.01.2024 10:00:00", "1000", a));
            debits += cents;
        } else {
            lines.push_back(credit("01.01.2024 10:00:00", "1000", a));
            credits += cents;
        }
    }
    sheet(2024, "Aktiva", "1000", lines);
    ASSERT_TRUE(kco.getData("1000", "BSA", 2024, -1));
    EXPECT_EQ(kco.debitSum(), debits);
    EXPECT_EQ(kco.creditSum(), credits);
}

// The same sheet in every form the reader accepts sums alike: any line end,
// a byte-order mark, UTF-16, Latin-1 or UTF-8 text beside ASCII. It is long
// enough that lines straddle the reader's blocks, one line is longer than a
// block, one longer than 64 bytes, and one holds a quoted ";".
TEST_F(KcoTest, SheetsSumAlikeInEveryEncodingAndLineEnd) {
    std::vector<std::string> lines = {kHeader};
    int64_t debits = 0;
    int64_t credits = 0;
    for (int i = 0; i < 3000; ++i) {
        const int64_t cents = 1 + (i * 7919) % 500000;
        const std::string amount = lbBiFi::forVal(cents).utf8_string();
        const std::string date =
            (i % 3 == 0 ? "05.02.2024 " : "07.03.2024 ") + std::to_string(10 + i % 10) + ":00:00";
        lines.push_back(i % 2 == 0 ? debit(date, "1000", amount) : credit(date, "1000", amount));
        (i % 2 == 0 ? debits : credits) += cents;
        if (i == 1500) {
            lines.push_back(debit(date, "1000", "1,00", std::string(70000, 'x')));
            debits += 100;
        }
        if (i == 2001) {
            // A quoted field holding ";" is one field; a line of 80 bytes.
            lines.push_back("07.03.2024 12:00:00;\"1000;x\";3,00;;;9999;3,00;BSA;");
            lines.push_back(credit("07.03.2024 12:00:01", "1000", "4,00", std::string(40, 'K')));
            debits += 300;
            credits += 400;
        }
    }
    debits += 250; // the last line, below

    struct Form {
        const char* name;
        const char* lineEnd;
        const char* bom;
        int encoding;            // 0 UTF-8, 1 Latin-1, 2 UTF-16LE
        const char* lastCounter; // counter account of the last line (UTF-8)
    };
    // ASCII sheets take the byte reader's way, the others the decoded one.
    const Form forms[] = {{"CR LF", "\r\n", "", 0, "K9"},
                          {"LF", "\n", "", 0, "K9"},
                          {"CR", "\r", "", 0, "K9"},
                          {"UTF-8 BOM", "\r\n", "\xEF\xBB\xBF", 0, "K9"},
                          {"UTF-8", "\r\n", "", 0, "Kä"},
                          {"Latin-1", "\r\n", "", 1, "Kä"},
                          {"UTF-16LE BOM", "\r\n", "\xFF\xFE", 2, "Kä"}};
    const wxString dir = db + "/Hauptbuch/HB2024/Aktiva";
    ASSERT_TRUE(wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        std::string text;
        for (const auto& l : lines)
            text += l + form.lineEnd;
        text +=
            std::string("09.03.2024 08:00:00;1000;2,50;;;") + form.lastCounter + ";2,50;BSA;" + form.lineEnd;
        const wxString decoded = wxString::FromUTF8(text);
        std::string bytes = form.bom;
        if (form.encoding == 1) {
            const wxScopedCharBuffer latin1 = decoded.mb_str(wxConvISO8859_1);
            bytes.append(latin1.data(), latin1.length());
        } else if (form.encoding == 2) {
            const wxScopedCharBuffer utf16 = decoded.mb_str(wxMBConvUTF16LE());
            bytes.append(utf16.data(), utf16.length());
        } else {
            bytes += text;
        }
        lbSpit(dir + "/Konto_1000.csv", bytes);

        ASSERT_TRUE(kco.getData("1000", "BSA", 2024, -1));
        EXPECT_EQ(kco.debitSum(), debits);
        EXPECT_EQ(kco.creditSum(), credits);
        EXPECT_EQ(cellsOf(kco.lastLedgerLine()),
                  (std::vector<wxString>{"09.03.2024 08:00:00", "1000", "2,50", "", "", U(form.lastCounter),
                                         "2,50", "BSA"}));

        // February holds every third line of the loop (debits and credits).
        int64_t febDebits = 100; // the long line, written beside i = 1500
        int64_t febCredits = 0;
        for (int i = 0; i < 3000; i += 3)
            (i % 2 == 0 ? febDebits : febCredits) += 1 + (i * 7919) % 500000;
        ASSERT_TRUE(kco.getData("1000", "BSA", 2024, 1));
        EXPECT_EQ(kco.debitSum(), febDebits);
        EXPECT_EQ(kco.creditSum(), febCredits);
    }
}

TEST_F(KcoTest, ResultOfAPeriodIsSignedRevenueMinusExpense) {
    accounts({"4400;Miete;EFA;", "4410;Strom;EFA;", "8400;Erlöse 19%;EFE;", "8100;Erlöse frei;EFE;",
              "8200;Provision;EFE;", "1000;Kasse;BSA;"});
    const std::string march = "10.03.2024 10:00:00";
    const std::string april = "10.04.2024 10:00:00";
    sheet(2024, "Ertrag", "8400", {credit(march, "8400", "600,00"), debit(march, "8400", "100,00")});
    // In April an expense account is credited (a purchase discount); it raises the result.
    sheet(2024, "Aufwand", "4400", {debit(march, "4400", "200,00"), credit(april, "4400", "5,00")});
    // In April a revenue account has a debit balance (a sales deduction); it lowers the result.
    sheet(2024, "Ertrag", "8100", {debit(april, "8100", "30,00")});
    sheet(2024, "Aufwand", "4410", {debit(april, "4410", "10,00")});
    sheet(2024, "Aktiva", "1000", {debit(march, "1000", "5000,00")}); // not part of the result

    EXPECT_EQ(kco.getSalSum(2024, 2), 50000 - 20000);
    EXPECT_EQ(kco.getSalSum(2024, 3), -3000 - 1000 + 500);
    EXPECT_EQ(kco.getSalSum(2024, -1), (50000 - 3000) - (19500 + 1000));
    EXPECT_EQ(kco.getSalSum(2024, 5), 0);
    // The result lines are those of the expense accounts, read last.
    EXPECT_EQ(cellsOf(kco.resultLines()), (std::vector<wxString>{"4400;Miete;EFA;;;", "4410;Strom;EFA;;;"}));
}

// A sheet edited by hand can hold amounts of fifty digits (read as the
// largest amount of the type): the balances, the period result, the sums of
// all years and the check add and subtract them wrapping around, without
// undefined behaviour (the sanitizer run fails on a signed overflow), and
// the other accounts keep their amounts.
TEST_F(KcoTest, AbsurdAmountsOfAHandEditedSheetGiveDefinedSums) {
    accounts({"1000;Kasse;BSA;;;;;;;;;;;;;", "1010;Bank;BSA;", "1020;Depot;BSA;;;;;;;;;;;;;",
              "4400;Miete;EFA;", "8400;Erlöse;EFE;"});
    const std::string huge(50, '9');
    const std::string d24 = "03.03.2024 14:05:09";
    const std::string d23 = "03.03.2023 14:05:09";
    sheet(2024, "Aktiva", "1000", {debit(d24, "1000", huge), credit(d24, "1000", "-" + huge)});
    sheet(2023, "Aktiva", "1000", {debit(d23, "1000", huge)});
    sheet(2024, "Aktiva", "1010", {debit(d24, "1010", "10,00")});
    sheet(2024, "Aktiva", "1020", {debit(d24, "1020", huge), credit(d24, "1020", "-" + huge)});
    sheet(2024, "Ertrag", "8400", {credit(d24, "8400", huge)});
    sheet(2024, "Aufwand", "4400", {credit(d24, "4400", huge)});
    const int64_t most = std::numeric_limits<int64_t>::max();
    const int64_t least = std::numeric_limits<int64_t>::min();
    auto wrapped = [](uint64_t v) { return static_cast<int64_t>(v); };

    lbMemRows list(5);
    ASSERT_EQ(kco.readTyLi(&list, "BSA", 2024, -1), 3);
    EXPECT_EQ(list.cell(0, 4), "S");
    EXPECT_EQ((std::vector<wxString>{list.cell(1, 3), list.cell(1, 4)}),
              (std::vector<wxString>{"10,00", "S"}));
    EXPECT_EQ(kco.salSum(), wrapped(2 * (static_cast<uint64_t>(most) - static_cast<uint64_t>(least)) + 1000));

    EXPECT_EQ(kco.getSalSum(2024, -1), wrapped(2 * static_cast<uint64_t>(most)));

    ASSERT_TRUE(kco.getDataAllYears("1000", "BSA"));
    EXPECT_EQ(kco.debitSum(), wrapped(2 * static_cast<uint64_t>(most)));
    EXPECT_EQ(kco.creditSum(), least);

    wxArrayString fields;
    for (const char* f : {"1000", "Kasse", "BSA", "", "", "", ""})
        fields.Add(f);
    index["1000"] = 0;
    ASSERT_TRUE(kco.checkLine(fields, 2024));
    EXPECT_EQ(kco.cmpLine()[KN_SUM_S], lbBiFi::forVal(most));

    // The books' consistency check names the sums it cannot match.
    bool named = false;
    for (const lbInconsistency& item : lbCheckConsistency().items)
        named = named || (item.kind == lbInconsistency::AccountSums && item.account == "1020");
    EXPECT_TRUE(named);
}

class EbkTest : public KcoTest {
protected:
    void SetUp() override {
        KcoTest::SetUp();
        index = {{"8000", 4}};
    }
    void ebkSheet(const std::vector<std::string>& lines) { sheet(2024, "Ergebnis", "8000", lines); }
};

TEST_F(EbkTest, OpeningEntriesSumPerCounterAccountAndReversalsCancel) {
    const std::string d = "01.01.2024";
    ebkSheet({
        // asset 1200 debited 1000,00 against 8000, then reversed
        credit(d, "8000", "1000,00", "1200", "BSA"),
        // liability 0600 credited against 8000 (usual direction)
        debit(d, "8000", "500,00", "0600", "BSP"),
        credit(d, "8000", "250,00", "1000", "BSA"),
        debit(d, "8000", "1000,00", "1200", "BSA"), // the reversal of the first line
        credit(d, "8000", "0,29", "1000", "BSA"),
        // a liability posted the opposite way counts negative
        credit(d, "8000", "100,00", "0700", "BSP"),
        // an unknown type code of three characters counts like an asset
        credit(d, "8000", "7,00", "1600", "DIV"),
        // a missing or longer type code never negates
        "01.01.2024;8000;3,00;;;1700;3,00;",
        "01.01.2024;8000;4,00;;;1800;4,00;Sonst;",
    });

    EXPECT_EQ(kco.readEBKData("8000", 2024, false), 6);
    EXPECT_EQ(cellsOf(kco.resultLines()),
              (std::vector<wxString>{"0600\t500,00", "0700\t-100,00", "1000\t250,29", "1600\t7,00",
                                     "1700\t3,00", "1800\t4,00"}));

    EXPECT_EQ(kco.readEBKData("8000", 2024, true), 6);
    EXPECT_EQ(cellsOf(kco.resultLines()),
              (std::vector<wxString>{"0600\t-500,00", "0700\t100,00", "1000\t-250,29", "1600\t-7,00",
                                     "1700\t-3,00", "1800\t-4,00"}));
}

TEST_F(EbkTest, NoSheetOrUnknownAccountGivesNothing) {
    ebkSheet({credit("01.01.2024", "8000", "1000,00", "1200", "BSA")});
    ASSERT_EQ(kco.readEBKData("8000", 2024, false), 1);
    EXPECT_EQ(kco.readEBKData("8000", 2023, false), 0); // no sheet that year
    EXPECT_TRUE(kco.resultLines().empty());
    ASSERT_EQ(kco.readEBKData("8000", 2024, false), 1);
    EXPECT_EQ(kco.readEBKData("8001", 2024, false), 0); // not in the index
    EXPECT_TRUE(kco.resultLines().empty());
    file->setDB("");
    EXPECT_EQ(kco.readEBKData("8000", 2024, false), 0);
}

TEST_F(EbkTest, SumsStayExactOverManyEntries) {
    std::vector<lbEBKPair> pairs;
    for (int i = 0; i < 300; ++i)
        pairs.push_back({"1000", "0,29", false});
    pairs.push_back({"1100", "0,01", true}); // a net -0,01 is still an amount
    pairs.push_back({"1200", "5,00", false});
    pairs.push_back({"1200", "5,00", true});
    pairs.push_back({"1300", "", false});
    EXPECT_EQ(kco.calEBKSal(pairs), 2);
    EXPECT_EQ(cellsOf(kco.resultLines()), (std::vector<wxString>{"1000\t87,00", "1100\t-0,01"}));
    EXPECT_EQ(kco.calEBKSal({}), 0);
    EXPECT_TRUE(kco.resultLines().empty());
}

TEST(KcoFields, GetArrayStrCutsQuoteAwareAndTrimsTrailingBlanks) {
    struct Case {
        const char* line;
        int index;
        int result;
        std::vector<wxString> fields;
    };
    const Case cases[] = {
        {"1000;\"Kasse; bar\";BSA;", -1, 3, {"1000", "Kasse; bar", "BSA"}},
        {"1000;\"Kasse; bar\";BSA;", 1, 1, {"Kasse; bar"}},
        {"1000;\"\"\"Kasse\"\" bar\";BSA;", 1, 1, {"\"Kasse\" bar"}},
        {"1000;\"Kasse; bar\";BSA;", 2, 1, {"BSA"}},
        {"1000;\"Kasse; bar\";BSA;", 3, 0, {}},
        {"a  ;b\t;  c", -1, 3, {"a", "b", "  c"}},
        {"a;;", -1, 2, {"a", ""}},
        {";", -1, 1, {""}},
        {"", -1, 0, {}},
        {"", 0, 0, {}},
        {"ohne Trenner", -1, 1, {"ohne Trenner"}},
        {"\"offen;x;y", -1, 3, {"\"offen", "x", "y"}}, // no closing quote: plain cuts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " index " + std::to_string(c.index));
        wxArrayString fields;
        fields.Add("stale");
        EXPECT_EQ(lbKCOb::getArrayStr(wxString::FromUTF8(c.line), fields, c.index, ';'), c.result);
        EXPECT_EQ(cellsOf(fields), c.fields);
    }
    wxArrayString fields;
    EXPECT_EQ(lbKCOb::getArrayStr(wxString::FromUTF8("4400,\"Miete, Büro\",EFA,"), fields, -1, ','), 3);
    EXPECT_EQ(fields[1], wxString::FromUTF8("Miete, Büro"));
}

TEST_F(KcoTest, CheckLineRecomputesTheStoredSums) {
    index = {{"1200", 0}, {"1300", 0}, {"1400", 0}};
    sheet(2024, "Aktiva", "1200",
          {debit("03.03.2024 14:05:09", "1200", "100,00"), debit("04.03.2024 09:00:00", "1200", "20,00"),
           credit("05.03.2024 10:11:12", "1200", "30,00")});
    sheet(2024, "Aktiva", "1300",
          {credit("03.03.2024 14:05:09", "1300", "12,50"), debit("06.03.2024 11:00:00", "1300", "12,50")});
    sheet(2023, "Aktiva", "1400", {debit("03.03.2023 14:05:09", "1400", "1,00")});

    auto fieldsOf = [](const char* line) {
        wxArrayString f;
        lbKCOb::getArrayStr(wxString::FromUTF8(line), f, -1, ';');
        return f;
    };

    // Stored "Summe S" 100,00 while the sheet holds debits of 120,00.
    const wxArrayString wrong =
        fieldsOf("1200;Bank;BSA;Giro;100,00;30,00;-70,00;03.03.2024 14:05:09;100,00;5,00;"
                 "01.01.2024;S;;;;");
    EXPECT_TRUE(kco.checkLine(wrong, 2024));
    EXPECT_EQ(cellsOf(kco.cmpLine()),
              (std::vector<wxString>{"1200", "Bank", "BSA", "Giro", "120,00", "30,00", "-90,00",
                                     "05.03.2024 10:11:12", "30,00", "5,00", "01.01.2024", "S", "", "", ""}));
    EXPECT_EQ(kco.debitSum(), 0); // the sums are used up
    EXPECT_EQ(kco.creditSum(), 0);

    // The recomputed line itself agrees.
    EXPECT_FALSE(kco.checkLine(kco.cmpLine(), 2024));

    // Equal sums: "Saldo" 0,00; the last line is a debit, its amount is field 2.
    const wxArrayString even = fieldsOf("1300;Kasse;BSA;;12,50;12,50;0,00;06.03.2024 11:00:00;12,50;");
    EXPECT_FALSE(kco.checkLine(even, 2024));
    EXPECT_EQ(cellsOf(kco.cmpLine()), (std::vector<wxString>{"1300", "Kasse", "BSA", "", "12,50", "12,50",
                                                             "0,00", "06.03.2024 11:00:00", "12,50"}));
    // Each of the five compared fields alone makes a difference.
    for (int f = 4; f <= 8; ++f) {
        SCOPED_TRACE(f);
        wxArrayString changed = even;
        changed[f] += "1";
        EXPECT_TRUE(kco.checkLine(changed, 2024));
    }
    // A field beyond "Letzte Buchung" is copied, not compared.
    wxArrayString longer = even;
    longer.Add("99,00");
    EXPECT_FALSE(kco.checkLine(longer, 2024));
    EXPECT_EQ(kco.cmpLine().back(), "99,00");

    // Booked only in an earlier year, not in the index, no fields: never reported.
    EXPECT_FALSE(kco.checkLine(fieldsOf("1400;Alt;BSA;;"), 2024));
    EXPECT_TRUE(kco.checkLine(fieldsOf("1400;Alt;BSA;;"), 2023));
    EXPECT_FALSE(kco.checkLine(fieldsOf("1500;Neu;BSA;;9,00;"), 2024));
    EXPECT_FALSE(kco.checkLine(wxArrayString(), 2024));
    // Year 0 is the current year (2024 by the clock).
    EXPECT_TRUE(kco.checkLine(wrong, 0));
}

TEST_F(KcoTest, FillCmpDataOnAShortStoredLine) {
    index = {{"1200", 0}};
    sheet(2024, "Aktiva", "1200", {debit("03.03.2024 14:05:09", "1200", "7,00")});
    ASSERT_TRUE(kco.getData("1200", "", 2024, -1));
    wxArrayString stored;
    stored.Add("1200");
    EXPECT_TRUE(kco.fillCmpData(stored));
    EXPECT_EQ(cellsOf(kco.cmpLine()), (std::vector<wxString>{"1200", "", "", "", "7,00", "", "-7,00",
                                                             "03.03.2024 14:05:09", "7,00"}));
}

// The default object asks the posting engine's account index of the registry.
TEST_F(KcoTest, DefaultObjectUsesTheRegistrysAccountIndex) {
    lbMemRows rows(KN_COUNT);
    addAccounts(rows, {{"1200", "Bank", "BSA"}, {"4400", "Miete", "EFA"}, {"7000", "Div", "DIV"}});
    lbIni ini;
    ASSERT_EQ(ini.readIniLi(&rows), 3);
    lbIni* savedIni = lbF->ini;
    lbF->ini = &ini;
    lbKCOb byIndex;
    wxString name;
    EXPECT_TRUE(byIndex.datName(name, "", "4400", 2024));
    EXPECT_EQ(name, db + "/Hauptbuch/HB2024/Aufwand/Konto_4400.csv");
    EXPECT_TRUE(byIndex.datName(name, "", "7000", 2024));
    EXPECT_EQ(name, db + "/Hauptbuch/HB2024/Sonst/Konto_7000.csv");
    EXPECT_FALSE(byIndex.datName(name, "", "9999", 2024));

    sheet(2024, "Aktiva", "1200", {debit("03.03.2024 14:05:09", "1200", "100,00")});
    wxArrayString stored;
    lbKCOb::getArrayStr("1200;Bank;BSA;;;;;;;", stored, -1, ';');
    EXPECT_TRUE(byIndex.checkLine(stored, 2024));
    EXPECT_EQ(byIndex.cmpLine()[KN_SUM_S], "100,00");
    lbF->ini = savedIni;
}

TEST(KcoDefault, WithoutAccountIndexEveryAccountIsUnknown) {
    lbTempDir tmp;
    lbFile file(nullptr);
    file.setDB(tmp.path());
    lbFile* savedFile = lbF->file;
    lbIni* savedIni = lbF->ini;
    lbF->file = &file;
    lbF->ini = nullptr;
    lbKCOb kco;
    wxString name;
    EXPECT_FALSE(kco.datName(name, "", "1000", 2024));
    EXPECT_TRUE(kco.datName(name, "EFA", "1000", 2024));
    EXPECT_EQ(name, tmp.path() + "/Hauptbuch/HB2024/Aufwand/Konto_1000.csv");
    lbF->file = savedFile;
    lbF->ini = savedIni;
}

} // namespace
