/*
 * Calculates a percentage of an amount, or the tax contained in it, while the dialog is open. The
 * percent buttons share OnProzent, which reads the amount field and the radio buttons at each
 * press and writes the result field, so a later change of the amount takes effect at the next
 * press. The dialog itself touches neither the clipboard nor the caller's field: it ends with the
 * pressed button's identifier, and the caller fetches the text with GetData.
 */
#include "gui/entry/lbDial.h"

#include "core/entry/lbPercent.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// "Kopieren" and "Abbruch" need no entry, since wxDialog closes itself on wxID_OK and wxID_CANCEL;
// "Einsetzen" has its own identifier and so needs OnInto.
wxBEGIN_EVENT_TABLE(lbDial, wxDialog)
    EVT_BUTTON(lbID_DIAL_19, lbDial::OnProzent)
    EVT_BUTTON(lbID_DIAL_7, lbDial::OnProzent)
    EVT_BUTTON(lbID_DIAL_N, lbDial::OnProzent)
    EVT_BUTTON(lbID_DIAL_INTO, lbDial::OnInto)
wxEND_EVENT_TABLE()

lbDial::lbDial(wxWindow* parent, const wxString& amount)
    : wxDialog(parent, wxID_ANY, "Prozent berechnen", wxDefaultPosition, wxSize(160, 230),
               wxDEFAULT_DIALOG_STYLE) {
    SetBackgroundColour(wxColour(204, 204, 204));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(5);
    m_amount = new wxTextCtrl(this, lbID_DIAL_AMOUNT, amount, wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
    box->Add(m_amount, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(5);
    // Which way the percentage is taken: of the amount, or contained in it.
    auto* of = new wxRadioButton(this, lbID_DIAL_OF, "Anteil vom Betrag", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    m_contained = new wxRadioButton(this, lbID_DIAL_CONTAINED, "enthaltene Steuer");
    of->SetValue(true);
    box->Add(of, 0, wxLEFT | wxRIGHT, 5);
    box->Add(m_contained, 0, wxLEFT | wxRIGHT, 5);
    box->AddSpacer(5);

    auto* grid = new wxGridSizer(2, 2, 3, 3);
    grid->Add(new wxButton(this, lbID_DIAL_19, "19%", wxDefaultPosition, wxSize(60, -1)), 0, wxEXPAND);
    grid->Add(new wxButton(this, lbID_DIAL_7, "7%"), 0, wxEXPAND);
    m_spin = new wxSpinCtrl(this, lbID_DIAL_SPIN, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 100, 10);
    grid->Add(m_spin, 0, wxEXPAND);
    grid->Add(new wxButton(this, lbID_DIAL_N, "N%"), 0, wxEXPAND);
    box->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    box->AddSpacer(5);

    box->Add(new wxStaticText(this, wxID_ANY, "  Ergebnis:"));
    box->AddSpacer(5);
    m_result =
        new wxTextCtrl(this, lbID_DIAL_RESULT, wxEmptyString, wxDefaultPosition, wxSize(100, -1), wxTE_RIGHT);
    box->Add(m_result, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(5);

    // The result to the clipboard or into the amount field the dialog came from.
    auto* targets = new wxFlexGridSizer(2, 2, 3, 10);
    targets->Add(new wxStaticText(this, wxID_ANY, "  In die Zwischenablage:"));
    targets->Add(new wxStaticText(this, wxID_ANY, "  In das Betragsfeld:"));
    targets->Add(new wxButton(this, wxID_OK, "Kopieren"), 0, wxALIGN_CENTER_HORIZONTAL);
    targets->Add(new wxButton(this, lbID_DIAL_INTO, "Einsetzen"), 0, wxALIGN_CENTER_HORIZONTAL);
    box->Add(targets, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    box->AddSpacer(5);
    box->Add(new wxButton(this, wxID_CANCEL, "Abbruch"), 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(5);

    // 160 x 230 pixels, or more when the theme's controls need more room.
    SetSizerAndFit(box);
    // IncTo raises only a dimension that is too small: a fitted size of 190 x 210 becomes 190 x
    // 230.
    wxSize size = GetSize();
    size.IncTo(wxSize(160, 230));
    SetSize(size);
    SetMinSize(GetSize());
    lbPlaceDialog(this);
}

// Overwrites result even when it returns false, and hands over whatever stands in the field, typed
// text included.
bool lbDial::GetData(wxString& result) const {
    result = m_result->GetValue();
    return !result.empty();
}

wxString lbDial::calMwst(const wxString& amount, int percent) {
    // The leading :: picks the core function; without it the member would call itself without end.
    return ::calMwst(amount, percent);
}

void lbDial::OnProzent(wxCommandEvent& event) {
    int percent = 0;
    switch (event.GetId()) {
    case lbID_DIAL_19:
        percent = 19;
        break;
    case lbID_DIAL_7:
        percent = 7;
        break;
    default:
        percent = m_spin->GetValue();
        break;
    }
    // With 119,00 and 19 %, the contained tax is 19,00, while the plain share of the amount is
    // 22,61.
    m_result->SetValue(m_contained->GetValue() ? lbContainedTax(m_amount->GetValue(), percent)
                                               : calMwst(m_amount->GetValue(), percent));
}

void lbDial::OnInto(wxCommandEvent&) {
    EndModal(lbID_DIAL_INTO);
}
