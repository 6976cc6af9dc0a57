/*
 * Runs a bank statement import from the file to the booked entries. lbImportBankStatement reads
 * the file, prepares an lbBankImport, has missing bank accounts picked and opens the modal
 * lbBankDia on it. The dialog holds that object by reference, so it must outlive the window;
 * handlers change it by row index and refill the affected cells from it, so list row i has to stay
 * items()[i]. An entry can own several items, and status and check mark belong to the entry, which
 * is why a change to one row redraws its siblings too.
 */
#include "gui/exchange/lbBankDia.h"

#include "core/app/lbFu.h"
#include "core/entry/lbBookingDate.h"
#include "core/entry/lbRecordCheck.h"
#include "core/entry/lbTaxKeys.h"
#include "core/store/lbAmountDisplay.h"
#include "gui/app/lbDialogs.h"
#include "gui/posting/lbKoNuD.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace {

void message(const wxString& text) {
    lbMessage(text, lbBankTitle);
}

wxString quoted(const wxString& text) {
    return wxString::FromUTF8("„") + text + wxString::FromUTF8("“");
}

} // namespace

// A virtual list stores no check marks of its own; EnableCheckBoxes makes it draw the boxes and
// ask OnGetItemIsChecked for their state.
lbBankList::lbBankList(wxWindow* parent, wxWindowID id, const wxSize& size)
    : lbRowList(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL) {
    EnableCheckBoxes(true);
}

// An unset isChecked counts as unchecked, which covers the time before the dialog assigns it;
// calling an empty std::function would throw.
bool lbBankList::OnGetItemIsChecked(long item) const {
    return isChecked && isChecked(item);
}

// Selecting and deselecting share a handler because it reads the whole selection anew; checking
// and unchecking share one that tells them apart by the event type.
wxBEGIN_EVENT_TABLE(lbBankDia, wxDialog)
    EVT_LIST_ITEM_SELECTED(lbID_BANK_LIST, lbBankDia::OnSelect)
    EVT_LIST_ITEM_DESELECTED(lbID_BANK_LIST, lbBankDia::OnSelect)
    EVT_LIST_ITEM_CHECKED(lbID_BANK_LIST, lbBankDia::OnCheck)
    EVT_LIST_ITEM_UNCHECKED(lbID_BANK_LIST, lbBankDia::OnCheck)
    EVT_TEXT(lbID_BANK_ACCOUNT, lbBankDia::OnAccountText)
    EVT_BUTTON(lbID_BANK_PICK, lbBankDia::OnPick)
    EVT_CHOICE(lbID_BANK_TAX, lbBankDia::OnTax)
    EVT_BUTTON(lbID_BANK_RULE, lbBankDia::OnRule)
    EVT_BUTTON(lbID_BANK_BOOK, lbBankDia::OnBook)
    EVT_BUTTON(lbID_BANK_OWN, lbBankDia::OnOwnAccount)
wxEND_EVENT_TABLE()

lbBankDia::lbBankDia(wxWindow* parent, lbBankImport& review, const wxString& fileName)
    : wxDialog(parent, wxID_ANY, lbBankTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_review(review), m_fileName(fileName) {
    SetBackgroundColour(wxColour(221, 221, 255));
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* headRow = new wxBoxSizer(wxHORIZONTAL);
    m_head = new wxStaticText(this, lbID_BANK_HEAD, wxString());
    headRow->Add(m_head, 1, wxALIGN_CENTER_VERTICAL);
    headRow->Add(new wxButton(this, lbID_BANK_OWN, wxString::FromUTF8("Bankkonto…")), 0, wxALIGN_TOP);
    top->Add(headRow, 0, wxEXPAND | wxALL, 8);

    m_list = new lbBankList(this, lbID_BANK_LIST, wxSize(-1, 380));
    m_list->SetBackgroundColour(wxColour(204, 255, 255));
    // The date column holds the check box as well.
    m_list->addColumn("Datum", 112);
    m_list->addAmountColumn("Betrag", 90);
    m_list->addColumn("Gegenseite", 180);
    m_list->addColumn("Text", 300);
    m_list->addColumn("Konto", 200);
    m_list->addColumn("Steuer", 75);
    m_list->addColumn("Status", 195);
    // Reads the mark from the row's entry at each call, so the rows of a batch show the same state
    // and no second copy can drift from the import. The range check covers a row number that
    // items() does not have.
    m_list->isChecked = [this](long row) {
        const auto& items = m_review.items();
        return row >= 0 && static_cast<size_t>(row) < items.size() &&
               m_review.entries()[items[static_cast<size_t>(row)].entry].chosen;
    };
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->Add(new wxStaticText(this, wxID_ANY, "Konto "), 0, wxALIGN_CENTER_VERTICAL);
    m_account = new wxTextCtrl(this, lbID_BANK_ACCOUNT, wxString(), wxDefaultPosition, wxSize(90, -1));
    edit->Add(m_account, 0, wxALIGN_CENTER_VERTICAL);
    edit->Add(new wxButton(this, lbID_BANK_PICK, "<>", wxDefaultPosition, wxSize(24, -1), wxBU_EXACTFIT), 0,
              wxALIGN_CENTER_VERTICAL);
    m_name = new wxStaticText(this, lbID_BANK_NAME, wxString(), wxDefaultPosition, wxSize(260, -1),
                              wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    edit->Add(m_name, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    edit->Add(new wxStaticText(this, wxID_ANY, "Steuer "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    m_tax = new wxChoice(this, lbID_BANK_TAX);
    m_tax->Append("ohne");
    for (const lbTaxKey& k : lbReadTaxKeys())
        m_tax->Append(k.key);
    m_tax->SetSelection(0);
    edit->Add(m_tax, 0, wxALIGN_CENTER_VERTICAL);
    edit->Add(new wxButton(this, lbID_BANK_RULE, "Regel aus Umsatz"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
              12);
    top->Add(edit, 0, wxEXPAND | wxALL, 8);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_summary = new wxStaticText(this, lbID_BANK_SUMMARY, wxString());
    bottom->Add(m_summary, 1, wxALIGN_CENTER_VERTICAL);
    bottom->Add(new wxButton(this, lbID_BANK_BOOK, "Buchen"), 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddSpacer(20);
    bottom->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Schließen")), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    // As wide as the columns, within the screen.
    const wxRect screen = wxGetClientDisplayRect();
    // The smaller value wins: a usable width of 1024 gives 1004 pixels, one of 1920 gives 1200.
    SetSize(std::min(1200, screen.GetWidth() - 20), std::min(660, screen.GetHeight() - 20));
    Layout();

    // All controls have to exist by now, as showAll writes to the list, the head and the summary.
    // showSelection is called in any case, so the fields also suit an empty list.
    showAll();
    if (m_list->rowCount() > 0)
        m_list->selectOnly(0);
    showSelection();
    lbPlaceDialog(this);
}

// Rows are dropped and appended anew only when their number differs from items(); otherwise they
// are overwritten in place. It ends with showSummary() without a text, so a caller that reports an
// action has to call showSummary with its text afterwards.
void lbBankDia::showAll() {
    const size_t rows = m_review.items().size();
    if (static_cast<size_t>(m_list->rowCount()) != rows) {
        m_list->deleteAll();
        for (size_t i = 0; i < rows; ++i)
            m_list->appendRow();
    }
    for (size_t i = 0; i < rows; ++i)
        showRow(i);
    m_list->refresh();
    showHead();
    showSummary();
}

// Joins four sources: the item gives account and tax key, the state the status, the entry date and
// reversal, the transaction amount and party. It sets cells only; the callers call
// m_list->refresh() once after their last row.
void lbBankDia::showRow(size_t row) {
    const lbBankItem& item = m_review.items()[row];
    const lbBankEntryState& state = m_review.entries()[item.entry];
    const lbBankEntry& entry = m_review.entryOf(item.entry);
    const lbBankTx& tx = m_review.txOf(item);
    const int r = static_cast<int>(row);
    m_list->setCell(r, BC_DATE, entry.bookingDate);
    // The direction is in credit, not in the sign of cents: 1250 goes to the formatter as 1250 for
    // a credit and as -1250 for a debit.
    m_list->setCell(r, BC_AMOUNT, lbBankAmountText(tx.credit ? tx.cents : -tx.cents));
    m_list->setCell(r, BC_PARTY, tx.counterparty);
    m_list->setCell(r, BC_TEXT, tx.text.empty() ? entry.info : tx.text);
    wxString account;
    // An account goes before a template. Trim removes the blank left over when the account has no
    // name, and the source in brackets is added only when there is something in front of it.
    if (!item.account.empty()) {
        account = item.account + " " + lbAccountNameOf(item.account);
        account.Trim();
    } else if (!item.templ.empty()) {
        account = "Vorlage " + item.templ;
    }
    if (!account.empty() && !item.source.empty())
        account += " (" + item.source + ")";
    m_list->setCell(r, BC_ACCOUNT, account);
    m_list->setCell(r, BC_TAX, item.taxKey);
    wxString status = lbBankStatusText(state.status);
    if (entry.reversal)
        status += wxString::FromUTF8(", Rückbuchung");
    // tx counts from 0, so the first of three transactions in a batch reads 1/3.
    if (state.itemCount > 1)
        status += wxString::Format(", Sammler %zu/%zu", item.tx + 1, state.itemCount);
    if (state.status == lbBankStatus::Refused)
        status += ": " + state.message;
    m_list->setCell(r, BC_STATUS, status);
    wxColour colour;
    // The remaining statuses pass on a default-constructed wxColour, which is no valid colour,
    // instead of skipping the call; a row that leaves the status Refused would otherwise keep its
    // red.
    switch (state.status) {
    case lbBankStatus::Duplicate:
        colour = wxColour(128, 128, 128);
        break;
    case lbBankStatus::Booked:
        colour = wxColour(0, 120, 0);
        break;
    case lbBankStatus::Refused:
        colour = wxColour(200, 0, 0);
        break;
    default:
        break;
    }
    m_list->setRowColour(r, colour);
}

void lbBankDia::showHead() {
    const lbBankFile& file = m_review.file();
    wxString text = m_fileName + ": " + file.format +
                    wxString::Format(wxString::FromUTF8(", %zu Umsätze"), m_review.entries().size());
    for (size_t s = 0; s < file.statements.size(); ++s) {
        const lbBankStatement& st = file.statements[s];
        // The index s is the key to a statement in bankAccount and ownKey as well as in
        // file.statements. An empty result means that no account has been chosen yet.
        const wxString bank = m_review.bankAccount(s);
        text += "\nKonto " + lbShowIban(m_review.ownKey(s)) + wxString::FromUTF8(" → ") +
                (bank.empty() ? wxString::FromUTF8("(kein Bankkonto gewählt)")
                              : bank + " " + lbAccountNameOf(bank));
        if (st.hasBalances)
            text += wxString::Format(
                wxString::FromUTF8(": Anfangssaldo %s + Umsätze %s = Endsaldo %s, stimmt"),
                lbDisplayCents(st.opening), lbDisplayCents(st.sum()), lbDisplayCents(st.closing));
    }
    for (const wxString& note : file.notes)
        text += "\nHinweis: " + note;
    m_head->SetLabel(text);
    // The label's height follows its number of lines, so the sizers have to share out the space
    // again.
    Layout();
}

void lbBankDia::showSummary(const wxString& last) {
    // Indexed by the numeric value of lbBankStatus, so the enum has to stay within 0 to 4 and in
    // the order of the words in the text below. A further status needs a further slot here and a
    // place in that text.
    int counts[5] = {0, 0, 0, 0, 0};
    int chosen = 0;
    // Counts entries, not rows: a batch of three transactions adds one.
    for (const lbBankEntryState& s : m_review.entries()) {
        ++counts[static_cast<int>(s.status)];
        chosen += s.chosen ? 1 : 0;
    }
    wxString text = wxString::Format(wxString::FromUTF8("%d neu, %d doppelt, %d ohne Konto, %d gebucht, %d "
                                                        "abgelehnt; %d zum Buchen gewählt"),
                                     counts[0], counts[1], counts[2], counts[3], counts[4], chosen);
    if (!last.empty())
        text += ". " + last;
    m_summary->SetLabel(text);
}

// The search starts before the first row with -1 and ends when GetNextItem returns -1. Rows come
// in ascending order, so front() is the topmost selected one, from which showSelection, OnRule and
// OnOwnAccount work.
std::vector<size_t> lbBankDia::selectedRows() const {
    std::vector<size_t> rows;
    for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<size_t>(i));
    return rows;
}

// The fields show the topmost selected row, while an edit in them goes to all selected rows.
// Without a selection the account field is emptied.
void lbBankDia::showSelection() {
    const std::vector<size_t> rows = selectedRows();
    const lbBankItem* item = rows.empty() ? nullptr : &m_review.items()[rows.front()];
    // ChangeValue: showing a row's account is no edit of it.
    m_account->ChangeValue(item ? item->account : wxString());
    const wxString name = item ? lbAccountNameOf(item->account) : wxString();
    // An account without a name is reported as not in the chart, a row with only a template names
    // the template, and the rest shows what lbAccountNameOf gave.
    m_name->SetLabel(item && !item->account.empty() && name.empty()
                         ? wxString::FromUTF8("(nicht im Kontenplan)")
                     : item && item->account.empty() && !item->templ.empty() ? "Vorlage " + item->templ
                                                                             : name);
    // Index 0 is "ohne". A key missing from the choice shows as "ohne" too, but the item keeps it:
    // SetSelection sends no event, so OnTax does not run.
    int tax = 0;
    if (item && !item->taxKey.empty()) {
        const int found = m_tax->FindString(item->taxKey, true);
        tax = found == wxNOT_FOUND ? 0 : found;
    }
    m_tax->SetSelection(tax);
}

void lbBankDia::OnSelect(wxListEvent&) {
    showSelection();
}

// The mark is set on the entry, so the whole list is redrawn and the other rows of a batch ask
// isChecked again. No cell is refilled.
void lbBankDia::OnCheck(wxListEvent& event) {
    const long row = event.GetIndex();
    if (row < 0 || static_cast<size_t>(row) >= m_review.items().size())
        return;
    const size_t entry = m_review.items()[static_cast<size_t>(row)].entry;
    m_review.setChosen(entry, event.GetEventType() == wxEVT_LIST_ITEM_CHECKED);
    m_list->Refresh();
    showSummary();
}

// An edit of one item can change its entry's state, which all rows of the batch show. With
// firstItem 4 and itemCount 3, a change in row 5 refills rows 4, 5 and 6. This relies on the items
// of an entry lying side by side.
void lbBankDia::showEntriesOf(const std::vector<size_t>& rows) {
    for (size_t row : rows) {
        const lbBankEntryState& state = m_review.entries()[m_review.items()[row].entry];
        for (size_t i = state.firstItem; i < state.firstItem + state.itemCount; ++i)
            showRow(i);
    }
    m_list->refresh();
    showSummary();
}

// Runs on typing but not on the ChangeValue in showSelection; otherwise merely selecting several
// rows would write the first one's account to all of them. An emptied field passes on an empty
// account. While a number is half typed, the name may read as not in the chart.
void lbBankDia::OnAccountText(wxCommandEvent&) {
    const wxString account = m_account->GetValue().Strip(wxString::both);
    const std::vector<size_t> rows = selectedRows();
    for (size_t row : rows)
        m_review.setAccount(row, account);
    // Each key typed changes only the selected rows' entries.
    showEntriesOf(rows);
    const wxString name = lbAccountNameOf(account);
    m_name->SetLabel(!account.empty() && name.empty() ? wxString::FromUTF8("(nicht im Kontenplan)") : name);
}

void lbBankDia::OnPick(wxCommandEvent&) {
    // The number goes into the field, which passes it on to the rows.
    lbPickAccount(this, m_account, nullptr);
}

// "ohne" at index 0 and a missing selection (-1) both become an empty key, since the word is only
// a label and no tax key.
void lbBankDia::OnTax(wxCommandEvent&) {
    const int choice = m_tax->GetSelection();
    const wxString key = choice > 0 ? m_tax->GetString(static_cast<unsigned>(choice)) : wxString();
    const std::vector<size_t> rows = selectedRows();
    for (size_t row : rows)
        m_review.setTaxKey(row, key);
    showEntriesOf(rows);
}

// Only the topmost selected row becomes a rule, however many are selected. When makeRule returns
// false, its reason is in error and the list stays as it is.
void lbBankDia::OnRule(wxCommandEvent&) {
    const std::vector<size_t> rows = selectedRows();
    if (rows.empty()) {
        message(wxString::FromUTF8("Zuerst einen Umsatz wählen, aus dem die Regel werden soll."));
        return;
    }
    lbBankRule rule;
    wxString error;
    if (!m_review.makeRule(rows.front(), rule, error)) {
        message(error);
        return;
    }
    // showAll has to come first, because its own showSummary() would wipe the report of the saved
    // rule.
    showAll();
    const wxString target = rule.account.empty() ? "Vorlage " + rule.templ : rule.account;
    showSummary(wxString::FromUTF8("Regel gespeichert: ") +
                (rule.kind == lbBankRule::Iban ? "IBAN " : "Text ") +
                (rule.kind == lbBankRule::Iban ? lbShowIban(rule.pattern) : quoted(rule.pattern)) +
                wxString::FromUTF8(" → ") + target);
}

// A press with nothing chosen and a No to the question about old entries both return before book
// is called, so nothing is booked.
void lbBankDia::OnBook(wxCommandEvent&) {
    int chosen = 0;
    for (const lbBankEntryState& s : m_review.entries())
        chosen += s.chosen ? 1 : 0;
    if (chosen == 0) {
        message(wxString::FromUTF8("Kein Umsatz zum Buchen gewählt: das Häkchen vor einem Umsatz mit Konto "
                                   "wählt ihn."));
        return;
    }
    wxString oldest;
    const int old = m_review.oldChosen(&oldest);
    if (old > 0) {
        const wxString text =
            old == 1 ? wxString::Format(
                           wxString::FromUTF8("Ein gewählter Umsatz vom %s liegt mehr als einen Monat "
                                              "zurück. Trotzdem buchen?"),
                           oldest)
                     : wxString::Format(
                           wxString::FromUTF8("%d gewählte Umsätze liegen mehr als einen Monat zurück "
                                              "(der älteste vom %s). Trotzdem buchen?"),
                           old, oldest);
        if (!lbAskYes(text, lbBookingDateTitle))
            return;
    }
    // Created by the callback on its first call with a total of at least 20, so 19 entries are
    // booked without a progress window. The pointer lives outside the lambda so that later calls
    // update the same window.
    std::unique_ptr<wxProgressDialog> progress;
    wxBusyCursor busy;
    // old > 0 can be true here only after the user has agreed to the old entries; without such
    // entries book gets false.
    const lbBankBookResult result = m_review.book(old > 0, [&](size_t done, size_t total) {
        if (total < 20)
            return;
        if (!progress)
            progress = std::make_unique<wxProgressDialog>(lbBankTitle, "Umsätze werden gebucht ...",
                                                          static_cast<int>(total), this,
                                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        progress->Update(static_cast<int>(done));
    });
    // Takes down the application-modal progress window before the messages below open.
    progress.reset();
    // Adds up over several presses of the button; lbImportBankStatement returns the sum.
    m_booked += result.booked;
    showAll();
    showSummary(wxString::Format("%d gebucht, %d abgelehnt", result.booked, result.refused));
    if (result.refused > 0) {
        wxString text =
            result.refused == 1
                ? wxString::FromUTF8("1 Umsatz wurde nicht gebucht:")
                : wxString::Format(wxString::FromUTF8("%d Umsätze wurden nicht gebucht:"), result.refused);
        // At most ten reasons are listed, in entry order, while the heading gives the full number:
        // with 14 refused entries it says 14 and ten lines follow.
        int shown = 0;
        for (size_t e = 0; e < m_review.entries().size() && shown < 10; ++e) {
            const lbBankEntryState& s = m_review.entries()[e];
            if (s.status != lbBankStatus::Refused)
                continue;
            // A batch gets one line, with the amount of the whole entry and the other party of its
            // first transaction.
            const lbBankEntry& entry = m_review.entryOf(e);
            text += "\n" + entry.bookingDate + " " + lbDisplayCents(entry.signedCents()) + " " +
                    m_review.txOf(m_review.items()[s.firstItem]).counterparty + ": " + s.message;
            ++shown;
        }
        message(text);
    }
    if (!result.message.empty())
        message(result.message);
}

// Takes the statement of the topmost selected row, or the first statement if nothing is selected.
// The range check covers a file without statements, where index 0 does not exist.
void lbBankDia::OnOwnAccount(wxCommandEvent&) {
    const std::vector<size_t> rows = selectedRows();
    const size_t statement =
        rows.empty() ? 0 : m_review.entries()[m_review.items()[rows.front()].entry].statement;
    if (statement >= m_review.file().statements.size())
        return;
    lbKoNuD dialog(this);
    dialog.SetTitle(wxString::FromUTF8("Bankkonto für ") + lbShowIban(m_review.ownKey(statement)) +
                    wxString::FromUTF8(" wählen"));
    wxString number, name, error;
    if (dialog.ShowModal() != wxID_OK || !dialog.bKoStrings(number, name))
        return;
    if (!m_review.setBankAccount(statement, number, true, error))
        message(error);
    // Runs after a refusal too, so the window shows what the import really holds.
    showAll();
}

// Goes through the statements in file order. Leaving a picker without OK, a picker that yields no
// strings and an account that setBankAccount refuses each end the whole run with false; only the
// refusal shows a message here.
bool lbAskBankAccounts(wxWindow* parent, lbBankImport& review) {
    for (size_t s = 0; s < review.file().statements.size(); ++s) {
        if (!review.bankAccount(s).empty())
            continue;
        lbKoNuD dialog(parent);
        dialog.SetTitle(wxString::FromUTF8("Bankkonto für ") + lbShowIban(review.ownKey(s)) +
                        wxString::FromUTF8(" wählen"));
        wxString number, name, error;
        if (dialog.ShowModal() != wxID_OK || !dialog.bKoStrings(number, name))
            return false;
        if (!review.setBankAccount(s, number, true, error)) {
            message(error);
            return false;
        }
    }
    return true;
}

int lbImportBankStatement(wxWindow* parent, const wxString& given) {
    const wxString db = lbDatabasePath();
    if (db.empty()) {
        message(lbLineMessage(lbLineNoDatabase));
        return 0;
    }
    wxString path = given;
    if (path.empty()) {
        wxFileDialog choose(parent, wxString::FromUTF8("Kontoauszug wählen"), wxGetHomeDir(), wxString(),
                            wxString::FromUTF8("Kontoauszüge (camt.053, MT940, CSV)|*.xml;*.XML;*.sta;*.STA;"
                                               "*.mt940;*.MT940;*.txt;*.TXT;*.csv;*.CSV|Alle Dateien (*)|*"),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (choose.ShowModal() != wxID_OK || choose.GetPath().empty())
            return 0;
        path = choose.GetPath();
    }
    const wxString name = wxFileName(path).GetFullName();
    lbBankFile file;
    wxString error;
    // On the heap so that it can end before the messages and pickers below, which wait for the
    // user and should not show the busy cursor.
    wxBusyCursor* busy = new wxBusyCursor;
    const bool read = lbReadBankStatement(path, db, file, error, true);
    lbBankImport review;
    // prepare runs only after a successful read, so a reader's error text is not overwritten. It
    // takes file over; afterwards the statement data is reached through review.file().
    const bool prepared = read && review.prepare(std::move(file), error);
    delete busy;
    if (!prepared) {
        message(quoted(name) + ":\n" + error);
        return 0;
    }
    // Checked before the bank accounts are asked for, so the user picks none for a statement with
    // nothing to book.
    if (review.entries().empty()) {
        message(quoted(name) + wxString::FromUTF8(": Der Kontoauszug enthält keine gebuchten Umsätze."));
        return 0;
    }
    if (!lbAskBankAccounts(parent, review))
        return 0;
    lbBankDia dialog(parent, review, name);
    dialog.ShowModal();
    return dialog.booked();
}
