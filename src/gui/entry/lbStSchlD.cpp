/*
 * Edits the rate and tax account of each tax key and writes the table when Ok is pressed. m_keys,
 * read once at the start, sets the number and order of the rows; m_rates, m_accounts and m_names
 * hold the controls of row r at index r, and r is also the offset added to the control
 * identifiers. readRows checks the fields into a separate copy and stops at the first fault, and
 * OnOk writes that copy only when each row has passed. m_keys itself stays as it was read.
 */
#include "gui/entry/lbStSchlD.h"

#include "core/app/lbFu.h"
#include "core/entry/lbRecordCheck.h"
#include "gui/app/lbDialogs.h"
#include "gui/posting/lbKoNuD.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Each row's picker button needs its own entry, so a fifth tax key would need one more line here.
wxBEGIN_EVENT_TABLE(lbStSchlD, wxDialog)
    EVT_BUTTON(wxID_OK, lbStSchlD::OnOk)
    EVT_BUTTON(lbID_TAXD_PICK + 0, lbStSchlD::OnPick)
    EVT_BUTTON(lbID_TAXD_PICK + 1, lbStSchlD::OnPick)
    EVT_BUTTON(lbID_TAXD_PICK + 2, lbStSchlD::OnPick)
    EVT_BUTTON(lbID_TAXD_PICK + 3, lbStSchlD::OnPick)
wxEND_EVENT_TABLE()

lbStSchlD::lbStSchlD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, lbTaxKeyTitle, wxDefaultPosition, wxDefaultSize), m_keys(lbReadTaxKeys()) {
    SetBackgroundColour(wxColour(221, 221, 255));
    auto* grid = new wxFlexGridSizer(5, 4, 8);
    // The five headings fill the first line of the five-column grid. The empty one stands above
    // the picker button; without it the cells after it would move one column to the left.
    for (const char* heading : {"Schlüssel", "Satz %", "Steuerkonto", "", "Name"})
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(heading)));
    for (size_t r = 0; r < m_keys.size(); ++r) {
        const int row = static_cast<int>(r);
        grid->Add(new wxStaticText(this, wxID_ANY, m_keys[r].key), 0, wxALIGN_CENTER_VERTICAL);
        auto* rate = new wxTextCtrl(this, lbID_TAXD_RATE + row, wxString::Format("%d", m_keys[r].percent),
                                    wxDefaultPosition, wxSize(50, -1), wxTE_RIGHT);
        auto* account = new wxTextCtrl(this, lbID_TAXD_ACCOUNT + row, m_keys[r].account, wxDefaultPosition,
                                       wxSize(80, -1));
        // Bound after the field got its first text, so that text is not reported here. showName
        // reads m_accounts and m_names at this row, so the text must not change before both are
        // filled below.
        account->Bind(wxEVT_TEXT, [this, row](wxCommandEvent&) { showName(row); });
        grid->Add(rate);
        grid->Add(account);
        grid->Add(
            new wxButton(this, lbID_TAXD_PICK + row, "<>", wxDefaultPosition, wxSize(24, -1), wxBU_EXACTFIT));
        auto* name = new wxStaticText(this, lbID_TAXD_NAME + row, wxString(), wxDefaultPosition,
                                      wxSize(220, -1), wxST_ELLIPSIZE_END);
        grid->Add(name, 0, wxALIGN_CENTER_VERTICAL);
        m_rates.push_back(rate);
        m_accounts.push_back(account);
        m_names.push_back(name);
        showName(row);
    }

    auto* buttons = lbOkCancelRow(this, 20);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(
                 this, wxID_ANY,
                 wxString::FromUTF8("Mit einem Steuerschlüssel ist der Betrag einer Zeile brutto:\n"
                                    "sie wird in Nettobetrag und Steuer auf dem Steuerkonto geteilt.")),
             0, wxALL, 10);
    top->Add(grid, 0, wxLEFT | wxRIGHT, 10);
    top->AddSpacer(15);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    SetSizerAndFit(top);
    lbPlaceDialog(this);
}

// The label has three states: the account's name, nothing for an empty or blank field, and the
// note in brackets for a number without a name.
void lbStSchlD::showName(int row) {
    const wxString name = lbAccountNameOf(m_accounts[static_cast<size_t>(row)]->GetValue());
    m_names[static_cast<size_t>(row)]->SetLabel(
        name.empty() && !m_accounts[static_cast<size_t>(row)]->GetValue().Strip(wxString::both).empty()
            ? wxString::FromUTF8("(nicht im Kontenplan)")
            : name);
}

// The copy of m_keys supplies the key names, which have no input field. After a failure keys is
// only partly updated: with a fault in row 2, rows 0 and 1 hold the typed values and the rest the
// old ones. Use it only when the result is true.
bool lbStSchlD::readRows(std::vector<lbTaxKey>& keys, wxString& message) {
    keys = m_keys;
    for (size_t r = 0; r < keys.size(); ++r) {
        int percent = 0;
        message = lbCheckTaxKeyRow(keys[r].key, m_rates[r]->GetValue(), m_accounts[r]->GetValue(),
                                   lbF ? lbF->ini : nullptr, percent);
        // An empty message means the row is accepted. A negative percent puts the focus in the
        // rate field, any other value in the account field.
        if (!message.empty()) {
            (percent < 0 ? m_rates[r] : m_accounts[r])->SetFocus();
            return false;
        }
        keys[r].percent = percent;
        keys[r].account = m_accounts[r]->GetValue().Strip(wxString::both);
    }
    return true;
}

void lbStSchlD::OnOk(wxCommandEvent&) {
    std::vector<lbTaxKey> keys;
    wxString message;
    if (!readRows(keys, message) || !lbWriteTaxKeys(keys, &message)) {
        // A failed readRows has always set a message, so an empty one can only come from the
        // writing; the user then gets the text for a missing database.
        if (message.empty())
            message = lbLineMessage(lbLineNoDatabase);
        lbMessage(message, lbTaxKeyTitle);
        return;
    }
    EndModal(wxID_OK);
}

void lbStSchlD::OnPick(wxCommandEvent& event) {
    // The row follows from the button's identifier: 632 - 630 gives row 2.
    const int row = event.GetId() - lbID_TAXD_PICK;
    if (row < 0 || row >= static_cast<int>(m_accounts.size()))
        return;
    // The number goes into the field; its name follows from the index.
    lbPickAccount(this, m_accounts[static_cast<size_t>(row)], nullptr);
}
