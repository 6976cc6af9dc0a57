// Opening-balance list: a data-view list of the accounts of one type (asset
// accounts on the page "Aktiva", liability accounts on "Passiva") with the
// opening amount, the booked mark, voucher and remark. Amount, voucher and
// remark are edited in their cells. The list implements the core's rows, so
// the opening-balance bookkeeping (core/balances/lbEBK) works on it directly.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/dataview.h>

class lbEBKList : public wxDataViewListCtrl, public lbRows {
public:
    // Six columns "Ko.Nr.", "Konto", "Geldwert           " (editable, right-
    // aligned), the mark, "Beleg" and "Anmerkung" (editable); type is the
    // account type code of the page ("BSA" or "BSP").
    lbEBKList(wxWindow* parent, wxWindowID id, const wxString& type);

    // One row per account of the list's type from the accounts window's
    // list, in account-list order; the number of rows.
    int prepList();
    // text receives the sum of the amount cells (empty for an empty list).
    void sumList(wxString& text) const;
    // fields is cleared; -1 when no row is selected, -2 when the selected
    // row is booked; otherwise its six cells are appended and the row
    // returned.
    int readSelItemData(wxArrayString& fields) const;
    // Writes fields 1 to 5 into the cells 1 to 5 of the selected row (the
    // number stays); the row, or -1 when none is selected.
    int setSelItemData(const wxArrayString& fields);
    // Ends an edit that is still open in a cell, keeping what was typed.
    void finishEditing();
    // Scrolls the first row without the mark "gb" that holds an amount into
    // view (what a page is about to book); false when there is none.
    bool showFirstUnbooked();

    const wxString& type() const { return m_type; }
    bool isBooked(int row) const;

    // lbRows
    int rowCount() const override { return static_cast<int>(GetItemCount()); }
    int columnCount() const override { return static_cast<int>(GetColumnCount()); }
    wxString cell(int row, int col) const override;
    void setCell(int row, int col, const wxString& text) override;
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override { DeleteAllItems(); }

private:
    // A booked row is deselected at once; on any other row the editing of
    // its amount starts.
    void OnSelect(wxDataViewEvent& event);

    wxString m_type;
};
