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

// ---- accounts in the line records ------------------------------------------
// records: a tree's line list (lbStTree::getsKoLi), "code TAB type TAB level
// TAB accounts". A record's type is its characters 2 to 4.

// Index of the first record (in depth-first order) of the type that holds
// the account; -1 when none does.
int lbStFindLine(const wxArrayString& records, const wxString& number, const wxString& type);

// Every record of the type that holds the account, as its occurrence: the
// account's first item there + "#" + record index ("4000:50#3"); out is
// filled in record order. The result is their number.
int lbStFindAllOc(const wxArrayString& records, wxArrayString& out, const wxString& number,
                  const wxString& type);

// Removes every item of the account from a record's accounts part, with the
// ";" that ends it; all other text stays as it is ("14000;4000;" keeps
// "14000;"). True when anything was removed.
bool lbStRemoveAccount(wxString& record, const wxString& number);

// Appends item + ";" to a record's accounts part, after a ";" when the
// record does not end with one (so an empty accounts part becomes ";item;").
void lbStAddItem(wxString& record, const wxString& item);
