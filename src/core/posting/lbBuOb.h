// Ledger writer of the posting engine: account types from the index, the
// path of an account's ledger sheet for a year, and the ledger lines of one
// side of a booking record.
#pragma once

#include "core/posting/lbPosting.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class lbPostingTx;

class lbBuOb {
public:
    // The names and types lists of the account index and the positions of
    // its numbers (shared, not owned).
    lbBuOb(const wxArrayString& names, const wxArrayString& types, const lbAccountPositions& positions);

    // Type number of an account (0 "BSA" ... 4 "GVR", 5 any other code),
    // -1 when the number is not in the index. typeName, when given, receives
    // the type directory name, or "sonst" when the account is not found.
    int getKoTy(const wxString& number, wxString* typeName = nullptr) const;
    // Type code of an account; false (code emptied) when it is not in the index.
    bool typeCode(const wxString& number, wxString& code) const;

    // Full path of the account's ledger sheet for year (0 or less: the
    // current year), "Hauptbuch/HB<year>/<type>/Konto_<number>.csv"; the
    // directories on the way are created. False when no database is open,
    // the number cannot be part of a file name, the account is not in the
    // index, or a directory cannot be created (failedDir then receives it).
    bool datName(wxString& fileName, const wxString& number, int year, wxString* failedDir = nullptr) const;
    // As datName; the directories are made only with create.
    bool ledgerPath(wxString& fileName, const wxString& number, int year, bool create,
                    wxString* failedDir = nullptr) const;

    // Puts one ledger line per element of sides into tx, to be appended to
    // its account's ledger sheet (created with the header line when
    // missing). texts holds the date text, the counter account's number and
    // its amount text; side is 0 for debit, 3 for credit. Returns the number
    // of lines; 0 when an account is not in the index (the remaining
    // elements get no line). The transaction makes missing directories.
    int saveAllK(const AOfK& sides, const wxArrayString& texts, int side, int year, lbPostingTx& tx) const;

    // The header line of a ledger sheet: the ledger headings, each followed
    // by ";" (no line end).
    static wxString ledgerHeader();

private:
    // The type code after the tab of number's entry in the types list.
    bool lookUpType(const wxString& number, wxString& code) const;

    [[maybe_unused]] const wxArrayString& m_names; // the names list, shared with the engine
    const wxArrayString& m_types;
    const lbAccountPositions& m_positions;
};
