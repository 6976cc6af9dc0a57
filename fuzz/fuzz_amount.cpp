// Amounts as the user types them and as files hold them: the strict reading
// of an amount field, the thousands points, the line check, whole cents and
// the older conversions to double.
#include "lbFuzz.h"

#include "core/store/lbCents.h"
#include "core/store/lbFuE.h"
#include "core/store/lbValTest.h"

namespace {
constexpr int64_t kLargest = 99999999999999; // 999.999.999.999,99
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const wxString text = lbFuzzText(data, size);

    const lbAmountField field = lbValTest::readAmount(text);
    switch (field.kind) {
    case lbAmountValue: {
        LB_FUZZ_CHECK(field.cents >= 0 && field.cents <= kLargest);
        // Without its thousands points it is the same amount.
        const lbAmountField plain = lbValTest::readAmount(lbValTest::plainAmount(text));
        LB_FUZZ_CHECK(plain.kind == lbAmountValue && plain.cents == field.cents);
        // Written as cents and read again: the same amount.
        const lbAmountField back = lbValTest::readAmount(lbFormatCents(field.cents));
        LB_FUZZ_CHECK(back.kind == lbAmountValue && back.cents == field.cents);
        break;
    }
    case lbAmountNegative:
        LB_FUZZ_CHECK(field.cents <= 0 && field.cents >= -kLargest);
        break;
    default:
        LB_FUZZ_CHECK(field.cents == 0);
    }
    const int check = lbValTest::testLine(text, text);
    LB_FUZZ_CHECK(check >= 0 && check <= 3);

    int64_t cents = 0;
    if (lbParseCents(text, cents, true)) {
        int64_t again = 0;
        LB_FUZZ_CHECK(lbParseCents(lbFormatCents(cents), again, true) && again == cents);
    }

    wxString copy = text;
    const double value = lbFuE::stDbl(copy);
    lbFuE::truncateToInt64(value * 100.0);
    lbFuE::formatTwoDecimals(value);
    wxString typed = text;
    lbValTest::formatNNVal(typed);
    lbValTest::addDbl(0.0, text);
    return 0;
}
