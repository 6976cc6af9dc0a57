// The review window "Kontoauszug importieren": every transaction of a read
// and checked bank statement with its date, amount, other party, text,
// proposed account, tax key and status; the selected rows' account typed or
// picked, their tax key chosen, a rule made from a row, the chosen entries
// booked ("Buchen"). The work is done by the core's lbBankImport; the window
// shows it and passes the user's choices on.
#pragma once

#include "core/exchange/lbBankImport.h"
#include "gui/store/lbRowList.h"

#include <wx/dialog.h>

#include <functional>
#include <vector>

class wxChoice;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

constexpr int lbID_BANK_LIST = 3500;    // the list of transactions
constexpr int lbID_BANK_ACCOUNT = 3501; // "Konto": the selected rows' account
constexpr int lbID_BANK_PICK = 3502;    // "<>": the account picker into it
constexpr int lbID_BANK_NAME = 3503;    // the account's name
constexpr int lbID_BANK_TAX = 3504;     // "Steuer": "ohne" and the tax keys
constexpr int lbID_BANK_RULE = 3505;    // "Regel aus Umsatz"
constexpr int lbID_BANK_BOOK = 3506;    // "Buchen"
constexpr int lbID_BANK_HEAD = 3507;    // the file and its statements
constexpr int lbID_BANK_SUMMARY = 3508; // the counts by status, the last action
constexpr int lbID_BANK_OWN = 3509;     // "Bankkonto…": the selected row's own account

// Columns of the list.
enum lbBankColumn : int {
    BC_DATE = 0,
    BC_AMOUNT,
    BC_PARTY,
    BC_TEXT,
    BC_ACCOUNT,
    BC_TAX,
    BC_STATUS,
    BC_COUNT
};

// The list: the rows of lbRowList with a check box each, which shows
// whether the row's entry is chosen for booking.
class lbBankList : public lbRowList {
public:
    lbBankList(wxWindow* parent, wxWindowID id, const wxSize& size);
    std::function<bool(long)> isChecked;

protected:
    bool OnGetItemIsChecked(long item) const override;
};

class lbBankDia : public wxDialog {
public:
    // The review of a prepared import; review stays the caller's.
    lbBankDia(wxWindow* parent, lbBankImport& review, const wxString& fileName);

    lbBankList* list() const { return m_list; }
    // How many entries were booked while the window was open.
    int booked() const { return m_booked; }

    // Refills every row and the texts above and below the list.
    void showAll();

    // Handlers (public for the tests, which fire them as a click does).
    void OnSelect(wxListEvent& event);
    void OnCheck(wxListEvent& event);
    void OnAccountText(wxCommandEvent& event);
    void OnPick(wxCommandEvent& event);
    void OnTax(wxCommandEvent& event);
    void OnRule(wxCommandEvent& event);
    void OnBook(wxCommandEvent& event);
    void OnOwnAccount(wxCommandEvent& event);

private:
    std::vector<size_t> selectedRows() const;
    void showRow(size_t row);
    // The rows of the entries of rows, and the summary.
    void showEntriesOf(const std::vector<size_t>& rows);
    void showSelection();
    void showHead();
    void showSummary(const wxString& last = wxString());

    lbBankImport& m_review;
    wxString m_fileName;
    lbBankList* m_list = nullptr;
    wxStaticText* m_head = nullptr;
    wxStaticText* m_summary = nullptr;
    wxTextCtrl* m_account = nullptr;
    wxStaticText* m_name = nullptr;
    wxChoice* m_tax = nullptr;
    int m_booked = 0;

    wxDECLARE_EVENT_TABLE();
};

// Asks for the bank account of every statement whose own account is not yet
// known (the account picker, titled with the IBAN), remembering each; false
// when the user cancels one.
bool lbAskBankAccounts(wxWindow* parent, lbBankImport& review);

// The menu command "Kontoauszug importieren…": without a database the
// program's message; otherwise the file chooser (unless path is given), the
// file read and checked (a refusal shown as a message), the bank accounts
// asked for, then the review window. Returns the number of entries booked.
int lbImportBankStatement(wxWindow* parent, const wxString& path = wxString());
