// The account list's file input and output on the rows interface, and what
// the accounts window and the import dialog decide about rows: loading the
// account list file (and rebuilding the account index from it), saving it,
// the accounts of one type, which import lines become accounts, and reading
// the source items of an import file. The accounts window's list calls these.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// Reads the account list file "Konten/Kontenliste.csv" into accounts (all
// rows replaced, one cell per field) and rebuilds the account index from
// them (lbIni::readIniLi, which remembers accounts); the accounts whose line
// ends before its sums are named to the engine (lbIni::setRowsWithoutSums).
// The row count; 0 when no database is open or the file does not exist (the
// rows then stay).
int lbLoadAccountList(lbRows& accounts);

// Writes accounts to the account list file, creating it when it does not
// exist yet (the old content kept as ".bak"): the rows written, 0 when there
// are no rows or no database is open (nothing is written then), -1 when the
// write failed.
int lbSaveAccountList(const lbRows& accounts);

// When the account list file exists: list becomes "number|name" of every
// row whose type code (column 2) equals type exactly, in row order; the
// count. Otherwise 0 and list is left as it was.
int lbAccountsOfType(const lbRows& accounts, wxArrayString& list, const wxString& type);

// The import lines that become accounts: each split by lbSplitImportLine
// into number, name and type code; a line whose number cannot name a ledger
// sheet is left out and its number added to refused (when given). The
// fields of the accepted lines, in order.
std::vector<wxArrayString> lbImportAccounts(const wxArrayString& lines, wxArrayString* refused = nullptr);

// The source items of an import file: one item per line whose first field
// (cut at separator, quote-aware) is not empty, made by lbImportItem. The
// number of items appended to items; 0 when the file cannot be read.
int lbReadImportItems(const wxString& path, wxUniChar separator, wxArrayString& items);
