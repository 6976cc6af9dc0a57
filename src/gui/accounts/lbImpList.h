// Source list of the import dialog: one item per line of the file to import,
// made of its first field, a TAB and its second field.
#pragma once

#include <wx/listbox.h>

class lbImpList : public wxListBox {
public:
    lbImpList(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Appends one item per file line with a non-empty first field (fields cut
    // at separator with the quote-aware scan); items already in the list stay.
    // Selects the first item when something was added; the number added.
    // limit has no effect.
    int fillList(const wxString& path, wxUniChar separator, int limit = 100);
    // fillList with "," when english, else ";".
    int listFile(const wxString& path, bool english);
};
