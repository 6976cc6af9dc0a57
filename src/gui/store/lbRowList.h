// The report list of every window: a virtual wxListCtrl over rows held in
// memory, implementing the core's rows interface. The core reads files into
// it, posts from it and fills balances into it; the control only draws the
// visible rows, so lists of tens of thousands of rows stay fast.
#pragma once

#include "core/store/lbRows.h"

#include <wx/listctrl.h>

#include <functional>
#include <vector>

class lbRowList : public wxListCtrl, public lbRows {
public:
    struct Row {
        std::vector<wxString> cells;
        wxColour colour;     // text colour; invalid for the list's default
        wxColour background; // invalid for the list's default
        long data = 0;       // client datum of the row
        uint64_t mark = 0;   // change mark of the cells (lbRows::rowRevision)
    };

    lbRowList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "listCtrl");

    // Appends a column; the rows grow an empty cell.
    void addColumn(const wxString& heading, int width, wxListColumnFormat format = wxLIST_FORMAT_LEFT);
    // Shows the columns in another order: view column i shows the column
    // added as order[i] (heading, width, cells). The rows, their cells and
    // everything the core reads keep the order the columns were added in.
    void setViewOrder(const std::vector<int>& order);
    // Appends a column of amounts: right-aligned, each cell shown in the
    // display form (lbDisplayAmount: "10.500,00") while the cell keeps the
    // text of the files.
    void addAmountColumn(const wxString& heading, int width);
    // Whether the column added as col shows amounts in the display form.
    bool isAmountColumn(int col) const;
    // The text the column added as col shows of row (the display form of
    // an amount).
    wxString shownText(long row, int col) const;
    // Fits the columns the user did not size to what they show
    // (lbFitColumnWidths), and from then on whenever the list's width changes.
    void fitColumns();

    // lbRows
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return GetColumnCount(); }
    wxString cell(int row, int col) const override;
    const wxString* cellRef(int row, int col) const override;
    void setCell(int row, int col, const wxString& text) override;
    int insertRow(int row) override;
    void deleteRow(int row) override;
    void deleteAll() override;
    void refresh() override;
    uint64_t structureRevision() const override { return m_structure; }
    uint64_t rowRevision(int row) const override;

    // Row attributes.
    void setRowColour(int row, const wxColour& colour);
    wxColour rowColour(int row) const;
    void setRowBackground(int row, const wxColour& colour);
    void setRowData(int row, long data);
    long rowData(int row) const;

    // Sorts the rows (with their attributes) by less; selection is cleared.
    void sortRows(const std::function<bool(const Row&, const Row&)>& less);
    const std::vector<Row>& rows() const { return m_rows; }

    // Index of the first selected row, -1 when none.
    long firstSelected() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
    // Selects only row (and makes it visible).
    void selectOnly(long row);

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    void syncCount();

    struct Column {
        wxString heading;
        int width;
        wxListColumnFormat format;
        bool amount;
    };
    std::vector<Row> m_rows;
    std::vector<Column> m_columns; // as added
    std::vector<int> m_view;       // view column -> column as added; empty: the same
    uint64_t m_structure = lbRowsNextMark();
    mutable wxItemAttr m_attr;
    bool m_refitsWhenResized = false;
};
