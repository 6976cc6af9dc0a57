/*
 * Collects the options of a DATEV export, checks and stores them, and has lbExportDatev write the
 * batches. The base class lbExportDia supplies year, target directory and database path. prepare
 * has to come before run, because it fixes the field values in m_options and loads m_map, and run
 * exports from these two members.
 */
#include "gui/exchange/lbDatevDia.h"

#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "gui/app/lbDialogs.h"
#include "gui/exchange/lbDatevMapDia.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cerrno>

wxBEGIN_EVENT_TABLE(lbDatevDia, lbExportDia)
    EVT_BUTTON(lbDatevDia::ID_MAP, lbDatevDia::OnMap)
wxEND_EVENT_TABLE()

namespace {

wxString accountListText(const wxString& db) {
    wxString text;
    lbReadTextFile(lbDbPaths(db).accountList(), text);
    return text;
}

} // namespace

lbDatevDia::lbDatevDia(wxWindow* parent) : lbExportDia(parent, "DATEV-Buchungsstapel") {
    lbDatevOptions stored;
    lbReadDatevOptions(database(), stored);

    // The month before today: the one the adviser waits for.
    int month = 0;
    int year = 0;
    lbPreviousMonth(month, year);
    // The year comes from the same call as the month, since in January the month before belongs to
    // the year before.
    auto* period = yearRow(year);
    period->Add(new wxStaticText(this, wxID_ANY, "Monat"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    m_month = new wxChoice(this, ID_MONTH);
    for (int m = 0; m < 12; ++m)
        m_month->Append(stMoNa[m]);
    m_month->Append("Gesamtjahr");
    // The month serves directly as an index and so counts from 0: March is entry 2, and entry 12
    // is "Gesamtjahr".
    m_month->SetSelection(month);
    period->Add(m_month, 0);

    auto* grid = new wxFlexGridSizer(4, 6, 10);
    // Four columns hold two pairs of label and field per row, so the order of the calls makes the
    // layout.
    auto label = [this, grid](const char* text) {
        grid->Add(new wxStaticText(this, wxID_ANY, U(text)), 0, wxALIGN_CENTER_VERTICAL);
    };
    label("Beraternummer");
    m_consultant = new wxTextCtrl(this, ID_CONSULTANT, stored.consultant, wxDefaultPosition, wxSize(110, -1));
    grid->Add(m_consultant);
    label("Mandantennummer");
    m_client = new wxTextCtrl(this, ID_CLIENT, stored.client, wxDefaultPosition, wxSize(110, -1));
    grid->Add(m_client);
    label("Kontenrahmen");
    m_chart = new wxChoice(this, ID_CHART);
    m_chart->Append("SKR03");
    m_chart->Append("SKR04");
    // Any stored value but 4 shows as SKR03; options() turns the index back into 4 or 3.
    m_chart->SetSelection(stored.chart == 4 ? 1 : 0);
    grid->Add(m_chart);
    label("Transitkonto");
    m_transit = new wxTextCtrl(this, ID_TRANSIT, stored.transit, wxDefaultPosition, wxSize(110, -1));
    grid->Add(m_transit);

    auto* more = new wxBoxSizer(wxHORIZONTAL);
    m_lock = new wxCheckBox(this, ID_LOCK, "Festschreibung im DATEV-Stapel");
    m_lock->SetValue(stored.lock);
    more->Add(m_lock, 0, wxALIGN_CENTER_VERTICAL);
    more->AddStretchSpacer();
    more->Add(new wxButton(this, ID_MAP, U("Zuordnung…")));

    auto* fields = new wxBoxSizer(wxVERTICAL);
    fields->Add(period, 0, wxBOTTOM, 10);
    fields->Add(grid, 0, wxBOTTOM, 10);
    fields->Add(more, 0, wxEXPAND);
    m_dir = new wxTextCtrl(this, ID_DIR, stored.target, wxDefaultPosition, wxSize(380, -1));
    finish(fields);
}

lbDatevOptions lbDatevDia::options() const {
    lbDatevOptions o;
    o.consultant = wxString(m_consultant->GetValue()).Trim(true).Trim(false);
    o.client = wxString(m_client->GetValue()).Trim(true).Trim(false);
    o.chart = m_chart->GetSelection() == 1 ? 4 : 3;
    o.transit = wxString(m_transit->GetValue()).Trim(true).Trim(false);
    o.lock = m_lock->GetValue();
    o.target = directory();
    return o;
}

// -1 stands for the whole year; entry 12 gives it, and so does a choice without a selection.
int lbDatevDia::month0() const {
    const int sel = m_month->GetSelection();
    return sel >= 0 && sel < 12 ? sel : -1;
}

// Returns the text of the first problem, or an empty string when the export may go ahead. Options
// are written only after lbDatevOptionsProblem has passed them, so a refused set does not replace
// the stored one.
wxString lbDatevDia::prepare(const wxString& db, const wxString&) {
    m_options = options();
    const wxString problem = lbDatevOptionsProblem(m_options);
    if (!problem.empty())
        return problem;
    if (!lbWriteDatevOptions(db, m_options))
        return lbWriteErrorText(lbDatevConfPath(db), errno);
    // Two separate failures: a mapping that cannot be read, and failed, which is reported as a
    // write error on the mapping file.
    bool created = false, failed = false;
    if (lbLoadDatevMap(db, m_options.chart, accountListText(db), m_map, created, failed) ==
        lbDatevRead::Unreadable)
        return U("Die Zuordnung \"") + lbDatevMapPath(db) + U("\" kann nicht gelesen werden.");
    if (failed)
        return lbWriteErrorText(lbDatevMapPath(db), errno);
    return wxString();
}

lbExportResult lbDatevDia::run(const wxString& db, const wxString& dir) {
    return lbExportDatev(db, dir, year(), month0(), m_options, m_map);
}

void lbDatevDia::OnMap(wxCommandEvent&) {
    if (database().empty()) {
        lbMessage(U("Zuerst im Menu Verzeichnis wählen!"), GetTitle());
        return;
    }
    // Passes the chart as chosen now, which may differ from the stored one. The dialog's result is
    // not needed, since prepare loads the mapping again.
    lbDatevMapDia dlg(this, m_chart->GetSelection() == 1 ? 4 : 3);
    dlg.ShowModal();
}
