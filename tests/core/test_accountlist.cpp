// Helpers of the chart of accounts: sort key, number check, search match,
// account-dialog field rules, type choices and the import splitting.
#include "core/accounts/lbAccountList.h"
#include "core/store/lbFile.h"
#include "core/store/lbText.h"

#include "../support/lbTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

// The key is read only when the whole text is one base-ten number that fits a long. Leading
// blanks, a sign and leading zeros pass, so "0800" gives 800, while a trailing blank, a point or
// one digit too many refuses the text. The cases at the limits write out 64-bit values, so they
// hold only where long has 64 bits.
TEST(AccountList, SortKeyParsesWholeBaseTenNumbersOnly) {
    struct Case {
        const char* text;
        bool parses;
        long value;
    };
    const std::vector<Case> cases = {
        {"800", true, 800},
        {"1000", true, 1000},
        {"0800", true, 800},
        {"-12", true, -12},
        {"+7", true, 7},
        {"  42", true, 42},
        {"", false, 0},
        {"Kasse", false, 0},
        {"12a", false, 0},
        {"12 ", false, 0},
        {"1.000", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"9223372036854775807", true, LONG_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775808", true, LONG_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // -99 is the value of no case, so a write on a refused text would show.
        long value = -99;
        EXPECT_EQ(lbParseAccountKey(c.text, value), c.parses);
        EXPECT_EQ(value, c.parses ? c.value : -99); // unchanged when it does not parse
    }
}

TEST(AccountList, AccountsOfTheListInItsOrderWithTrimmedNumbers) {
    using Accounts = std::vector<std::pair<wxString, wxString>>;
    // The row with a blank number and the empty line give no account. " 1000 " loses its blanks,
    // and "2000", which has no second field, gets an empty name. 1200 stays ahead of 1000 because
    // nothing is sorted here.
    EXPECT_EQ(lbAccountsOfList("1200;Bank;A;0,00\n ;leer\n\n 1000 ;Kasse;A\n2000\n"),
              (Accounts{{"1200", "Bank"}, {"1000", "Kasse"}, {"2000", ""}}));
    EXPECT_TRUE(lbAccountsOfList("").empty());
}

TEST(AccountList, CompareFunctionOrdersNumerically) {
    EXPECT_EQ(stCompareFunction(800, 1000), -1);
    EXPECT_EQ(stCompareFunction(1000, 800), 1);
    EXPECT_EQ(stCompareFunction(5, 5), 0);
    EXPECT_EQ(stCompareFunction(LONG_MIN, LONG_MAX), -1); // no overflow of a subtraction
    EXPECT_EQ(stCompareFunction(LONG_MAX, LONG_MIN), 1);
}

TEST(AccountList, RefusalNamesTheNumbers) {
    wxArrayString one;
    one.Add("12/3");
    const wxString m1 = lbAccountNumberRefusal(one);
    // Only the start is compared, so the rest of the message can change without breaking this
    // test.
    EXPECT_TRUE(m1.StartsWith(U("Die Kontonummer \"12/3\" ist nicht zulässig"))) << m1;

    wxArrayString two;
    two.Add("..");
    // A TAB would be invisible in the message, so it is expected as its hexadecimal code, <09>.
    two.Add(wxString("a\tb"));
    const wxString m2 = lbAccountNumberRefusal(two);
    EXPECT_TRUE(m2.StartsWith(U("Die Kontonummern \"..\", \"a<09>b\" sind nicht zulässig"))) << m2;
}

// A pattern may end before the cell does: "umsatz*19" hits "Umsatzerlöse 19%" although "%" is left
// over. With fromStart the match has to begin at the first character, so "12" misses 4120, but a
// leading "*" lifts that and "*12" finds it. An empty cell is no hit, not even for "*" or an empty
// pattern.
TEST(AccountList, SearchHitFindsThePatternAnywhereInAnyCaseWithWildcards) {
    struct Case {
        const char* cell;
        const char* pattern;
        bool fromStart;
        bool hit;
    };
    const std::vector<Case> cases = {
        // Anywhere, any case.
        {"Forderungen aus L. u. L.", "forderungen", false, true},
        {"Forderungen aus L. u. L.", "AUS L", false, true},
        {"Sonstige Forderungen", "forderungen", false, true},
        {"Umsatzerlöse 19%", "ERLÖSE", false, true},
        {"Kasse", "Kas", false, true},
        {"Kasse", "bank", false, false},
        // Wildcards as before.
        {"Kasse", "*", false, true},
        {"", "*", false, false},
        {"Kasse", "K?sse", false, true},
        {"Kasse", "k?SSE", false, true},
        {"Bank 1", "Bank ?", false, true},
        {"Bank", "Bank?", false, false},
        {"Umsatzerlöse 19%", "umsatz*19", false, true},
        {"Umsatzerlöse 7%", "umsatz*19", false, false},
        {"Kasse", "", false, true},
        {"", "", false, false},
        // Account numbers from their start.
        {"1200", "12", true, true},
        {"4120", "12", true, false},
        {"4120", "*12", true, true},
        {"1200", "*", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U(c.cell) + " ~ " + U(c.pattern));
        EXPECT_EQ(lbSearchHit(U(c.cell), U(c.pattern), c.fromStart), c.hit);
    }
}

// An entry is number, TAB, name, or a number alone. Digits are looked for at the start of the
// number and also anywhere in the name, so "19" finds "4400 Erlöse 19%" while "12" does not find
// 4120. The blank after "BANK " is ignored, and an empty search keeps the entry.
TEST(AccountList, PickerSearchByNumberStartOrNameAnyCase) {
    struct Case {
        const char* entry;
        const char* typed;
        bool match;
    };
    const std::vector<Case> cases = {
        {"1200\tBank", "bank", true},
        {"1210\tPostbank", "bank", true},
        {"1200\tBank", "BANK ", true},
        {"2880\tKasse", "bank", false},
        {"1200\tBank", "12", true},
        {"4120\tMiete", "12", false}, // numbers by their start
        {"4400\tErlöse 19%", "19", true},
        {"6800\tBÜro", "büro", true},
        {"1200\tBank", "", true},
        {"9999", "99", true},
        {"9999", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::FromUTF8(c.entry) + " ~ " + wxString::FromUTF8(c.typed));
        EXPECT_EQ(lbPickerMatch(wxString::FromUTF8(c.entry), wxString::FromUTF8(c.typed)), c.match);
    }
}

TEST(AccountList, DialogFieldRules) {
    // The first argument is the field index, and it decides the rule. In fields 0 and 3 a
    // semicolon becomes a blank, so a replaced "; " leaves two blanks.
    EXPECT_EQ(lbAccountFieldText(3, "Miete; Lager"), "Miete  Lager");
    EXPECT_EQ(lbAccountFieldText(0, "4;7"), "4 7");
    // The amount fields lose their thousands points: "1.234,56" becomes "1234,56".
    EXPECT_EQ(lbAccountFieldText(4, "1.234,56"), "1234,56");
    EXPECT_EQ(lbAccountFieldText(5, "12.50"), "12.50"); // no thousands point: left as typed
    EXPECT_EQ(lbAccountFieldText(6, "-1.000,00"), "-1000,00");
    // The points of a date must survive, so the amount rule may not reach field 7.
    EXPECT_EQ(lbAccountFieldText(7, "03.03.2024 14:05:09"), "03.03.2024 14:05:09");
    EXPECT_EQ(lbAccountFieldText(9, "1.000;5"), "1.000;5");
    // Nothing typed may break the account's line.
    EXPECT_EQ(lbAccountFieldText(1, "Kasse\nBar"), "Kasse Bar");
    // TAB, CR and LF each become a blank of their own, so the text keeps its length and ends in
    // two blanks.
    EXPECT_EQ(lbAccountFieldText(9, "a\tb\r\n"), "a b  ");
}

TEST(AccountList, TypeChoicesAndCodes) {
    // The blanks at the end of the first four labels belong to the expected text, as the
    // comparison is exact.
    const char* labels[] = {
        "Aktives Bestandskonto ", "Passive Bestandskonto ", "Aufwandkonto ", "Ertragskonto ", "Bilanzkonto",
        "sonstiges Konto"};
    const char* codes[] = {"BSA", "BSP", "EFA", "EFE", "GVR", "DIV"};
    // Both arrays hold six entries, so a higher lbTypeChoiceCount needs new entries here first, or
    // the loop reads past their ends.
    for (int i = 0; i < lbTypeChoiceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lbTypeChoiceLabel(i), labels[i]);
        EXPECT_EQ(lbTypeChoiceCode(i), codes[i]);
        EXPECT_EQ(lbTypeChoiceOf(codes[i]), i);
    }
    EXPECT_EQ(lbTypeChoiceCode(6), "");
    EXPECT_EQ(lbTypeChoiceCode(-1), "");
    // An unknown code falls back to the last choice, 5 (DIV), whereas the empty code below selects
    // the first, 0 (BSA).
    EXPECT_EQ(lbTypeChoiceOf("XYZ"), 5);
    EXPECT_EQ(lbTypeChoiceOf("bsa"), 5); // codes compare exactly
    EXPECT_EQ(lbTypeChoiceOf(""), 0);
}

// An item is the first two fields joined by a TAB, and later fields are dropped. Quotes around a
// field stay in the item; lbSplitImportLine takes them off afterwards.
TEST(AccountList, ImportItemFromFileLine) {
    struct Case {
        wxString line;
        char separator;
        wxString item;
    };
    const std::vector<Case> cases = {
        {U("4000;Umsatzerlöse;19%"), ';', U("4000\tUmsatzerlöse")},
        {"4000;;", ';', "4000\t"}, // empty second field: the item ends in a TAB
        {"4000", ';', "4000\t"},
        {";Kasse;", ';', ""}, // empty first field: no item
        {"", ';', ""},
        {"1000;Kasse", ',', "1000;Kasse\t"}, // with "," the whole line is the first field
        {"\"Miete, Pacht\",4210", ',', "\"Miete, Pacht\"\t4210"}, // quoted field kept whole
        {"4210,\"Miete, Pacht\",x", ',', "4210\t\"Miete, Pacht\""},
        // A TAB inside a field is a blank (it would shift the fields); the
        // number loses the blanks at its ends.
        {U(" 4400 ;Erlöse\t19 %;x"), ';', U("4400\tErlöse 19 %")},
        {"44\t00;Kasse", ';', "44 00\tKasse"},
        {"6000\t;Ware", ';', "6000\tWare"},
        {"  ;Kasse", ';', ""}, // a number of blanks is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(lbImportItem(c.line, c.separator), c.item);
    }
}

TEST(AccountList, ImportLineTakesTheTypeCode) {
    EXPECT_EQ(lbImportLine(U("4000\tUmsatzerlöse"), 3), U("4000\tUmsatzerlöse\tEFE"));
    EXPECT_EQ(lbImportLine("1000\tKasse", 0), "1000\tKasse\tBSA");
    EXPECT_EQ(lbImportLine("9\tx", 5), "9\tx\tDIV");
    // An index outside the choices has an empty code, so the line is kept and ends in a TAB.
    EXPECT_EQ(lbImportLine("9\tx", 7), "9\tx\t");
    EXPECT_EQ(lbImportLine("# Kommentar\t", 0), "");
    // A "#" drops the line wherever it stands, even inside the name.
    EXPECT_EQ(lbImportLine("12\tNr. #3", 0), "");
    EXPECT_EQ(lbImportLine("", 0), "");
}

// The result is the account number as a long, or 0 when the first field is not a number, as with
// "Konto". Missing fields are filled with empty texts and those after the third are dropped. Only
// a pair of quotes is removed, so a single one stays as the name. The number is trimmed even
// inside its quotes, while " Kasse " keeps its blanks.
TEST(AccountList, SplitImportLineGivesThreeFields) {
    struct Case {
        wxString line;
        std::vector<wxString> fields;
        long number;
    };
    const std::vector<Case> cases = {
        {"4711\tKasse", {"4711", "Kasse", ""}, 4711},
        {"4711", {"4711", "", ""}, 4711},
        {"Konto\tX\tBSA", {"Konto", "X", "BSA"}, 0},
        {"1\tA\tBSA\trest\tmore", {"1", "A", "BSA"}, 1},
        {"1\t\tEFA", {"1", "", "EFA"}, 1},
        {"1\tA\t", {"1", "A", ""}, 1},
        {"", {"", "", ""}, 0},
        // A quoted field of the imported file becomes the cell without its
        // quotes, as the account list file's reader would give it back.
        {"4711\t\"Meier; Co\"\tBSP", {"4711", "Meier; Co", "BSP"}, 4711},
        {"\"4712\"\t\"\"", {"4712", "", ""}, 4712},
        {"1\t\"", {"1", "\"", ""}, 1},
        {"\" 4400 \"\t Kasse \tEFE", {"4400", " Kasse ", "EFE"}, 4400}, // a quoted number trimmed too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        wxArrayString fields;
        // The old entry must vanish: the function replaces the contents of the array instead of
        // appending to them.
        fields.Add("old");
        EXPECT_EQ(lbSplitImportLine(c.line, fields), c.number);
        // This has to stop the test, since the loop below indexes three fields.
        ASSERT_EQ(fields.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(fields[i], c.fields[i]) << "field " << i;
    }
}

// The name holds the separator of the file, so it must be quoted when saved. Written bare, "Meier;
// Co" would be read back as two cells and BSP would move from column 2 to column 3.
TEST(AccountList, ImportedNameWithSeparatorSurvivesSaveAndReload) {
    lbTempDir dir;
    wxArrayString fields;
    lbSplitImportLine("4711\t\"Meier; Co\"\tBSP", fields);
    lbMemRows rows(15);
    rows.appendRow();
    for (int c = 0; c < 3; ++c)
        rows.setCell(0, c, fields[c]);
    lbFile file(nullptr);
    ASSERT_EQ(file.saveCSVFile(dir / "k.csv", rows), 1);
    lbMemRows back(15);
    // The cells of row 0 are worth reading only after a successful load, hence an assertion that
    // ends the test.
    ASSERT_EQ(file.readCSVFile(dir / "k.csv", back, false), 1);
    EXPECT_EQ(back.cell(0, 1), "Meier; Co");
    EXPECT_EQ(back.cell(0, 2), "BSP");
}
