/*
 * Computes the figures of the advance VAT return for a selected period, shows them and saves them
 * to files. A change of year or period, the refresh button and an accepted mapping dialog all end
 * in compute(), which loads the account list and the mapping, fills m_result and derives the list,
 * the check line and the hints from it. The save handlers write this m_result without computing
 * again. g_open holds the one dialog in use: the constructor sets it, close() or the destructor
 * clears it, and lbShowUStVA() creates a dialog only while it is null.
 */
#include "gui/exchange/lbUStVADia.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/balances/lbEBK.h"
#include "core/ledger/lbAccountText.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbWorkWin.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/exchange/lbUStVAMapDia.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cerrno>

wxBEGIN_EVENT_TABLE(lbUStVADia, wxDialog)
    EVT_CHOICE(lbID_YEAR_CMB, lbUStVADia::OnPeriod)
    EVT_CHOICE(lbUStVADia::ID_PERIOD, lbUStVADia::OnPeriod)
    EVT_BUTTON(lbUStVADia::ID_REFRESH, lbUStVADia::OnPeriod)
    EVT_BUTTON(lbUStVADia::ID_MAP, lbUStVADia::OnMap)
    EVT_BUTTON(lbUStVADia::ID_HTML, lbUStVADia::OnHtml)
    EVT_BUTTON(lbUStVADia::ID_CSV, lbUStVADia::OnCsv)
    EVT_BUTTON(wxID_CLOSE, lbUStVADia::OnClose)
    EVT_CLOSE(lbUStVADia::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {

// Not an owner: the window ends through Destroy(), so the pointer has to be cleared before the
// object goes.
lbUStVADia* g_open = nullptr;

const wxString& title() {
    static const wxString text = "Umsatzsteuer-Voranmeldung";
    return text;
}

wxString database() {
    // Empty while no database is open; compute() and OnMap() test for that before they use the
    // path.
    return lbF && lbF->file ? lbF->file->getDB() : wxString();
}

// The account list's text; empty when there is none.
wxString accountListText() {
    lbKCOb queries;
    wxString path, text;
    if (queries.getKFile(path))
        lbReadTextFile(path, text);
    return text;
}

} // namespace

lbUStVADia::lbUStVADia(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, title(), wxDefaultPosition, wxSize(1020, 480),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    SetBackgroundColour(lbWorkWin::background());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Jahr"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_year = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    top->Add(m_year, 0, wxRIGHT, 12);
    top->Add(new wxStaticText(this, wxID_ANY, "Zeitraum"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_period = new wxChoice(this, ID_PERIOD);
    // The order of the entries is what selectedPeriod() decodes: 0 to 11 are the months, 12 to 15
    // the quarters, 16 the whole year. An entry added or moved here needs kFirstQuarter and
    // kWholeYear changed with it.
    for (int m = 0; m < 12; ++m)
        m_period->Append(stMoNa[m]);
    for (int q = 1; q <= 4; ++q)
        m_period->Append(wxString::Format("%d. Quartal", q));
    m_period->Append("Gesamtjahr");
    top->Add(m_period, 0, wxRIGHT, 12);
    top->Add(new wxButton(this, ID_REFRESH, "Aktualisieren"), 0, wxRIGHT, 12);
    top->Add(new wxButton(this, ID_MAP, U("Kennzahlen zuordnen…")));

    // The month before today: the return that is due.
    int month = 0;
    int year = 0;
    lbPreviousMonth(month, year);
    m_year->SetStringSelection(wxString::Format("%d", year));
    // The month counts from 0 like the entries of the choice. In January 2026 the selectors start
    // at index 11 and the year 2025.
    m_period->SetSelection(month);

    m_title = new wxStaticText(this, ID_TITLE, wxString());
    m_title->SetFont(m_title->GetFont().Bold());

    m_list = new lbRowList(this, ID_LIST, wxDefaultPosition, wxSize(-1, 300), wxLC_HRULES | wxLC_VRULES);
    m_list->SetBackgroundColour(wxColour(255, 255, 221));
    // One width per column, in the order of lbUStVAHeading(). A column added to UV_COLUMNS without
    // a width here would get 0.
    const int widths[UV_COLUMNS] = {40, 500, 160, 95, 115, 85};
    // The figures in the lists' display form ("1.234,56"); the cells, the
    // page and the CSV file keep theirs.
    for (int c = 0; c < UV_COLUMNS; ++c)
        if (c >= UV_BASE)
            m_list->addAmountColumn(lbUStVAHeading(c), widths[c]);
        else
            m_list->addColumn(lbUStVAHeading(c), widths[c]);
    lbRememberColumnWidths(m_list, "UStVA");

    m_check = new wxStaticText(this, ID_CHECK, wxString());
    m_hints = new wxStaticText(this, ID_HINTS, wxString());
    m_hints->SetForegroundColour(wxColour(170, 0, 0));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new wxButton(this, ID_HTML, "Html speichern"), 0, wxRIGHT, 8);
    bottom->Add(new wxButton(this, ID_CSV, "CSV speichern"));
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_CLOSE, U("Schließen")));

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top, 0, wxALL, 8);
    box->Add(m_title, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    box->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    box->Add(m_check, 0, wxALL, 8);
    box->Add(m_hints, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    box->Add(bottom, 0, wxEXPAND | wxALL, 8);
    SetSizer(box);
    // Escape acts like the button with this id and so reaches OnClose(); there is no wxID_CANCEL
    // button for the default of wxDialog to find.
    SetEscapeId(wxID_CLOSE);
    // No larger than the screen's free area.
    lbFitToScreen(this);
    Layout();

    g_open = this;
    // Only possible once the title, list, check and hint controls exist, because compute() writes
    // to each of them.
    compute();
    lbPlaceDialog(this);
}

lbUStVADia::~lbUStVADia() {
    // After close() a new dialog may already be registered while this one still waits for its
    // deletion; the comparison keeps the old one from clearing the new one's entry.
    if (g_open == this)
        g_open = nullptr;
}

lbUStVAPeriod lbUStVADia::selectedPeriod() const {
    const int year = m_year->getIData();
    const int sel = m_period->GetSelection();
    if (sel >= 0 && sel < kFirstQuarter)
        return lbUStVAPeriod::ofMonth(year, sel);
    // Index 13 gives 13 - 12 + 1 = 2, the second quarter. Index 16 falls through to the whole
    // year, and so does a choice with nothing selected (-1).
    if (sel >= kFirstQuarter && sel < kWholeYear)
        return lbUStVAPeriod::ofQuarter(year, sel - kFirstQuarter + 1);
    return lbUStVAPeriod::ofYear(year);
}

void lbUStVADia::compute() {
    const lbUStVAPeriod period = selectedPeriod();
    // Starts from an empty result that carries the new period, so that without a database the
    // figures of the previous period do not remain under the new title.
    m_result = lbUStVAResult();
    m_result.period = period;
    m_title->SetLabel(lbUStVATitle(period));
    wxArrayString hints;
    const wxString db = database();
    if (db.empty()) {
        hints.Add(U("Zuerst im Menu Verzeichnis wählen!"));
    } else {
        const wxString accounts = accountListText();
        lbUStVAMap map;
        bool created = false;
        bool writeFailed = false;
        // Neither problem ends the computation: the figures are worked out with whatever map holds
        // after the call, and the hint tells the user about it.
        if (lbLoadUStVAMap(db, accounts, map, created, writeFailed) == lbUStVARead::Unreadable)
            hints.Add("Die Zuordnung \"" + lbUStVAConfPath(db) + "\" konnte nicht gelesen werden.");
        else if (writeFailed)
            hints.Add("Die Zuordnung \"" + lbUStVAConfPath(db) +
                      U("\" konnte nicht angelegt werden; es gelten die Vorgaben."));
        m_result = lbComputeUStVA(accounts, map, period, lbAccountTextNumber(lbEBKReadAccount()));
        for (const wxString& h : lbUStVAHints(m_result))
            hints.Add(h);
    }
    lbUStVARows(m_result, *m_list);
    m_check->SetLabel(lbUStVACheckText(m_result, true));
    // The '\0' turns off the escaping of wxJoin(), which would otherwise put an escape character
    // before a line break inside a hint.
    m_hints->SetLabel(wxJoin(hints, '\n', '\0'));
    // The hints can take a different number of lines each time, so the sizer has to divide the
    // height between them and the list again.
    Layout();
}

void lbUStVADia::OnPeriod(wxCommandEvent&) {
    compute();
}

void lbUStVADia::OnMap(wxCommandEvent&) {
    if (database().empty())
        return;
    lbUStVAMapDia dlg(this);
    if (dlg.ShowModal() == wxID_OK)
        compute();
}

namespace {
// The message after saving a file of the figures (errno still that of a
// failed write).
void saved(lbUStVASave state, const wxString& path) {
    // Copied before anything else, since building the text or showing the message may overwrite
    // errno.
    const int error = errno;
    if (state == lbUStVASave::Written)
        lbMessage("Gespeichert:\n" + path, title());
    else if (state == lbUStVASave::WriteFailed)
        lbMessage(lbWriteErrorText(path, error), title());
}
} // namespace

void lbUStVADia::OnHtml(wxCommandEvent&) {
    // The figures shown, for the period they were computed for.
    wxString path;
    // The save call fills path. saved() takes it by reference and therefore sees the filled value,
    // whichever argument is evaluated first.
    saved(lbSaveUStVAPage(m_result, path), path);
}

void lbUStVADia::OnCsv(wxCommandEvent&) {
    wxString path;
    saved(lbSaveUStVACsv(m_result, path), path);
}

void lbUStVADia::OnClose(wxCommandEvent&) {
    close();
}

void lbUStVADia::OnCloseWindow(wxCloseEvent&) {
    close();
}

void lbUStVADia::close() {
    // The deletion waits for the next idle time; a menu command before it
    // opens a new dialog.
    if (g_open == this)
        g_open = nullptr;
    Destroy();
}

lbUStVADia* lbShowUStVA(wxWindow* parent) {
    // The constructor registers the dialog in g_open itself, so the pointer is set from here on.
    // An open dialog keeps its parent, its period and its figures.
    if (g_open == nullptr)
        new lbUStVADia(parent);
    g_open->Show();
    g_open->Raise();
    return g_open;
}

lbUStVADia* lbOpenUStVA() {
    return g_open;
}
