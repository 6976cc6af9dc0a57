/*
 * Lets the user pick an account type by name and translates between the radio box index and the
 * type code. The code passed in only sets the starting choice; the caller asks for the new code
 * after the dialog has ended with wxID_OK.
 */
#include "gui/accounts/lbKCode.h"

#include "core/accounts/lbAccountList.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

lbKCode::lbKCode(wxWindow* parent, const wxString& code)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Schlüssel wählen"), wxDefaultPosition, wxSize(220, 300),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetBackgroundColour(wxColour(0, 255, 255));

    // The labels go in by choice index, so that lbTypeChoiceOf and lbTypeChoiceCode can use the
    // radio box selection without a table of their own.
    wxArrayString choices;
    for (int i = 0; i < lbTypeChoiceCount; ++i)
        choices.Add(lbTypeChoiceLabel(i));
    m_kind = new wxRadioBox(this, ID_KIND, "Konto Typ", wxDefaultPosition, wxDefaultSize, choices, 1,
                            wxRA_SPECIFY_COLS);
    m_kind->SetSelection(lbTypeChoiceOf(code));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, "Ok"), 0, wxRIGHT, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(20);
    box->Add(m_kind, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(10);
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    SetSizer(box);
    Layout();
    lbPlaceDialog(this);
}

void lbKCode::getCodeString(wxString& code) const {
    code = lbTypeChoiceCode(m_kind->GetSelection());
}
