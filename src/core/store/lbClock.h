// The program's one source of "now". Time stamps, journal months, today's
// date and the year selectors all read it; tests fix it to a known moment.
#pragma once

#include <wx/datetime.h>

// Current local date and time (the fixed moment while one is set).
wxDateTime lbNow();
// Fixes "now" to `moment` until lbResetClock(); for tests.
void lbSetClock(const wxDateTime& moment);
void lbResetClock();

// The month before today's (0 January .. 11 December) and its year:
// December of the last year in January.
void lbPreviousMonth(int& month0, int& year);

// Today's date of lbNow() as "%Y-%m-%d" (lbFu::lbHeute gives the same).
wxString lbTodayText();
