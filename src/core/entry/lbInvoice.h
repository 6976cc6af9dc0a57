// The bookkeeping of the invoice dialog: VAT of the two German rates in
// whole cents, the remembered accounts per kind of invoice in
// "REAKonten.conf", and the booking lines of an incoming or outgoing invoice
// (one to four rows) for the entry window's line list. The dialog only
// reads its fields, calls these and shows what they give back.
#pragma once

#include "core/store/lbRows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// ---- VAT of one rate --------------------------------------------------------

// What the user typed for a rate, and what was computed from it.
enum class lbVatSource {
    none,  // neither net nor gross: the rate has no entry
    net,   // computed from the net amount
    gross, // computed from the gross amount
};

struct lbVatAmounts {
    lbVatSource source = lbVatSource::none;
    int64_t net = 0, tax = 0, gross = 0; // cents; net + tax == gross always
};

// VAT in whole cents, halves rounded up: from net, tax = round(net * rate /
// 100) and gross = net + tax; from gross, net = round(gross * 100 / (100 +
// rate)) and tax = gross - net.
lbVatAmounts lbVatFromNet(int64_t net, int rate);
lbVatAmounts lbVatFromGross(int64_t gross, int rate);

// One rate of the dialog: its net and gross field texts and what the last
// "Berechnen" showed in them, so that the next one knows which field the
// user changed since.
class lbVatRate {
public:
    explicit lbVatRate(int percent) : m_percent(percent) {}

    enum Outcome {
        Computed,   // amounts() holds the result; the texts were rewritten
        NoEntry,    // no amount: the rate is cleared (texts empty)
        Unreadable, // the amount to compute from is not an amount; nothing changed
        TooLarge,   // it, or an amount computed from it, has more digits before the
                    // comma than a booking record takes; nothing changed
    };

    // Computes the rate from the texts of its net and gross fields and, on
    // success, writes the shown amounts back into them (tax receives the tax).
    // The field to compute from is the one the user changed since the last
    // computation; without an earlier one, or when both changed, the net
    // field when it holds text, else the gross field. A rate whose amount
    // was emptied is cleared. badText receives an unreadable amount, or
    // the amount that is too large (lbValTest::maxIntegerDigits digits
    // before the comma at most, as in a booking record).
    Outcome compute(wxString& net, wxString& tax, wxString& gross, wxString& badText);

    // Takes amounts given from outside (an e-invoice, whose tax stands as
    // it says and is not computed again) as the rate's computed result: the
    // texts show them, and the next computation sees no change in them.
    // Amounts without a source clear the rate.
    void take(const lbVatAmounts& amounts, wxString& net, wxString& tax, wxString& gross);

    // True when net or gross differ from what the last computation showed
    // (or there was none since the last reset).
    bool changedSince(const wxString& net, const wxString& gross) const;

    // Forgets the computed state (after the lines were written, or after
    // "keine Einträge").
    void reset();

    int percent() const { return m_percent; }
    bool entered() const { return m_amounts.source != lbVatSource::none; }
    const lbVatAmounts& amounts() const { return m_amounts; }

private:
    int m_percent;
    bool m_shown = false; // a computation is on show in the fields
    wxString m_shownNet, m_shownGross;
    lbVatAmounts m_amounts;
};

// The texts of one rate's fields: net, tax and gross.
struct lbVatTexts {
    wxString net, tax, gross;
};

// Outcome of "Berechnen" over both rates.
enum lbInvoiceComputeResult : int {
    IC_DONE = 0,   // at least one rate computed; both rates' texts rewritten
    IC_NO_ENTRIES, // neither rate has an amount: both rates cleared
    IC_UNREADABLE, // an amount is not an amount, or too large: nothing changed
};

// "Berechnen": computes the 19 % and the 7 % rate from their texts, all or
// nothing: when an amount cannot be read, neither rate nor text changes and
// message says which amount ("Kein gültiger Betrag: " + text). An amount
// typed or computed (net, tax, gross, and the gross of both rates together,
// which may go to one account) with more digits before the comma than a
// booking record takes is refused the same way with
// lbAmountTooLargeMessage. With no amount at all, message is "keine
// Einträge" and both rates are reset.
int lbComputeInvoice(lbVatRate& rate19, lbVatRate& rate7, lbVatTexts& texts19, lbVatTexts& texts7,
                     wxString& message);

// "Betrag zu groß: " + amount + "\nEin Betrag hat höchstens 12 Stellen vor
// dem Komma."
wxString lbAmountTooLargeMessage(const wxString& amount);

// Title of the invoice dialog's messages.
extern const wchar_t* const lbInvoiceTitle; // "LoDo"

// ---- accounts of the dialog -------------------------------------------------

// The six account slots of the dialog, in the order of its account buttons.
enum lbInvoiceSlot : int {
    IS_DEBIT19 = 0, // button 371, fields 443/444
    IS_CREDIT19,    // button 372, fields 446/447
    IS_DEBIT7,      // button 379, fields 451/452
    IS_CREDIT7,     // button 380, fields 454/455
    IS_TAX19,       // button 542, fields 543/544
    IS_TAX7,        // button 546, fields 547/548
    IS_COUNT
};

struct lbInvoiceAccount {
    wxString number, name;
};

// Key of a slot in "REAKonten.conf": "ER_" (incoming) or "AR_" (outgoing)
// followed by "KS", "KH", "KS7", "KH7", "KU19" or "KU07".
wxString lbInvoiceKey(bool incoming, int slot);
// The account a slot starts with when nothing is remembered for it.
lbInvoiceAccount lbInvoiceDefault(bool incoming, int slot);
// The account a slot starts with for the chart of the open books: of the
// accounts the standard chart has for the slot (a trading firm's revenue
// 5100 "Umsatzerlöse für Waren" before 5000 for own products, its purchases
// 6080 "Aufwendungen für Waren" before 6000, ...), those that stand in
// chart (rows with the account-list columns) with the slot's type; of them
// the one with the most turnover (debit and credit sums), the first on
// equal turnover; with the chart's own name. lbInvoiceDefault when none
// stands there.
lbInvoiceAccount lbInvoiceProposal(bool incoming, int slot, const lbRows& chart);
// Gives every account of accounts whose number stands in chart the chart's
// own name, so that one account has one name in the journal (never a label
// such as "Vorsteuer 19%"). Accounts not in the chart keep theirs.
void lbInvoiceChartNames(lbInvoiceAccount (&accounts)[IS_COUNT], const lbRows& chart);
// Account type code given to an account of the slot that is added to the
// chart: debit "EFA"/"BSA", credit "BSP"/"EFE", tax "BSA"/"BSP"
// (incoming/outgoing).
wxString lbInvoiceTypeCode(bool incoming, int slot);
// Label of the account button of a slot.
wxString lbInvoiceButtonLabel(bool incoming, int slot);

// Splits a remembered value "number|name" at its first "|"; false (and
// nothing changed) when the value is empty or has no "|" after its first
// character.
bool lbSplitRemembered(const wxString& value, lbInvoiceAccount& account);

// Reads the remembered accounts of the kind from "REAKonten.conf" of the open
// database into the slots that have a usable entry; the others keep their
// value. False when the file does not exist (or no database is open).
bool lbLoadInvoiceAccounts(bool incoming, lbInvoiceAccount (&accounts)[IS_COUNT]);
// Remembers number "|" name under the slot's key; false when it could not be
// stored (no database, a write error, a line break in the text). failedPath,
// when given, then receives the option file's path (empty without a
// database).
bool lbRememberInvoiceAccount(bool incoming, int slot, const lbInvoiceAccount& account,
                              wxString* failedPath = nullptr);

// ---- the booking lines ------------------------------------------------------

// The amounts on the two sides of a rate's line, in cents: the gross amount
// on the credit side of an incoming invoice (the supplier) and on the debit
// side of an outgoing one (the customer), the net amount on the other side.
// gross is the rate's own gross, or more when another rate's gross goes to
// the same account.
struct lbInvoiceSides {
    int64_t debit = 0, credit = 0;
};
lbInvoiceSides lbInvoiceRateSides(bool incoming, int64_t net, int64_t gross);

struct lbInvoice {
    bool incoming = true;
    lbInvoiceAccount accounts[IS_COUNT];
    lbVatAmounts rate19, rate7;
    wxString date, voucher, remark; // "Eingang", "Beleg" and "Bemerkung" of the first line
    // Booked the reverse way (a credit note): every line's debit and credit
    // sides exchanged.
    bool reverse = false;
};

// Writes the booking lines of the invoice into lines (all rows replaced):
// per rate the expense (incoming) or receivable (outgoing) side against the
// supplier or revenue side, the gross amounts joined on one line when both
// rates go to the same gross-side account, then a tax line per rate. Account
// numbers, names, date, voucher and remark are cleaned of ";", TAB, CR and LF
// and trimmed of trailing blanks; amounts are written with two decimals.
// The accounts that stand in the lines are added to chart, as written, with
// the type code of their slot: in slot order, each number once, empty
// numbers never (these are the accounts to add to the chart when missing).
// With reverse, each line's two sides change places. Returns the number of
// lines; 0 (and lines untouched) when neither rate
// has an entry.
struct lbChartEntry {
    wxString number, name, type;
};
int lbInvoiceLines(const lbInvoice& invoice, lbRows& lines, std::vector<lbChartEntry>* chart = nullptr);
