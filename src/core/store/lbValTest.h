// Amount checker: reads typed amounts (thousands points allowed), sums
// columns of report lists and checks the amounts of a booking line. Created
// with the account index and reached through gValTest. It holds no state.
#pragma once

#include "core/store/lbRows.h"

#include <wx/string.h>

#include <cstdint>

// How an amount field reads (lbValTest::readAmount).
enum lbAmountKind : int {
    lbAmountEmpty = 0,    // nothing but blanks
    lbAmountValue = 1,    // an amount, zero included
    lbAmountNegative = 2, // "-" directly before an amount
    lbAmountInvalid = 3,  // anything else
};

struct lbAmountField {
    lbAmountKind kind = lbAmountEmpty;
    int64_t cents = 0; // the amount in cents, negative for lbAmountNegative; 0 otherwise
};

class lbValTest {
public:
    // Largest number of digits before the decimal comma of an amount field;
    // its cents stay exact in a double (999.999.999.999,99).
    static constexpr int maxIntegerDigits = 12;

    // The one reading of an amount field that is posted or computed with:
    // digits, optionally a comma and one or two digits; the digits before
    // the comma either plain or in thousands groups of three separated by
    // points ("1.190,00", "1190", "12,5", "0,5"). Blanks around the field
    // are ignored; a "-" directly before such an amount makes it negative.
    // Anything else ("1 190,00", "12abc", "12.50", "1,234", "1,5e3",
    // "0,001", more than maxIntegerDigits digits) is lbAmountInvalid.
    // Leading zeros do not count as digits.
    static lbAmountField readAmount(const wxString& text);
    // The same reading with another limit of digits before the comma (the
    // cent amounts of lbParseCents allow one more).
    static lbAmountField readAmount(const wxString& text, int maxDigits);

    // The field with its thousands points removed when it reads as an
    // amount written with them ("1.190,00" -> "1190,00", "-1.000" ->
    // "-1000"); any other text is returned as it is, so that a point that is
    // no thousands point ("12.50") stays visible and is refused on saving.
    static wxString plainAmount(const wxString& text);

    // Removes every "." from text (thousands points), then converts it like
    // lbFuE::stDbl: "," to ".", "01" appended when there was exactly one
    // comma, leading number read. text keeps the changed form. flag has no
    // effect.
    static double toDbl(wxString& text, bool flag = false);

    // Removes the first "." of a copy of text and turns its first "," into
    // "."; when the whole remaining text is a number (leading white space
    // allowed, nothing after the number, trailing blanks included) returns
    // total plus that number, otherwise 0.
    static double addDbl(double total, const wxString& text);

    // text = value with two decimals and a decimal comma, ",00" dropped;
    // returns true. For a value of zero or below text is empty and the
    // result false.
    static bool posString(double value, wxString& text);

    // Normalises a typed amount: when toDbl(text) holds whole cents other
    // than 0, text becomes the amount with two decimals and a decimal comma
    // and the result is true. Otherwise false, and text holds what toDbl
    // left in it.
    static bool formatNNVal(wxString& text);

    // Sum of one column over all rows; cells that are not numbers (addDbl's
    // rule) add nothing. text receives posString of the sum.
    static double rowSum(const lbRows& list, wxString& text, int column);

    // Amount check of one booking line, both sides read by readAmount: 3
    // when a side is not a valid amount, else 2 when neither side has an
    // amount (empty or zero: "0,00", "0" and an empty field all count as no
    // amount), else 1 when a side is negative, else 0.
    static int testLine(const wxString& debit, const wxString& credit);
};

extern lbValTest* gValTest;
