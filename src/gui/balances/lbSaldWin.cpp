/*
 * Builds a window with two balance lists on its first page and a year chart on its second, both
 * driven by one pair of year and month selectors. OnShow fills the lists and then derives the sums
 * from the loaded rows; OnSave depends on that earlier read, which m_read records. The chart
 * ignores the month and is read again when its page is selected or when OnShow runs while it is in
 * front. Everything that differs between the two kinds of window comes from the lbSaldSetup passed
 * in.
 */
#include "gui/balances/lbSaldWin.h"

#include "core/app/lbFu.h"
#include "core/balances/lbSalFu.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "gui/app/lbDialogs.h"
#include "gui/balances/lbOverviewPanel.h"
#include "gui/balances/lbSaldLi.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

const lbSaldSetup stGewSetup = {"Monats-Salden G/V", "EFA", "EFE", "Aufwand Summe (S-H)   ",
                                "Ertrag Summe (H-S)   "};
const lbSaldSetup stBesSetup = {"Monats-Salden A/P", "BSA", "BSP", "Aktiva Summe (S-H)   ",
                                "Passiva Summe (H-S)   "};

wxBEGIN_EVENT_TABLE(lbSaldWin, lbWorkWin)
    EVT_BUTTON(lbID_SALD_SHOW, lbSaldWin::OnShow)
    EVT_BUTTON(lbID_SALD_SAVE, lbSaldWin::OnSave)
wxEND_EVENT_TABLE()

namespace {

constexpr int kListMinHeight = 440;

void message(const wxString& text) {
    lbMessage(text, "Salden");
}

} // namespace

// m_setup is a reference, not a copy, so the setup must outlive the window; stGewSetup and
// stBesSetup do, as objects of static duration.
lbSaldWin::lbSaldWin(wxWindow* notebook, int kind, const lbSaldSetup& setup)
    : lbWorkWin(notebook, kind), m_setup(setup) {
    // The row wraps when the window is narrower than its controls.
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    top->AddSpacer(5);
    auto* title = new wxStaticText(this, wxID_ANY, setup.title);
    title->SetFont(title->GetFont().Bold());
    top->Add(title, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(20);
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    top->Add(m_years, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(10);
    m_months = new lbDateCmb(this, lbID_MONTH_CMB, dtMonths, lbDateCmb::WithWholeYear);
    // The last finished month; in January, January itself.
    const int current = m_months->GetSelection();
    // A selection of 2 becomes 1, while 0 stays 0, because -1 would mean wxNOT_FOUND and leave no
    // month selected.
    m_months->SetSelection(current > 0 ? current - 1 : 0);
    top->Add(m_months, 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(10);
    top->Add(new wxButton(this, lbID_SALD_SHOW, "Salden lesen"), 0, wxALIGN_CENTER_VERTICAL);
    top->AddSpacer(10);
    top->Add(new wxButton(this, lbID_SALD_SAVE, "Salden speichern"), 0, wxALIGN_CENTER_VERTICAL);

    // The balances and the year's chart on two pages.
    m_pages = new wxNotebook(this, lbID_SALD_PAGES);
    auto* balances = new wxPanel(m_pages);
    balances->SetBackgroundColour(GetBackgroundColour());

    // One column per list: its sum label and sum field, then the list.
    auto column = [balances](const char* label, wxWindowID sumId, wxTextCtrl*& sum, lbSaldLi*& list) {
        auto* sumRow = new wxBoxSizer(wxHORIZONTAL);
        sumRow->Add(new wxStaticText(balances, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        sum = new wxTextCtrl(balances, sumId, wxString(), wxDefaultPosition, wxSize(110, wxDefaultCoord),
                             wxTE_RIGHT | wxTE_READONLY);
        sumRow->Add(sum, 0, wxALIGN_CENTER_VERTICAL);
        list = new lbSaldLi(balances);
        // The width set by the list's own constructor is kept and only the height is added;
        // passing the height alone would drop the width.
        list->SetMinSize(wxSize(list->GetMinWidth(), kListMinHeight));
        auto* box = new wxBoxSizer(wxVERTICAL);
        box->Add(sumRow, 0, wxLEFT, 5);
        box->AddSpacer(4);
        box->Add(list, 1, wxEXPAND);
        return box;
    };
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(column(setup.leftLabel, lbID_SALD_LEFT_SUM, m_leftSum, m_left), 1, wxEXPAND);
    lists->AddSpacer(10);
    lists->Add(column(setup.rightLabel, lbID_SALD_RIGHT_SUM, m_rightSum, m_right), 1, wxEXPAND);
    // The lists are named by their side: "Aufwand", "Ertrag", "Aktiva", "Passiva".
    lbSetAccessibleName(m_left, wxString(setup.leftLabel).BeforeFirst(' '));
    lbSetAccessibleName(m_right, wxString(setup.rightLabel).BeforeFirst(' '));
    // Kind and side are both part of the key, for example "Salden 5 links", so that each list
    // keeps widths of its own.
    lbRememberColumnWidths(m_left, wxString::Format("Salden %d links", kind));
    lbRememberColumnWidths(m_right, wxString::Format("Salden %d rechts", kind));

    balances->SetSizer(lists);
    m_pages->AddPage(balances, "Salden", true);

    auto* overview = new wxPanel(m_pages);
    overview->SetBackgroundColour(GetBackgroundColour());
    m_chart = new lbOverviewPanel(overview, lbID_SALD_CHART);
    auto* chartBox = new wxBoxSizer(wxVERTICAL);
    chartBox->Add(new wxButton(overview, lbID_SALD_CHART_HTML, "als HTML speichern"), 0, wxALL, 4);
    chartBox->Add(m_chart, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    overview->SetSizer(chartBox);
    m_pages->AddPage(overview, wxString::FromUTF8("Übersicht"));
    // Bound after both pages and m_chart exist; a page event raised while the pages are being
    // added can't reach showChart with a null chart.
    m_pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &lbSaldWin::OnPage, this);
    // The button's parent is the page panel, but command events travel up to this window. The year
    // is read at the click, so the page written follows the selector even if the chart still shows
    // another year.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { lbSaveOverviewPage(m_years->getIData()); },
        lbID_SALD_CHART_HTML);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(4);
    box->Add(top, 0, wxEXPAND);
    box->AddSpacer(8);
    box->Add(m_pages, 1, wxEXPAND);
    SetSizer(box);
}

void lbSaldWin::OnPage(wxBookCtrlEvent& event) {
    event.Skip();
    // Index 1 is the chart page, by the order of the AddPage calls; OnShow relies on the same
    // index.
    if (event.GetSelection() == 1)
        showChart();
}

void lbSaldWin::showChart() {
    m_chart->showYear(m_years->getIData());
}

void lbSaldWin::OnShow(wxCommandEvent&) {
    // The lists are read as well while the chart is in front, so both pages show the selected year
    // afterwards.
    if (m_pages->GetSelection() == 1)
        showChart();
    const int year = m_years->getIData();
    const int month = m_months->getIData(); // -1: the whole year
    m_left->loadList(m_setup.leftType, year, month);
    m_right->loadList(m_setup.rightType, year, month);
    // Set even if both lists came back empty: it records that a read took place, not that there
    // are rows to save.
    m_read = true;
    wxString sum;
    // The sign follows the account type of the list. With debits 300 and credits 100, debit first
    // gives 200 and credit first gives -200.
    m_left->getCheckedSum(sum, lbSalFu::debitFirst(m_setup.leftType));
    m_leftSum->ChangeValue(lbDisplayAmount(sum));
    m_right->getCheckedSum(sum, lbSalFu::debitFirst(m_setup.rightType));
    m_rightSum->ChangeValue(lbDisplayAmount(sum));
}

void lbSaldWin::OnSave(wxCommandEvent&) {
    if (!m_read) {
        message("Keine Salden gelesen!");
        return;
    }
    if (lbDatabasePath().empty())
        return;
    // Both lists go under the period they were read for, whatever the
    // selectors show now.
    wxString path;
    // Zero rows count as success; only a negative result is a failure. If the left list fails, the
    // right one isn't tried, so path names the file that failed. If the right one fails, the left
    // has already been through its save.
    if (m_left->saveList(&path) < 0 || m_right->saveList(&path) < 0) {
        message(lbWriteErrorText(path));
        return;
    }
    message("Gespeichert!");
}
