// The display form of amounts and dates in lists and sum fields.
#include "core/store/lbAmountDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// Amounts are whole cents, padded to at least three digits: 5 becomes "0,05". The smallest int64_t
// is included because its positive counterpart does not fit the type, so dropping the sign by
// plain negation would overflow.
TEST(AmountDisplay, CentsWithThousandsPointsAndTwoDecimals) {
    const struct {
        int64_t cents;
        const char* shown;
    } cases[] = {
        {0, "0,00"},
        {5, "0,05"},
        {-5, "-0,05"},
        {99999, "999,99"},
        {100000, "1.000,00"},
        {123456, "1.234,56"},
        {-123456, "-1.234,56"},
        {1050000, "10.500,00"},
        {99999999999999, "999.999.999.999,99"},
        {-99999999999999, "-999.999.999.999,99"},
        {std::numeric_limits<int64_t>::min(), "-92.233.720.368.547.758,08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lbDisplayCents(c.cents), c.shown) << c.cents;
}

// A text is either read whole and rebuilt, or returned as it stands. Rebuilding fills up decimals
// ("12,5" gives "12,50"), drops leading zeros and takes the minus off a zero. "12.50" stays
// because a point must be followed by a group of three digits. The last case has seventeen digits
// before the comma and is left alone, although its cents would still fit an int64_t.
TEST(AmountDisplay, StoredAmountTextsAndWhatStaysAsItStands) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        // What the files hold.
        {"0,00", "0,00"},
        {"1234,56", "1.234,56"},
        {"-1234,56", "-1.234,56"},
        {"10500,00", "10.500,00"},
        {"999999999999,99", "999.999.999.999,99"},
        {"12,5", "12,50"},
        {"100", "100,00"},
        {" 7,50 ", "7,50"},
        {"0012,50", "12,50"},
        {"-0,00", "0,00"},
        // Typed with points (an opening-balance cell): the same form.
        {"1.234,56", "1.234,56"},
        {"10.000,00", "10.000,00"},
        {"1.234.567", "1.234.567,00"},
        // No amount of that form: shown unchanged.
        {"", ""},
        {"gb", "gb"},
        {"12.50", "12.50"},
        {"1.23,00", "1.23,00"},
        {"1234.567,00", "1234.567,00"},
        {"12,", "12,"},
        {"12,505", "12,505"},
        {"1,2,3", "1,2,3"},
        {"-", "-"},
        {"--5", "--5"},
        {"5-", "5-"},
        {"12 345,00", "12 345,00"},
        {"12345678901234567,00", "12345678901234567,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lbDisplayAmount(wxString::FromUTF8(c.stored)), wxString::FromUTF8(c.shown)) << c.stored;
}

TEST(AmountDisplay, IsoDatesShownTheGermanWay) {
    EXPECT_EQ(lbDisplayDate("2027-01-03"), "03.01.2027");
    // A date already in German form passes through, so converting twice does no harm.
    EXPECT_EQ(lbDisplayDate("03.01.2027"), "03.01.2027");
    // Only four, two and two digits count as an ISO date; shorter parts are not padded.
    EXPECT_EQ(lbDisplayDate("2027-1-3"), "2027-1-3");
    EXPECT_EQ(lbDisplayDate("2027-01-0x"), "2027-01-0x");
    EXPECT_EQ(lbDisplayDate(""), "");
}
