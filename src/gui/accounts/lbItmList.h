// Target list of the import dialog: the import lines (number, TAB, name, TAB,
// type code) that become account rows; ordered and pruned by the user.
#pragma once

#include <wx/listbox.h>

class lbItmList : public wxListBox {
public:
    lbItmList(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Moves the selected item one place down (+1) or up (-1); it stays
    // selected. Nothing happens at the ends or without a selection.
    void moveSelected(int direction);
    // Removes the selected item and selects the one before it (the first
    // when the removed one was first), when items remain.
    void removeSelected();
};
