// The audit trail's files as verification reads them, whatever stands in
// them (a file changed by hand): physical lines, chain entries and audit
// fields read back as they were written, and the whole verification of books
// whose chain is the input, which names findings and never fails otherwise.
#include "lbFuzz.h"

#include "core/audit/lbAudit.h"
#include "core/audit/lbChain.h"
#include "core/audit/lbVerify.h"
#include "core/store/lbFileIO.h"

#include <wx/filename.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// A database of one month journal, made once; the chain is the input.
wxString books() {
    static wxString db;
    if (db.empty()) {
        char tmpl[] = "/tmp/lodo-fuzz-chain-XXXXXX";
        db = wxString::FromUTF8(::mkdtemp(tmpl));
        wxFileName::Mkdir(db + "/Journal");
        lbReplaceFile(db + "/Journal/Januar_2024.csv", "10.01.2024 10:00:00;6800;;5,00;2800;;5,00;;;;\r\n"
                                                       "-;2600;;1,00;;;;;;;\r\n");
        std::atexit([] { wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE); });
    }
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const std::string bytes = lbFuzzBytes(data, size);

    // Lines: every byte in one line or its line end, as many as counted.
    const std::vector<lbRawLine> lines = lbSplitRawLines(bytes);
    LB_FUZZ_CHECK(static_cast<int64_t>(lines.size()) == lbCountRawLines(bytes.data(), bytes.size()));
    size_t at = 0;
    for (const lbRawLine& l : lines) {
        LB_FUZZ_CHECK(l.begin == at);
        at = l.begin + l.length + (l.crlf ? 1 : 0);
        if (at < bytes.size()) {
            LB_FUZZ_CHECK(bytes[at] == '\n');
            ++at;
        }
    }
    LB_FUZZ_CHECK(at == bytes.size());

    for (const lbRawLine& l : lines) {
        const std::string line = bytes.substr(l.begin, l.length);
        // An entry that reads is written back to an entry of the same fields.
        lbChainEntry e;
        if (lbParseChainEntry(line, e)) {
            const std::string previous = lbChainTag;
            lbChainEntry again = e;
            const std::string text = lbChainText(again, previous);
            lbChainEntry back;
            LB_FUZZ_CHECK(lbParseChainEntry(text, back));
            LB_FUZZ_CHECK(back.nr == e.nr && back.kind == e.kind && back.file == e.file &&
                          back.line == e.line && back.content == e.content && back.time == e.time &&
                          back.value == again.value);
        }
        // Fields without line breaks read back as they were written.
        std::string written;
        const std::vector<std::string> fields = lbAuditFields(line);
        bool plain = true;
        for (const std::string& f : fields) {
            plain = plain && f.find_first_of(std::string("\t\r\n\0", 4)) == std::string::npos;
            lbPutAuditField(written, f);
        }
        if (plain)
            LB_FUZZ_CHECK(lbAuditFields(written) == fields);
    }

    // Verification of books whose chain this is.
    const wxString db = books();
    lbReplaceFile(db + "/Journal/Pruefkette.csv", bytes);
    const lbVerifyReport report = lbVerifyBooks(db);
    LB_FUZZ_CHECK(report.exitStatus() >= 0 && report.exitStatus() <= 2);
    for (const lbFinding& f : report.findings)
        LB_FUZZ_CHECK(f.code.size() == 3 && !f.text.empty());
    return 0;
}
