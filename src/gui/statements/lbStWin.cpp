/*
 * Holds the course of work shared by the statement windows: choosing and showing a statement,
 * saving it, changing a line, assigning accounts, downloading and exporting. The derived window
 * supplies the model through virtual methods such as showList(), saveModel() and recompute().
 * m_changed records unsaved edits of the structure and guards them with a question before another
 * statement is shown. A derived constructor has to call createSelectors() and build its controls
 * before showAtCreation(), which may load a statement at once.
 */
#include "gui/statements/lbStWin.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbGHtm.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbNotebook.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbFNDia.h"
#include "gui/statements/lbGuvX.h"
#include "gui/statements/lbLineDia.h"
#include "gui/statements/lbStView.h"
#include "gui/statements/lbZeiNrDia.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

namespace {

wxString droppedMessage(const wxString& name) {
    return "\"" + name + "\" hat mehr Zeilen, als angezeigt werden.\nBeim Speichern gehen sie verloren!";
}

} // namespace

// Created on first use and kept in the global pointer, so the windows and their choosers work on
// the same object.
lbBiDa& lbStWin::data() {
    if (!glBiDa)
        glBiDa = new lbBiDa();
    return *glBiDa;
}

// The cast gives null when the parent is not an lbNotebook; bringFiles() tests for that before it
// asks for a download.
lbStWin::lbStWin(wxWindow* notebook, int kind, int statementKind)
    : lbWorkWin(notebook, kind), m_notebook(dynamic_cast<lbNotebook*>(notebook)),
      m_statementKind(statementKind == 0 ? 0 : 1) {
    data(); // the chooser lists through it
}

void lbStWin::createSelectors(int chooserId) {
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    m_months = new lbDateCmb(this, lbID_MONTH_CMB, dtMonths, lbDateCmb::WithWholeYear);
    // The last finished month; in January, January itself.
    const int current = m_months->GetSelection();
    // With May at index 4, index 3 (April) is set. Index 0 and a missing selection (-1) both end
    // at 0.
    m_months->SetSelection(current > 0 ? current - 1 : 0);
    m_chooser = new lbGuvX(this, chooserId, m_statementKind);
    Bind(wxEVT_CHOICE, &lbStWin::OnChoose, this, chooserId);
}

void lbStWin::setRows(wxSizer* top, wxSizer* body) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(top, 0, wxEXPAND | wxALL, 5);
    box->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(box);
}

void lbStWin::showAtCreation() {
    if (!m_chooser->selFile())
        return;
    // Mutes message() during this first load, so that creating the window opens no message boxes
    // through it.
    m_quiet = true;
    showList();
    m_quiet = false;
}

wxString lbStWin::title() const {
    return m_statementKind == 0 ? lbGuvTitle : lbBilanzTitle;
}

void lbStWin::message(const wxString& text) const {
    if (!m_quiet)
        lbMessage(text, title());
}

bool lbStWin::hasAccountList() const {
    wxString path;
    if (lbKO && lbKO->getKFile(path))
        return true;
    message("Keine Kontendatei!");
    return false;
}

// The question about unsaved edits comes last, so it is asked only when there is an account list
// and a chosen file. The year and month are set only when the result is true.
bool lbStWin::choiceToShow(wxString& name, int& year, int& month) {
    if (!hasAccountList())
        return false;
    name = m_chooser->selectedName();
    if (name.empty() || !discardChanges())
        return false;
    year = m_years->getIData();
    month = m_months->getIData();
    return true;
}

// True means the caller may go on. The mark itself is not cleared here: afterShow() does that once
// the new statement is in place.
bool lbStWin::discardChanges() {
    if (!m_changed)
        return true;
    return lbAskYes(wxString::FromUTF8("Text ist geändert.\nÄnderungen verwerfen?"), title());
}

// The period is kept for the HTML export, because the selectors may be moved later without showing
// anything new. Only a loaded file is remembered in the settings, so an unreadable one does not
// become the choice for the next start.
void lbStWin::afterShow(lbStLoad result, const wxString& name, int year, int month) {
    m_shownYear = year;
    m_shownMonth = month;
    setChanged(false);
    if (result == lbStLoad::Unreadable)
        message(lbBiDa::unreadableMessage(name));
    if (result != lbStLoad::Loaded)
        return;
    m_chooser->noteFile();
    if (droppedLines() > 0)
        message(droppedMessage(name));
}

void lbStWin::setChanged(bool changed) {
    m_changed = changed;
    showText(changed);
}

// Each call handles one step and then moves m_step on, so repeated calls work through the
// reference files one by one.
void lbStWin::loadXML() {
    m_chooser->bringFiles(m_notebook, m_step);
    m_step = lbBiDa::nextDownloadStep(m_step);
}

void lbStWin::OnBring(wxCommandEvent&) {
    loadXML();
}

void lbStWin::OnProve(wxCommandEvent&) {
    // The dialog is not modal, so the button can be pressed again while it is open; the existing
    // dialog is then brought to the front.
    if (m_assign) {
        m_assign->Raise();
        return;
    }
    if (!isLoaded())
        return;
    m_assign = createAssignDialog();
    enableShowing(false);
    m_assign->Show();
}

void lbStWin::assignmentChanged() {
    recompute();
    setChanged(true);
}

// Has to be called when the dialog goes away: otherwise OnProve() would raise a dialog that no
// longer exists, and the blocked controls would stay disabled.
void lbStWin::assignmentClosed() {
    m_assign = nullptr;
    enableShowing(true);
}

// Without unsaved edits, choosing a file shows nothing by itself; the statement follows with the
// show button.
void lbStWin::OnChoose(wxCommandEvent&) {
    // The chooser names the shown file unless the user lets the edits go.
    if (!m_changed || currentFile().empty())
        return;
    if (discardChanges()) {
        // Cleared before showList(), because choiceToShow() calls discardChanges() again and would
        // ask the same question twice.
        m_changed = false;
        showList();
    } else {
        m_chooser->selectName(currentFile());
    }
}

void lbStWin::OnSave(wxCommandEvent&) {
    if (!isLoaded())
        return;
    // The file shown is proposed, so the chooser's other selection never
    // receives this structure unasked.
    wxTextEntryDialog dlg(this, "XML Datei speichern", m_statementKind == 0 ? "Erfolgsrechnung" : "Bilanz",
                          currentFile().empty() ? m_chooser->selectedName() : currentFile());
    if (dlg.ShowModal() != wxID_OK)
        return;
    const wxString name = dlg.GetValue();
    if (wxString(name).Trim(true).Trim(false).empty()) {
        message(lbBiDa::badNameMessage());
        return;
    }
    // droppedLines() counts what the last load could not show; saving would lose those lines, so
    // the user has to agree first.
    if (droppedLines() > 0 && !lbAskYes(droppedMessage(currentFile()) + "\nTrotzdem speichern?", title()))
        return;
    saveList(name);
}

// saveModel() may alter the name, so the steps after it use name and not typed. The files are
// listed again before selectName(), since a newly created file is not in the chooser yet. Only a
// successful save clears the changed mark.
bool lbStWin::saveList(const wxString& typed) {
    wxString name = typed;
    switch (saveModel(name)) {
    case lbStSave::Saved:
        setCurrentFile(name);
        m_chooser->loadNames();
        if (m_chooser->selectName(name))
            m_chooser->noteFile();
        setChanged(false);
        message(lbBiDa::savedMessage(name));
        return true;
    case lbStSave::BadName:
        message(lbBiDa::badNameMessage());
        return false;
    case lbStSave::NoDatabase:
    case lbStSave::WriteFailed:
        message("\"" + name + "\" nicht gespeichert!");
        return false;
    // These two results end without a message.
    case lbStSave::NotLoaded:
    case lbStSave::NoName:
        return false;
    }
    return false;
}

namespace {

// Runs the line dialog of the statement kind; true on "Ok" with name and
// the line's record changed.
template <class Dialog> bool runLineDialog(wxWindow* parent, lbStTree& tree, wxString& name, int index) {
    // The dialog works on the tree's own line list, so getSumLine() writes the assignments
    // straight into the model.
    Dialog dlg(parent, tree.getsKoLi(), name, index);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    dlg.getSumLine(name);
    return true;
}

} // namespace

void lbStWin::changeLine(lbStView* view) {
    lbStTree& tree = view->model();
    wxString name, type;
    int index = -1;
    if (!tree.getSelLine(name, type, index)) {
        message(wxString::FromUTF8("Keine Zeile angewählt!"));
        return;
    }
    const bool changed = m_statementKind == 0 ? runLineDialog<lbBKLineDia>(this, tree, name, index)
                                              : runLineDialog<lbBBLineDia>(this, tree, name, index);
    if (!changed)
        return;
    // The dialog has already written the line's record; setLine() adds the new name. The sums are
    // computed after both, since the assigned accounts may have changed.
    tree.setLine(name);
    recompute();
    setChanged(true);
}

void lbStWin::exportHtml(const lbStTree& tree, const wxString& pageTitle, const wxString& doneTitle) {
    if (!isLoaded() || !glHtmOb)
        return;
    // The period of the figures shown, whatever the selectors say now.
    lbFNDia dlg(this, pageTitle, m_shownYear, m_shownMonth);
    if (dlg.ShowModal() != wxID_OK)
        return;
    wxString page, file;
    if (!dlg.getDNames(page, file))
        return;
    int rows = 0;
    wxString written;
    // Passes back the number of rows and the name that goes into the change log. A page with no
    // rows is still logged, but "gespeichert!" is not shown for it.
    switch (glHtmOb->saveTList(tree, file, page, 3, rows, &written)) {
    case lbHtmSave::Written:
        // A page handed out goes into the change log with its hash.
        lbAuditLogExport(lbDatabasePath(), lbEvent::Export, written);
        if (rows > 0)
            lbMessage("gespeichert!", doneTitle);
        break;
    case lbHtmSave::BadName:
        message(lbBiDa::badNameMessage());
        break;
    case lbHtmSave::WriteFailed:
        lbMessage("nicht gespeichert!", doneTitle);
        break;
    case lbHtmSave::NoDatabase:
        break;
    }
}
