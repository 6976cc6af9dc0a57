/*
 * Finds the ledger sheet of an account, loads it into rows and does the cent arithmetic on its
 * amounts. Loading asks for the path first, then reads the bytes, decodes them when they are not
 * plain ASCII, tests the first line for a heading, splits the text and sorts it; a step that fails
 * changes the status and ends in the common exit that empties the rows. The amount functions share
 * one parser, so that column totals and the check on a displayed cell read a text in the same way.
 */
#include "core/ledger/lbLedger.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbAmountDisplay.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <limits>

namespace {

// With whole held at 10^16, whole * 10 + 9 while reading and whole * 100 + 100 at the end stay
// near 10^17 and 10^18, well inside int64_t (about 9.2 * 10^18).
constexpr int64_t kMaxWhole = 10000000000000000LL; // 10^16

// Precondition: c has passed lbIsDigit; the callers test it in their loop conditions.
int digit(wxUniChar c) {
    return static_cast<int>(c.GetValue() - '0');
}

// The cast matters where char is signed: a byte from 0x80 up would be negative there and pass the
// comparison.
bool isAscii(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

lbSheetStatus lbLedgerSheetPath(wxString& path, const wxString& number, int year) {
    path.clear();
    const int type = lbF && lbF->ini ? lbF->ini->getKoTy(number) : -1;
    switch (lbPaths().ledgerSheet(path, number, type, year)) {
    case lbSheetPlace::noDatabase:
        return lbSheetStatus::noDatabase;
    case lbSheetPlace::badNumber:
        return lbSheetStatus::badNumber;
    case lbSheetPlace::unknownAccount:
    case lbSheetPlace::dirFailed: // only for a writer
        return lbSheetStatus::unknownAccount;
    case lbSheetPlace::ok:
        break;
    }
    // path stays filled when the file is missing, so a caller can still name the sheet it looked
    // for.
    return wxFileName::FileExists(path) ? lbSheetStatus::loaded : lbSheetStatus::noSheet;
}

lbSheetStatus lbLoadLedgerSheet(lbSheetRows& rows, const wxString& number, int year, wxString* path) {
    wxString sheet;
    lbSheetStatus status = lbLedgerSheetPath(sheet, number, year);
    // Handed out before the file is read, so the caller has the path for an unreadable sheet as
    // well.
    if (path)
        *path = sheet;
    if (status == lbSheetStatus::loaded) {
        // Sheets the engine writes are plain ASCII and are split as they
        // are; anything else is decoded first (byte-order mark, UTF-8 or
        // Latin-1) and split as UTF-8.
        std::string bytes;
        if (!lbReadFileBytes(sheet, bytes)) {
            status = lbSheetStatus::unreadable;
        } else if (!isAscii(bytes)) {
            wxString text;
            bytes.clear();
            if (lbReadTextFile(sheet, text))
                bytes = lbToUtf8(text);
            else
                status = lbSheetStatus::unreadable;
        }
        if (status == lbSheetStatus::loaded) {
            // A sheet written by another program may have no header line.
            const std::string first = bytes.substr(0, bytes.find_first_of("\r\n"));
            rows.readText(bytes, lbIsLedgerHeader(wxString::FromUTF8(first.data(), first.size())), ';');
            // Lines booked later on an earlier date are shown at their date.
            rows.sortByStamp();
            return status;
        }
    }
    // Every status but loaded arrives here, so the lines of a previously shown account cannot
    // remain under the new one.
    rows.deleteAll();
    rows.refresh();
    return status;
}

// Example: "-12,345" gives whole 12, fraction 34 and a third decimal of 5, so 1200 + 34 + 1 = 1235
// and the result is -1235. The sign is applied last, which makes the rounding go away from zero on
// both sides.
int64_t lbLedgerAmountCents(const wxString& text) {
    const std::size_t n = text.length();
    std::size_t i = 0;
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                     text[i] == '\v' || text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool digits = false;
    int64_t whole = 0;
    for (; i < n && lbIsDigit(text[i]); ++i) {
        digits = true;
        whole = std::min(kMaxWhole, whole * 10 + digit(text[i]));
    }
    int64_t fraction = 0;
    int decimals = 0;
    bool roundUp = false;
    if (i < n && (text[i] == ',' || text[i] == '.')) {
        // Only the third decimal decides the rounding; later ones are just passed over. "0,995"
        // becomes 99 + 1 = 100 cents, the carry into the whole part coming from the plain
        // addition.
        for (++i; i < n && lbIsDigit(text[i]); ++i, ++decimals) {
            digits = true;
            if (decimals < 2)
                fraction = fraction * 10 + digit(text[i]);
            else if (decimals == 2)
                roundUp = digit(text[i]) >= 5;
        }
    }
    // A lone sign or comma has no digits and is 0, while ",5" counts as 50 cents because decimals
    // set the flag too.
    if (!digits)
        return 0;
    // In "1,5" the single decimal means tenths: 5 becomes 50 cents.
    if (decimals == 1)
        fraction *= 10;
    const int64_t cents = whole * 100 + fraction + (roundUp ? 1 : 0);
    return negative ? -cents : cents;
}

wxString lbLedgerShownAmount(const wxString& text) {
    const wxString shown = lbDisplayAmount(text);
    if (shown == text)
        return text;
    // The display form's points are thousands points; the sums read a point
    // as the decimal point. Shown only where both tell the same cents.
    wxString plain = shown;
    plain.Replace(".", "");
    return lbLedgerAmountCents(plain) == lbLedgerAmountCents(text) ? shown : text;
}

int64_t lbLedgerColumnCents(const lbRows& rows, int column) {
    int64_t sum = 0;
    const int count = rows.rowCount();
    for (int r = 0; r < count; ++r) {
        const wxString cell = rows.cell(r, column);
        if (cell.empty())
            continue;
        const int64_t cents = lbLedgerAmountCents(cell);
        // On overflow sum holds a wrapped value and has to be replaced. Both operands then have
        // the same sign, so the sign of cents tells which limit was passed.
        if (__builtin_add_overflow(sum, cents, &sum))
            sum = cents < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return sum;
}

wxString lbLedgerCentsText(int64_t cents) {
    // In unsigned arithmetic, so that the smallest value has a magnitude too.
    const bool negative = cents < 0;
    // The sign is written apart from the digits because the whole part may be 0: -5 gives
    // magnitude 5 and "-0,05".
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return wxString::Format("%s%llu,%02llu", negative ? "-" : "",
                            static_cast<unsigned long long>(magnitude / 100),
                            static_cast<unsigned long long>(magnitude % 100));
}
