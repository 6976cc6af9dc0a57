// The account list of the accounts window: one row per account with the
// fifteen columns of the account list file. It is the list the posting engine
// remembers (lbIni::readIniLi) and updates when bookings are posted, and it is
// reached from other windows through glKList.
//
// Row data is the account number parsed as a base-10 integer; sorting uses
// only this value. The row check boxes (shown after a search, switched off by
// "X") are kept as a mark per row beside the rows, so that they survive
// scrolling of the virtual list and move with their rows when sorting.
#pragma once

#include "gui/store/lbRowList.h"

#include <wx/arrstr.h>

#include <vector>

class lbKList : public lbRowList {
public:
    // Builds the columns (widths capped at 80 pixels), the colours and the
    // width, and stores itself in glKList. line is the line buffer of the
    // accounts window, shared with the account dialog and the import.
    lbKList(wxWindow* panel, wxArrayString& line, wxWindowID id = wxID_ANY);
    ~lbKList() override;

    wxArrayString& lineBuffer() { return m_line; }

    // Whether column col of the account list holds amounts (the sums, the
    // balance, the opening amounts "EB" and "AB"), shown in the display form.
    static bool holdsAmounts(int col);
    // Sorts the rows by row data, ascending (stCompareFunction); rows with
    // equal data keep their order.
    void sort();
    // True when some row's account number equals number exactly.
    bool testKN(const wxString& number) const;
    // Wildcard search in column (see lbSearchHit; an amount column by its
    // shown and its stored form): hits are selected and
    // checked, other rows unchecked; the first selected row (or row 0) is
    // scrolled to the top and returned. Column 0 with "*" does nothing (0).
    long findSome(const wxString& pattern, int column);
    // The search findSome does not run: "*" in the number column.
    static bool searchesNothing(const wxString& pattern, int column);
    // Number of rows whose check box is ticked.
    int markedCount() const;
    // Copies the first selected row into the line buffer; its index, or -1
    // when no row is selected (the buffer is then left as it was).
    long getLine();
    // Switches the row check boxes off.
    void togMark();
    // Deletes all selected rows; then selects the row now at the index of the
    // first deleted one, or the last row when that index is past the end.
    void delSelItem();
    // Writes the list to the account list file, creating the file when it
    // does not exist yet: the number of rows written, 0 when the list is
    // empty or no database is open (nothing is written then), -1 when the
    // write failed.
    int saveList();
    // When the account list file exists: list becomes "number|name" of every
    // row whose type code equals type, in row order; the count. Otherwise 0
    // and list is left untouched.
    int getTyp(wxArrayString& list, const wxString& type) const;
    // Reads the account list file into the list and rebuilds the account
    // index from it (lbLoadAccountList); the row count, 0 when the file is
    // missing (the rows then stay as they were).
    int loadList();
    // Writes the line buffer into a row (row < 0 appends a new one): cell i
    // becomes field i, the row data follows field 0 when it parses. Returns
    // the number of cells written (0 for a row outside the list).
    int lstInsert(long row);
    // Splits an import line into the line buffer (number, name, type code);
    // field 0 as a number, or 0.
    long imfields(const wxString& line);
    // Appends one row per import line that lbImportAccounts accepts (cells 0
    // to 2: number, name, type code). Lines whose account number cannot name
    // a ledger sheet are not added; their numbers go to refused when given.
    // Returns the number of rows added.
    int lstImport(const wxArrayString& lines, wxArrayString* refused = nullptr);

    // Whether the check box of a row is ticked.
    bool isMarked(long row) const;

    // lbRows, keeping the marks beside the rows.
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override;

protected:
    bool OnGetItemIsChecked(long item) const override;

private:
    void OnItemChecked(wxListEvent& event);
    void OnItemUnchecked(wxListEvent& event);
    void setMark(long row, bool marked);
    void keyFromNumber(int row);
    void clearSelection();

    wxArrayString& m_line;
    std::vector<char> m_marks;

    wxDECLARE_EVENT_TABLE();
};

extern lbKList* glKList;
