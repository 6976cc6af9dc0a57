// Reading the fields of a ledger-sheet line the way the account queries count
// them: the month of its leading date and the cents of an amount field. The
// same templates serve decoded text (wxString) and raw bytes (lbByteText), so
// that every reader of the sheets (balances, the VAT return figures) counts a
// line alike.
#pragma once

#include "core/accounts/lbLineScan.h"
#include "core/store/lbBiFi.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

inline int lbDigitValue(wxUniChar c) {
    return c >= '0' && c <= '9' ? static_cast<int>(c.GetValue() - '0') : -1;
}
inline int lbDigitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

inline wxString lbSpanText(const wxString& text, const lbTextSpan& s) {
    return text.substr(s.begin, s.end - s.begin);
}
inline wxString lbSpanText(const lbByteText& text, const lbTextSpan& s) {
    return wxString::FromAscii(text.p + s.begin, s.end - s.begin);
}

// Sums of cents without undefined behaviour: a sheet edited by hand can
// hold amounts near the limits of the type (a field of fifty digits reads
// as the largest value), and the sum then wraps around as unsigned
// arithmetic does, the same whatever order the lines are added in.
inline void lbAddCents(int64_t& sum, int64_t cents) {
    sum = static_cast<int64_t>(static_cast<uint64_t>(sum) + static_cast<uint64_t>(cents));
}
inline int64_t lbCentsDifference(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// Cents of an amount field of a ledger line, by lbBiFi::getLW(amount, 100).
// The form the posting engine writes (1 to 12 digits, a comma and two
// digits) is read directly: for these texts getLW gives exactly the same
// (its nudges add about 0.11 cent before the truncation, far above the
// rounding error of a double at twelve digits). Any other text goes to getLW.
template <class Text> int64_t lbLedgerAmountCents(const Text& text, const lbTextSpan& s) {
    const std::size_t n = s.end - s.begin;
    if (n == 0)
        return 0;
    if (n >= 4 && n <= 15 && text[s.end - 3] == ',') {
        int64_t cents = 0;
        std::size_t i = s.begin;
        for (; i < s.end - 3; ++i) {
            const int d = lbDigitValue(text[i]);
            if (d < 0)
                break;
            cents = cents * 10 + d;
        }
        const int tens = lbDigitValue(text[s.end - 2]);
        const int ones = lbDigitValue(text[s.end - 1]);
        if (i == s.end - 3 && tens >= 0 && ones >= 0)
            return cents * 100 + tens * 10 + ones;
    }
    return lbBiFi::getLW(lbSpanText(text, s), 100);
}

// Month (1 to 12 for a valid date) of the leading "dd.mm.yyyy" date of the
// line text[begin, end): its 4th and 5th characters; -1 when they are not
// two digits.
template <class Text> int lbLedgerLineMonth(const Text& text, std::size_t begin, std::size_t end) {
    if (end < begin + 5)
        return -1;
    const int a = lbDigitValue(text[begin + 3]);
    const int b = lbDigitValue(text[begin + 4]);
    return a < 0 || b < 0 ? -1 : a * 10 + b;
}
