/*
 * Builds the profit-and-loss window and connects its controls to the statement model held by the
 * tree view. Showing a statement goes from the base class's choice of file and period through the
 * model to the tree, the two total fields and the note about unsaved changes. Edits go to the
 * model first; then the tree and the totals are refreshed and the structure is marked as changed.
 * The small overrides give the base class the access to the model that it needs for saving,
 * recomputing and the assignment dialog.
 */
#include "gui/statements/lbGVAWin.h"

#include "core/accounts/lbKCOb.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbAmountDisplay.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbLook.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbBGInsDia.h"
#include "gui/statements/lbGVALi.h"
#include "gui/statements/lbGuvX.h"
#include "gui/statements/lbZeiNrDia.h"
#include "gui/store/lbAccessible.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

lbGVAWin::lbGVAWin(wxWindow* notebook, int kind) : lbStWin(notebook, kind, 0) {
    // Creates m_years, m_months and m_chooser, so it has to run before the add() calls below place
    // them in the row.
    createSelectors(lbID_GVA_CHOOSER);
    auto sumField = [this](int id) {
        return new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(110, wxDefaultCoord),
                              wxTE_RIGHT | wxTE_READONLY);
    };
    m_expense = sumField(lbID_GVA_EXPENSE);
    m_income = sumField(lbID_GVA_INCOME);
    auto* prove = new wxButton(this, lbID_GVA_PROVE, wxString::FromUTF8("prüfen"));

    // The row wraps when the window is narrower than its controls, and
    // then between its groups: the choice, the sums and the two buttons
    // (at 1024 pixels "prüfen" and "XML neu laden" stand together on a
    // second line).
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    // Captured by reference in both lambdas: add() fills the group that startGroup() opened last,
    // so startGroup() has to run before the first add().
    wxBoxSizer* group = nullptr;
    auto startGroup = [&top, &group] {
        group = new wxBoxSizer(wxHORIZONTAL);
        top->Add(group, 0, wxALIGN_CENTER_VERTICAL);
    };
    // A control, then the gap after it; the last gap of a group stands
    // between the groups, so that a line never starts with it.
    auto add = [&top, &group](wxWindow* w, int space, bool last = false) {
        group->Add(w, 0, wxALIGN_CENTER_VERTICAL);
        if (last)
            top->AddSpacer(space);
        else
            group->AddSpacer(space);
    };
    startGroup();
    add(m_years, 6);
    add(m_months, 6);
    add(m_chooser, 6);
    add(new wxButton(this, lbID_GVA_SHOW, "zeigen"), 20, true);
    startGroup();
    add(new wxStaticText(this, wxID_ANY, "Summen:"), 10);
    add(new wxStaticText(this, wxID_ANY, "Aufwand"), 4);
    add(m_expense, 10);
    add(new wxStaticText(this, wxID_ANY, "Ertrag"), 4);
    add(m_income, 20, true);
    startGroup();
    add(prove, 6);
    add(new wxButton(this, lbID_GVA_BRING, "XML neu laden"), 0);

    auto* left = new wxBoxSizer(wxVERTICAL);
    auto button = [this, left](int id, const char* label) {
        left->Add(new wxButton(this, id, wxString::FromUTF8(label)), 0, wxEXPAND);
        left->AddSpacer(6);
    };
    left->Add(new wxStaticText(this, wxID_ANY, "Text -Aufbau:"));
    left->AddSpacer(6);
    button(lbID_GVA_INSERT, "Zeile einfügen");
    button(lbID_GVA_CHANGE, "Zeile ändern");
    button(lbID_GVA_DELETE, "Zeile löschen");
    button(lbID_GVA_SAVE, "Text speichern");
    m_note = new wxStaticText(this, lbID_GVA_NOTE, " ");
    m_note->SetForegroundColour(lbWarningText());
    left->Add(m_note);
    left->AddSpacer(20);
    button(lbID_GVA_HTML, "als HTML\nspeichern");

    // data() creates the shared statement data when there is none yet, so the tree gets a valid
    // reference.
    m_list = new lbGVALi(this, lbID_GVA_TREE, data());
    lbSetAccessibleName(m_list, "GuV");
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxRIGHT, 8);
    body->Add(m_list, 1, wxEXPAND);

    setRows(top, body);

    Bind(wxEVT_BUTTON, &lbGVAWin::OnShow, this, lbID_GVA_SHOW);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnBring, this, lbID_GVA_BRING);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnInsL, this, lbID_GVA_INSERT);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnChan, this, lbID_GVA_CHANGE);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnDel, this, lbID_GVA_DELETE);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnSave, this, lbID_GVA_SAVE);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnProve, this, lbID_GVA_PROVE);
    Bind(wxEVT_BUTTON, &lbGVAWin::OnHTM, this, lbID_GVA_HTML);

    // Has to stay last: with a remembered file it calls showList() at once, which uses m_list,
    // both total fields and m_note. The virtual call reaches this class's showList() because the
    // base constructor has already finished.
    showAtCreation();
}

bool lbGVAWin::isLoaded() const {
    return m_list->tree().loaded();
}
const wxString& lbGVAWin::currentFile() const {
    return m_list->tree().currentFile();
}
void lbGVAWin::setCurrentFile(const wxString& name) {
    m_list->tree().setCurrentFile(name);
}
int lbGVAWin::droppedLines() const {
    return m_list->tree().droppedLines();
}
// The name goes by reference, and saveList() continues with whatever it holds after this call.
lbStSave lbGVAWin::saveModel(wxString& name) {
    return m_list->tree().saveXml(name);
}

// Reads the totals the model has already computed, so it belongs after a load, an edit or
// setSums(). ChangeValue sets the text without sending a text event.
void lbGVAWin::showSums() {
    wxString expense, income;
    m_list->tree().getSuStrings(expense, income);
    m_expense->ChangeValue(lbDisplayAmount(expense));
    m_income->ChangeValue(lbDisplayAmount(income));
}

// Sums come first, because showModel() and showSums() only read what the model holds. The changed
// mark is left to the callers, changeLine() and assignmentChanged().
void lbGVAWin::recompute() {
    m_list->tree().setSums();
    m_list->showModel();
    showSums();
}

// The label changes between one blank and two lines of text, so the window is laid out again to
// give it the right room.
void lbGVAWin::showText(bool changed) {
    m_note->SetLabel(changed ? wxString::FromUTF8("Text ist geändert,\n bitte speichern!") : wxString(" "));
    Layout();
}

void lbGVAWin::OnShow(wxCommandEvent&) {
    showList();
}

// The tree and the totals are refreshed whatever the load result is, so they follow the model even
// after a failed load; afterShow() then reports the result. Dereferencing lbKO is valid here
// because choiceToShow() returns false when it is null.
void lbGVAWin::showList() {
    wxString name;
    int year = 0, month = 0;
    if (!choiceToShow(name, year, month))
        return;
    const lbStLoad result = m_list->tree().showStatement(*lbKO, name, year, month);
    m_list->showModel();
    showSums();
    afterShow(result, name, year, month);
}

void lbGVAWin::OnChan(wxCommandEvent&) {
    if (isLoaded())
        changeLine(m_list);
}

void lbGVAWin::OnInsL(wxCommandEvent&) {
    if (!isLoaded())
        return;
    lbBGInsDia dlg(this);
    if (dlg.ShowModal() != wxID_OK)
        return;
    wxString name, type;
    // A negative mode means that no line text was given; otherwise it is handed on to the model
    // with the name and type.
    const int mode = dlg.insData(name, type);
    if (mode < 0) {
        lbMessage("Kein Zeilentext!", lbGVATree::insertTitle());
        return;
    }
    // insertLine() rebuilds the tree itself, so only the totals and the changed mark are left to
    // do. The other two results leave the changed mark as it was.
    switch (m_list->insertLine(name, type, mode)) {
    case lbStInsert::Inserted:
        showSums();
        setChanged(true);
        break;
    case lbStInsert::NoSelection:
        message(wxString::FromUTF8("Keine Zeile angewählt!"));
        break;
    case lbStInsert::Refused:
        lbMessage(lbGVATree::refusedInsertMessage(), lbGVATree::insertTitle());
        break;
    }
}

void lbGVAWin::OnDel(wxCommandEvent&) {
    wxString text;
    // testParent() also fills in the line's text for the messages below; without a selection both
    // results go unused.
    const bool hasChildren = m_list->tree().testParent(text);
    if (m_list->tree().getSelIdx() < 0)
        return;
    const wxString title = wxString::FromUTF8("löschen");
    // A line with subitems is refused before the question is asked, so its subitems have to be
    // deleted first.
    if (hasChildren) {
        lbMessage("Zeile" + text.Left(50) + "...\nhat Unterpunkte!", title);
        return;
    }
    if (lbAsk("Wollen Sie Zeile\n" + text.Left(60) + wxString::FromUTF8("...\n löschen?"), title, true) !=
        wxYES)
        return;
    m_list->delLine();
    showSums();
    setChanged(true);
}

void lbGVAWin::OnHTM(wxCommandEvent&) {
    exportHtml(m_list->tree(), lbGuvTitle, lbGuvTitle);
}

lbZeiNrDia* lbGVAWin::createAssignDialog() {
    return new lbBKZeiNrDia(this, m_list->tree());
}

// While the assignment dialog is open, the statement shown must not be replaced and its lines must
// not shift, so showing, choosing, inserting and deleting are blocked. Changing, saving, the
// download and the HTML export stay available. FindWindow() is used without a null test, so each
// id listed here needs a control made in the constructor.
void lbGVAWin::enableShowing(bool enable) {
    for (int id : {lbID_GVA_SHOW, lbID_GVA_CHOOSER, lbID_GVA_INSERT, lbID_GVA_DELETE})
        FindWindow(id)->Enable(enable);
}
