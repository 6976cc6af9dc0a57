// Which accounts of the account list may be deleted: an account with
// postings (a posting line in its ledger sheet of any year) or with sums in
// the account list stays, since deleting it would leave the balance sheet
// with a difference and a ledger sheet without an account. The accounts
// window asks these before it deletes rows, and asks the user first.
#pragma once

#include "core/store/lbRows.h"

#include <wx/string.h>

#include <vector>

// True when the database db holds a ledger sheet "Konto_<number>.csv" with
// at least one posting line below its heading, in any year's directory
// ("Hauptbuch/HB<year>") and any type directory below it (the account's
// type may have changed since). A sheet that cannot be read counts as
// having postings. A number that cannot name a sheet has none.
bool lbAccountHasPostings(const wxString& db, const wxString& number);

// True when one of the sums of an account row ("Summe S", "Summe H",
// "Saldo") is not empty and not an amount of zero.
bool lbAccountRowHasSums(const lbRows& accounts, int row);

// Whether the rows of accounts may be deleted: each row's account must have
// no sums in its row and - unless a row that stays holds the same number -
// no postings in db. Empty when all may go; otherwise the number of the
// first row refused.
wxString lbAccountRefusedForDeletion(const lbRows& accounts, const std::vector<int>& rows,
                                     const wxString& db);

// "Konto " + number + " hat Buchungen und kann nicht gelöscht werden."
wxString lbAccountHasPostingsMessage(const wxString& number);

// The question before deleting: "Konto 6645 löschen?" for one row,
// "3 Konten löschen?" for several.
wxString lbDeleteAccountsQuestion(const lbRows& accounts, const std::vector<int>& rows);
