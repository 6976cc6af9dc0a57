#include "gui/statements/lbStView.h"

#include "core/statements/lbStTree.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbRows.h"
#include "gui/store/lbAccessible.h"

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
    if (wxDataViewCtrl* view = GetDataView()) {
        view->SetBackgroundColour(kBackground);
        // The line texts are drawn by the tree's own renderer.
        lbExposeRendererTexts(view);
    }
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
    const std::vector<lbStRow> rows = tree.displayRows();
    m_filling = true;
    Freeze();
    DeleteAllItems();
    m_items.clear();
    m_rowLines.clear();
    for (const lbStRow& row : rows) {
        const wxTreeListItem under = row.parent >= 0 && row.parent < static_cast<int>(m_items.size())
                                         ? m_items[static_cast<std::size_t>(row.parent)]
                                         : GetRootItem();
        const wxTreeListItem item = AppendItem(under, row.cells[ST_TEXT]);
        // Amounts in the display form ("10.000,00"); the sign column as it is.
        for (int c = ST_DAVON; c < ST_COLUMNS; ++c)
            SetItemText(item, static_cast<unsigned>(c), lbDisplayAmount(row.cells[c]));
        m_items.push_back(item);
        m_rowLines.push_back(row.line);
    }
    for (const wxTreeListItem& item : m_items)
        Expand(item);
    const wxTreeListItem selected = itemOf(tree.getSelIdx());
    if (selected.IsOk()) {
        Select(selected);
        EnsureVisible(selected);
    }
    Thaw();
    m_filling = false;
}

int lbStView::lineOf(const wxTreeListItem& item) const {
    if (!item.IsOk())
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item)
            return m_rowLines[i];
    return -1;
}

wxTreeListItem lbStView::itemOf(int line) const {
    if (line < 0)
        return wxTreeListItem();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_rowLines[i] == line)
            return m_items[i];
    return wxTreeListItem();
}

wxTreeListItem lbStView::itemOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_items.size()) ? m_items[static_cast<std::size_t>(row)]
                                                              : wxTreeListItem();
}

wxString lbStView::shownRowText(int row, int column) const {
    const wxTreeListItem item = itemOfRow(row);
    return item.IsOk() ? GetItemText(item, static_cast<unsigned>(column)) : wxString();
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
