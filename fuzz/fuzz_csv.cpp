// CSV files and their encodings: detection (byte-order marks, UTF-8,
// Latin-1), line splitting, the quote-aware field scan of the reader, the
// writer, and the ledger sheet rows.
#include "lbFuzz.h"

#include "core/ledger/lbSheetRows.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lbFuzzSetUp();
    const std::string bytes = lbFuzzBytes(data, size);
    wxString text;
    const bool decoded = lbDecodeTextChecked(bytes, text);
    // Bytes that can be appended to as UTF-8 always read.
    if (lbIsUtf8Text(bytes))
        LB_FUZZ_CHECK(decoded);

    const wxArrayString lines = lbSplitLines(text);
    lbMemRows rows(10);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            lbFile::fillRow(rows, rows.appendRow(), lines[i], i % 2 ? ',' : ';');

    // Written, every row is one line of UTF-8 again.
    const std::string written = lbFile::csvBytes(rows);
    LB_FUZZ_CHECK(lbIsUtf8Text(written));
    wxString again;
    LB_FUZZ_CHECK(lbDecodeTextChecked(written, again));
    LB_FUZZ_CHECK(lbSplitLines(again).size() == static_cast<size_t>(rows.rowCount()));

    lbSheetRows sheet(8);
    sheet.readText(lbToUtf8(text), !lines.empty() && lbIsLedgerHeader(lines[0]), ';');
    return 0;
}
