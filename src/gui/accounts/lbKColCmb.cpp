/*
 * Offers the stKoNu headings up to the empty one that ends the table, so an item's index is its
 * column index.
 */
#include "gui/accounts/lbKColCmb.h"

#include "core/store/lbTables.h"

lbKColCmb::lbKColCmb(wxWindow* parent, wxWindowID id, const wxSize& size, int selection)
    : wxChoice(parent, id, wxDefaultPosition, size) {
    for (int i = 0; stKoNu[i].heading[0] != L'\0'; ++i)
        Append(stKoNu[i].heading);
    m_count = static_cast<int>(GetCount());
    if (selection >= 0 && selection < m_count)
        SetSelection(selection);
}
