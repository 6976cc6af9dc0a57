// The computations of the percent calculator "Prozent berechnen": a whole
// percentage of an amount field, or the tax contained in a gross amount,
// the amount read the way a booking record reads it.
#pragma once

#include <wx/string.h>

// percent x amount / 100 as an amount text with two decimals and a decimal
// comma ("1.190,00" at 19 gives "226,10"), rounded to the nearest cent (half
// a cent away from zero). The amount is read by lbValTest::readAmount, so
// thousands points count as such; a field that is no amount counts as 0 and
// gives "0,00". It is the percentage of the amount itself, not the tax
// contained in a gross amount.
wxString calMwst(const wxString& amount, int percent);

// The tax contained in the gross amount at percent: gross - round(gross /
// (1 + percent / 100)), halves away from zero (lbVatFromGross, the rule of
// the invoice dialog and the tax keys): "119,00" at 19 gives "19,00". A
// field that is no amount (or a negative one) counts as 0 and gives "0,00".
wxString lbContainedTax(const wxString& amount, int percent);
