// How amounts and dates look on screen: the one display form of every list
// and sum field. Files and the cells behind the lists keep their own form
// ("10500,00", "2027-01-03"); only what the user sees is changed.
#pragma once

#include <wx/string.h>

#include <cstdint>

// Cents as shown: thousands points, a decimal comma, two decimals and a
// leading "-" for a negative amount (the sign the user types and the files
// hold): 0 -> "0,00", 123456 -> "1.234,56", -123456 -> "-1.234,56".
wxString lbDisplayCents(int64_t cents);

// A whole number with thousands points and a leading "-" when negative:
// -12500 -> "-12.500", 0 -> "0" (the chart's axis in whole euros).
wxString lbDisplayWhole(int64_t value);

// An amount text as the files hold it ("10500,00", "-12,5", "1.234,56",
// blanks around it) in the display form ("10.500,00", "-12,50",
// "1.234,56"). Anything that is not an amount of that form (an empty cell,
// a word, "12.50", a hand-edited field of fifty digits) is shown as it
// stands, so that nothing the files hold is hidden or changed.
wxString lbDisplayAmount(const wxString& stored);

// A date as shown: "%d.%m.%Y". An ISO date ("2027-01-03") becomes
// "03.01.2027"; any other text is returned as it stands.
wxString lbDisplayDate(const wxString& text);
