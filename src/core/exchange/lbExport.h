// What the exports for the tax adviser and the tax auditor share: writing
// their files into a directory the user chose (each replaced safely, the
// directory made when missing), the change-log event "EXPORT" that names
// every file with its SHA-256, and which months of a period are not sealed
// yet (an export of those is asked about first).
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// ---- option files of the exports ("Vorlagen/DATEV.conf", "Vorlagen/Z3.conf") ----

// Lines "key=value", the first line of a key counting, values trimmed.
struct lbExportOptions {
    std::map<wxString, wxString> values;
    // Sets into to the value of key when the file has one.
    void get(const char* key, wxString& into) const;
};
// Reads the file at path; a missing file has no values. False when it is
// there but cannot be read.
bool lbReadExportOptions(const wxString& path, lbExportOptions& options);
// Writes the keys and values in their order (CR LF; a TAB, CR, LF or NUL in
// a value as a blank), replacing the file at path (in "Vorlagen" of db,
// made when missing) safely; false when it could not be written.
bool lbWriteExportOptions(const wxString& db, const wxString& path,
                          const std::vector<std::pair<const char*, wxString>>& values);

// ---- the files of an export ------------------------------------------------------

struct lbExportFile {
    wxString name; // a plain file name
    std::string bytes;
};

struct lbExportResult {
    bool ok = false;
    wxString message;            // German: what was written, or why nothing was
    std::vector<wxString> paths; // the files written
    int64_t replaced = 0;        // characters replaced (Windows-1252)
};

// Why dir cannot take an export of db (German), empty when it can: it must
// be an absolute path, and the database directory and every directory below
// it (by any name, links followed) stay as they are.
wxString lbExportTargetProblem(const wxString& db, const wxString& dir);

// Why an export of db into dir cannot start (German), empty when it can: the
// target's problem (lbExportTargetProblem) before anything else, so that a
// refused target leaves the books untouched; else the message of a hash
// chain the books lack and that could not be made (lbAuditEnsureChain).
wxString lbExportStartProblem(const wxString& db, const wxString& dir);

// Writes files into dir (refused with lbExportTargetProblem) and notes "EXPORT" in the change log of db:
// object what, new value the directory, ":" and "name SHA-256 hex" of every file (separated by ", "). A file
// that cannot be written stops the export and removes the files it wrote before (paths stays empty); a change
// log that cannot be written is reported with the files in place.
lbExportResult lbWriteExport(const wxString& db, const wxString& dir, const std::vector<lbExportFile>& files,
                             const wxString& what);

// "1 Buchungssatz", "3 Buchungssätze": n with the word of its number (UTF-8).
wxString lbCountOf(long long n, const char* one, const char* many);

// The months (0 .. 11) of year - one month, or every month with month0 -1 -
// that have a journal in db and are not sealed.
std::vector<int> lbUnsealedMonths(const wxString& db, int year, int month0);
// "März 2024", "Januar, Februar und März 2024".
wxString lbMonthsText(const std::vector<int>& months, int year);
// The question before exporting months that are not sealed:
// "Der Monat März 2024 ist nicht abgeschlossen. ..." (several: "Die Monate ...
// sind nicht abgeschlossen. ...").
wxString lbUnsealedQuestion(const std::vector<int>& months, int year);
