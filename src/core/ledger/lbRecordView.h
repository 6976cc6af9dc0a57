// The booking record behind a ledger line: its time stamp leads to the
// month's journal file, where the record's lines are collected, and each
// account side of those lines becomes one row (account number, name, debit
// amount, credit amount) for the posting viewer.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// Month (0 to 11) and year of a time stamp in the strict form
// "dd.mm.yyyy hh:mm:ss": exactly 19 characters, a real date and time of
// day. False for anything else.
bool lbParseStamp(const wxString& stamp, int& month0, int& year);

// path becomes the journal file of the record with that time stamp,
// "Journal/<month name>_<yyyy>.csv" in the open database (empty when the
// stamp is not strict or no database is open); true when the file exists.
bool lbRecordJournalPath(const wxString& stamp, wxString& path);

// Collects the journal lines of the record with that time stamp from the
// journal file at path into lines (cleared first): the line that begins
// with the stamp and a ";", the continuation lines ("-...") after it, and
// any directly following record with the same stamp with its continuation
// lines. Stops at the first other record line after them. Returns the
// number of file lines looked at; 0 when the file cannot be read.
int lbReadRecordLines(const wxString& path, const wxString& stamp, wxArrayString& lines);

// Appends one row to rows (four columns: number, name, debit amount, credit
// amount) from fields start, start + 1 and start + 2 of a split journal line:
// start 1 is the debit side (its amount under debit), start 4 the credit side.
void lbAddRecordSide(lbRows& rows, int start, const wxArrayString& fields);

// Replaces rows with the account sides of the journal lines: for each line a
// debit row when it has a debit account, then a credit row when it has a
// credit account. eingang and beleg receive fields 7 and 8 of the first line
// when it has more than eight fields, else they are emptied. Fields are cut
// at ";" (a quoted field keeps its ";" and loses its quotes). Returns the
// number of rows.
int lbRecordRows(const wxArrayString& lines, lbRows& rows, wxString& eingang, wxString& beleg);

// The record numbers of the records with that time stamp in its month's
// journal, as the viewer shows them: "Nr. 12" (two records of one second:
// "Nr. 12, 13"); empty when the record has none.
wxString lbRecordNumberText(const wxString& stamp);

// The whole viewer content for a time stamp: journal file, lines and rows.
// An invalid stamp, no database or no journal file give empty rows and
// fields. Returns the number of rows.
int lbLoadRecord(const wxString& stamp, lbRows& rows, wxString& eingang, wxString& beleg);
