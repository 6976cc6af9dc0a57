#include "gui/statements/lbStView.h"

#include "core/statements/lbStTree.h"
#include "core/store/lbRows.h"

#include <wx/dataview.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
const wxColour kBackground(204, 255, 255);
}

lbStView::lbStView(wxWindow* parent, wxWindowID id, const Columns& columns, const wxSize& minSize)
    : wxTreeListCtrl(parent, id, wxDefaultPosition, minSize, wxTL_SINGLE), m_columns(columns) {
    AppendColumn(columns.text, columns.widths[0], wxALIGN_LEFT, 0);
    AppendColumn("davon", columns.widths[1], wxALIGN_RIGHT, 0);
    AppendColumn(" ", columns.widths[2], wxALIGN_RIGHT, 0);
    AppendColumn("Summe", columns.widths[3], wxALIGN_RIGHT, 0);
    SetBackgroundColour(kBackground);
    if (wxDataViewCtrl* view = GetDataView())
        view->SetBackgroundColour(kBackground);
    // minSize is the size the statement wants; in a narrow window it gives
    // way in width (its columns scroll) so that no control is cut off.
    SetMinSize(wxSize(std::min(minSize.GetWidth(), 300), minSize.GetHeight()));
    Bind(wxEVT_TREELIST_SELECTION_CHANGED, &lbStView::OnSelectionChanged, this);
    Bind(wxEVT_SIZE, &lbStView::OnSize, this);
}

void lbStView::OnSize(wxSizeEvent& event) {
    event.Skip();
    // The inner view is resized after this event: reckon from the new size,
    // less a vertical scroll bar and the frame.
    int width = event.GetSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 6;
    for (int c = 1; c < 4; ++c)
        width -= m_columns.widths[c];
    SetColumnWidth(0, std::max(width, m_columns.widths[0]));
}

void lbStView::showModel() {
    const lbStTree& tree = model();
    lbMemRows rows(ST_COLUMNS);
    tree.fillRows(rows);
    m_filling = true;
    Freeze();
    DeleteAllItems();
    m_items.clear();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const int parent = tree.parentOf(i);
        const wxTreeListItem under =
            parent >= 0 && parent < static_cast<int>(m_items.size()) ? m_items[parent] : GetRootItem();
        const wxTreeListItem item = AppendItem(under, rows.cell(i, ST_TEXT));
        for (int c = ST_DAVON; c < ST_COLUMNS; ++c)
            SetItemText(item, static_cast<unsigned>(c), rows.cell(i, c));
        m_items.push_back(item);
    }
    for (const wxTreeListItem& item : m_items)
        Expand(item);
    const int selected = tree.getSelIdx();
    if (selected >= 0 && selected < static_cast<int>(m_items.size())) {
        Select(m_items[selected]);
        EnsureVisible(m_items[selected]);
    }
    Thaw();
    m_filling = false;
}

int lbStView::lineOf(const wxTreeListItem& item) const {
    if (!item.IsOk())
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            return static_cast<int>(i);
    return -1;
}

wxTreeListItem lbStView::itemOf(int line) const {
    return line >= 0 && line < static_cast<int>(m_items.size()) ? m_items[line] : wxTreeListItem();
}

wxString lbStView::shownText(int line, int column) const {
    const wxTreeListItem item = itemOf(line);
    return item.IsOk() ? GetItemText(item, static_cast<unsigned>(column)) : wxString();
}

void lbStView::OnSelectionChanged(wxTreeListEvent& event) {
    if (m_filling)
        return; // the rebuild itself, not a click
    model().select(lineOf(GetSelection()));
    event.Skip(); // the window learns which tree was used last
}
