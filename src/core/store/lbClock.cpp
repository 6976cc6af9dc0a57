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

wxString lbTodayText() {
    return lbNow().Format("%Y-%m-%d");
}
