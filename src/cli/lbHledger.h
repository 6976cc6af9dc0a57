// The journal of a database as an hledger journal, so that the books can be
// checked with another engine: one transaction per booking record, dated by
// its time stamp, with the remark as description, the stamp and the voucher
// as tags, and one posting per booking side: the account as "number name"
// (the name from the account list), debits positive and credits negative in
// EUR, each amount read the way the posting engine reads it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The hledger journal of the open database (lbF->file), all month journals
// in the order of their months. problems receives a German line for every
// record that could not be carried over (it has no date). Returns the
// number of transactions.
int lbHledgerJournal(wxString& journal, wxArrayString& problems);

// An account name as hledger reads it: blanks and tabs collapsed to one
// blank (two blanks end an account name), ";" (a comment) and ":" (a
// sub-account) replaced, no blank at either end.
wxString lbHledgerAccount(const wxString& number, const wxString& name);
