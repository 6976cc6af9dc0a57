// The refusal of account numbers that cannot be part of a ledger sheet's file
// name, shown where accounts are typed, changed or imported.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Title of the refusal message.
extern const char* const lbRefusalTitle;

// True when number is allowed; otherwise shows the German message that names
// it and returns false.
bool lbCheckAccountNumber(const wxString& number);
// Shows the message that names all refused numbers (nothing when empty).
void lbShowRefusedNumbers(const wxArrayString& numbers);
