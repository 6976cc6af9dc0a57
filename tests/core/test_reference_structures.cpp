// The reference structure files that ship with the program (reference/XML,
// reference/BDF): they load within the limits and write back byte for byte,
// every account of the shipped chart sits on exactly one counting line of
// its type, and whole statements computed on postings through the engine
// agree with each other.
#include "core/accounts/lbKCOb.h"
#include "core/entry/lbRecordCheck.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbBiTree.h"
#include "core/statements/lbGVATree.h"
#include "core/store/lbFileIO.h"

#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Helpers here reduce a loaded structure tree to plain lists and counts, and the tests compare
// these with the chart, with fixed headings or with amounts. The structure tests feed raw file
// bytes to a tree or sheet, write it back and hand the tree to checkAssignments, which reads the
// chart afresh on every call. The last test posts the March example to a test database and lets
// the engine fill the same forms. Amounts appear there as whole cents in numeric results and as
// text such as "4550,00" in cells.
const wxString kRef = wxString::FromUTF8(LODO_REFERENCE_DIR);

// Number -> type code of the shipped chart.
std::map<wxString, wxString> chartTypes() {
    std::map<wxString, wxString> types;
    wxString text;
    // A fatal ASSERT cannot be used in a function that returns a value, so a read failure is only
    // recorded. The map then stays empty, and the chart lookup in checkAssignments fails for the
    // first assigned account.
    EXPECT_TRUE(lbReadTextFile(kRef + "/CSV/Kontenliste.csv", text));
    for (const wxString& line : lbSplitLines(text)) {
        // The '\0' switches off wxSplit's escape character, so a backslash in an account name
        // stays ordinary text and cannot swallow a separator.
        const wxArrayString fields = wxSplit(line, ';', '\0');
        // Index 2 needs at least three fields; shorter lines are skipped. If a number occurs
        // twice, the later line wins.
        if (fields.size() > 2)
            types[fields[0]] = fields[2];
    }
    return types;
}

// A line counts into the sums: not a "davon" line and not a sum, result or
// difference line.
bool counts(const lbStTree& tree, int i) {
    const wxString c = tree.code(i);
    // A "davon" line repeats accounts its parent line already holds, so counting it would give
    // such an account two hits instead of one.
    if (tree.lineClass(i) == 3 || c == "S")
        return false;
    // The codes "T" and "E" are special only in trees whose kind is not 0; in a tree of kind 0
    // they do not exclude a line here.
    return tree.kind() == 0 || (c != "T" && c != "E");
}

std::vector<wxString> items(const wxString& accounts) {
    std::vector<wxString> out;
    // Empty items are dropped below, so a trailing or doubled separator does no harm:
    // "2400;;2600;" gives 2400 and 2600.
    for (const wxString& item : wxSplit(accounts, ';', '\0'))
        if (!item.empty())
            out.push_back(item);
    return out;
}

// Checks the assignments of one statement (a profit-and-loss tree, or both
// sides of a sheet) against the chart: every account of the types sits on
// exactly one counting line, a line holds only accounts of its own type and
// no shares, a "davon" line only accounts of the line it belongs to, and
// special lines hold none.
void checkAssignments(const std::vector<const lbStTree*>& trees, const std::set<wxString>& types) {
    const std::map<wxString, wxString> chart = chartTypes();
    // Shared by all trees passed in, so an account placed once in each of two trees is counted
    // twice and fails.
    std::map<wxString, int> seen;
    for (const lbStTree* tree : trees)
        for (int i = 0; i < tree->lineCount(); ++i) {
            SCOPED_TRACE(std::string(tree->displayText(i).utf8_string()));
            const std::vector<wxString> assigned = items(tree->accounts(i));
            const wxString c = tree->code(i);
            // "E" marks the difference line only in a tree of kind 1, so a profit-and-loss line
            // with that code still goes through the checks below.
            if (c == "S" || c == "T" || (tree->kind() == 1 && c == "E")) {
                EXPECT_TRUE(assigned.empty());
                continue;
            }
            EXPECT_EQ(types.count(tree->type(i)), 1u) << tree->type(i);
            const std::vector<wxString> parent = items(tree->accounts(tree->parentOf(i)));
            for (const wxString& number : assigned) {
                EXPECT_EQ(number.Find(':'), wxNOT_FOUND) << "no shares in shipped files";
                const auto it = chart.find(number);
                // The fatal check protects the dereference of the iterator below. It leaves only
                // this helper, so the calling test runs on, but the final count over the chart is
                // skipped.
                ASSERT_NE(it, chart.end()) << number << " is not in the chart";
                EXPECT_EQ(it->second.utf8_string(), tree->type(i).utf8_string()) << number;
                if (counts(*tree, i)) {
                    ++seen[number];
                } else {
                    EXPECT_NE(std::find(parent.begin(), parent.end(), number), parent.end())
                        << number << " of a davon line is not on its line";
                }
            }
        }
    // Walking the chart rather than the counts finds accounts that no line holds: seen[number]
    // creates a 0 for them, which fails against 1.
    for (const auto& [number, type] : chart) {
        if (types.count(type)) {
            EXPECT_EQ(seen[number], 1) << "account " << number << " (" << type << ")";
        }
    }
}

const auto& kProfitAndLoss = kMarchProfitAndLoss;
const auto& kBalanceSheets = kMarchBalanceSheets;

std::vector<wxString> topLines(const lbStTree& tree) {
    std::vector<wxString> out;
    for (int i = 0; i < tree.lineCount(); ++i)
        if (tree.level(i) == 0)
            out.push_back(tree.displayText(i));
    return out;
}

// Index of the line shown with the given text (UTF-8), -1 when none.
int lineOf(const lbStTree& tree, const char* text) {
    for (int i = 0; i < tree.lineCount(); ++i)
        if (tree.displayText(i) == U(text))
            return i;
    // Records a failure without stopping the test, so the caller goes on with -1. Texts are
    // compared whole, including number and leading blank, and the first match wins.
    ADD_FAILURE() << "no line " << text;
    return -1;
}

// Index of the first line with the element code, -1 when none.
int codeLine(const lbStTree& tree, const char* code) {
    for (int i = 0; i < tree.lineCount(); ++i)
        if (tree.code(i) == code)
            return i;
    // Reports no failure, unlike lineOf, because the sheet test also uses -1 to prove that a code
    // is absent.
    return -1;
}

} // namespace

TEST(ReferenceStructures, ProfitAndLossFilesLoadWriteBackAndAssignEveryAccountOnce) {
    for (int i = 0; i < 3; ++i) {
        // The program's own file list and the example's list must agree in order as well as in
        // content, since both are read with the same index.
        ASSERT_EQ(wxString(strXFiles[i]), kProfitAndLoss[i]);
        SCOPED_TRACE(kProfitAndLoss[i]);
        const std::string bytes = lbSlurp(kRef + "/XML/" + kProfitAndLoss[i]);
        lbBiDa data;
        lbGVATree tree(data);
        ASSERT_EQ(tree.loadBytes(bytes), lbStLoad::Loaded);
        EXPECT_EQ(tree.droppedLines(), 0);
        EXPECT_EQ(lbToUtf8(tree.xmlText()), bytes);
        // One tree carries both expenses and revenues, so both types go into a single call.
        checkAssignments({&tree}, {"EFA", "EFE"});
        // Mid(4) cuts the numbering, which is four characters wide in every form: "17. " as well
        // as " 8. ".
        EXPECT_EQ(topLines(tree).back().Mid(4), "Jahresüberschuss/Jahresfehlbetrag");
        EXPECT_EQ(tree.code(tree.lineCount() - 1), "S");
    }
}

TEST(ReferenceStructures, ProfitAndLossItemsFollowTheCommercialCode) {
    const std::map<wxString, std::vector<const char*>> forms = {
        {"Gesamtkosten.xml",
         {" 1. Umsatzerlöse",
          " 2. Erhöhung oder Verminderung des Bestands an fertigen und unfertigen Erzeugnissen",
          " 3. andere aktivierte Eigenleistungen", " 4. sonstige betriebliche Erträge", " 5. Materialaufwand",
          " 6. Personalaufwand", " 7. Abschreibungen", " 8. sonstige betriebliche Aufwendungen",
          " 9. Erträge aus Beteiligungen",
          "10. Erträge aus anderen Wertpapieren und Ausleihungen des Finanzanlagevermögens",
          "11. sonstige Zinsen und ähnliche Erträge",
          "12. Abschreibungen auf Finanzanlagen und auf Wertpapiere des Umlaufvermögens",
          "13. Zinsen und ähnliche Aufwendungen", "14. Steuern vom Einkommen und vom Ertrag",
          "15. Ergebnis nach Steuern", "16. sonstige Steuern", "17. Jahresüberschuss/Jahresfehlbetrag"}},
        {"Umsatzkosten.xml",
         {" 1. Umsatzerlöse",
          " 2. Herstellungskosten der zur Erzielung der Umsatzerlöse erbrachten Leistungen",
          " 3. Bruttoergebnis vom Umsatz", " 4. Vertriebskosten", " 5. allgemeine Verwaltungskosten",
          " 6. sonstige betriebliche Erträge", " 7. sonstige betriebliche Aufwendungen",
          " 8. Erträge aus Beteiligungen",
          " 9. Erträge aus anderen Wertpapieren und Ausleihungen des Finanzanlagevermögens",
          "10. sonstige Zinsen und ähnliche Erträge",
          "11. Abschreibungen auf Finanzanlagen und auf Wertpapiere des Umlaufvermögens",
          "12. Zinsen und ähnliche Aufwendungen", "13. Steuern vom Einkommen und vom Ertrag",
          "14. Ergebnis nach Steuern", "15. sonstige Steuern", "16. Jahresüberschuss/Jahresfehlbetrag"}},
        {"Kleinstkapital.xml",
         {" 1. Umsatzerlöse", " 2. sonstige Erträge", " 3. Materialaufwand", " 4. Personalaufwand",
          " 5. Abschreibungen", " 6. sonstige Aufwendungen", " 7. Steuern",
          " 8. Jahresüberschuss/Jahresfehlbetrag"}},
    };
    for (const auto& [file, expected] : forms) {
        SCOPED_TRACE(file);
        lbBiDa data;
        lbGVATree tree(data);
        ASSERT_EQ(tree.loadBytes(lbSlurp(kRef + "/XML/" + file)), lbStLoad::Loaded);
        std::vector<wxString> want;
        for (const char* s : expected)
            want.push_back(U(s));
        // Comparing whole vectors fixes the wording, number and order of the items at once; an
        // extra or missing top item fails too. Lines below the top level are not compared.
        EXPECT_EQ(topLines(tree), want);
    }
}

TEST(ReferenceStructures, BalanceSheetFilesLoadWriteBackAndAssignEveryAccountOnce) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(wxString(strBLFiles[i]), kBalanceSheets[i]);
        SCOPED_TRACE(kBalanceSheets[i]);
        const std::string bytes = lbSlurp(kRef + "/BDF/" + kBalanceSheets[i]);
        lbBiDa data;
        lbBiSheet sheet(data);
        ASSERT_EQ(sheet.loadBytes(bytes), lbStLoad::Loaded);
        EXPECT_EQ(sheet.droppedLines(), 0);
        EXPECT_EQ(lbToUtf8(sheet.xmlText(kBalanceSheets[i])), bytes);
        // Each side is checked alone with its own type, so an asset account on the Passiva side
        // fails the type comparison there.
        checkAssignments({&sheet.aktiva()}, {"BSA"});
        checkAssignments({&sheet.passiva()}, {"BSP"});
        // The letters of §266: A. to F. on both sides, then the sum; the
        // Passiva side ends with the difference line, and its equity holds
        // the period result.
        for (int s = 0; s < 2; ++s) {
            const std::vector<wxString> top = topLines(sheet.side(s));
            // Fatal, because the indexes below reach for the first entry and for the last but one.
            ASSERT_GE(top.size(), 5u);
            EXPECT_EQ(top[0].Left(4), "A.  ");
            // The sum is the last top line on the Aktiva side, but the last but one on the Passiva
            // side, where the difference line follows it.
            EXPECT_EQ(top[s == 0 ? top.size() - 1 : top.size() - 2],
                      s == 0 ? "Summe Aktiva" : "Summe Passiva");
        }
        EXPECT_EQ(topLines(sheet.passiva()).back(), "Differenz zur Aktivseite");
        const int result = codeLine(sheet.passiva(), "T");
        EXPECT_EQ(sheet.passiva().parentOf(result), 0) << "the period result under A. Eigenkapital";
        EXPECT_EQ(codeLine(sheet.aktiva(), "T"), -1);
        EXPECT_EQ(codeLine(sheet.aktiva(), "E"), -1) << "the Aktiva item E. is an ordinary line";
    }
}

TEST(ReferenceStructures, StatementsOfPostedRecordsAgree) {
    lbTestDb t;
    ASSERT_TRUE(t.created);
    lbMemRows accounts;
    lbMakeMarchExample(t, accounts);
    // A fatal failure inside a helper only returns from that helper, so it has to be asked for
    // here to stop this test as well.
    ASSERT_FALSE(HasFatalFailure());
    lbBiDa data;
    lbKCOb kco;
    // Months count from zero: 2 is March, and the 3 used further down is April.
    const int march = 2;
    EXPECT_EQ(kco.getSalSum(2024, march), 455000);

    lbGVATree gv(data);
    ASSERT_EQ(gv.showStatement(kco, "Gesamtkosten.xml", 2024, march), lbStLoad::Loaded);
    // The amounts add up: 9500,00 less 2900,00, 2000,00 and 50,00 leaves 4550,00, which is also
    // the 455000 cents of getSalSum.
    const std::pair<const char*, const char*> shown[] = {
        {" 1. Umsatzerlöse", "9500,00"},
        {" a) Aufwendungen für Roh-, Hilfs- und Betriebsstoffe und für bezogene Waren", "2900,00"},
        {" a) Löhne und Gehälter", "2000,00"},
        {"13. Zinsen und ähnliche Aufwendungen", "50,00"},
        {"15. Ergebnis nach Steuern", "4550,00"},
        {"17. Jahresüberschuss/Jahresfehlbetrag", "4550,00"}};
    for (const auto& [text, amount] : shown)
        EXPECT_EQ(gv.cell(lineOf(gv, text), ST_SUM), amount) << text;
    EXPECT_EQ(gv.parentOf(lineOf(gv, " a) Löhne und Gehälter")), lineOf(gv, " 6. Personalaufwand"));
    EXPECT_EQ(gv.incomeTotal(), 950000);
    // 2900,00 + 2000,00 + 50,00 = 4950,00, kept as a positive number although it reduces the
    // result.
    EXPECT_EQ(gv.expenseTotal(), 495000);
    // The other forms come to the same result.
    for (const char* name : {"Umsatzkosten.xml", "Kleinstkapital.xml"}) {
        // The same tree object takes one form after another, so each call must replace the lines
        // and values of the form before. The result is the last line in all three forms.
        ASSERT_EQ(gv.showStatement(kco, name, 2024, march), lbStLoad::Loaded) << name;
        EXPECT_EQ(gv.value(gv.lineCount() - 1), 455000) << name;
    }
    // April is taken by itself: a sum running from January would still show the 455000 of March.
    EXPECT_EQ(gv.showStatement(kco, "Gesamtkosten.xml", 2024, 3), lbStLoad::Loaded);
    EXPECT_EQ(gv.value(gv.lineCount() - 1), 0) << "April has no postings";
    EXPECT_EQ(gv.incomeTotal(), 0);

    lbBiSheet sheet(data);
    for (const char* name : kBalanceSheets) {
        SCOPED_TRACE(name);
        ASSERT_EQ(sheet.showSheet(kco, name, 2024, march, false, "8000"), lbStLoad::Loaded);
        EXPECT_EQ(sheet.aktiva().sideSum(), 745000);
        EXPECT_EQ(sheet.passiva().sideSum(), 745000);
        EXPECT_EQ(sheet.passiva().cell(codeLine(sheet.passiva(), "T"), ST_SUM), "4550,00") << "period result";
        const int last = sheet.passiva().lineCount() - 1;
        // A difference of zero is shown as an empty cell, not as "0,00".
        EXPECT_EQ(sheet.passiva().cell(last, ST_SUM), "") << "no difference";
        EXPECT_EQ(sheet.passiva().cell(last - 1, ST_SUM), "7450,00");
        EXPECT_EQ(sheet.aktiva().cell(sheet.aktiva().lineCount() - 1, ST_SUM), "7450,00");
    }
    // BilanzMax in detail: receivables, a bank account in credit, payables.
    ASSERT_EQ(sheet.showSheet(kco, "BilanzMax.xml", 2024, march, false, "8000"), lbStLoad::Loaded);
    // The period result and the payables make up the whole side: 4550,00 + 2900,00 = 7450,00.
    const std::pair<const char*, const char*> items[] = {
        {"V.  Jahresüberschuss/Jahresfehlbetrag", "4550,00"},
        {"4.  Verbindlichkeiten aus Lieferungen und Leistungen", "2900,00"},
        {"Summe Passiva", "7450,00"}};
    for (const auto& [text, amount] : items)
        EXPECT_EQ(sheet.passiva().cell(lineOf(sheet.passiva(), text), ST_SUM), amount) << text;
    // The overdrawn bank account stays among the assets with a minus sign instead of moving to the
    // liabilities: 9500,00 - 2050,00 = 7450,00. The 2050,00 equals the wages and interest above,
    // 2000,00 + 50,00.
    const std::pair<const char*, const char*> assets[] = {
        {"1.  Forderungen aus Lieferungen und Leistungen", "9500,00"},
        {"IV. Kassenbestand, Bundesbankguthaben, Guthaben bei Kreditinstituten und Schecks", "-2050,00"},
        {"Summe Aktiva", "7450,00"}};
    for (const auto& [text, amount] : assets)
        EXPECT_EQ(sheet.aktiva().cell(lineOf(sheet.aktiva(), text), ST_SUM), amount) << text;
}
