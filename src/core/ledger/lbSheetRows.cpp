/*
 * Keeps a sheet as one string per row and finds cells by counting the NULs between them. readText
 * fills the table, cell and setCell go through cellSpan to find a cell's bytes, and sortByStamp
 * reorders whole rows by a key built from their first bytes. All of them rely on each row holding
 * exactly one NUL less than there are columns; insertRow and readText create rows that way, and
 * appendWithoutNul keeps stray NULs out of the cells.
 */
#include "core/ledger/lbSheetRows.h"

#include "core/store/lbCsvField.h"

#include <algorithm>
#include <cstring>

namespace {

// Start and end of cell col within a row string; false when the row has no
// such cell.
bool cellSpan(const std::string& row, int col, std::size_t& begin, std::size_t& end) {
    // Each step jumps behind the next NUL. In "a", NUL, "bc", NUL, "d" column 1 begins at 2 and
    // ends at 4; the last column has no NUL after it and runs to the end of the row.
    std::size_t pos = 0;
    for (int c = 0; c < col; ++c) {
        pos = row.find('\0', pos);
        if (pos == std::string::npos)
            return false;
        ++pos;
    }
    begin = pos;
    end = row.find('\0', pos);
    if (end == std::string::npos)
        end = row.size();
    return true;
}

void appendWithoutNul(std::string& out, const char* data, std::size_t size) {
    // Only the appended part is searched, because out may already hold NULs that separate cells.
    const std::size_t at = out.size();
    out.append(data, size);
    for (std::size_t i = at; i < out.size(); ++i)
        if (out[i] == '\0')
            out[i] = ' ';
}

} // namespace

lbSheetRows::lbSheetRows(int columns) : m_columns(columns < 0 ? 0 : columns) {}

wxString lbSheetRows::cell(int row, int col) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return wxString();
    const std::string& r = m_rows[static_cast<std::size_t>(row)];
    std::size_t begin = 0, end = 0;
    if (!cellSpan(r, col, begin, end))
        return wxString();
    return wxString::FromUTF8(r.data() + begin, end - begin);
}

void lbSheetRows::setCell(int row, int col, const wxString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= m_columns)
        return;
    std::string& r = m_rows[static_cast<std::size_t>(row)];
    std::size_t begin = 0, end = 0;
    if (!cellSpan(r, col, begin, end))
        return;
    std::string bytes;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    appendWithoutNul(bytes, utf8.data(), utf8.length());
    // Only the bytes between the separators are exchanged, so the number of cells stays the same;
    // later cells move when the length changes.
    r.replace(begin, end - begin, bytes);
}

int lbSheetRows::insertRow(int row) {
    // A position outside the table means appending, so the caller must use the returned index and
    // not the one it passed.
    if (row < 0 || row > rowCount())
        row = rowCount();
    // Four columns need three NULs; without them setCell would find no cell beyond the first.
    const std::size_t separators = m_columns > 0 ? static_cast<std::size_t>(m_columns - 1) : 0;
    m_rows.insert(m_rows.begin() + row, std::string(separators, '\0'));
    return row;
}

void lbSheetRows::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
}

void lbSheetRows::deleteAll() {
    // Hands the row table back too: a sheet may have been large.
    std::vector<std::string>().swap(m_rows);
}

int lbSheetRows::readText(const std::string& utf8, bool skipFirst, char separator) {
    deleteAll();
    const char* s = utf8.data();
    const std::size_t n = utf8.size();

    // One row per line at most: reserving spares the copies of a growing table.
    std::size_t lines = 1;
    // A CR counts only when no LF follows, so CR LF is one line end. The count starts at 1 for a
    // last line without a line end and may be too high, as empty lines are included.
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= n || s[i + 1] != '\n')))
            ++lines;
    m_rows.reserve(lines);

    bool first = true;
    std::size_t pos = 0;
    while (pos < n) {
        std::size_t end = pos;
        while (end < n && s[end] != '\n' && s[end] != '\r')
            ++end;
        const std::size_t lineBegin = pos;
        pos = end; // past the line end: CR LF, LF or CR
        if (pos < n && s[pos] == '\r')
            ++pos;
        if (pos < n && s[pos] == '\n')
            ++pos;
        // The skip applies to the first line of the text even when that line is empty; a heading
        // after a blank line is kept as a row.
        const bool skip = first && skipFirst;
        first = false;
        if (skip || end == lineBegin)
            continue;

        std::string row;
        row.reserve(end - lineBegin);
        std::size_t at = lineBegin;
        for (int col = 0; col < m_columns; ++col) {
            // The separator is written before the test for missing fields, so a short line still
            // gets all its cells. "a;b" in four columns gives "a", NUL, "b", NUL, NUL: after "b"
            // at lies past end and the remaining columns stay empty.
            if (col > 0)
                row += '\0';
            if (at >= end)
                continue;
            const std::size_t cut = lbCsvFieldEnd(s, separator, at, end);
            // The cell rule of every reader (lbCsvField.h).
            if (s[at] == '"') {
                const std::string cell = lbCsvFieldBytes(s, at, cut);
                appendWithoutNul(row, cell.data(), cell.size());
            } else {
                appendWithoutNul(row, s + at, cut - at);
            }
            at = cut + 1;
        }
        m_rows.push_back(std::move(row));
    }
    refresh();
    return rowCount();
}

namespace {

// "yyyymmddhhmmss" of a row whose first cell begins with "dd.mm.yyyy" (the
// time of day when " hh:mm:ss" follows); empty when it begins with no date.
std::string stampKey(const std::string& row) {
    auto digit = [&row](std::size_t i) { return i < row.size() && row[i] >= '0' && row[i] <= '9'; };
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!digit(i))
            return std::string();
    // The digit at index 9 was found above, so indices 2 and 5 are within the row.
    if (row[2] != '.' || row[5] != '.')
        return std::string();
    // Year first makes the order of the texts the order of time: "05.03.2024 14:07:09" gives
    // "20240305140709". A date without a time gives "20240305", which sorts before every timed key
    // of that day.
    std::string key = row.substr(6, 4) + row.substr(3, 2) + row.substr(0, 2);
    if (row.size() >= 19 && row[10] == ' ' && row[13] == ':' && row[16] == ':')
        key += row.substr(11, 2) + row.substr(14, 2) + row.substr(17, 2);
    return key;
}

} // namespace

bool lbSheetRows::sortByStamp() {
    std::vector<std::string> keys;
    keys.reserve(m_rows.size());
    bool sorted = true;
    for (const std::string& row : m_rows) {
        keys.push_back(stampKey(row));
        // One row without a date cancels the sorting, as it has no place in the order. The loop
        // therefore goes on after the first pair out of order.
        if (keys.back().empty())
            return false;
        sorted = sorted && (keys.size() < 2 || keys[keys.size() - 2] <= keys.back());
    }
    if (sorted)
        return false;
    // Sorting row numbers keeps keys and rows matched by index, and each row string is moved just
    // once afterwards.
    std::vector<std::size_t> order(m_rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> rows;
    rows.reserve(m_rows.size());
    // The moves leave m_rows with emptied strings, so nothing may read it before the new table is
    // assigned.
    for (std::size_t i : order)
        rows.push_back(std::move(m_rows[i]));
    m_rows = std::move(rows);
    refresh();
    return true;
}

std::size_t lbSheetRows::heapBytes() const {
    // Capacity is counted instead of size, because reserved room takes up memory as well.
    std::size_t bytes = m_rows.capacity() * sizeof(std::string);
    for (const std::string& r : m_rows)
        if (r.capacity() > 15) // longer rows live outside the string object
            bytes += r.capacity() + 1;
    return bytes;
}
