/*
 * Asks for the text, type and position of a line to insert and passes the raw input to lbInsData,
 * which turns it into a name, a type code and the result. The dialog itself checks nothing; it
 * hands over selection indexes, so the order of the entries in both choices is part of the
 * contract with lbInsData.
 */
#include "gui/statements/lbBGInsDia.h"

#include "core/statements/lbLineEdit.h"
#include "gui/app/lbDialogs.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// The empty string ends the table; the constructor's loop stops there and has no other bound.
const char* const chs[] = {"EFA|Aufwandskonto ", "EFE|Ertragskonto ", ""};
}

lbKTyCmb::lbKTyCmb(wxWindow* parent, wxWindowID id, const wxSize& size, int initial)
    : wxChoice(parent, id, wxDefaultPosition, size) {
    for (; chs[m_count][0] != '\0'; ++m_count)
        Append(chs[m_count]);
    if (initial >= 0 && initial < m_count)
        SetSelection(initial);
}

lbBGInsDia::lbBGInsDia(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Zeile  einfügen"), wxDefaultPosition, wxSize(420, 300)) {
    SetBackgroundColour(wxColour(255, 221, 255));
    m_type = new lbKTyCmb(this, lbID_INS_TYPE, wxSize(200, wxDefaultCoord), 0);
    // Appended after the table entries, so it gets index 2, while typeCount() stays at 2 and does
    // not include it.
    m_type->Append("Summenzeile");
    m_name =
        new wxTextCtrl(this, lbID_INS_NAME, "zeile zeile", wxDefaultPosition, wxSize(380, wxDefaultCoord));
    const wxString positions[] = {"gleiche Stufe davor ", "gleiche Stufe danach ", "Stufe tiefer danach",
                                  "\"davon\" Stufe danach"};
    m_position = new wxRadioBox(this, lbID_INS_POSITION, "Zur aktuellen Zeile", wxDefaultPosition,
                                wxDefaultSize, 4, positions, 2, wxRA_SPECIFY_COLS);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(new wxStaticText(this, wxID_ANY, "Zeilentext:"), 0, wxALIGN_CENTER_VERTICAL);
    typeRow->AddSpacer(10);
    typeRow->Add(m_type, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = lbOkCancelRow(this, 10);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(typeRow, 0, wxALL, 10);
    box->Add(m_name, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(10);
    box->Add(m_position, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(10);
    box->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(box);
    m_name->SetFocus();
    // Selects the preset text so that the first key typed replaces it.
    m_name->SelectAll();
    lbPlaceDialog(this);
}

int lbBGInsDia::insData(wxString& name, wxString& type) const {
    return lbInsData(m_name->GetValue(), m_type->GetSelection(), m_position->GetSelection(), name, type);
}
