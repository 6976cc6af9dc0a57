#include "core/store/lbValTest.h"

#include "core/store/lbFuE.h"
#include "core/store/lbText.h"

lbValTest* gValTest = nullptr;

namespace {

// addDbl's rule; false (and total unchanged) when the text is not a number.
bool addAmount(double& total, const wxString& text) {
    wxString rest = text;
    rest.Replace(".", "", false);
    rest.Replace(",", ".", false);
    std::size_t length = 0;
    const double value = lbFuE::leadingNumber(rest, &length);
    if (length == 0 || length != rest.length())
        return false;
    total += value;
    return true;
}

// Reads text[pos, end) as an unsigned amount (the rule of readAmount without
// sign and blanks); false when it is none. grouped tells whether thousands
// points were used.
bool readUnsigned(const wxString& text, size_t pos, size_t end, int maxDigits, int64_t& cents,
                  bool& grouped) {
    const size_t comma = text.find(',', pos);
    const size_t intEnd = comma == wxString::npos || comma >= end ? end : comma;
    // Integer part: plain digits, or 1 to 3 digits followed by groups of a
    // point and three digits.
    int64_t whole = 0;
    int digits = 0;      // every digit of the integer part
    int significant = 0; // digits from the first one that is not 0
    size_t groupLength = 0;
    grouped = false;
    for (size_t i = pos; i < intEnd; ++i) {
        const wxUniChar c = text[i];
        if (c == '.') {
            // A point needs 1 to 3 digits before the first one and exactly
            // three between points.
            if (groupLength == 0 || groupLength > 3 || (grouped && groupLength != 3))
                return false;
            grouped = true;
            groupLength = 0;
            continue;
        }
        if (!lbIsDigit(c))
            return false;
        ++digits;
        if ((significant > 0 || c != '0') && ++significant > maxDigits)
            return false;
        ++groupLength;
        whole = whole * 10 + static_cast<int64_t>(c.GetValue() - '0');
    }
    if (digits == 0 || (grouped && groupLength != 3))
        return false;
    // Decimal part: a comma and one or two digits.
    int64_t fraction = 0;
    if (intEnd < end) {
        const size_t decimals = end - intEnd - 1;
        if (decimals < 1 || decimals > 2)
            return false;
        for (size_t i = intEnd + 1; i < end; ++i) {
            if (!lbIsDigit(text[i]))
                return false;
            fraction = fraction * 10 + static_cast<int64_t>(text[i].GetValue() - '0');
        }
        if (decimals == 1)
            fraction *= 10;
    }
    cents = whole * 100 + fraction;
    return true;
}

// The field without the blanks around it: [begin, end).
void trimmedSpan(const wxString& text, size_t& begin, size_t& end) {
    begin = 0;
    end = text.length();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
}

// readAmount, also telling whether thousands points were used.
lbAmountField readField(const wxString& text, int maxDigits, bool& grouped) {
    lbAmountField field;
    grouped = false;
    size_t begin = 0, end = 0;
    trimmedSpan(text, begin, end);
    if (begin == end)
        return field;
    const bool negative = text[begin] == '-';
    int64_t cents = 0;
    if (!readUnsigned(text, negative ? begin + 1 : begin, end, maxDigits, cents, grouped)) {
        field.kind = lbAmountInvalid;
        return field;
    }
    field.kind = negative ? lbAmountNegative : lbAmountValue;
    field.cents = negative ? -cents : cents;
    return field;
}

} // namespace

double lbValTest::toDbl(wxString& text, bool /*flag*/) {
    text.Replace(".", "");
    return lbFuE::stDbl(text);
}

double lbValTest::addDbl(double total, const wxString& text) {
    return addAmount(total, text) ? total : 0.0;
}

bool lbValTest::posString(double value, wxString& text) {
    text.clear();
    if (!(value > 0.0))
        return false;
    lbFuE::stformatE(text, value, true);
    return true;
}

bool lbValTest::formatNNVal(wxString& text) {
    const int64_t cents = lbFuE::truncateToInt64(toDbl(text) * 100.0);
    if (cents == 0)
        return false;
    text = lbFuE::formatTwoDecimals(static_cast<double>(cents) / 100.0);
    return true;
}

double lbValTest::rowSum(const lbRows& list, wxString& text, int column) {
    double sum = 0.0;
    const int rows = list.rowCount();
    for (int row = 0; row < rows; ++row)
        addAmount(sum, list.cell(row, column));
    posString(sum, text);
    return sum;
}

lbAmountField lbValTest::readAmount(const wxString& text) {
    return readAmount(text, maxIntegerDigits);
}

lbAmountField lbValTest::readAmount(const wxString& text, int maxDigits) {
    bool grouped = false;
    return readField(text, maxDigits, grouped);
}

wxString lbValTest::plainAmount(const wxString& text) {
    bool grouped = false;
    const lbAmountField field = readField(text, maxIntegerDigits, grouped);
    if (!grouped || field.kind == lbAmountInvalid)
        return text;
    wxString plain = text;
    plain.Replace(".", "");
    return plain;
}

int lbValTest::testLine(const wxString& debit, const wxString& credit) {
    const lbAmountField s = readAmount(debit);
    const lbAmountField h = readAmount(credit);
    if (s.kind == lbAmountInvalid || h.kind == lbAmountInvalid)
        return 3;
    if (s.cents == 0 && h.cents == 0 && s.kind != lbAmountNegative && h.kind != lbAmountNegative)
        return 2;
    if (s.kind == lbAmountNegative || h.kind == lbAmountNegative)
        return 1;
    return 0;
}
