// Incoming e-invoices: the public samples of both syntaxes and the PDF read
// to the same figures, the own checks, hostile and broken files refused with
// their messages, and the voucher kept in "Belege" and recognised when it
// was booked.
#include "core/audit/lbAudit.h"
#include "core/audit/lbSeal.h"
#include "core/entry/lbInvoice.h"
#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbEInvoice.h"
#include "core/exchange/lbEInvoiceBooking.h"
#include "core/exchange/lbPdfAttachment.h"
#include "core/store/lbSha256.h"

#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Two adjacent literals are joined here, so LODO_EINVOICE_SAMPLES has to be defined as a string
// literal.
const wxString kSamples = LODO_EINVOICE_SAMPLES "/";

std::string sample(const char* name) {
    return lbSlurp(kSamples + name);
}

// text with its first `from` replaced by `to` (the test fails when it is not there).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The check matters to the tests of changed copies: if a sample were replaced and the text
    // were gone, the copy would equal the original and a test could pass without testing its
    // change. The text is then returned unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "not in the sample: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// base and tax are in cents and rate in hundredths of a percent, so 19 % is 1900.
struct Row {
    int64_t base, tax;
    const char* category;
    int64_t rate;
};

// Amounts are signed cents; due can be below zero, as in k0301.
struct Figures {
    const char* number;
    const char* date;
    const char* type;
    const char* seller;
    const char* vatId;
    const char* buyer;
    int64_t net, vat, gross, due;
    std::vector<Row> rows;
};

void expectFigures(const lbEInvoiceData& d, const Figures& f) {
    EXPECT_EQ(d.number, U(f.number));
    EXPECT_EQ(d.issueDate, f.date);
    EXPECT_EQ(d.typeCode, f.type);
    EXPECT_EQ(d.currency, "EUR");
    EXPECT_EQ(d.sellerName, U(f.seller));
    EXPECT_EQ(d.sellerVatId, U(f.vatId));
    EXPECT_EQ(d.buyerName, U(f.buyer));
    EXPECT_EQ(d.net, f.net);
    EXPECT_EQ(d.vat, f.vat);
    EXPECT_EQ(d.gross, f.gross);
    EXPECT_TRUE(d.hasDue);
    EXPECT_EQ(d.due, f.due);
    // Stops this helper before the loop would index past a shorter list. An ASSERT returns from
    // the helper alone, so the calling test goes on.
    ASSERT_EQ(d.taxes.size(), f.rows.size());
    for (size_t i = 0; i < f.rows.size(); ++i) {
        EXPECT_EQ(d.taxes[i].base, f.rows[i].base) << i;
        EXPECT_EQ(d.taxes[i].tax, f.rows[i].tax) << i;
        EXPECT_EQ(d.taxes[i].category, f.rows[i].category) << i;
        EXPECT_TRUE(d.taxes[i].hasRate) << i;
        EXPECT_EQ(d.taxes[i].rate, f.rows[i].rate) << i;
    }
}

// The rows add up to the totals: 578,89 + 108,39 = 687,28 net, 109,99 + 7,59 = 117,58 tax, and
// 687,28 + 117,58 = 804,86 gross. The amount due is separate from the gross and negative here.
const Figures k0301{"123456789",
                    "28.02.2019",
                    "380",
                    "[Seller name]",
                    "ATU123456789",
                    "[Buyer name]",
                    68728,
                    11758,
                    80486,
                    -22514,
                    {{57889, 10999, "S", 1900}, {10839, 759, "S", 700}}};
// The blank in the VAT ID is expected as the file has it; reading does not tidy it. The tax is
// rounded to the cent: 314,86 × 7 % = 22,0402, so 22,04.
const Figures k0101{
    "123456XX", "04.04.2016", "380", "[Seller name]", "DE 123456789",           "[Buyer name]",
    31486,      2204,         33690, 33690,           {{31486, 2204, "S", 700}}};
// The rows stand in the file's order, 7 % before 19 %: 275,00 + 198,00 = 473,00 and 19,25 + 37,62
// = 56,87, together 529,87. Many tests below change one of these figures and rely on the others.
const Figures kEinfach{"471102",
                       "05.03.2018",
                       "380",
                       "Lieferant GmbH",
                       "DE123456789",
                       "Kunden AG Mitte",
                       47300,
                       5687,
                       52987,
                       52987,
                       {{27500, 1925, "S", 700}, {19800, 3762, "S", 1900}}};

// The review of an invoice's XML (the test fails when it cannot be read).
lbEInvoiceReview reviewOf(const std::string& xml) {
    // A failed reading is recorded and the review still runs on whatever data holds, so look at
    // the first failure of a test before those that follow it.
    lbEInvoiceData data;
    wxString message;
    EXPECT_TRUE(lbReadEInvoiceXml(xml, data, message)) << message;
    return lbReviewEInvoice(data);
}

// For tests that need the figures or the message and not where the bytes came from.
bool readFile(const wxString& path, lbEInvoiceData& data, wxString& message) {
    lbEInvoiceSource source;
    return lbReadEInvoiceFile(path, data, source, message);
}

// A small PDF of one empty page; with an attachment, that file embedded
// under name (compressed when flate).
std::string makePdf(const std::string& name = "", const std::string& content = "", bool flate = false) {
    // Objects are numbered by their place in this vector, starting at 1: catalog, page tree, page,
    // file specification, embedded file. The references "4 0 R" and "5 0 R" are fixed text, so a
    // new object may only be added at the end.
    std::vector<std::string> objects;
    // The name alone decides about the attachment; content given without a name is ignored.
    const bool attached = !name.empty();
    objects.push_back(
        "<< /Type /Catalog /Pages 2 0 R" +
        (attached ? " /Names << /EmbeddedFiles << /Names [(" + name + ") 4 0 R] >> >>" : std::string()) +
        " >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>");
    if (attached) {
        objects.push_back("<< /Type /Filespec /F (" + name + ") /UF (" + name + ") /EF << /F 5 0 R >> >>");
        std::string data = content;
        if (flate) {
            // compressBound() gives the largest size the compressed data can have. compress2()
            // then sets size to the real length, and the second resize cuts off the unused rest,
            // which would otherwise end up in the stream.
            uLongf size = compressBound(content.size());
            data.resize(size);
            compress2(reinterpret_cast<Bytef*>(data.data()), &size,
                      reinterpret_cast<const Bytef*>(content.data()), content.size(), 9);
            data.resize(size);
        }
        // /Length counts the bytes as stored, which means after compression, so the stream has to
        // be finished before this dictionary is written.
        objects.push_back("<< /Type /EmbeddedFile /Length " + std::to_string(data.size()) +
                          (flate ? " /Filter /FlateDecode" : "") + " >>\nstream\n" + data + "\nendstream");
    }
    std::string pdf = "%PDF-1.7\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, because the cross-reference table needs the
        // position of its first byte.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The count is one higher than the number of objects because entry 0, the head of the free
    // list, belongs to the table as well. With an attachment there are five objects and six
    // entries.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t at : offsets) {
        char line[32];
        // PDF wants exactly 20 bytes per entry: ten digits, a blank, five digits, a blank, the
        // letter, a blank and the line feed. With the closing zero byte that fits easily into
        // line.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

// ---- reading ------------------------------------------------------------------

TEST(EInvoiceRead, SamplesOfBothSyntaxesAndThePdfGiveTheirFigures) {
    struct Case {
        const char* file;
        const Figures* figures;
        lbEInvoiceSyntax syntax;
    };
    // Files that carry the same invoice share one Figures object, so UBL and CII cannot drift
    // apart without a failure. The PDF counts as CII because that is the syntax of the XML inside
    // it.
    const Case cases[] = {
        {"03.01a-INVOICE_ubl.xml", &k0301, lbEInvoiceSyntax::UBL},
        {"03.01a-INVOICE_uncefact.xml", &k0301, lbEInvoiceSyntax::CII},
        {"01.01a-INVOICE_ubl.xml", &k0101, lbEInvoiceSyntax::UBL},
        {"01.01a-INVOICE_uncefact.xml", &k0101, lbEInvoiceSyntax::CII},
        {"EN16931_Einfach.ubl.xml", &kEinfach, lbEInvoiceSyntax::UBL},
        {"EN16931_Einfach.cii.xml", &kEinfach, lbEInvoiceSyntax::CII},
        {"EN16931_Einfach.pdf", &kEinfach, lbEInvoiceSyntax::CII},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        lbEInvoiceData data;
        lbEInvoiceSource source;
        wxString message;
        ASSERT_TRUE(lbReadEInvoiceFile(kSamples + c.file, data, source, message)) << message;
        EXPECT_EQ(data.syntax, c.syntax);
        expectFigures(data, *c.figures);
        // For the PDF these are the bytes of the whole PDF and not of the XML taken from it, since
        // the file as received is what gets kept as voucher.
        EXPECT_EQ(source.bytes, sample(c.file)) << "the voucher is the file as it is";
        EXPECT_EQ(source.pdf, wxString(c.file).EndsWith(".pdf"));
        EXPECT_EQ(source.attachment, source.pdf ? "factur-x.xml" : "");
    }
}

TEST(EInvoiceRead, ThePdfCarriesItsCiiFile) {
    std::string xml;
    wxString name, why;
    // Takes the attachment out without interpreting it; the figures are read in a second step from
    // the XML. A failure here therefore points to the PDF side and one further down to the XML
    // side.
    ASSERT_TRUE(lbPdfInvoiceXml(sample("EN16931_Einfach.pdf"), xml, name, why)) << why;
    EXPECT_EQ(name, "factur-x.xml");
    lbEInvoiceData fromPdf, fromFile;
    wxString message;
    ASSERT_TRUE(lbReadEInvoiceXml(xml, fromPdf, message)) << message;
    ASSERT_TRUE(lbReadEInvoiceXml(sample("EN16931_Einfach.cii.xml"), fromFile, message)) << message;
    expectFigures(fromPdf, kEinfach);
    EXPECT_EQ(fromPdf.sellerName, fromFile.sellerName);
    EXPECT_EQ(fromPdf.taxes.size(), fromFile.taxes.size());
}

TEST(EInvoiceRead, AmountsAndPercentagesInExactCents) {
    // Also used for the percentages, where cents holds hundredths of a percent.
    struct Case {
        const char* text;
        bool ok;
        int64_t cents;
    };
    // Digits after the second decimal are accepted as long as they are zeros: "1.230" is 123
    // cents, "1.234" is refused and not rounded. Twelve digits before the point are the limit, so
    // 999999999999.99 passes and 1000000000000 does not. A sign is allowed as a single minus, and
    // digits are needed on both sides of a point.
    const Case amounts[] = {
        {"687.28", true, 68728},
        {"275", true, 27500},
        {" 0.5 ", true, 50},
        {"-225.14", true, -22514},
        {"1.230", true, 123},
        {"9.9000", true, 990},
        {"999999999999.99", true, 99999999999999},
        {"1.234", false, 0},
        {"1,50", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {".5", false, 0},
        {"5.", false, 0},
        {"--5", false, 0},
        {"1000000000000", false, 0},
        {"12 34", false, 0},
        {"+5", false, 0},
    };
    for (const Case& c : amounts) {
        // No expected result is -1, so a parser that reports success without setting the value is
        // noticed.
        int64_t cents = -1;
        EXPECT_EQ(lbParseXmlAmount(c.text, cents), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(cents, c.cents) << c.text;
        }
    }
    // A rate lies between 0 and 100, both included; 100.01 and -7 are refused. As with amounts, a
    // third decimal other than zero, as in 19.125, is not rounded away.
    const Case percents[] = {{"19", true, 1900}, {"7.00", true, 700},  {"19.5", true, 1950},
                             {"0", true, 0},     {"100", true, 10000}, {"100.01", false, 0},
                             {"-7", false, 0},   {"7,0", false, 0},    {"19.125", false, 0}};
    for (const Case& c : percents) {
        int64_t hundredths = -1;
        EXPECT_EQ(lbParseXmlPercent(c.text, hundredths), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(hundredths, c.cents) << c.text;
        }
    }
}

TEST(EInvoiceRead, HostileAndForeignXmlIsRefusedWithItsReason) {
    const std::string cii = sample("EN16931_Einfach.cii.xml");
    // One hundred thousand elements that are opened and not closed. The message expected is the
    // one about nesting and not the one about unreadable XML, so the depth has to be noticed
    // before the parser reaches the missing end tags.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The first group fails on the form of the document, the rest are copies of a good invoice
    // with one field removed or spoiled, so that the message can be tied to that field. "20180231"
    // has the right form and is refused because February has no 31st; "19.255" is a number but not
    // a whole amount of cents.
    const Case cases[] = {
        {"entity bomb",
         "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
         "<rsm:CrossIndustryInvoice xmlns:rsm=\"x\">&b;</rsm:CrossIndustryInvoice>",
         "Sie enthält eine Dokumenttyp-Deklaration (DTD), die eine E-Rechnung nie hat."},
        {"deep nesting", "<CrossIndustryInvoice>" + deep, "Sie ist zu tief verschachtelt."},
        {"no XML", "Rechnung 471102 über 529,87 EUR", "Sie ist kein lesbares XML."},
        {"unclosed", cii.substr(0, cii.size() / 2), "Sie ist kein lesbares XML."},
        {"another document", "<Order><ID>1</ID></Order>",
         "Sie ist keine E-Rechnung (kein Element CrossIndustryInvoice, Invoice oder CreditNote)."},
        {"ZUGFeRD 1.0", "<rsm:CrossIndustryDocument xmlns:rsm=\"x\"/>",
         "Sie ist eine Rechnung nach ZUGFeRD 1.0; gelesen werden ZUGFeRD ab 2.0, Factur-X und XRechnung."},
        {"no number", replaced(cii, "<ram:ID>471102</ram:ID>", ""), "Es fehlt die Rechnungsnummer (BT-1)."},
        {"no date", replaced(cii, "<udt:DateTimeString format=\"102\">20180305</udt:DateTimeString>", ""),
         "Es fehlt das Rechnungsdatum (BT-2)."},
        {"no day of the calendar", replaced(cii, ">20180305<", ">20180231<"),
         "Das Rechnungsdatum (BT-2) \"20180231\" ist kein Datum."},
        {"no net total", replaced(cii, "<ram:TaxBasisTotalAmount>473.00</ram:TaxBasisTotalAmount>", ""),
         "Es fehlt der Betrag BT-109."},
        {"an amount that is none",
         replaced(cii, "<ram:GrandTotalAmount>529.87", "<ram:GrandTotalAmount>529,87"),
         "Der Betrag BT-112 \"529,87\" ist nicht lesbar."},
        {"a fraction of a cent", replaced(cii, "<ram:CalculatedAmount>19.25", "<ram:CalculatedAmount>19.255"),
         "Der Betrag BT-117 \"19.255\" ist nicht lesbar."},
        {"a rate that is none",
         replaced(cii,
                  "<ram:RateApplicablePercent>7.00</ram:RateApplicablePercent>\n      "
                  "</ram:ApplicableTradeTax>\n      <ram:ApplicableTradeTax>",
                  "<ram:RateApplicablePercent>sieben</ram:RateApplicablePercent>\n      "
                  "</ram:ApplicableTradeTax>\n      <ram:ApplicableTradeTax>"),
         "Der Steuersatz BT-119 \"sieben\" ist nicht lesbar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh for each case, so the check for empty fields at the end cannot see remains of an
        // earlier one.
        lbEInvoiceData data;
        wxString message;
        EXPECT_FALSE(lbReadEInvoiceXml(c.bytes, data, message));
        EXPECT_EQ(message, U(c.message));
        EXPECT_TRUE(data.number.empty() && data.taxes.empty()) << "nothing half read is handed out";
    }
}

TEST(EInvoiceRead, AttachedDocumentsAreLeftOutUnread) {
    // A document of several megabytes in base64 lines of 76 characters, as
    // mail programs write it: the parser would join its lines by copying.
    std::string base64;
    // 60000 lines of 77 bytes make 4.620.000 bytes, still well below the limit of 32 MB, so the
    // size check does not refuse the file.
    for (int i = 0; i < 60000; ++i)
        base64 += std::string(76, 'Q') + "\n";
    // The unclosed <b><c> in front of the end tag would make the document unreadable XML. That it
    // is read all the same shows that the content of the attachment does not reach the parser.
    const std::string cii = replaced(
        sample("EN16931_Einfach.cii.xml"), "<ram:SellerTradeParty>",
        "<ram:AdditionalReferencedDocument><ram:AttachmentBinaryObject mimeCode=\"application/pdf\" "
        "filename=\"a.pdf\">" +
            base64 +
            "<b><c></ram:AttachmentBinaryObject></ram:AdditionalReferencedDocument><ram:SellerTradeParty>");
    lbEInvoiceData data;
    wxString message;
    ASSERT_TRUE(lbReadEInvoiceXml(cii, data, message)) << message;
    // The seller's element directly follows the inserted block; its name among the figures shows
    // that the cut ended at the right place.
    expectFigures(data, kEinfach);
}

TEST(EInvoiceRead, HostileFilesGiveAMessageNamingTheFile) {
    lbTempDir dir;
    const std::string pdf = sample("EN16931_Einfach.pdf");
    struct Case {
        const char* what;
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The name of the attachment is compared without regard to case: "ZUGFeRD-invoice.xml" is
    // found and then refused for its content, and the message gives the name as spelled in the
    // PDF. The 32 MB limit applies to the unpacked size, as the compressed run of blanks is a
    // small file.
    const Case cases[] = {
        {"a PDF without any attachment", "leer.pdf", makePdf(),
         "Die PDF-Datei \"leer.pdf\" enthält keine E-Rechnung (keinen Anhang factur-x.xml, "
         "zugferd-invoice.xml "
         "oder xrechnung.xml)."},
        {"an attachment of another name", "anders.pdf", makePdf("rechnung.txt", "Hallo"),
         "Die PDF-Datei \"anders.pdf\" enthält keine E-Rechnung (keinen Anhang factur-x.xml, "
         "zugferd-invoice.xml "
         "oder xrechnung.xml)."},
        {"an attachment that is no invoice", "kaputt.pdf", makePdf("ZUGFeRD-invoice.xml", "<Order/>"),
         "Der Anhang \"ZUGFeRD-invoice.xml\" der PDF-Datei \"kaputt.pdf\" ist keine lesbare E-Rechnung: Sie "
         "ist "
         "keine E-Rechnung (kein Element CrossIndustryInvoice, Invoice oder CreditNote)."},
        {"a compressed bomb", "bombe.pdf",
         makePdf("factur-x.xml", std::string(lbEInvoiceMaxBytes + 1, ' '), true),
         "Die PDF-Datei \"bombe.pdf\" enthält eine E-Rechnung, die größer als 32 MB ist."},
        {"no PDF behind its header", "muell.pdf", "%PDF-1.4\n" + std::string(5000, '\x01'),
         "Die PDF-Datei \"muell.pdf\" ist beschädigt und kann nicht gelesen werden."},
        {"the sample cut short", "halb.pdf", pdf.substr(0, pdf.size() / 3), nullptr},
        {"an empty file", "leer.xml", "",
         "Die Datei \"leer.xml\" ist keine lesbare E-Rechnung: Sie ist kein "
         "lesbares XML."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir / c.name;
        lbSpit(path, c.bytes);
        lbEInvoiceData data;
        wxString message;
        EXPECT_FALSE(readFile(path, data, message));
        // For the sample cut short just the beginning of the message is fixed, because what
        // exactly is found wrong depends on where the cut falls.
        if (c.message)
            EXPECT_EQ(message, U(c.message));
        else
            EXPECT_TRUE(message.StartsWith(U("Die PDF-Datei \"halb.pdf\" "))) << message;
    }
    // The PDF of the sample with the invoice's attachment under the name of
    // another of the formats is read as it is.
    std::string xml;
    wxString name, why;
    // The attachment is compressed here, so this also covers the way back through inflating: the
    // XML must come out byte for byte.
    ASSERT_TRUE(
        lbPdfInvoiceXml(makePdf("xrechnung.xml", sample("EN16931_Einfach.cii.xml"), true), xml, name, why))
        << why;
    EXPECT_EQ(name, "xrechnung.xml");
    EXPECT_EQ(xml, sample("EN16931_Einfach.cii.xml"));
}

TEST(EInvoiceRead, AFileTooLargeIsNotRead) {
    lbTempDir dir;
    const wxString path = dir / "gross.xml";
    {
        std::ofstream out(path.fn_str(), std::ios::binary);
        // Moving to the limit and writing one byte gives a file one byte too large without
        // producing 32 MB of data in memory. The enclosing block closes the stream, so the byte is
        // on disk before the file is read.
        out.seekp(static_cast<std::streamoff>(lbEInvoiceMaxBytes));
        out.put('x');
    }
    lbEInvoiceData data;
    wxString message;
    EXPECT_FALSE(readFile(path, data, message));
    EXPECT_EQ(message, U("Die Datei \"gross.xml\" ist größer als 32 MB und wird nicht gelesen."));
    EXPECT_FALSE(readFile(dir / "fehlt.xml", data, message));
    // A missing file and one that is too large have messages of their own, so the user can tell
    // them apart.
    EXPECT_EQ(message, U("Die Datei \"fehlt.xml\" kann nicht gelesen werden."));
}

// ---- checks -------------------------------------------------------------------

TEST(EInvoiceReview, TheSamplesPassAndSplitIntoTheirRates) {
    struct Case {
        const char* file;
        int64_t net19, tax19, net7, tax7;
    };
    // A rate that does not occur in the invoice is reported as zero: 01.01a has a 7 % row alone,
    // so net19 and tax19 are 0.
    const Case cases[] = {{"03.01a-INVOICE_ubl.xml", 57889, 10999, 10839, 759},
                          {"01.01a-INVOICE_uncefact.xml", 0, 0, 31486, 2204},
                          {"EN16931_Einfach.pdf", 19800, 3762, 27500, 1925}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        lbEInvoiceData data;
        wxString message;
        ASSERT_TRUE(readFile(kSamples + c.file, data, message)) << message;
        const lbEInvoiceReview r = lbReviewEInvoice(data);
        EXPECT_TRUE(r.figuresOk);
        EXPECT_TRUE(r.bookable) << r.refusal;
        EXPECT_TRUE(r.refusal.empty());
        EXPECT_FALSE(r.creditNote);
        // Three checks of the totals, BT-109, BT-110 and BT-112, and one for each tax row.
        // EN16931_Einfach with two rows gives five, as the texts below spell out.
        EXPECT_EQ(r.checks.size(), 3 + data.taxes.size());
        EXPECT_EQ((std::vector<int64_t>{r.net19, r.tax19, r.net7, r.tax7}),
                  (std::vector<int64_t>{c.net19, c.tax19, c.net7, c.tax7}));
    }
    lbEInvoiceData data;
    wxString message;
    ASSERT_TRUE(readFile(kSamples + "EN16931_Einfach.cii.xml", data, message));
    std::vector<wxString> texts;
    for (const lbEInvoiceCheckLine& c : lbReviewEInvoice(data).checks)
        texts.push_back(c.text);
    // The order is fixed: the totals first, then the rows as the file lists them. Each row's line
    // shows the computed tax beside the stated one, here 275,00 × 7 % = 19,25.
    EXPECT_EQ(texts, (std::vector<wxString>{U("Summe BT-116 = BT-109: 473,00 = 473,00"),
                                            U("Summe BT-117 = BT-110: 56,87 = 56,87"),
                                            U("BT-109 + BT-110 = BT-112: 473,00 + 56,87 = 529,87"),
                                            U("S 7 %: 275,00 × 7 % = 19,25, angegeben 19,25"),
                                            U("S 19 %: 198,00 × 19 % = 37,62, angegeben 37,62")}));
}

// The checks name amounts as lodo-cli prints them; the invoice dialog asks
// for them with thousands points.
TEST(EInvoiceReview, ChecksNameTheirAmountsInTheFilesFormOrAsShown) {
    lbEInvoiceData data;
    data.typeCode = "380";
    data.currency = "EUR";
    data.net = 1234500;   // 12.345,00
    data.vat = 234555;    // 2.345,55
    data.gross = 1469055; // 14.690,55
    // One row over the whole net amount, and the tax comes out even: 12.345,00 × 19 % = 2.345,55.
    // No rounding is involved, so the texts differ between the two forms just in the thousands
    // points.
    data.taxes = {{1234500, 234555, "S", 1900, true}};
    // shown selects the form with thousands points, and it has to reach the refusal as well as the
    // check lines.
    const struct {
        bool shown;
        std::vector<const char*> checks;
        const char* refusal;
    } cases[] = {
        {false,
         {"Summe BT-116 = BT-109: 12345,00 = 12345,00", "Summe BT-117 = BT-110: 2345,55 = 2345,55",
          "BT-109 + BT-110 = BT-112: 12345,00 + 2345,55 = 14690,55",
          "S 19 %: 12345,00 × 19 % = 2345,55, angegeben 2345,55"},
         "Die Beträge der Rechnung stimmen nicht zusammen (BT-109 + BT-110 = BT-112: 12345,00 + 2345,55 = "
         "14690,56). Sie wird nicht gebucht."},
        {true,
         {"Summe BT-116 = BT-109: 12.345,00 = 12.345,00", "Summe BT-117 = BT-110: 2.345,55 = 2.345,55",
          "BT-109 + BT-110 = BT-112: 12.345,00 + 2.345,55 = 14.690,55",
          "S 19 %: 12.345,00 × 19 % = 2.345,55, angegeben 2.345,55"},
         "Die Beträge der Rechnung stimmen nicht zusammen (BT-109 + BT-110 = BT-112: 12.345,00 + 2.345,55 = "
         "14.690,56). Sie wird nicht gebucht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const lbEInvoiceReview r = lbReviewEInvoice(data, c.shown);
        EXPECT_TRUE(r.bookable) << r.refusal;
        std::vector<wxString> texts, expected;
        for (const lbEInvoiceCheckLine& line : r.checks)
            texts.push_back(line.text);
        for (const char* text : c.checks)
            expected.push_back(U(text));
        EXPECT_EQ(texts, expected);
        lbEInvoiceData off = data;
        // A single cent is enough: 12345,00 + 2345,55 is 14690,55 and no longer equals 14690,56.
        // The totals have no tolerance, unlike the tax of a row.
        off.gross += 1;
        EXPECT_EQ(lbReviewEInvoice(off, c.shown).refusal, U(c.refusal));
    }
}

TEST(EInvoiceReview, ChangedCopiesAreRefusedWithTheirMessage) {
    const std::string cii = sample("EN16931_Einfach.cii.xml");
    const std::string total = "<ram:TaxTotalAmount currencyID=\"EUR\">56.87<";
    const std::string grand = "<ram:GrandTotalAmount>529.87<";
    // Matches from the tax to the rate, since a shorter piece could also hit an amount elsewhere
    // in the file. Line breaks and indentation are part of the pattern and must be those of the
    // sample.
    const std::string row19 = "<ram:CalculatedAmount>37.62</ram:CalculatedAmount>\n"
                              "        <ram:TypeCode>VAT</ram:TypeCode>\n"
                              "        <ram:BasisAmount>198.00</ram:BasisAmount>\n"
                              "        <ram:CategoryCode>S</ram:CategoryCode>\n"
                              "        <ram:RateApplicablePercent>19.00<";
    // Writes a tax row in the layout of the sample, up to the opening of the rate's end tag.
    // Besides serving as replacement it also builds the search text row7, so its indentation has
    // to match the file.
    auto row = [](const char* tax, const char* category, const char* rate, const char* base = "198.00") {
        return std::string("<ram:CalculatedAmount>") + tax + "</ram:CalculatedAmount>\n" +
               "        <ram:TypeCode>VAT</ram:TypeCode>\n        <ram:BasisAmount>" + base +
               "</ram:BasisAmount>\n" + "        <ram:CategoryCode>" + category + "</ram:CategoryCode>\n" +
               "        <ram:RateApplicablePercent>" + rate + "<";
    };
    const std::string row7 = row("19.25", "S", "7.00", "275.00");
    // Moves the tax total and the gross along with a changed row, so that the sums still agree and
    // the row itself is the one thing left to object to. Example: 19,25 + 37,64 = 56,89 and 473,00
    // + 56,89 = 529,89.
    auto totals = [&](std::string text, const char* vat, const char* gross) {
        text = replaced(text, total, std::string("<ram:TaxTotalAmount currencyID=\"EUR\">") + vat + "<");
        return replaced(text, grand, std::string("<ram:GrandTotalAmount>") + gross + "<");
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool figuresOk;
        // nullptr means that the invoice can be booked.
        const char* refusal;
    };
    // The tax of a row may differ by one cent from the computed one: 37,63 against 37,62 passes,
    // 37,64 does not. From the reverse charge on, figuresOk is true although booking is refused:
    // the sums are right, but the category, rate, currency or document type is not booked
    // automatically. With two such rows the refusal lists both in the file's order, E before K.
    const Case cases[] = {
        {"BT-110 changed", replaced(cii, total, "<ram:TaxTotalAmount currencyID=\"EUR\">56.97<"), false,
         "Die Beträge der Rechnung stimmen nicht zusammen (Summe BT-117 = BT-110: 56,87 = 56,97). Sie wird "
         "nicht "
         "gebucht."},
        {"BT-109 changed",
         replaced(cii, "<ram:TaxBasisTotalAmount>473.00", "<ram:TaxBasisTotalAmount>474.00"), false,
         "Die Beträge der Rechnung stimmen nicht zusammen (Summe BT-116 = BT-109: 473,00 = 474,00). Sie wird "
         "nicht "
         "gebucht."},
        {"BT-112 changed", replaced(cii, grand, "<ram:GrandTotalAmount>529.88<"), false,
         "Die Beträge der Rechnung stimmen nicht zusammen (BT-109 + BT-110 = BT-112: 473,00 + 56,87 = "
         "529,88). Sie "
         "wird nicht gebucht."},
        {"a row's tax two cents off, the totals along",
         totals(replaced(cii, row19, row("37.64", "S", "19.00")), "56.89", "529.89"), false,
         "Die Beträge der Rechnung stimmen nicht zusammen (S 19 %: 198,00 × 19 % = 37,62, angegeben 37,64). "
         "Sie "
         "wird nicht gebucht."},
        {"a row's tax one cent off, the totals along",
         totals(replaced(cii, row19, row("37.63", "S", "19.00")), "56.88", "529.88"), true, nullptr},
        {"reverse charge", totals(replaced(cii, row19, row("0.00", "AE", "0")), "19.25", "492.25"), true,
         "Die Rechnung enthält Beträge, die nicht automatisch gebucht werden: Steuerkategorie AE (Umkehrung "
         "der "
         "Steuerschuldnerschaft (§ 13b UStG)), netto 198,00 €. Gebucht werden nur 19 % und 7 % Umsatzsteuer "
         "(Kategorie S); bitte von Hand buchen."},
        {"intra-EU and exempt",
         totals(replaced(replaced(cii, row19, row("0.00", "K", "0")), row7, row("0.00", "E", "0", "275.00")),
                "0.00", "473.00"),
         true,
         "Die Rechnung enthält Beträge, die nicht automatisch gebucht werden: Steuerkategorie E "
         "(steuerbefreit), "
         "netto 275,00 €; Steuerkategorie K (innergemeinschaftliche Lieferung), netto 198,00 €. Gebucht "
         "werden nur "
         "19 % und 7 % Umsatzsteuer (Kategorie S); bitte von Hand buchen."},
        {"another rate", totals(replaced(cii, row19, row("31.68", "S", "16")), "50.93", "523.93"), true,
         "Die Rechnung enthält Beträge, die nicht automatisch gebucht werden: Steuerkategorie S (Normalsatz) "
         "mit "
         "16 %, netto 198,00 €. Gebucht werden nur 19 % und 7 % Umsatzsteuer (Kategorie S); bitte von Hand "
         "buchen."},
        {"another currency",
         replaced(cii, ">EUR</ram:InvoiceCurrencyCode>", ">CHF</ram:InvoiceCurrencyCode>"), true,
         "Die Rechnung ist in CHF ausgestellt; gebucht werden nur Rechnungen in Euro."},
        {"a self-billed invoice", sample("EN16931_Gutschrift.cii.xml"), true,
         "Die Dokumentart 389 (Gutschrift im Gutschriftsverfahren (vom Leistungsempfänger ausgestellt)) wird "
         "nicht "
         "automatisch gebucht; gebucht werden Rechnungen (380), korrigierte Rechnungen (384) und "
         "Gutschriften "
         "(381). Bitte von Hand buchen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lbEInvoiceReview r = reviewOf(c.bytes);
        EXPECT_EQ(r.figuresOk, c.figuresOk);
        // Refusal and bookable go together: a text is present exactly when the invoice cannot be
        // booked.
        EXPECT_EQ(r.bookable, c.refusal == nullptr);
        EXPECT_EQ(r.refusal.utf8_string(), c.refusal ? c.refusal : "");
    }
}

TEST(EInvoiceReview, CreditNotesAndNegativeInvoicesAreBookedTheReverseWay) {
    // The sample is a self-billed invoice of type 389, which is refused; as 381 the same figures
    // are a credit note.
    const std::string credit = replaced(sample("EN16931_Gutschrift.cii.xml"), ">389<", ">381<");
    // The amounts of the header's settlement, negated (the lines stay).
    std::string negative = sample("EN16931_Einfach.cii.xml");
    // Starting at the header's settlement leaves the invoice lines before it alone, where the same
    // amounts can occur.
    const size_t header = negative.find("<ram:ApplicableHeaderTradeSettlement>");
    // The minus goes behind the ">", after which the pattern no longer matches at this place; the
    // search goes on from at + 2. The inner loop is there because an amount can occur more than
    // once, for example as a total and again elsewhere in the settlement.
    for (const char* amount :
         {">473.00<", ">56.87<", ">529.87<", ">275.00<", ">19.25<", ">198.00<", ">37.62<"})
        for (size_t at = negative.find(amount, header); at != std::string::npos;
             at = negative.find(amount, at + 2))
            negative.insert(at + 1, "-");
    struct Case {
        const char* what;
        std::string bytes;
        bool creditNote;
    };
    // Type and sign are weighed together: either a 381 or negative amounts turn the booking round,
    // and both together cancel out into an ordinary invoice.
    const Case cases[] = {{"credit note", credit, true},
                          {"invoice of negative amounts", negative, true},
                          {"credit note of negative amounts", replaced(negative, ">380<", ">381<"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const lbEInvoiceReview r = reviewOf(c.bytes);
        ASSERT_TRUE(r.bookable) << r.refusal;
        EXPECT_EQ(r.creditNote, c.creditNote);
        // The split amounts are positive in all three cases; the direction is carried by
        // creditNote alone.
        EXPECT_EQ((std::vector<int64_t>{r.net19, r.tax19, r.net7, r.tax7}),
                  (std::vector<int64_t>{19800, 3762, 27500, 1925}));
    }
    // A row against the sign of the invoice is not booked automatically.
    lbEInvoiceData data;
    wxString message;
    std::string mixed = sample("EN16931_Einfach.cii.xml");
    const size_t head = mixed.find("<ram:ApplicableHeaderTradeSettlement>");
    // The 7 % row becomes negative and the totals follow: 198,00 - 275,00 = -77,00 net, 37,62 -
    // 19,25 = 18,37 tax, and -77,00 + 18,37 = -58,63 gross. The sums thus hold, and the mixed
    // signs remain as the reason to refuse. A text not found after head makes replace() throw,
    // which fails the test.
    for (const auto& [from, to] :
         std::vector<std::pair<std::string, std::string>>{{">275.00<", ">-275.00<"},
                                                          {">19.25<", ">-19.25<"},
                                                          {">473.00</ram:TaxBasis", ">-77.00</ram:TaxBasis"},
                                                          {">56.87<", ">18.37<"},
                                                          {">529.87</ram:Grand", ">-58.63</ram:Grand"}})
        mixed.replace(mixed.find(from, head), from.size(), to);
    ASSERT_TRUE(lbReadEInvoiceXml(mixed, data, message)) << message;
    const lbEInvoiceReview r = lbReviewEInvoice(data);
    EXPECT_TRUE(r.figuresOk);
    EXPECT_EQ(
        r.refusal.utf8_string(),
        std::string("Die Rechnung hat Steuerzeilen mit positiven und negativen Beträgen; bitte von Hand "
                    "buchen."));
}

// ---- the voucher and the booking ------------------------------------------------

namespace {

// A chart with what the bookings below need: 6000 for the expense, 2600 for the input tax, 4400 as
// default for the supplier and 70001 as a supplier's own account. 6999 is absent, and one test
// counts on that.
const std::string kChart = "1200;Bank;BSA;;;;;;;;;;;;;\r\n"
                           "2600;Vorsteuer;BSA;;;;;;;;;;;;;\r\n"
                           "4400;Verbindlichkeiten aus L. u. L.;BSP;;;;;;;;;;;;;\r\n"
                           "6000;Aufwendungen;EFA;;;;;;;;;;;;;\r\n"
                           "70001;Lieferant GmbH;BSP;;;;;;;;;;;;;\r\n";

class EInvoiceBooking : public ::testing::Test, protected lbTestDb {
protected:
    EInvoiceBooking() : lbTestDb(options()), accounts(16) { loadChart(kChart, accounts); }
    // Static because the base class is built from its result, before any member of this fixture
    // exists. The clock stands at 20 March 2018, later than the invoice date of 5 March, so the
    // two can be told apart in the stamps.
    static lbTestDbOptions options() {
        lbTestDbOptions o;
        o.now = wxDateTime(20, wxDateTime::Mar, 2018, 10, 0, 0);
        return o;
    }
    wxString belege(const wxString& name) const { return db + "/Belege/" + name; }

    // The lines of a loaded invoice with the dialog's accounts (lines gets
    // a copy), saved with its voucher through the entry window's save road
    // on the invoice date.
    lbSaveResult book(const lbEInvoiceLoad& load, lbMemRows& lines, const wxString& expense = "6000") {
        // The order matters: the slots get their defaults, then both expense slots the account
        // under test, and lbFillInvoice() comes last. It puts a remembered supplier account over
        // the default, which is why the credit note test sees 70001 and the others 4400.
        lbInvoice invoice;
        for (int slot = 0; slot < IS_COUNT; ++slot)
            invoice.accounts[slot] = lbInvoiceDefault(true, slot);
        invoice.accounts[IS_DEBIT19] = invoice.accounts[IS_DEBIT7] = {expense, "Aufwendungen"};
        lbFillInvoice(load, invoice);
        lbInvoiceLines(invoice, lines);
        lbMemRows journal(10), record(9);
        lbInvoiceLines(invoice, record);
        // The voucher is handed to the save as name and bytes and not written beforehand, so that
        // a refused save leaves no file in "Belege".
        std::vector<lbPendingVoucher> pending{{load.voucher, load.bytes}};
        lbSaveOptions o;
        // The invoice date decides the month of the journal, and with it whether the booking runs
        // into a sealed month.
        o.bookingDate = load.data.issueDate;
        return lbSaveWithVouchers(journal, record, o, pending);
    }
    // The files in "Belege".
    wxArrayString vouchers() const {
        // The directory does not exist before the first voucher is kept, so it is tested before
        // listing. Hidden files are included so that a temporary file left behind would be
        // counted.
        wxArrayString files;
        if (wxFileName::DirExists(db + "/Belege"))
            wxDir::GetAllFiles(db + "/Belege", &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
        return files;
    }

    lbMemRows accounts;
};

} // namespace

TEST_F(EInvoiceBooking, TheVoucherIsNamedAndNeverWrittenOverAnotherFile) {
    lbEInvoiceData data;
    data.issueDate = "05.03.2018";
    data.sellerName = U("Müller & Söhne GmbH, Straße 5");
    data.number = "RE/2018-0042";
    // The date is turned to year-month-day, umlauts and ß are written out, and a run of other
    // characters becomes one underscore, as " & " does. The slash in the number is replaced too,
    // since it would otherwise name a subdirectory.
    EXPECT_EQ(lbVoucherName(data, true), "2018-03-05_Mueller_Soehne_GmbH_Strasse_5_RE_2018-0042.pdf");
    data.sellerName = std::string(60, 'x') + "  ";
    data.number = "../../etc";
    // The seller is cut to 40 characters. Of "../../etc" the dots and slashes do not survive at
    // the front, so an invoice number cannot lead out of "Belege".
    EXPECT_EQ(lbVoucherName(data, false), "2018-03-05_" + std::string(40, 'x') + "_etc.xml");

    // Another file under the name stays; the voucher gets the next name, and
    // the same bytes a second time find the file kept.
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Belege", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    lbSpit(belege("R.pdf"), "ein anderer Beleg");
    wxString stored, message;
    ASSERT_TRUE(lbKeepVoucher(db, "%PDF-1 Rechnung", "R.pdf", stored, message)) << message;
    // stored is the name really used and can differ from the one asked for; the record has to take
    // this one.
    EXPECT_EQ(stored, "R_2.pdf");
    EXPECT_EQ(lbSlurp(belege("R.pdf")), "ein anderer Beleg");
    EXPECT_EQ(lbSlurp(belege("R_2.pdf")), "%PDF-1 Rechnung");
    ASSERT_TRUE(lbKeepVoucher(db, "%PDF-1 Rechnung", "Neu.pdf", stored, message));
    // Known by its content: the wish for "Neu.pdf" is answered with the file already there, and no
    // second copy is made.
    EXPECT_EQ(stored, "R_2.pdf");
    EXPECT_FALSE(wxFileName::FileExists(belege("Neu.pdf")));
    EXPECT_EQ(lbFindVoucher(db, "%PDF-1 Rechnung"), "R_2.pdf");
    EXPECT_EQ(lbFindVoucher(db, "%PDF-1 Rechnunx"), "") << "same size, other bytes";
    wxArrayString files;
    wxDir::GetAllFiles(db + "/Belege", &files, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(files.size(), 2u) << "no temporary file is left";
}

TEST_F(EInvoiceBooking, APdfIsBookedOnceAndKnownByItsHashAfterwards) {
    const wxString pdf = kSamples + "EN16931_Einfach.pdf";
    lbEInvoiceLoad load = lbLoadEInvoice(db, pdf);
    ASSERT_EQ(load.state, lbEInvoiceLoad::Ready) << load.message;
    // The sample's date, seller and number make up the name, and the extension follows the kind of
    // file loaded.
    EXPECT_EQ(load.voucher, "2018-03-05_Lieferant_GmbH_471102.pdf");
    EXPECT_EQ(load.bytes, sample("EN16931_Einfach.pdf"));
    EXPECT_EQ(load.sha256, lbSha256Hex(sample("EN16931_Einfach.pdf")));
    // No account was remembered for this VAT ID, so the booking falls back to the default 4400.
    EXPECT_FALSE(load.supplierKnown);
    EXPECT_TRUE(vouchers().empty()) << "loading writes nothing";

    // Loaded again before it was booked: the same voucher.
    const lbEInvoiceLoad again = lbLoadEInvoice(db, pdf);
    ASSERT_EQ(again.state, lbEInvoiceLoad::Ready);
    // Loading reserves nothing, so the second load gets the same name and not one ending in "_2".
    EXPECT_EQ(again.voucher, load.voucher);

    lbMemRows lines(9);
    const lbSaveResult saved = book(load, lines);
    ASSERT_EQ(saved.state, lbSaveDone) << saved.message;
    EXPECT_EQ(lbSlurp(belege(load.voucher)), sample("EN16931_Einfach.pdf"));
    EXPECT_EQ(vouchers().size(), 1u);
    // The first line carries the credit side with the gross amount, the date, the voucher and the
    // seller; the others have a debit side alone. 198,00 + 275,00 + 37,62 + 19,25 = 529,87. The 19
    // % amounts come first here, although the file lists 7 % first.
    EXPECT_EQ(cellsOf(lines),
              (lbCells{{"6000", "Aufwendungen", "198,00", "4400", "Verbindlichkeiten aus L. u. L.", "529,87",
                        "05.03.2018", "2018-03-05_Lieferant_GmbH_471102.pdf", "Lieferant GmbH"},
                       {"6000", "Aufwendungen", "275,00", "", "", "", "", "", ""},
                       {"2600", "Vorsteuer 19%", "37,62", "", "", "", "", "", ""},
                       {"2600", "Vorsteuer 7%", "19,25", "", "", "", "", "", ""}}));
    // The day is that of the invoice and not 20 March, where the clock stands.
    EXPECT_TRUE(saved.stamp.StartsWith("05.03.2018 ")) << saved.stamp;

    // Booked: the same file, under any name, is refused; so is its copy in
    // "Belege" itself.
    lbTempDir other;
    lbSpit(other / "kopie.pdf", sample("EN16931_Einfach.pdf"));
    // Three paths with the same bytes: the original, a copy under another name and the kept
    // voucher itself. The message names the kept file in each case, not the path that was loaded.
    for (const wxString& path : {pdf, other / "kopie.pdf", belege(load.voucher)}) {
        const lbEInvoiceLoad booked = lbLoadEInvoice(db, path);
        EXPECT_EQ(booked.state, lbEInvoiceLoad::Booked) << path;
        EXPECT_EQ(
            booked.message,
            "Diese E-Rechnung ist bereits gebucht: Beleg \"Belege/2018-03-05_Lieferant_GmbH_471102.pdf\".");
    }
    // Its CII file is another file: read and ready (it is another voucher).
    EXPECT_EQ(lbLoadEInvoice(db, kSamples + "EN16931_Einfach.cii.xml").state, lbEInvoiceLoad::Ready);
}

TEST_F(EInvoiceBooking, TheVoucherIsKeptOnlyWithItsSavedRecord) {
    const wxString pdf = kSamples + "EN16931_Einfach.pdf";
    // Refused saves keep no copy: an account not in the chart, a sealed month.
    const lbEInvoiceLoad first = lbLoadEInvoice(db, pdf);
    ASSERT_EQ(first.state, lbEInvoiceLoad::Ready) << first.message;
    lbMemRows lines(9);
    // Account 6999 is not in the chart, so the save is turned down before anything reaches
    // "Belege".
    EXPECT_EQ(book(first, lines, "6999").state, lbSaveUnknownAccount);
    EXPECT_TRUE(vouchers().empty());
    // Moves the clock past the end of March, the month that is sealed next.
    lbSetClock(wxDateTime(2, wxDateTime::Apr, 2018, 9, 0, 0));
    ASSERT_TRUE(lbAuditEnsureChain(db).saved());
    // Months count from zero as in wxDateTime, so 2 is March, the month of the invoice date.
    const lbSealResult seal = lbSealMonth(db, 2, 2018);
    ASSERT_TRUE(seal.sealed) << seal.message;
    // The invoice was loaded before the month was sealed and its state still says Ready, so the
    // refusal has to come from the save itself.
    const lbSaveResult sealed = book(first, lines);
    EXPECT_EQ(sealed.state, lbSavePostError);
    EXPECT_NE(sealed.message.Find(U("abgeschlossen")), wxNOT_FOUND) << sealed.message;
    EXPECT_TRUE(vouchers().empty()) << "no copy of an invoice that was not booked";
}

TEST_F(EInvoiceBooking, TheSameInvoiceLoadedTwiceIsBookedOnce) {
    // Loaded twice before either record was saved: the first save books it
    // with its voucher, the second is refused and writes nothing.
    const wxString pdf = kSamples + "EN16931_Einfach.pdf";
    const lbEInvoiceLoad one = lbLoadEInvoice(db, pdf);
    const lbEInvoiceLoad two = lbLoadEInvoice(db, pdf);
    // Nothing is booked yet, so the second load is Ready as well. Its state is out of date once
    // the first is saved, which is why the save has to look again.
    ASSERT_EQ(two.state, lbEInvoiceLoad::Ready) << two.message;
    lbMemRows lines(9);
    ASSERT_EQ(book(one, lines).state, lbSaveDone);
    // The journal is that of the invoice's month. Its bytes are kept to show that the refused save
    // adds no line.
    const wxString journal = db + U("/Journal/März_2018.csv");
    const std::string booked = lbSlurp(journal);
    const lbSaveResult again = book(two, lines);
    EXPECT_EQ(again.state, lbSavePostError);
    EXPECT_EQ(again.message,
              "Diese E-Rechnung ist bereits gebucht: Beleg \"Belege/2018-03-05_Lieferant_GmbH_471102.pdf\".");
    EXPECT_EQ(lbSlurp(journal), booked);
    EXPECT_EQ(vouchers().size(), 1u);
}

TEST_F(EInvoiceBooking, AVoucherNameTakenMeanwhileGivesTheNextOneInTheRecord) {
    const lbEInvoiceLoad load = lbLoadEInvoice(db, kSamples + "EN16931_Einfach.pdf");
    ASSERT_EQ(load.state, lbEInvoiceLoad::Ready);
    ASSERT_TRUE(wxFileName::Mkdir(db + "/Belege", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Placed after loading, so the name in load was free when it was chosen and is taken by the
    // time of the save.
    lbSpit(belege(load.voucher), "ein anderer Beleg");
    lbMemRows lines(9);
    const lbSaveResult saved = book(load, lines);
    ASSERT_EQ(saved.state, lbSaveDone) << saved.message;
    EXPECT_EQ(lbSlurp(belege(load.voucher)), "ein anderer Beleg");
    EXPECT_EQ(lbSlurp(belege("2018-03-05_Lieferant_GmbH_471102_2.pdf")), sample("EN16931_Einfach.pdf"));
    // The record must name the file with "_2"; with the name from loading it would point to the
    // other document.
    EXPECT_NE(saved.lines[0].Find(";2018-03-05_Lieferant_GmbH_471102_2.pdf;"), wxNOT_FOUND) << saved.lines[0];
    // The changed name does no harm to recognising the invoice, since that goes by the content.
    EXPECT_EQ(lbLoadEInvoice(db, kSamples + "EN16931_Einfach.pdf").state, lbEInvoiceLoad::Booked);
}

TEST_F(EInvoiceBooking, ACreditNoteBooksTheReverseOnTheRememberedSupplier) {
    lbTempDir dir;
    const wxString path = dir / "gutschrift.xml";
    lbSpit(path, replaced(sample("EN16931_Gutschrift.cii.xml"), ">389<", ">381<"));
    // Remembered in one spelling and found in another: blanks, points, hyphens and lower case make
    // no difference to the VAT ID.
    ASSERT_TRUE(lbRememberSupplierAccount("de 123.456-789", {"70001", "Lieferant GmbH"}));
    lbInvoiceAccount found;
    ASSERT_TRUE(lbFindSupplierAccount("DE123456789", found));
    EXPECT_EQ(found.number, "70001");
    EXPECT_FALSE(lbFindSupplierAccount("DE999999999", found));

    const lbEInvoiceLoad load = lbLoadEInvoice(db, path);
    ASSERT_EQ(load.state, lbEInvoiceLoad::Ready) << load.message;
    EXPECT_TRUE(load.supplierKnown);
    EXPECT_TRUE(load.review.creditNote);
    EXPECT_EQ(load.voucher, "2018-03-05_Lieferant_GmbH_471102.xml");
    lbMemRows lines(9);
    const lbSaveResult saved = book(load, lines);
    ASSERT_EQ(saved.state, lbSaveDone) << saved.message;
    // Compared with the ordinary invoice the sides are swapped: the supplier stands on the debit
    // side with 529,87, and expense and input tax on the credit side. The amounts stay positive,
    // and date, voucher and seller are again in the first line.
    EXPECT_EQ(cellsOf(lines),
              (lbCells{{"70001", "Lieferant GmbH", "529,87", "6000", "Aufwendungen", "198,00", "05.03.2018",
                        "2018-03-05_Lieferant_GmbH_471102.xml", "Lieferant GmbH"},
                       {"", "", "", "6000", "Aufwendungen", "275,00", "", "", ""},
                       {"", "", "", "2600", "Vorsteuer 19%", "37,62", "", "", ""},
                       {"", "", "", "2600", "Vorsteuer 7%", "19,25", "", "", ""}}));
    EXPECT_EQ(lbLoadEInvoice(db, path).state, lbEInvoiceLoad::Booked);
}

TEST_F(EInvoiceBooking, WhatIsNotBookedKeepsNoVoucher) {
    lbTempDir dir;
    const wxString path = dir / "ae.xml";
    lbSpit(path, replaced(sample("EN16931_Einfach.cii.xml"), ">EUR</ram:InvoiceCurrencyCode>",
                          ">USD</ram:InvoiceCurrencyCode>"));
    const lbEInvoiceLoad load = lbLoadEInvoice(db, path);
    // Refused means that the file could be read but is not to be booked; the message is the
    // refusal of the review.
    EXPECT_EQ(load.state, lbEInvoiceLoad::Refused);
    EXPECT_EQ(load.message, U("Die Rechnung ist in USD ausgestellt; gebucht werden nur Rechnungen in Euro."));
    // The test for the directory comes first, so wxDir does not open one that is not there. No
    // directory and an empty one are both fine.
    EXPECT_FALSE(wxFileName::DirExists(db + "/Belege") && wxDir(db + "/Belege").HasFiles());
}

TEST(EInvoiceSupplier, TheVatIdIsTheKey) {
    EXPECT_EQ(lbSupplierKey("DE123456789"), "ER_UST_DE123456789");
    // Upper case, without blanks, points and hyphens, so that different spellings of one ID lead
    // to one stored account.
    EXPECT_EQ(lbSupplierKey(" de 123.456-789 "), "ER_UST_DE123456789");
    EXPECT_EQ(lbSupplierKey("ATU123456789"), "ER_UST_ATU123456789");
    EXPECT_EQ(lbSupplierKey(""), "");
    EXPECT_EQ(lbSupplierKey("DE12=3"), "") << "no key that the option file would read otherwise";
    // A letter outside A to Z gives an empty key as well, so no account can be stored under such
    // an ID.
    EXPECT_EQ(lbSupplierKey(U("DE12ä3")), "");
}
