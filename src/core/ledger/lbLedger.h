// The general ledger's bookkeeping: where an account's ledger sheet for a
// year lies (looked up only, nothing is created), loading it into rows, and
// the column totals of a sheet in cents.
#pragma once

#include "core/ledger/lbSheetRows.h"
#include "core/store/lbRows.h"

#include <wx/string.h>

#include <cstdint>

// Outcome of looking up and loading a ledger sheet.
enum class lbSheetStatus {
    loaded,         // the sheet was read (it may hold no lines)
    noDatabase,     // no database directory is open
    badNumber,      // empty, or cannot be part of a file name
    unknownAccount, // not in the account index
    noSheet,        // the account has no sheet for the year
    unreadable,     // the sheet exists but cannot be read
};

// Path of the ledger sheet of account `number` for `year` (0 or less: the
// current year): "Hauptbuch/HB<year>/<type directory>/Konto_<number>.csv"
// in the open database. Only looks: no directory is created. path is set
// for lbSheetStatus::loaded (the sheet exists) and noSheet; the result is
// never unreadable.
lbSheetStatus lbLedgerSheetPath(wxString& path, const wxString& number, int year);

// Replaces rows with the lines of the account's sheet for the year, the
// heading line and empty lines left out, in the order of their time stamps
// (lbSheetRows::sortByStamp). For every status other than
// loaded the rows are emptied. path, when given, receives the sheet's path
// when there is one.
lbSheetStatus lbLoadLedgerSheet(lbSheetRows& rows, const wxString& number, int year,
                                wxString* path = nullptr);

// Cents of an amount text as a ledger sheet holds it ("100,50"), read
// without regard to the process locale: leading white space, an optional
// sign, digits, and optionally "," or "." with decimals (rounded to whole
// cents, half away from zero). Anything after the number is ignored; a text
// that does not begin with a number is 0. Amounts beyond 10^16 count as 10^16.
int64_t lbLedgerAmountCents(const wxString& text);

// A cell as the ledger window shows it: in the display form
// (lbDisplayAmount, "10.500,00") where that form tells the cents
// lbLedgerAmountCents reads, otherwise as it stands. A sheet from another
// program may hold "1.500" for 1,50; shown as "1.500,00" it would claim a
// thousandfold amount next to sums that count 1,50.
wxString lbLedgerShownAmount(const wxString& text);

// Sum in cents of one column over all rows; empty cells and cells that are
// not amounts add nothing. The sum saturates instead of overflowing.
int64_t lbLedgerColumnCents(const lbRows& rows, int column);

// Cents as an amount text: two decimals, a decimal comma, no thousands
// separators ("120,75", "0,00", "-5,10").
wxString lbLedgerCentsText(int64_t cents);
