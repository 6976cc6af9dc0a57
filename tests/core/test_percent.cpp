// The percent calculator's computation: a percentage of an amount field read
// the way a booking record reads it.
#include "core/entry/lbPercent.h"

#include <gtest/gtest.h>

#include <string>

TEST(CalMwst, PercentOfTheAmount) {
    struct Case {
        const char* amount;
        int percent;
        const char* result;
    };
    const Case cases[] = {
        {"100,00", 19, "19,00"},
        {"100,00", 7, "7,00"},
        {"100,00", 16, "16,00"},
        {"1234,50", 19, "234,56"},  // 234,555 rounds to the nearest cent, up
        {"1.190,00", 19, "226,10"}, // the thousands point is one, as in the record
        {" 1.190 ", 7, "83,30"},
        {"0,29", 100, "0,29"},
        {"12,5", 50, "6,25"},
        {"100", 0, "0,00"},
        {"0,01", 50, "0,01"},
        {"0,01", 49, "0,00"},
        {"-50,00", 19, "-9,50"},
        {"-0,01", 50, "-0,01"}, // half a cent away from zero
        {"999.999.999.999,99", 100, "999999999999,99"},
        {"119,00", 19, "22,61"}, // the percentage of the amount, not the tax inside it
        // Fields the record refuses count as 0.
        {"abc", 19, "0,00"},
        {"", 7, "0,00"},
        {"12.50", 19, "0,00"},
        {"1 190,00", 19, "0,00"},
        {"1e308", 19, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + std::to_string(c.percent));
        EXPECT_EQ(calMwst(wxString::FromUTF8(c.amount), c.percent), c.result);
    }
}
