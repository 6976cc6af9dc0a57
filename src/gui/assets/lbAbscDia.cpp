/*
 * Builds an entry form from the column table stAbsLi, so the table alone decides which fields
 * exist and which of them get a picker button. The constructor fills the fields with the caller's
 * cells and notes which column each date button belongs to. The button handlers write a picked
 * date or method into the matching field, which they find by its identifier. Nothing reaches the
 * list from here: the caller collects the texts with getFillString after the dialog was confirmed.
 */
#include "gui/assets/lbAbscDia.h"

#include "core/assets/lbAbsc.h"
#include "gui/app/lbDialogs.h"
#include "gui/assets/lbAbscMeth.h"
#include "gui/entry/lbDateD.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(lbAbscDia, wxDialog)
    EVT_BUTTON(lbID_ABSC_DATE_BTN, lbAbscDia::OnDate)
    EVT_BUTTON(lbID_ABSC_DATE_BTN + 1, lbAbscDia::OnDate)
    EVT_BUTTON(lbID_ABSC_DATE_BTN + 2, lbAbscDia::OnDate)
    EVT_BUTTON(lbID_ABSC_METHOD_BTN, lbAbscDia::OnMethod)
wxEND_EVENT_TABLE()

lbAbscDia::lbAbscDia(wxWindow* parent, const wxArrayString& fields)
    : wxDialog(parent, wxID_ANY, "Abschreibung notieren", wxDefaultPosition, wxSize(410, 420)) {
    SetBackgroundColour(wxColour(255, 187, 187));
    // Label, field and button of each column; a wide field takes the
    // button's place as well.
    auto* grid = new wxGridBagSizer(2, 4);
    int dates = 0;
    // An entry with an empty heading ends the table. The index i is at once the grid row, the
    // position in fields and the offset of the field's identifier.
    for (int i = 0; stAbsLi[i].heading[0]; ++i) {
        const lbColumn& c = stAbsLi[i];
        grid->Add(new wxStaticText(this, wxID_ANY, wxString("   ") + c.heading + " "), wxGBPosition(i, 0),
                  wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        const wxString value = i < static_cast<int>(fields.size()) ? fields[i] : wxString();
        const bool wide = c.width > 150;
        auto* field = new wxTextCtrl(this, lbID_ABSC_FIELD + i, value, wxDefaultPosition,
                                     wxSize(wide ? 200 : 150, -1), c.code == AK_AMOUNT ? wxTE_RIGHT : 0);
        grid->Add(field, wxGBPosition(i, 1), wxGBSpan(1, wide ? 2 : 1), wide ? wxEXPAND : 0);
        int button = wxID_NONE;
        // The limit of 3 keeps dates inside m_dateColumns and the identifiers inside the three
        // that the event table handles. The second date column found gets button 601 and is noted
        // in m_dateColumns[1].
        if (!wide && c.code == AK_DATE && dates < 3) {
            m_dateColumns[dates] = i;
            button = lbID_ABSC_DATE_BTN + dates++;
        } else if (!wide && c.code == AK_METHOD) {
            button = lbID_ABSC_METHOD_BTN;
        }
        if (button != wxID_NONE)
            grid->Add(new wxButton(this, button, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                      wxGBPosition(i, 2));
    }
    auto* buttons = lbOkCancelRow(this, 6);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 6);
    top->Add(buttons, 0, wxALL, 6);
    SetSizer(top);
    // The theme's fields may need more room than 410 x 420.
    const wxSize need = top->ComputeFittingWindowSize(this);
    // The larger value wins in each direction: a need of 460 x 400 gives 460 x 420.
    SetSize(wxSize(std::max(410, need.GetWidth()), std::max(420, need.GetHeight())));
    lbPlaceDialog(this);
}

void lbAbscDia::getFillString(wxArrayString& fields) const {
    fields.Clear();
    for (int i = 0; stAbsLi[i].heading[0]; ++i) {
        // A field that is not found still adds an empty text, so that later texts keep their
        // column position.
        auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(lbID_ABSC_FIELD + i));
        fields.Add(field ? field->GetValue() : wxString());
    }
}

void lbAbscDia::OnDate(wxCommandEvent& event) {
    // Button 601 gives index 1; if m_dateColumns[1] holds 4, the date goes into field 370.
    const int column = m_dateColumns[event.GetId() - lbID_ABSC_DATE_BTN];
    lbPickDateInto(this, dynamic_cast<wxTextCtrl*>(FindWindow(lbID_ABSC_FIELD + column)));
}

void lbAbscDia::OnMethod(wxCommandEvent&) {
    lbAbscMeth dlg(this);
    wxString method;
    // The field changes only after OK with a method chosen; otherwise its text stays.
    if (dlg.ShowModal() == wxID_OK && dlg.getMethString(method))
        if (auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(lbID_ABSC_FIELD + AC_METHOD)))
            field->SetValue(method);
}
