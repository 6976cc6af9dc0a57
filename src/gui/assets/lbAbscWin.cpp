/*
 * Runs the depreciation list and its row of controls. The constructor builds the controls, then
 * loads the list and shows its sums. Edits go through the list object; afterwards the handlers
 * mark the list as changed, which colours the save button, and refresh the sums where amounts may
 * differ. The mark goes away once the list was written, by saving or by archiving.
 */
#include "gui/assets/lbAbscWin.h"

#include "core/app/lbFu.h"
#include "core/assets/lbAbsc.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/assets/lbAbscDia.h"
#include "gui/assets/lbAbscLi.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

wxBEGIN_EVENT_TABLE(lbAbscWin, lbWorkWin)
    EVT_BUTTON(lbID_ABSC_NEW, lbAbscWin::OnNew)
    EVT_BUTTON(lbID_ABSC_CHANGE, lbAbscWin::OnChange)
    EVT_BUTTON(lbID_ABSC_DELETE, lbAbscWin::OnDelete)
    EVT_BUTTON(lbID_ABSC_SAVE, lbAbscWin::OnSave)
    EVT_BUTTON(lbID_ABSC_ARCHIVE, lbAbscWin::OnArchive)
    EVT_BUTTON(lbID_ABSC_UP, lbAbscWin::OnUp)
    EVT_BUTTON(lbID_ABSC_DOWN, lbAbscWin::OnDown)
    EVT_CHOICE(lbID_YEAR_CMB, lbAbscWin::OnYear)
wxEND_EVENT_TABLE()

namespace {
// Saving and archiving ask this first and do nothing without a database directory, so no write
// error is shown for a file that has no place.
bool hasDatabase() {
    return !lbDatabasePath().empty();
}
} // namespace

const wxColour& lbAbscWin::changedColour() {
    static const wxColour colour(255, 221, 85);
    return colour;
}

lbAbscWin::lbAbscWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {
    // One row of controls; it wraps only when the window is too narrow for it.
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    // Places a control in the row with a gap after it; a gap of 6 instead of 3 sets groups of
    // controls apart.
    auto add = [&](wxWindow* w, int gap = 3) {
        row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 2);
        row->AddSpacer(gap);
    };
    // Buttons only a little wider than their labels, so that the row fits
    // the main window.
    auto button = [&](int id, const wxString& label) {
        auto* b = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // A label 60 pixels wide gives a minimum width of 72.
        b->SetMinSize(wxSize(b->GetTextExtent(label).GetWidth() + 12, -1));
        return b;
    };
    auto sumField = [&](int id) {
        return new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(80, -1),
                              wxTE_READONLY | wxTE_RIGHT);
    };
    add(button(lbID_ABSC_NEW, "neue Zeile"), 6);
    add(new wxStaticText(this, wxID_ANY, "Hier wird nicht gebucht nur notiert!"), 6);
    add(button(lbID_ABSC_CHANGE, wxString::FromUTF8("ändern")));
    add(button(lbID_ABSC_DELETE, wxString::FromUTF8("löschen")), 6);
    add(new wxStaticText(this, wxID_ANY, "Summe vom Jahr:"));
    m_year = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    add(m_year);
    m_yearSum = sumField(lbID_ABSC_YEAR_SUM);
    add(m_yearSum, 6);
    add(new wxStaticText(this, wxID_ANY, "Restwert-Summe:"));
    m_restSum = sumField(lbID_ABSC_REST_SUM);
    add(m_restSum, 6);
    m_save = button(lbID_ABSC_SAVE, "speichern");
    // Must be read before the first setChanged, which puts this colour back when the changed mark
    // is cleared.
    m_normalSave = m_save->GetBackgroundColour();
    add(m_save);
    add(button(lbID_ABSC_UP, "^"), 2);
    add(button(lbID_ABSC_DOWN, "v"), 6);
    add(button(lbID_ABSC_ARCHIVE, "archivieren"));

    m_list = new lbAbscLi(this, lbID_ABSC_LIST);
    lbSetAccessibleName(m_list, "Abschreibungen");
    m_list->SetMinSize(wxSize(100, 100));
    lbRememberColumnWidths(m_list, "Abschreibungen");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 0, wxEXPAND | wxALL, 4);
    box->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizer(box);

    // Loading comes before the sums, which are computed from the rows in the list. It does not set
    // the changed mark, as the rows match the file.
    m_list->loadList();
    sums();
}

// Keeps the flag and the colour of the save button in step; m_changed should be set through here,
// not directly.
void lbAbscWin::setChanged(bool changed) {
    m_changed = changed;
    lbSetButtonColour(m_save, changed ? changedColour() : m_normalSave);
    m_save->Refresh();
}

void lbAbscWin::sums() {
    // Remembers the year that the shown sum belongs to.
    m_summedYear = m_year->getIData();
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_yearSum->ChangeValue(lbDisplayAmount(m_list->sumYear(m_summedYear)));
    m_restSum->ChangeValue(lbDisplayAmount(m_list->sumLine(AC_REST)));
}

// Shared by new and changed rows. The by-value fields first fill the dialog and then take its
// texts, so the caller's array is not altered. Cancelling leaves the list, the mark and the sums
// as they were.
void lbAbscWin::editRow(wxArrayString fields, bool asNew) {
    lbAbscDia dlg(this, fields);
    if (dlg.ShowModal() != wxID_OK)
        return;
    dlg.getFillString(fields);
    m_list->setLine(fields, asNew);
    setChanged(true);
    sums();
}

void lbAbscWin::OnNew(wxCommandEvent&) {
    // An empty array makes the dialog show every field empty.
    editRow(wxArrayString(), true);
}

void lbAbscWin::OnChange(wxCommandEvent&) {
    wxArrayString fields;
    // Without a selected row no dialog opens.
    if (m_list->getLine(fields))
        editRow(fields, false);
}

void lbAbscWin::OnDelete(wxCommandEvent&) {
    wxString thing;
    // The text of the first selected row goes into the question; with no selection there is
    // nothing to ask.
    if (!m_list->selField(thing))
        return;
    const int answer =
        lbAsk(wxString::FromUTF8("Wollen Sie die Zeile \"") + thing + wxString::FromUTF8("\" löschen?"),
              "Abschreibung", true);
    // Any answer other than yes keeps the rows.
    if (answer != wxYES)
        return;
    m_list->delLine();
    sums();
    setChanged(true);
}

void lbAbscWin::OnSave(wxCommandEvent&) {
    if (!hasDatabase())
        return;
    wxString path;
    // Only a negative result is a failure; 0 rows written counts as saved.
    if (m_list->saveList(path) < 0) {
        // Nothing is lost: the rows stay and so does the changed mark.
        lbMessage(lbWriteErrorText(path), "Abschreibungen");
        return;
    }
    setChanged(false);
    lbMessage("gespeichert!", "Abschreibungen");
}

void lbAbscWin::OnArchive(wxCommandEvent&) {
    if (!hasDatabase())
        return;
    wxString path;
    // Archiving saves first and copies then, so there are two ways to fail. They differ in whether
    // the list itself is on disk, and the changed mark follows that.
    switch (m_list->archiList(path)) {
    case AA_DONE:
        setChanged(false);
        lbMessage("archiviert!", "Archiv");
        break;
    case AA_SAVE_FAILED:
        // The mark is not cleared here, because the edits exist only in the window.
        lbMessage(lbWriteErrorText(path), "Abschreibungen");
        break;
    case AA_COPY_FAILED:
        setChanged(false); // the list itself was saved
        lbMessage(lbWriteErrorText(path), "Archiv");
        break;
    default: // an empty list: nothing to archive
        break;
    }
}

void lbAbscWin::OnUp(wxCommandEvent&) {
    // A row that cannot move leaves the mark alone. The sums are not refreshed, since the order of
    // the rows does not affect them.
    if (m_list->moveLine(-1))
        setChanged(true);
}

void lbAbscWin::OnDown(wxCommandEvent&) {
    if (m_list->moveLine(1))
        setChanged(true);
}

void lbAbscWin::OnYear(wxCommandEvent&) {
    // Choosing another year changes only what is shown, so the changed mark is not set.
    sums();
}
