#include "gui/posting/lbJourWin.h"

#include "core/app/lbFu.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbFile.h"

#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/posting/lbJourLi.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(lbJourWin, lbWorkWin)
    EVT_BUTTON(lbID_JOUR_SHOW, lbJourWin::OnShow)
wxEND_EVENT_TABLE()

lbJourWin::lbJourWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->AddSpacer(5);
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    top->Add(m_years);
    top->AddSpacer(10);
    m_months = new lbDateCmb(this, lbID_MONTH_CMB, dtMonths);
    top->Add(m_months);
    top->AddSpacer(10);
    top->Add(new wxButton(this, lbID_JOUR_SHOW, "zeige", wxDefaultPosition, wxSize(80, 25)));

    // All columns; the list takes the rest of the window.
    m_list = new lbJourLi(this, lbID_JOUR_LIST, 0, wxSize(1040, wxDefaultCoord));
    lbSetAccessibleName(m_list, "Journal");
    m_list->showRecordNumbers();
    m_list->showWholeStamps();
    lbRememberColumnWidths(m_list, "Journal");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top);
    box->AddSpacer(4);
    box->Add(m_list, 1, wxEXPAND);
    SetSizer(box);
    // The selectors start at the current month: show it at once.
    showChosenMonth();
}

void lbJourWin::OnShow(wxCommandEvent&) {
    showChosenMonth();
}

int lbJourWin::showChosenMonth() {
    m_shownMonth = m_months->getIData();
    m_shownYear = m_years->getIData();
    return showMonth();
}

void lbJourWin::pageShown() {
    showMonth();
}

int lbJourWin::showMonth() {
    // A month without a journal file shows an empty list, never the rows of
    // the month shown before under the new month's name.
    m_list->deleteAll();
    // The file name comes from the journal's own rule; with nothing chosen
    // there is no file to show.
    const wxString name = lbJournalFileName(m_shownMonth, m_shownYear);
    const int rows = name.empty() ? 0 : m_list->loadList(name, false);
    if (lbF && lbF->file && !lbF->file->readProblem().empty())
        lbMessage(lbF->file->readProblem(), "Journal");
    return rows;
}
