// The e-invoice reader: whatever bytes come, the reader (and for a PDF the
// attachment's extraction) gives figures or a message and never crashes;
// what it reads holds together: a date of the calendar, a number, a VAT
// breakdown, and a review whose checks say what the figures say and whose
// amounts for the dialog add up to the invoice's gross amount.
#include "lbFuzz.h"

#include "core/exchange/lbEInvoice.h"
#include "core/exchange/lbPdfAttachment.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    std::string bytes = lbFuzzBytes(data, size);
    if (bytes.compare(0, 5, "%PDF-") == 0) {
        std::string xml;
        wxString name, why;
        const bool found = lbPdfInvoiceXml(bytes, xml, name, why);
        LB_FUZZ_CHECK(found != !why.empty());
        LB_FUZZ_CHECK(found || xml.empty());
        LB_FUZZ_CHECK(xml.size() <= lbEInvoiceMaxBytes);
        if (!found)
            return 0;
        bytes = xml;
    }
    lbEInvoiceData invoice;
    wxString message;
    const bool read = lbReadEInvoiceXml(bytes, invoice, message);
    LB_FUZZ_CHECK(read == message.empty());
    if (!read) {
        LB_FUZZ_CHECK(invoice.number.empty() && invoice.taxes.empty());
        return 0;
    }
    LB_FUZZ_CHECK(!invoice.number.empty());
    LB_FUZZ_CHECK(invoice.issueDate.length() == 10);
    LB_FUZZ_CHECK(!invoice.taxes.empty() && invoice.taxes.size() <= 1000);

    const lbEInvoiceReview review = lbReviewEInvoice(invoice);
    LB_FUZZ_CHECK(review.checks.size() == 3 + invoice.taxes.size());
    int64_t bases = 0, taxes = 0;
    for (const lbEInvoiceTax& t : invoice.taxes) {
        LB_FUZZ_CHECK(t.rate >= 0 && t.rate <= 10000);
        bases += t.base;
        taxes += t.tax;
    }
    LB_FUZZ_CHECK(review.checks[0].ok == (bases == invoice.net));
    LB_FUZZ_CHECK(review.checks[1].ok == (taxes == invoice.vat));
    LB_FUZZ_CHECK(review.checks[2].ok == (invoice.net + invoice.vat == invoice.gross));
    LB_FUZZ_CHECK(review.bookable == review.refusal.empty());
    LB_FUZZ_CHECK(!review.bookable || review.figuresOk);
    if (review.bookable) {
        LB_FUZZ_CHECK(review.net19 >= 0 && review.tax19 >= 0 && review.net7 >= 0 && review.tax7 >= 0);
        LB_FUZZ_CHECK(review.net19 + review.tax19 + review.net7 + review.tax7 == std::llabs(invoice.gross));
    }
    return 0;
}
