/*
 * Shows the lines of an import file as list items; the language choice only decides the separator.
 */
#include "gui/accounts/lbImpList.h"

#include "core/accounts/lbAccountFile.h"

lbImpList::lbImpList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListBox(parent, id, wxDefaultPosition, size, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL) {}

int lbImpList::fillList(const wxString& path, wxUniChar separator, int /*limit*/) {
    wxArrayString items;
    // With nothing read, the items and the selection stay as they were.
    if (lbReadImportItems(path, separator, items) == 0)
        return 0;
    Append(items);
    SetSelection(0);
    return static_cast<int>(items.size());
}

int lbImpList::listFile(const wxString& path, bool english) {
    return fillList(path, english ? ',' : ';');
}
