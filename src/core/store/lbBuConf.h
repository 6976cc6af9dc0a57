// Per-database option files: small "key=value" text files in the database's
// "Vorlagen" directory. "ShoWin.conf" says which optional work windows are
// built; "REAKonten.conf" keeps the account choices of the invoice dialog and
// the opening-balance account. One instance exists, created by the main frame
// and reached through oBuConf. The open database directory comes from the
// caller: a function asked afresh on every call.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

class lbBuConf {
public:
    // Gives the open database directory ("" when none is open).
    using DatabaseDir = std::function<wxString()>;
    explicit lbBuConf(DatabaseDir databaseDir);

    // File selector: 0 "REAKonten.conf", 1 "ShoWin.conf".
    enum { kREAKonten = 0, kShoWin = 1 };

    // File name of a selector ("ShoWin.conf" for 1, "REAKonten.conf" otherwise).
    static wxString fileName(int cnn);

    // Remembers the path of name (or of "REAKonten.conf" when name is empty)
    // in the "Vorlagen" directory of the open database. False, and no path
    // remembered, when no database is open.
    bool setFPath(const wxString& name);
    // Selects the file of cnn and tells whether it exists.
    bool isIni(int cnn);
    // Stores value under key: the file is rewritten in its order without empty
    // lines, the key's first line replaced in place or a new line appended.
    // A TAB, CR, LF or NUL in value is stored as a blank (lbCleanLineText).
    // False when no database is open, when the key cannot be found again
    // under its name (it holds "=", a TAB, CR, LF or NUL) or when the file
    // could not be written; the old file is then unchanged.
    bool saveBuN(const wxString& key, const wxString& value, int cnn);
    // Reads the value of key; true when the file exists and has a line for
    // key. value is untouched otherwise.
    bool readBuN(const wxString& key, wxString& value, int cnn);
    // Replaces every entry of keys by its stored value ("" when the key has no
    // line). Returns whether the file could be read; the array is left as it
    // was when not.
    bool readBuN(wxArrayString& keys, int cnn);

    // Full path of the file used last ("" after setFPath failed).
    const wxString& filePath() const { return m_path; }

private:
    // Reads the lines of the current file; false when it is missing or unreadable.
    bool readLines(wxArrayString& lines) const;

    DatabaseDir m_databaseDir;
    wxString m_path;
};

// Whether an optional work window is built and its menu item ticked, from
// its value in "ShoWin.conf": only the exact text "false" hides it.
bool lbIsWindowShown(const wxString& value);

// The option-file object; null until the main frame creates it.
extern lbBuConf* oBuConf;
