/*
 * Shows the two sides of a balance sheet next to each other and connects the buttons to the sheet
 * model. m_sheet owns both sides, and the two tree views only refer to them, so a change to the
 * model becomes visible only after showModel on each view. The common course of showing, saving
 * and assigning lies in lbStWin, which reaches this window's model and controls through the
 * private overrides. Showing runs from choiceToShow through showSheet to afterShow.
 */
#include "gui/statements/lbBiWin.h"

#include "core/accounts/lbKCOb.h"
#include "core/store/lbBiFi.h"
#include "gui/app/lbLook.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/statements/lbBiLi.h"
#include "gui/statements/lbGuvX.h"
#include "gui/statements/lbZeiNrDia.h"
#include "gui/store/lbAccessible.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

lbBiWin::lbBiWin(wxWindow* notebook, int kind) : lbStWin(notebook, kind, 1), m_sheet(data()) {
    createSelectors(lbID_BI_CHOOSER);
    m_opening =
        new wxCheckBox(this, lbID_BI_OPENING, wxString::FromUTF8("Eröffnungs-Bilanz\noder Monats-Bilanz"));
    m_save = new wxButton(this, lbID_BI_SAVE, " speichern");
    // Read before showText can recolour the button, so that the original colour can be restored
    // later.
    m_saveColour = m_save->GetBackgroundColour();
    auto* prove = new wxButton(this, lbID_BI_PROVE, wxString::FromUTF8("prüfen"), wxDefaultPosition,
                               wxSize(64, -1), wxBU_EXACTFIT);
    // wxRB_GROUP starts a new group and the next radio button, created without it, joins it. The
    // two must therefore be created one after the other.
    m_aktivaRadio =
        new wxRadioButton(this, lbID_BI_AKTIVA_RADIO, "Aktiva", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* passivaRadio = new wxRadioButton(this, lbID_BI_PASSIVA_RADIO, "Passiva");
    m_aktivaRadio->SetValue(true);

    // The row wraps when the window is narrower than its controls.
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    auto add = [top](wxWindow* w, int space) {
        top->Add(w, 0, wxALIGN_CENTER_VERTICAL);
        top->AddSpacer(space);
    };
    add(m_years, 4);
    add(m_months, 4);
    add(m_chooser, 6);
    add(m_opening, 6);
    add(new wxButton(this, lbID_BI_SHOW, "zeige", wxDefaultPosition, wxSize(64, -1), wxBU_EXACTFIT), 10);
    add(new wxButton(this, lbID_BI_CHANGE, wxString::FromUTF8("ändern"), wxDefaultPosition, wxSize(64, -1),
                     wxBU_EXACTFIT),
        2);
    add(m_save, 10);
    add(new wxButton(this, lbID_BI_BRING, "XML neu laden"), 10);
    add(prove, 2);
    add(new wxButton(this, lbID_BI_HTML, " als Html"), 6);
    auto* sides = new wxBoxSizer(wxVERTICAL);
    sides->Add(m_aktivaRadio);
    sides->Add(passivaRadio);
    top->Add(sides, 0, wxALIGN_CENTER_VERTICAL);

    // Each view keeps a reference to its side inside m_sheet, so the sheet must not be replaced by
    // another object while the window lives.
    m_aktiva = new lbBiLi(this, lbID_BI_AKTIVA, m_sheet.aktiva());
    m_passiva = new lbBiLi(this, lbID_BI_PASSIVA, m_sheet.passiva());
    lbSetAccessibleName(m_aktiva, "Aktiva");
    lbSetAccessibleName(m_passiva, "Passiva");
    auto* trees = new wxBoxSizer(wxHORIZONTAL);
    trees->Add(m_aktiva, 1, wxEXPAND);
    trees->AddSpacer(6);
    trees->Add(m_passiva, 1, wxEXPAND);

    setRows(top, trees);

    Bind(wxEVT_BUTTON, &lbBiWin::OnShow, this, lbID_BI_SHOW);
    Bind(wxEVT_BUTTON, &lbBiWin::OnChan, this, lbID_BI_CHANGE);
    Bind(wxEVT_BUTTON, &lbBiWin::OnSave, this, lbID_BI_SAVE);
    Bind(wxEVT_BUTTON, &lbBiWin::OnBring, this, lbID_BI_BRING);
    Bind(wxEVT_BUTTON, &lbBiWin::OnProve, this, lbID_BI_PROVE);
    Bind(wxEVT_BUTTON, &lbBiWin::OnHTM, this, lbID_BI_HTML);
    // Both trees share one handler, which tells them apart by the event's identifier.
    Bind(wxEVT_TREELIST_SELECTION_CHANGED, &lbBiWin::OnSel, this, lbID_BI_AKTIVA);
    Bind(wxEVT_TREELIST_SELECTION_CHANGED, &lbBiWin::OnSel, this, lbID_BI_PASSIVA);

    // Comes last, so that controls, views and bindings are in place before anything is shown.
    showAtCreation();
}

int lbBiWin::chosenSide() const {
    return m_aktivaRadio->GetValue() ? 0 : 1;
}

bool lbBiWin::isLoaded() const {
    return m_sheet.loaded();
}
const wxString& lbBiWin::currentFile() const {
    return m_sheet.currentFile();
}
void lbBiWin::setCurrentFile(const wxString& name) {
    m_sheet.setCurrentFile(name);
}
int lbBiWin::droppedLines() const {
    return m_sheet.droppedLines();
}
lbStSave lbBiWin::saveModel(wxString& name) {
    return m_sheet.saveList(name);
}

// The model is computed first, then both views are redrawn from it; in the other order they would
// show the old sums.
void lbBiWin::recompute() {
    m_sheet.recompute();
    m_aktiva->showModel();
    m_passiva->showModel();
}

// The coloured button marks unsaved changes; without changes it gets back the colour stored by the
// constructor.
void lbBiWin::showText(bool changed) {
    lbSetButtonColour(m_save, changed ? wxColour(255, 221, 85) : m_saveColour);
    m_save->Refresh();
}

void lbBiWin::OnShow(wxCommandEvent&) {
    showList();
}

void lbBiWin::showList() {
    wxString name;
    int year = 0, month = 0;
    // Returns before the sheet is touched, so what is displayed stays as it is when there is no
    // valid choice.
    if (!choiceToShow(name, year, month))
        return;
    wxString openingAccount;
    // Without oBiFi the opening account stays empty and the sheet is still built.
    if (oBiFi)
        oBiFi->getEBK(openingAccount, false);
    const lbStLoad result =
        m_sheet.showSheet(*lbKO, name, year, month, m_opening->GetValue(), openingAccount);
    // Both views are redrawn whatever the result is, so they match the model before afterShow
    // deals with the outcome.
    m_aktiva->showModel();
    m_passiva->showModel();
    afterShow(result, name, year, month);
}

void lbBiWin::OnChan(wxCommandEvent&) {
    // The side follows the tree whose selection changed last, not the radio buttons, which decide
    // only for the HTML export and the assignment dialog.
    changeLine(m_lastTree == lbID_BI_AKTIVA ? m_aktiva : m_passiva);
}

void lbBiWin::OnHTM(wxCommandEvent&) {
    const lbBiTree& side = m_sheet.side(chosenSide());
    exportHtml(side, side.sideName(), "Bilanz:" + side.sideName());
}

void lbBiWin::OnSel(wxTreeListEvent& event) {
    m_lastTree = event.GetId();
    // Lets the event travel on to other handlers.
    event.Skip();
}

// The dialog is given the chosen side's own model rather than a copy. The last argument is true
// for Aktiva.
lbZeiNrDia* lbBiWin::createAssignDialog() {
    return new lbBBZeiNrDia(this, m_sheet.side(chosenSide()), chosenSide() == 0);
}

void lbBiWin::enableShowing(bool enable) {
    // FindWindow returns null for an unknown identifier and the result is used directly, so each
    // identifier listed here must belong to a control the constructor has created.
    for (int id : {lbID_BI_SHOW, lbID_BI_CHOOSER})
        FindWindow(id)->Enable(enable);
}
