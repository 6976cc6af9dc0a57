/*
 * Runs the opening-balance window: two lists, one for assets and one for liabilities, with the
 * year, the opening account and both sums above them. Reading prepares the rows and lets m_ebk
 * fill them for the chosen year and account; booking goes through m_ebk as well. The carry-forward
 * fills the same two pages from a plan, asks, books and may offer to seal the previous year.
 * Handlers end open cell edits before they use the lists, and the sums are recomputed after
 * changes.
 */
#include "gui/balances/lbEBKWin.h"

#include "core/accounts/lbKCOb.h"
#include "core/app/lbFu.h"
#include "core/audit/lbSeal.h"
#include "core/balances/lbCarryForward.h"
#include "core/ledger/lbAccountText.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbFileIO.h"
#include "gui/app/lbDialogs.h"
#include "gui/app/lbNotebook.h"
#include "gui/balances/lbEBKDia.h"
#include "gui/balances/lbEBKList.h"
#include "gui/entry/lbDateCmb.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/store/lbAccessible.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

// Both booking buttons share OnSave, which tells them apart by their id; both lists share OnDon.
wxBEGIN_EVENT_TABLE(lbEBKWin, lbWorkWin)
    EVT_BUTTON(lbID_EBK_PICK, lbEBKWin::OnKoNo)
    EVT_BUTTON(lbID_EBK_SHOW, lbEBKWin::OnShow)
    EVT_BUTTON(lbID_EBK_EDIT, lbEBKWin::OnEing)
    EVT_BUTTON(lbID_EBK_BOOK_AK, lbEBKWin::OnSave)
    EVT_BUTTON(lbID_EBK_BOOK_PS, lbEBKWin::OnSave)
    EVT_BUTTON(lbID_EBK_CARRY, lbEBKWin::OnCarry)
    EVT_NOTEBOOK_PAGE_CHANGED(lbID_EBK_PAGES, lbEBKWin::OnAktive)
    EVT_DATAVIEW_ITEM_EDITING_DONE(lbID_EBK_AKTIVA, lbEBKWin::OnDon)
    EVT_DATAVIEW_ITEM_EDITING_DONE(lbID_EBK_PASSIVA, lbEBKWin::OnDon)
wxEND_EVENT_TABLE()

lbEBKWin::lbEBKWin(wxWindow* notebook, int kind) : lbWorkWin(notebook, kind) {
    // The row wraps when the window is narrower than its controls.
    auto* top = new wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES);
    // Adds a control and the gap after it; the gap is a separate item of the wrapping row.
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
    add(new wxButton(this, lbID_EBK_BOOK_PS, "Ps. buchen"));
    add(new wxButton(this, lbID_EBK_CARRY, "Saldenvortrag aus Vorjahr"), 16);
    // The sums stay together when the row wraps.
    auto* sumsRow = new wxBoxSizer(wxHORIZONTAL);
    sumsRow->Add(new wxStaticText(this, wxID_ANY, "Summen:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_sumAk = new wxTextCtrl(this, lbID_EBK_SUM_AK, wxString(), wxDefaultPosition,
                             wxSize(110, wxDefaultCoord), wxTE_READONLY | wxTE_RIGHT);
    sumsRow->Add(m_sumAk, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_sumPs = new wxTextCtrl(this, lbID_EBK_SUM_PS, wxString(), wxDefaultPosition,
                             wxSize(110, wxDefaultCoord), wxTE_READONLY | wxTE_RIGHT);
    sumsRow->Add(m_sumPs, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(sumsRow, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    m_pages = new wxNotebook(this, lbID_EBK_PAGES);
    // The type code decides which accounts prepList asks for. The lists get no rows here; they
    // stay empty until the pages are read.
    m_aktiva = new lbEBKList(m_pages, lbID_EBK_AKTIVA, "BSA");
    m_passiva = new lbEBKList(m_pages, lbID_EBK_PASSIVA, "BSP");
    lbSetAccessibleName(m_aktiva, "Aktiva");
    lbSetAccessibleName(m_passiva, "Passiva");
    lbSetAccessibleName(m_account, wxString::FromUTF8("Eröffnungsbilanzkonto"));
    lbSetAccessibleName(m_sumAk, "Summe Aktiva");
    lbSetAccessibleName(m_sumPs, "Summe Passiva");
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
    lbMessage(text, title);
}

} // namespace

void lbEBKWin::OnKoNo(wxCommandEvent&) {
    lbKoNuD dialog(this);
    wxString number, name;
    // A cancelled dialog or an empty number leaves the field and the saved account as they are.
    if (dialog.ShowModal() != wxID_OK || !dialog.bKoStrings(number, name) || number.empty())
        return;
    const wxString text = lbAccountText(number, name);
    // Set before saving, so the choice holds in this window even when the file cannot be written.
    m_account->ChangeValue(text);
    wxString path;
    if (!lbEBKSaveAccount(text, &path))
        message(lbWriteErrorText(path), lbEBKTitle);
}

void lbEBKWin::OnShow(wxCommandEvent&) {
    // Closes the editors before the rows under them are prepared anew.
    m_aktiva->finishEditing();
    m_passiva->finishEditing();
    readPages();
}

void lbEBKWin::readPages() {
    // The rows have to exist before m_ebk.read, which works on both lists. Without lbKO that step
    // is left out, and the sums are taken from the rows as prepared.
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
    // m_lastID follows the page change, so the form works on the page in front; anything but the
    // liabilities id means the assets.
    lbEBKList* list = m_lastID == lbID_EBK_PASSIVA ? m_passiva : m_aktiva;
    list->finishEditing();
    wxArrayString fields;
    // Covers both refusals, no selected row (-1) and a booked row (-2).
    if (list->readSelItemData(fields) < 0)
        return;
    // The dialog keeps a reference to fields: getData replaces the content, and setSelItemData
    // writes it back to the row that is still selected.
    lbEBKDia dialog(this, fields, list == m_aktiva);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.getData();
    list->setSelItemData(fields);
    // Only the edited page's sum can have changed, so the other one is left alone.
    wxString sum;
    list->sumList(sum);
    (list == m_aktiva ? m_sumAk : m_sumPs)->ChangeValue(lbDisplayAmount(sum));
}

void lbEBKWin::OnSave(wxCommandEvent& event) {
    const bool aktiva = event.GetId() == lbID_EBK_BOOK_AK;
    // What is still being typed in a cell belongs to the page.
    m_aktiva->finishEditing();
    m_passiva->finishEditing();
    const lbEBKBookResult result =
        m_ebk.book(aktiva ? *m_aktiva : *m_passiva, aktiva, m_account->GetValue(), m_years->getIData());
    // New postings concern the entry window too. It is reloaded only if it is found in the
    // notebook; otherwise the casts give null and nothing happens.
    if (result.posted > 0) {
        auto* pages = dynamic_cast<lbNotebook*>(GetParent());
        if (auto* entry = pages ? dynamic_cast<lbFaWin*>(pages->getNWin(WK_ENTRY)) : nullptr)
            entry->loadList();
    }
    if (!result.message.empty())
        message(result.message, result.title);
    sums();
}

// Writes account only on success, so a cancelled choice keeps the caller's value.
bool lbEBKWin::pickResultAccount(wxString& account) {
    lbKoNuD dialog(this);
    wxString number, name;
    if (dialog.ShowModal() != wxID_OK || !dialog.bKoStrings(number, name) || number.empty())
        return false;
    account = lbAccountText(number, name);
    return true;
}

void lbEBKWin::OnCarry(wxCommandEvent&) {
    const wxString title = "Saldenvortrag";
    // The plan needs the open database and lbKO; without either the button does nothing.
    if (lbDatabasePath().empty() || !lbKO)
        return;
    m_aktiva->finishEditing();
    m_passiva->finishEditing();
    // What was typed and not booked yet stays; the pages are not overwritten.
    if (lbEBKHasUnbooked(*m_aktiva) || lbEBKHasUnbooked(*m_passiva)) {
        message(wxString::FromUTF8("Auf den Seiten stehen Beträge, die noch nicht gebucht sind.\nBitte erst "
                                   "buchen oder \"Liste lesen\" drücken."),
                title);
        return;
    }
    const int year = m_years->getIData();
    wxString result = lbCarryReadResultAccount();
    // Each turn starts from freshly read pages, so choosing another result account does not leave
    // the amounts of the previous proposal behind. The loop goes on only after a new choice of
    // account; all other paths return.
    for (;;) {
        readPages();
        // The balances come from the year before the selected one: with 2025 selected, the plan is
        // made for 2024.
        const lbCarryPlan plan = lbCarryPlanFor(year - 1, m_account->GetValue(), result, *lbKO);
        if (plan.resultProblem) {
            message(plan.problem + wxString::FromUTF8("\nBitte das Konto wählen, auf das das Jahresergebnis "
                                                      "vorgetragen wird."),
                    title);
            // Cancelling ends the run here; the pages were just read and hold no proposal yet.
            if (!pickResultAccount(result))
                return;
            continue;
        }
        // Choosing another account would not help with these problems, so the run ends.
        if (!plan.problem.empty()) {
            message(plan.problem, title);
            return;
        }
        // The proposal is put on the pages before the question, so that the user can look at the
        // amounts while deciding. Nothing is booked yet.
        lbCarryFillPages(plan, *m_aktiva, *m_passiva);
        m_aktiva->showFirstUnbooked();
        m_passiva->showFirstUnbooked();
        sums();
        lbCarryResult booked;
        // With nothing to book the question is skipped, but lbCarryBook still runs and supplies
        // the message and the result for the steps below.
        if (plan.toBook() > 0) {
            wxMessageDialog ask(this, lbCarryQuestion(plan), title, wxYES_NO | wxCANCEL | wxICON_QUESTION);
            ask.SetYesNoCancelLabels("Buchen", wxString::FromUTF8("Anderes Ergebniskonto…"), "Abbrechen");
            const int answer = ask.ShowModal();
            // wxID_NO is the button "Anderes Ergebniskonto…" and not a refusal.
            if (answer == wxID_NO) {
                // The return value is not needed: after a cancelled choice result is unchanged,
                // and the same question comes again.
                pickResultAccount(result);
                continue;
            }
            if (answer != wxID_YES) {
                // Takes the proposed amounts off the pages again; left there, they would count as
                // unbooked and block the next run.
                readPages();
                return;
            }
            // The result account is chosen once and kept for later runs.
            wxString path;
            // The second test covers an account that equals the one read but was never stored. A
            // failed write is reported and does not stop the booking.
            if (result != lbCarryReadResultAccount() || !lbCarryHasResultAccount())
                if (!lbCarrySaveResultAccount(lbAccountText(plan.resultNumber, plan.resultName), &path))
                    message(lbWriteErrorText(path), title);
        }
        booked = lbCarryBook(plan, *lbKO, true);
        if (booked.posted > 0) {
            auto* pages = dynamic_cast<lbNotebook*>(GetParent());
            if (auto* entry = pages ? dynamic_cast<lbFaWin*>(pages->getNWin(WK_ENTRY)) : nullptr)
                entry->loadList();
        }
        // Read again before the message, so the pages behind it already show the state after
        // booking.
        readPages();
        message(booked.message, title);
        const wxString db = lbDatabasePath();
        // The result of this run decides whether sealing is offered at all, and the year concerned
        // is the previous one, not the one selected.
        if (!lbCarryOfferSeal(db, year - 1, booked))
            return;
        const wxString sealTitle = wxString::FromUTF8("Jahr abschließen");
        if (lbAskYes(lbCarrySealQuestion(year - 1), sealTitle))
            message(lbCarrySealYear(db, year - 1).message, sealTitle);
        return;
    }
}

void lbEBKWin::OnAktive(wxBookCtrlEvent& event) {
    event.Skip();
    // Compares the page itself and not its number, so the order of the pages does not matter here.
    m_lastID = m_pages->GetPage(static_cast<size_t>(event.GetSelection())) == m_passiva ? lbID_EBK_PASSIVA
                                                                                        : lbID_EBK_AKTIVA;
}

void lbEBKWin::OnDon(wxDataViewEvent& event) {
    event.Skip();
    // The cell gets its new text only after this event.
    CallAfter(&lbEBKWin::sums);
}

bool lbEBKWin::hasUnsavedChanges() const {
    // The same test that holds back OnCarry, so both agree on what counts as not yet booked.
    return lbEBKHasUnbooked(*m_aktiva) || lbEBKHasUnbooked(*m_passiva);
}

void lbEBKWin::sums() {
    // One string serves both pages, since sumList replaces its content. The plain sum is formatted
    // only for the fields.
    wxString sum;
    m_aktiva->sumList(sum);
    m_sumAk->ChangeValue(lbDisplayAmount(sum));
    m_passiva->sumList(sum);
    m_sumPs->ChangeValue(lbDisplayAmount(sum));
}
