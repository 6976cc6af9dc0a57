// Locations of the statement structure files: "Bilanz/XML" holds the
// profit-and-loss structures, "Bilanz/BDF" the balance-sheet structures.
// The object also keeps the balance lines the statements were last computed
// from (one slot per side and statement kind), which the line and
// assignment dialogs offer as accounts, and it classifies element codes.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <optional>

// Reference structure files of the download server, in download order;
// each table ends with an empty entry. strXFiles: profit and loss ("XML/"),
// strBLFiles: balance sheet ("BDF/").
extern const wchar_t* const strXFiles[];
extern const wchar_t* const strBLFiles[];

// Titles of the statements' message boxes.
extern const wchar_t* const lbGuvTitle;    // "GUV"
extern const wchar_t* const lbBilanzTitle; // "Bilanz"

class lbBiDa {
public:
    lbBiDa() = default;

    // path becomes the structure directory of the statement kind (0 profit and
    // loss, any other kind the balance sheet), created when missing. True when
    // it existed already; false when it was just created or there is no
    // database (path then empty).
    bool getGXPath(wxString& path, int kind) const;
    // The structure directory of the statement kind as getGXPath names it,
    // nothing created; empty without a database.
    static wxString structureDir(int kind);

    // path becomes the full path of a profit-and-loss structure file in
    // "Bilanz/XML"; true when the file exists. False (and nothing tested)
    // when getGXPath reported false.
    bool getGXFile(const wxString& name, wxString& path) const;
    // As getGXFile for a balance-sheet file in "Bilanz/BDF". With an empty
    // name path is the directory and the result getGXPath's.
    bool getBSFile(const wxString& name, wxString& path) const;

    // Names of the structure files of a kind: every file of its directory
    // whose name ends in "xml" (case-sensitive), sorted without regard to
    // case. Empty when the directory was just created or there is no
    // database.
    wxArrayString listFiles(int kind) const;

    // Line class of an element code (or of a whole line record, judged by
    // its first character, a character above 127 by its Latin-1 byte):
    //   kind 0: "K", "S" 1; "U" 2; "n" 3; anything else 0;
    //   kind 1: "A", "E", "S" 1; "G", "I", "T", "U" 2; "n" 3; else 0.
    // 0 for an empty text. typeOut, when given, receives the characters at
    // positions 2 to 4 when the text is longer than 4 characters, else it
    // is cleared.
    static int dataTyp(const wxString& code, wxString* typeOut, int kind);

    // out becomes field `index` (from 0) of text split at separator; an index
    // beyond the last field gives the last field. True when out is not empty.
    static bool getField(const wxString& text, wxString& out, int index, wxUniChar separator);

    // The balance lines ("number;name;type;amount;side;") a statement was
    // computed from: A-lines are the expense ("EFA", kind 0) or asset ("BSA",
    // kind 1) accounts, E-lines the income ("EFE", kind 0) or liability
    // ("BSP", kind 1) accounts. Setting a slot replaces it as a whole; all
    // slots start absent (nullptr).
    void setALines(const wxArrayString& lines, int kind);
    void setELines(const wxArrayString& lines, int kind);
    const wxArrayString* aLines(int kind) const;
    const wxArrayString* eLines(int kind) const;

    // One step of the reference-file download of a statement kind: for
    // steps 0 to 2 the path of that reference file below the server's base
    // address ("XML/Umsatzkosten.xml", ...); for step 3 (and anything else)
    // the empty text: only the file list is read again.
    static wxString downloadPath(int kind, int step);
    // The step after `step`: 0, 1, 2, 3, then 0 again.
    static int nextDownloadStep(int step);

    // Checks a file name the user typed for a structure file (structure
    // true) or an HTML page: refused (false) when it is empty or blank, "."
    // or "..", or holds "/", "\" or a control character. A structure name
    // that does not end in "xml" gets ".xml" appended.
    static bool checkFileName(wxString& name, bool structure);
    // "Ungültiger Dateiname!"
    static wxString badNameMessage();
    // "\"" + name + "\" ist nicht lesbar!" (title lbGuvTitle or lbBilanzTitle).
    static wxString unreadableMessage(const wxString& name);
    // "\"" + name + "\" gespeichert!"
    static wxString savedMessage(const wxString& name);

private:
    std::optional<wxArrayString> m_aLines[2];
    std::optional<wxArrayString> m_eLines[2];
};

extern lbBiDa* glBiDa;
