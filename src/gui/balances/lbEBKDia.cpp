/*
 * Builds the form for one row of an opening-balance list from the field table and hands the typed
 * texts back. The table's codes decide which entries are read-only, right-aligned or without a
 * label. The caller's array supplies the start values and receives the result, but only when
 * getData is called, so a cancelled dialog leaves it unchanged.
 */
#include "gui/balances/lbEBKDia.h"

#include "core/balances/lbEBK.h"
#include "gui/app/lbDialogs.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

// The order is that of the list's cells, because texts are passed between form and list by index
// alone.
const lbELineField stELine[] = {
    {"Ko.Nr.", 80, 5}, {"Konto", 300, 5},     {"Geldwert", 100, 8}, {"N", 20, 9},
    {"Beleg", 300, 4}, {"Anmerkung", 300, 1}, {"", 0, 0},
};

lbEBKDia::lbEBKDia(wxWindow* parent, wxArrayString& fields, bool aktiva)
    : wxDialog(parent, wxID_ANY, "Zeile eingeben", wxDefaultPosition, wxSize(480, 280),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_fields(fields) {
    SetBackgroundColour(wxColour(187, 187, 187));

    auto* grid = new wxGridBagSizer(2, 4);
    // Each labelled field moves on one row before it is placed, so the first one lands in row 0.
    // "N" stays beside "Geldwert" in row 2, and "Beleg" follows in row 3.
    int row = -1;
    // Ends at the empty heading, and at six fields at the latest, the size of m_entries.
    for (int i = 0; i < 6 && *stELine[i].heading; ++i) {
        const lbELineField& f = stELine[i];
        const bool editable = f.code != 5 && f.code != 9;
        const long style = (editable ? 0 : wxTE_READONLY) | (f.code == 8 ? wxTE_RIGHT : 0);
        const wxString value =
            static_cast<size_t>(i) < fields.size() ? fields[static_cast<size_t>(i)] : wxString();
        m_entries[i] = new wxTextCtrl(this, lbID_EBKDIA_FIELD + i, value, wxDefaultPosition,
                                      wxSize(f.width, wxDefaultCoord), style);
        m_count = i + 1;
        if (f.code == 9) {
            // Beside the previous field, without a label.
            grid->Add(m_entries[i], wxGBPosition(row, 2), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
            continue;
        }
        ++row;
        grid->Add(new wxStaticText(this, wxID_ANY, " " + wxString::FromUTF8(f.heading) + " "),
                  wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        // Wide entries span columns 1 and 2. "Ko.Nr." (80) and "Geldwert" (100) stay below 121 and
        // leave column 2 free for the side label and the mark.
        grid->Add(m_entries[i], wxGBPosition(row, 1), wxGBSpan(1, f.width >= 121 ? 2 : 1),
                  wxALIGN_CENTER_VERTICAL);
        if (row == 0)
            grid->Add(new wxStaticText(this, wxID_ANY, aktiva ? "Aktiva" : "Passiva"), wxGBPosition(0, 2),
                      wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    }

    auto* buttons = lbOkCancelRow(this, 20);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(5);
    box->Add(grid, 0, wxLEFT | wxRIGHT, 5);
    box->AddSpacer(6);
    box->Add(buttons, 0, wxLEFT, 5);
    box->AddSpacer(6);
    box->Add(new wxStaticText(
                 this, wxID_ANY,
                 wxString::FromUTF8("Wert kann nur gebucht werden, wenn Konto noch nicht im EBK steht,\n"
                                    "ansonsten manuell stornieren und manuell buchen möglich.\n"
                                    "In gebuchten Zeilen steht ein \"g\".")),
             0, wxLEFT | wxRIGHT, 5);
    SetSizer(box);
    // At least the form's fixed size, larger when the texts need it.
    wxSize size = GetBestSize();
    size.IncTo(wxSize(480, 280));
    SetSize(size);
    lbPlaceDialog(this);
}

int lbEBKDia::getData() {
    // Clearing is harmless here, since the new texts come from the entries. The read-only ones are
    // added too, so that every text keeps its cell's index.
    m_fields.clear();
    for (int i = 0; i < m_count; ++i)
        m_fields.Add(lbEBKTypedCell(i, m_entries[i]->GetValue()));
    return 1;
}
