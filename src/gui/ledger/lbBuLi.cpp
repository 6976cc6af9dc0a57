#include "gui/ledger/lbBuLi.h"

#include "core/app/lbFu.h"
#include "core/store/lbTables.h"

namespace {
const wxColour& listBackground() {
    static const wxColour colour(204, 255, 255);
    return colour;
}
} // namespace

lbBuLi::lbBuLi(wxWindow* panel, wxWindowID id)
    : wxListCtrl(panel, id, wxDefaultPosition, wxSize(wxDefaultCoord, 720), wxLC_REPORT | wxLC_VIRTUAL),
      lbSheetRows(lbColumnCount(lbBoHL ? lbBoHL : stKoBo)), m_panel(panel) {
    SetBackgroundColour(listBackground());
    const lbColumn* table = lbBoHL ? lbBoHL : stKoBo;
    for (const lbColumn* c = table; c->heading[0] != L'\0'; ++c)
        AppendColumn(c->heading, wxLIST_FORMAT_LEFT, c->width);
    // Narrow windows share their width between the two sheets (each list
    // scrolls its columns); the height is kept for the lines.
    SetMinSize(wxSize(200, 580));
}

int lbBuLi::loadList(const wxString& account, int year, lbSheetStatus* status, wxString* path) {
    // Drawn once at the end, not once per line read.
    Freeze();
    const lbSheetStatus result = lbLoadLedgerSheet(*this, account, year, path);
    Thaw();
    if (status)
        *status = result;
    return rowCount();
}

void lbBuLi::setCell(int row, int col, const wxString& text) {
    lbSheetRows::setCell(row, col, text);
    if (row >= 0 && row < rowCount())
        RefreshItem(row);
}

int lbBuLi::insertRow(int row) {
    row = lbSheetRows::insertRow(row);
    refresh();
    return row;
}

void lbBuLi::deleteRow(int row) {
    lbSheetRows::deleteRow(row);
    refresh();
}

void lbBuLi::deleteAll() {
    lbSheetRows::deleteAll();
    // The item count of 0 drops the selection too, so a reloaded sheet
    // starts unselected and "Buchung" never opens a row the user did not pick.
    refresh();
}

void lbBuLi::refresh() {
    SetItemCount(static_cast<long>(rowCount()));
    Refresh();
}

wxString lbBuLi::OnGetItemText(long item, long column) const {
    return cell(static_cast<int>(item), static_cast<int>(column));
}
