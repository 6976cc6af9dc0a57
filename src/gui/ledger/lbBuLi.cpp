#include "gui/ledger/lbBuLi.h"

#include "core/app/lbFu.h"
#include "core/ledger/lbLedger.h"
#include "core/store/lbTables.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

namespace {
const wxColour& listBackground() {
    static const wxColour colour(204, 255, 255);
    return colour;
}

// "KS Betrag", "KH Betrag" and "GK Betrag": amounts.
bool isAmountColumn(long column) {
    return column == 2 || column == 4 || column == 6;
}
} // namespace

lbBuLi::lbBuLi(wxWindow* panel, wxWindowID id)
    : wxListCtrl(panel, id, wxDefaultPosition, wxSize(wxDefaultCoord, 720), wxLC_REPORT | wxLC_VIRTUAL),
      lbSheetRows(lbColumnCount(lbBoHL ? lbBoHL : stKoBo)), m_panel(panel) {
    SetBackgroundColour(listBackground());
    lbExposeListCells(this);
    const lbColumn* table = lbBoHL ? lbBoHL : stKoBo;
    for (const lbColumn* c = table; c->heading[0] != L'\0'; ++c)
        AppendColumn(c->heading, isAmountColumn(c - table) ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT,
                     c->width);
    // Narrow windows share their width between the two sheets (each list
    // scrolls its columns); the height is kept for the lines.
    SetMinSize(wxSize(200, 580));
    fitColumns(); // no heading cut
    lbRefitWhenResized(this, [this] { fitColumns(); });
}

int lbBuLi::loadList(const wxString& account, int year, lbSheetStatus* status, wxString* path) {
    // Drawn once at the end, not once per line read.
    Freeze();
    const lbSheetStatus result = lbLoadLedgerSheet(*this, account, year, path);
    fitColumns();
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

wxString lbBuLi::shownText(long row, int col) const {
    const wxString text = cell(static_cast<int>(row), col);
    return isAmountColumn(col) ? lbLedgerShownAmount(text) : text;
}

void lbBuLi::fitColumns() {
    lbFitColumnWidths(this, rowCount(), [this](long row, int col) { return shownText(row, col); });
}

wxString lbBuLi::OnGetItemText(long item, long column) const {
    return shownText(item, static_cast<int>(column));
}
