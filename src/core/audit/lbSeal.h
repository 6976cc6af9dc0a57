// Sealed periods (Festschreibung): a month's journal is sealed by an "M"
// entry in the chain (the file's SHA-256 and line count) and the change-log
// event "MONAT_ABGESCHLOSSEN"; from then on every posting into that month is
// refused, whatever road it takes (the hook of the transaction refuses it:
// entry window, opening balance, reversal, invoice, lodo-cli post). A year is
// sealed ("J" entry, "JAHR_ABGESCHLOSSEN") once all its twelve months are.
// An account with postings in a sealed month keeps its number and type: the
// hook refuses an account list that drops it or changes its type.
#pragma once

#include "core/posting/lbTransaction.h"

#include <wx/string.h>

struct lbSealResult {
    bool sealed = false; // the seal is in the books
    wxString message;    // German: what was done, or why not
};

// Seals the month month0 (0 January .. 11 December) of year in the database
// db. Refused when the month is not over yet, is sealed already, or its
// journal has a finding of verification (the seal would cover it).
lbSealResult lbSealMonth(const wxString& db, int month0, int year);

// Seals year once its twelve months are sealed and it is over.
lbSealResult lbSealYear(const wxString& db, int year);

// True when the month is sealed in db (as the chain says now).
bool lbIsMonthSealed(const wxString& db, int month0, int year);
bool lbIsYearSealed(const wxString& db, int year);

// "März 2026".
wxString lbMonthText(int month0, int year);

// True when a sealed month's journal of db names the account on a side.
bool lbAccountPostedInSealedMonth(const wxString& db, const wxString& number);

// The refusal of a change of an account's number or type code (old and new
// values) when the account has postings in a sealed month; empty when the
// change is allowed.
wxString lbSealedAccountChange(const wxString& db, const wxString& oldNumber, const wxString& oldType,
                               const wxString& newNumber, const wxString& newType);
