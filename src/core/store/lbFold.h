// Case folding of names that does not depend on the process locale: the
// same two names are equal (or sort the same way) whatever LC_CTYPE the
// program or a test runs under.
#pragma once

#include <wx/string.h>

// Lower case of c for the Latin (Basic Latin, Latin-1, Latin Extended-A),
// Greek and Cyrillic capitals, "ẞ" to "ß"; every other character as it is.
wxUniChar lbFoldChar(wxUniChar c);

// The text with every character folded by lbFoldChar.
wxString lbFoldCase(const wxString& text);

// Compares two texts by their folded characters (code point order):
// negative, 0 or positive. "büro" and "BÜRO" compare equal.
int lbCompareFolded(const wxString& a, const wxString& b);
