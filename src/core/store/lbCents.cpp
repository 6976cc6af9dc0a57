#include "core/store/lbCents.h"

namespace {

bool isDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Whole-number part of an amount: plain digits, or digits in thousands
// groups ("1.234.567"), where the first group has one to three digits and
// every later group exactly three. The points are dropped.
bool readWholePart(const wxString& text, wxString& digits) {
    digits.clear();
    if (text.empty())
        return false;
    if (text.find('.') == wxString::npos) {
        for (wxUniChar c : text)
            if (!isDigit(c))
                return false;
        digits = text;
        return true;
    }
    size_t groupStart = 0;
    bool first = true;
    while (true) {
        const size_t point = text.find('.', groupStart);
        const size_t end = point == wxString::npos ? text.length() : point;
        const size_t len = end - groupStart;
        if (first ? (len < 1 || len > 3) : len != 3)
            return false;
        for (size_t i = groupStart; i < end; ++i) {
            if (!isDigit(text[i]))
                return false;
            digits += text[i];
        }
        if (point == wxString::npos)
            return true;
        first = false;
        groupStart = point + 1;
    }
}

} // namespace

bool lbParseCents(const wxString& text, int64_t& cents, bool allowNegative) {
    wxString t = text;
    t.Trim(true).Trim(false);
    bool negative = false;
    if (allowNegative && t.StartsWith("-")) {
        negative = true;
        t.Remove(0, 1);
    }
    wxString whole = t;
    wxString fraction;
    const size_t comma = t.find(',');
    if (comma != wxString::npos) {
        whole = t.Left(comma);
        fraction = t.Mid(comma + 1);
        if (fraction.empty() || fraction.length() > 2)
            return false;
        for (wxUniChar c : fraction)
            if (!isDigit(c))
                return false;
    }
    wxString digits;
    if (!readWholePart(whole, digits))
        return false;
    // Leading zeros carry no value; more than 13 digits would come near the
    // limits of the arithmetic done on cents (VAT multiplies by up to 200).
    size_t firstNonZero = 0;
    while (firstNonZero + 1 < digits.length() && digits[firstNonZero] == '0')
        ++firstNonZero;
    if (digits.length() - firstNonZero > 13)
        return false;
    int64_t value = 0;
    for (size_t i = firstNonZero; i < digits.length(); ++i)
        value = value * 10 + (digits[i].GetValue() - '0');
    int64_t decimals = 0;
    if (!fraction.empty()) {
        decimals = fraction[0].GetValue() - '0';
        decimals = decimals * 10 + (fraction.length() == 2 ? fraction[1].GetValue() - '0' : 0);
    }
    value = value * 100 + decimals;
    cents = negative ? -value : value;
    return true;
}

wxString lbFormatCents(int64_t cents) {
    const bool negative = cents < 0;
    // Cents come from lbParseCents and sums of a few of them; far from the
    // 64-bit limits, so negating is safe.
    const int64_t magnitude = negative ? -cents : cents;
    return wxString::Format("%s%lld,%02lld", negative ? "-" : "", static_cast<long long>(magnitude / 100),
                            static_cast<long long>(magnitude % 100));
}

int64_t lbRoundDiv(int64_t numerator, int64_t denominator) {
    if (numerator < 0)
        return -lbRoundDiv(-numerator, denominator);
    return (numerator * 2 + denominator) / (denominator * 2);
}
