// Accounts in the line records, the rows of the assignment dialog and the
// distribution of one account over several lines, without windows.
#include "core/statements/lbStAssign.h"
#include "core/statements/lbStItems.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Line records in depth-first order: account 4000 at 50 % on line 3, in
// full on line 5 between others; 14000 on line 1; line 7 an expense line
// without accounts; line 6 an income line.
wxArrayString records() {
    return fieldsOf({"K\tEFA\t0\t14000;", "K\tEFA\t0\t", "U\tEFA\t1\t4100;", "U\tEFA\t1\t4000:50;",
                     "S\tSum\t0\t", "K\tEFA\t0\t4100;4000;4200;", "K\tEFE\t0\t4000;", "K\tEFA\t0\t"});
}

const wxArrayString kLabels = fieldsOf({"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7"});

} // namespace

TEST(StatementRecords, AccountsAreFoundRemovedAndAddedByTheirWholeNumber) {
    const wxArrayString r = records();
    EXPECT_EQ(lbStFindLine(r, "4000", "EFA"), 3) << "the first line in depth-first order";
    EXPECT_EQ(lbStFindLine(r, "4000", "EFE"), 6);
    EXPECT_EQ(lbStFindLine(r, "400", "EFA"), -1);
    EXPECT_EQ(lbStFindLine(r, "14000", "EFA"), 0);
    wxArrayString found;
    EXPECT_EQ(lbStFindAllOc(r, found, "4000", "EFA"), 2);
    EXPECT_EQ(cellsOf(found), (std::vector<wxString>{"4000:50#3", "4000#5"}));

    struct Case {
        const char* before;
        const char* number;
        const char* after;
        bool removed;
    };
    const Case removals[] = {
        {"K\tEFA\t0\t14000;4000;", "4000", "K\tEFA\t0\t14000;", true},
        {"K\tEFA\t0\t4100;4000;4200;", "4000", "K\tEFA\t0\t4100;4200;", true},
        {"K\tEFA\t0\t4000:50;4100;4000;", "4000", "K\tEFA\t0\t4100;", true},
        {"K\tEFA\t0\t4100;4000:25", "4000", "K\tEFA\t0\t4100;", true},
        {"K\tEFA\t0\t40001;14000;", "4000", "K\tEFA\t0\t40001;14000;", false},
        {"K\tEFA\t0\t", "4000", "K\tEFA\t0\t", false},
    };
    for (const Case& c : removals) {
        wxString record = c.before;
        EXPECT_EQ(lbStRemoveAccount(record, c.number), c.removed) << c.before;
        EXPECT_EQ(record, c.after) << c.before;
    }
    const std::pair<const char*, const char*> additions[] = {
        {"K\tEFA\t0\t", "K\tEFA\t0\t;4000:25;"},
        {"K\tEFA\t0\t4100;", "K\tEFA\t0\t4100;4000:25;"},
        {"K\tEFA\t0\t4100", "K\tEFA\t0\t4100;4000:25;"},
        {"K\tEFA\t0", "K\tEFA\t0\t;4000:25;"},
    };
    for (const auto& [before, after] : additions) {
        wxString record = before;
        lbStAddItem(record, "4000:25");
        EXPECT_EQ(record, after) << before;
    }
}

TEST(AssignmentDialog, RowsShowTheFirstLineOfEachAccount) {
    wxArrayString r = records();
    const wxArrayString balances = fieldsOf({"4200;Porto;EFA;;;", "4000;Miete;EFA;;;", "14000;Zinsen;EFA;;;",
                                             "4100;Strom;EFA;;;", "4300;Reisen;EFA;;;"});
    lbAssignRows rows;
    rows.fill(&balances, r, kLabels, "EFA");
    std::vector<wxString> first, second;
    for (int k = 0; k < rows.count(); ++k) {
        first.push_back(rows.accountText(k));
        second.push_back(rows.lineText(k));
    }
    EXPECT_EQ(first, (std::vector<wxString>{"14000|Zinsen", "4000|Miete", "4100|Strom", "4200|Porto",
                                            "4300|Reisen"}));
    EXPECT_EQ(second,
              (std::vector<wxString>{"14000|(0)|l0", "4000|(3)|l3", "4100|(2)|l2", "4200|(5)|l5", "4300"}));
    EXPECT_EQ(rows.distributionText(1), "EFA|4000|Miete");
    EXPECT_EQ(rows.find("4300"), 4);
    EXPECT_EQ(rows.find("430"), -1);

    lbStRemoveAccount(r[3], "4000");
    rows.refresh(r);
    EXPECT_EQ(rows.lineText(1), "4000|(5)|l5");

    lbAssignRows none;
    none.fill(nullptr, r, kLabels, "EFE");
    EXPECT_EQ(none.count(), 0);
}

TEST(Distribution, SharesOfOneAccountOverSeveralLines) {
    // Opening: the account's lines with their shares.
    wxArrayString r = records();
    lbDistribution dist(r, "EFA|4000|Miete");
    EXPECT_EQ(dist.type(), "EFA");
    EXPECT_EQ(dist.number(), "4000");
    ASSERT_EQ(dist.entries().size(), 2u);
    EXPECT_EQ(dist.entries()[0].occurrence(), "4000:50#3");
    EXPECT_EQ(dist.entries()[1].occurrence(), "4000#5");

    // Removing line 5: the account goes from its record alone.
    ASSERT_TRUE(dist.remove(1));
    EXPECT_EQ(dist.apply(), -1);
    EXPECT_EQ(r[5], "K\tEFA\t0\t4100;4200;");
    EXPECT_EQ(r[3], "U\tEFA\t1\t4000:50;");

    // Adding line 7 (no accounts yet) with 25 %, line 1 with 100 %: the
    // first new line is returned.
    int at = -1;
    ASSERT_TRUE(dist.add(7, "25", &at));
    EXPECT_EQ(at, 1);
    ASSERT_TRUE(dist.add(1, "100"));
    EXPECT_EQ(dist.apply(), 7);
    EXPECT_EQ(r[7], "K\tEFA\t0\t;4000:25;");
    EXPECT_EQ(r[1], "K\tEFA\t0\t;4000;");

    // One item per account and line: a new share replaces the old one.
    ASSERT_TRUE(dist.add(3, "30", &at));
    EXPECT_EQ(at, 0);
    EXPECT_EQ(dist.entries().size(), 3u);
    EXPECT_EQ(dist.apply(), 3);
    EXPECT_EQ(r[3], "U\tEFA\t1\t;4000:30;");
    EXPECT_EQ(cellsOf(lbStItems(r[3].Mid(8))), (std::vector<wxString>{"4000:30"}));

    // Lines of another type, sum lines and invalid lines take nothing.
    for (int line : {6, 4, 8, -1})
        EXPECT_FALSE(dist.add(line, "50")) << line;
    EXPECT_EQ(dist.apply(), -1);

    // Without apply ("Abbruch") nothing changes, whatever was done.
    const wxArrayString before = r;
    lbDistribution cancelled(r, "EFA|4000|Miete");
    ASSERT_TRUE(cancelled.remove(0));
    ASSERT_TRUE(cancelled.add(2, "10"));
    EXPECT_EQ(cellsOf(r), cellsOf(before));
}
