#include "core/store/lbFuE.h"
#include "core/store/lbText.h"

#include <wx/xlocale.h>

#if !wxUSE_XLOCALE
#error "amount parsing needs wxXLocale for a locale-independent strtod"
#endif

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

lbFuE* glFue = nullptr;

namespace {

bool isCSpace(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Parses a decimal number already checked by the scanner below the way
// strtod does in the C locale.
double parseDecimal(const std::wstring& number) {
    // wx makes its C locale on first use without a lock; kept in a static,
    // which C++ initialises once, amounts can be read on several threads.
    static const wxXLocale& cLocale = wxCLocale;
    return wxStrtod_l(number.c_str(), nullptr, cLocale);
}

} // namespace

double lbFuE::leadingNumber(const wxString& text, std::size_t* length) {
    if (length)
        *length = 0;
    const std::size_t n = text.length();
    std::size_t pos = 0;
    while (pos < n && isCSpace(text[pos]))
        ++pos;

    std::wstring number;
    if (pos < n && (text[pos] == '+' || text[pos] == '-'))
        number += static_cast<wchar_t>(text[pos++].GetValue());

    std::size_t digits = 0;
    while (pos < n && lbIsDigit(text[pos])) {
        number += static_cast<wchar_t>(text[pos++].GetValue());
        ++digits;
    }
    if (pos < n && text[pos] == '.') {
        std::size_t after = pos + 1;
        std::wstring fraction = L".";
        while (after < n && lbIsDigit(text[after])) {
            fraction += static_cast<wchar_t>(text[after++].GetValue());
            ++digits;
        }
        if (digits > 0) {
            number += fraction;
            pos = after;
        }
    }
    if (digits == 0)
        return 0.0;

    // An exponent counts only when at least one digit follows the "e" and
    // its optional sign; otherwise the number ends before the "e".
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t after = pos + 1;
        std::wstring exponent = L"e";
        if (after < n && (text[after] == '+' || text[after] == '-'))
            exponent += static_cast<wchar_t>(text[after++].GetValue());
        bool expDigits = false;
        while (after < n && lbIsDigit(text[after])) {
            exponent += static_cast<wchar_t>(text[after++].GetValue());
            expDigits = true;
        }
        if (expDigits) {
            number += exponent;
            pos = after;
        }
    }

    if (length)
        *length = pos;
    return parseDecimal(number);
}

wxString lbFuE::formatTwoDecimals(double value) {
    // to_chars with a precision formats like printf("%.2f") in the C locale,
    // whatever the process locale is. 400 characters hold any double.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return wxString();
    wxString text = wxString::FromAscii(buffer, static_cast<std::size_t>(result.ptr - buffer));
    text.Replace(".", ",");
    return text;
}

double lbFuE::stDbl(wxString& text) {
    if (text.Replace(",", ".") == 1)
        text += "01";
    return leadingNumber(text);
}

void lbFuE::stformatE(wxString& text, double value, bool dropZeroCents) {
    text = formatTwoDecimals(value);
    if (dropZeroCents && text.EndsWith("00"))
        text.RemoveLast(3);
}

int64_t lbFuE::truncateToInt64(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit)
        return std::numeric_limits<int64_t>::max();
    if (value < -limit)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}
