// Percent calculator "Prozent berechnen": a small modal dialog that computes
// 19 %, 7 % or any whole percentage from 0 to 100 of an amount, or the tax
// of that rate contained in the amount as a gross amount. The "%" buttons
// next to the amount fields open it; on "Kopieren" the caller puts the
// result on the clipboard, on "Einsetzen" into the amount field.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

// Identifiers of the dialog's controls.
enum lbDialId : int {
    lbID_DIAL_AMOUNT = 367,    // amount field
    lbID_DIAL_19 = 368,        // "19%"
    lbID_DIAL_7 = 369,         // "7%"
    lbID_DIAL_SPIN = 370,      // percentage spinner, 0 to 100
    lbID_DIAL_N = 371,         // "N%"
    lbID_DIAL_RESULT = 372,    // result field
    lbID_DIAL_OF = 373,        // "Anteil vom Betrag": percent of the amount (selected at the start)
    lbID_DIAL_CONTAINED = 374, // "enthaltene Steuer": the tax inside the amount as gross
    lbID_DIAL_INTO = 375,      // "Einsetzen": ends the dialog with this identifier
};

class lbDial : public wxDialog {
public:
    // Builds the dialog with amount in the amount field. "Kopieren" ends it
    // with wxID_OK, "Einsetzen" with lbID_DIAL_INTO, "Abbruch" and the close
    // box with wxID_CANCEL.
    lbDial(wxWindow* parent, const wxString& amount);

    // Copies the result field's text into result; true when it is not empty.
    bool GetData(wxString& result) const;

    // The core's calMwst (core/entry/lbPercent.h): percent of the amount,
    // read the way a booking record reads it.
    static wxString calMwst(const wxString& amount, int percent);

private:
    void OnProzent(wxCommandEvent& event);
    void OnInto(wxCommandEvent& event);

    wxTextCtrl* m_amount = nullptr;
    wxTextCtrl* m_result = nullptr;
    wxSpinCtrl* m_spin = nullptr;
    wxRadioButton* m_contained = nullptr;

    wxDECLARE_EVENT_TABLE();
};
