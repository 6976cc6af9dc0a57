// CSV files and their encodings: detection (byte-order marks, UTF-8,
// Latin-1), line splitting, the quote-aware field scan of the reader, the
// writer (whose every cell reads back as it was), and the ledger sheet rows.
#include "lbFuzz.h"

#include "core/ledger/lbSheetRows.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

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
    const wxArrayString back = lbSplitLines(again);
    LB_FUZZ_CHECK(back.size() == static_cast<size_t>(rows.rowCount()));
    // And every cell reads back as it was stored (TAB and NUL as blanks).
    lbMemRows reread(10);
    for (size_t i = 0; i < back.size(); ++i) {
        const int r = reread.appendRow();
        lbFile::fillRow(reread, r, back[i], ';');
        for (int c = 0; c < 10; ++c)
            LB_FUZZ_CHECK(reread.cell(r, c) == lbCleanLineText(rows.cell(static_cast<int>(i), c)));
    }

    lbSheetRows sheet(8);
    sheet.readText(lbToUtf8(text), !lines.empty() && lbIsLedgerHeader(lines[0]), ';');
    return 0;
}
