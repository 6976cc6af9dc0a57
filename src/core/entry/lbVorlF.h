// Booking templates: the file "Vorlagen/Buchungen.txt" of the database, one
// line per booking line of a template: the name, a tab, the line's number
// ("%02d", from 01), a tab, then the nine booking-line fields each followed
// by a tab; lines end in CR LF. The lines of one template stand together in
// line order; templates follow each other in the order of their names,
// compared without regard to case (by a fold that does not depend on the
// locale, so "büro" and "BÜRO" are one name).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Results of saveSatz besides the number of elements written.
enum lbVorlResult : int {
    lbVorlFileError = -1, // the template file could not be read or written; it is unchanged
    lbVorlNoName = -2,    // the name is empty (after cleaning); nothing written
};

// Message for a result of saveSatz below 0 (title lbVorlTitle); "" otherwise.
wxString lbVorlMessage(int result);
extern const wchar_t* const lbVorlTitle; // "Vorlage"

class lbVorlF {
public:
    // Full path of "Buchungen.txt" in "Vorlagen" of the open database;
    // false (path empty) when no database is open.
    static bool strPfad(wxString& path);

    // Stores the record of an exchange list (element 0 the name, then one
    // tab-terminated booking line each) as the template of that name: every
    // line of that name (compared whole, without regard to case) leaves the
    // file wherever it stands, and the new lines go in before the first line
    // whose name sorts after the name; all other lines stay byte for byte.
    // In the name and in every field ";", TAB, CR, LF and NUL become blanks;
    // the name loses blanks at both ends, every line gets exactly nine
    // fields. The old file is kept as ".bak"; the file is replaced safely.
    // Returns the number of elements, 0 when nothing was to be written (no
    // database, fewer than two elements), or an lbVorlResult.
    int saveSatz(const wxArrayString& exchange) const;

    // The template names in file order, each run of lines of one name once.
    static wxArrayString readNames();

    // Replaces exchange by the template name (compared exactly): element 0
    // the name, then the text after the second tab of each of its lines in
    // file order, up to the first line of another name. Returns the number of
    // elements; 0 when there is no such template (exchange is then left as
    // it was).
    static int readSatz(wxArrayString& exchange, const wxString& name);

    // The lines of the template file as they stand (blank lines left out);
    // false when the file exists but cannot be read. No file: true, none.
    static bool readLines(wxArrayString& lines);
    // Writes lines (CR LF after each) as the whole template file, the old
    // one kept as ".bak"; an empty array gives an empty file. False when no
    // database is open or the file could not be written.
    static bool saveLines(const wxArrayString& lines);

    // Name of a template line: the text before the first tab, the whole line
    // when it has no tab or begins with one.
    static wxString lineName(const wxString& line);
    // A name as it is stored: ";", TAB, CR, LF and NUL as blanks, no blanks
    // at either end.
    static wxString cleanName(const wxString& name);
    // Removes every line of the template name (compared without regard to
    // case); returns the number of lines removed.
    static int dropTemplate(wxArrayString& lines, const wxString& name);
    // The fields of a template line for display: the pieces between its tabs
    // (text after the last tab as a last piece when there is any).
    static wxArrayString splitLine(const wxString& line);
};
