// From an e-invoice file to what the invoice dialog ("Re. ein") and lodo-cli
// book: the file read and checked, whether it was booked before (the audit
// trail holds the hash of every voucher file a record named), the supplier
// account remembered per seller's VAT id, and the invoice's figures put into
// an lbInvoice. Loading writes nothing: the voucher is kept in "Belege"
// (under a name from date, seller and number, never over another file; the
// same file a second time is recognised by its SHA-256) when the record
// that names it in its "Beleg" is saved through the entry window's save
// road (lbSaveWithVouchers), so "Belege" holds no copy of an invoice that
// was never booked.
#pragma once

#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbEInvoice.h"

#include <wx/string.h>

#include <string>
#include <vector>

// ---- the voucher --------------------------------------------------------------

// The voucher's file name: "yyyy-mm-dd_Seller_Number.ext" from the issue
// date, the seller's name and the invoice number, each part made of letters,
// digits and "-" (umlauts written as ae, oe, ue, ss; any other run of
// characters one "_"), the name at most 40 and the number at most 40
// characters; ext "pdf" or "xml".
wxString lbVoucherName(const lbEInvoiceData& data, bool pdf);

// The name of the file in the "Belege" directory of db whose bytes are
// bytes (its size compared first, then its SHA-256); empty when none is.
wxString lbFindVoucher(const wxString& db, const std::string& bytes);

// Keeps bytes as a voucher in "Belege" of db: the file already there with
// these bytes, else a new file under name (name_2, name_3 ... when taken;
// a file is never overwritten), written whole and synced before it gets
// its name. stored receives the file name (without directory); created,
// when given, whether a new file was written. False with the German
// write-error message.
bool lbKeepVoucher(const wxString& db, const std::string& bytes, const wxString& name, wxString& stored,
                   wxString& message, bool* created = nullptr);

// The voucher file ("Belege/...") a record of db named whose content had the
// SHA-256 sha256 (hexadecimal), from the audit trail's voucher entries;
// empty when no record named such a file.
wxString lbBookedVoucher(const wxString& db, const std::string& sha256);

// ---- the supplier account -----------------------------------------------------

// The key of a seller's VAT id in "REAKonten.conf": "ER_UST_" followed by
// the id in capitals without blanks, dots and dashes; empty for an id that
// is empty or holds other characters than letters and digits afterwards.
wxString lbSupplierKey(const wxString& vatId);
// The account remembered for the seller's VAT id in the open database; false
// when none is.
bool lbFindSupplierAccount(const wxString& vatId, lbInvoiceAccount& account);
// Remembers number "|" name for the VAT id; false when it could not be
// stored (failedPath, when given, then receives the option file's path;
// empty for an id that has no key or without a database).
bool lbRememberSupplierAccount(const wxString& vatId, const lbInvoiceAccount& account,
                               wxString* failedPath = nullptr);

// ---- loading --------------------------------------------------------------------

// An e-invoice file read for booking.
struct lbEInvoiceLoad {
    enum State {
        Refused, // not read, or not bookable: message says why
        Booked,  // a record named this very file before: message says which voucher
        Ready,   // read and checked: the dialog may be filled
    };
    State state = Refused;
    wxString message;
    lbEInvoiceData data;
    lbEInvoiceReview review;
    bool pdf = false;
    wxString attachment; // the PDF's attachment that was read
    std::string bytes;   // the file's bytes: the voucher
    std::string sha256;  // of the file
    wxString voucher;    // its name in "Belege": the copy already there with these bytes, or the one it
                         // gets when the record is saved
    bool supplierKnown = false;
    lbInvoiceAccount supplier; // remembered for the seller's VAT id
};

// Reads path, refuses a file that a record of db named before (Booked) and
// checks the figures (Refused with the review's refusal when the file is not
// booked automatically). Nothing is written. The supplier account is looked
// up by the seller's VAT id in the open database. shown: the review's texts
// with thousands points, for the invoice dialog (lbReviewEInvoice).
lbEInvoiceLoad lbLoadEInvoice(const wxString& db, const wxString& path, bool shown = false);

// Puts a Ready invoice's figures into invoice: 19 % and 7 % with their net
// and tax as the invoice gives them (the tax is not computed again), the
// issue date as "Eingang", the voucher file as "Beleg", the seller as the
// remark, the reverse booking for a credit note, and the remembered
// supplier account on both credit sides. Accounts not remembered stay as
// they are.
void lbFillInvoice(const lbEInvoiceLoad& load, lbInvoice& invoice);

// "Diese E-Rechnung ist bereits gebucht: Beleg \"Belege/...\"."
wxString lbBookedMessage(const wxString& voucher);

// ---- saving -----------------------------------------------------------------------

// A voucher read (an e-invoice loaded) but not kept yet: the name the
// record's "Beleg" gives it and its bytes.
struct lbPendingVoucher {
    wxString name;
    std::string bytes;
};

// Saves record as lbSaveRecord does, keeping with it the pending vouchers
// whose name stands in the "Beleg" of one of its lines: each is first
// refused when a record named the same bytes before (lbSavePostError, the
// booked message, title lbEInvoiceTitle: nothing is written), then kept in
// "Belege" (lbKeepVoucher; a voucher kept under another name is renamed in
// the record's lines and in pending), so the audit trail takes its hash
// when the record is saved. A voucher that cannot be kept refuses the save
// with the write-error message (lbSavePostError). When the record is not
// saved, the copies this call wrote are removed again; when it is saved,
// pending holds the names the vouchers were kept under.
lbSaveResult lbSaveWithVouchers(lbRows& journal, lbRows& record, const lbSaveOptions& options,
                                std::vector<lbPendingVoucher>& pending);
