#include "gui/accounts/lbKDial.h"

#include "core/accounts/lbAccountList.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbAccountNumberCheck.h"
#include "gui/accounts/lbKCode.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(lbKDial, wxDialog)
    EVT_BUTTON(lbKDial::ID_CODE_BUTTON, lbKDial::OnKNCode)
    EVT_BUTTON(wxID_OK, lbKDial::OnOk)
wxEND_EVENT_TABLE()

namespace {
// Layout codes of the account-list column table.
enum { CODE_ENDS_ROW = 0, CODE_CONTINUES = 1, CODE_WITH_BUTTON = 3, CODE_WIDE = 4, CODE_LAST_MASTER = 5 };
const int kWideEntry = 400;

bool endsRow(int code) {
    return code != CODE_CONTINUES;
}
} // namespace

lbKDial::lbKDial(wxWindow* parent, wxArrayString& line, bool changeMode)
    : wxDialog(parent, wxID_ANY, "Konto erstellen", wxDefaultPosition, wxSize(610, changeMode ? 450 : 280),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_line(line), m_change(changeMode) {
    SetBackgroundColour(wxColour(255, 187, 187));

    // The fields shown: all columns in change mode, up to "Bemerkung" (the
    // field with layout code 5) in create mode.
    const int columns = lbColumnCount(stKoNu);
    int shown = columns;
    if (!m_change) {
        for (int i = 0; i < columns; ++i)
            if (stKoNu[i].code == CODE_LAST_MASTER) {
                shown = i + 1;
                break;
            }
    }
    m_count = shown;

    // Widest row in fields, so that a wide entry can span the whole row.
    int widest = 1, inRow = 0;
    for (int i = 0; i < shown; ++i) {
        ++inRow;
        if (inRow > widest)
            widest = inRow;
        if (endsRow(stKoNu[i].code))
            inRow = 0;
    }

    // Grid column 0 holds the "X" button; field k of a row takes the label
    // column 1 + 2k and the entry column 2 + 2k.
    auto* grid = new wxGridBagSizer(5, 4);
    int row = 0, slot = 0, buttons = 0;
    for (int i = 0; i < shown; ++i) {
        const lbColumn& col = stKoNu[i];
        const bool wide = col.code == CODE_WIDE || col.code == CODE_LAST_MASTER;
        const wxString text = (m_change && static_cast<size_t>(i) < m_line.size()) ? m_line[i] : wxString();
        auto* label = new wxStaticText(this, wxID_ANY, "   " + wxString(col.heading) + " ");
        auto* edit = new wxTextCtrl(this, ID_FIELD0 + i, text, wxDefaultPosition,
                                    wxSize(wide ? kWideEntry : col.width, -1));
        if (col.code == CODE_WITH_BUTTON) {
            auto* x = new wxButton(this, ID_CODE_BUTTON + buttons++, "X", wxDefaultPosition, wxDefaultSize,
                                   wxBU_EXACTFIT);
            grid->Add(x, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        }
        grid->Add(label, wxGBPosition(row, 1 + 2 * slot), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        const int span = wide ? 2 * (widest - slot) - 1 : 1;
        grid->Add(edit, wxGBPosition(row, 2 + 2 * slot), wxGBSpan(1, span), wxALIGN_CENTER_VERTICAL);
        if (endsRow(col.code)) {
            ++row;
            slot = 0;
        } else {
            ++slot;
        }
    }

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(new wxButton(this, wxID_OK, "Ok", wxDefaultPosition, wxSize(80, -1)));
    buttonRow->AddSpacer(20);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, "Abbruch", wxDefaultPosition, wxSize(80, -1)));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(30);
    box->Add(grid, 0, wxLEFT | wxRIGHT, 10);
    box->AddSpacer(20);
    box->Add(buttonRow, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(box);
    // 610 pixels wide (280 or 450 high) unless the fields need more with the
    // font in use: a field cut off at the border could not be read.
    const wxSize best = GetBestSize();
    SetSize(wxSize(std::max(GetSize().x, best.x), std::max(GetSize().y, best.y)));
    Layout();
    lbPlaceDialog(this);
    if (wxTextCtrl* first = entry(0))
        first->SetFocus();
}

wxTextCtrl* lbKDial::entry(int index) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(ID_FIELD0 + index));
}

void lbKDial::getFillString() {
    m_line.Clear();
    for (int i = 0; i < m_count; ++i) {
        wxTextCtrl* e = entry(i);
        m_line.Add(lbAccountFieldText(i, e ? e->GetValue() : wxString()));
    }
}

void lbKDial::OnKNCode(wxCommandEvent&) {
    wxTextCtrl* type = entry(ID_TYPE_FIELD - ID_FIELD0);
    // Create mode always starts the key dialog on the first kind.
    const wxString current = (m_change && type) ? type->GetValue() : wxString();
    lbKCode dlg(this, current);
    if (dlg.ShowModal() != wxID_OK)
        return;
    wxString code;
    dlg.getCodeString(code);
    if (type)
        type->SetValue(code);
}

void lbKDial::OnOk(wxCommandEvent&) {
    wxTextCtrl* number = entry(0);
    if (!lbCheckAccountNumber(lbAccountFieldText(0, number ? number->GetValue() : wxString()))) {
        if (number)
            number->SetFocus();
        return;
    }
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
