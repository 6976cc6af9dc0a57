// HTML writer of the statements: writes a statement (the profit-and-loss
// statement or one side of the balance sheet) as a stand-alone page into the
// database's "Html" directory, and proposes a page title and file name from
// the statement and its period. The page is built in memory from fixed
// templates and written in one safe replace (the previous page kept as
// ".bak"), so a failed write leaves the old page and is reported.
#pragma once

#include <wx/string.h>

class lbStTree;

enum class lbHtmSave {
    Written,     // rows() tells how many lines became table rows
    NoDatabase,  // no database directory: nothing written
    BadName,     // the file name was refused (lbBiDa::checkFileName)
    WriteFailed, // the page could not be written; an older page is unchanged
};

class lbGHtm {
public:
    lbGHtm() = default;

    // path becomes fileName in the "Html" directory of the database (in its
    // subdirectory "Archiv" when archive is set); the directories are made
    // when missing. False (path empty) without a database directory.
    bool getHtName(const wxString& fileName, wxString& path, bool archive) const;

    // The page of a statement: head with the title, a table of depth
    // indentation columns and the four content columns, the title row, one
    // row per line (every line, also one with an empty text) and per row the
    // statement adds for the accounts it leaves out (lbStTree::displayRows), the end. Cell
    // texts and the title are escaped (&, <, >, "). rows receives the number
    // of line rows.
    static wxString pageText(const lbStTree& tree, const wxString& title, int depth, int& rows);

    // Writes pageText into "Html"/fileName; rows as in pageText (0 when
    // nothing was written), written (when given) the file's path. The
    // statement windows pass depth 3.
    lbHtmSave saveTList(const lbStTree& tree, const wxString& fileName, const wxString& title, int depth,
                        int& rows, wxString* written = nullptr) const;

    // The proposed page title: title, then "_" and the month's name when
    // month is 0 to 11, then "_" and the year ("GUV_März_2024"). The
    // proposed file name is that + ".htm".
    static wxString proposeName(const wxString& title, int year, int month);

    // The head of every page of the program (title escaped), which opens
    // its body, and the end, which closes a table and the page: other pages
    // (the VAT return figures) look like the statements.
    static wxString pageHead(const wxString& title);
    static wxString pageEnd();

    // Text with "&", "<", ">" and "\"" written as entities.
    static wxString escape(const wxString& text);
};

extern lbGHtm* glHtmOb;
