/*
 * Asks for the page title and file name of an HTML export. Both fields start from one proposal by
 * lbGHtm::proposeName, the file name with ".htm" added, but afterwards they are independent:
 * editing the title does not alter the file name.
 */
#include "gui/statements/lbFNDia.h"

#include "core/statements/lbGHtm.h"
#include "gui/app/lbDialogs.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

lbFNDia::lbFNDia(wxWindow* parent, const wxString& title, int year, int month)
    : wxDialog(parent, wxID_ANY, "Html abspeichern", wxDefaultPosition, wxSize(280, 230)) {
    SetBackgroundColour(wxColour(187, 187, 187));
    const wxString proposed = lbGHtm::proposeName(title, year, month);
    m_title = new wxTextCtrl(this, lbID_HTML_TITLE, proposed);
    m_file = new wxTextCtrl(this, lbID_HTML_FILE, proposed + ".htm");

    auto* buttons = lbOkCancelRow(this, 10);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(this, wxID_ANY, " Titel"), 0, wxLEFT | wxTOP, 10);
    box->Add(m_title, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(8);
    box->Add(new wxStaticText(this, wxID_ANY, " Datei"), 0, wxLEFT, 10);
    box->Add(m_file, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddStretchSpacer();
    box->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizer(box);
    lbPlaceDialog(this);
}

// Both outputs are overwritten even when the result is false, so a caller must test the result
// before using them. An empty title is accepted.
bool lbFNDia::getDNames(wxString& pageTitle, wxString& fileName) const {
    pageTitle = m_title->GetValue();
    fileName = m_file->GetValue();
    return !fileName.empty();
}
