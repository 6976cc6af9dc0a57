/*
 * Runs the window in which the chart of accounts is edited. The rows live in m_list, and m_line
 * carries one row between the dialogs and the list: a dialog or insertKN fills it, then lstInsert
 * puts it into the list. Edits stay in the window until writeList saves them; until then clSort
 * keeps m_changed set and the save button red. Changing and deleting go through testBenab first,
 * and accounts that the books still need are refused before the list is touched.
 */
#include "gui/accounts/lbConWin.h"

#include "core/accounts/lbAccountDelete.h"
#include "core/accounts/lbKCOb.h"
#include "core/app/lbDownload.h"
#include "core/app/lbFu.h"
#include "core/audit/lbSeal.h"
#include "core/posting/lbIni.h"
#include "core/store/lbConf.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"
#include "gui/accounts/lbAccountNumberCheck.h"
#include "gui/accounts/lbImp.h"
#include "gui/accounts/lbKColCmb.h"
#include "gui/accounts/lbKDial.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/app/lbNotebook.h"
#include "gui/statements/lbAssignDia.h"
#include "gui/store/lbAccessible.h"
#include "gui/store/lbColumnWidths.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/wrapsizer.h>

#include <vector>

// Set by the constructor to the newest window and null when that one is gone, so users must test
// it.
lbConWin* gConWi = nullptr;

wxBEGIN_EVENT_TABLE(lbConWin, lbWorkWin)
    EVT_BUTTON(lbConWin::ID_INSERT, lbConWin::OnInsertKo)
    EVT_BUTTON(lbConWin::ID_CHANGE, lbConWin::OnChan)
    EVT_BUTTON(lbConWin::ID_DELETE, lbConWin::OnDel)
    EVT_BUTTON(lbConWin::ID_SEARCH, lbConWin::OnSearch)
    EVT_TEXT_ENTER(lbConWin::ID_PATTERN, lbConWin::OnSearch)
    EVT_BUTTON(lbConWin::ID_MARK, lbConWin::OnMark)
    EVT_BUTTON(lbConWin::ID_IKR, lbConWin::OnIKR)
    EVT_BUTTON(lbConWin::ID_IMPORT, lbConWin::OnImport)
    EVT_BUTTON(lbConWin::ID_SAVE, lbConWin::OnSaveList)
    EVT_BUTTON(lbConWin::ID_CHECK, lbConWin::OnCheck)
wxEND_EVENT_TABLE()

namespace {
// Null as long as there is no lbF or no file in it; hasDatabase also asks for a database that is
// not empty.
lbFile* store() {
    return lbF ? lbF->file : nullptr;
}

void showWriteFailure() {
    // A list the books refuse (an account booked in a sealed month) says why.
    if (lbF && lbF->ini && lbF->ini->lastCommit().state == lbTxResult::Refused) {
        lbMessage(lbF->ini->lastCommit().reason +
                      wxString::FromUTF8("\nDie Einträge bleiben im Fenster erhalten."),
                  "Kontenliste");
        return;
    }
    wxString path;
    // Without lbKO the path stays empty and the message appears without a file name.
    if (lbKO)
        lbKO->getKFile(path);
    lbMessage(wxString::FromUTF8("Die Kontenliste konnte nicht gespeichert werden:\n") + path +
                  wxString::FromUTF8("\nDie Einträge bleiben im Fenster erhalten."),
              "Kontenliste");
}
} // namespace

// The cast gives null when the parent is not an lbNotebook; OnIKR tests for that before it starts
// a download.
lbConWin::lbConWin(wxWindow* notebook, int kind)
    : lbWorkWin(notebook, kind), m_notebook(dynamic_cast<lbNotebook*>(notebook)) {
    // The controls wrap to a second line when the window is narrower than
    // their row, so that none of them is cut off.
    auto* row = new wxWrapSizer(wxHORIZONTAL);
    // Gives each control the same small margin; gap adds extra space after it to set groups apart.
    auto add = [&](wxWindow* w, int gap = 0) {
        row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, 2);
        if (gap > 0)
            row->AddSpacer(gap);
    };
    add(new wxButton(this, ID_INSERT, "Eingabe"));
    add(new wxButton(this, ID_CHANGE, wxString::FromUTF8("ändern")));
    add(new wxButton(this, ID_DELETE, wxString::FromUTF8("löschen")), 6);
    m_column = new lbKColCmb(this, ID_COLUMN, wxDefaultSize, KN_NAME);
    add(m_column, 4);
    add(new wxStaticText(this, wxID_ANY, "Filter:"), 2);
    // Enter in the pattern runs "finde".
    m_pattern = new wxTextCtrl(this, ID_PATTERN, "*", wxDefaultPosition, wxSize(110, -1), wxTE_PROCESS_ENTER);
    add(m_pattern);
    add(new wxButton(this, ID_SEARCH, "finde"));
    add(new wxButton(this, ID_MARK, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 6);
    m_ikr = new wxButton(this, ID_IKR, "IKR vom Internet");
    add(m_ikr);
    add(new wxButton(this, ID_IMPORT, "Import"));
    m_save = new wxButton(this, ID_SAVE, "Save");
    add(m_save);
    add(new wxButton(this, ID_CHECK, wxString::FromUTF8(" Konsistenz prüfen ")));

    // The list is given m_line here once, and later calls of lstInsert pass only a row number.
    // Whoever adds or changes a row must therefore fill m_line first.
    m_list = new lbKList(this, m_line, ID_LIST);
    lbSetAccessibleName(m_list, "Kontenliste");
    // The list starts 1040 pixels wide but follows the window when it is
    // narrower, showing its own scroll bars.
    m_list->SetMinSize(wxSize(100, 100));
    lbRememberColumnWidths(m_list, "Konten");

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 0, wxEXPAND | wxLEFT | wxTOP, 2);
    box->AddSpacer(2);
    box->Add(m_list, 1, wxEXPAND);
    SetSizer(box);

    gConWi = this;

    // Loading comes after all controls exist, since clSort colours m_save and the number of rows
    // decides whether m_ikr is shown.
    m_list->loadList();
    showReadProblem();
    clSort(false);
    // The standard chart is offered only to a database without accounts.
    if (m_list->rowCount() == 0)
        lbSetButtonColour(m_ikr, *wxRED);
    else
        m_ikr->Hide();
    Layout();
}

lbConWin::~lbConWin() {
    if (gConWi == this)
        gConWi = nullptr;
    // The check dialog is a child of this window and is destroyed with it.
}

bool lbConWin::hasDatabase() const {
    return store() && !store()->getDB().empty();
}

// Hides the button as soon as there are accounts. The new layout closes the gap it leaves in the
// row.
void lbConWin::updateIkrButton() {
    if (m_ikr && m_ikr->IsShown() && m_list->rowCount() > 0) {
        m_ikr->Hide();
        Layout();
    }
}

void lbConWin::showReadProblem() const {
    if (store() && !store()->readProblem().empty())
        lbMessage(store()->readProblem(), "Kontenliste");
}

int lbConWin::loadList() {
    const int count = m_list->loadList();
    showReadProblem();
    // With a count of 0 the unsaved mark and the button for the standard chart stay as they were.
    if (count > 0) {
        // The rows are now those of the file: nothing is left unsaved.
        clSort(false);
        updateIkrButton();
    }
    return count;
}

int lbConWin::writeList() {
    const int written = m_list->saveList();
    // Only a negative number means failure. It is passed on to the caller, and the mark for
    // unsaved changes is not cleared.
    if (written < 0) {
        // Nothing is thrown away: the rows stay and "Save" stays red.
        showWriteFailure();
        return written;
    }
    // Reached only after a successful save, so readIniLi does not get rows that were refused or
    // could not be written.
    if (lbF && lbF->ini)
        lbF->ini->readIniLi(m_list);
    clSort(false);
    return written;
}

bool lbConWin::saveList() {
    if (!hasDatabase())
        return false;
    // Sorting first gives the file the same order as the window.
    m_list->sort();
    return writeList() > 0;
}

// A number that is already in the list is refused silently, while one that is not allowed brings
// up the message of lbCheckAccountNumber. The new row is only in the window until the list is
// saved.
bool lbConWin::insertKN(const wxString& number, const wxString& name, const wxString& type) {
    if (!hasDatabase() || m_list->testKN(number))
        return false;
    if (!lbCheckAccountNumber(number))
        return false;
    m_line.Clear();
    m_line.Add(number);
    m_line.Add(name);
    m_line.Add(type);
    // -1 stands for a new row; OnChan passes the index of an existing one instead.
    m_list->lstInsert(-1);
    clSort(true);
    return true;
}

// Despite its name this sorts nothing: it records whether there are unsaved changes and colours
// the save button to match.
void lbConWin::clSort(bool changed) {
    m_changed = changed;
    lbSetButtonColour(m_save, changed ? *wxRED : *wxWHITE);
    m_save->Refresh();
}

bool lbConWin::testBenab() {
    if (!hasDatabase())
        return false;
    lbConf* conf = store()->conf();
    wxString stored;
    if (!conf || conf->lbReadPW(stored) == 0)
        return true;
    // A correct password holds for as long as this window exists, so the user is asked once and
    // not at each change. A wrong one leaves this false and the next command asks again.
    if (m_authorised)
        return true;
    wxPasswordEntryDialog dlg(this, "Passwort eingeben:", "Kontenliste", wxString(),
                              wxOK | wxCANCEL | wxCENTRE);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    m_authorised = conf->lbCheckPW(dlg.GetValue());
    return m_authorised;
}

// ---- commands ----------------------------------------------------------------------

void lbConWin::OnInsertKo(wxCommandEvent&) {
    lbKDial dlg(this, m_line, false);
    if (dlg.ShowModal() != wxID_OK)
        return;
    dlg.getFillString();
    // The test for an empty row must come first, because m_line[KN_NR] needs at least one element.
    if (m_line.empty() || !lbCheckAccountNumber(m_line[KN_NR]))
        return;
    m_list->lstInsert(-1);
    clSort(true);
    // Name and type may be missing from a short row, so each is taken only if the row is long
    // enough and is otherwise empty.
    lbOfferAssignment(this, {{m_line[KN_NR], m_line.size() > KN_NAME ? m_line[KN_NAME] : wxString(),
                              m_line.size() > KN_KEY ? m_line[KN_KEY] : wxString()}});
}

void lbConWin::OnChan(wxCommandEvent&) {
    const long row = m_list->getLine();
    if (row < 0 || !testBenab())
        return;
    lbKDial dlg(this, m_line, true);
    if (dlg.ShowModal() != wxID_OK)
        return;
    // The old values must be read before lstInsert writes the new ones over this row. They come
    // from the list, since m_line holds the new ones after getFillString.
    const wxString oldNumber = m_list->cell(static_cast<int>(row), KN_NR);
    const wxString oldType = m_list->cell(static_cast<int>(row), KN_KEY);
    dlg.getFillString();
    if (m_line.empty() || !lbCheckAccountNumber(m_line[KN_NR]))
        return;
    // An account booked in a sealed month keeps its number and type.
    const wxString sealed =
        lbSealedAccountChange(store() ? store()->getDB() : wxString(), oldNumber, oldType, m_line[KN_NR],
                              m_line.size() > KN_KEY ? m_line[KN_KEY] : oldType);
    // A text that is not empty is the reason for the refusal. The row in the list has not been
    // touched at this point.
    if (!sealed.empty()) {
        lbMessage(sealed, "Kontenliste");
        return;
    }
    m_list->lstInsert(row);
    clSort(true);
}

void lbConWin::OnDel(wxCommandEvent&) {
    if (testBenab())
        deleteSelected();
    clSort(true);
}

// Uses store() without a test, which holds because testBenab in OnDel returns false without a
// database. Another caller would have to check that itself.
void lbConWin::deleteSelected() {
    std::vector<int> rows;
    // Each search starts after the row found last, and -1 ends the loop. The row numbers are valid
    // only while the list keeps its order.
    for (long i = m_list->firstSelected(); i >= 0;
         i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(i));
    if (rows.empty())
        return;
    // An account with postings or sums stays: the books would no longer add up.
    const wxString refused = lbAccountRefusedForDeletion(*m_list, rows, store()->getDB());
    // One refused account stops the whole deletion, so the selection is never deleted in part.
    if (!refused.empty()) {
        lbMessage(lbAccountHasPostingsMessage(refused), "Kontenliste");
        return;
    }
    // delSelItem takes no rows but works on the selection, which therefore must still be the one
    // collected above.
    if (lbAskYes(lbDeleteAccountsQuestion(*m_list, rows), "Kontenliste"))
        m_list->delSelItem();
}

void lbConWin::OnSearch(wxCommandEvent&) {
    const int column = m_column->GetSelection();
    const wxString pattern = m_pattern->GetValue();
    m_list->findSome(pattern, column);
    // The list is still updated for such a pattern, but no count is shown, since nothing was
    // looked for.
    if (lbKList::searchesNothing(pattern, column)) {
        showStatus(wxString());
        return;
    }
    const int hits = m_list->markedCount();
    showStatus(hits == 0 ? wxString("Nichts gefunden") : wxString::Format("%d gefunden", hits));
}

void lbConWin::OnMark(wxCommandEvent&) {
    // The ticks and the selection go together.
    m_list->togMark();
    m_list->selectOnly(-1);
    showStatus(wxString());
}

void lbConWin::OnIKR(wxCommandEvent&) {
    // The notebook fetches the standard chart from the download address of
    // the settings; its completion calls loadList().
    if (!hasDatabase() || !m_notebook || !lbF->file->conf())
        return;
    // hasDatabase has already shown that lbF and its file exist. This call only starts the
    // request; the rows arrive later through loadList.
    m_notebook->startWebReq(lbJoinUrl(lbF->file->conf()->lbReadRefUrl(), lbRefChartPath), WK_ACCOUNTS);
}

void lbConWin::OnImport(wxCommandEvent&) {
    // Asked before the file dialog, so that nobody picks a file that could not be imported anyway.
    if (!hasDatabase()) {
        lbMessage(wxString::FromUTF8("Zuerst im Menu Verzeichnis wählen!"), "Zeile");
        return;
    }
    wxFileDialog chooser(this, "Import CSV", wxString(), wxString(),
                         "CSV Dateien ( *.csv,*.txt )|*.csv;*.txt", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    const wxString path = chooser.GetPath();
    if (path.empty())
        return;
    importFile(path);
}

void lbConWin::importFile(const wxString& path) {
    lbImp dlg(this, path);
    if (dlg.ShowModal() != wxID_OK)
        return;
    wxArrayString refused;
    const wxArrayString lines = dlg.getList();
    // Adds the rows and collects the numbers it refused in one pass. These are shown even when
    // nothing was added.
    const int added = m_list->lstImport(lines, &refused);
    lbShowRefusedNumbers(refused);
    if (added > 0) {
        m_list->sort();
        clSort(true);
        // The new accounts (number TAB name TAB type) onto their lines.
        std::vector<lbStAccount> imported;
        for (const wxString& line : lines) {
            // The null character as escape turns escaping off in wxSplit, so a backslash in an
            // account name stays as it is.
            const wxArrayString f = wxSplit(line, '\t', '\0');
            // Refused numbers are not in the list and must not be offered for assignment. A line
            // with only number and name gets an empty type.
            if (!f.empty() && refused.Index(f[0]) == wxNOT_FOUND)
                imported.push_back(
                    {f[0], f.size() > 1 ? f[1] : wxString(), f.size() > 2 ? f[2] : wxString()});
        }
        lbOfferAssignment(this, imported);
    }
}

void lbConWin::OnSaveList(wxCommandEvent&) {
    m_list->sort();
    writeList();
}

void lbConWin::OnCheck(wxCommandEvent&) {
    // At most one check is visible: one that is still open is brought to the front instead of
    // being opened twice.
    if (lbPruD* old = m_check.get()) {
        if (old->IsShown()) {
            old->Raise();
            return;
        }
        // A hidden check shows the file as it was when it was opened; a new
        // one reads the file again.
        old->Destroy();
    }
    // Created as a child of this window and shown without blocking, so the list can be edited
    // while the check is open.
    auto* check = new lbPruD(this);
    m_check = check;
    check->Show();
}
