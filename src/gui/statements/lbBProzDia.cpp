/*
 * Edits how one account is shared out over the statement lines. The buttons change only
 * m_distribution, the working copy of the assignments; showEntries then rebuilds the upper list
 * from it, and getProzList applies the result once the dialog has ended. Both lists are used by
 * index: a row of the lower list is a line number, a row of the upper list an entry of the
 * distribution.
 */
#include "gui/statements/lbBProzDia.h"
#include "gui/app/lbDialogs.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

lbBProzDia::lbBProzDia(wxWindow* parent, const wxArrayString& labels, wxArrayString& records,
                       const wxString& accountText)
    : wxDialog(parent, wxID_ANY, "Konten  anteilig verteilen", wxDefaultPosition, wxSize(500, 630),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_distribution(records, accountText), m_labels(labels) {
    SetBackgroundColour(wxColour(255, 187, 255));

    auto* buttons = lbOkCancelRow(this, 10);
    auto* account =
        new wxTextCtrl(this, lbID_PROZ_ACCOUNT, accountText, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_entries = new wxListBox(this, lbID_PROZ_ENTRIES, wxDefaultPosition, wxSize(-1, 130), 0, nullptr,
                              wxLB_SINGLE | wxLB_HSCROLL);
    m_percent = new wxTextCtrl(this, lbID_PROZ_PERCENT, "100", wxDefaultPosition, wxSize(80, -1), wxTE_RIGHT);
    auto* share = new wxBoxSizer(wxHORIZONTAL);
    share->Add(new wxStaticText(this, wxID_ANY, "Prozent:"), 0, wxALIGN_CENTER_VERTICAL);
    share->AddSpacer(6);
    share->Add(m_percent, 0, wxALIGN_CENTER_VERTICAL);
    share->AddSpacer(16);
    share->Add(new wxButton(this, lbID_PROZ_ADD, wxString::FromUTF8("hinzufügen")), 0,
               wxALIGN_CENTER_VERTICAL);
    share->AddSpacer(6);
    share->Add(new wxButton(this, lbID_PROZ_DELETE, wxString::FromUTF8("löschen")), 0,
               wxALIGN_CENTER_VERTICAL);
    m_lines = new wxListBox(this, lbID_PROZ_LINES, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxLB_SINGLE | wxLB_HSCROLL);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(buttons, 0, wxALL, 8);
    box->Add(account, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    box->AddSpacer(6);
    box->Add(m_entries, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    box->AddSpacer(6);
    box->Add(share, 0, wxLEFT | wxRIGHT, 8);
    box->AddSpacer(6);
    box->Add(m_lines, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(box);

    // Both list boxes and m_distribution must exist by now, since prepList fills the lists from
    // them.
    prepList(labels);
    Bind(wxEVT_BUTTON, &lbBProzDia::OnAdd, this, lbID_PROZ_ADD);
    Bind(wxEVT_BUTTON, &lbBProzDia::OnDel, this, lbID_PROZ_DELETE);
    lbPlaceDialog(this);
}

void lbBProzDia::prepList(const wxArrayString& labels) {
    m_lines->Set(labels);
    if (!labels.empty())
        m_lines->SetSelection(0);
    showEntries(0);
}

// Rebuilds the whole list in the order of the entries, which OnDel relies on. An entry whose line
// lies beyond the labels is still listed, with an empty label, so the indexes do not shift.
void lbBProzDia::showEntries(int select) {
    wxArrayString texts;
    for (const lbDistribution::Entry& e : m_distribution.entries()) {
        const wxString label = e.line < static_cast<int>(m_labels.size()) ? m_labels[e.line] : wxString();
        texts.Add(e.occurrence() + "|" + label);
    }
    m_entries->Set(texts);
    // After the last of three entries is deleted, select is 2 and is clamped to 1, the new last
    // row. The check for an empty list is needed because std::clamp requires an upper bound not
    // below the lower one.
    if (!texts.empty())
        m_entries->SetSelection(std::clamp(select, 0, static_cast<int>(texts.size()) - 1));
}

void lbBProzDia::OnAdd(wxCommandEvent&) {
    int at = 0;
    // The percentage goes over as typed, and the selection is -1 when no line is selected; add
    // decides on both. Only when it accepts is the list rebuilt, with the entry it reports in at
    // selected.
    if (m_distribution.add(m_lines->GetSelection(), m_percent->GetValue(), &at))
        showEntries(at);
}

void lbBProzDia::OnDel(wxCommandEvent&) {
    const int sel = m_entries->GetSelection();
    if (m_distribution.remove(sel))
        showEntries(sel);
}

int lbBProzDia::getProzList() {
    return m_distribution.apply();
}
