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

// The other direction: the tax inside a gross amount, by the invoice
// dialog's rule, so that it agrees with the net the invoice would book.
TEST(ContainedTax, TaxInsideTheGrossAmount) {
    struct Case {
        const char* amount;
        int percent;
        const char* result;
    };
    const Case cases[] = {
        {"119,00", 19, "19,00"},    {"107,00", 7, "7,00"},
        {"100,00", 19, "15,97"}, // net 84,03 (84,0336 rounded)
        {"1.190,00", 19, "190,00"}, {"0,05", 19, "0,01"},
        {"0,01", 19, "0,00"},       {"999.999.999.999,99", 19, "159663865546,22"},
        {"100,00", 0, "0,00"},      {"-119,00", 19, "0,00"},
        {"abc", 19, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + std::to_string(c.percent));
        EXPECT_EQ(lbContainedTax(wxString::FromUTF8(c.amount), c.percent), c.result);
    }
}
