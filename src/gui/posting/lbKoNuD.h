// Account picker "Konto wählen": a modal dialog listing every account of the
// account index (number, tab, name). The caller reads the chosen account
// with bKoStrings after the dialog ended with OK.
#pragma once

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

constexpr int lbID_KONU_LIST = 360; // the list box of accounts

class lbKoNuD : public wxDialog {
public:
    explicit lbKoNuD(wxWindow* parent);

    // Refills the list box from the account index's names list and selects
    // the first entry; the number of entries (0 without an index).
    int fillList();
    // The selected entry split at its first tab: number before it, name
    // after it (empty without a tab). False when nothing is selected.
    bool bKoStrings(wxString& number, wxString& name) const;

private:
    wxListBox* m_list = nullptr;
};

// Shows the picker modally; on OK with an entry selected puts its number and
// name into the two fields (either may be null) and returns true. Cancel or
// an empty list leaves the fields unchanged and returns false.
bool lbPickAccount(wxWindow* parent, wxTextCtrl* numberField, wxTextCtrl* nameField);
