// The line dialog's account lists and the insert dialog's answer, without
// windows: items and shares, available and assigned accounts, the record
// written back, the offered balance lines per type.
#include "core/statements/lbBiDa.h"
#include "core/statements/lbLineEdit.h"
#include "core/statements/lbStItems.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Balance lines of three expense accounts, as the account queries give them.
wxArrayString expenseLines() {
    // 14000 ends in the digits of 4000, so matching by part of a number would show up. It also
    // stands last here, so a list that starts with it has been sorted.
    return fieldsOf(
        {"4000;Miete;EFA;1000,00;S;", "4100;Strom;EFA;;;", "4200;Porto;EFA;20,00;S;", "14000;Zinsen;EFA;;;"});
}

// Flattens the entries to their display texts, so that one comparison checks content, order and
// length together.
std::vector<wxString> texts(const std::vector<lbAccountEntry>& entries) {
    std::vector<wxString> out;
    for (const lbAccountEntry& e : entries)
        out.push_back(e.text());
    return out;
}

} // namespace

TEST(StatementItems, SharesAreTypedPercentagesWithTwoDecimals) {
    // The limits apply to the rounded share: 99,999 becomes 100,00 and 0,001 becomes 0,00, and
    // both give no share, just as 100 and 0 do. Whole percentages lose their decimals, and a typed
    // point counts as a comma.
    const std::pair<const char*, const char*> cases[] = {
        {"50", "50"}, {"33,5", "33,50"}, {"33.5", "33,50"}, {"12,345", "12,35"}, {"0,5", "0,50"},
        {"0", ""},    {"100", ""},       {"150", ""},       {"-5", ""},          {"abc", ""},
        {"", ""},     {"99,999", ""},    {"0,001", ""},     {"25%", "25"},
    };
    for (const auto& [typed, share] : cases) {
        EXPECT_EQ(lbStShareText(typed), share) << typed;
        // Without a share the item is the bare number, with no colon left behind.
        EXPECT_EQ(lbStShareItem("4000", typed), *share ? wxString("4000:") + share : wxString("4000"))
            << typed;
    }
    // Blank items between semicolons are dropped, but the blank before 4100 stays in the item;
    // lbStItemNumber is what trims it.
    EXPECT_EQ(cellsOf(lbStItems(";4000; 4100:50 ;;4120:33,50")),
              (std::vector<wxString>{"4000", " 4100:50", "4120:33,50"}));
    EXPECT_EQ(lbStItemNumber(" 4100 :50"), "4100");
    EXPECT_EQ(lbStItemNumber("4000"), "4000");
}

TEST(LineDialog, AssignedAndAvailableAccountsAndTheRecordWrittenBack) {
    const wxArrayString offered = expenseLines();
    lbLineAccounts lists("U\tEFA\t1\t4000;4100:50;", &offered);
    // Sorted as text, not by value: 14000 comes before 4200 because "1" sorts before "4".
    EXPECT_EQ(texts(lists.available()), (std::vector<wxString>{"14000|Zinsen", "4200|Porto"}));
    EXPECT_EQ(texts(lists.assigned()), (std::vector<wxString>{"4000|Miete", "4100:50|Strom"}));
    // 4100 is the second offered line, hence 1. The index points into the offered lines and is
    // independent of the sorted position.
    EXPECT_EQ(lists.assigned()[1].line, 1) << "each entry knows its balance line";

    // The index counts in the current available list, where 1 is 4200.
    ASSERT_TRUE(lists.assign(1, "25"));
    EXPECT_EQ(texts(lists.assigned()),
              (std::vector<wxString>{"4000|Miete", "4100:50|Strom", "4200:25|Porto"}));
    // The first three fields come back unchanged; the account field is rebuilt from the assigned
    // list, each item closed by a semicolon.
    EXPECT_EQ(lists.record(), "U\tEFA\t1\t4000;4100:50;4200:25;");

    // Removes 4100:50. The account returns to the available list without its share.
    ASSERT_TRUE(lists.unassign(1));
    EXPECT_EQ(texts(lists.available()), (std::vector<wxString>{"14000|Zinsen", "4100|Strom"}));
    ASSERT_TRUE(lists.assign(0, "100"));
    // A share of 100 is written as none, so 14000 appears bare, and sorting puts it first.
    EXPECT_EQ(lists.record(), "U\tEFA\t1\t14000;4000;4200:25;");

    // Only one account is still available at this point. An index outside the list returns false
    // and leaves the record alone.
    EXPECT_FALSE(lists.assign(5, "50"));
    EXPECT_FALSE(lists.unassign(-1));
    EXPECT_EQ(lists.record(), "U\tEFA\t1\t14000;4000;4200:25;");
}

TEST(LineDialog, AccountsAreMatchedByTheirWholeNumberAndNothingIsLost) {
    const wxArrayString offered = expenseLines();
    // 14000 is not 4000; 9999 is not in the chart and stays assigned; a
    // second item of 4000 counts nowhere and goes.
    lbLineAccounts lists("K\tEFA\t0\t14000;9999:50;4000:30;4000;", &offered);
    // The first item of a repeated account wins, so 4000 keeps its 30. The unknown 9999 gets a
    // placeholder as its name.
    EXPECT_EQ(texts(lists.assigned()),
              (std::vector<wxString>{"14000|Zinsen", "4000:30|Miete", "9999:50|(nicht in der Kontenliste)"}));
    EXPECT_EQ(texts(lists.available()), (std::vector<wxString>{"4100|Strom", "4200|Porto"}));
    EXPECT_EQ(lists.record(), "K\tEFA\t0\t14000;4000:30;9999:50;");
    // Taken back, an account the chart does not offer leaves the lists.
    ASSERT_TRUE(lists.unassign(2));
    // Entry 2 was 9999, so the count stays at two instead of growing to three.
    EXPECT_EQ(lists.available().size(), 2u);
    EXPECT_EQ(lists.record(), "K\tEFA\t0\t14000;4000:30;");

    // Without balance lines every assignment is kept as it is.
    lbLineAccounts none("K\tEFA\t0\t4000;4100:50;", nullptr);
    EXPECT_TRUE(none.available().empty());
    EXPECT_EQ(none.record(), "K\tEFA\t0\t4000;4100:50;");
}

TEST(LineDialog, LinesWithoutAccountsChangeOnlyTheirName) {
    const wxArrayString offered = expenseLines();
    // The second record carries an account although its type has none: it must not show in the
    // lists, yet must survive in the record.
    for (const char* record : {"S\tSum\t0\t", "K\tNNN\t0\t4000;"}) {
        lbLineAccounts lists(record, &offered);
        EXPECT_TRUE(lists.available().empty());
        EXPECT_TRUE(lists.assigned().empty());
        EXPECT_EQ(lists.record(), record);
    }
}

TEST(LineDialog, TypesOfferTheirBalanceLinesAndLabels) {
    lbBiDa data;
    // Slot 0 holds the EFA and EFE lines, slot 1 those of BSA and BSP; within a slot the type
    // selects the A or the E lines.
    const wxArrayString a0 = fieldsOf({"4000;Miete;EFA;;;"}), e0 = fieldsOf({"8400;Erlöse;EFE;;;"}),
                        a1 = fieldsOf({"1200;Bank;BSA;;;"}), e1 = fieldsOf({"1600;Verb.;BSP;;;"});
    EXPECT_EQ(lbLineAccounts::offeredLines(data, "EFA"), nullptr) << "nothing fetched yet";
    data.setALines(a0, 0);
    data.setELines(e0, 0);
    data.setALines(a1, 1);
    data.setELines(e1, 1);
    struct Case {
        const char* type;
        const wxArrayString* lines;
        const char* label;
    };
    const Case cases[] = {{"EFA", &a0, "EFA | Aufwandskonto"},
                          {"EFE", &e0, "EFE | Ertragskonto"},
                          {"BSA", &a1, "BSA | Aktiva"},
                          {"BSP", &e1, "BSP | Passiva"},
                          {"Sum", nullptr, "Sum"},
                          {"NNN", nullptr, "NNN"}};
    for (const Case& c : cases) {
        const wxArrayString* got = lbLineAccounts::offeredLines(data, c.type);
        if (c.lines) {
            ASSERT_NE(got, nullptr) << c.type;
            // Compares the contents, not the addresses, so the test does not depend on whether
            // data copies the arrays.
            EXPECT_EQ(cellsOf(*got), cellsOf(*c.lines)) << c.type;
        } else {
            EXPECT_EQ(got, nullptr) << c.type;
        }
        EXPECT_EQ(lbLineAccounts::typeLabel(c.type), c.label);
    }
}

TEST(InsertDialog, TypedTextTypeAndPosition) {
    struct Case {
        const char* typed;
        int typeChoice, position;
        int mode;
        const char* name;
        const char* type;
    };
    // Trailing blanks are cut and leading ones kept. Text that is blank throughout gives -1 and an
    // empty name, but the type is still filled in from the choice.
    const Case cases[] = {{"Miete  ", 0, 1, 1, "Miete", "EFA"},
                          {" Erlöse", 1, 2, 2, " Erlöse", "EFE"},
                          {"Ergebnis", 2, 3, 3, "Ergebnis", "Sum"},
                          {"   ", 0, 0, -1, "", "EFA"},
                          {"", 1, 0, -1, "", "EFE"}};
    for (const Case& c : cases) {
        // Fresh strings on each pass, so a type found after -1 was set by this call and not left
        // over from the case before.
        wxString name, type;
        EXPECT_EQ(lbInsData(U(c.typed), c.typeChoice, c.position, name, type), c.mode) << c.typed;
        EXPECT_EQ(name, U(c.name));
        EXPECT_EQ(type, c.type);
    }
}
