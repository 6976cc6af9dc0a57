// Depreciation notes: the list of fixed assets the user keeps with typed
// depreciation data. Nothing is booked or computed from it except two sums.
// This is the list's bookkeeping without windows: the column table, the file
// "Abschreibungen/Sachanlagen.csv" and its dated archive copies, the cells
// as they may be stored, the year and residual sums, moving and deleting rows.
#pragma once

#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/string.h>

class lbFile;

#include <vector>

// The eleven columns (heading, kind, width), ended by an empty entry. Kinds:
// 0 text, 1 date, 2 plain, 3 amount (right-aligned), 8 method.
extern const lbColumn stAbsLi[];

enum lbAbscColumn : int {
    AC_THING = 0,   // "Sache"
    AC_METHOD = 1,  // "Methode"
    AC_PRICE = 2,   // "Preis"
    AC_TIMES = 3,   // "wie oft"
    AC_FROM = 4,    // "Datum ab"
    AC_LAST = 5,    // "Datum zuletzt"
    AC_AMOUNT = 6,  // "Betrag"
    AC_REST = 7,    // "Restwert"
    AC_NEXT = 8,    // "Datum nächst"
    AC_LEFT = 9,    // "Anz. noch"
    AC_REMARK = 10, // "Bemerkung  "
    AC_COUNT = 11
};

// Column kinds of stAbsLi.
enum lbAbscKind : int { AK_TEXT = 0, AK_DATE = 1, AK_PLAIN = 2, AK_AMOUNT = 3, AK_METHOD = 8 };

// The depreciation methods offered in the form, ended by an empty entry;
// some carry a trailing blank that the cell does not get.
extern const wchar_t* const chs[];
// Method i as it goes into the cell (trailing blanks removed); "" outside
// the table.
wxString lbAbscMethod(int index);

// The header line: every heading followed by ";".
wxString lbAbscHeadLine();

// The text of a cell as it can be stored: TAB, CR, LF and NUL become
// blanks. ";" and double quotes stay; the writer quotes the cell
// (lbCsvField.h), so it reads back as it was typed.
wxString lbAbscCell(const wxString& text);

// Path of the list's file (name empty: "Sachanlagen.csv") in the database's
// "Abschreibungen" directory, or of its archive copy "Abschreibungen/Archiv/"
// + today ("%Y-%m-%d") + "_" + name; missing directories are created. False
// without a database directory, or when a directory cannot be made (path
// then names it).
bool lbAbscPath(const wxString& db, const wxString& name, bool archive, wxString& path);

// The functions below work in the database directory of the data store
// file (none when its getDB() is empty).

// Reads the file into list (header skipped); the number of rows, 0 when
// there is no database or file (the list is then left as it was).
int lbAbscLoad(lbFile& file, lbRows& list, const wxString& name = wxString());

// Writes the header and every row through the safe replace (".bak" keeps the
// old file); an empty list writes the header alone. Cells are stored as
// lbAbscCell gives them. The number of rows written, or -1 when there is no
// database or the file could not be written; path receives the file's path
// (empty without a database).
int lbAbscSave(lbFile& file, const lbRows& list, wxString& path, const wxString& name = wxString());

// Outcome of archiving.
enum lbAbscArchiveResult : int {
    AA_DONE = 0,    // saved and copied
    AA_EMPTY,       // no rows: nothing saved, nothing copied
    AA_SAVE_FAILED, // the list could not be saved (path: the file)
    AA_COPY_FAILED, // saved, but the copy could not be written (path: the copy)
};

// Saves the list, then copies the file to its archive path of today,
// replacing a copy made earlier the same day.
int lbAbscArchive(lbFile& file, const lbRows& list, wxString& path, const wxString& name = wxString());

// Sum of the "Betrag" (amountColumn) of the rows whose "Datum zuletzt"
// (dateColumn) lies in year: a date longer than nine characters (trailing
// blanks removed) counts when its last four characters are that year; a
// shorter one only when year is 0. Cells that are not amounts add nothing.
// The text of a positive total, two decimals and a decimal comma with ",00"
// dropped; "" when the total is 0 or below.
wxString lbAbscSumYear(const lbRows& list, int year, int dateColumn = AC_LAST, int amountColumn = AC_AMOUNT);
// The same text for the sum of one column over all rows.
wxString lbAbscSumColumn(const lbRows& list, int column);

// Exchanges the cells of row and row + step when both are in the list;
// the target row, or -1 when nothing moved.
int lbAbscMove(lbRows& list, int row, int step);

// Deletes the given rows (any order, duplicates ignored); the row to select
// afterwards (the one now at the position of the first deleted row, the last
// row when that is past the end), -1 when the list is empty or nothing was
// deleted.
int lbAbscDelete(lbRows& list, std::vector<int> rows);
