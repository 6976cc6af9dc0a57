#include "core/entry/lbPercent.h"

#include "core/entry/lbInvoice.h"
#include "core/store/lbCents.h"
#include "core/store/lbFuE.h"
#include "core/store/lbValTest.h"

#include <cstdint>

wxString calMwst(const wxString& amount, int percent) {
    const lbAmountField field = lbValTest::readAmount(amount);
    // Amounts have at most twelve digits before the comma, so cents times a
    // percentage up to 100 stays far inside 64 bits.
    const int64_t scaled = field.cents * percent;
    const int64_t magnitude = (scaled < 0 ? -scaled : scaled) + 50;
    const int64_t cents = (scaled < 0 ? -1 : 1) * (magnitude / 100);
    return lbFuE::formatTwoDecimals(static_cast<double>(cents) / 100.0);
}

wxString lbContainedTax(const wxString& amount, int percent) {
    const lbAmountField field = lbValTest::readAmount(amount);
    const int64_t gross = field.cents > 0 ? field.cents : 0;
    return lbFormatCents(lbVatFromGross(gross, percent).tax);
}
