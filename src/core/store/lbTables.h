// Column tables of the three record layouts, the month table and the account
// type codes. The tables are static data; each column table ends with an
// entry whose heading is empty.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct lbColumn {
    const wchar_t* heading; // shown and written exactly, trailing blanks included
    int16_t code;           // layout code (steers the entry window and account dialog)
    int16_t width;          // column width in pixels
};

// Journal columns: the nine fields of a booking line.
extern const lbColumn stGrux[];
// Account list columns: the fifteen fields of an account line.
extern const lbColumn stKoNu[];
// Ledger sheet columns; also the header line of every ledger sheet.
extern const lbColumn stKoBo[];
// The twelve month names, "Januar" to "Dezember", then an empty entry.
extern const wchar_t* const stMoNa[];

// Number of entries before the empty end entry.
int lbColumnCount(const lbColumn* table);

// A journal line (or its "Datum" cell) that begins with "-" continues the
// booking record above it; any other line begins a record with its time
// stamp. The one rule for readers of the journal.
bool lbIsContinuation(const wxString& lineOrDatum);

// True when a line of a ledger sheet is its header line: its first field is
// the first ledger heading ("Datum"). A sheet written by another program may
// lack it; readers then take its first line as data.
bool lbIsLedgerHeader(const wxString& line);

// Indices into stKoNu used by the engine and the windows.
enum lbKoNuField {
    KN_NR = 0,
    KN_NAME = 1,
    KN_KEY = 2,
    KN_REMARK = 3,
    KN_SUM_S = 4,
    KN_SUM_H = 5,
    KN_SALDO = 6,
    KN_DATE_LB = 7,
    KN_LAST = 8,
    KN_COUNT = 15
};

// Account type codes and where their ledger sheets live.
struct lbAccountType {
    const wchar_t* code;      // "BSA", "BSP", "EFA", "EFE", "GVR"
    const wchar_t* directory; // "Aktiva", "Passiva", ...
    const wchar_t* label;     // label in the account dialog
    int number;               // type number 0 to 4
};
extern const lbAccountType stKoTypes[5];
// The type of everything else ("DIV", empty, unknown codes).
constexpr int lbOtherTypeNumber = 5;
extern const wchar_t* const lbOtherTypeDirectory; // "Sonst"

// Type number of a code: 0 to 4 for the known codes (compared exactly),
// 5 for any other text.
int lbTypeNumber(const wxString& code);
// Type directory of a type number 0..5; empty for anything else.
wxString lbTypeDirectory(int typeNumber);
