/*
 * Builds the frame shared by the export dialogs and runs an export as a fixed sequence in which
 * the derived class supplies the checks and the work itself. A derived constructor takes the year
 * selector from yearRow() and passes its finished rows to finish(), which creates the remaining
 * controls and the layout. The export button goes through exportNow(), which reads the fields,
 * calls prepare() and run() of the derived class and keeps the outcome for result(). The target
 * field and the result text are used without a null check, so finish() must have run before that.
 */
#include "gui/exchange/lbExportDia.h"

#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbText.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbWorkWin.h"
#include "gui/entry/lbDateCmb.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(lbExportDia, wxDialog)
    EVT_BUTTON(lbExportDia::ID_EXPORT, lbExportDia::OnExport)
    EVT_BUTTON(lbExportDia::ID_PICK_DIR, lbExportDia::OnPickDir)
wxEND_EVENT_TABLE()

lbExportDia::lbExportDia(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetBackgroundColour(lbWorkWin::background());
}

wxSizer* lbExportDia::yearRow(int year) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Jahr"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_year = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    m_year->SetStringSelection(wxString::Format("%d", year));
    row->Add(m_year, 0);
    return row;
}

void lbExportDia::finish(wxSizer* fields) {
    auto* dir = new wxBoxSizer(wxHORIZONTAL);
    dir->Add(new wxStaticText(this, wxID_ANY, "Zielverzeichnis"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // A derived class may have created m_dir already with a stored path in it; an empty field is
    // made only when there is none.
    if (!m_dir)
        m_dir = new wxTextCtrl(this, ID_DIR, wxString(), wxDefaultPosition, wxSize(380, -1));
    dir->Add(m_dir, 1, wxRIGHT, 4);
    dir->Add(new wxButton(this, ID_PICK_DIR, U("…"), wxDefaultPosition, wxSize(36, -1)));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_EXPORT, "Exportieren"), 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, U("Schließen")));

    m_resultText = new wxStaticText(this, ID_RESULT, wxString(), wxDefaultPosition, wxSize(520, 60));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(fields, 0, wxEXPAND | wxALL, 10);
    box->Add(dir, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    box->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    box->Add(m_resultText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(box);
    SetEscapeId(wxID_CANCEL);
    lbPlaceDialog(this);
}

int lbExportDia::year() const {
    // Without a call of yearRow() there is no selector, and the year is 0.
    return m_year ? m_year->getIData() : 0;
}

wxString lbExportDia::database() const {
    return lbDatabasePath();
}

wxString lbExportDia::directory() const {
    return wxString(m_dir->GetValue()).Trim(true).Trim(false);
}

bool lbExportDia::exportNow() {
    const wxString title = GetTitle();
    const wxString db = database();
    if (db.empty()) {
        lbMessage(U("Zuerst im Menu Verzeichnis wählen!"), title);
        return false;
    }
    const wxString dir = directory();
    if (dir.empty()) {
        lbMessage(U("Bitte ein Zielverzeichnis wählen."), title);
        return false;
    }
    // The checks run from cheap to costly, and each refusal returns before m_result is touched, so
    // the outcome of the previous export stays on display.
    const wxString problem = prepare(db, dir);
    if (!problem.empty()) {
        lbMessage(problem, title);
        return false;
    }
    // This comes after prepare(), so whatever prepare() stored stays stored even when the question
    // is declined.
    const std::vector<int> unsealed = lbUnsealedMonths(db, year(), month0());
    if (!unsealed.empty()) {
        if (!lbAskYes(lbUnsealedQuestion(unsealed, year()), title, this))
            return false;
    }
    wxBusyCursor busy;
    m_result = run(db, dir);
    m_resultText->SetLabel(m_result.message);
    lbMessage(m_result.message, title);
    return m_result.ok;
}

void lbExportDia::OnExport(wxCommandEvent&) {
    exportNow();
}

void lbExportDia::OnPickDir(wxCommandEvent&) {
    wxDirDialog dlg(this, U("Zielverzeichnis wählen"), directory());
    if (dlg.ShowModal() == wxID_OK)
        m_dir->SetValue(dlg.GetPath());
}
