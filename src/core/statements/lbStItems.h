// Account assignments of statement lines. The accounts part of a line record
// (from position 8, see lbStTree) is a list of items, each followed by ";":
// an account number, or number + ":" + share in percent with a decimal comma
// ("4000;4100:50;4120:33,50;"). An account is always matched by its whole
// number, as the line sums do, so 4000 never matches 14000 or 40001.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The items of an accounts text in their order, trailing blanks removed;
// empty items (";;", a leading ";") are left out.
wxArrayString lbStItems(const wxString& accounts);

// Account number of an item: the part before ":", blanks removed at both ends.
wxString lbStItemNumber(const wxString& item);

// The share a typed percentage gives: the empty text for a full assignment
// (0, 100 or more, or not a number), else the percentage rounded to two
// decimals with a decimal comma, ",00" dropped ("50" gives "50", "33,5"
// gives "33,50").
wxString lbStShareText(const wxString& typed);

// The item of an account with a typed percentage: number, or number + ":" +
// share (lbStShareText).
wxString lbStShareItem(const wxString& number, const wxString& typed);
