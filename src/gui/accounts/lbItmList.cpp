/*
 * Reorders and prunes the list through its single selection.
 */
#include "gui/accounts/lbItmList.h"

lbItmList::lbItmList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListBox(parent, id, wxDefaultPosition, size, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL) {}

void lbItmList::moveSelected(int direction) {
    const int from = GetSelection();
    if (from == wxNOT_FOUND)
        return;
    const int to = from + (direction > 0 ? 1 : -1);
    if (to < 0 || to >= static_cast<int>(GetCount()))
        return;
    const wxString item = GetString(from);
    // Delete closes the gap first, so the same target index fits both directions: moving B down in
    // A, B, C leaves A, C and inserts B at 2.
    Delete(from);
    Insert(item, to);
    SetSelection(to);
}

void lbItmList::removeSelected() {
    const int at = GetSelection();
    if (at == wxNOT_FOUND)
        return;
    Delete(at);
    if (GetCount() > 0)
        SetSelection(at > 0 ? at - 1 : 0);
}
