// Amount checker: reads typed amounts (thousands points allowed), sums
// columns of report lists and checks the amounts of a booking line. Created
// with the account index and reached through gValTest. It holds no state.
#pragma once

#include "core/store/lbRows.h"

#include <wx/string.h>

class lbValTest {
public:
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

    // Amount check of one booking line: 3 when a side is not a valid
    // amount, else 2 when neither side has an amount, else 1 when a side is
    // negative, else 0. Points, commas and zeros are ignored, so "0,00", "0"
    // and an empty field all count as no amount.
    static int testLine(const wxString& debit, const wxString& credit);
};

extern lbValTest* gValTest;
