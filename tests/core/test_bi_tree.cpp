// The balance-sheet model: side sums with the period result, the difference
// and "davon" lines on given balances, the opening sheet, prefixes and load
// limits, saving both sides into one file.
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbBiTree.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbFileIO.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Level comes first here, though it is the last member of lbStLineOut, so that the tables below
// read as an outline. The defaults suit a heading: type BSA and no accounts.
lbStLineOut L(int level, char code, const char* name, const char* type = "BSA", const char* accounts = "") {
    return {wxUniChar(code), U(name), type, accounts, level};
}

// Builds a complete file in memory with Aktiva before Passiva, using the same writer functions for
// both sides. The order and spacing must match what xmlText produces, because the saving test
// compares a loaded sheet's text with this result byte for byte.
std::string sheetFile(const wxString& rootName, const std::vector<lbStLineOut>& aktiva,
                      const std::vector<lbStLineOut>& passiva) {
    return lbToUtf8(lbStFrameHead(rootName) + lbStSideHead("Aktiva") + lbStWriteLines(aktiva, 'W') +
                    lbStSideHead("Passiva") + lbStWriteLines(passiva, 'W') + lbStFrameEnd());
}

// Collects the shown text of each line, prefix included, in load order. Dropped lines have no
// index, so they leave no gap in the result.
std::vector<wxString> texts(const lbStTree& tree) {
    std::vector<wxString> out;
    for (int i = 0; i < tree.lineCount(); ++i)
        out.push_back(tree.displayText(i));
    return out;
}

// The entry 0200:50 puts only half of that account on the line: an opening amount of 1000,00 shows
// as 500,00 and the other half is reported as unassigned. Tests address these lines by index, for
// instance 4 for the sum line.
const std::vector<lbStLineOut> kAktiva = {
    L(0, 'A', "Anlagevermögen", "BSA", "0200:50;"), L(0, 'A', "Umlaufvermögen"),
    L(1, 'U', "Forderungen", "BSA", "2400;"), L(1, 'U', "Bank", "BSA", "2800;2810;"),
    L(0, 'S', "Summe Aktiva", "NNN")};
// Account 4400 stands on three lines, but only the U line shows its amount; the T line takes the
// period result and the E line the difference. Account 4200 is both in the U line and in the
// "davon" line below it, and counts once in the side sum. Index 4, the "davon" line, is the one
// edited in the saving test.
const std::vector<lbStLineOut> kPassiva = {
    L(0, 'A', "Eigenkapital", "BSP"),
    L(1, 'T', "Jahresüberschuss", "NNN", "4400;"), // a T line never shows account amounts
    L(0, 'A', "Verbindlichkeiten", "BSP"),
    L(1, 'U', "gegenüber Kreditinstituten", "BSP", "4200;4250;"),
    L(2, 'n', "davon kurzfristig", "BSP", "4200;"),
    L(1, 'U', "aus Lieferungen und Leistungen", "BSP", "4400;"),
    L(0, 'E', "Differenz", "NNN", "4400;"),
    L(0, 'S', "Summe Passiva", "NNN")};

} // namespace

TEST(BalanceSheet, SideSumsOnGivenBalancesAndTheOpeningSheet) {
    lbBiDa data;
    data.setALines(
        fieldsOf({"2400;Ford;BSA;1100,00;S;", "2800;Bank;BSA;5000,00;S;", "2810;Bank 2;BSA;300,00;H;"}), 1);
    data.setELines(
        fieldsOf({"4200;KI kurz;BSP;1500,00;H;", "4250;KI lang;BSP;500,00;H;", "4400;LuL;BSP;2000,00;H;"}),
        1);
    // Income less expense in cents: 3000,00 H minus 200,00 S minus 1000,00 S gives 1800,00.
    // Account 6002 has an empty amount and adds nothing.
    const int64_t result =
        lbBiCalOb::periodResult(fieldsOf({"5000;U;EFE;3000,00;H;", "5001;B;EFE;200,00;S;"}),
                                fieldsOf({"6000;R;EFA;1000,00;S;", "6002;N;EFA;;;"}));
    EXPECT_EQ(result, 180000);

    lbBiSheet sheet(data);
    ASSERT_EQ(sheet.loadBytes(sheetFile("Test.xml", kAktiva, kPassiva)), lbStLoad::Loaded);
    // A null second argument makes the sheet use the balance lines held in data; a pointer to
    // opening amounts takes their place in the later call.
    sheet.compute(result, nullptr);
    lbMemRows rows(ST_COLUMNS);
    sheet.aktiva().fillRows(rows);
    // 0200 is not among the given balances, so the first line stays empty. Bank nets its two
    // accounts, 5000,00 S less 300,00 H, and the side comes to 1100,00 + 4700,00 = 5800,00.
    EXPECT_EQ(cellsOf(rows), (lbCells{{U("A.  Anlagevermögen"), "", "", ""},
                                      {U("B.  Umlaufvermögen"), "", "", ""},
                                      {"1.  Forderungen", "", "", "1100,00"},
                                      {"2.  Bank", "", "", "4700,00"},
                                      {"Summe Aktiva", "", "", "5800,00"}}));
    // The same rows object is filled again, so fillRows has to replace the earlier rows; appended
    // ones would break the exact comparison.
    sheet.passiva().fillRows(rows);
    // On this side H amounts count as positive. The sum is 1800,00 + 2000,00 + 2000,00 = 5800,00;
    // the 1500,00 of the "davon" line sits in its own column and is not added again. A difference
    // of 0 is shown as an empty cell.
    EXPECT_EQ(cellsOf(rows), (lbCells{{"A.  Eigenkapital", "", "", ""},
                                      {U("I.  Jahresüberschuss"), "", "", "1800,00"},
                                      {"B.  Verbindlichkeiten", "", "", ""},
                                      {U("1.  gegenüber Kreditinstituten"), "", "", "2000,00"},
                                      {" davon kurzfristig", "1500,00", "", ""},
                                      {"2.  aus Lieferungen und Leistungen", "", "", "2000,00"},
                                      {"Differenz", "", "", ""},
                                      {"Summe Passiva", "", "", "5800,00"}}));
    EXPECT_EQ(sheet.aktiva().sideSum(), 580000);
    EXPECT_EQ(sheet.passiva().sideSum(), 580000);
    EXPECT_EQ(sheet.passiva().difference(), 0);

    // The opening sheet: amounts with their own sign, no period result, the
    // difference is what the Passiva side lacks.
    const wxArrayString opening = fieldsOf({"0200\t1000,00", "2800\t5000,00", "4400\t-200,00"});
    // The result is passed here too, yet the T line must stay empty in the opening sheet.
    sheet.compute(result, &opening);
    EXPECT_EQ(sheet.aktiva().cell(0, ST_SUM), "500,00");
    EXPECT_EQ(sheet.aktiva().cell(4, ST_SUM), "5500,00");
    sheet.passiva().fillRows(rows);
    // Aktiva is 5500,00 and Passiva holds only -200,00, so the difference is 5500,00 - (-200,00) =
    // 5700,00, and adding it brings the Passiva sum to 5500,00. The row for unassigned amounts is
    // not a line of the file: fillRows yields nine rows for eight lines.
    EXPECT_EQ(cellsOf(rows), (lbCells{{"A.  Eigenkapital", "", "", ""},
                                      {U("I.  Jahresüberschuss"), "", "", ""},
                                      {"B.  Verbindlichkeiten", "", "", ""},
                                      {U("1.  gegenüber Kreditinstituten"), "", "", ""},
                                      {" davon kurzfristig", "", "", ""},
                                      {"2.  aus Lieferungen und Leistungen", "", "", "-200,00"},
                                      {"Differenz", "", "", "5700,00"},
                                      {"davon nicht zugeordnet:", "-500,00", "", ""},
                                      {"Summe Passiva", "", "", "5500,00"}}));
    // Half of 0200's opening amount is on no line; an account the balance
    // lines do not know counts as an asset.
    ASSERT_EQ(sheet.aktiva().unassigned().size(), 1u);
    EXPECT_EQ(sheet.aktiva().unassigned()[0].number, "0200");
    EXPECT_EQ(sheet.aktiva().unassigned()[0].cents, 50000);
    EXPECT_TRUE(sheet.aktiva().unassigned()[0].partly);
    EXPECT_EQ(sheet.aktiva().unassignedSum(), 50000);
    EXPECT_TRUE(sheet.passiva().unassigned().empty());

    // recompute keeps the opening amounts; a later compute of the period
    // sheet brings the result back. Without balance lines amounts are empty.
    sheet.recompute();
    // The period balances would give 0 here, so this value shows that the opening amounts were
    // used.
    EXPECT_EQ(sheet.passiva().difference(), 570000);
    lbBiDa none;
    lbBiSheet empty(none);
    ASSERT_EQ(empty.loadBytes(sheetFile("Test.xml", kAktiva, kPassiva)), lbStLoad::Loaded);
    empty.compute(0, nullptr);
    EXPECT_EQ(empty.aktiva().sideSum(), 0);
    EXPECT_EQ(empty.passiva().cell(1, ST_SUM), "");
    EXPECT_EQ(empty.aktiva().cell(4, ST_SUM), "") << "a sum of 0 stays empty";
}

TEST(BalanceSheet, PrefixesAndLoadLimits) {
    std::vector<lbStLineOut> aktiva = {L(0, 'A', "A"), L(1, 'I', "i1"), L(1, 'I', "i2"), L(1, 'I', "i3"),
                                       L(0, 'A', "B"), L(0, 'A', "C"),  L(1, 'K', "k1"), L(1, 'K', "k2")};
    // D with numerals beyond the sixth, an interleaved "davon" line and a
    // T line counted among the numerals; numbered level-2 lines.
    aktiva.push_back(L(0, 'A', "D"));
    // A "davon" line takes no numeral, so r1 still gets I, but it does use up one of the eleven
    // places for level-1 lines.
    aktiva.push_back(L(1, 'n', "davon"));
    for (const char* n : {"r1", "r2", "r3", "r4", "r5", "r6"})
        aktiva.push_back(L(1, 'I', n));
    aktiva.push_back(L(1, 'T', "r7"));
    aktiva.push_back(L(1, 'I', "r8"));
    aktiva.push_back(L(2, 'U', "z1"));
    aktiva.push_back(L(2, 'n', "zd"));
    aktiva.push_back(L(2, 'U', "z2"));
    // With zd counted, z5 is the sixth level-2 line although it is numbered 5, and the limit falls
    // after it.
    for (const char* n : {"z3", "z4", "z5", "z6"})
        aktiva.push_back(L(2, 'U', n)); // z6 is the 7th level-2 line
    // The nested lines do not disturb the level above: r8 was VIII, so r9 continues with IX.
    aktiva.push_back(L(1, 'I', "r9"));
    aktiva.push_back(L(1, 'I', "r10"));
    aktiva.push_back(L(1, 'I', "r11")); // the 12th level-1 line
    for (const char* n : {"E", "F", "G", "H", "I", "J"})
        aktiva.push_back(L(0, 'A', n)); // J is the 10th top line
    lbBiDa data;
    lbBiSheet sheet(data);
    ASSERT_EQ(sheet.loadBytes(sheetFile("P.xml", aktiva,
                                        {L(0, 'T', "Ergebnis"), L(0, 'E', "Differenz"),
                                         L(0, 'A', "Passiva A"), L(1, 'U', "eins")})),
              lbStLoad::Loaded);
    EXPECT_EQ(texts(sheet.aktiva()),
              (std::vector<wxString>{"A.  A",  "I.  i1", "II. i2", "III.i3",  "B.  B",   "C.  C",  "1.  k1",
                                     "2.  k2", "D.  D",  "davon",  "I.  r1",  "II. r2",  "III.r3", "IV. r4",
                                     "V.  r5", "VI. r6", "VII.r7", "VIII.r8", "1.  z1",  " zd",    "2.  z2",
                                     "3.  z3", "4.  z4", "5.  z5", "IX. r9",  "X.  r10", "E.  E",  "F.  F",
                                     "G.  G",  "H.  H",  "I.  I"}));
    EXPECT_EQ(sheet.aktiva().droppedLines(), 3) << "z6, r11 and the tenth top line J";
    EXPECT_EQ(texts(sheet.passiva()),
              (std::vector<wxString>{"Ergebnis", "Differenz", "A.  Passiva A", "1.  eins"}));
    EXPECT_EQ(sheet.droppedLines(), 3);

    // Prefixes stay with their lines: saving and reloading gives the same texts.
    lbBiSheet again(data);
    ASSERT_EQ(again.loadBytes(lbToUtf8(sheet.xmlText("P.xml"))), lbStLoad::Loaded);
    EXPECT_EQ(texts(again.aktiva()), texts(sheet.aktiva()));
    // name gives the bare text, without the numeral or the indent that displayText adds.
    EXPECT_EQ(again.aktiva().name(17), "r8");
    EXPECT_EQ(again.aktiva().name(19), "zd");
    EXPECT_EQ(again.droppedLines(), 0);
}

TEST(BalanceSheet, SidesOfTheFileAndItsRoot) {
    lbBiDa data;
    lbBiSheet sheet(data);
    // Only a Passiva side, a second Passiva side and a stray element: the
    // Aktiva side is empty, the rest is counted as left out.
    ASSERT_EQ(sheet.loadBytes("<M Name=\"x\"><W Name=\"Passiva\"><A Name=\"p\" Typ=\"BSP\" Konten=\"\"/></W>"
                              "<W Name=\"Passiva\"><A Name=\"q\"/></W><K Name=\"Aktiva?\"/></M>"),
              lbStLoad::Loaded);
    EXPECT_EQ(sheet.aktiva().lineCount(), 0);
    EXPECT_EQ(texts(sheet.passiva()), (std::vector<wxString>{"A.  p"}));
    // The left-out elements are the second Passiva side, the line q inside it and the stray K. The
    // first side of a name wins, so p is kept.
    EXPECT_EQ(sheet.droppedLines(), 3);
    // The root's name is the file name, escaped like every attribute.
    EXPECT_EQ(
        lbToUtf8(sheet.xmlText(U("G&V Bilanz.xml"))),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n<M Name=\"G&amp;V Bilanz.xml\"   xml:lang=\"de\">  \n"
        "<W Name=\"Aktiva\" >  \n</W >\n <W Name=\"Passiva\" >  \n<A Name =\"p\" Typ=\"BSP\" Konten=\"\" />\n"
        "</W >\n </M >");
    // A failed load does not fall back to the earlier sheet: the Passiva line loaded above is gone
    // as well.
    EXPECT_EQ(sheet.loadBytes("<M><W Name=\"Aktiva\">"), lbStLoad::Unreadable);
    EXPECT_FALSE(sheet.loaded());
    EXPECT_EQ(sheet.passiva().lineCount(), 0);
}

TEST(BalanceSheet, SavingWritesBothSidesIntoOneFile) {
    lbTestDb t;
    lbBiDa data;
    lbBiSheet sheet(data);
    wxString name;
    EXPECT_EQ(sheet.saveList(name), lbStSave::NotLoaded);
    EXPECT_EQ(sheet.loadXml("Fehlt.xml"), lbStLoad::Missing);

    const wxString dir = t.db + "/Bilanz/BDF/";
    const std::string original = sheetFile("Bilanz.xml", kAktiva, kPassiva);
    // The file is written directly and not through saveList, so the load is tested independently
    // of the save.
    lbSpit(dir + "Bilanz.xml", original);
    ASSERT_EQ(sheet.loadXml("Bilanz.xml"), lbStLoad::Loaded);
    EXPECT_EQ(lbToUtf8(sheet.xmlText("Bilanz.xml")), original);
    // setLine changes the selected line, so select has to come first. The text is given without
    // the indent, which displayText adds for the level.
    sheet.passiva().select(4);
    ASSERT_TRUE(sheet.passiva().setLine("davon bis zu einem Jahr"));
    EXPECT_EQ(sheet.passiva().displayText(4), " davon bis zu einem Jahr");

    name = "Neu";
    // The name is passed in and out: saveList appends the missing extension and hands back the
    // final file name, which also becomes the root's name in the file.
    ASSERT_EQ(sheet.saveList(name), lbStSave::Saved);
    EXPECT_EQ(name, "Neu.xml");
    const std::string saved = lbSlurp(dir + "Neu.xml");
    EXPECT_NE(saved.find("<M Name=\"Neu.xml\""), std::string::npos);
    EXPECT_NE(saved.find("<n Name =\"davon bis zu einem Jahr\""), std::string::npos);
    // An empty name saves to the file the sheet was loaded from, not to Neu.xml, the last one
    // written.
    name = "";
    ASSERT_EQ(sheet.saveList(name), lbStSave::Saved);
    EXPECT_EQ(name, "Bilanz.xml");
    // The backup holds the content from before the edit, which also shows that saving as Neu.xml
    // left Bilanz.xml untouched. The .bak file does not appear in the list below.
    EXPECT_EQ(lbSlurp(dir + "Bilanz.xml.bak"), original);
    EXPECT_EQ(cellsOf(data.listFiles(1)), (std::vector<wxString>{"Bilanz.xml", "Neu.xml"}));

    lbBiSheet again(data);
    ASSERT_EQ(again.loadXml("Neu.xml"), lbStLoad::Loaded);
    EXPECT_EQ(texts(again.passiva()), texts(sheet.passiva()));
    EXPECT_EQ(texts(again.aktiva()), texts(sheet.aktiva()));
    name = "a/b";
    // This sheet is loaded, so the refusal comes from the slash in the name and not from
    // NotLoaded.
    EXPECT_EQ(again.saveList(name), lbStSave::BadName);
}
