/*
 * Supplies the current moment, fixed or from the system clock, and derives the date text and
 * previous month from it.
 */
#include "core/store/lbClock.h"

namespace {
wxDateTime g_fixedNow; // invalid while the real clock is used
}

wxDateTime lbNow() {
    if (g_fixedNow.IsValid())
        return g_fixedNow;
    return wxDateTime::Now();
}

void lbSetClock(const wxDateTime& moment) {
    g_fixedNow = moment;
}

void lbResetClock() {
    g_fixedNow = wxDateTime();
}

void lbPreviousMonth(int& month0, int& year) {
    const wxDateTime today = lbNow();
    month0 = static_cast<int>(today.GetMonth()) - 1;
    year = today.GetYear();
    // In January 2027 month0 is -1 here and becomes 11 of 2026.
    if (month0 < 0) {
        month0 = 11;
        --year;
    }
}

wxString lbTodayText() {
    return lbNow().Format("%Y-%m-%d");
}
