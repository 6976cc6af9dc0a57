// Structure files and the profit-and-loss model: the writer's exact bytes,
// reading back, the load limits and prefixes, the sums on given balances,
// insertion and deletion with renumbering, names and labels, saving.
#include "core/statements/lbBiCalOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "core/statements/lbGVATree.h"
#include "core/statements/lbStXml.h"
#include "core/store/lbFileIO.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The exact bytes in front of the first line element, odd blanks included: one after "?>", three
// before xml:lang and two after the closing bracket. plFile() takes its head from the writer
// itself, so a changed head shows up just where a test compares with this literal.
const std::string kFrame =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n<M Name=\"GUV\"   xml:lang=\"de\">  \n";

// The values are brace-initialised and must stay in the member order of lbStLineOut, where the
// level comes last although the helper takes it first. Nesting follows from the levels alone: a
// line belongs to the nearest earlier line of a lower level, so the order of a list matters.
lbStLineOut L(int level, char code, const char* name, const char* type = "EFA", const char* accounts = "") {
    return {wxUniChar(code), U(name), type, accounts, level};
}

// A profit-and-loss file of the given lines, written by the program's writer.
std::string plFile(const std::vector<lbStLineOut>& lines) {
    return lbToUtf8(lbStFrameHead("GUV") + lbStWriteLines(lines, 'M'));
}

std::vector<wxString> texts(const lbStTree& tree) {
    std::vector<wxString> out;
    for (int i = 0; i < tree.lineCount(); ++i)
        out.push_back(tree.displayText(i));
    return out;
}

std::vector<wxString> joined(std::initializer_list<const char*> items) {
    std::vector<wxString> out;
    for (const char* s : items)
        out.push_back(U(s));
    return out;
}

} // namespace

TEST(StructureFile, WriterGivesTheFixedLayoutAndReadsBack) {
    lbBiDa data;
    lbGVATree tree(data);
    // K with two U children, then S; built by insertion like the window does.
    ASSERT_EQ(tree.insertLine(U("Löhne & Gehälter"), "EFA", INS_AFTER), lbStInsert::Inserted);
    tree.select(0);
    ASSERT_EQ(tree.insertLine(U("Gehälter"), "EFA", INS_CHILD), lbStInsert::Inserted);
    tree.select(0);
    ASSERT_EQ(tree.insertLine(U("Löhne"), "EFA", INS_CHILD), lbStInsert::Inserted);
    tree.select(0);
    ASSERT_EQ(tree.insertLine("Ergebnis", "Sum", INS_AFTER), lbStInsert::Inserted);
    tree.getsKoLi()[0] += "6200;6300:50;";
    tree.getsKoLi()[1] += "6200;";
    tree.getsKoLi()[2] += "6300:50;";

    const std::string expected =
        kFrame + "<K Name =\"L&#246;hne &amp; Geh&#228;lter\" Typ=\"EFA\" Konten=\"6200;6300:50;\" >\n" +
        "<U Name =\"L&#246;hne\" Typ=\"EFA\" Konten=\"6200;\" />\n" +
        "<U Name =\"Geh&#228;lter\" Typ=\"EFA\" Konten=\"6300:50;\" />\n </K >\n" +
        "<S Name =\"Ergebnis\" Typ=\"Sum\" Konten=\"\" />\n" + "</M >\n ";
    EXPECT_EQ(lbToUtf8(tree.xmlText()), expected);

    lbGVATree back(data);
    ASSERT_EQ(back.loadBytes(expected), lbStLoad::Loaded);
    EXPECT_EQ(cellsOf(back.records()), (std::vector<wxString>{"K\tEFA\t0\t6200;6300:50;", "U\tEFA\t1\t6200;",
                                                              "U\tEFA\t1\t6300:50;", "S\tSum\t0\t"}));
    EXPECT_EQ(texts(back), joined({" 1. Löhne & Gehälter", " a) Löhne", " b) Gehälter", " 2. Ergebnis"}));
    EXPECT_EQ(lbToUtf8(back.xmlText()), expected);

    // Deeper nesting closes every level on lines of their own; an empty tree
    // writes only the closing tag of the enclosing element.
    EXPECT_EQ(lbToUtf8(lbStWriteLines({L(0, 'K', "a"), L(1, 'U', "b"), L(2, 'n', "c"), L(0, 'K', "d")}, 'M')),
              "<K Name =\"a\" Typ=\"EFA\" Konten=\"\" >\n<U Name =\"b\" Typ=\"EFA\" Konten=\"\" >\n"
              "<n Name =\"c\" Typ=\"EFA\" Konten=\"\" />\n </U >\n </K >\n<K Name =\"d\" Typ=\"EFA\" "
              "Konten=\"\" />\n"
              "</M >\n ");
    EXPECT_EQ(lbToUtf8(lbStWriteLines({}, 'W')), "</W >\n ");
}

TEST(StructureFile, EveryAttributeIsEscapedAndReadsBackTheSame) {
    // Five characters get named entities, the seven German letters decimal references, é stays and
    // the tab becomes a blank. A tab kept in a type or in the accounts would read as a field
    // boundary in a record, whose fields are separated by tabs.
    EXPECT_EQ(lbToUtf8(lbStEscape(U("&'<>\"ÄÖÜäöüß é\tx"))),
              "&amp;&apos;&lt;&gt;&quot;&#196;&#214;&#220;&#228;&#246;&#252;&#223; é x");
    // The pages' escaping shares the four entities and leaves the rest alone.
    EXPECT_EQ(lbToUtf8(lbGHtm::escape(U("&'<>\"ÄÖÜäöüß é\tx"))), "&amp;'&lt;&gt;&quot;ÄÖÜäöüß é\tx");
    const std::string file = plFile({L(0, 'K', "A&B <C>", "&<>", "4000;4100:50&;")});
    EXPECT_NE(file.find("Typ=\"&amp;&lt;&gt;\" Konten=\"4000;4100:50&amp;;\""), std::string::npos) << file;
    lbBiDa data;
    lbGVATree tree(data);
    ASSERT_EQ(tree.loadBytes(file), lbStLoad::Loaded);
    EXPECT_EQ(tree.name(0), "A&B <C>");
    EXPECT_EQ(tree.type(0), "&<>");
    EXPECT_EQ(tree.accounts(0), "4000;4100:50&;");
    EXPECT_EQ(lbToUtf8(tree.xmlText()), file);
}

TEST(StructureFile, TypesAreNormalisedAndBrokenFilesAreUnreadable) {
    lbBiDa data;
    lbGVATree tree(data);
    // Four odd types: two characters, none at all, four characters, and three with a tab inside.
    // The first three become "NNN"; the last has the right length and just gets a blank. The tab
    // is written as &#9; because an XML parser turns a raw tab in an attribute into a blank by
    // itself, while a referenced one reaches the reader as a tab.
    ASSERT_EQ(tree.loadBytes("<M><K Name=\"a\" Typ=\"EF\" Konten=\"1;\"/><K Name=\"b\"/><K Typ=\"EFAX\"/>"
                             "<K Name=\"c\" Typ=\"E&#9;A\" Konten=\"1&#9;2\"/></M>"),
              lbStLoad::Loaded);
    EXPECT_EQ(cellsOf(tree.records()),
              (std::vector<wxString>{"K\tNNN\t0\t1;", "K\tNNN\t0\t", "K\tNNN\t0\t", "K\tE A\t0\t1 2"}));
    EXPECT_EQ(tree.name(2), "");

    // Empty input, a missing end tag, plain text and a declaration without a root element. On the
    // first pass the tree still holds the four lines loaded above, so the checks also show that a
    // failed load drops earlier content and that saveXml() then refuses.
    for (const char* broken : {"", "<M><K></M>", "kein XML", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(tree.loadBytes(broken), lbStLoad::Unreadable);
        EXPECT_EQ(tree.lineCount(), 0);
        EXPECT_FALSE(tree.loaded());
        wxString name = "x.xml";
        EXPECT_EQ(tree.saveXml(name), lbStSave::NotLoaded);
    }
}

TEST(ProfitAndLoss, LoadLimitsAndPrefixes) {
    // Under "Eins" stand a, davon, b, k1 and c to j: twelve children, of which eleven are kept.
    // Under b, itself at level 1, one child is kept: x stays, y goes, and z goes with y as part of
    // its subtree.
    std::vector<lbStLineOut> lines = {L(0, 'K', "Eins"), L(1, 'U', "a"), L(1, 'n', "davon"), L(1, 'U', "b"),
                                      L(2, 'n', "x"),    L(2, 'n', "y"), L(3, 'n', "z"),     L(1, 'K', "k1")};
    for (const char* c : {"c", "d", "e", "f", "g", "h", "i", "j"})
        lines.push_back(L(1, 'U', c)); // "j" is the 12th child
    for (int i = 2; i <= 30; ++i)
        lines.push_back(L(0, i % 5 == 0 ? 'S' : 'K', wxString::Format("Zeile %d", i).utf8_str(), "Sum"));
    lbBiDa data;
    lbGVATree tree(data);
    ASSERT_EQ(tree.loadBytes(plFile(lines)), lbStLoad::Loaded);
    EXPECT_EQ(tree.droppedLines(), 1 + 2 + 1) << "child j; y with z; the 30th top line";
    ASSERT_EQ(tree.lineCount(), 1 + 11 + 1 + 28);
    // The letters count the U lines alone: davon and k1 take none, so the line after k1 is c) and
    // the eleventh child is i).
    const std::vector<wxString> shown = texts(tree);
    EXPECT_EQ(std::vector<wxString>(shown.begin(), shown.begin() + 13),
              joined({" 1. Eins", " a) a", "davon", " b) b", "x", "k1", " c) c", " d) d", " e) e", " f) f",
                      " g) g", " h) h", " i) i"}));
    // "Zeile n" stands at index n + 11, behind the thirteen lines of "Eins" and its subtree.
    // Numbers are padded to two places, so the leading blank is gone from 10 on.
    EXPECT_EQ(shown[13], " 2. Zeile 2");
    EXPECT_EQ(shown[20], " 9. Zeile 9");
    EXPECT_EQ(shown[21], "10. Zeile 10");
    EXPECT_EQ(shown.back(), "29. Zeile 29");
    EXPECT_EQ(tree.level(4), 2);
    EXPECT_EQ(tree.parentOf(4), 3);
    EXPECT_EQ(tree.cell(14, ST_SIGN), "=");
    // A save writes what was loaded: the left-out lines are gone from the text.
    EXPECT_EQ(tree.xmlText().Find("\"y\""), wxNOT_FOUND);
}

TEST(ProfitAndLoss, SumsOnGivenBalances) {
    lbBiDa data;
    // Income counts credit minus debit: 1000,00 H on 5000 less 100,00 S on 5001 gives 900,00, and
    // the debit balance on 5200 shows as -50,00. Expenses count the other way round: 300,00 S less
    // 20,00 H gives 280,00 for Rohstoffe.
    data.setELines(fieldsOf({"5000;Umsatz;EFE;1000,00;H;", "5001;Berichtigung;EFE;100,00;S;",
                             "5200;Bestand;EFE;50,00;S;", "5300;Leer;EFE;;;"}),
                   0);
    data.setALines(
        fieldsOf({"6000;Rohstoffe;EFA;300,00;S;", "6002;Nachlass;EFA;20,00;H;", "6200;Löhne;EFA;400,00;S;",
                  "6300;Gehälter;EFA;101,01;S;", "600;Kurz;EFA;10,00;S;"}),
        0);
    lbGVATree tree(data);
    ASSERT_EQ(
        tree.loadBytes(plFile(
            {L(0, 'K', "Umsatzerlöse", "EFE", "5000;5001;"),
             L(0, 'K', "Bestandsveränderungen", "EFE", "5200;"), L(0, 'K', "Materialaufwand", "EFA", ""),
             L(1, 'U', "Rohstoffe", "EFA", "6000;6002;"), L(0, 'K', "Personal", "EFA", "6200;6300:50;"),
             L(1, 'n', "davon Gehälter", "EFA", "6300:50;"), L(0, 'S', "Ergebnis", "Sum"),
             L(0, 'K', "Ohne Konten", "NNN", "5000;")})),
        lbStLoad::Loaded);
    tree.setSums();
    lbMemRows rows(ST_COLUMNS);
    tree.fillRows(rows);
    // The columns are text, davon amount, sign and sum. Personal is 400,00 plus half of 101,01,
    // cut to 50,50. The result is 900,00 - 50,00 - 280,00 - 450,50 = 119,50; the davon amount is
    // left out because Personal already contains it. Materialaufwand has no accounts and stays
    // empty instead of adding up its child, and type NNN gets neither sign nor amount.
    EXPECT_EQ(cellsOf(rows), (lbCells{{U(" 1. Umsatzerlöse"), "", "+", "900,00"},
                                      {U(" 2. Bestandsveränderungen"), "", "+", "-50,00"},
                                      {" 3. Materialaufwand", "", "-", ""},
                                      {" a) Rohstoffe", "", "-", "280,00"},
                                      {" 4. Personal", "", "-", "450,50"},
                                      {U("davon Gehälter"), "50,50", "-", ""},
                                      {" 5. Ergebnis", "", "=", "119,50"},
                                      {" 6. Ohne Konten", "", " ", ""},
                                      // 600 is on no line (6000 is no match), half of 6300 on one
                                      {"Nicht zugeordnete Konten", "", "-", "60,51"},
                                      {"600 Kurz", "10,00", "-", ""},
                                      {U("6300 Gehälter (nur zum Teil zugeordnet)"), "50,51", "-", ""}}));
    // Cents, seen from the profit, so unassigned expenses are negative: 10,00 of account 600 plus
    // the 50,51 left of 6300. The davon line names "6300:50;" again without using up the other
    // half. 5300 has no amount and is not reported.
    EXPECT_EQ(tree.unassignedSum(), -6051);
    EXPECT_EQ(tree.expenseTotal(), 73050);
    EXPECT_EQ(tree.incomeTotal(), 85000);
    wxString expense, income;
    tree.getSuStrings(expense, income);
    EXPECT_EQ(expense, "730,50");
    EXPECT_EQ(income, "850,00");

    // Without balance lines every amount is empty.
    lbBiDa none;
    lbGVATree empty(none);
    ASSERT_EQ(empty.loadBytes(lbToUtf8(tree.xmlText())), lbStLoad::Loaded);
    empty.setSums();
    for (int i = 0; i < empty.lineCount(); ++i)
        EXPECT_EQ(empty.cell(i, ST_SUM) + empty.cell(i, ST_DAVON), "") << i;
}

TEST(LineSums, AccountsAreMatchedExactlyAndSharesAreExact) {
    const wxArrayString lines =
        fieldsOf({"6000;R;EFA;300,00;S;", "600;K;EFA;10,00;S;", "6002;N;EFA;20,00;H;", "6300;G;EFA;101,01;S;",
                  "7000;X;EFA;0,01;S;", "7100;Y;EFA;;;", "7200;Z;EFA;0,00;N;"});
    struct Case {
        const char* accounts;
        int64_t debitMinusCredit;
    };
    // The share after the colon is a percentage, and fractions of a cent are cut: 33,50 % of 10101
    // is 3383,8 and gives 3383. An unreadable share counts as nothing, and one above 100 is not
    // capped. If an account is named twice, the first mention decides, so "6000:50;6000;" is 15000
    // and not 45000. Numbers match as a whole: "600;" leaves 6000 and 6002 alone.
    const Case cases[] = {
        {"6000;", 30000},      {"6000", 30000},     {" 6000 ;", 30000},       {"60000;", 0},
        {"600;", 1000},        {"6000:50;", 15000}, {"6300:50;", 5050},       {"6300:33,50;", 3383},
        {"6300:33,5;", 3383},  {"6300:abc;", 0},    {"6000:50;6000;", 15000}, {";;6002;", -2000},
        {"6000;6002;", 28000}, {"7000:50;", 0},     {"7100;7200;", 0},        {"", 0},
        {"4000;", 0},          {"6000:150;", 45000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accounts);
        wxString out = "old";
        EXPECT_EQ(lbBiCalOb::calSum(&lines, out, true, c.accounts), c.debitMinusCredit);
        EXPECT_EQ(out, lbBiCalOb::amountText(c.debitMinusCredit));
        EXPECT_EQ(lbBiCalOb::calSum(&lines, out, false, c.accounts), -c.debitMinusCredit);
    }
    wxString out;
    EXPECT_EQ(lbBiCalOb::calSum(nullptr, out, true, "6000;"), 0);

    // Opening balances are a number, a tab and a signed amount, without a side letter. The entry
    // "x" has no tab and must not disturb the others. Half of 101 cents is cut to 50; 1000,00 +
    // 5000,00 - 200,00 gives 580000.
    const wxArrayString opening =
        fieldsOf({"0200\t1000,00", "2800\t5000,00", "4400\t-200,00", "0201\t1,01", "x"});
    const Case openingCases[] = {{"0200:50;", 50000},    {"4400;", -20000},           {"0201:50;", 50},
                                 {"4400:33,33;", -6666}, {"0200;2800;4400;", 580000}, {"020;", 0}};
    for (const Case& c : openingCases) {
        SCOPED_TRACE(c.accounts);
        EXPECT_EQ(lbBiCalOb::calEKBSum(opening, out, c.accounts), c.debitMinusCredit);
        EXPECT_EQ(out, lbBiCalOb::amountText(c.debitMinusCredit));
    }
}

TEST(LineSums, AmountTextsAreReadAndWrittenExactly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t cents;
    };
    // This reader takes a missing whole part, as in ",5", but no dots for thousands;
    // lbParseCents() in the invoice test has it the other way round on both points. Thirteen
    // digits before the comma fit, a fourteenth is refused. A refusal sets the output to 0, which
    // the -1 put in before each call makes visible.
    const Case cases[] = {{"1234,56", true, 123456},
                          {"-200,00", true, -20000},
                          {"-50,00", true, -5000},
                          {"12,5", true, 1250},
                          {"7", true, 700},
                          {" 0,29 ", true, 29},
                          {",5", true, 50},
                          {"", false, 0},
                          {"-", false, 0},
                          {"1.234,56", false, 0},
                          {"12,345", false, 0},
                          {"abc", false, 0},
                          {"9999999999999,99", true, 999999999999999},
                          {"99999999999999", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t cents = -1;
        EXPECT_EQ(lbBiCalOb::parseCents(c.text, cents), c.ok);
        EXPECT_EQ(cents, c.cents);
    }
    EXPECT_EQ(lbBiCalOb::amountText(0), "");
    EXPECT_EQ(lbBiCalOb::amountText(29), "0,29");
    EXPECT_EQ(lbBiCalOb::amountText(-1), "-0,01");
    EXPECT_EQ(lbBiCalOb::amountText(-5000), "-50,00");
    EXPECT_EQ(lbBiCalOb::amountText(999999999999999), "9999999999999,99");
}

namespace {

// The structure the insertion cases start from.
const std::vector<lbStLineOut> kBase = {
    L(0, 'K', "Erlöse", "EFE"), L(0, 'K', "Material"), L(1, 'U', "Roh"),
    L(1, 'U', "Hilf"),          L(0, 'K', "Personal"), L(1, 'U', "Löhne"),
    L(2, 'n', "davon"),         L(0, 'K', "Zinsen"),   L(0, 'S', "Ergebnis", "Sum")};

} // namespace

TEST(ProfitAndLoss, InsertionPlacesNumbersAndRefusesWhatTheReaderWouldNotShow) {
    struct Case {
        int selected;
        int mode;
        const char* type;
        lbStInsert result;
        int at; // index of the new line
        const char* record;
        std::vector<const char*> shown;
    };
    const std::vector<const char*> base = {" 1. Erlöse", " 2. Material", " a) Roh",
                                           " b) Hilf",   " 3. Personal", " a) Löhne",
                                           "davon",      " 4. Zinsen",   " 5. Ergebnis"};
    const Case cases[] = {
        {1,
         INS_AFTER,
         "EFA",
         lbStInsert::Inserted,
         4,
         "K\tEFA\t0\t",
         {" 1. Erlöse", " 2. Material", " a) Roh", " b) Hilf", " 3. Neu", " 4. Personal", " a) Löhne",
          "davon", " 5. Zinsen", " 6. Ergebnis"}},
        {1,
         INS_BEFORE,
         "EFE",
         lbStInsert::Inserted,
         1,
         "K\tEFE\t0\t",
         {" 1. Erlöse", " 2. Neu", " 3. Material", " a) Roh", " b) Hilf", " 4. Personal", " a) Löhne",
          "davon", " 5. Zinsen", " 6. Ergebnis"}},
        {1,
         INS_CHILD,
         "EFA",
         lbStInsert::Inserted,
         2,
         "U\tEFA\t1\t",
         {" 1. Erlöse", " 2. Material", " a) Neu", " b) Roh", " c) Hilf", " 3. Personal", " a) Löhne",
          "davon", " 4. Zinsen", " 5. Ergebnis"}},
        {2,
         INS_AFTER,
         "EFE",
         lbStInsert::Inserted,
         3,
         "U\tEFE\t1\t",
         {" 1. Erlöse", " 2. Material", " a) Roh", " b) Neu", " c) Hilf", " 3. Personal", " a) Löhne",
          "davon", " 4. Zinsen", " 5. Ergebnis"}},
        {3,
         INS_DAVON,
         "EFA",
         lbStInsert::Inserted,
         4,
         "n\tEFA\t2\t",
         {" 1. Erlöse", " 2. Material", " a) Roh", " b) Hilf", "Neu", " 3. Personal", " a) Löhne", "davon",
          " 4. Zinsen", " 5. Ergebnis"}},
        {4,
         INS_DAVON,
         "EFA",
         lbStInsert::Inserted,
         5,
         "n\tEFA\t1\t",
         {" 1. Erlöse", " 2. Material", " a) Roh", " b) Hilf", " 3. Personal", "Neu", " a) Löhne", "davon",
          " 4. Zinsen", " 5. Ergebnis"}},
        {7,
         INS_AFTER,
         "Sum",
         lbStInsert::Inserted,
         8,
         "S\tSum\t0\t",
         {" 1. Erlöse", " 2. Material", " a) Roh", " b) Hilf", " 3. Personal", " a) Löhne", "davon",
          " 4. Zinsen", " 5. Neu", " 6. Ergebnis"}},
        {-1,
         INS_BEFORE,
         "EFA",
         lbStInsert::Inserted,
         0,
         "K\tEFA\t0\t",
         {" 1. Neu", " 2. Erlöse", " 3. Material", " a) Roh", " b) Hilf", " 4. Personal", " a) Löhne",
          "davon", " 5. Zinsen", " 6. Ergebnis"}},
        {-1, INS_CHILD, "EFA", lbStInsert::NoSelection, -1, "", base},
        {-1, INS_DAVON, "EFA", lbStInsert::NoSelection, -1, "", base},
        {5, INS_DAVON, "EFA", lbStInsert::Refused, -1, "", base}, // level-1 line that has its one child
        {6, INS_CHILD, "EFA", lbStInsert::Refused, -1, "", base}, // under level 2
        {6, INS_AFTER, "EFA", lbStInsert::Refused, -1, "", base}, // a second child of a level-1 line
        {6, INS_BEFORE, "EFA", lbStInsert::Refused, -1, "", base},
    };
    lbBiDa data;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selected " << c.selected << " mode " << c.mode);
        lbGVATree tree(data);
        ASSERT_EQ(tree.loadBytes(plFile(kBase)), lbStLoad::Loaded);
        const wxArrayString before = tree.records();
        tree.select(c.selected);
        EXPECT_EQ(tree.insertLine(U("Neu"), c.type, c.mode), c.result);
        std::vector<wxString> expected;
        for (const char* s : c.shown)
            expected.push_back(U(s));
        EXPECT_EQ(texts(tree), expected);
        // A refused insertion must leave lines and selection as they were. The loop goes on from
        // here because the expected index is -1 in these cases and could not index the records
        // below.
        if (c.result != lbStInsert::Inserted) {
            EXPECT_EQ(cellsOf(tree.records()), cellsOf(before));
            EXPECT_EQ(tree.getSelIdx(), c.selected);
            continue;
        }
        EXPECT_EQ(tree.getSelIdx(), c.at);
        EXPECT_EQ(tree.records()[c.at], c.record);
        // The numbering is the one the reader gives the saved file.
        lbGVATree reloaded(data);
        // The reader drops lines beyond its limits and numbers afresh, so an insertion that made
        // one line too many, or numbered differently, would not match the reloaded texts.
        ASSERT_EQ(reloaded.loadBytes(lbToUtf8(tree.xmlText())), lbStLoad::Loaded);
        EXPECT_EQ(texts(reloaded), expected);
    }
}

TEST(ProfitAndLoss, InsertionStopsAtTheLoadLimits) {
    std::vector<lbStLineOut> lines = {L(0, 'K', "Voll")};
    for (int i = 0; i < 11; ++i)
        lines.push_back(L(1, 'U', "u"));
    for (int i = 1; i < 29; ++i)
        lines.push_back(L(0, 'K', "k"));
    lbBiDa data;
    lbGVATree tree(data);
    ASSERT_EQ(tree.loadBytes(plFile(lines)), lbStLoad::Loaded);
    const wxArrayString before = tree.records();
    for (const auto& [selected, mode] : std::vector<std::pair<int, int>>{{-1, INS_BEFORE},
                                                                         {12, INS_AFTER},
                                                                         {12, INS_BEFORE},
                                                                         {0, INS_CHILD},
                                                                         {0, INS_DAVON},
                                                                         {1, INS_AFTER}}) {
        SCOPED_TRACE(::testing::Message() << selected << "/" << mode);
        tree.select(selected);
        EXPECT_EQ(tree.insertLine("Neu", "EFA", mode), lbStInsert::Refused);
        EXPECT_EQ(cellsOf(tree.records()), cellsOf(before));
    }
    EXPECT_EQ(lbGVATree::refusedInsertMessage(), U("Hier kann keine Zeile eingefügt werden!"));
    EXPECT_EQ(lbGVATree::insertTitle(), U("Zeile einfügen"));
    tree.select(1);
    EXPECT_EQ(tree.insertLine("Neu", "EFA", INS_DAVON), lbStInsert::Inserted)
        << "a davon line under a level-1 line";
}

TEST(ProfitAndLoss, DeletionRenumbersAndMovesTheSelectionBack) {
    lbBiDa data;
    lbGVATree tree(data);
    ASSERT_EQ(tree.loadBytes(plFile(kBase)), lbStLoad::Loaded);
    const std::vector<wxString> base = texts(tree);
    tree.select(1);
    ASSERT_EQ(tree.insertLine("Neu", "EFA", INS_AFTER), lbStInsert::Inserted);
    ASSERT_TRUE(tree.delLine());
    EXPECT_EQ(texts(tree), base);
    EXPECT_EQ(tree.getSelIdx(), 3) << "the line before the deleted one";

    tree.select(1);
    wxString text;
    // testParent() tells whether the selected line has children and hands back its shown text.
    // delLine() refuses in the same case, since Roh and Hilf would otherwise lose their parent.
    EXPECT_TRUE(tree.testParent(text));
    EXPECT_EQ(text, " 2. Material");
    EXPECT_FALSE(tree.delLine()) << "a line with children stays";
    tree.select(2);
    ASSERT_TRUE(tree.delLine());
    EXPECT_EQ(tree.displayText(2), " a) Hilf");
    tree.select(0);
    ASSERT_TRUE(tree.delLine());
    EXPECT_EQ(tree.getSelIdx(), -1);
    EXPECT_EQ(tree.displayText(0), " 1. Material");
    EXPECT_FALSE(tree.delLine()) << "nothing selected";
    EXPECT_FALSE(tree.testParent(text));
    EXPECT_EQ(text, "");
}

TEST(ProfitAndLoss, NamesAndLabels) {
    std::vector<lbStLineOut> lines = kBase;
    lines.push_back(L(0, 'X', "Fremd"));
    lines.push_back(L(1, 'K', "K unten"));
    lbBiDa data;
    lbGVATree tree(data);
    ASSERT_EQ(tree.loadBytes(plFile(lines)), lbStLoad::Loaded);
    wxArrayString labels;
    // A label joins the shown texts from the line up to the top with "_", which tells apart lines
    // of the same name in different groups. The code letter X gives the fixed text "Unsinn", and
    // the K line beneath it stands alone, without its parent.
    tree.zehnZeiTxt(labels);
    EXPECT_EQ(cellsOf(labels),
              joined({" 1. Erlöse", " 2. Material", " a) Roh_ 2. Material", " b) Hilf_ 2. Material",
                      " 3. Personal", " a) Löhne_ 3. Personal", "davon_ a) Löhne_ 3. Personal", " 4. Zinsen",
                      " 5. Ergebnis", "Unsinn", "K unten"}));

    wxString name, type;
    int index = 0;
    EXPECT_FALSE(tree.getSelLine(name, type, index));
    EXPECT_FALSE(tree.setLine("x"));
    tree.select(2);
    ASSERT_TRUE(tree.getSelLine(name, type, index));
    EXPECT_EQ(name, "Roh");
    EXPECT_EQ(type, "EFA");
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(tree.setLine("Rohstoffe\tund Teile"));
    EXPECT_EQ(tree.displayText(2), " a) Rohstoffe und Teile");
    EXPECT_NE(tree.xmlText().Find("<U Name =\"Rohstoffe und Teile\""), wxNOT_FOUND);
    tree.select(10);
    ASSERT_TRUE(tree.getSelLine(name, type, index));
    EXPECT_EQ(name, "K unten") << "a K line at level 1 has no prefix";

    wxString code, accounts;
    EXPECT_TRUE(tree.getAttributes(0, code, type, accounts));
    EXPECT_EQ(code + type + accounts, "KEFE");
    EXPECT_FALSE(tree.getAttributes(11, code, type, accounts));
    // getTiNum() gives the level of a line. For an index outside the list it gives -1, which
    // cannot be taken for a level because levels start at 0.
    EXPECT_EQ(tree.getTiNum(6), 2);
    EXPECT_EQ(tree.getTiNum(-1), -1);
}

TEST(ProfitAndLoss, SavingAndLoadingFiles) {
    lbTestDb t;
    lbBiDa data;
    lbGVATree tree(data);
    EXPECT_EQ(tree.loadXml("Fehlt.xml"), lbStLoad::Missing);
    wxString name;
    EXPECT_EQ(tree.saveXml(name), lbStSave::NotLoaded);

    const wxString dir = t.db + "/Bilanz/XML/";
    const std::string original = plFile(kBase);
    lbSpit(dir + "GuV.xml", original);
    ASSERT_EQ(tree.loadXml("GuV.xml"), lbStLoad::Loaded);
    EXPECT_EQ(tree.currentFile(), "GuV.xml");
    tree.select(7);
    ASSERT_EQ(tree.insertLine("Steuern", "EFA", INS_AFTER), lbStInsert::Inserted);

    name = "";
    ASSERT_EQ(tree.saveXml(name), lbStSave::Saved);
    EXPECT_EQ(name, "GuV.xml");
    EXPECT_EQ(lbSlurp(dir + "GuV.xml.bak"), original);
    EXPECT_EQ(lbSlurp(dir + "GuV.xml"), lbToUtf8(tree.xmlText()));

    // Saving under another name adds ".xml" and writes a copy. The current file stays "GuV.xml",
    // so a later save with an empty name would still go there.
    name = "Kopie";
    ASSERT_EQ(tree.saveXml(name), lbStSave::Saved);
    EXPECT_EQ(name, "Kopie.xml");
    EXPECT_EQ(tree.currentFile(), "GuV.xml");
    name = "../weg";
    EXPECT_EQ(tree.saveXml(name), lbStSave::BadName);
    EXPECT_FALSE(wxFileName::FileExists(t.db + "/Bilanz/weg.xml"));

    lbGVATree again(data);
    ASSERT_EQ(again.loadXml("Kopie.xml"), lbStLoad::Loaded);
    EXPECT_EQ(texts(again), texts(tree));

    // A file that does not parse is never written over by a save.
    lbSpit(dir + "Kaputt.xml", "<M><K Name=\"a\">");
    // Up to here this tree holds Kopie.xml. The failed load leaves it as not loaded, so the save
    // with an empty name has nothing to write and the broken file keeps its bytes.
    EXPECT_EQ(again.loadXml("Kaputt.xml"), lbStLoad::Unreadable);
    name = "";
    EXPECT_EQ(again.saveXml(name), lbStSave::NotLoaded);
    EXPECT_EQ(lbSlurp(dir + "Kaputt.xml"), "<M><K Name=\"a\">");
    EXPECT_EQ(lbBiDa::unreadableMessage("Kaputt.xml"), "\"Kaputt.xml\" ist nicht lesbar!");

    // A failed write is reported and leaves the file as it was.
    wxMkdir(dir + "Ordner.xml");
    name = "Ordner.xml";
    // A folder of that name stands in the way, so the write itself fails. The tree is still loaded
    // and the name is acceptable, which rules out the other two failure results.
    EXPECT_EQ(tree.saveXml(name), lbStSave::WriteFailed);
    EXPECT_TRUE(wxFileName::DirExists(dir + "Ordner.xml"));
}
