// The bank statement import without windows: a statement file read into
// entries, each entry checked against those imported before, an account
// proposed for each of its transactions, and the chosen entries booked
// through the entry window's save road (lbSaveRecord): every check, the
// transaction and the audit trail apply, the booking date is the bank's.
//
// Duplicates: an entry that was booked by an import before is never booked
// again. Its key is the own account and the bank's reference where the file
// has one, otherwise a hash of the own account, booking date, amount, side
// and, per transaction, the other party's IBAN, the end-to-end id and the
// text. The keys of booked entries are appended to "Bank/Importiert.csv" in
// the transaction of the entry's record; an entry whose key occurs n times
// there is a duplicate as long as the file holds no more than n entries of
// that key, so two identical entries of one day both import, once.
//
// Account proposal, per transaction: the first rule of "Bank/Regeln.csv" that
// applies (lbBankRules), else the account last booked for the other party's
// IBAN ("Bank/Gegenkonten.csv"), else none (the entry waits for the user).
#pragma once

#include "core/exchange/lbBankData.h"
#include "core/exchange/lbBankRules.h"
#include "core/store/lbRows.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Reads a statement file: its size is looked at first (lbBankMaxBytes), then
// the format is told by the content (XML: camt.053; ":20:" or a SWIFT block:
// MT940; anything else: CSV with the profiles of db), the file is read and
// every statement's balances are checked (lbCheckBankBalances). Entries are
// put in order of their booking dates. False with a German message; shown:
// its amounts with thousands points, for a window (lodo-cli keeps "1000,00").
bool lbReadBankStatement(const wxString& path, const wxString& db, lbBankFile& file, wxString& error,
                         bool shown = false);
// The same for bytes already read.
bool lbReadBankBytes(const std::string& bytes, const wxString& db, lbBankFile& file, wxString& error,
                     bool shown = false);

// Where an entry stands in the review.
enum class lbBankStatus : int {
    New = 0,       // not imported before, every transaction has an account
    Duplicate = 1, // imported before
    NoAccount = 2, // a transaction has no account yet
    Booked = 3,    // booked now
    Refused = 4,   // the save road refused it (message says why)
};
// "neu", "doppelt", "kein Konto", "gebucht", "abgelehnt".
wxString lbBankStatusText(lbBankStatus status);

// A row of the review: one transaction (the whole entry, or one of a batch).
struct lbBankItem {
    size_t entry = 0;   // index into lbBankImport::entries()
    size_t tx = 0;      // the transaction within the entry
    wxString account;   // the counter account ("" for none)
    wxString templ;     // or a booking template proposed by a rule
    wxString taxKey;    // "" or a tax key's name ("VSt 19 %")
    wxString source;    // where the proposal came from: "Regel 3", "zuletzt"; "" typed or none
    bool typed = false; // the user chose it; a new rule does not change it
};

// An entry of the file with its state.
struct lbBankEntryState {
    size_t statement = 0;
    size_t index = 0; // into the statement's entries
    std::string key;  // its duplicate key
    bool duplicate = false;
    bool chosen = false; // to be booked by book()
    lbBankStatus status = lbBankStatus::New;
    wxString message; // why it was refused
    size_t firstItem = 0, itemCount = 0;
};

struct lbBankBookResult {
    int booked = 0;
    int refused = 0;
    wxString message; // something to tell besides the refusals (recovery, a file that could not be written)
};

class lbBankImport {
public:
    // Takes a file read by lbReadBankStatement and looks at the database
    // (the open one, lbDatabasePath()): the keys imported before, the
    // rules, the remembered accounts. False with a German message when a
    // table cannot be read.
    bool prepare(lbBankFile file, wxString& error);

    const lbBankFile& file() const { return m_file; }
    const std::vector<lbBankEntryState>& entries() const { return m_entries; }
    const std::vector<lbBankItem>& items() const { return m_items; }
    const lbBankEntry& entryOf(size_t entry) const;
    const lbBankTx& txOf(const lbBankItem& item) const;
    const lbBankStatement& statementOf(size_t entry) const;

    // The key an own account is remembered by: its IBAN, or for a CSV file
    // without one the file's format.
    wxString ownKey(size_t statement) const;
    // The account of the chart the statement is booked on ("" when none is
    // chosen yet); setting it checks that the account is in the index and,
    // with remember, stores it in "Bank/Bankkonten.csv". False with a German
    // message.
    wxString bankAccount(size_t statement) const;
    bool setBankAccount(size_t statement, const wxString& account, bool remember, wxString& error);

    // The user's choice for a row: an account (its source becomes typed; an
    // empty account leaves the row without), a tax key ("" for none). A row
    // of an entry booked already stays as it was booked.
    // Completing the last open row of an entry that is no duplicate chooses
    // it for booking; taking an account away unchooses it.
    void setAccount(size_t item, const wxString& account);
    void setTaxKey(size_t item, const wxString& key);
    // Chooses an entry for booking or not (duplicates and booked entries stay
    // unchosen).
    void setChosen(size_t entry, bool chosen);

    // Makes a rule from a row: the other party's IBAN, or (without one) its
    // name, or the start of the text, leads to the row's account (with its
    // tax key) or template. A rule of the same kind and pattern is replaced.
    // The rule table is written, and every row the user did not choose
    // himself is proposed again. False with a German message; rule receives
    // the rule made.
    bool makeRule(size_t item, lbBankRule& rule, wxString& error);

    // The remark ("Bemerkung") and the voucher ("Beleg") a row is booked with.
    wxString remarkOf(const lbBankItem& item) const;
    wxString voucherOf(size_t entry) const;

    // The booking record of an entry (the nine fields per line, as the entry
    // window takes lines over): one line per transaction against the bank
    // account on the side the money went, a tax key splitting a line into
    // net and tax, a template's lines scaled to the amount. False with the
    // German message when it cannot be made.
    bool recordOf(size_t entry, lbRows& record, wxString& error) const;

    // How many chosen entries lie before the previous month (the save road
    // asks about those; the caller asks once for all); oldest, when given,
    // receives the earliest of their dates.
    int oldChosen(wxString* oldest = nullptr) const;

    // Books every chosen entry, one record each, in the order of the file:
    // booking date = the bank's, "Eingang" = the booking date, "Beleg" = the
    // bank's reference, "Bemerkung" = the other party and the text; the
    // entry's key goes into "Bank/Importiert.csv" in the same transaction.
    // An entry the save road refuses is Refused with its message, the others
    // go on. Afterwards the accounts booked are remembered per IBAN
    // ("Bank/Gegenkonten.csv"). progress(done, total) is called after each.
    lbBankBookResult
    book(bool oldDateConfirmed,
         const std::function<void(size_t, size_t)>& progress = std::function<void(size_t, size_t)>());

private:
    void propose(lbBankItem& item) const;
    void updateStatus(size_t entry);

    lbBankFile m_file;
    std::vector<lbBankEntryState> m_entries;
    std::vector<lbBankItem> m_items;
    std::vector<lbBankRule> m_rules;                 // prepared for matching
    std::vector<lbBankRule> m_ruleTable;             // as in the file
    std::map<wxString, lbBankChoice> m_bankAccounts; // "Bankkonten.csv"
    std::map<wxString, lbBankChoice> m_lastChoices;  // "Gegenkonten.csv"
    std::vector<wxString> m_foldedTexts;             // per item: folded name and text
};

// The duplicate key of an entry of a statement (see the top of this file).
std::string lbBankEntryKey(const wxString& ownKey, const lbBankEntry& entry);
