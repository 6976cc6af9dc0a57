// Conversions between amount texts with a decimal comma and doubles or
// cents, the amount check of a booking line and the opening-balance account.
// Later parts rely on the exact results, odd ones included.
#include "core/store/lbBiFi.h"
#include "core/store/lbFuE.h"
#include "core/store/lbRows.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

namespace {

struct StDblCase {
    const char* text;
    double value;
    const char* after; // text after the in-place change
};

const StDblCase kStDblCases[] = {
    {"12,50", 12.5001, "12.5001"}, // one comma: "01" nudge
    {"12,5", 12.501, "12.501"},
    {"12.50", 12.5, "12.50"}, // no comma replaced, no nudge
    {"100", 100.0, "100"},
    {"12,", 12.01, "12.01"},
    {"0,29", 0.2901, "0.2901"},
    {"-12,50", -12.5001, "-12.5001"},
    {"1.234,56", 1.234, "1.234.5601"}, // number ends at the second point
    {"1,2,3", 1.2, "1.2.3"},           // two commas: no nudge
    {"  7,5 EUR", 7.5, "  7.5 EUR01"}, // "01" goes to the end of the text, after the unit
    {"+3", 3.0, "+3"},
    {"1e2", 100.0, "1e2"}, // exponent in C notation
    {"2e", 2.0, "2e"},     // "e" without digits is not an exponent
    {",5", 0.501, ".501"},
    {"", 0.0, ""}, // no comma: nothing appended, no number
    {"abc", 0.0, "abc"},
    {"inf", 0.0, "inf"},   // letters, not a number
    {"0x10", 0.0, "0x10"}, // no hexadecimal: reads 0
    {"-", 0.0, "-"},
    {".", 0.0, "."},
};

} // namespace

TEST(Amounts, StDblNudgesAndReadsLeadingNumber) {
    for (const StDblCase& c : kStDblCases) {
        SCOPED_TRACE(c.text);
        wxString text = U(c.text);
        EXPECT_DOUBLE_EQ(lbFuE::stDbl(text), c.value);
        EXPECT_EQ(text, U(c.after));
        // lbBiFi applies the same rule on a copy and leaves its text alone.
        const wxString original = U(c.text);
        EXPECT_DOUBLE_EQ(lbBiFi::stDbl(original), c.value);
        EXPECT_EQ(original, U(c.text));
    }
}

TEST(Amounts, StDblThroughInstances) {
    lbFuE fue;
    lbBiFi bifi;
    wxString text = "12,50";
    EXPECT_DOUBLE_EQ(fue.stDbl(text), 12.5001);
    EXPECT_DOUBLE_EQ(bifi.stDbl("12,5"), 12.501);
}

TEST(Amounts, ToDblRemovesAllPointsFirst) {
    struct Case {
        const char* text;
        double value;
        const char* after;
    };
    const Case cases[] = {
        {"1.234,56", 1234.5601, "1234.5601"},
        {"1.234.567,00", 1234567.0001, "1234567.0001"},
        {"12.50", 1250.0, "1250"}, // a decimal point is taken as a thousands point
        {"0,00", 0.0001, "0.0001"},
        {"-5", -5.0, "-5"},
        {"", 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString text = c.text;
        EXPECT_DOUBLE_EQ(lbValTest::toDbl(text), c.value);
        EXPECT_EQ(text, c.after);
        wxString flagged = c.text;
        EXPECT_DOUBLE_EQ(lbValTest::toDbl(flagged, true), c.value);
        EXPECT_EQ(flagged, c.after);
    }
}

TEST(Amounts, StformatE) {
    struct Case {
        double value;
        bool drop;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, false, "1234,50"}, {1250.0, true, "1250"},   {12.5, true, "12,50"},
        {1250.0, false, "1250,00"}, {-12.5, false, "-12,50"}, {-3.0, true, "-3"},
        {0.0, false, "0,00"},       {0.0, true, "0"},         {1234567.891, false, "1234567,89"},
        {0.125, false, "0,12"}, // exact tie, binary value 0.125: rounds to even like printf
        {2.675, false, "2,67"}, // binary value lies below 2.675
        {0.005, false, "0,01"}, // binary value lies above 0.005
        {100.0, true, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString text = "old";
        lbFuE::stformatE(text, c.value, c.drop);
        EXPECT_EQ(text, c.text);
        wxString forwarded;
        lbBiFi::stformatE(forwarded, c.value, c.drop);
        EXPECT_EQ(forwarded, c.text);
    }
}

TEST(Amounts, ForVal) {
    struct Case {
        int64_t cents;
        const char* text;
    };
    const Case cases[] = {
        {1250, "12,50"}, {-1250, "-12,50"}, {0, ""},       {29, "0,29"},
        {-29, "-0,29"},  {1, "0,01"},       {-1, "-0,01"}, {123456789, "1234567,89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(lbBiFi::forVal(c.cents), c.text);
    }
}

TEST(Amounts, GetLW) {
    struct Case {
        const char* text;
        int factor;
        int64_t result;
    };
    const Case cases[] = {
        {"0,29", 100, 29},
        {"12,5", 100, 1250},
        {"12,50", 100, 1250},
        {"", 100, 0},
        {"12.50", 100, 1250},
        {"0,00", 100, 0},
        // A percentage as factor: half the cents.
        {"100,00", 50, 5000},
        {"33,33", 100, 3333},
        // The 0.001 is added before truncation toward zero.
        {"-12,50", 100, -1249},
        {"abc", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lbBiFi::getLW(c.text, c.factor), c.result);
    }
}

TEST(Amounts, AddStr) {
    EXPECT_EQ(lbBiFi::addStr("12,50", "1,25", false), "13,75");
    EXPECT_EQ(lbBiFi::addStr("12,50", "1,25", true), "11,25");
    EXPECT_EQ(lbBiFi::addStr("", "5", true), "-5,00");
    EXPECT_EQ(lbBiFi::addStr("0,29", "", false), "0,29");
}

TEST(Amounts, AddDbl) {
    struct Case {
        const char* text;
        double total;
        double result;
    };
    const Case cases[] = {
        {"1.234,56", 10.0, 1244.56}, // first point and first comma only, no nudge
        {"1.234.567,00", 10.0, 0.0}, // a second point remains: not a number
        {"12,50", 0.0, 12.5},
        {"12.50", 1.0, 1251.0}, // the point is removed as a thousands point
        {"1,2,3", 5.0, 0.0},    // second comma remains
        {" 7", 1.0, 8.0},       // leading blanks allowed
        {"7 ", 1.0, 0.0},       // trailing blanks are not part of a number
        {"", 3.0, 0.0},
        {"abc", 3.0, 0.0},
        {"12abc", 3.0, 0.0},
        {"-2,5", 3.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(lbValTest::addDbl(c.total, c.text), c.result);
    }
}

TEST(Amounts, PosString) {
    struct Case {
        double value;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {0.0, false, ""},      {-1.0, false, ""},    {1250.0, true, "1250"},
        {12.5, true, "12,50"}, {0.01, true, "0,01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        wxString text = "old";
        EXPECT_EQ(lbValTest::posString(c.value, text), c.ok);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Amounts, FormatNNVal) {
    struct Case {
        const char* text;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        {"1.234,5", true, "1234,50"},
        {"0,29", true, "0,29"},
        {"-5", true, "-5,00"},
        {"12,345", true, "12,34"}, // truncated to whole cents
        {"0,00", false, "0.0001"}, // what toDbl left behind
        {"0", false, "0"},
        {"", false, ""},
        {"abc", false, "abc"},
        {"0,001", false, "0.00101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString text = c.text;
        EXPECT_EQ(lbValTest::formatNNVal(text), c.ok);
        EXPECT_EQ(text, c.after);
    }
}

TEST(Amounts, RowSumSkipsCellsThatAreNotNumbers) {
    lbMemRows rows(3);
    const char* cells[][3] = {
        {"a", "1.234,56", "x"}, {"b", "", "x"},             // empty: adds nothing
        {"c", "10,44", "x"},    {"d", "1.000.000,00", "x"}, // not a number for addDbl: adds nothing
        {"e", "abc", "x"},
    };
    for (const auto& cellRow : cells) {
        const int r = rows.appendRow();
        for (int col = 0; col < 3; ++col)
            rows.setCell(r, col, cellRow[col]);
    }
    wxString text = "old";
    EXPECT_DOUBLE_EQ(lbValTest::rowSum(rows, text, 1), 1245.0);
    EXPECT_EQ(text, "1245");

    // A column without numbers gives 0 and the empty text.
    EXPECT_DOUBLE_EQ(lbValTest::rowSum(rows, text, 0), 0.0);
    EXPECT_EQ(text, "");

    // Negative sums give the empty text (posString) but are still returned.
    lbMemRows negative(1);
    negative.setCell(negative.appendRow(), 0, "-3,5");
    EXPECT_DOUBLE_EQ(lbValTest::rowSum(negative, text, 0), -3.5);
    EXPECT_EQ(text, "");

    lbMemRows empty(2);
    text = "old";
    EXPECT_DOUBLE_EQ(lbValTest::rowSum(empty, text, 1), 0.0);
    EXPECT_EQ(text, "");
}

// The one reading of an amount field that is posted and computed with.
TEST(Amounts, ReadAmountWholeOrRefused) {
    struct Case {
        const char* text;
        lbAmountKind kind;
        int64_t cents;
        const char* plain; // plainAmount of the text
    };
    const Case cases[] = {
        {"1.190,00", lbAmountValue, 119000, "1190,00"},
        {"1190", lbAmountValue, 119000, "1190"},
        {"0,5", lbAmountValue, 50, "0,5"},
        {"12,5", lbAmountValue, 1250, "12,5"},
        {" 12,50  ", lbAmountValue, 1250, " 12,50  "},
        {"0,29", lbAmountValue, 29, "0,29"},
        {"0", lbAmountValue, 0, "0"},
        {"1.234.567,89", lbAmountValue, 123456789, "1234567,89"},
        {"999.999.999.999,99", lbAmountValue, 99999999999999, "999999999999,99"},
        {"999999999999", lbAmountValue, 99999999999900, "999999999999"},
        {"0000000000001", lbAmountValue, 100, "0000000000001"}, // leading zeros are no digits of the limit
        {"", lbAmountEmpty, 0, ""},
        {"   ", lbAmountEmpty, 0, "   "},
        {"-5", lbAmountNegative, -500, "-5"},
        {"-1.000,5", lbAmountNegative, -100050, "-1000,5"},
        // Anything else is refused; thousands points only in groups of three.
        {"1 190,00", lbAmountInvalid, 0, "1 190,00"},
        {"12abc", lbAmountInvalid, 0, "12abc"},
        {"12.50", lbAmountInvalid, 0, "12.50"},
        {"1,234", lbAmountInvalid, 0, "1,234"},
        {"1.19,00", lbAmountInvalid, 0, "1.19,00"},
        {"1.1900", lbAmountInvalid, 0, "1.1900"},
        {"1234.567", lbAmountInvalid, 0, "1234.567"},
        {".190", lbAmountInvalid, 0, ".190"},
        {"1.", lbAmountInvalid, 0, "1."},
        {"1e308", lbAmountInvalid, 0, "1e308"},
        {"1,5e3", lbAmountInvalid, 0, "1,5e3"},
        {"1,2,3", lbAmountInvalid, 0, "1,2,3"},
        {"0,001", lbAmountInvalid, 0, "0,001"},
        {"12,345", lbAmountInvalid, 0, "12,345"},
        {"12,", lbAmountInvalid, 0, "12,"},
        {",50", lbAmountInvalid, 0, ",50"},
        {"+5", lbAmountInvalid, 0, "+5"},
        {"- 5", lbAmountInvalid, 0, "- 5"},
        {"-", lbAmountInvalid, 0, "-"},
        {"--5", lbAmountInvalid, 0, "--5"},
        {"1000000000000", lbAmountInvalid, 0, "1000000000000"}, // thirteen digits
        {"\xEF\xBC\x91", lbAmountInvalid, 0, "\xEF\xBC\x91"},   // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const lbAmountField f = lbValTest::readAmount(wxString::FromUTF8(c.text));
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.cents, c.cents);
        EXPECT_EQ(lbValTest::plainAmount(wxString::FromUTF8(c.text)), wxString::FromUTF8(c.plain));
    }
}

TEST(Amounts, TestLine) {
    struct Case {
        const char* debit;
        const char* credit;
        int result;
    };
    const Case cases[] = {
        {"100,00", "", 0},   {"", "100,00", 0}, {"100,00", "100,00", 0},
        {"", "", 2},         {"0,00", "0", 2},  {" 0.000,00 ", "  ", 2},
        {"0,50", "", 0}, // rest "5" counts as an amount
        {"-5", "", 1},       {"", "-0,50", 1},  {"abc", "5", 3},
        {"5", "abc", 3},     {"-5", "abc", 3},                 // invalid wins over negative
        {"abc", "", 3},      {"-", "", 3},                     // a sign without digits
        {"- 5", "", 3},      {"+5", "", 3},     {"5x", "", 3}, // read whole or refused
        {"x5", "", 3},       {"-0", "", 1},                    // a minus is negative, whatever follows
        {"0,001", "", 3},                                      // no zero line: a third decimal is refused
        {"1.190,00", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.debit) + " ; " + c.credit);
        EXPECT_EQ(lbValTest::testLine(c.debit, c.credit), c.result);
    }
}

TEST(Amounts, GetEBK) {
    lbBiFi bifi;
    wxString text;
    bifi.getEBK(text, true);
    EXPECT_EQ(text, U("8000 | Eröffnungsbilanzkonto"));
    bifi.getEBK(text, false);
    EXPECT_EQ(text, "8000");
}

// The GUI runs under a German locale, where strtod and printf would expect
// and write a decimal comma. The conversions must not notice.
TEST(Amounts, IndependentOfGermanNumericLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed";

    wxString text = "12,50";
    const double nudged = lbFuE::stDbl(text);
    wxString formatted;
    lbFuE::stformatE(formatted, 1234.5, false);
    wxString typed = "1.234,5";
    const bool typedOk = lbValTest::formatNNVal(typed);
    const double added = lbValTest::addDbl(0.0, "1.234,56");
    const int64_t cents = lbBiFi::getLW("0,29", 100);
    const wxString shown = lbBiFi::forVal(-1250);

    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_DOUBLE_EQ(nudged, 12.5001);
    EXPECT_EQ(formatted, "1234,50");
    EXPECT_TRUE(typedOk);
    EXPECT_EQ(typed, "1234,50");
    EXPECT_DOUBLE_EQ(added, 1234.56);
    EXPECT_EQ(cents, 29);
    EXPECT_EQ(shown, "-12,50");
}
