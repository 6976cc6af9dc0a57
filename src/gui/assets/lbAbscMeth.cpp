/*
 * Offers the methods of the table chs as radio buttons and turns the chosen position into the
 * method's text through lbAbscMethod.
 */
#include "gui/assets/lbAbscMeth.h"

#include "core/assets/lbAbsc.h"
#include "gui/app/lbDialogs.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

#include <algorithm>

lbAbscMeth::lbAbscMeth(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Abschreibung", wxDefaultPosition, wxSize(220, 200)) {
    wxArrayString methods;
    // An empty entry ends the table. The buttons keep its order, so a selection index is also an
    // index into chs.
    for (int i = 0; chs[i][0]; ++i)
        methods.Add(chs[i]);
    m_box = new wxRadioBox(this, lbID_ABSC_METHOD, "Methode", wxDefaultPosition, wxDefaultSize, methods, 1,
                           wxRA_SPECIFY_COLS);
    auto* buttons = lbOkCancelRow(this, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_box, 0, wxALL | wxEXPAND, 6);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(top);
    const wxSize need = top->ComputeFittingWindowSize(this);
    SetSize(wxSize(std::max(220, need.GetWidth()), std::max(200, need.GetHeight())));
    lbPlaceDialog(this);
}

bool lbAbscMeth::getMethString(wxString& text) const {
    const int sel = m_box->GetSelection();
    // Without a choice text is left untouched, so callers must check the result before using it.
    if (sel == wxNOT_FOUND)
        return false;
    text = lbAbscMethod(sel);
    return true;
}
