// One ledger sheet list of the general-ledger window: a virtual report list
// with the ledger-sheet columns over the compact sheet rows of the core, so
// that a sheet of tens of thousands of lines loads fast and stays small. It
// implements the rows interface like every report list (lbRowList), keeping
// the control's item count in step with the rows.
#pragma once

#include "core/ledger/lbLedger.h"
#include "core/ledger/lbSheetRows.h"

#include <wx/listctrl.h>

class lbBuLi : public wxListCtrl, public lbSheetRows {
public:
    // An empty sheet list with the ledger columns, light blue, 720 pixels
    // high by preference and at least 580; panel is the window it belongs to.
    lbBuLi(wxWindow* panel, wxWindowID id);

    // Reads the ledger sheet of account number `account` for `year` into the
    // list and returns the number of rows. When there is no sheet (no
    // database, an unknown account, a number that cannot name a file, no
    // sheet for the year, an unreadable file) the list is emptied; status
    // and path, when given, say why and where.
    int loadList(const wxString& account, int year, lbSheetStatus* status = nullptr,
                 wxString* path = nullptr);

    // The text a cell shows: amounts ("KS Betrag", "KH Betrag", "GK
    // Betrag") in the display form, right-aligned; the rest as stored.
    wxString shownText(long row, int col) const;
    // Fits the columns the user did not size to what they show; loading
    // a sheet does it.
    void fitColumns();

    // Index of the first selected row, -1 when none.
    long firstSelected() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    wxWindow* panel() const { return m_panel; }

    // lbRows, with the control redrawn to match.
    void setCell(int row, int col, const wxString& text) override;
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override;
    void refresh() override;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    wxWindow* m_panel;
};
