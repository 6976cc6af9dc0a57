// The account-list check behind "Konsistenz-Prüfung": the sums stored in the
// account list are compared with the ledger sheets of all years (the stored
// sums run over all years), and corrections are written into the account
// list as it is at the moment of saving, by account number.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>

#include <vector>

class lbKCOb;

// A row of a checked list that disagrees with its ledger sheets.
struct lbCheckedRow {
    int row = 0;          // index in the checked list
    wxArrayString fields; // the recomputed line (lbKCOb::cmpLine)
};

// Checks every row (account-list columns) with lbKCOb::checkLineAllYears:
// the rows whose "Summe S", "Summe H", "Saldo", "Datum LB" or "Letzte
// Buchung" differ, in row order, with their recomputed lines. Accounts
// without ledger lines are never reported. list is not changed.
std::vector<lbCheckedRow> lbCheckAccountRows(lbKCOb& queries, const lbRows& list);

// Applies corrections to target, the account list as it is now: for every
// number, the first row whose account number equals it gets fields 4 to 8
// recomputed from the ledger sheets of all years at this moment; its other
// fields stay as they are in target. A posting made after the check, or an
// account added or renamed since, is kept that way. Returns the number of
// rows changed.
int lbApplyAccountCorrections(lbKCOb& queries, const wxArrayString& numbers, lbRows& target);

// The same on the account list file, when no window holds the list: reads
// it, applies the corrections and writes it (old content kept as ".bak").
// The rows written; 0 without an account list file or rows; -1 when the file
// could not be written.
int lbSaveAccountCorrections(lbKCOb& queries, const wxArrayString& numbers);
