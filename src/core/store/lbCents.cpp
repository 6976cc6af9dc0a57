#include "core/store/lbCents.h"

#include "core/store/lbValTest.h"

bool lbParseCents(const wxString& text, int64_t& cents, bool allowNegative) {
    // One more digit than a posted amount: VAT multiplies by up to 200, far
    // from the limits of 64-bit cents.
    constexpr int maxDigits = 13;
    const lbAmountField field = lbValTest::readAmount(text, maxDigits);
    if (field.kind != lbAmountValue && !(allowNegative && field.kind == lbAmountNegative))
        return false;
    cents = field.cents;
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
