/*
 * Holds the rows in memory and answers the virtual list control's requests for the text and
 * colours of the items it draws. Edits go through methods that stamp a fresh mark from
 * lbRowsNextMark: a cell's change marks its row, while added columns, insertions, deletions and
 * sorting mark the structure. Row methods take columns in the order they were added; a view order
 * is translated only where the control asks for text and where widths are fitted. Insertions and
 * deletions end in syncCount, which tells the control the new number of items.
 */
#include "gui/store/lbRowList.h"

#include "core/store/lbAmountDisplay.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <algorithm>

lbRowList::lbRowList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, name) {
    // A screen reader reads the cells as the list shows them.
    lbExposeListCells(this);
}

void lbRowList::addColumn(const wxString& heading, int width, wxListColumnFormat format) {
    AppendColumn(heading, format, width);
    m_columns.push_back({heading, width, format, false});
    // An empty m_view already means the order of adding, so only a set order needs the new column,
    // put last: the fourth column added gets index 3.
    if (!m_view.empty())
        m_view.push_back(static_cast<int>(m_columns.size()) - 1);
    for (auto& r : m_rows)
        r.cells.resize(GetColumnCount());
    m_structure = lbRowsNextMark();
}

void lbRowList::setViewOrder(const std::vector<int>& order) {
    if (order.size() != m_columns.size())
        return;
    // Each entry is an index into m_columns and must lie between 0 and the count less one; with
    // {2, 0, 1} the first view column shows the third one added. Widths go back to those given
    // when adding, over dragged or fitted ones.
    m_view = order;
    for (size_t v = 0; v < order.size(); ++v) {
        const Column& c = m_columns[static_cast<size_t>(order[v])];
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT | wxLIST_MASK_WIDTH);
        item.SetText(c.heading);
        item.SetAlign(c.format);
        item.SetWidth(c.width);
        SetColumn(static_cast<int>(v), item);
    }
    Refresh();
}

void lbRowList::addAmountColumn(const wxString& heading, int width) {
    addColumn(heading, width, wxLIST_FORMAT_RIGHT);
    m_columns.back().amount = true;
}

bool lbRowList::isAmountColumn(int col) const {
    return col >= 0 && col < static_cast<int>(m_columns.size()) && m_columns[static_cast<size_t>(col)].amount;
}

wxString lbRowList::shownText(long row, int col) const {
    const wxString* text = cellRef(static_cast<int>(row), col);
    if (!text)
        return wxString();
    return isAmountColumn(col) ? lbDisplayAmount(*text) : *text;
}

void lbRowList::fitColumns() {
    // The flag lets the resize handler be bound once, although that handler calls this method
    // again.
    if (!m_refitsWhenResized) {
        m_refitsWhenResized = true;
        lbRefitWhenResized(this, [this] { fitColumns(); });
    }
    lbFitColumnWidths(this, rowCount(), [this](long row, int column) {
        if (column >= 0 && static_cast<size_t>(column) < m_view.size())
            column = m_view[static_cast<size_t>(column)];
        return shownText(row, column);
    });
}

uint64_t lbRowList::rowRevision(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[row].mark : 0;
}

wxString lbRowList::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= static_cast<int>(m_rows[row].cells.size()))
        return wxString();
    return m_rows[row].cells[col];
}

// Null tells a missing cell from an empty one. The pointer leads into m_rows, so adding columns or
// rows, deleting or sorting can make it stale.
const wxString* lbRowList::cellRef(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= static_cast<int>(m_rows[row].cells.size()))
        return nullptr;
    return &m_rows[row].cells[col];
}

void lbRowList::setCell(int row, int col, const wxString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= static_cast<int>(m_rows[row].cells.size()))
        return;
    m_rows[row].cells[col] = text;
    // The mark advances even when the new text equals the old.
    m_rows[row].mark = lbRowsNextMark();
    RefreshItem(row);
}

int lbRowList::insertRow(int row) {
    // A position outside 0 to the row count appends: with 3 rows, -1 becomes 3, which is also what
    // is returned.
    if (row < 0 || row > rowCount())
        row = rowCount();
    Row r;
    r.cells.resize(GetColumnCount());
    r.mark = lbRowsNextMark();
    m_rows.insert(m_rows.begin() + row, std::move(r));
    m_structure = lbRowsNextMark();
    syncCount();
    return row;
}

void lbRowList::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    m_structure = lbRowsNextMark();
    syncCount();
}

void lbRowList::deleteAll() {
    m_rows.clear();
    m_structure = lbRowsNextMark();
    syncCount();
}

void lbRowList::refresh() {
    Refresh();
}

void lbRowList::syncCount() {
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}

void lbRowList::setRowColour(int row, const wxColour& colour) {
    if (row >= 0 && row < rowCount()) {
        m_rows[row].colour = colour;
        RefreshItem(row);
    }
}

wxColour lbRowList::rowColour(int row) const {
    return (row >= 0 && row < rowCount()) ? m_rows[row].colour : wxColour();
}

void lbRowList::setRowBackground(int row, const wxColour& colour) {
    if (row >= 0 && row < rowCount()) {
        m_rows[row].background = colour;
        RefreshItem(row);
    }
}

void lbRowList::setRowData(int row, long data) {
    if (row >= 0 && row < rowCount())
        m_rows[row].data = data;
}

long lbRowList::rowData(int row) const {
    return (row >= 0 && row < rowCount()) ? m_rows[row].data : 0;
}

void lbRowList::sortRows(const std::function<bool(const Row&, const Row&)>& less) {
    // The control keeps the selection by position, so left in place it would fall on other rows
    // after the sort.
    for (long i = firstSelected(); i >= 0; i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(i, 0, wxLIST_STATE_SELECTED);
    // Rows equal under less keep their order; marks, colours and data move with their row.
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
    m_structure = lbRowsNextMark();
    Refresh();
}

void lbRowList::selectOnly(long row) {
    for (long i = firstSelected(); i >= 0; i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(i, 0, wxLIST_STATE_SELECTED);
    if (row >= 0 && row < rowCount()) {
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
    }
}

wxString lbRowList::OnGetItemText(long item, long column) const {
    if (column >= 0 && static_cast<size_t>(column) < m_view.size())
        column = m_view[static_cast<size_t>(column)];
    return shownText(item, static_cast<int>(column));
}

wxItemAttr* lbRowList::OnGetItemAttr(long item) const {
    if (item < 0 || item >= rowCount())
        return nullptr;
    const Row& r = m_rows[item];
    if (!r.colour.IsOk() && !r.background.IsOk())
        return nullptr;
    // Reset for each item, or a row with only a text colour would take over the background of the
    // row asked for before; the returned pointer holds this item's colours until the next call.
    m_attr = wxItemAttr();
    if (r.colour.IsOk())
        m_attr.SetTextColour(r.colour);
    if (r.background.IsOk())
        m_attr.SetBackgroundColour(r.background);
    return &m_attr;
}
