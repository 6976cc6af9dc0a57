#include "core/store/lbFile.h"

#include "core/store/lbConf.h"
#include "core/store/lbCsvField.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
const char* const kCrLf = "\r\n";

// Reads a text file (encoding detected) and splits it into lines; false when
// there is no file to read. A file with a line longer than lbMaxLineLength
// is not read either (no file of the program holds one): problem then says so.
bool readLines(const wxString& path, wxArrayString& lines, wxString& problem) {
    problem.clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxString text;
    if (!lbReadTextFile(path, text))
        return false;
    lines = lbSplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].length() > lbMaxLineLength) {
            problem =
                wxString::Format(wxString::FromUTF8("Die Datei \"%s\" wird nicht gelesen: Zeile %zu ist "
                                                    "länger als %zu Zeichen."),
                                 path, i + 1, lbMaxLineLength);
            lines.clear();
            return false;
        }
    return true;
}
} // namespace

// The lines of the file being read line by line, and the index of the line
// handed out last (the first line is handed out by openFile).
struct lbFile::LineReader {
    wxArrayString lines;
    size_t current = 0;
};

lbFile::lbFile(lbConf* conf) : m_conf(conf) {
    if (m_conf)
        m_db = m_conf->dbPath();
}

lbFile::~lbFile() = default;

// ---- database directory -----------------------------------------------------

bool lbFile::newDB(const wxString& path) {
    m_db = path;
    if (!wxFileName::DirExists(path)) {
        // One level only: the parent directory must already exist.
        if (path.empty() || !lbFsMakeDir(path))
            return false;
    }
    makeDirs(path);
    if (m_conf)
        m_conf->lbWritePath(path);
    return true;
}

bool lbFile::delDB() {
    return m_conf && m_conf->lbWritePath(wxString());
}

bool lbFile::makeDirs(const wxString& dbdir, wxString* failed) {
    // Existing directories and their contents are left alone, so an existing
    // database is opened as it is. The operations that write into a
    // directory that could not be made report their own failure as well.
    const lbDbPaths paths(dbdir);
    bool ok = true;
    for (int i = 0; lbDbPaths::stDirs[i][0] != 0; ++i) {
        wxString dir;
        if (!lbFsMakeDirs(paths.below(lbDbPaths::stDirs[i]), &dir) && ok) {
            ok = false;
            if (failed)
                *failed = dir;
        }
    }
    return ok;
}

// ---- CSV reading ------------------------------------------------------------

int lbFile::scanString(const wxString& text, wxUniChar separator, int from, int to) {
    const int len = static_cast<int>(text.length());
    if (to > len)
        to = len;
    const int pos = from < 0 ? 0 : from;
    if (pos >= to)
        return pos;
    return static_cast<int>(
        lbCsvFieldEnd(text, separator, static_cast<std::size_t>(pos), static_cast<std::size_t>(to)));
}

int lbFile::fillRow(lbRows& list, int row, const wxString& line, wxUniChar separator) {
    const int len = static_cast<int>(line.length());
    const int columns = list.columnCount();
    int pos = 0;
    int col = 0;
    for (; col < columns && pos < len; ++col) {
        const int end = scanString(line, separator, pos, len);
        list.setCell(row, col,
                     lbCsvFieldText(line, static_cast<std::size_t>(pos), static_cast<std::size_t>(end)));
        pos = end + 1;
    }
    for (; pos < len; ++col)
        pos = scanString(line, separator, pos, len) + 1;
    return col;
}

int lbFile::readCSVFile(const wxString& path, lbRows& list, bool skipFirst, wxUniChar separator,
                        std::vector<int>* fields) {
    wxArrayString lines;
    if (!readLines(path, lines, m_readProblem))
        return 0;
    list.deleteAll();
    if (fields)
        fields->clear();
    int count = 0;
    for (size_t i = skipFirst ? 1 : 0; i < lines.size(); ++i) {
        const wxString& line = lines[i];
        if (line.empty())
            continue;
        const int n = fillRow(list, list.appendRow(), line, separator);
        if (fields)
            fields->push_back(n);
        ++count;
    }
    list.refresh();
    return count;
}

int lbFile::readRevCSVFile(const wxString& path, lbRows& list, wxUniChar separator) {
    wxArrayString lines;
    if (!readLines(path, lines, m_readProblem))
        return 0;
    list.deleteAll();
    int count = 0;
    // Continuation lines met while walking backwards, newest first; they are
    // appended in reverse so that they come out in file order.
    std::vector<size_t> pending;
    for (size_t i = lines.size(); i-- > 0;) {
        const wxString& line = lines[i];
        if (line.empty())
            continue;
        if (lbIsContinuation(line)) {
            pending.push_back(i);
            continue;
        }
        fillRow(list, list.appendRow(), line, separator);
        ++count;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            fillRow(list, list.appendRow(), lines[*it], separator);
            ++count;
        }
        pending.clear();
    }
    // Continuation lines before the first record line have no record to
    // belong to and are not shown.
    list.refresh();
    return count;
}

// ---- CSV writing ------------------------------------------------------------

namespace {

// The bytes of a CSV text, written through a pointer into a buffer that
// grows in steps: cells are short and many, so no call per character.
class CsvOut {
public:
    explicit CsvOut(std::size_t expected) : m_buf(expected + 64, '\0') {}
    // Room for n more bytes; the pointer to write them to.
    char* room(std::size_t n) {
        if (m_len + n > m_buf.size()) [[unlikely]]
            grow(n);
        return m_buf.data() + m_len;
    }
    void wrote(std::size_t n) { m_len += n; }
    std::size_t length() const { return m_len; }
    void cutTo(std::size_t n) { m_len = n; }
    void put(char c) {
        *room(1) = c;
        ++m_len;
    }
    std::string take() {
        m_buf.resize(m_len);
        return std::move(m_buf);
    }

private:
    void grow(std::size_t n) { m_buf.resize(std::max(m_buf.size() * 2, m_len + n + 4096)); }

    std::string m_buf;
    std::size_t m_len = 0;
};

inline bool breaksLine(uint32_t c) {
    return c == '\t' || c == '\r' || c == '\n' || c == 0;
}

// Writes the UTF-8 bytes of code point c to p (room for four); their
// number, 0 for a code point UTF-8 cannot carry (a surrogate, or beyond
// U+10FFFF).
std::size_t utf8Bytes(char* p, uint32_t c) {
    std::size_t n = 0;
    if (c < 0x80) {
        p[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
        p[n++] = static_cast<char>(0xC0 | (c >> 6));
        p[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        if (c >= 0xD800 && c < 0xE000)
            return 0;
        p[n++] = static_cast<char>(0xE0 | (c >> 12));
        p[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[n++] = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        p[n++] = static_cast<char>(0xF0 | (c >> 18));
        p[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        p[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        p[n++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    return n;
}

// Writes the cells of a table as csvBytes writes them: each cell cleaned for
// a line (as lbCleanLineText), between double quotes when it holds the
// separator, the separator after it.
class CsvCells {
public:
    explicit CsvCells(uint32_t separator) : m_sep(separator) {
        // ASCII characters as written in a cell; 0 for those that need the
        // careful path: the separator (quoting), and a blank or line break
        // when the separator is a blank.
        for (uint32_t c = 0; c < 128; ++c) {
            const uint32_t cleaned = breaksLine(c) ? ' ' : c;
            m_ascii[c] = cleaned == separator ? '\0' : static_cast<char>(cleaned);
        }
    }

    // False at a character UTF-8 cannot carry.
    bool put(CsvOut& out, const wxString& cell) {
        const wxStringCharType* text = cell.wx_str();
        const std::size_t n = cell.length();
        // The common cell: ASCII without the separator, one byte each.
        const std::size_t start = out.length();
        char* p = out.room(n + 1);
        std::size_t i = 0;
        for (; i < n; ++i) {
            const uint32_t c = static_cast<uint32_t>(text[i]);
            if (c >= 0x80 || m_ascii[c] == '\0')
                break;
            p[i] = m_ascii[c];
        }
        // A cell that begins with a double quote is quoted (lbCsvCell).
        if (i == n && m_sep < 0x80 && (n == 0 || text[0] != '"')) [[likely]] {
            p[n] = static_cast<char>(m_sep);
            out.wrote(n + 1);
            return true;
        }
        out.cutTo(start);
        return putCareful(out, text, n);
    }

private:
    bool putCareful(CsvOut& out, const wxStringCharType* text, std::size_t n) {
        // The one cell rule (lbCsvNeedsQuotes): a leading quote or U+FEFF.
        bool quote =
            n > 0 && (static_cast<uint32_t>(text[0]) == '"' || static_cast<uint32_t>(text[0]) == 0xFEFF);
        for (std::size_t i = 0; i < n && !quote; ++i) {
            const uint32_t c = static_cast<uint32_t>(text[i]);
            quote = (breaksLine(c) ? uint32_t(' ') : c) == m_sep;
        }
        char* const begin = out.room(4 * n + 6 + (quote ? n : 0));
        char* p = begin;
        if (quote)
            *p++ = '"';
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t c = static_cast<uint32_t>(text[i]);
            if (c < 0x80) {
                *p++ = breaksLine(c) ? ' ' : static_cast<char>(c);
                if (quote && c == '"')
                    *p++ = '"'; // doubled inside quotes
                continue;
            }
            const std::size_t k = utf8Bytes(p, c);
            if (k == 0)
                return false;
            p += k;
        }
        if (quote)
            *p++ = '"';
        const std::size_t k = utf8Bytes(p, m_sep);
        if (k == 0)
            return false;
        out.wrote(static_cast<std::size_t>(p - begin) + k);
        return true;
    }

    uint32_t m_sep;
    char m_ascii[128];
};

// csvBytes the long way, through one wide text converted as a whole: for
// tables with characters UTF-8 cannot carry, whose conversion decides.
std::string csvBytesConverted(const lbRows& list, const wxString& header, wxUniChar separator) {
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    wxString text;
    if (!header.empty()) {
        text += header;
        text += kCrLf;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A cell never breaks its line; one that holds the separator
            // or begins with a quote is quoted.
            text += lbCsvCell(list.cell(r, c), separator);
            text += separator;
        }
        text += kCrLf;
    }
    return lbToUtf8(text);
}

// Writes row r of list and its CR LF; false at a character UTF-8 cannot
// carry. mem: list itself when its rows are in memory (read directly).
bool putRow(CsvOut& out, CsvCells& cells, const lbRows& list, const lbMemRows* mem, int r, int columns) {
    static const wxString empty;
    wxString copy;
    const std::vector<wxString>* row = mem ? &mem->row(r) : nullptr;
    for (int c = 0; c < columns; ++c) {
        const wxString* cell = nullptr;
        if (row)
            cell = static_cast<std::size_t>(c) < row->size() ? &(*row)[static_cast<std::size_t>(c)] : &empty;
        else if ((cell = list.cellRef(r, c)) == nullptr) {
            copy = list.cell(r, c);
            cell = &copy;
        }
        if (!cells.put(out, *cell))
            return false;
    }
    out.put('\r');
    out.put('\n');
    return true;
}

} // namespace

bool lbFile::csvRowBytes(const lbRows& list, int row, std::string& bytes, wxUniChar separator) {
    CsvOut out(static_cast<std::size_t>(list.columnCount()) * 8);
    CsvCells cells(separator.GetValue());
    if (row < 0 || row >= list.rowCount() ||
        !putRow(out, cells, list, dynamic_cast<const lbMemRows*>(&list), row, list.columnCount()))
        return false;
    bytes = out.take();
    return true;
}

// The account list is written at every posting: its cells are read in place
// and written as UTF-8 straight away, without a wide copy of the table.
std::string lbFile::csvBytes(const lbRows& list, const wxString& header, wxUniChar separator) {
    static_assert(sizeof(wxStringCharType) == 4, "cells are read as UTF-32");
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    CsvOut out(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 6 + header.length() + 2);
    CsvCells cells(separator.GetValue());
    if (!header.empty()) {
        const std::string head = lbToUtf8(header);
        if (head.empty())
            return csvBytesConverted(list, header, separator);
        std::copy(head.begin(), head.end(), out.room(head.size()));
        out.wrote(head.size());
        out.put('\r');
        out.put('\n');
    }
    // Rows in memory are read directly; other rows through cellRef or cell.
    const auto* mem = dynamic_cast<const lbMemRows*>(&list);
    for (int r = 0; r < rows; ++r)
        if (!putRow(out, cells, list, mem, r, columns))
            return csvBytesConverted(list, header, separator);
    return out.take();
}

int lbFile::saveCSVFile(const wxString& path, const lbRows& list, const wxString& header,
                        wxUniChar separator) {
    const int rows = list.rowCount();
    if (rows <= 0)
        return 0;
    if (!lbReplaceFile(path, csvBytes(list, header, separator), true))
        return -1;
    return rows;
}

int lbFile::saveCSVFile(const wxString& path, const lbRows& list, wxUniChar separator) {
    return saveCSVFile(path, list, wxString(), separator);
}

int lbFile::saveCSVFile(const wxString& path, const lbRows& list) {
    return saveCSVFile(path, list, wxString(), ';');
}

bool lbFile::writwCSVLines(const wxArrayString& lines, const wxString& path) {
    wxString text;
    for (const wxString& line : lines) {
        text += lbCleanLineText(line);
        text += kCrLf;
    }
    // All lines in one append, so a record is never left half written.
    return lbAppendFile(path, lbToUtf8(text));
}

// ---- line reader ------------------------------------------------------------

bool lbFile::openFile(wxString& firstLine, const wxString& path) {
    closeFile();
    auto reader = std::make_unique<LineReader>();
    if (!readLines(path, reader->lines, m_readProblem))
        return false;
    firstLine = reader->lines.empty() ? wxString() : reader->lines[0];
    m_reader = std::move(reader);
    return true;
}

bool lbFile::readNextLine(wxString& line) {
    if (!m_reader)
        return false;
    LineReader& r = *m_reader;
    // The first line went out with openFile; after the last line one more
    // call gives the empty text, the call after that ends the reading.
    if (r.lines.empty() || r.current >= r.lines.size()) {
        closeFile();
        return false;
    }
    ++r.current;
    line = r.current < r.lines.size() ? r.lines[r.current] : wxString();
    return true;
}

void lbFile::closeFile() {
    m_reader.reset();
}
