// Pure helpers of the chart of accounts that the accounts window, the account
// dialog and the import dialog call: the numeric sort key of an account row,
// the search match, the field rules of the account dialog, the splitting of
// import lines and the type choices with their codes. Nothing here touches a
// window or a file.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

// ---- account numbers ---------------------------------------------------------

// The accounts of the account list's text (number trimmed, name), in its
// order; lines without a number are passed over.
std::vector<std::pair<wxString, wxString>> lbAccountsOfList(const wxString& accountList);

// Parses text as a base-10 integer (blanks before it allowed, an optional
// sign, at least one digit, nothing after the digits). False when it does not
// parse or does not fit; value is then left as it was.
bool lbParseAccountKey(const wxString& text, long& value);

// The comparator of the account list's row data: 1 when a is greater, -1 when
// it is smaller, 0 when equal.
int stCompareFunction(long a, long b);

// Whether an account number can name a ledger sheet is decided by the
// posting engine's rule, lbIsPlainAccountNumber (core/posting/lbPosting.h).

// The German message that refuses the given account numbers (one or more).
wxString lbAccountNumberRefusal(const wxArrayString& numbers);

// ---- search -------------------------------------------------------------------

// A search hit: the cell is not empty and holds the pattern anywhere
// ("forderungen" finds "Forderungen aus L. u. L."), upper and lower case
// alike (lbFoldCase); "*" stands for any run of characters and "?" for one
// ("K?sse", "Umsatz*19"). With fromStart the cell must begin with it (an
// account number: "12" finds 1200, not 4120). The caller cuts trailing
// white space from the pattern first.
bool lbSearchHit(const wxString& cell, const wxString& pattern, bool fromStart = false);

// The account picker's search: an entry "number<TAB>name" of the account
// index matches typed text when the number starts with it or the name holds
// it, upper and lower case alike (lbFoldCase); blanks around the typed text
// do not count, and empty text matches every entry.
bool lbPickerMatch(const wxString& entry, const wxString& typed);

// ---- account dialog -----------------------------------------------------------

// The text stored for field `index` of an account line typed in the account
// dialog: TAB, CR, LF and NUL become blanks in every field, and so does ";"
// in fields 0 to 3 (lbCleanField); fields 4 to 6 (the sums and the balance)
// lose their thousands points (lbValTest::plainAmount).
wxString lbAccountFieldText(int index, const wxString& typed);

// ---- account types --------------------------------------------------------------

// Number of account-type choices (the five known types and "sonstiges Konto").
constexpr int lbTypeChoiceCount = 6;
// Label of choice 0..5 ("Aktives Bestandskonto ", ..., "sonstiges Konto");
// empty outside.
wxString lbTypeChoiceLabel(int index);
// Type code of choice 0..5 ("BSA", "BSP", "EFA", "EFE", "GVR", "DIV"); empty
// outside.
wxString lbTypeChoiceCode(int index);
// The choice that a type code selects: 0..4 for the known codes, 5 for any
// other non-empty code, 0 for the empty code.
int lbTypeChoiceOf(const wxString& code);

// ---- import -----------------------------------------------------------------------

// The source item of one file line: the first field, a TAB and the second
// field when it is not empty; empty when the first field is empty. Fields are
// cut with the quote-aware scan (quotes kept); further fields are ignored.
// A TAB, CR, LF or NUL inside a field becomes a blank, and the first field
// (the account number) loses the blanks at its ends.
wxString lbImportItem(const wxString& line, wxUniChar separator);

// The import line made from a source item and a type choice: the item, a TAB
// and the choice's type code (empty for an index outside 0..5). Empty when the
// item is empty or contains "#" (such items are never moved).
wxString lbImportLine(const wxString& item, int typeIndex);

// Splits an import line into exactly three fields at its TABs (number, name,
// type code; missing fields empty, everything after a third TAB ignored; a
// field enclosed in double quotes loses them; CR, LF and NUL become blanks;
// the number loses the blanks at its ends).
// Returns field 0 parsed as a base-10 integer, or 0 when it does not parse.
long lbSplitImportLine(const wxString& line, wxArrayString& fields);
