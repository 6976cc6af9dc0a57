/*
 * Checks the separator scan, the fixed tables and the date helper against literal values. The scan
 * is a parameterised test: each row of the value list arrives as one ScanCase, whose end is
 * resolved before the call. The last test replaces the shared clock and has to put it back.
 */
#include "core/app/lbFu.h"
#include "core/store/lbClock.h"
#include "core/store/lbTables.h"

#include <gtest/gtest.h>

// expected counts from the start of text, not from from, and equals the end when no separator is
// left.
struct ScanCase {
    const char* text;
    int from;
    int to; // -1: length of text
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ScanCase's namespace.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.text << " [" << c.from << "," << c.to << ")";
}

class ScanStringTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanStringTest, FindsNextSeparatorOutsideQuotes) {
    const ScanCase& c = GetParam();
    wxString text = wxString::FromUTF8(c.text);
    int to = c.to < 0 ? static_cast<int>(text.length()) : c.to;
    EXPECT_EQ(lbFu::scanString(text, ';', c.from, to), c.expected) << c.text;
}

// An unclosed quote hides nothing: its separator at index 2 still counts, while the closed pair
// moves the hit to 5.
INSTANTIATE_TEST_SUITE_P(Cases, ScanStringTest,
                         ::testing::Values(ScanCase{"a;b", 0, 3, 1},        // plain field
                                           ScanCase{"a;b", 2, 3, 3},        // no separator left
                                           ScanCase{";a", 0, -1, 0},        // empty first field
                                           ScanCase{"\"x;y\";z", 0, -1, 5}, // quoted separator skipped
                                           ScanCase{"\"x;y", 0, -1, 2},     // unterminated quote
                                           ScanCase{"", 0, 0, 0}));

TEST(Registry, TablesAndGlobals) {
    // Fatal, because lbDt is dereferenced below.
    ASSERT_NE(lbF, nullptr);
    ASSERT_NE(lbDt, nullptr);
    EXPECT_EQ(lbBoHL, stKoBo);
    EXPECT_EQ(lbColumnCount(stGrux), 9);
    EXPECT_EQ(lbColumnCount(stKoNu), 15);
    EXPECT_EQ(lbColumnCount(stKoBo), 8);
    EXPECT_EQ(wxString(stGrux[7].heading), "Beleg          ");
    EXPECT_EQ(wxString(stGrux[8].heading), "Bemerkung       ");
    EXPECT_EQ(wxString(stKoNu[2].heading), wxString::FromUTF8("Schlüssel"));
    // Months count from zero, so 2 is March.
    EXPECT_EQ(lbDt->month(2), wxString::FromUTF8("März"));
    EXPECT_EQ(lbDt->month(11), "Dezember");
    EXPECT_EQ(wxString(stMoNa[12]), "");
}

TEST(Registry, AccountTypes) {
    EXPECT_EQ(lbTypeNumber("BSA"), 0);
    EXPECT_EQ(lbTypeNumber("GVR"), 4);
    EXPECT_EQ(lbTypeNumber("bsa"), 5); // exact comparison
    // Unmatched names, the empty one included, give 5, whose directory is "Sonst".
    EXPECT_EQ(lbTypeNumber(""), 5);
    EXPECT_EQ(lbTypeDirectory(1), "Passiva");
    EXPECT_EQ(lbTypeDirectory(5), "Sonst");
    EXPECT_EQ(lbTypeDirectory(-1), "");
}

TEST(Registry, HeuteFollowsTheClock) {
    lbSetClock(wxDateTime(5, wxDateTime::Mar, 2024, 23, 59, 59));
    EXPECT_EQ(lbFu::lbHeute(), "2024-03-05");
    // Reached even if the comparison fails, since EXPECT_EQ does not end the test.
    lbResetClock();
}
