/*
 * Builds a read-only view of one booking record and fills it once, inside the constructor. The
 * time stamp in m_stamp is the only key: findJN turns it into a journal path, readLines collects
 * the matching lines from that file, and lbRecordRows spreads them over the list and the two
 * texts. prepList writes to the controls without a null check, so it has to run after all of them
 * exist.
 */
#include "gui/ledger/lbBuDia.h"

#include "core/ledger/lbRecordView.h"
#include "gui/app/lbDialogs.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

lbBuDia::lbBuDia(wxWindow* parent, const wxString& stamp, const wxString& text)
    : wxDialog(parent, wxID_ANY, "Buchung ansehen", wxDefaultPosition, wxSize(600, 370),
               wxDEFAULT_DIALOG_STYLE),
      m_stamp(stamp) {
    SetBackgroundColour(wxColour(255, 187, 255));

    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(new wxTextCtrl(this, lbID_BUD_TEXT, text, wxDefaultPosition, wxSize(300, wxDefaultCoord),
                              wxTE_READONLY));
    first->AddSpacer(20);
    // wxDialog itself closes on wxID_CANCEL, by this button or by Escape, so the class needs no
    // handler of its own.
    first->Add(new wxButton(this, wxID_CANCEL, "Beenden", wxDefaultPosition, wxSize(80, wxDefaultCoord)));

    auto* second = new wxBoxSizer(wxHORIZONTAL);
    m_number = new wxTextCtrl(this, lbID_BUD_NUMBER, wxString(), wxDefaultPosition,
                              wxSize(90, wxDefaultCoord), wxTE_READONLY);
    second->Add(m_number);
    second->AddSpacer(20);
    m_eingang = new wxTextCtrl(this, lbID_BUD_EINGANG, wxString(), wxDefaultPosition,
                               wxSize(80, wxDefaultCoord), wxTE_READONLY);
    // 80 pixels, or wider where the theme's frame would cut a date short.
    const int dateWidth = m_eingang->GetSizeFromTextSize(m_eingang->GetTextExtent("00.00.0000")).GetWidth();
    if (dateWidth > 80)
        m_eingang->SetMinSize(wxSize(dateWidth, wxDefaultCoord));
    second->Add(m_eingang);
    second->AddSpacer(20);
    m_beleg = new wxTextCtrl(this, lbID_BUD_BELEG, wxString(), wxDefaultPosition, wxSize(300, wxDefaultCoord),
                             wxTE_READONLY);
    second->Add(m_beleg);
    second->AddSpacer(20);

    m_list = new lbRowList(this, lbID_BUD_LIST, wxDefaultPosition, wxSize(wxDefaultCoord, 200), wxLC_REPORT);
    m_list->addColumn("Ko. Nr.", 50);
    m_list->addColumn("Konto ", 280);
    m_list->addAmountColumn("KS Betrag", 80);
    m_list->addAmountColumn("KH Betrag", 80);
    lbRememberColumnWidths(m_list, "Buchung ansehen");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(8);
    box->Add(first, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(8);
    box->Add(second, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(8);
    box->Add(m_list, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    SetSizer(box);

    prepList();
    lbPlaceDialog(this);
}

bool lbBuDia::findJN(wxString& path) const {
    return lbRecordJournalPath(m_stamp, path);
}

// The result counts file lines, not hits, so prepList ignores it and tests lines instead.
int lbBuDia::readLines(const wxString& path, wxArrayString& lines) const {
    return lbReadRecordLines(path, m_stamp, lines);
}

// Without a journal file lines stays empty, but the code still runs to its end, so that every
// field is written in each case.
void lbBuDia::prepList() {
    wxString path;
    wxArrayString lines;
    if (findJN(path))
        readLines(path, lines);
    wxString eingang, beleg;
    lbRecordRows(lines, *m_list, eingang, beleg);
    m_eingang->ChangeValue(eingang);
    m_beleg->ChangeValue(beleg);
    // The number depends on lines, not on the path: a journal that exists but has no line for this
    // stamp leaves the field empty.
    m_number->ChangeValue(lines.empty() ? wxString() : lbRecordNumberText(m_stamp));
}
