/*
 * Looks through a PDF held in memory for an attachment with one of the known invoice names and
 * decodes it. lbPdfInvoiceXml passes the attachments to consider(), first the embedded files and
 * then the associated ones, and Found keeps the one of the lowest rank. The chosen stream is then
 * piped through LimitedBuffer, which writes straight into the caller's string. Exceptions end in
 * the function and become the text in why.
 */
#include "core/exchange/lbPdfAttachment.h"

#include "core/exchange/lbEInvoice.h"
#include "core/store/lbText.h"

// Without the old PointerHolder (qpdf asks for the choice to be made).
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <memory>
#include <stdexcept>
#include <vector>

// The position is the rank used below. invoiceNameRank() lowers the name before it compares, so an
// entry in capitals would not match.
const char* const lbPdfInvoiceNames[3] = {"factur-x.xml", "zugferd-invoice.xml", "xrechnung.xml"};

namespace {

// Collects decoded bytes up to a limit; beyond it the decoding is stopped.
class LimitedBuffer : public Pipeline {
public:
    LimitedBuffer(std::string& out, size_t limit)
        : Pipeline("attachment", nullptr), m_out(out), m_limit(limit) {}
    void write(unsigned char const* data, size_t len) override {
        // The subtraction cannot wrap as long as the string stays within the limit, so it must
        // already be within it when the buffer is made; a total of exactly the limit is accepted.
        // The flag outlasts the exception and tells this case from a damaged stream.
        if (len > m_limit - m_out.size()) {
            m_tooLarge = true;
            throw std::length_error("attachment too large");
        }
        m_out.append(reinterpret_cast<const char*>(data), len);
    }
    void finish() override {}
    bool tooLarge() const { return m_tooLarge; }

private:
    std::string& m_out;
    size_t m_limit;
    bool m_tooLarge = false;
};

// Index of a name in lbPdfInvoiceNames (its last path part, any case); -1
// for another name.
int invoiceNameRank(const std::string& utf8) {
    wxString name = wxString::FromUTF8(utf8.data(), utf8.size());
    // wxNOT_FOUND is -1, so the larger result is the last separator of either kind, or -1 when
    // neither occurs.
    const int slash = std::max(name.Find('/', true), name.Find('\\', true));
    if (slash != wxNOT_FOUND)
        name = name.Mid(static_cast<size_t>(slash) + 1);
    name.MakeLower();
    for (int i = 0; i < 3; ++i)
        if (name == lbPdfInvoiceNames[i])
            return i;
    return -1;
}

struct Found {
    int rank = -1;
    std::string name;
    QPDFObjectHandle stream;
};

void consider(Found& best, QPDFFileSpecObjectHelper spec, const std::string& key) {
    std::vector<std::string> names{spec.getFilename(), key};
    for (const std::string& n : names) {
        const int rank = invoiceNameRank(n);
        // Only a lower rank replaces the one held: "factur-x.xml" (0) displaces "xrechnung.xml"
        // (2), while of two equal names the first stays.
        if (rank < 0 || (best.rank >= 0 && rank >= best.rank))
            continue;
        QPDFObjectHandle stream = spec.getEmbeddedFileStream();
        if (!stream.isStream())
            continue;
        best.rank = rank;
        best.name = n;
        best.stream = stream;
    }
}

wxString notFound() {
    return U(
        "enthält keine E-Rechnung (keinen Anhang factur-x.xml, zugferd-invoice.xml oder xrechnung.xml).");
}

} // namespace

bool lbPdfInvoiceXml(const std::string& pdf, std::string& xml, wxString& name, wxString& why) {
    xml.clear();
    name.clear();
    why.clear();
    const wxString broken = U("ist beschädigt und kann nicht gelesen werden.");
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        // QPDF reads the bytes in place, so pdf must stay unchanged while doc exists;
        // "Rechnung.pdf" is only a label.
        doc.processMemoryFile("Rechnung.pdf", pdf.data(), pdf.size());
        Found best;
        QPDFEmbeddedFileDocumentHelper files(doc);
        for (const auto& [key, spec] : files.getEmbeddedFiles())
            if (spec)
                consider(best, *spec, key);
        // PDF/A-3 also lists its attachments as associated files of the document.
        QPDFObjectHandle associated = doc.getRoot().getKey("/AF");
        if (associated.isArray())
            for (int i = 0; i < associated.getArrayNItems() && i < 1000; ++i) {
                QPDFObjectHandle spec = associated.getArrayItem(i);
                if (spec.isDictionary())
                    consider(best, QPDFFileSpecObjectHelper(spec), std::string());
            }
        if (best.rank < 0) {
            why = notFound();
            return false;
        }
        name = wxString::FromUTF8(best.name.data(), best.name.size());
        LimitedBuffer out(xml, lbEInvoiceMaxBytes);
        bool filtered = false;
        bool ok = false;
        try {
            ok = best.stream.pipeStreamData(&out, &filtered, 0, qpdf_dl_generalized, true, false);
        } catch (const std::exception&) {
            ok = false;
        }
        // Tested first because an oversized attachment leaves ok false as well.
        if (out.tooLarge()) {
            why = wxString::Format(U("enthält eine E-Rechnung, die größer als %zu MB ist."),
                                   lbEInvoiceMaxBytes / (1024 * 1024));
            xml.clear();
            return false;
        }
        // filtered stays false when qpdf passes the stream on still encoded; such bytes are no XML
        // even though the piping succeeded.
        if (!ok || !filtered) {
            why = "hat einen Anhang \"" + name + U("\", der nicht gelesen werden kann.");
            xml.clear();
            return false;
        }
        return true;
    } catch (const QPDFExc& e) {
        why = e.getErrorCode() == qpdf_e_password ? U("ist mit einem Kennwort geschützt.") : broken;
    } catch (const std::exception&) {
        why = broken;
    } catch (...) {
        why = broken;
    }
    xml.clear();
    name.clear();
    return false;
}
