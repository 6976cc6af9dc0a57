/*
 * Connects the list control with the depreciation functions of the core: the list passes itself to
 * them as the rows to read or change, and they do the file work, the sums and the reordering. What
 * stays here is the selection, which is read before an operation and set again after it. Loading,
 * saving and archiving need the data store in lbF; without it they return early and leave the rows
 * alone.
 */
#include "gui/assets/lbAbscLi.h"

#include "core/app/lbFu.h"
#include "core/assets/lbAbsc.h"
#include "core/store/lbFile.h"

#include <algorithm>

namespace {} // namespace

lbAbscLi::lbAbscLi(wxWindow* parent, wxWindowID id)
    : lbRowList(parent, id, wxDefaultPosition, wxSize(1040, -1), wxLC_HRULES | wxLC_VRULES) {
    // Columns are added in table order, so a column's number equals its index in stAbsLi, and the
    // AC_ constants can address cells directly.
    for (int i = 0; stAbsLi[i].heading[0]; ++i)
        if (stAbsLi[i].code == AK_AMOUNT)
            addAmountColumn(stAbsLi[i].heading, stAbsLi[i].width);
        else
            addColumn(stAbsLi[i].heading, stAbsLi[i].width);
    SetBackgroundColour(wxColour(221, 255, 255));
    fitColumns(); // no heading cut
}

bool lbAbscLi::getVerz(const wxString& name, wxString& path, bool archive) const {
    return lbAbscPath(lbDatabasePath(), name, archive, path);
}

int lbAbscLi::loadList(const wxString& name) {
    if (!lbF || !lbF->file)
        return 0;
    const int rows = lbAbscLoad(*lbF->file, *this, name);
    fitColumns();
    return rows;
}

int lbAbscLi::saveList(wxString& path, const wxString& name) {
    // Cleared first, so that a caller who gets -1 without a data store does not see an older path.
    path.clear();
    if (!lbF || !lbF->file)
        return -1;
    return lbAbscSave(*lbF->file, *this, path, name);
}

int lbAbscLi::archiList(wxString& path, const wxString& name) {
    path.clear();
    if (!lbF || !lbF->file)
        return AA_SAVE_FAILED;
    return lbAbscArchive(*lbF->file, *this, path, name);
}

std::vector<int> lbAbscLi::selectedRows() const {
    std::vector<int> rows;
    // Each search starts after the row found last, so the rows come out in ascending order; with
    // nothing selected the result is empty.
    for (long i = firstSelected(); i >= 0; i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(i));
    return rows;
}

bool lbAbscLi::getLine(wxArrayString& fields) const {
    const long row = firstSelected();
    if (row < 0)
        return false;
    fields.Clear();
    for (int c = 0; c < columnCount(); ++c)
        fields.Add(cell(static_cast<int>(row), c));
    return true;
}

void lbAbscLi::setLine(const wxArrayString& fields, bool asNew) {
    // Negative when nothing is selected. That ends the call below unless a new row takes its
    // place.
    int row = static_cast<int>(firstSelected());
    if (asNew)
        row = appendRow();
    if (row < 0)
        return;
    // Extra fields are dropped and missing ones leave their cells as they are: 13 fields for 11
    // columns write 11 cells, 5 fields write the first 5.
    const int cells = std::min(static_cast<int>(fields.size()), columnCount());
    for (int c = 0; c < cells; ++c)
        setCell(row, c, lbAbscCell(fields[c]));
    if (asNew)
        selectOnly(row);
}

void lbAbscLi::delLine() {
    // The selection is collected before the deletion, because row numbers shift once rows are
    // gone.
    const int next = lbAbscDelete(*this, selectedRows());
    selectOnly(next);
}

bool lbAbscLi::moveLine(int step) {
    // A negative target means that no row moved; the selection then stays and the caller learns
    // that nothing changed.
    const int target = lbAbscMove(*this, static_cast<int>(firstSelected()), step);
    if (target < 0)
        return false;
    selectOnly(target);
    return true;
}

bool lbAbscLi::selField(wxString& text) const {
    const long row = firstSelected();
    if (row < 0)
        return false;
    text = cell(static_cast<int>(row), AC_THING);
    return true;
}

wxString lbAbscLi::sumYear(int year) const {
    return lbAbscSumYear(*this, year);
}

wxString lbAbscLi::sumLine(int column) const {
    return lbAbscSumColumn(*this, column);
}
