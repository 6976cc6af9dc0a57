// Account picker "Konto wählen": a modal dialog listing every account of the
// account index (number, tab, name). A search field above the list narrows
// it as one types (number from its start, name anywhere, any case); Enter or
// a double click confirms. The caller reads the chosen account with
// bKoStrings after the dialog ended with OK.
#pragma once

#include <wx/dialog.h>

class wxCommandEvent;
class wxKeyEvent;
class wxListBox;
class wxTextCtrl;

constexpr int lbID_KONU_LIST = 360;   // the list box of accounts
constexpr int lbID_KONU_SEARCH = 361; // the search field above it

class lbKoNuD : public wxDialog {
public:
    explicit lbKoNuD(wxWindow* parent);

    // Refills the list box from the account index's names list (the entries
    // the search field lets through) and selects the first entry; the
    // number of entries shown (0 without an index).
    int fillList();
    // The selected entry split at its first tab: number before it, name
    // after it (empty without a tab). False when nothing is selected.
    bool bKoStrings(wxString& number, wxString& name) const;
    // Ends the dialog with OK when an entry is selected (Enter in the search
    // field, a double click on an entry).
    void confirm();

private:
    void OnSearch(wxCommandEvent& event);
    void OnSearchKey(wxKeyEvent& event);

    wxTextCtrl* m_search = nullptr;
    wxListBox* m_list = nullptr;
};

// Shows the picker modally; on OK with an entry selected puts its number and
// name into the two fields (either may be null) and returns true. Cancel or
// an empty list leaves the fields unchanged and returns false.
bool lbPickAccount(wxWindow* parent, wxTextCtrl* numberField, wxTextCtrl* nameField);
