/*
 * Serves the "%" button of an amount field by branching on whether that field already holds text.
 */
#include "gui/entry/lbFieldButtons.h"

#include "gui/app/lbAbW.h"
#include "gui/entry/lbDial.h"

#include <wx/textctrl.h>

void lbPercentOrPaste(wxWindow* parent, wxTextCtrl* amount) {
    const wxString text = amount->GetValue();
    if (!text.empty()) {
        lbDial dial(parent, text);
        wxString result;
        const int answer = dial.ShowModal();
        if (!dial.GetData(result))
            return;
        if (answer == lbID_DIAL_INTO)
            amount->SetValue(result);
        else if (answer == wxID_OK && lbAbOb)
            lbAbOb->copyCli(result);
        // Without this return a filled field would go on to the clipboard branch and could be
        // overwritten there.
        return;
    }
    wxString pasted;
    if (lbAbOb && lbAbOb->pasteNr(pasted))
        amount->SetValue(pasted);
}
