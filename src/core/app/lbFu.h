// The process-wide registry: the account index, the data store and the
// column tables, reached through the global pointer lbF; the month table
// through lbDt and the ledger column table through lbBoHL. Start-up fills them.
#pragma once

#include "core/store/lbDbPaths.h"
#include "core/store/lbTables.h"

#include <wx/string.h>

class lbIni;
class lbFile;

class lbFu {
public:
    lbIni* ini = nullptr;          // account index (owned by the registry)
    lbFile* file = nullptr;        // data store (owned by the application)
    const lbColumn* grux = stGrux; // journal column table
    const lbColumn* koNu = stKoNu; // account-list column table

    // Position of the next `separator` in text[from, to), skipping over a
    // field that begins with a double quote; `to` when there is none
    // (lbFile::scanString).
    static int scanString(const wxString& text, wxUniChar separator, int from, int to);
    // Today's date as "%Y-%m-%d" (from the program clock).
    static wxString lbHeute();
};

// Holder of the month-name table.
class lbDtab {
public:
    const wchar_t* const* moNa = stMoNa;
    // Month name of index 0 (Januar) to 11 (Dezember); empty otherwise.
    wxString month(int index) const;
};

extern lbFu* lbF;

// The directory of the registry's data store (the open database); empty
// when none is open.
wxString lbDatabasePath();
// The file layout of the open database (lbDatabasePath()).
lbDbPaths lbPaths();
extern lbDtab* lbDt;
extern const lbColumn* lbBoHL;

// Points the globals at their static objects and installs the audit trail's
// hook into the posting transaction (the first thing start-up does); tests
// call it too. Idempotent.
void lbInitRegistry();
