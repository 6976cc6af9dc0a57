// Incoming e-invoices: XRechnung and ZUGFeRD/Factur-X read into plain
// figures. Both syntaxes of the European invoice model are read by the local
// names of their elements (the namespace prefixes differ from sender to
// sender): UN/CEFACT CII ("CrossIndustryInvoice") and UBL 2.1 ("Invoice",
// "CreditNote"); a PDF is asked for the CII file it carries (lbPdfAttachment).
// The business terms read are those a booking needs, amounts in exact cents.
// Nothing here books: the review says whether and how the invoice dialog may
// be filled, booking goes through the entry window's save road.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest e-invoice file read (XML or PDF), and the largest XML a PDF may
// carry; the size is looked at before anything is read.
constexpr size_t lbEInvoiceMaxBytes = 32 * 1024 * 1024;

// One row of the VAT breakdown (BG-23).
struct lbEInvoiceTax {
    int64_t base = 0;  // BT-116, cents
    int64_t tax = 0;   // BT-117, cents
    wxString category; // BT-118: S, Z, E, AE, K, G, O, L, M
    int64_t rate = 0;  // BT-119 in hundredths of a percent (19 % = 1900)
    bool hasRate = false;
};

enum class lbEInvoiceSyntax { CII, UBL };

// What was read. Texts are trimmed; an element that is missing leaves its
// text empty.
struct lbEInvoiceData {
    lbEInvoiceSyntax syntax = lbEInvoiceSyntax::CII;
    wxString number;    // BT-1
    wxString issueDate; // BT-2 as "dd.mm.yyyy"
    wxString typeCode;  // BT-3: 380 invoice, 381 credit note, 384 corrected invoice, ...
    wxString currency;  // BT-5
    wxString sellerName, sellerVatId, buyerName; // BT-27, BT-31, BT-44
    int64_t net = 0;                             // BT-109
    int64_t vat = 0;                             // BT-110 (0 when the invoice has none)
    int64_t gross = 0;                           // BT-112
    int64_t due = 0;                             // BT-115
    bool hasDue = false;
    std::vector<lbEInvoiceTax> taxes; // BG-23, in the order of the file
};

// Where the figures came from: the file as a whole, or the attachment of a PDF.
struct lbEInvoiceSource {
    bool pdf = false;
    wxString attachment; // the embedded file's name ("factur-x.xml", ...)
    std::string bytes;   // the file's bytes as read (the voucher to keep)
};

// An amount of the file ("687.28", "275", "-225.14") in cents: digits with a
// decimal point and at most two decimals (more only when they are zeros),
// a leading minus, blanks around it; at most 12 digits before the point
// (as many as a booking record takes).
// False for anything else ("1,5", "1e3", "1.234").
bool lbParseXmlAmount(const wxString& text, int64_t& cents);
// A percentage ("19", "7.00", "19.5") in hundredths; false as above, and
// for more than 100 %.
bool lbParseXmlPercent(const wxString& text, int64_t& hundredths);

// Reads the XML of an e-invoice. The guard limits size, depth and element
// count and refuses a document type declaration (entities) before the
// parser sees the bytes; the texts of attached documents (binary objects)
// are left out unread. False with a German message for anything that is
// not a readable e-invoice of either syntax: not XML, another document, a
// missing invoice number, date, total or VAT breakdown, an amount that is
// no amount.
bool lbReadEInvoiceXml(const std::string& bytes, lbEInvoiceData& data, wxString& message);

// Reads an e-invoice file: a PDF (its first bytes say "%PDF-") is asked for
// its CII attachment, anything else is read as XML. A file larger than
// lbEInvoiceMaxBytes is not read. False with a German message naming the
// file's name.
bool lbReadEInvoiceFile(const wxString& path, lbEInvoiceData& data, lbEInvoiceSource& source,
                        wxString& message);

// ---- checks -----------------------------------------------------------------

// One check of the invoice's own figures, as lodo-cli prints it.
struct lbEInvoiceCheckLine {
    wxString text; // "Summe BT-116 = BT-109: 473,00 = 473,00" (see lbReviewEInvoice's shown)
    bool ok = true;
};

// What the checks say and what may be booked.
struct lbEInvoiceReview {
    std::vector<lbEInvoiceCheckLine> checks;
    bool figuresOk = false;  // every arithmetic check passed
    bool bookable = false;   // figuresOk, and booked by the invoice dialog as it is
    wxString refusal;        // why not, in German (empty when bookable)
    bool creditNote = false; // booked the reverse way (a credit note, or an invoice of negative amounts)
    // The amounts for the dialog (positive): net and tax of 19 % and 7 %.
    int64_t net19 = 0, tax19 = 0, net7 = 0, tax7 = 0;
};

// Own checks before anything is proposed: Σ BT-116 = BT-109, Σ BT-117 =
// BT-110, BT-109 + BT-110 = BT-112, and for every row |BT-116 × BT-119 / 100
// − BT-117| ≤ 0,01. An invoice that passes is bookable only when it is in
// euros, an invoice (380), corrected invoice (384) or credit note (381), and
// every row with an amount is of category S at 19 % or 7 % (its rows of one
// sign); otherwise refusal names what is not booked automatically (reverse
// charge AE, intra-EU K, exempt E, zero Z, ... with their German names).
// The texts name amounts as lodo-cli prints them ("1234,50"); shown: with
// thousands points ("1.234,50"), for a window.
lbEInvoiceReview lbReviewEInvoice(const lbEInvoiceData& data, bool shown = false);

// German name of a VAT category ("Umkehrung der Steuerschuldnerschaft (§ 13b
// UStG)" for AE); the code itself for an unknown one.
wxString lbVatCategoryName(const wxString& code);
// German name of a document type ("Rechnung" for 380); empty for an unknown one.
wxString lbDocumentTypeName(const wxString& code);

// Title of the messages about e-invoices.
extern const wchar_t* const lbEInvoiceTitle; // "E-Rechnung"
