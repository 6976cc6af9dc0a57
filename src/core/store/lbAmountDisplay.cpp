#include "core/store/lbAmountDisplay.h"
#include "core/store/lbText.h"

namespace {

// Whole-euro digits beyond this are not an amount the program computes
// with (64-bit cents); such a field is shown as it stands.
constexpr size_t kMostDigits = 16;

// The digits of the whole euros of text[begin, end): plain ("10500") or in
// thousands groups of three ("10.500"); false for anything else.
bool wholeDigits(const wxString& text, size_t begin, size_t end, wxString& digits) {
    digits.clear();
    if (begin >= end)
        return false;
    const bool grouped = text.find('.', begin) < end;
    size_t run = 0;
    for (size_t i = begin; i < end; ++i) {
        const wxUniChar c = text[i];
        if (lbIsDigit(c)) {
            digits += c;
            ++run;
            continue;
        }
        // A point closes a group: the first of one to three digits, every
        // other of exactly three.
        if (c != '.' || run == 0 || run > 3 || (digits.length() > run && run != 3))
            return false;
        run = 0;
    }
    if (grouped && run != 3)
        return false;
    return !digits.empty();
}

wxString grouped(const wxString& digits) {
    wxString out;
    const size_t n = digits.length();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

wxString groupedNumber(uint64_t value) {
    return grouped(wxString::Format("%llu", static_cast<unsigned long long>(value)));
}

// Negated as unsigned, so that even the smallest value has its magnitude.
uint64_t magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

} // namespace

wxString lbDisplayCents(int64_t cents) {
    const uint64_t m = magnitude(cents);
    return wxString(cents < 0 ? "-" : "") + groupedNumber(m / 100) +
           wxString::Format(",%02u", static_cast<unsigned>(m % 100));
}

wxString lbDisplayWhole(int64_t value) {
    return wxString(value < 0 ? "-" : "") + groupedNumber(magnitude(value));
}

wxString lbDisplayAmount(const wxString& stored) {
    wxString text = stored;
    text.Trim(true).Trim(false);
    if (text.empty())
        return stored;
    size_t begin = 0;
    const bool negative = text[0] == '-';
    if (negative)
        begin = 1;
    size_t end = text.length();
    wxString cents = "00";
    const size_t comma = text.find(',');
    if (comma != wxString::npos) {
        const size_t decimals = end - comma - 1;
        if (decimals < 1 || decimals > 2)
            return stored;
        for (size_t i = comma + 1; i < end; ++i)
            if (!lbIsDigit(text[i]))
                return stored;
        cents = text.Mid(comma + 1);
        if (decimals == 1)
            cents += '0';
        end = comma;
    }
    wxString digits;
    if (!wholeDigits(text, begin, end, digits))
        return stored;
    // Leading zeros say nothing ("0012,50" is 12,50); one stays for "0,50".
    size_t first = 0;
    while (first + 1 < digits.length() && digits[first] == '0')
        ++first;
    digits = digits.Mid(first);
    if (digits.length() > kMostDigits)
        return stored;
    // Zero has no sign.
    const bool zero = digits == "0" && cents == "00";
    return wxString(negative && !zero ? "-" : "") + grouped(digits) + "," + cents;
}

wxString lbDisplayDate(const wxString& text) {
    // "yyyy-mm-dd" exactly; anything else as it stands.
    if (text.length() != 10 || text[4] != '-' || text[7] != '-')
        return text;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!lbIsDigit(text[i]))
            return text;
    return text.Mid(8, 2) + "." + text.Mid(5, 2) + "." + text.Left(4);
}
