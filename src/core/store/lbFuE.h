// Number object: conversions between amount texts with a decimal comma
// ("12,50") and double values, shared by the posting engine, the entry
// dialogs and the statements. It holds no state; the methods are static so
// that other conversion objects can use them without the global.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

class lbFuE {
public:
    // Amount text to value. Every "," in text becomes "."; when exactly one
    // comma was replaced, "01" is appended (so that 0,29 lands just above
    // 0.29 and a later truncation to cents gives 29). Then the leading
    // decimal number of text is read; 0 when there is none. text keeps the
    // changed form.
    static double stDbl(wxString& text);

    // Writes value with two decimals (rounded to nearest) and a decimal comma
    // into text, without thousands separators. With dropZeroCents a result
    // ending in "00" loses its last three characters (1250,00 -> 1250).
    static void stformatE(wxString& text, double value, bool dropZeroCents);

    // Reads the longest leading decimal number of text in C notation: leading
    // white space, optional sign, digits, optional point and digits, optional
    // exponent. Independent of the process locale; no hexadecimal, "inf" or
    // "nan" forms. Returns 0 when text does not begin with a number. When
    // length is given it receives the number of characters read (0 when
    // there was no number).
    static double leadingNumber(const wxString& text, std::size_t* length = nullptr);

    // value as "%.2f" in the C locale with "," instead of ".".
    static wxString formatTwoDecimals(double value);

    // Truncates toward zero like a cast to a 64-bit integer; NaN gives 0 and
    // values beyond the 64-bit range saturate instead of being undefined.
    static int64_t truncateToInt64(double value);
};

extern lbFuE* glFue;
