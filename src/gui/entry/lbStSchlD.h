// Tax key dialog "Steuerschlüssel", opened from the main menu: the rate and
// the tax account of each tax key of the entry window ("VSt 19 %", "VSt 7 %",
// "USt 19 %", "USt 7 %"), with the account's name from the account list. On
// "Ok" every row is checked and the table "Vorlagen/Steuerschluessel.conf"
// is written; a row that cannot be taken keeps the dialog open. The rules are
// in core/entry/lbTaxKeys.
#pragma once

#include "core/entry/lbTaxKeys.h"

#include <wx/dialog.h>

#include <vector>

class wxStaticText;
class wxTextCtrl;

// Fixed identifiers of the dialog's controls, row r (0 to 3) of each kind.
constexpr int lbID_TAXD_RATE = 610;    // + r: rate field
constexpr int lbID_TAXD_ACCOUNT = 620; // + r: tax account field
constexpr int lbID_TAXD_PICK = 630;    // + r: "<>", the account picker
constexpr int lbID_TAXD_NAME = 640;    // + r: the account's name

class lbStSchlD : public wxDialog {
public:
    // Builds the dialog with the table of the open database (or its defaults).
    explicit lbStSchlD(wxWindow* parent);

    // The keys as the fields hold them; false with the first fault's message
    // (and the focus in its field) when a row cannot be taken.
    bool readRows(std::vector<lbTaxKey>& keys, wxString& message);

private:
    void OnOk(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    void showName(int row);

    std::vector<lbTaxKey> m_keys;
    std::vector<wxTextCtrl*> m_rates, m_accounts;
    std::vector<wxStaticText*> m_names;

    wxDECLARE_EVENT_TABLE();
};
