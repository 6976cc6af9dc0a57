/*
 * Runs the dialog that turns an incoming or outgoing invoice into booking lines in the list handed
 * to the constructor. buildGrid creates the controls, then loadIni settles the account fields.
 * Amounts arrive either typed, through compute, or from a file, through loadEInvoice; both paths
 * leave them in m_rate19 and m_rate7, and m_computed tells whether they may be written. OnSavDa
 * checks the invoice date, lets readLine replace the list, and then passes the date and the file
 * of a loaded e-invoice to the entry window before the dialog closes.
 */
#include "gui/entry/lbReDial.h"

#include "core/app/lbFu.h"
#include "core/entry/lbBookingDate.h"
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbEInvoiceBooking.h"
#include "core/posting/lbIni.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbCents.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "gui/accounts/lbConWin.h"
#include "gui/accounts/lbKList.h"
#include "gui/app/lbDialogs.h"
#include "gui/entry/lbDateD.h"
#include "gui/entry/lbFaWin.h"
#include "gui/posting/lbKoNuD.h"
#include "gui/statements/lbAssignDia.h"
#include "gui/store/lbFileDialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Each row holds the button, the number field and the name field of one account. The rows are
// indexed by the IS_ slot constants, so their order must follow those constants. The button
// numbers appear again in the event table and have to be changed in both places.
const lbReAccountIds lbReAccounts[IS_COUNT] = {
    {371, 443, 444}, // debit 19 %
    {372, 446, 447}, // credit 19 %
    {379, 451, 452}, // debit 7 %
    {380, 454, 455}, // credit 7 %
    {542, 543, 544}, // tax 19 %
    {546, 547, 548}, // tax 7 %
};

namespace {

// The chart the dialog proposes from and takes names from: the accounts
// window's list (with what was typed there and not saved), else the list
// the account index was read from.
const lbRows* chartRows() {
    if (gConWi && gConWi->list())
        return gConWi->list();
    // Null when neither list is there. buildGrid then starts from lbInvoiceDefault, while loadIni
    // and readLine leave the names as they stand.
    return lbF && lbF->ini ? lbF->ini->accountList() : nullptr;
}

void showMessage(const wxString& text) {
    lbMessage(text, lbInvoiceTitle);
}

// The amount fields of a rate: net, tax, gross, then debit and credit amount.
struct RateIds {
    int net, tax, gross, debit, credit;
};
// One set of field numbers per rate lets compute, readLine and loadEInvoice run the same steps for
// 19 % and 7 %.
constexpr RateIds kRate19{lbID_RE_NET19, lbID_RE_TAX19, lbID_RE_GROSS19, lbID_RE_DEBIT19, lbID_RE_CREDIT19};
constexpr RateIds kRate7{lbID_RE_NET7, lbID_RE_TAX7, lbID_RE_GROSS7, lbID_RE_DEBIT7, lbID_RE_CREDIT7};

const wxSize kWide(190, 25);

} // namespace

// The six account buttons share OnKoNN, which tells them apart by their number. A button missing
// here would do nothing when clicked.
wxBEGIN_EVENT_TABLE(lbReDial, wxDialog)
    EVT_BUTTON(371, lbReDial::OnKoNN)
    EVT_BUTTON(372, lbReDial::OnKoNN)
    EVT_BUTTON(379, lbReDial::OnKoNN)
    EVT_BUTTON(380, lbReDial::OnKoNN)
    EVT_BUTTON(542, lbReDial::OnKoNN)
    EVT_BUTTON(546, lbReDial::OnKoNN)
    EVT_BUTTON(lbID_RE_COMPUTE, lbReDial::OnBere)
    EVT_BUTTON(lbID_RE_WRITE, lbReDial::OnSavDa)
    EVT_BUTTON(lbID_RE_END, lbReDial::OnEnd)
    EVT_BUTTON(lbID_RE_DATE_BTN, lbReDial::OnCalDa)
    EVT_BUTTON(lbID_RE_VOUCHER_BTN, lbReDial::OnBela)
    EVT_BUTTON(lbID_RE_INVOICE_CAL, lbReDial::OnInvoiceCal)
    EVT_BUTTON(lbID_RE_EINVOICE, lbReDial::OnEInvoice)
    EVT_CLOSE(lbReDial::OnClose)
wxEND_EVENT_TABLE()

wxColour lbReDial::background(bool incoming) {
    return incoming ? wxColour(255, 221, 170) : wxColour(204, 255, 204);
}

// The order matters: loadIni reads and writes fields that buildGrid creates, and the dialog is
// placed only after buildGrid has settled its size. The lines pointer is kept and written to later
// by readLine, so the list must still exist then.
lbReDial::lbReDial(wxWindow* parent, lbRows* lines, bool incoming)
    : wxDialog(parent, wxID_ANY, wxString(incoming ? "Ein" : "Aus") + "gangsrechnung buchen",
               wxDefaultPosition, wxSize(480, 610)),
      m_lines(lines), m_incoming(incoming) {
    SetBackgroundColour(background(incoming));
    buildGrid();
    loadIni();
    lbPlaceDialog(this);
}

// Gives null when no text field has this number. The callers use the result directly, so each
// number they pass must belong to a field made in buildGrid.
wxTextCtrl* lbReDial::text(int id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(id));
}

// Lays the controls out on a grid four columns wide, in two halves of two columns. A
// wxGridBagSizer does not accept two items on the same cell, so an inserted row means moving all
// the row numbers below it.
void lbReDial::buildGrid() {
    auto* grid = new wxGridBagSizer(5, 4);
    auto label = [&](const wxString& s, int row, int col, int span = 2) {
        grid->Add(new wxStaticText(this, wxID_ANY, s), wxGBPosition(row, col), wxGBSpan(1, span),
                  wxALIGN_CENTER_VERTICAL);
    };
    auto field = [&](int id, const wxString& value, const wxSize& size, long style = 0) {
        return new wxTextCtrl(this, id, value, wxDefaultPosition, size, style);
    };
    auto wide = [&](wxWindow* w, int row, int col) { grid->Add(w, wxGBPosition(row, col), wxGBSpan(1, 2)); };
    const long amount = wxTE_RIGHT;
    // Tax, debit and credit are derived from the amounts, so they are read-only; net and gross
    // stay open for typing.
    const long shown = wxTE_RIGHT | wxTE_READONLY;

    label("Rechnung ", 0, 0);
    // The invoice date: the record is booked on it.
    auto* dated = new wxBoxSizer(wxHORIZONTAL);
    dated->Add(new wxStaticText(this, wxID_ANY, "Rechnungsdatum "), 0, wxALIGN_CENTER_VERTICAL);
    auto* invoiceDate = field(lbID_RE_INVOICE_DATE, lbNow().Format("%d.%m.%Y"), wxDefaultSize);
    // The sample text is one digit longer than a date such as 31.12.2024, which leaves a little
    // room beside the last digit.
    invoiceDate->SetMinSize(
        wxSize(invoiceDate->GetSizeFromTextSize(invoiceDate->GetTextExtent("00.00.00000")).GetWidth(), -1));
    dated->Add(invoiceDate, 0, wxALIGN_CENTER_VERTICAL);
    dated->AddSpacer(2);
    dated->Add(
        new wxButton(this, lbID_RE_INVOICE_CAL, "<>", wxDefaultPosition, wxSize(24, -1), wxBU_EXACTFIT), 0,
        wxALIGN_CENTER_VERTICAL);
    grid->Add(dated, wxGBPosition(0, 2), wxGBSpan(1, 2));
    label("Name ", 1, 0);
    wide(field(lbID_RE_NAME, m_incoming ? "Eingangsrechnung" : "Ausgangsrechnung", kWide), 1, 2);
    label("Netto 19%", 2, 0);
    wide(field(lbID_RE_NET19, "", kWide, amount), 2, 2);
    label("Netto 7%", 3, 0);
    wide(field(lbID_RE_NET7, "", kWide, amount), 3, 2);

    // Voucher date and voucher, each under its label with a "<>" button.
    auto labelled = [&](const wxString& s, int button, int col) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(new wxStaticText(this, wxID_ANY, s), 0, wxALIGN_CENTER_VERTICAL);
        box->Add(new wxButton(this, button, "<>", wxDefaultPosition, wxSize(50, -1)));
        grid->Add(box, wxGBPosition(4, col), wxGBSpan(1, 2));
    };
    labelled("Eingang ", lbID_RE_DATE_BTN, 0);
    labelled("Beleg ", lbID_RE_VOUCHER_BTN, 2);
    wide(field(lbID_RE_DATE, "...", kWide), 5, 0);
    wide(field(lbID_RE_VOUCHER, "...", kWide), 5, 2);

    // Account rows: the button, then number and name, then the amount.
    auto account = [&](int slot, int row, int col) {
        const lbReAccountIds& ids = lbReAccounts[slot];
        const lbRows* chart = chartRows();
        // This is only the starting value: loadIni passes it on to lbLoadInvoiceAccounts, which
        // may put a remembered account in its place.
        const lbInvoiceAccount start =
            chart ? lbInvoiceProposal(m_incoming, slot, *chart) : lbInvoiceDefault(m_incoming, slot);
        wide(new wxButton(this, ids.button, lbInvoiceButtonLabel(m_incoming, slot), wxDefaultPosition, kWide),
             row, col);
        grid->Add(field(ids.number, start.number, wxSize(50, 25)), wxGBPosition(row + 1, col));
        grid->Add(field(ids.name, start.name, wxSize(140, 25)), wxGBPosition(row + 1, col + 1));
    };
    account(IS_DEBIT19, 6, 0);
    account(IS_CREDIT19, 6, 2);
    wide(field(lbID_RE_DEBIT19, "", kWide, shown), 8, 0);
    wide(field(lbID_RE_CREDIT19, "", kWide, shown), 8, 2);
    account(IS_DEBIT7, 9, 0);
    account(IS_CREDIT7, 9, 2);
    wide(field(lbID_RE_DEBIT7, "", kWide, shown), 11, 0);
    wide(field(lbID_RE_CREDIT7, "", kWide, shown), 11, 2);
    account(IS_TAX19, 12, 0);
    account(IS_TAX7, 12, 2);

    // Tax and gross: a label with its field in each half.
    auto sum = [&](const wxString& s, int id, long style, int row, int col) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(new wxStaticText(this, wxID_ANY, s), 0, wxALIGN_CENTER_VERTICAL);
        box->AddStretchSpacer();
        box->Add(field(id, "", wxSize(110, 25), style));
        grid->Add(box, wxGBPosition(row, col), wxGBSpan(1, 2), wxEXPAND);
    };
    sum(" St. 19%:", lbID_RE_TAX19, shown, 14, 0);
    sum("St. 7%:", lbID_RE_TAX7, shown, 14, 2);
    sum(" Brutto 19%:", lbID_RE_GROSS19, amount, 15, 0);
    sum(" Brutto 7%:", lbID_RE_GROSS7, amount, 15, 2);

    wide(new wxButton(this, lbID_RE_COMPUTE, "Berechnen", wxDefaultPosition, kWide), 16, 0);
    wide(new wxButton(this, lbID_RE_WRITE, "in Liste schreiben", wxDefaultPosition, kWide), 16, 2);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // These three controls exist only for incoming invoices. Code shared by both kinds therefore
    // looks them up with FindWindow and tests the result before using it.
    if (m_incoming) {
        // An incoming e-invoice fills the fields; a credit note books the reverse.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxButton(this, lbID_RE_EINVOICE, wxString::FromUTF8("E-Rechnung laden…"),
                              wxDefaultPosition, kWide));
        row->AddSpacer(12);
        row->Add(new wxCheckBox(this, lbID_RE_CREDIT, "Gutschrift (umgekehrt buchen)"), 0,
                 wxALIGN_CENTER_VERTICAL);
        top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 8);
        top->Add(new wxStaticText(this, lbID_RE_EINVOICE_INFO, wxString()), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    }
    top->Add(grid, 0, wxALL, 8);
    top->AddSpacer(25);
    top->Add(new wxButton(this, lbID_RE_END, "Beenden"), 0, wxLEFT | wxBOTTOM, 8);
    SetSizer(top);
    // The theme's controls may need more room than 480 x 610.
    const wxSize need = top->ComputeFittingWindowSize(this);
    // The size is raised in each direction separately: a need of 520 x 600 gives 520 x 610.
    SetSize(wxSize(std::max(480, need.GetWidth()), std::max(610, need.GetHeight())));
}

// Reads the starting accounts back from the fields, lets lbLoadInvoiceAccounts work on that array
// and writes the result into the fields again. A slot it does not touch thus keeps its proposal.
void lbReDial::loadIni() {
    lbInvoiceAccount accounts[IS_COUNT];
    for (int slot = 0; slot < IS_COUNT; ++slot)
        accounts[slot] = {text(lbReAccounts[slot].number)->GetValue(),
                          text(lbReAccounts[slot].name)->GetValue()};
    lbLoadInvoiceAccounts(m_incoming, accounts);
    // Remembered accounts show the chart's own names as well.
    if (const lbRows* chart = chartRows())
        lbInvoiceChartNames(accounts, *chart);
    for (int slot = 0; slot < IS_COUNT; ++slot) {
        // ChangeValue, unlike SetValue, sends no text event, so filling the fields by program does
        // not look like typing.
        text(lbReAccounts[slot].number)->ChangeValue(accounts[slot].number);
        text(lbReAccounts[slot].name)->ChangeValue(accounts[slot].name);
    }
}

// Looks only at net and gross, the amounts a user can type. Blanks around a text are stripped, so
// a field holding nothing but spaces counts as empty.
bool lbReDial::hasTypedAmounts() const {
    for (int id : {kRate19.net, kRate19.gross, kRate7.net, kRate7.gross})
        if (!text(id)->GetValue().Strip(wxString::both).empty())
            return true;
    return false;
}

// Hands the texts of both rates to lbComputeInvoice, which works on m_rate19 and m_rate7, and
// shows the texts it leaves in t19 and t7. Returns true only for IC_DONE, the one result that also
// permits writing.
bool lbReDial::compute() {
    lbVatTexts t19{text(kRate19.net)->GetValue(), text(kRate19.tax)->GetValue(),
                   text(kRate19.gross)->GetValue()};
    lbVatTexts t7{text(kRate7.net)->GetValue(), text(kRate7.tax)->GetValue(), text(kRate7.gross)->GetValue()};
    wxString message;
    const int result = lbComputeInvoice(m_rate19, m_rate7, t19, t7, message);
    // With an unreadable amount the fields keep what was typed, so that the user can correct it.
    if (result != IC_UNREADABLE) {
        auto show = [&](const RateIds& ids, const lbVatTexts& t, const lbVatRate& rate) {
            text(ids.net)->ChangeValue(t.net);
            text(ids.tax)->ChangeValue(t.tax);
            text(ids.gross)->ChangeValue(t.gross);
            // The sides of the rate's line as the booking lines will have them.
            const bool on = rate.entered();
            // Debit and credit come from the same figures that readLine later puts into the lines.
            // A rate without an entry shows empty fields instead of a zero amount.
            const lbInvoiceSides sides =
                lbInvoiceRateSides(m_incoming, rate.amounts().net, rate.amounts().gross);
            text(ids.debit)->ChangeValue(on ? lbFormatCents(sides.debit) : wxString());
            text(ids.credit)->ChangeValue(on ? lbFormatCents(sides.credit) : wxString());
        };
        show(kRate19, t19, m_rate19);
        show(kRate7, t7, m_rate7);
    }
    // Set on each outcome, so a failed computation also withdraws the permission left by an
    // earlier successful one.
    m_computed = result == IC_DONE;
    if (!message.empty())
        showMessage(message);
    return m_computed;
}

// Replaces the line list by the lines of this invoice and empties the amounts. Returns false, with
// the list untouched, when a new computation fails or the user declines the replacement; OnSavDa
// then keeps the dialog open.
bool lbReDial::readLine() {
    // Amounts edited since the last computation are computed again first; otherwise the lines
    // would carry the old figures while the fields show new ones. Tax needs no comparison because
    // it cannot be typed.
    const bool changed =
        m_rate19.changedSince(text(kRate19.net)->GetValue(), text(kRate19.gross)->GetValue()) ||
        m_rate7.changedSince(text(kRate7.net)->GetValue(), text(kRate7.gross)->GetValue());
    if (changed && !compute())
        return false;
    if (m_lines->rowCount() > 0) {
        if (!lbAskYes(wxString::FromUTF8("Die Zeilen im Buchungssatz werden ersetzt.\nFortfahren?"),
                      lbInvoiceTitle))
            return false;
    }

    lbInvoice invoice;
    invoice.incoming = m_incoming;
    for (int slot = 0; slot < IS_COUNT; ++slot)
        invoice.accounts[slot] = {text(lbReAccounts[slot].number)->GetValue(),
                                  text(lbReAccounts[slot].name)->GetValue()};
    // One account, one name in the journal: the chart's.
    if (const lbRows* chartList = chartRows())
        lbInvoiceChartNames(invoice.accounts, *chartList);
    invoice.rate19 = m_rate19.amounts();
    invoice.rate7 = m_rate7.amounts();
    invoice.date = text(lbID_RE_DATE)->GetValue();
    invoice.voucher = text(lbID_RE_VOUCHER)->GetValue();
    invoice.remark = text(lbID_RE_NAME)->GetValue();
    // The check box is missing for outgoing invoices; the cast then gives null and reverse keeps
    // its initial value.
    if (auto* credit = dynamic_cast<wxCheckBox*>(FindWindow(lbID_RE_CREDIT)))
        invoice.reverse = credit->GetValue();
    std::vector<lbChartEntry> chart;
    lbInvoiceLines(invoice, *m_lines, &chart);

    // Emptying the amounts together with both rates and the flag means the same invoice cannot be
    // written twice, and hasTypedAmounts no longer reports anything typed.
    for (const RateIds& ids : {kRate19, kRate7})
        for (int id : {ids.net, ids.tax, ids.gross, ids.debit, ids.credit})
            text(id)->ChangeValue(wxString());
    m_rate19.reset();
    m_rate7.reset();
    m_computed = false;

    // Accounts of the lines that the chart does not have yet are added.
    bool added = false;
    if (gConWi)
        for (const lbChartEntry& e : chart)
            added = gConWi->insertKN(e.number, e.name, e.type) || added;
    // In the loop above insertKN stands left of the "||" so that it runs for each entry. The other
    // way round, the first account added would keep the following ones from being inserted. The
    // list is saved once, after the loop.
    if (added) {
        gConWi->saveList();
        std::vector<lbStAccount> created;
        for (const lbChartEntry& e : chart)
            created.push_back({e.number, e.name, e.type});
        lbOfferAssignment(this, created);
    }
    return true;
}

// Destroy on a top-level window defers the deletion until pending events are handled, so the
// button handler that called this can still return. The dialog must have been created with new,
// and is hidden at once.
void lbReDial::close() {
    Hide();
    Destroy();
}

// Finds the slot whose button was clicked and fills that slot's fields. A click on 379, for
// example, matches the row {379, 451, 452}, so the chosen account goes into the fields 451 and
// 452.
void lbReDial::OnKoNN(wxCommandEvent& event) {
    for (int slot = 0; slot < IS_COUNT; ++slot) {
        const lbReAccountIds& ids = lbReAccounts[slot];
        if (ids.button != event.GetId())
            continue;
        // When no account was picked, nothing is remembered either.
        if (!lbPickAccount(this, text(ids.number), text(ids.name)))
            return;
        wxString path;
        // The seller's number is set only after an e-invoice without a remembered supplier account
        // was loaded. In all other cases the choice is remembered for the slot, further below.
        if ((slot == IS_CREDIT19 || slot == IS_CREDIT7) && !m_unknownSupplierVatId.empty()) {
            // The supplier of the e-invoice loaded: remembered for its seller
            // (not as the dialog's default), on both rates.
            const lbInvoiceAccount supplier{text(ids.number)->GetValue(), text(ids.name)->GetValue()};
            for (int other : {IS_CREDIT19, IS_CREDIT7}) {
                text(lbReAccounts[other].number)->ChangeValue(supplier.number);
                text(lbReAccounts[other].name)->ChangeValue(supplier.name);
            }
            // The number is cleared only on success, so after a failed write the next choice tries
            // again. A path is filled in when there is a file to name in the error message;
            // without one the failure stays silent.
            if (lbRememberSupplierAccount(m_unknownSupplierVatId, supplier, &path))
                m_unknownSupplierVatId.clear();
            else if (!path.empty())
                showMessage(lbWriteErrorText(path));
            return;
        }
        if (!lbRememberInvoiceAccount(m_incoming, slot,
                                      {text(ids.number)->GetValue(), text(ids.name)->GetValue()}, &path) &&
            !path.empty())
            showMessage(lbWriteErrorText(path));
        return;
    }
}

void lbReDial::OnBere(wxCommandEvent&) {
    compute();
}

// Writes the invoice and closes the dialog. The date is checked before readLine, because after it
// the line list would already be replaced. Without computed amounts the date does not matter and
// the dialog just closes.
void lbReDial::OnSavDa(wxCommandEvent&) {
    // The invoice date must be one that can be booked; asked about (long
    // ago) only when the record is saved.
    const wxString date = text(lbID_RE_INVOICE_DATE)->GetValue();
    const lbBookingDay day = lbReadBookingDate(date);
    if (m_computed && (day.check == lbDateInvalid || day.check == lbDateFuture)) {
        showMessage(lbBookingDateMessage(day, date));
        text(lbID_RE_INVOICE_DATE)->SetFocus();
        return;
    }
    // Without "Berechnen" since the last writing nothing is written.
    const bool written = m_computed;
    // The flag had to be copied before this call, since readLine resets m_computed once the lines
    // are written.
    if (m_computed && !readLine())
        return;
    // The entry window gets the date only after its lines have been replaced, so a declined
    // replacement leaves its booking date alone. With a parent of another class the lines are
    // written but neither date nor voucher is passed on.
    if (auto* entry = dynamic_cast<lbFaWin*>(GetParent()); entry && written) {
        entry->setBookingDate(date);
        // The name is filled only by loadEInvoice. The voucher, including the bytes of the file,
        // is moved to the entry window, which keeps it until the record is saved.
        if (!m_voucher.name.empty())
            entry->addPendingVoucher(std::move(m_voucher));
    }
    close();
}

void lbReDial::OnEnd(wxCommandEvent&) {
    close();
}

void lbReDial::OnClose(wxCloseEvent&) {
    close();
}

void lbReDial::OnCalDa(wxCommandEvent&) {
    lbPickDateInto(this, text(lbID_RE_DATE));
}

void lbReDial::OnInvoiceCal(wxCommandEvent&) {
    lbPickDateInto(this, text(lbID_RE_INVOICE_DATE));
}

void lbReDial::OnEInvoice(wxCommandEvent&) {
    chooseEInvoice();
}

// Returns false on cancel as well as on a failed load, so a caller cannot tell the two apart by
// the result.
bool lbReDial::chooseEInvoice() {
    wxFileDialog chooser(this, "E-Rechnung laden", wxString(), wxString(),
                         "E-Rechnungen (*.xml, *.pdf)|*.xml;*.XML;*.pdf;*.PDF|Alle Dateien|*",
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    return loadEInvoice(chooser.GetPath());
}

// Fills the dialog from an e-invoice file and leaves it ready for writing. Without a database or
// with a file that is not ready for booking it shows a message and returns false before any field
// is changed.
bool lbReDial::loadEInvoice(const wxString& path) {
    const wxString db = lbDatabasePath();
    if (db.empty()) {
        lbMessage(lbLineMessage(lbLineNoDatabase), lbEInvoiceTitle);
        return false;
    }
    lbEInvoiceLoad load = lbLoadEInvoice(db, path, true);
    if (load.state != lbEInvoiceLoad::Ready) {
        lbMessage(load.message, lbEInvoiceTitle);
        return false;
    }
    lbInvoice invoice;
    // The accounts now in the fields serve as the starting point, so lbFillInvoice can replace
    // single ones.
    for (int slot = 0; slot < IS_COUNT; ++slot)
        invoice.accounts[slot] = {text(lbReAccounts[slot].number)->GetValue(),
                                  text(lbReAccounts[slot].name)->GetValue()};
    lbFillInvoice(load, invoice);
    // Only the two credit accounts, which stand for the supplier here, are written back; debit and
    // tax accounts stay as the user has them.
    for (int slot : {IS_CREDIT19, IS_CREDIT7}) {
        text(lbReAccounts[slot].number)->ChangeValue(invoice.accounts[slot].number);
        text(lbReAccounts[slot].name)->ChangeValue(invoice.accounts[slot].name);
    }
    text(lbID_RE_INVOICE_DATE)->ChangeValue(invoice.date);
    // The invoice's date goes into both date fields: the one the record is booked on and the one
    // under "Eingang", which the lines carry.
    text(lbID_RE_DATE)->ChangeValue(invoice.date);
    text(lbID_RE_VOUCHER)->ChangeValue(invoice.voucher);
    text(lbID_RE_NAME)->ChangeValue(invoice.remark);
    // The amounts as the invoice states them stand as computed.
    auto take = [&](const RateIds& ids, lbVatRate& rate, const lbVatAmounts& amounts) {
        wxString net, tax, gross;
        // Stores the amounts in the rate and gives back their texts. The sides are derived as in
        // compute, so both ways of entry show debit and credit alike.
        rate.take(amounts, net, tax, gross);
        text(ids.net)->ChangeValue(net);
        text(ids.tax)->ChangeValue(tax);
        text(ids.gross)->ChangeValue(gross);
        const bool on = rate.entered();
        const lbInvoiceSides sides = lbInvoiceRateSides(m_incoming, amounts.net, amounts.gross);
        text(ids.debit)->ChangeValue(on ? lbFormatCents(sides.debit) : wxString());
        text(ids.credit)->ChangeValue(on ? lbFormatCents(sides.credit) : wxString());
    };
    take(kRate19, m_rate19, invoice.rate19);
    take(kRate7, m_rate7, invoice.rate7);
    // Allows "in Liste schreiben" right away, without "Berechnen" first.
    m_computed = true;
    if (auto* credit = dynamic_cast<wxCheckBox*>(FindWindow(lbID_RE_CREDIT)))
        credit->SetValue(invoice.reverse);

    const lbEInvoiceData& d = load.data;
    // Empty when the supplier's account is already remembered or the invoice names no seller
    // number. In both cases OnKoNN treats a chosen credit account as the dialog's default.
    m_unknownSupplierVatId = load.supplierKnown ? wxString() : d.sellerVatId;
    // The file's bytes are moved out, so load.bytes must not be read after this line. A second
    // load replaces the voucher of the first.
    m_voucher = {load.voucher, std::move(load.bytes)};
    wxString info = (load.review.creditNote ? "Gutschrift " : "E-Rechnung ") + d.number + " vom " +
                    d.issueDate + ": netto " + lbDisplayCents(d.net) + ", Umsatzsteuer " +
                    lbDisplayCents(d.vat) + ", brutto " + lbDisplayCents(d.gross) + "\n";
    // The amount due is shown only where it differs from gross: with 119,00 gross and 19,00
    // already paid it reads 100,00.
    if (d.hasDue && d.due != d.gross)
        info += "Zahlbetrag " + lbDisplayCents(d.due) +
                wxString::FromUTF8(" (abzüglich bereits gezahlter Beträge)\n");
    if (load.supplierKnown)
        info += wxString::FromUTF8("Lieferantenkonto gemerkt für ") + d.sellerVatId;
    else if (!d.sellerVatId.empty())
        info += wxString::FromUTF8("Für ") + d.sellerVatId +
                wxString::FromUTF8(" ist kein Lieferantenkonto gemerkt: das gewählte wird gemerkt.");
    else
        info += wxString::FromUTF8("Die Rechnung nennt keine USt-IdNr. des Verkäufers.");
    if (auto* label = FindWindow(lbID_RE_EINVOICE_INFO)) {
        label->SetLabel(info);
        // The dialog grows by the lines of the text where it must.
        const wxSize need = GetSizer()->ComputeFittingWindowSize(this);
        // Taking the larger of present and needed size lets the dialog grow but not shrink, so a
        // size set by the user is not lost when a shorter text arrives.
        SetSize(wxSize(std::max(GetSize().GetWidth(), need.GetWidth()),
                       std::max(GetSize().GetHeight(), need.GetHeight())));
        Layout();
    }
    return true;
}

void lbReDial::OnBela(wxCommandEvent&) {
    lbPickVoucherInto(this, text(lbID_RE_VOUCHER));
}
