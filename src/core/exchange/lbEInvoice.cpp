/*
 * Turns the bytes of an incoming invoice into plain figures, then judges whether they add up and
 * can be booked. lbReadEInvoiceFile loads the file, has the XML taken out of a PDF when it is one,
 * and hands it to lbReadEInvoiceXml. That strips embedded documents, parses under limits and picks
 * readCii or readUbl by the root element. Both fill the caller's lbEInvoiceData through a shared
 * Reader, whose first fault blocks its later steps and becomes the message. lbReviewEInvoice is a
 * separate second step on data that was read successfully: arithmetic first, then the booking
 * rules, with amounts kept as integer cents throughout.
 */
#include "core/exchange/lbEInvoice.h"

#include "core/exchange/lbPdfAttachment.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"
#include "core/store/lbValTest.h"
#include "core/store/lbXmlGuard.h"
#include "core/store/lbXmlNodes.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The extern declaration in the included header gives this const pointer external linkage; without
// it a namespace-scope const would be local to this file and users elsewhere would not link.
const wchar_t* const lbEInvoiceTitle = L"E-Rechnung";

namespace {

// ---- numbers ----------------------------------------------------------------

// Digits with an optional point and decimals: the whole part and the
// decimals scaled to `decimals` places. False for anything else, for more
// than maxDigits digits before the point (leading zeros not counted) and
// for decimals beyond `decimals` that are not zeros.
bool parseDecimal(const wxString& text, int decimals, int maxDigits, bool allowMinus, int64_t& scaled) {
    // Works on a trimmed copy in one pass over sign, whole digits and decimals. scaled is written
    // only at the very end, so a caller's value survives a refusal.
    wxString t = text;
    t.Trim(true).Trim(false);
    size_t i = 0;
    bool negative = false;
    if (allowMinus && i < t.length() && t[i] == '-') {
        negative = true;
        ++i;
    }
    int64_t whole = 0;
    int digits = 0, seen = 0;
    // seen counts every whole digit, digits only those from the first non-zero one on. "0.50"
    // therefore has seen 1 and digits 0 and is accepted, while ".50" has seen 0 and is refused
    // below.
    for (; i < t.length() && t[i] >= '0' && t[i] <= '9'; ++i, ++seen) {
        if (digits > 0 || t[i] != '0')
            ++digits;
        // Checked before the multiplication, so whole stays bounded: with 12 digits and two
        // decimals the scaled result is below 10^14, far inside int64_t.
        if (digits > maxDigits)
            return false;
        whole = whole * 10 + (t[i] - '0');
    }
    int64_t fraction = 0;
    int places = 0, fractionSeen = 0;
    if (i < t.length() && t[i] == '.') {
        for (++i; i < t.length() && t[i] >= '0' && t[i] <= '9'; ++i, ++fractionSeen) {
            // Surplus decimals are checked, not rounded: with two places "5.100" gives 10 and
            // passes, "5.101" fails on its last digit.
            if (places < decimals) {
                fraction = fraction * 10 + (t[i] - '0');
                ++places;
            } else if (t[i] != '0') {
                return false;
            }
        }
        // A point must be followed by a digit, so "12." is refused.
        if (fractionSeen == 0)
            return false;
    }
    // Leftover characters end up here: a comma, an exponent, a second point or a blank inside the
    // number stops the loops before the end of the text.
    if (i != t.length() || seen == 0)
        return false;
    // Pads short decimals to full scale. For "19.5" with two places, fraction 5 becomes 50 and the
    // result is 19 * 100 + 50 = 1950.
    for (; places < decimals; ++places)
        fraction *= 10;
    int64_t scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    scaled = whole * scale + fraction;
    // The sign is applied to the finished value, so "-0.50" becomes -50 although its whole part is
    // 0 and could not carry a sign.
    if (negative)
        scaled = -scaled;
    return true;
}

// ---- the tree ---------------------------------------------------------------

// An element's text, every run of white space one blank, trimmed.
wxString textOf(const wxXmlNode* n) {
    const wxString raw = lbXmlText(n);
    wxString out;
    bool blank = false;
    for (const wxUniChar ch : raw) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
            // A blank is only remembered here and written once another character follows. Leading
            // white space is dropped because out is still empty, trailing white space because
            // nothing follows it.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

// ---- reading ----------------------------------------------------------------

// Collects what a syntax reader finds; the first fault ends the reading.
struct Reader {
    // A reference to the caller's structure: values land there as they are read, so a reading that
    // fails halfway leaves partial figures, which lbReadEInvoiceXml has to clear.
    lbEInvoiceData& data;
    wxString fault;

    bool failed() const { return !fault.empty(); }

    // A required amount: missing or unreadable is a fault.
    void amount(const wxXmlNode* n, const char* term, int64_t& cents) {
        // Each reading step returns at once after a fault, so the syntax readers can call them in
        // a row without testing, and the message names the first problem.
        if (failed())
            return;
        if (!n) {
            fault = wxString::Format(U("Es fehlt der Betrag %s."), term);
            return;
        }
        // The result can be ignored: the node is known to exist, so a false here has already set
        // fault.
        optionalAmount(n, term, cents);
    }
    // An optional amount: unreadable is a fault; true when it is there.
    bool optionalAmount(const wxXmlNode* n, const char* term, int64_t& cents) {
        // False covers three cases: an earlier fault, no element, and an unreadable amount. Only
        // fault tells them apart; for an absent element it stays empty and cents keeps its
        // default.
        if (failed() || !n)
            return false;
        const wxString text = textOf(n);
        if (!lbParseXmlAmount(text, cents)) {
            fault = wxString::Format(U("Der Betrag %s \"%s\" ist nicht lesbar."), term, text.Left(40));
            return false;
        }
        return true;
    }
    // Base and tax amount are required, the rate is optional, and the row is added only when all
    // of its parts were readable. The parameter amount hides the method of the same name, hence
    // this->amount below.
    void tax(const wxXmlNode* base, const wxXmlNode* amount, const wxXmlNode* category,
             const wxXmlNode* rate) {
        if (failed())
            return;
        // The row limit also protects arithmetic: 1000 rows below 10^14 cents each sum to less
        // than 10^17, so lbReviewEInvoice can add them without an overflow check.
        if (data.taxes.size() >= kMaxTaxRows) {
            fault = U("Die Steueraufschlüsselung (BG-23) hat zu viele Zeilen.");
            return;
        }
        lbEInvoiceTax t;
        this->amount(base, "BT-116", t.base);
        this->amount(amount, "BT-117", t.tax);
        t.category = textOf(category).Upper();
        // An absent rate leaves hasRate false and rate 0, which is allowed; a rate that is there
        // but unreadable is a fault, so it can't pass for an absent one.
        if (rate && !failed()) {
            const wxString text = textOf(rate);
            t.hasRate = lbParseXmlPercent(text, t.rate);
            if (!t.hasRate)
                fault = wxString::Format(U("Der Steuersatz BT-119 \"%s\" ist nicht lesbar."), text.Left(40));
        }
        if (!failed())
            data.taxes.push_back(t);
    }
    // "yyyymmdd" (CII format 102) or "yyyy-mm-dd" (UBL) as "dd.mm.yyyy".
    void date(const wxXmlNode* n) {
        if (failed())
            return;
        if (!n) {
            fault = U("Es fehlt das Rechnungsdatum (BT-2).");
            return;
        }
        wxString text = textOf(n);
        wxString digits = text;
        digits.Replace("-", "");
        long y = 0, m = 0, d = 0;
        // Eight digits alone are not enough, because removing the hyphens hides where they stood.
        // "2024-01-31" has them at positions 4 and 7 and passes; "2024-0131" has nine characters
        // and fails.
        const bool shaped = digits.length() == 8 && digits.IsNumber() &&
                            (text.length() == 8 || (text.length() == 10 && text[4] == '-' && text[7] == '-'));
        if (shaped) {
            digits.Left(4).ToLong(&y);
            digits.Mid(4, 2).ToLong(&m);
            digits.Mid(6, 2).ToLong(&d);
        }
        // The order matters: the month is known to be 1 to 12 before it is cast to the enum, which
        // counts from 0. The day is then checked against that month, so 2023-02-29 fails since
        // February 2023 has 28 days.
        if (!shaped || y < 1000 || m < 1 || m > 12 || d < 1 ||
            d > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(m - 1), static_cast<int>(y))) {
            fault = wxString::Format(U("Das Rechnungsdatum (BT-2) \"%s\" ist kein Datum."), text.Left(40));
            return;
        }
        data.issueDate = wxString::Format("%02ld.%02ld.%04ld", d, m, y);
    }
    // Looks at the text already stored in the data and leaves an earlier fault in place, so the
    // order of the calls decides which gap is reported.
    void required(const wxString& value, const char* what) {
        if (!failed() && value.empty())
            fault = U("Es fehlt ") + U(what) + ".";
    }

    static constexpr size_t kMaxTaxRows = 1000;
};

// Of several amounts (one per currency), the one in the invoice's currency;
// else the first.
const wxXmlNode* inCurrency(const std::vector<const wxXmlNode*>& amounts, const wxString& currency) {
    // The first match wins. Without a match the first amount is taken even though its currency
    // differs or is not stated; an empty list gives nullptr, which optionalAmount treats as
    // absent.
    for (const wxXmlNode* n : amounts)
        if (lbXmlAttribute(n, "currencyID") == currency)
            return n;
    return amounts.empty() ? nullptr : amounts.front();
}

// Texts are collected first and checked afterwards. Node pointers go from one lookup to the next
// without a null test, so this relies on the lbXml helpers accepting a null node.
void readCii(const wxXmlNode* root, Reader& r) {
    lbEInvoiceData& d = r.data;
    d.syntax = lbEInvoiceSyntax::CII;
    const wxXmlNode* doc = lbXmlChild(root, "ExchangedDocument");
    d.number = textOf(lbXmlChild(doc, "ID"));
    d.typeCode = textOf(lbXmlChild(doc, "TypeCode"));
    const wxXmlNode* tx = lbXmlChild(root, "SupplyChainTradeTransaction");
    const wxXmlNode* agreement = lbXmlChild(tx, "ApplicableHeaderTradeAgreement");
    const wxXmlNode* seller = lbXmlChild(agreement, "SellerTradeParty");
    d.sellerName = textOf(lbXmlChild(seller, "Name"));
    for (const wxXmlNode* reg : lbXmlChildren(seller, "SpecifiedTaxRegistration")) {
        const wxXmlNode* id = lbXmlChild(reg, "ID");
        // A seller may carry several registrations; the first non-empty one with scheme "VA" is
        // kept and those with other schemes are passed over.
        if (lbXmlAttribute(id, "schemeID") == "VA" && d.sellerVatId.empty())
            d.sellerVatId = textOf(id);
    }
    d.buyerName = textOf(lbXmlAt(agreement, {"BuyerTradeParty", "Name"}));
    const wxXmlNode* settlement = lbXmlChild(tx, "ApplicableHeaderTradeSettlement");
    // Has to be read before the VAT total below, which is chosen by this currency.
    d.currency = textOf(lbXmlChild(settlement, "InvoiceCurrencyCode"));

    r.required(d.number, "die Rechnungsnummer (BT-1)");
    r.required(d.typeCode, "die Art der Rechnung (BT-3)");
    r.date(lbXmlAt(doc, {"IssueDateTime", "DateTimeString"}));
    for (const wxXmlNode* t : lbXmlChildren(settlement, "ApplicableTradeTax"))
        r.tax(lbXmlChild(t, "BasisAmount"), lbXmlChild(t, "CalculatedAmount"), lbXmlChild(t, "CategoryCode"),
              lbXmlChild(t, "RateApplicablePercent"));
    const wxXmlNode* sums = lbXmlChild(settlement, "SpecifiedTradeSettlementHeaderMonetarySummation");
    r.amount(lbXmlChild(sums, "TaxBasisTotalAmount"), "BT-109", d.net);
    // An invoice without this element keeps vat at 0, and lbReviewEInvoice then expects the VAT
    // rows to sum to 0 as well.
    r.optionalAmount(inCurrency(lbXmlChildren(sums, "TaxTotalAmount"), d.currency), "BT-110", d.vat);
    r.amount(lbXmlChild(sums, "GrandTotalAmount"), "BT-112", d.gross);
    // hasDue separates a stated amount of 0 from no statement at all, since due is 0 in both
    // cases.
    d.hasDue = r.optionalAmount(lbXmlChild(sums, "DuePayableAmount"), "BT-115", d.due);
}

// Invoice and CreditNote share this reader; the flag affects only the type code, both the element
// it is read from and its default.
void readUbl(const wxXmlNode* root, bool creditNote, Reader& r) {
    lbEInvoiceData& d = r.data;
    d.syntax = lbEInvoiceSyntax::UBL;
    d.number = textOf(lbXmlChild(root, "ID"));
    d.typeCode = textOf(lbXmlChild(root, creditNote ? "CreditNoteTypeCode" : "InvoiceTypeCode"));
    // A credit note without a type code counts as 381, so it passes the required check below and
    // is booked in the credit direction by lbReviewEInvoice.
    if (creditNote && d.typeCode.empty())
        d.typeCode = "381";
    d.currency = textOf(lbXmlChild(root, "DocumentCurrencyCode"));
    const wxXmlNode* seller = lbXmlAt(root, {"AccountingSupplierParty", "Party"});
    d.sellerName = textOf(lbXmlAt(seller, {"PartyLegalEntity", "RegistrationName"}));
    // The registered name has priority; the trading name fills in only when it is empty. The buyer
    // is handled the same way.
    if (d.sellerName.empty())
        d.sellerName = textOf(lbXmlAt(seller, {"PartyName", "Name"}));
    for (const wxXmlNode* scheme : lbXmlChildren(seller, "PartyTaxScheme"))
        if (textOf(lbXmlAt(scheme, {"TaxScheme", "ID"})).Upper() == "VAT" && d.sellerVatId.empty())
            d.sellerVatId = textOf(lbXmlChild(scheme, "CompanyID"));
    const wxXmlNode* buyer = lbXmlAt(root, {"AccountingCustomerParty", "Party"});
    d.buyerName = textOf(lbXmlAt(buyer, {"PartyLegalEntity", "RegistrationName"}));
    if (d.buyerName.empty())
        d.buyerName = textOf(lbXmlAt(buyer, {"PartyName", "Name"}));

    r.required(d.number, "die Rechnungsnummer (BT-1)");
    r.required(d.typeCode, "die Art der Rechnung (BT-3)");
    r.date(lbXmlChild(root, "IssueDate"));
    // The total in the invoice's currency carries the breakdown; a second
    // one may give the VAT in the accounting currency.
    const std::vector<const wxXmlNode*> totals = lbXmlChildren(root, "TaxTotal");
    const wxXmlNode* total = nullptr;
    // The test for !total keeps the first match when several totals share the currency.
    for (const wxXmlNode* t : totals)
        if (!total && lbXmlAttribute(lbXmlChild(t, "TaxAmount"), "currencyID") == d.currency)
            total = t;
    if (!total && !totals.empty())
        total = totals.front();
    // VAT total and rows come from the same chosen element, so they are in one currency and their
    // sums can be compared.
    r.optionalAmount(lbXmlChild(total, "TaxAmount"), "BT-110", d.vat);
    for (const wxXmlNode* sub : lbXmlChildren(total, "TaxSubtotal")) {
        const wxXmlNode* category = lbXmlChild(sub, "TaxCategory");
        r.tax(lbXmlChild(sub, "TaxableAmount"), lbXmlChild(sub, "TaxAmount"), lbXmlChild(category, "ID"),
              lbXmlChild(category, "Percent"));
    }
    const wxXmlNode* sums = lbXmlChild(root, "LegalMonetaryTotal");
    r.amount(lbXmlChild(sums, "TaxExclusiveAmount"), "BT-109", d.net);
    r.amount(lbXmlChild(sums, "TaxInclusiveAmount"), "BT-112", d.gross);
    d.hasDue = r.optionalAmount(lbXmlChild(sums, "PayableAmount"), "BT-115", d.due);
}

// The bytes without the texts of attached documents (base64 of whole
// files): a booking needs none of them, and they are most of a file that
// has them. Markup inside them is dropped unseen.
std::string withoutBinaryObjects(const std::string& in) {
    // Matched as a suffix, so any namespace prefix and any leading part of the element name is
    // covered.
    static const std::string kSuffix = "BinaryObject";
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const size_t lt = in.find('<', i);
        if (lt == std::string::npos) {
            out.append(in, i, std::string::npos);
            break;
        }
        out.append(in, i, lt - i);
        // Comments, sections and instructions go through as they are.
        const char* close = nullptr;
        if (in.compare(lt, 4, "<!--") == 0)
            close = "-->";
        else if (in.compare(lt, 9, "<![CDATA[") == 0)
            close = "]]>";
        else if (in.compare(lt, 2, "<?") == 0)
            close = "?>";
        if (close) {
            const size_t end = in.find(close, lt + 2);
            // An unterminated comment, section or instruction is copied to the end of the input,
            // leaving the parser to judge it.
            const size_t stop = end == std::string::npos ? in.size() : end + std::strlen(close);
            out.append(in, lt, stop - lt);
            i = stop;
            continue;
        }
        // The name runs to white space, a slash or the closing bracket and keeps its prefix. An
        // end tag stops at its slash immediately, so its name is empty and the tag is simply
        // copied.
        size_t nameEnd = lt + 1;
        while (nameEnd < in.size() && !std::strchr(" \t\r\n/>", in[nameEnd]))
            ++nameEnd;
        const size_t gt = in.find('>', nameEnd);
        if (gt == std::string::npos) {
            out.append(in, lt, std::string::npos);
            break;
        }
        out.append(in, lt, gt + 1 - lt);
        i = gt + 1;
        const std::string name = in.substr(lt + 1, nameEnd - lt - 1);
        const bool selfClosing = in[gt - 1] == '/';
        // A self-closing element has no text to skip; ordinary elements just go on to the next
        // tag, with their text copied on the way.
        if (selfClosing || name.empty() || name[0] == '/' || name.size() < kSuffix.size() ||
            name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
            continue;
        // Jumps to the end tag without consuming it, so the next round copies it and the element
        // stays well formed but empty. When no end tag is found, i stays put and the content is
        // copied on as usual.
        const size_t endTag = in.find("</" + name, i);
        if (endTag != std::string::npos)
            i = endTag;
    }
    return out;
}

// Gives a full sentence that lbReadEInvoiceFile appends after a colon. Ok leads to the general
// sentence at the end, which covers a failed parse for which no specific reason was set.
wxString guardReason(lbXmlCheck why) {
    switch (why) {
    case lbXmlCheck::TooLarge:
        return U("Sie ist zu groß.");
    case lbXmlCheck::TooDeep:
        return U("Sie ist zu tief verschachtelt.");
    case lbXmlCheck::TooManyElements:
        return U("Sie hat zu viele Elemente.");
    case lbXmlCheck::TooLong:
        return U("Sie enthält einen zu langen Eintrag.");
    case lbXmlCheck::Doctype:
        return U("Sie enthält eine Dokumenttyp-Deklaration (DTD), die eine E-Rechnung nie hat.");
    case lbXmlCheck::Ok:
        break;
    }
    return U("Sie ist kein lesbares XML.");
}

// These limits apply to the XML after withoutBinaryObjects, so a large attachment does not count
// towards the limits on bytes, token or text.
lbXmlLimits eInvoiceLimits() {
    lbXmlLimits limits;
    limits.maxBytes = lbEInvoiceMaxBytes;
    limits.maxDepth = 64;
    limits.maxElements = 500000;
    limits.maxToken = 64 * 1024;
    limits.maxText = 1024 * 1024;
    limits.maxTextWork = 64 * 1024 * 1024;
    return limits;
}

wxString fileNameOf(const wxString& path) {
    return wxFileName(path).GetFullName();
}

} // namespace

bool lbParseXmlAmount(const wxString& text, int64_t& cents) {
    return parseDecimal(text, 2, lbValTest::maxIntegerDigits, true, cents);
}

// Three whole digits are admitted so that "100" can pass; the second test then caps the value at
// 10000. "19" gives 1900, "100.01" gives 10001 and is refused, and so is a minus. The local value
// keeps hundredths untouched on refusal.
bool lbParseXmlPercent(const wxString& text, int64_t& hundredths) {
    int64_t value = 0;
    if (!parseDecimal(text, 2, 3, false, value) || value > 10000)
        return false;
    hundredths = value;
    return true;
}

bool lbReadEInvoiceXml(const std::string& bytes, lbEInvoiceData& data, wxString& message) {
    // Cleared first, so that a reused structure keeps no rows or texts from an earlier invoice and
    // every early return leaves it empty.
    data = lbEInvoiceData();
    message.clear();
    // Must come before parsing, as the limits on text length would otherwise hit invoices that
    // carry large attachments.
    const std::string xml = withoutBinaryObjects(bytes);
    wxXmlDocument doc;
    lbXmlCheck why = lbXmlCheck::Ok;
    if (!lbParseXml(xml, eInvoiceLimits(), doc, &why)) {
        message = guardReason(why);
        return false;
    }
    const wxXmlNode* root = doc.GetRoot();
    // The local name is compared because senders choose different namespace prefixes for the same
    // root element.
    const wxString kind = lbXmlLocalName(root->GetName());
    Reader reader{data, wxString()};
    if (kind == "CrossIndustryInvoice") {
        readCii(root, reader);
    } else if (kind == "Invoice" || kind == "CreditNote") {
        readUbl(root, kind == "CreditNote", reader);
    } else if (kind == "CrossIndustryDocument") {
        message = U("Sie ist eine Rechnung nach ZUGFeRD 1.0; gelesen werden ZUGFeRD ab 2.0, Factur-X und "
                    "XRechnung.");
        return false;
    } else {
        message = U("Sie ist keine E-Rechnung (kein Element CrossIndustryInvoice, Invoice oder CreditNote).");
        return false;
    }
    // Checked here once for both syntaxes, and only when no fault is set yet, so that an earlier
    // and more specific message is kept.
    if (!reader.failed() && data.taxes.empty())
        reader.fault = U("Es fehlt die Aufschlüsselung der Umsatzsteuer (BG-23).");
    if (reader.failed()) {
        message = reader.fault;
        // Drops the fields stored before the fault, so a caller can't take half an invoice for a
        // whole one.
        data = lbEInvoiceData();
        return false;
    }
    return true;
}

bool lbReadEInvoiceFile(const wxString& path, lbEInvoiceData& data, lbEInvoiceSource& source,
                        wxString& message) {
    data = lbEInvoiceData();
    source = lbEInvoiceSource();
    const wxString name = fileNameOf(path);
    const wxString lead = "Die Datei \"" + name + "\" ";
    const wxULongLong size = wxFileName::GetSize(path);
    if (!wxFileName::FileExists(path) || size == wxInvalidSize) {
        message = lead + U("kann nicht gelesen werden.");
        return false;
    }
    // Looked at before reading, so an oversized file is not loaded into memory first.
    if (size > wxULongLong(lbEInvoiceMaxBytes)) {
        message = lead + wxString::Format(U("ist größer als %zu MB und wird nicht gelesen."),
                                          lbEInvoiceMaxBytes / (1024 * 1024));
        return false;
    }
    std::string bytes;
    if (!lbReadFileBytes(path, bytes)) {
        message = lead + U("kann nicht gelesen werden.");
        return false;
    }
    // The size is tested again on what was actually read, because the file can grow between the
    // query and the read.
    if (bytes.size() > lbEInvoiceMaxBytes) {
        message = lead + wxString::Format(U("ist größer als %zu MB und wird nicht gelesen."),
                                          lbEInvoiceMaxBytes / (1024 * 1024));
        return false;
    }
    std::string xml;
    // A PDF says so in its first bytes (some writers put a little before it).
    const bool pdf = bytes.substr(0, 1024).find("%PDF-") != std::string::npos;
    if (pdf) {
        wxString why;
        // On failure why has to complete the sentence begun with the file name. On success
        // attachment is set as well and serves the error message further down.
        if (!lbPdfInvoiceXml(bytes, xml, source.attachment, why)) {
            message = "Die PDF-Datei \"" + name + "\" " + why;
            return false;
        }
    }
    wxString why;
    if (!lbReadEInvoiceXml(pdf ? xml : bytes, data, why)) {
        message = pdf ? "Der Anhang \"" + source.attachment + "\" der PDF-Datei \"" + name +
                            U("\" ist keine lesbare E-Rechnung: ") + why
                      : lead + U("ist keine lesbare E-Rechnung: ") + why;
        // The attachment name was stored before the XML was read; clearing it keeps source empty
        // whenever the reading fails here.
        source = lbEInvoiceSource();
        return false;
    }
    source.pdf = pdf;
    // Keeps the whole file, for a PDF the PDF itself and not the XML taken from it. Moved last
    // because bytes is still needed as parser input above.
    source.bytes = std::move(bytes);
    return true;
}

// ---- checks -----------------------------------------------------------------

namespace {

using lbNameTable = std::pair<const char*, const char*>;

// The name of code in a table; empty when it has none.
template <size_t N> wxString nameIn(const lbNameTable (&table)[N], const wxString& code) {
    for (const auto& [c, name] : table)
        if (code == c)
            return U(name);
    return wxString();
}

} // namespace

wxString lbVatCategoryName(const wxString& code) {
    static const lbNameTable names[] = {
        {"S", "Normalsatz"},
        {"Z", "Nullsatz"},
        {"E", "steuerbefreit"},
        {"AE", "Umkehrung der Steuerschuldnerschaft (§ 13b UStG)"},
        {"K", "innergemeinschaftliche Lieferung"},
        {"G", "Ausfuhr, steuerfrei"},
        {"O", "nicht steuerbar"},
        {"L", "Kanarische Inseln (IGIC)"},
        {"M", "Ceuta und Melilla (IPSI)"},
    };
    const wxString name = nameIn(names, code);
    // An unknown code comes back unchanged; lbReviewEInvoice compares name and code to leave out a
    // pointless bracket.
    return name.empty() ? code : name;
}

wxString lbDocumentTypeName(const wxString& code) {
    static const lbNameTable names[] = {
        {"380", "Rechnung"},
        {"381", "Gutschrift (Rechnungskorrektur)"},
        {"384", "korrigierte Rechnung"},
        {"389", "Gutschrift im Gutschriftsverfahren (vom Leistungsempfänger ausgestellt)"},
        {"326", "Teilrechnung"},
        {"386", "Vorauszahlungsrechnung"},
        {"875", "Teilrechnung (Bauleistung)"},
        {"876", "Teilschlussrechnung (Bauleistung)"},
        {"877", "Schlussrechnung (Bauleistung)"},
    };
    return nameIn(names, code);
}

namespace {

// Prints as few decimals as needed, with a comma: 1900 gives "19 %", 1950 gives "19,5 %" and 705
// gives "7,05 %", where the two-digit format keeps the zero.
wxString percent(int64_t hundredths) {
    wxString text = wxString::Format("%lld", static_cast<long long>(hundredths / 100));
    const int64_t fraction = hundredths % 100;
    if (fraction % 10 == 0 && fraction != 0)
        text += wxString::Format(",%lld", static_cast<long long>(fraction / 10));
    else if (fraction != 0)
        text += wxString::Format(",%02lld", static_cast<long long>(fraction));
    return text + " %";
}

wxString rowName(const lbEInvoiceTax& t) {
    return t.category + (t.hasRate ? " " + percent(t.rate) : wxString());
}

int sign(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

// Runs in two stages: the arithmetic checks are all recorded, then the booking rules are tried in
// order and the first that fails sets refusal. bookable stays false until the last line, so an
// early return can't leave it set.
lbEInvoiceReview lbReviewEInvoice(const lbEInvoiceData& data, bool shown) {
    lbEInvoiceReview review;
    const auto amount = [shown](int64_t value) {
        return shown ? lbDisplayCents(value) : lbFormatCents(value);
    };
    // Lines are kept in the order of these calls, and that order decides which failure the refusal
    // quotes.
    auto check = [&](const wxString& text, bool ok) { review.checks.push_back({text, ok}); };

    int64_t bases = 0, taxes = 0;
    for (const lbEInvoiceTax& t : data.taxes) {
        bases += t.base; // no overflow: at most 1000 rows of 12 digits
        taxes += t.tax;
    }
    // The three totals must agree to the cent; a tolerance exists only for the individual rows
    // below.
    check(wxString::Format(U("Summe BT-116 = BT-109: %s = %s"), amount(bases), amount(data.net)),
          bases == data.net);
    check(wxString::Format(U("Summe BT-117 = BT-110: %s = %s"), amount(taxes), amount(data.vat)),
          taxes == data.vat);
    check(wxString::Format(U("BT-109 + BT-110 = BT-112: %s + %s = %s"), amount(data.net), amount(data.vat),
                           amount(data.gross)),
          data.net + data.vat == data.gross);
    for (const lbEInvoiceTax& t : data.taxes) {
        // base × rate / 100 and tax, both in cents times 10000.
        const int64_t expected = t.base * t.rate;
        const int64_t given = t.tax * 10000;
        const bool ok = std::llabs(expected - given) <= 10000;
        // Rounding serves the text alone; the verdict was reached on the unrounded values.
        check(wxString::Format(U("%s: %s × %s = %s, angegeben %s"), rowName(t), amount(t.base),
                               percent(t.rate), amount(lbRoundDiv(expected, 10000)), amount(t.tax)),
              ok);
    }
    review.figuresOk = std::all_of(review.checks.begin(), review.checks.end(),
                                   [](const lbEInvoiceCheckLine& c) { return c.ok; });
    if (!review.figuresOk) {
        // Only the first failed line goes into the refusal; all of them remain in checks for the
        // caller to list.
        for (const lbEInvoiceCheckLine& c : review.checks)
            if (!c.ok) {
                review.refusal = U("Die Beträge der Rechnung stimmen nicht zusammen (") + c.text +
                                 U("). Sie wird nicht gebucht.");
                break;
            }
        return review;
    }

    // What the invoice dialog books: euros, an invoice or credit note, the
    // two German rates of category S, every amount of one sign.
    auto refuse = [&](const wxString& why) {
        // Returns a copy of the review with its checks. The net and tax sums may be partly filled
        // by then, so a caller has to go by bookable and not by the amounts.
        review.refusal = why;
        return review;
    };
    if (data.currency != "EUR")
        return refuse(
            data.currency.empty()
                ? U("Die Rechnung nennt keine Währung (BT-5); gebucht werden nur Rechnungen in Euro.")
                : "Die Rechnung ist in " + data.currency +
                      U(" ausgestellt; gebucht werden nur Rechnungen in Euro."));
    const bool credit = data.typeCode == "381";
    if (!credit && data.typeCode != "380" && data.typeCode != "384") {
        const wxString name = lbDocumentTypeName(data.typeCode);
        return refuse("Die Dokumentart " + data.typeCode + (name.empty() ? wxString() : " (" + name + ")") +
                      U(" wird nicht automatisch gebucht; gebucht werden Rechnungen (380), korrigierte "
                        "Rechnungen (384) und Gutschriften (381). Bitte von Hand buchen."));
    }
    // Must precede the sign comparison: with a direction of 0 every row with an amount would count
    // as mixed.
    if (data.gross == 0)
        return refuse(U("Der Rechnungsbetrag (BT-112) ist 0,00; es gibt nichts zu buchen."));
    const int direction = sign(data.gross);
    wxString others;
    bool mixed = false;
    for (const lbEInvoiceTax& t : data.taxes) {
        // A row of zeros has nothing to book, so its category or rate does not stand in the way of
        // booking.
        if (t.base == 0 && t.tax == 0)
            continue;
        // A zero base or tax has no sign and is left out of the comparison; otherwise a small row
        // whose tax rounds to 0 would count as mixed.
        if ((t.base != 0 && sign(t.base) != direction) || (t.tax != 0 && sign(t.tax) != direction))
            mixed = true;
        const bool german = t.category == "S" && t.hasRate && (t.rate == 1900 || t.rate == 700);
        if (!german) {
            const wxString name = lbVatCategoryName(t.category);
            // Collects every row that can't be booked instead of stopping at the first, so the
            // message names all that must be entered by hand.
            others += (others.empty() ? wxString() : wxString("; ")) + "Steuerkategorie " +
                      (t.category.empty() ? wxString("(keine)") : t.category) +
                      (name != t.category ? " (" + name + ")" : wxString()) +
                      (t.hasRate && t.category == "S" ? " mit " + percent(t.rate) : wxString()) + ", netto " +
                      amount(t.base) + U(" €");
            continue;
        }
        // References select the pair for the rate; several rows at the same rate add up in it.
        int64_t& net = t.rate == 1900 ? review.net19 : review.net7;
        int64_t& tax = t.rate == 1900 ? review.tax19 : review.tax7;
        // The sums hold absolute values and the direction is carried by creditNote alone. That
        // works only while all rows share one sign, which is why mixed rows are refused after the
        // loop.
        net += std::llabs(t.base);
        tax += std::llabs(t.tax);
    }
    if (!others.empty())
        return refuse(
            U("Die Rechnung enthält Beträge, die nicht automatisch gebucht werden: ") + others +
            U(". Gebucht werden nur 19 % und 7 % Umsatzsteuer (Kategorie S); bitte von Hand buchen."));
    if (mixed)
        return refuse(U("Die Rechnung hat Steuerzeilen mit positiven und negativen Beträgen; bitte von Hand "
                        "buchen."));
    // True when exactly one of the two reversals applies. 380 with a positive total gives false,
    // 380 negative gives true, 381 positive gives true, and 381 negative gives false because the
    // two cancel out.
    review.creditNote = credit != (direction < 0);
    review.bookable = true;
    return review;
}
