// The account text "number | name" that the account buttons write into a
// single account field, and the number read back from it. Every window with
// such a field (general ledger, opening balance) uses these two.
#pragma once

#include <wx/string.h>

// The account number of an account text: the text before the first "|",
// trimmed at both ends; without "|" the whole text trimmed. "2880 | Kasse",
// "2880| Kasse" and " 2880 " all give "2880"; "| Kasse" gives "".
wxString lbAccountTextNumber(const wxString& text);

// The account text of an account: number, " | ", name; the number alone
// when the name is empty.
wxString lbAccountText(const wxString& number, const wxString& name);
