// Reversal of a saved booking record ("Storno"): a record is never changed
// once saved; it is cancelled by a new record with debit and credit of every
// line exchanged. These rules work on a journal list (first column "Datum",
// then the booking-line columns) and fill the exchange list of the entry
// window; the reversal is booked only when the user saves it there.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

// Title of the reversal's exchange list, text of its "Beleg" column and
// title of the reversal dialog.
extern const wchar_t* const lbStornoText; // "Storno"

// The first row of the record that row belongs to: row itself when its
// "Datum" begins a record, otherwise the nearest row above it that does.
// -1 for a row out of range or a continuation row with no record above it.
int lbRecordFirstRow(const lbRows& journal, int row);

// One reversed booking line from a journal row (columns "Datum", debit
// number, name, amount, credit number, name, amount): credit number, name,
// amount, then debit number, name, amount, each followed by a tab. The
// amounts stay as they are; only the sides change. False when the row does
// not exist.
bool lbReverseRow(const lbRows& journal, int row, wxString& text);

// Fills exchange with the reversal of the record whose time stamp is key:
// from row `from` on, the first row whose "Datum" equals key begins it; that
// row and the continuation rows after it each give a reversed line followed
// by key (the new line's "Eingang"), "Storno" (its "Beleg") and as remark
// "Storno Nr. " + the record's number (empty when number is 0: a record
// without one), every field ending in a tab. Element 0 is "Storno". Returns
// the number of lines; with none, exchange is left empty.
int lbReverseRecord(const lbRows& journal, int from, const wxString& key, wxArrayString& exchange,
                    int64_t number = 0);

// The remark of a reversal of record number: "Storno Nr. 123".
wxString lbStornoRemark(int64_t number);

// True when the record was reversed before: a journal file of the open
// database, from twelve months before the month of key's date up to the
// current month (or key's month when that is later), holds a line whose
// "Beleg" is "Storno" and whose "Bemerkung" names the record's number
// ("Storno Nr. 123", also with more text after it). Reversals saved before
// records had numbers (a remark without "Storno Nr.") are recognised by
// their "Eingang", the reversed record's time stamp key; so is every
// reversal when number is 0.
bool lbWasReversed(const wxString& key, int64_t number = 0);

// Question asked before a record is reversed a second time, title "Storno".
wxString lbReversedAgainQuestion();
