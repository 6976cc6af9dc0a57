// Ledger writer of the posting engine: account types from the index, the
// path of an account's ledger sheet for a year, and the ledger lines of one
// side of a booking record.
#pragma once

#include "core/posting/lbPosting.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

// Remembers the size each file had before a posting appended to it, so that
// a posting that fails halfway can take its appends back.
class lbAppendUndo {
public:
    // Notes the current size of path (or that it does not exist) unless the
    // file was noted already.
    void note(const wxString& path);
    // Truncates every noted file to its old size and removes the files that
    // did not exist, newest first; false when one of them could not be
    // restored. The notes are cleared.
    bool rollback();
    void clear() { m_files.clear(); }
    bool empty() const { return m_files.empty(); }

private:
    std::vector<std::pair<wxString, long long>> m_files; // path, old size (-1: did not exist)
};

class lbBuOb {
public:
    // The names and types lists of the account index (shared, not owned).
    lbBuOb(const wxArrayString& names, const wxArrayString& types);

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

    // Appends one ledger line per element of sides to its account's ledger
    // sheet (created with the header line when missing). texts holds the date
    // text, the counter account's number and its amount text; side is 0 for
    // debit, 3 for credit. Returns the number of lines written; 0 when an
    // account is not in the index (the remaining elements get no line);
    // -1 when a file could not be written (failedPath receives its path).
    // With undo, every file is noted before its first append.
    int saveAllK(const AOfK& sides, const wxArrayString& texts, int side, int year,
                 wxString* failedPath = nullptr, lbAppendUndo* undo = nullptr) const;

    // The header line of a ledger sheet: the ledger headings, each followed
    // by ";" (no line end).
    static wxString ledgerHeader();

private:
    const wxArrayString& m_names;
    const wxArrayString& m_types;
};
