#include "core/store/lbValTest.h"

#include "core/store/lbFuE.h"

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

// One side of a booking line for testLine.
struct SideCheck {
    bool hasAmount = false;
    bool invalid = false;
    bool negative = false;
};

SideCheck checkSide(const wxString& amount) {
    SideCheck side;
    wxString rest = amount;
    rest.Replace(".", "");
    rest.Replace(",", "");
    rest.Replace("0", "");
    rest.Trim(true).Trim(false);
    if (rest.empty())
        return side;
    side.hasAmount = true;
    // Read as a base-10 integer from the start, like strtol: an optional
    // sign, then digits. With the zeros gone the integer is 0 exactly when
    // no digit follows the optional sign.
    std::size_t pos = 0;
    bool minus = false;
    if (rest[0] == '+' || rest[0] == '-') {
        minus = rest[0] == '-';
        pos = 1;
    }
    if (pos >= rest.length() || rest[pos] < '1' || rest[pos] > '9')
        side.invalid = true;
    else
        side.negative = minus;
    return side;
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

int lbValTest::testLine(const wxString& debit, const wxString& credit) {
    const SideCheck s = checkSide(debit);
    const SideCheck h = checkSide(credit);
    if (s.invalid || h.invalid)
        return 3;
    if (!s.hasAmount && !h.hasAmount)
        return 2;
    if (s.negative || h.negative)
        return 1;
    return 0;
}
