// lodo-cli einvoice: an incoming e-invoice (XRechnung, ZUGFeRD/Factur-X as
// XML or PDF) read and checked as "Re. ein" reads it; with --book it is
// booked as the invoice dialog books it, through the entry window's save
// road, with its voucher kept in "Belege".
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbEInvoiceBooking.h"
#include "core/store/lbCents.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

namespace {

// An empty field prints as "-", so its label still stands in the output. The invoice number and
// the issue date are printed without this.
wxString orDash(const wxString& text) {
    return text.empty() ? wxString("-") : text;
}

// What was read, as label and value lines.
wxString figures(const lbEInvoiceLoad& load, const wxString& file) {
    const lbEInvoiceData& d = load.data;
    // Two syntaxes are told apart here: whatever is not CII is printed as UBL.
    const wxString syntax = d.syntax == lbEInvoiceSyntax::CII ? "UN/CEFACT CII" : "UBL";
    wxString text =
        "Datei: " + file +
        (load.pdf ? " (PDF, Anhang " + load.attachment + ", " + syntax + ")" : " (" + syntax + ")") + "\n";
    // A type code without a known name gives an empty text; then the code is printed alone.
    const wxString type = lbDocumentTypeName(d.typeCode);
    const std::pair<const char*, wxString> lines[] = {
        {"Rechnungsnummer (BT-1)", d.number},
        {"Rechnungsdatum (BT-2)", d.issueDate},
        {"Art (BT-3)", d.typeCode + (type.empty() ? wxString() : " " + type)},
        {"Währung (BT-5)", orDash(d.currency)},
        {"Verkäufer (BT-27)", orDash(d.sellerName)},
        {"USt-IdNr. des Verkäufers (BT-31)", orDash(d.sellerVatId)},
        {"Käufer (BT-44)", orDash(d.buyerName)},
        {"Netto (BT-109)", lbFormatCents(d.net)},
        {"Umsatzsteuer (BT-110)", lbFormatCents(d.vat)},
        {"Brutto (BT-112)", lbFormatCents(d.gross)},
        {"Zahlbetrag (BT-115)", d.hasDue ? lbFormatCents(d.due) : wxString("-")},
    };
    for (const auto& [label, value] : lines)
        text += U(label) + ": " + value + "\n";
    text += U("Steueraufschlüsselung (BG-23):\n");
    // The rate goes through the formatter for cents, so it counts hundredths of a percent: 1900
    // stands for 19 percent. An entry without a rate shows its category alone.
    for (const lbEInvoiceTax& t : d.taxes)
        text += "  " + t.category +
                (t.hasRate ? wxString::Format(" %s %%", lbFormatCents(t.rate)) : wxString()) + ": Basis " +
                lbFormatCents(t.base) + ", Steuer " + lbFormatCents(t.tax) + "\n";
    text += U("Prüfungen:\n");
    for (const lbEInvoiceCheckLine& c : load.review.checks)
        text += "  " + c.text + (c.ok ? "  ok" : "  FEHLER") + "\n";
    return text;
}

// The account of a number in the index, or empty when it has none.
bool indexed(const wxString& number, lbInvoiceAccount& account) {
    // The account is filled in even when the result is false, with the number and an empty name,
    // so a caller must not use it then. The name comes from the account index, so loadAccounts has
    // to run first.
    account.number = number;
    account.name = lbAccountNameOf(number);
    return !account.name.empty();
}

} // namespace

// Reads the invoice, prints its figures and, with --book, posts it. Wrong options end with
// lbCliUsage before the database is locked or the invoice loaded; an invoice that cannot be
// booked, an unknown account or a failed save ends with lbCliRefused.
int lbCliEInvoice(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    wxString error;
    const bool book = args.has("--book");
    // An option given with an empty value is refused here, so that below has() also means that
    // there is a number to look up.
    if ((book && args.text("--book").empty()) ||
        (args.has("--supplier") && args.text("--supplier").empty())) {
        lbCliWrite(io.err, U("Die Optionen --book und --supplier brauchen eine Kontonummer.\n"));
        return lbCliUsage;
    }
    if (args.has("--supplier") && !book) {
        lbCliWrite(io.err, U("--supplier gilt nur mit --book.\n"));
        return lbCliUsage;
    }
    // Takes the second positional argument without counting, so the command line must already be
    // known to have two.
    const wxString path = args.positional[1];
    const wxString file = wxFileName(path).GetFullName();

    // A booking holds the database for its run; reading takes no lock.
    std::unique_ptr<lbCliWriteAccess> access;
    if (book) {
        access = std::make_unique<lbCliWriteAccess>(dir, io);
        if (!access->ok())
            return lbCliRefused;
    } else {
        lbCliNoteUnfinishedPosting(dir, io);
    }
    // Declared after access and so destroyed before it: the database leaves the registry while the
    // lock is still held.
    lbCliBooks books(dir);

    lbEInvoiceLoad load = lbLoadEInvoice(dir, path);
    // Printed before the state is looked at, so that an invoice which was read but cannot be
    // booked still shows its figures and the checks it failed. Without an invoice number there is
    // nothing to show.
    if (!load.data.number.empty())
        lbCliWrite(io.out, figures(load, file));
    if (load.state != lbEInvoiceLoad::Ready) {
        lbCliWrite(io.err, load.message + "\n");
        return lbCliRefused;
    }

    // The accounts as the invoice dialog starts with them: the remembered
    // ones of "Re. ein", the supplier remembered for the seller's VAT id.
    lbInvoice invoice;
    // The order counts: the defaults fill every slot, the remembered accounts are loaded over
    // them, and lbFillInvoice comes last with what the loaded invoice brings.
    for (int slot = 0; slot < IS_COUNT; ++slot)
        invoice.accounts[slot] = lbInvoiceDefault(true, slot);
    lbLoadInvoiceAccounts(true, invoice.accounts);
    lbFillInvoice(load, invoice);
    const wxString vatId = load.data.sellerVatId;
    // Only a text for the user, no input to the booking. A seller without a VAT id gets a note of
    // its own, because a supplier account can be remembered only under such an id.
    wxString supplierNote = load.supplierKnown ? U("gemerkt für ") + vatId
                            : vatId.empty()    ? U("die Rechnung nennt keine USt-IdNr.")
                                               : U("für ") + vatId + U(" ist keines gemerkt");
    // The run without --book ends here, before the account list is loaded. "Buchbar: ja" holds
    // because every state but Ready has already returned.
    if (!book) {
        lbCliWrite(io.out, U("Buchbar: ja") +
                               (load.review.creditNote ? U(" (Gutschrift: umgekehrt gebucht)") : "") +
                               "\nLieferantenkonto: " + invoice.accounts[IS_CREDIT19].number + " " +
                               invoice.accounts[IS_CREDIT19].name + " (" + supplierNote +
                               ")\nBeleg: Belege/" + load.voucher + "\n");
        return lbCliOk;
    }

    // Needed before the first lookup by number below, which goes through the account index.
    if (!books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }
    lbInvoiceAccount expense, supplier;
    if (!indexed(args.text("--book"), expense)) {
        lbCliWrite(io.err, lbUnknownAccountMessage(args.text("--book")) + "\n");
        return lbCliRefused;
    }
    // The one expense account goes into both debit slots, so an invoice with both tax rates is
    // booked on it as a whole. The remaining slots keep the accounts set above.
    invoice.accounts[IS_DEBIT19] = invoice.accounts[IS_DEBIT7] = expense;
    if (args.has("--supplier")) {
        if (!indexed(args.text("--supplier"), supplier)) {
            lbCliWrite(io.err, lbUnknownAccountMessage(args.text("--supplier")) + "\n");
            return lbCliRefused;
        }
        invoice.accounts[IS_CREDIT19] = invoice.accounts[IS_CREDIT7] = supplier;
    }
    lbMemRows record(LF_COUNT);
    lbInvoiceLines(invoice, record);
    wxString unknown;
    // The two accounts named on the command line are known by now, but the others come from
    // defaults or from memory and may be absent from this database's list. The whole record is
    // therefore checked before anything is saved.
    if (!lbAccountsExist(record, &books.ini(), unknown)) {
        lbCliWrite(io.err, lbUnknownAccountMessage(unknown) + "\n");
        return lbCliRefused;
    }
    // The voucher is kept with the record that names it (and only when it
    // is saved); the audit trail takes its hash.
    std::vector<lbPendingVoucher> vouchers{{load.voucher, std::move(load.bytes)}};
    lbMemRows journal(1);
    lbSaveOptions options;
    options.bookingDate = load.data.issueDate;
    options.oldDateConfirmed = true; // the invoice gives the date
    const lbSaveResult result = lbSaveWithVouchers(journal, record, options, vouchers);
    // The name is read back from the list handed to the save, so the output below names the
    // voucher as the save left it. The bytes were moved out of load and must not be read from
    // there again.
    invoice.voucher = vouchers.front().name;
    // A save that gives no reason still prints "nicht gebucht", so a refusal is never silent.
    if (result.state != lbSaveDone) {
        lbCliWrite(io.err, (result.message.empty() ? U("nicht gebucht") : result.message) + "\n");
        return lbCliRefused;
    }
    // A finished save can carry a message too. It goes to the error stream and the command still
    // ends with lbCliOk.
    if (!result.message.empty())
        lbCliWrite(io.err, result.message + "\n");
    // The supplier chosen the first time is remembered for the seller.
    if (args.has("--supplier")) {
        supplierNote = U("mit --supplier gewählt");
        wxString failed;
        // An account already remembered for this seller is not replaced: --supplier then counts
        // for this booking only. A failure to remember is reported but leaves the status alone,
        // since the record is already booked.
        if (!load.supplierKnown && !vatId.empty()) {
            if (lbRememberSupplierAccount(vatId, supplier, &failed))
                supplierNote = U("für ") + vatId + U(" gemerkt");
            else if (!failed.empty())
                lbCliWrite(io.err, U("Das Lieferantenkonto konnte nicht gemerkt werden: ") + failed + "\n");
        }
    }
    wxString text = U("Gebucht am ") + result.stamp + ", Beleg \"Belege/" + invoice.voucher + "\"" +
                    (load.review.creditNote ? U(" (Gutschrift: umgekehrt gebucht)") : "") +
                    "\nLieferantenkonto: " + invoice.accounts[IS_CREDIT19].number + " " +
                    invoice.accounts[IS_CREDIT19].name + " (" + supplierNote + ")\n";
    for (const wxString& line : result.lines)
        text += "  " + line + "\n";
    lbCliWrite(io.out, text);
    return lbCliOk;
}
