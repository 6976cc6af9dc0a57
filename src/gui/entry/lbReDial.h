// Invoice dialog "Eingangsrechnung buchen" / "Ausgangsrechnung buchen": the
// user types the net (or gross) amounts of the 19 % and 7 % rates, the
// voucher date and voucher, checks the accounts, computes the VAT and writes
// the invoice's booking lines into the entry window's line list, where they
// are saved with "speichern" on the invoice date ("Rechnungsdatum", which
// becomes the entry window's booking date). Not modal; it destroys itself when closed. The
// computations and the lines live in core/entry/lbInvoice.
#pragma once

#include "core/entry/lbInvoice.h"
#include "core/exchange/lbEInvoiceBooking.h"

#include <wx/dialog.h>

class lbRows;
class wxTextCtrl;

// Fixed identifiers of the dialog's controls.
constexpr int lbID_RE_NAME = 367;          // "Name " field, the remark of the first line
constexpr int lbID_RE_NET19 = 368;         // net 19 %
constexpr int lbID_RE_NET7 = 369;          // net 7 %
constexpr int lbID_RE_DATE = 449;          // voucher date
constexpr int lbID_RE_VOUCHER = 450;       // voucher
constexpr int lbID_RE_DEBIT19 = 445;       // debit amount 19 % (read-only)
constexpr int lbID_RE_CREDIT19 = 448;      // credit amount 19 % (read-only)
constexpr int lbID_RE_DEBIT7 = 453;        // debit amount 7 % (read-only)
constexpr int lbID_RE_CREDIT7 = 456;       // credit amount 7 % (read-only)
constexpr int lbID_RE_TAX19 = 545;         // tax 19 % (read-only)
constexpr int lbID_RE_TAX7 = 549;          // tax 7 % (read-only)
constexpr int lbID_RE_GROSS19 = 550;       // gross 19 %
constexpr int lbID_RE_GROSS7 = 551;        // gross 7 %
constexpr int lbID_RE_COMPUTE = 540;       // "Berechnen"
constexpr int lbID_RE_WRITE = 541;         // "in Liste schreiben"
constexpr int lbID_RE_DATE_BTN = 552;      // "<>" beside "Eingang "
constexpr int lbID_RE_VOUCHER_BTN = 553;   // "<>" beside "Beleg "
constexpr int lbID_RE_END = 554;           // "Beenden"
constexpr int lbID_RE_INVOICE_DATE = 557;  // "Rechnungsdatum": the booking date (today at the start)
constexpr int lbID_RE_INVOICE_CAL = 558;   // the calendar button beside it
constexpr int lbID_RE_EINVOICE = 560;      // "E-Rechnung laden…" (incoming invoices)
constexpr int lbID_RE_CREDIT = 561;        // "Gutschrift (umgekehrt buchen)": the lines' sides exchanged
constexpr int lbID_RE_EINVOICE_INFO = 562; // what the e-invoice loaded says

// Account button, number field and name field of each slot (lbInvoiceSlot).
struct lbReAccountIds {
    int button, number, name;
};
extern const lbReAccountIds lbReAccounts[IS_COUNT];

class lbReDial : public wxDialog {
public:
    // Builds the dialog for an incoming or outgoing invoice over the entry
    // window's line list, then loads the remembered accounts (loadIni).
    lbReDial(wxWindow* parent, lbRows* lines, bool incoming);

    // Puts the remembered accounts of "REAKonten.conf" into the account fields.
    void loadIni();

    bool incoming() const { return m_incoming; }
    bool computed() const { return m_computed; }
    // An amount typed (net or gross of either rate) and not yet written
    // into the line list.
    bool hasTypedAmounts() const;

    // Background of the dialog for each kind of invoice.
    static wxColour background(bool incoming);

    // "E-Rechnung laden…": asks for the file, then loadEInvoice. False when
    // the user cancelled or the file was not loaded.
    bool chooseEInvoice();
    // Reads an e-invoice (XML or PDF) into the fields: the invoice date as
    // the booking date and "Eingang", net and tax of 19 % and 7 % as the
    // invoice gives them, the voucher's name in "Belege" as "Beleg" (the
    // file is kept there when the entry window saves the record), the
    // seller as "Name ", the supplier account remembered for the seller's
    // VAT id, "Gutschrift" for a credit note; then "in Liste schreiben"
    // writes the lines. A file that cannot be booked automatically, or was
    // booked before, is named in a message and nothing changes. False then.
    bool loadEInvoice(const wxString& path);

private:
    wxTextCtrl* text(int id) const;
    void buildGrid();
    // "Berechnen" on the fields: true when the amounts were computed.
    bool compute();
    // Writes the booking lines into the line list; false when the user
    // chose to keep the lines there or the amounts could not be computed.
    bool readLine();
    void close();

    void OnKoNN(wxCommandEvent& event);
    void OnBere(wxCommandEvent& event);
    void OnSavDa(wxCommandEvent& event);
    void OnEnd(wxCommandEvent& event);
    void OnCalDa(wxCommandEvent& event);
    void OnBela(wxCommandEvent& event);
    void OnInvoiceCal(wxCommandEvent& event);
    void OnEInvoice(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    lbRows* m_lines;
    bool m_incoming;
    bool m_computed = false;
    lbVatRate m_rate19{19}, m_rate7{7};
    // The seller's VAT id of the e-invoice loaded, while its supplier
    // account is not remembered: the first supplier account picked is.
    wxString m_unknownSupplierVatId;
    // The e-invoice loaded: handed to the entry window with the lines, which
    // keeps it in "Belege" when it saves them.
    lbPendingVoucher m_voucher;

    wxDECLARE_EVENT_TABLE();
};
