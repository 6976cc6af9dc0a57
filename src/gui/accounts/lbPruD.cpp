/*
 * Runs a check dialog in two steps that the user starts separately. The constructor builds the
 * list columns and fills them from the account list file; OnCheck then overwrites the differing
 * rows in this list only and collects their account numbers in m_corrected. OnSave passes those
 * numbers on, not the cells, so the values on display are never what is written from here. The
 * numbers pile up over repeated checks, while the difference count starts again each time.
 */
#include "gui/accounts/lbPruD.h"

#include "core/accounts/lbAccountCheck.h"
#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbDialogs.h"
#include "gui/store/lbColumnWidths.h"
#include "gui/store/lbRowList.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// wxID_CANCEL has no entry here: wxDialog's own handler takes it.
wxBEGIN_EVENT_TABLE(lbPruD, wxDialog)
    EVT_BUTTON(lbPruD::ID_CHECK, lbPruD::OnCheck)
    EVT_BUTTON(lbPruD::ID_SAVE, lbPruD::OnSave)
wxEND_EVENT_TABLE()

namespace {
// Reading and saving both ask here for the path; false also when there is no account index, so
// path may only be used after true.
bool accountListFile(wxString& path) {
    return lbKO && lbKO->getKFile(path);
}
} // namespace

lbPruD::lbPruD(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Konsistenz-Prüfung"), wxDefaultPosition,
               wxSize(800, 540), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetBackgroundColour(wxColour(221, 221, 255));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_CHECK, wxString::FromUTF8("Einträge  überprüfen")));
    buttons->AddSpacer(50);
    buttons->Add(new wxButton(this, ID_SAVE, "speichern"));
    buttons->AddSpacer(10);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Abbruch"));
    buttons->AddSpacer(30);
    m_count = new wxStaticText(this, ID_COUNT, wxString());
    buttons->Add(m_count, 0, wxALIGN_CENTER_VERTICAL);

    m_list = new lbRowList(this, ID_LIST, wxDefaultPosition, wxSize(-1, 400), wxLC_HRULES | wxLC_VRULES);
    m_list->SetMinSize(wxSize(-1, 400));
    m_list->SetBackgroundColour(wxColour(255, 255, 221));
    // The table of headings ends at the first empty one. Widths are capped: 120 becomes 80, 60
    // stays 60. The columns must exist before readKN fills the rows.
    for (int i = 0; stKoNu[i].heading[0] != L'\0'; ++i)
        if (lbKList::holdsAmounts(i))
            m_list->addAmountColumn(stKoNu[i].heading, std::min<int>(stKoNu[i].width, 80));
        else
            m_list->addColumn(stKoNu[i].heading, std::min<int>(stKoNu[i].width, 80));
    lbRememberColumnWidths(m_list, "Konsistenz");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(buttons, 0, wxALL, 6);
    box->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(box);
    Layout();

    if (readKN() > 0) {
        // Focused, not selected: a selected row would hide the red of a
        // corrected one.
        m_list->SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(0);
        m_list->SetFocus();
    }
    // Comes last because it measures the finished dialog and names the controls already built.
    lbPlaceDialog(this);
}

int lbPruD::readKN() {
    wxString path;
    if (!lbF || !lbF->file || !accountListFile(path))
        return 0;
    return lbF->file->readCSVFile(path, *m_list, false, ';');
}

// fields is emptied before the range test, so a refused row leaves it empty rather than with old
// cells.
int lbPruD::getLine(wxArrayString& fields, int row) const {
    fields.Clear();
    if (row < 0 || row >= m_list->rowCount())
        return 0;
    for (int c = 0; c < m_list->columnCount(); ++c)
        fields.Add(m_list->cell(row, c));
    return 1;
}

int lbPruD::setLine(const wxArrayString& fields, int row) {
    if (row < 0 || row >= m_list->rowCount())
        return 0;
    m_list->setRowColour(row, *wxRED);
    // The shorter side decides: 5 fields on 8 columns rewrite cells 0 to 4 and leave 5 to 7;
    // surplus fields are dropped.
    const int n = std::min(static_cast<int>(fields.size()), m_list->columnCount());
    for (int c = 0; c < n; ++c)
        m_list->setCell(row, c, fields[c]);
    return 1;
}

void lbPruD::OnCheck(wxCommandEvent&) {
    // Reset before the early return, so that differences() gives 0 for an empty list.
    m_differences = 0;
    // Without an account list there is nothing to check (and nothing to
    // call correct).
    if (m_list->rowCount() == 0)
        return;
    int first = -1;
    if (lbKO) {
        for (const lbCheckedRow& checked : lbCheckAccountRows(*lbKO, *m_list)) {
            setLine(checked.fields, checked.row);
            const wxString number = checked.fields.empty() ? wxString() : checked.fields[0];
            // Each number is kept once, but every row counts: two rows with the same number raise
            // m_differences by 2 and add one entry.
            if (m_corrected.Index(number) == wxNOT_FOUND)
                m_corrected.Add(number);
            ++m_differences;
            // Keeps the smallest row, whatever order the results come in.
            if (first < 0 || checked.row < first)
                first = checked.row;
        }
    }
    m_count->SetLabel(wxString::Format("Abweichende Zeilen: %d", m_differences));
    // The label was created empty; its new text needs room in the button row.
    Layout();
    if (first >= 0) {
        // Focused, not selected, so that its red stays visible.
        m_list->SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        // At the top of the list, with the rows after it below: scrolled to
        // a page further down first, then back up to it.
        const int pageEnd = first + std::max(1, m_list->GetCountPerPage()) - 1;
        // With first = 40 and 20 rows a page, row 59 is shown first, then row 40 lands at the top.
        // In a list of 50 rows the target is limited to 49, the last row.
        m_list->EnsureVisible(std::min(pageEnd, m_list->rowCount() - 1));
        m_list->EnsureVisible(first);
    }
    m_list->Refresh();
    if (m_differences == 0)
        lbMessage("Kein Fehler", wxString::FromUTF8("Einträge"));
}

// Every early return leaves the dialog open with m_corrected intact, so saving can be tried again.
void lbPruD::OnSave(wxCommandEvent&) {
    wxString path;
    if (m_list->rowCount() == 0 || !lbKO || !accountListFile(path))
        return;
    if (gConWi) {
        // The corrections go into the list the accounts window holds, which
        // is what the file gets; unsaved edits there are saved with them.
        if (gConWi->changed() &&
            !lbAskYes(wxString::FromUTF8("Die Kontenliste hat ungespeicherte Änderungen.\n"
                                         "Sie werden mit den Korrekturen gespeichert.\nFortfahren?"),
                      GetTitle(), this))
            return;
        // Applied only after the question, so declining leaves the window's list untouched.
        lbApplyAccountCorrections(*lbKO, m_corrected, *gConWi->list());
        if (!gConWi->saveList())
            return; // a failed write was reported; the corrections stay in the window
    } else if (lbSaveAccountCorrections(*lbKO, m_corrected) < 0) {
        lbMessage(wxString::FromUTF8("Die Kontenliste konnte nicht gespeichert werden:\n") + path,
                  "Kontenliste");
        return;
    }
    // Reached after a successful save, also when no row was corrected. wxWidgets delays the
    // deletion of a top-level window, so the handler can still return.
    Destroy();
}
