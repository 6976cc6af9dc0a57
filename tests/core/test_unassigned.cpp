// Accounts a statement leaves out: on the March example with two new
// accounts booked on no line, both statements show them with their sum, the
// balance sheet's difference says how much of it they explain, and after
// each is assigned where the longest-prefix proposal puts it the statements
// equal the balances. The proposal itself on a table of numbers.
#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbBiTree.h"
#include "core/statements/lbGVATree.h"
#include "core/statements/lbStItems.h"
#include "core/statements/lbStPropose.h"
#include "core/store/lbTables.h"

#include "../support/lbMarchExample.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The display rows (text, davon, sign, sum) from the first row whose text is `from`.
lbCells rowsFrom(const lbStTree& tree, const wxString& from) {
    lbCells out;
    bool on = false;
    for (const lbStRow& row : tree.displayRows()) {
        on = on || row.cells[ST_TEXT] == from;
        if (on)
            out.push_back(std::vector<wxString>(row.cells, row.cells + ST_COLUMNS));
    }
    return out;
}

// Assigns an account in full to the line the proposal names.
void assignByProposal(lbStTree& tree, const wxString& number, const wxString& type) {
    const lbStProposal p = lbStProposeLine(tree.records(), tree.kind(), number, type);
    ASSERT_GE(p.line, 0) << number;
    lbStAddItem(tree.getsKoLi()[static_cast<size_t>(p.line)], number);
}

} // namespace

TEST(Unassigned, ShownInBothStatementsUntilAssignedThenTheStatementsEqualTheBalances) {
    lbTestDb t({.accountQueries = true, .now = wxDateTime(15, wxDateTime::Mar, 2024, 9, 0, 0)});
    ASSERT_TRUE(t.created);
    lbMemRows accounts;
    lbMakeMarchExample(t, accounts);
    ASSERT_FALSE(HasFatalFailure());
    lbAddAccount(t, accounts, "6645", "Reisekosten Ausland", "EFA");
    lbAddAccount(t, accounts, "24001", "Kunde Neu", "BSA");
    lbPostLine("6645", "2800", "50,00");
    lbPostLine("24001", "5000", "200,00");
    ASSERT_FALSE(HasFatalFailure());

    lbBiDa data;
    lbKCOb kco;
    const int march = 2;
    const int64_t balances = kco.getSalSum(2024, march);
    EXPECT_EQ(balances, 455000 + 20000 - 5000);

    // Profit and loss: the revenue counts, 6645 is on no line.
    lbGVATree gv(data);
    ASSERT_EQ(gv.showStatement(kco, "Kleinstkapital.xml", 2024, march), lbStLoad::Loaded);
    const int result = gv.lineCount() - 1;
    EXPECT_EQ(gv.value(result), balances + 5000) << "the statement misses the expense";
    EXPECT_EQ(rowsFrom(gv, "Nicht zugeordnete Konten"),
              (lbCells{{"Nicht zugeordnete Konten", "", "-", "50,00"},
                       {"6645 Reisekosten Ausland", "50,00", "-", ""}}));
    EXPECT_EQ(gv.unassignedSum(), -5000);

    // Balance sheet: 24001 is on no line; the difference is what it lacks.
    lbBiSheet sheet(data);
    ASSERT_EQ(sheet.showSheet(kco, "BilanzKleinst.xml", 2024, march, false, "8000"), lbStLoad::Loaded);
    EXPECT_EQ(
        rowsFrom(sheet.aktiva(), "Nicht zugeordnete Konten"),
        (lbCells{{"Nicht zugeordnete Konten", "", "", "200,00"}, {"24001 Kunde Neu", "200,00", "", ""}}));
    EXPECT_TRUE(sheet.passiva().unassigned().empty());
    EXPECT_EQ(sheet.passiva().difference(), -20000);
    // The difference line ends the side; the note stands under it.
    EXPECT_EQ(rowsFrom(sheet.passiva(), "Differenz zur Aktivseite"),
              (lbCells{{"Differenz zur Aktivseite", "", "", "-200,00"},
                       {"davon nicht zugeordnet:", "-200,00", "", ""}}));

    // Assigned where 6640 and 2400 are, the statements equal the balances.
    assignByProposal(gv, "6645", "EFA");
    gv.setSums();
    EXPECT_EQ(gv.value(result), balances);
    EXPECT_EQ(gv.incomeTotal() - gv.expenseTotal(), balances);
    EXPECT_TRUE(gv.unassigned().empty());
    EXPECT_EQ(static_cast<int>(gv.displayRows().size()), gv.lineCount());
    assignByProposal(sheet.aktiva(), "24001", "BSA");
    sheet.recompute();
    EXPECT_EQ(sheet.passiva().difference(), 0);
    EXPECT_EQ(sheet.aktiva().sideSum(), sheet.passiva().sideSum());
    EXPECT_TRUE(sheet.aktiva().unassigned().empty());
    EXPECT_TRUE(rowsFrom(sheet.passiva(), "davon nicht zugeordnet:").empty());
    EXPECT_EQ(sheet.aktiva().cell(sheet.aktiva().lineCount() - 1, ST_SUM), "7600,00");
}

TEST(Unassigned, SharesShortOfAWholeLeaveTheRestAndDavonLinesDoNotCount) {
    lbBiDa data;
    data.setALines(fieldsOf({"6000;R;EFA;100,00;S;", "6100;M;EFA;90,00;S;", "6200;L;EFA;30,00;S;",
                             "6300;G;EFA;10,00;S;", "6400;O;EFA;;;"}),
                   0);
    data.setELines(fieldsOf({"5000;U;EFE;40,00;S;"}), 0);
    lbGVATree tree(data);
    const char* file = "<M><K Name=\"a\" Typ=\"EFA\" Konten=\"6000:60;6100:33,33;6200;\">"
                       "<n Name=\"davon\" Typ=\"EFA\" Konten=\"6300;\"/></K>"
                       "<K Name=\"b\" Typ=\"EFA\" Konten=\"6000:40;6100:33,33;6100:50;\"/>"
                       "<K Name=\"c\" Typ=\"EFA\" Konten=\"6100:33,34;\"/></M>";
    ASSERT_EQ(tree.loadBytes(file), lbStLoad::Loaded);
    tree.setSums();
    // 6000 and 6100 are whole (each line counts an account's first item);
    // 6300 is only on a "davon" line; 6400 has no balance; 5000 is revenue
    // with a debit balance, on no line.
    ASSERT_EQ(tree.unassigned().size(), 2u);
    EXPECT_EQ(tree.unassigned()[0].number, "5000");
    EXPECT_EQ(tree.unassigned()[0].cents, -4000);
    EXPECT_EQ(tree.unassigned()[1].number, "6300");
    EXPECT_FALSE(tree.unassigned()[1].partly);
    EXPECT_EQ(tree.unassignedSum(), -4000 - 1000);

    // A share short of the whole leaves its rest, listed as partly assigned.
    ASSERT_EQ(tree.loadBytes("<M><K Name=\"a\" Typ=\"EFA\" Konten=\"6100:33,33;\"/></M>"), lbStLoad::Loaded);
    tree.setSums();
    ASSERT_EQ(tree.unassigned().size(), 5u);
    const lbUnassignedAccount& rest = tree.unassigned()[2];
    EXPECT_EQ(rest.number, "6100");
    EXPECT_TRUE(rest.partly);
    EXPECT_EQ(rest.cents, 9000 - 2999);
    EXPECT_EQ(lbUnassignedText(rest), "6100 M (nur zum Teil zugeordnet)");
}

TEST(Proposal, TheLineOfTheLongestCommonNumberPrefixOfTheSameType) {
    // A profit-and-loss structure and a balance sheet, as line records.
    const wxArrayString pl =
        fieldsOf({"K\tEFE\t0\t5000;5001;", "K\tEFA\t0\t", "U\tEFA\t1\t6000;6002;", "U\tEFA\t1\t6600;6640;",
                  "n\tEFA\t2\t6644;", "U\tEFA\t1\t6649;", "K\tEFA\t0\t7000;", "S\tSum\t0\t6645;"});
    const wxArrayString bs = fieldsOf({"A\tBSA\t0\t", "U\tBSA\t1\t2400;2450;", "U\tBSA\t1\t2800;",
                                       "S\tNNN\t0\t24009;", "A\tBSP\t0\t4400;", "E\tBSP\t0\t44002;"});
    struct Case {
        int kind;
        const char* number;
        const char* type;
        int line;
        const char* neighbour;
    };
    const Case cases[] = {
        {0, "6645", "EFA", 3, "6640"},  // not the "davon" line's 6644, nor the sum line's own 6645
        {0, "6648", "EFA", 3, "6640"},  // 6640 and 6649 share "664": the one at or below wins
        {0, "6650", "EFA", 5, "6649"},  // "66" with 6600, 6640 and 6649: the nearest below
        {0, "6001", "EFA", 2, "6000"},  //
        {0, "5002", "EFE", 0, "5001"},  //
        {0, "6645", "EFE", -1, ""},     // no revenue account begins with 6
        {0, "9999", "EFA", -1, ""},     // no neighbour: left to the user
        {0, "7000", "EFA", 6, "7000"},  // already there
        {1, "24001", "BSA", 1, "2400"}, // 2400 counts as 24000; the sum line's 24009 does not count
        {1, "2890", "BSA", 2, "2800"},  //
        {1, "44001", "BSP", 4, "4400"}, // not the difference line's 44002
        {1, "24001", "BSP", -1, ""},    // of another type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + wxString(" ") + c.type);
        const lbStProposal p = lbStProposeLine(c.kind == 0 ? pl : bs, c.kind, c.number, c.type);
        EXPECT_EQ(p.line, c.line);
        EXPECT_EQ(p.neighbour, c.neighbour);
        EXPECT_EQ(p.already, wxString(c.number) == c.neighbour);
    }
}
