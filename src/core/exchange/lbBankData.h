// A bank statement as the readers of camt.053, MT940 and bank CSV files
// return it: plain data, nothing booked. Amounts are whole cents and always
// positive; the side says which way the money went, seen from the own
// account: credit = money came in, debit = money went out. Dates are
// "dd.mm.yyyy", the program's date form.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// One transaction of a bank entry: the entry itself, or one of a batch.
struct lbBankTx {
    int64_t cents = 0;     // the amount, more than 0
    bool credit = false;   // money came in (true) or went out (false)
    wxString counterparty; // the other party's name
    wxString counterIban;  // its IBAN or account number, without blanks, upper case
    wxString text;         // the remittance text
    wxString endToEnd;     // the end-to-end id of the payment ("" when none)
};

// One entry of a statement, as the bank booked it.
struct lbBankEntry {
    wxString bookingDate; // the bank's booking date
    wxString valueDate;   // the value date ("" when the file has none)
    int64_t cents = 0;    // the amount, more than 0
    bool credit = false;  // money came in (true) or went out (false)
    bool reversal = false;
    wxString bankRef;          // the bank's own reference (camt AcctSvcrRef, MT940 after "//"); "" when none
    wxString ownRef;           // the customer's reference (MT940 before "//", camt NtryRef)
    wxString code;             // the bank's transaction code (camt BkTxCd, MT940 GVC)
    wxString info;             // the bank's short text (camt AddtlNtryInf, MT940 ?00)
    int where = 0;             // where it stands: line of an MT940 or CSV file, number of a camt entry
    std::vector<lbBankTx> txs; // one, or the transactions of a batch

    bool batch() const { return txs.size() > 1; }
    // The amount with its sign: positive when money came in.
    int64_t signedCents() const { return credit ? cents : -cents; }
};

// One statement of an account.
struct lbBankStatement {
    wxString id;       // the statement's id (camt Stmt/Id, MT940 :20: and :28C:)
    wxString ownIban;  // the account's IBAN (or bank code and number), normalised
    wxString currency; // "EUR"
    bool hasBalances = false;
    int64_t opening = 0; // signed cents: the balance before the first entry
    int64_t closing = 0; // signed cents: the balance after the last
    std::vector<lbBankEntry> entries;

    // The signed sum of the entries.
    int64_t sum() const;
};

// What a reader made of a file.
struct lbBankFile {
    wxString format; // "camt.053.001.08", "MT940", "CSV (Profil …)"
    std::vector<lbBankStatement> statements;
    wxArrayString notes; // what the reader left out, one German line each

    size_t entryCount() const;
};

// Limits of every reader: a file beyond them is refused before it is read.
constexpr size_t lbBankMaxBytes = 32 * 1024 * 1024;
constexpr size_t lbBankMaxEntries = 200000;
// The longest text of an entry that is kept (a name, a remittance text).
constexpr size_t lbBankMaxText = 1000;

// Title of the program's messages about a bank statement.
extern const wchar_t* const lbBankTitle; // "Kontoauszug importieren"

// An IBAN or account number as it is compared: blanks removed, upper case.
wxString lbNormaliseIban(const wxString& iban);
// An IBAN for the eye: groups of four ("DE02 1203 0000 …"); any other
// account number as it is.
wxString lbShowIban(const wxString& iban);

// "dd.mm.yyyy" of a calendar day; false when the day does not exist
// (31.04., 29.02. of a common year) or the year is outside 1000 to 9999.
bool lbBankDate(int year, int month, int day, wxString& out);
// A date "yyyy-mm-dd", optionally followed by a time ("T..."), as
// "dd.mm.yyyy"; false for anything else.
bool lbBankIsoDate(const wxString& text, wxString& out);
// A sortable key of "dd.mm.yyyy": "yyyymmdd".
wxString lbBankDateKey(const wxString& date);

// ASCII digits and letters (the classes of the toolkit follow the locale).
inline bool lbIsAsciiDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}
inline bool lbIsAsciiLetter(wxUniChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when text is exactly the ASCII text ascii (compared without turning
// it into a wxString first: the readers compare many names).
inline bool lbIsText(const wxString& text, const char* ascii) {
    size_t i = 0;
    for (; ascii[i] != 0; ++i)
        if (i >= text.length() || text[i] != static_cast<wxUniChar>(ascii[i]))
            return false;
    return i == text.length();
}

// Signed cents as the program writes amounts ("-119,00"); shown: as a
// window shows them ("-1.119,00", lbDisplayCents).
wxString lbBankAmountText(int64_t cents, bool shown = false);

// Reads an amount with digits, an optional decimal mark and at most
// `decimals` digits after it (beyond 2 only zeros), at most 12 digits before
// it; thousands separators in groups of three when `group` is not 0. A sign
// is allowed in front when `sign` is set. False for anything else.
bool lbBankReadAmount(const wxString& text, wxChar decimal, wxChar group, bool sign, int64_t& cents,
                      int decimals = 2);

// A text as it is kept: blanks at both ends and runs of white space made one
// blank, control characters dropped, at most lbBankMaxText characters.
wxString lbBankCleanText(const wxString& text);

// A bank's or customer's reference as it is kept (lbBankCleanText); empty
// when it is the word a bank writes for none ("NONREF", "NOTPROVIDED"): as a
// duplicate key it would make every such entry look like the one booked
// before.
wxString lbBankReference(const wxString& text);

// Checks every statement of a file with balances: opening balance plus the
// entries must give the closing balance. False with the German message
// (the statement, the figures and the difference) for the first that does not.
// The figures as the files hold them ("1000,00"); shown: with thousands
// points ("1.000,00"), for a window (lodo-cli keeps the files' form).
bool lbCheckBankBalances(const lbBankFile& file, wxString& message, bool shown = false);
