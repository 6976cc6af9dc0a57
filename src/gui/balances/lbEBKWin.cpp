#include "gui/balances/lbEBKWin.h"

#include "core/accounts/lbKCOb.h"
#include "core/ledger/lbAccountText.h"
#include "core/store/lbFileIO.h"
#include "gui/app/lbNotebook.h"
#include "gui/balances/lbEBKDia.h"
#include "gui/balances/lbEBKList.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbKoNuD.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

wxBEGIN_EVENT_TABLE(lbEBKWin, lbWorkWin)
    EVT_BUTTON(lbID_EBK_PICK, lbEBKWin::OnKoNo)
    EVT_BUTTON(lbID_EBK_SHOW, lbEBKWin::OnShow)
    EVT_BUTTON(lbID_EBK_EDIT, lbEBKWin::OnEing)
    EVT_BUTTON(lbID_EBK_BOOK_AK, lbEBKWin::OnSave)
    EVT_BUTTON(lbID_EBK_BOOK_PS, lbEBKWin::OnSave)
    EVT_NOTEBOOK_PAGE_CHANGED(lbID_EBK_PAGES, lbEBKWin::OnAktive)
    EVT_DATAVIEW_ITEM_EDITING_DONE(lbID_EBK_AKTIVA, lbEBKWin::OnDon)
    EVT_DATAVIEW_ITEM_EDITING_DONE(lbID_EBK_PASSIVA, lbEBKWin::OnDon)
wxEND_EVENT_TABLE()

lbEBKWin::lbEBKWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {
    // The row wraps when the window is narrower than its controls.
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    auto add = [top](wxWindow* w, int gap = 8) {
        top->Add(w, 0, wxALIGN_CENTER_VERTICAL);
        top->AddSpacer(gap);
    };
    top->AddSpacer(5);
    m_years = new lbDateCmb(this, lbID_YEAR_CMB, dtYears);
    add(m_years);
    add(new wxButton(this, lbID_EBK_PICK, "<>", wxDefaultPosition, wxSize(40, wxDefaultCoord)), 2);
    m_account = new wxTextCtrl(this, lbID_EBK_ACCOUNT, lbEBKReadAccount(), wxDefaultPosition,
                               wxSize(240, wxDefaultCoord));
    add(m_account);
    add(new wxButton(this, lbID_EBK_SHOW, "Liste lesen"));
    add(new wxButton(this, lbID_EBK_EDIT, "Eingabe"));
    add(new wxButton(this, lbID_EBK_BOOK_AK, "Ak. buchen"));
    add(new wxButton(this, lbID_EBK_BOOK_PS, "Ps. buchen"), 16);
    add(new wxStaticText(this, wxID_ANY, "Summen:"), 4);
    m_sumAk = new wxTextCtrl(this, lbID_EBK_SUM_AK, wxString(), wxDefaultPosition,
                             wxSize(110, wxDefaultCoord), wxTE_READONLY | wxTE_RIGHT);
    add(m_sumAk, 4);
    m_sumPs = new wxTextCtrl(this, lbID_EBK_SUM_PS, wxString(), wxDefaultPosition,
                             wxSize(110, wxDefaultCoord), wxTE_READONLY | wxTE_RIGHT);
    add(m_sumPs);

    m_pages = new wxNotebook(this, lbID_EBK_PAGES);
    m_aktiva = new lbEBKList(m_pages, lbID_EBK_AKTIVA, "BSA");
    m_passiva = new lbEBKList(m_pages, lbID_EBK_PASSIVA, "BSP");
    m_pages->AddPage(m_aktiva, "Aktiva", true);
    m_pages->AddPage(m_passiva, "Passiva", false);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(4);
    box->Add(top, 0, wxEXPAND);
    box->AddSpacer(6);
    box->Add(m_pages, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizer(box);
}

namespace {

void message(const wxString& text, const wxString& title) {
    wxMessageBox(text, title, wxOK);
}

} // namespace

void lbEBKWin::OnKoNo(wxCommandEvent&) {
    lbKoNuD dialog(this);
    wxString number, name;
    if (dialog.ShowModal() != wxID_OK || !dialog.bKoStrings(number, name) || number.empty())
        return;
    const wxString text = lbAccountText(number, name);
    m_account->ChangeValue(text);
    wxString path;
    if (!lbEBKSaveAccount(text, &path))
        message(lbWriteErrorText(path), lbEBKTitle);
}

void lbEBKWin::OnShow(wxCommandEvent&) {
    m_aktiva->finishEditing();
    m_passiva->finishEditing();
    m_aktiva->prepList();
    m_passiva->prepList();
    if (lbKO)
        m_ebk.read(*m_aktiva, *m_passiva, m_account->GetValue(), m_years->getIData(), *lbKO);
    sums();
}

void lbEBKWin::OnEing(wxCommandEvent&) {
    if (!m_ebk.hasRead()) {
        message(lbEBK::editBeforeReadingMessage(), "Konten");
        return;
    }
    lbEBKList* list = m_lastID == lbID_EBK_PASSIVA ? m_passiva : m_aktiva;
    list->finishEditing();
    wxArrayString fields;
    if (list->readSelItemData(fields) < 0)
        return;
    lbEBKDia dialog(this, fields, list == m_aktiva);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.getData();
    list->setSelItemData(fields);
    wxString sum;
    list->sumList(sum);
    (list == m_aktiva ? m_sumAk : m_sumPs)->ChangeValue(sum);
}

void lbEBKWin::OnSave(wxCommandEvent& event) {
    const bool aktiva = event.GetId() == lbID_EBK_BOOK_AK;
    // What is still being typed in a cell belongs to the page.
    m_aktiva->finishEditing();
    m_passiva->finishEditing();
    const lbEBKBookResult result =
        m_ebk.book(aktiva ? *m_aktiva : *m_passiva, aktiva, m_account->GetValue(), m_years->getIData());
    if (result.posted > 0) {
        auto* pages = dynamic_cast<lbNotebook*>(GetParent());
        if (auto* entry = pages ? dynamic_cast<lbFaWin*>(pages->getNWin(WK_ENTRY)) : nullptr)
            entry->loadList();
    }
    if (!result.message.empty())
        message(result.message, result.title);
    sums();
}

void lbEBKWin::OnAktive(wxBookCtrlEvent& event) {
    event.Skip();
    m_lastID = m_pages->GetPage(static_cast<size_t>(event.GetSelection())) == m_passiva ? lbID_EBK_PASSIVA
                                                                                        : lbID_EBK_AKTIVA;
}

void lbEBKWin::OnDon(wxDataViewEvent& event) {
    event.Skip();
    // The cell gets its new text only after this event.
    CallAfter(&lbEBKWin::sums);
}

bool lbEBKWin::hasUnsavedChanges() const {
    return lbEBKHasUnbooked(*m_aktiva) || lbEBKHasUnbooked(*m_passiva);
}

void lbEBKWin::sums() {
    wxString sum;
    m_aktiva->sumList(sum);
    m_sumAk->ChangeValue(sum);
    m_passiva->sumList(sum);
    m_sumPs->ChangeValue(sum);
}
