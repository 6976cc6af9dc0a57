/*
 * Runs the dialog that gives a statement line its name and the accounts that feed it. m_lists
 * holds the available and the assigned entries, and both list boxes are refilled from it after
 * each change, so a row number in a box is also the index of its entry. The caller's records stay
 * untouched until getSumLine() is called after "Ok", so cancelling drops the assignments.
 */
#include "gui/statements/lbLineDia.h"

#include "core/statements/lbBiDa.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/gdicmn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// An index outside the list gives an empty record, so the constructor's initialisers can use it
// without a test of their own.
wxString recordAt(const wxArrayString& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? records[index] : wxString();
}

wxString typeOf(const wxString& record) {
    wxString type;
    lbBiDa::getField(record, type, 1, '\t');
    return type;
}

// Null while the shared statement data does not exist; the pointer goes to m_lists as it is.
const wxArrayString* offered(const wxString& record) {
    return glBiDa ? lbLineAccounts::offeredLines(*glBiDa, typeOf(record)) : nullptr;
}

void fill(wxListBox* list, const std::vector<lbAccountEntry>& entries, int select) {
    wxArrayString texts;
    for (const lbAccountEntry& e : entries)
        texts.Add(e.text());
    list->Set(texts);
    // The row to select is limited to the entries present: with four entries last is 3, so a
    // wanted row 4 selects row 3. An empty list gives -1 and is skipped, since std::clamp needs a
    // lower bound not above the upper one.
    const int last = static_cast<int>(entries.size()) - 1;
    if (last >= 0)
        list->SetSelection(std::clamp(select, 0, last));
}

// Position of the entry of balance line `line` in entries, 0 when none.
int positionOf(const std::vector<lbAccountEntry>& entries, int line) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].line == line)
            return static_cast<int>(i);
    return 0;
}

} // namespace

// m_records is a reference to the caller's list, so that list has to outlive the dialog.
lbLineDia::lbLineDia(wxWindow* parent, int kind, wxArrayString& records, const wxString& name, int index)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Konten für Saldensumme  in Zeile wählen"),
               wxDefaultPosition, wxSize(1100, 500), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_kind(kind), m_records(records), m_index(index),
      m_lists(recordAt(records, index), offered(recordAt(records, index))) {
    SetBackgroundColour(wxColour(255, 221, 255));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* typeLabel =
        new wxStaticText(this, wxID_ANY, lbLineAccounts::typeLabel(typeOf(recordAt(records, index))));
    typeLabel->SetFont(typeLabel->GetFont().Bold());
    top->Add(typeLabel, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(30);
    top->Add(new wxStaticText(this, wxID_ANY, "Zeilentext:"), 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(5);
    m_name = new wxTextCtrl(this, lbID_LINE_NAME, name, wxDefaultPosition, wxSize(520, wxDefaultCoord));
    top->Add(m_name, 1, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(20);
    top->Add(new wxButton(this, wxID_OK, "Ok"), 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(8);
    top->Add(new wxButton(this, wxID_CANCEL, "Abbruch"), 0, wxALIGN_CENTER_VERTICAL);

    m_available = new wxListBox(this, lbID_LINE_AVAILABLE, wxDefaultPosition, wxSize(430, 380), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    m_assigned = new wxListBox(this, lbID_LINE_ASSIGNED, wxDefaultPosition, wxSize(430, 380), 0, nullptr,
                               wxLB_SINGLE | wxLB_HSCROLL);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(new wxStaticText(this, wxID_ANY, " Zeile von \n nach:"));
    middle->AddSpacer(4);
    middle->Add(new wxButton(this, lbID_LINE_ASSIGN, ">", wxDefaultPosition, wxSize(60, wxDefaultCoord)));
    middle->AddSpacer(16);
    middle->Add(new wxStaticText(this, wxID_ANY, " Prozensatz:"));
    middle->AddSpacer(4);
    m_percent = new wxTextCtrl(this, lbID_LINE_PERCENT, "100", wxDefaultPosition, wxSize(80, wxDefaultCoord),
                               wxTE_RIGHT);
    middle->Add(m_percent);
    middle->AddSpacer(30);
    middle->Add(new wxStaticText(this, wxID_ANY, " Eintrag ent-\n fernen:"));
    middle->AddSpacer(4);
    middle->Add(new wxButton(this, lbID_LINE_REMOVE, "<", wxDefaultPosition, wxSize(60, wxDefaultCoord)));

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(m_available, 1, wxEXPAND);
    lists->AddSpacer(12);
    lists->Add(middle, 0);
    lists->AddSpacer(12);
    lists->Add(m_assigned, 1, wxEXPAND);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top, 0, wxEXPAND | wxALL, 10);
    box->Add(lists, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(box);
    // No wider or taller than the screen's free area (a 1024x768 screen).
    lbFitToScreen(this);

    prepList(0, 0);
    Bind(wxEVT_BUTTON, &lbLineDia::OnInsert, this, lbID_LINE_ASSIGN);
    Bind(wxEVT_BUTTON, &lbLineDia::OnDelete, this, lbID_LINE_REMOVE);
    Bind(wxEVT_BUTTON, &lbLineDia::OnOk, this, wxID_OK);
    lbPlaceDialog(this);
}

void lbLineDia::prepList(int available, int assigned) {
    fill(m_available, m_lists.available(), available);
    fill(m_assigned, m_lists.assigned(), assigned);
}

void lbLineDia::OnInsert(wxCommandEvent&) {
    const int sel = m_available->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    // Read before assign(), which changes the lists: afterwards the same row may hold another
    // entry. The line number finds the entry again on the other side.
    const int line = m_lists.available()[static_cast<size_t>(sel)].line;
    // When the assignment is refused, the typed share and both selections stay as they are.
    if (!m_lists.assign(sel, m_percent->GetValue()))
        return;
    m_percent->ChangeValue("100");
    // The left list keeps its row number, so the entry that moved up is selected next. If row 7
    // was the last of eight, fill() falls back to row 6. The right list selects the entry just
    // assigned.
    prepList(sel, positionOf(m_lists.assigned(), line));
}

void lbLineDia::OnDelete(wxCommandEvent&) {
    const int sel = m_assigned->GetSelection();
    if (sel == wxNOT_FOUND)
        return;
    const int line = m_lists.assigned()[static_cast<size_t>(sel)].line;
    if (!m_lists.unassign(sel))
        return;
    // A negative line number is not looked up among the available entries; the first row is
    // selected there instead. The right list keeps its row number, limited by fill().
    prepList(line >= 0 ? positionOf(m_lists.available(), line) : 0, sel);
}

// Replaces the dialog's own handling of "Ok", so it has to call EndModal() itself, and an empty
// name keeps the dialog open.
void lbLineDia::OnOk(wxCommandEvent&) {
    // Trim() works in place, so it runs on a copy: a name of blanks only is refused, but
    // getSumLine() returns the text as typed, with its outer blanks.
    if (wxString(m_name->GetValue()).Trim(true).Trim(false).empty()) {
        lbMessage("Kein Zeilentext!", m_kind == 0 ? lbGuvTitle : lbBilanzTitle);
        return;
    }
    EndModal(wxID_OK);
}

void lbLineDia::getSumLine(wxString& name) {
    // With an index outside the list no record is written, and only the name is given back.
    if (m_index >= 0 && m_index < static_cast<int>(m_records.size()))
        m_records[m_index] = m_lists.record();
    name = m_name->GetValue();
}
