#include "core/store/lbFile.h"

#include "core/store/lbConf.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/filename.h>

#include <string>
#include <vector>

namespace {
const char* const kCrLf = "\r\n";

// Reads a text file (encoding detected) and splits it into lines; false when
// there is no file to read.
bool readLines(const wxString& path, wxArrayString& lines) {
    if (!wxFileName::FileExists(path))
        return false;
    wxString text;
    if (!lbReadTextFile(path, text))
        return false;
    lines = lbSplitLines(text);
    return true;
}
} // namespace

// The lines of the file being read line by line, and the index of the line
// handed out last (the first line is handed out by openFile).
struct lbFile::LineReader {
    wxArrayString lines;
    size_t current = 0;
};

const wchar_t* const lbFile::stDirs[] = {L"Journal",  L"Konten", L"Bilanz", L"Salden", L"Inventar",   L"Vorlagen",
                                         L"Steuer",   L"Belege", L"Archiv", L"Sicherungen", L""};

const wchar_t* const lbFile::stIntentFile = L".lodo-intent";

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
        if (path.empty() || !wxFileName::Mkdir(path, wxS_DIR_DEFAULT))
            return false;
    }
    makeDirs(path);
    if (m_conf)
        m_conf->lbWritePath(path);
    return true;
}

bool lbFile::delDB() { return m_conf && m_conf->lbWritePath(wxString()); }

bool lbFile::makeDirs(const wxString& dbdir) {
    // Existing directories and their contents are left alone, so an existing
    // database is opened as it is. A directory that cannot be made is left
    // to the operations that write into it, which report their own failure.
    for (int i = 0; stDirs[i][0] != 0; ++i) {
        wxString sub = dbdir + wxFileName::GetPathSeparator() + stDirs[i];
        if (!wxFileName::DirExists(sub))
            wxFileName::Mkdir(sub, wxS_DIR_DEFAULT);
    }
    return true;
}

// ---- CSV reading ------------------------------------------------------------

int lbFile::scanString(const wxString& text, wxUniChar separator, int from, int to) {
    const int len = static_cast<int>(text.length());
    if (to > len)
        to = len;
    int pos = from < 0 ? 0 : from;
    while (pos < to) {
        int sep = -1;
        for (int i = pos; i < to; ++i)
            if (text[i] == separator) {
                sep = i;
                break;
            }
        if (sep < 0)
            return to;
        if (sep > pos && text[pos] == '"') {
            int quote = -1;
            for (int i = pos + 1; i < to; ++i)
                if (text[i] == '"') {
                    quote = i;
                    break;
                }
            if (quote < 0)
                return sep;
            pos = quote + 1;
            continue;
        }
        return sep;
    }
    return pos;
}


void lbFile::fillRow(lbRows& list, int row, const wxString& line, wxUniChar separator) {
    const int len = static_cast<int>(line.length());
    const int columns = list.columnCount();
    int pos = 0;
    for (int col = 0; col < columns && pos < len; ++col) {
        const int end = scanString(line, separator, pos, len);
        int from = pos;
        int count = end - pos;
        // A quoted field loses its enclosing quotes; a lone '"' stays as it is.
        if (count > 1 && line[from] == '"') {
            from += 1;
            count -= 2;
        }
        list.setCell(row, col, line.Mid(from, count));
        pos = end + 1;
    }
}

int lbFile::readCSVFile(const wxString& path, lbRows& list, bool skipFirst, wxUniChar separator) {
    wxArrayString lines;
    if (!readLines(path, lines))
        return 0;
    list.deleteAll();
    int count = 0;
    for (size_t i = skipFirst ? 1 : 0; i < lines.size(); ++i) {
        const wxString& line = lines[i];
        if (line.empty())
            continue;
        fillRow(list, list.appendRow(), line, separator);
        ++count;
    }
    list.refresh();
    return count;
}

int lbFile::readRevCSVFile(const wxString& path, lbRows& list, wxUniChar separator) {
    wxArrayString lines;
    if (!readLines(path, lines))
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

std::string lbFile::csvBytes(const lbRows& list, const wxString& header, wxUniChar separator) {
    const int rows = list.rowCount();
    const int columns = list.columnCount();
    wxString text;
    if (!header.empty()) {
        text += header;
        text += kCrLf;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A cell never breaks its line; a separator in it is quoted.
            const wxString cell = lbCleanLineText(list.cell(r, c));
            if (cell.find(separator) != wxString::npos) {
                text += '"';
                text += cell;
                text += '"';
            } else {
                text += cell;
            }
            text += separator;
        }
        text += kCrLf;
    }
    return lbToUtf8(text);
}

int lbFile::saveCSVFile(const wxString& path, const lbRows& list, const wxString& header, wxUniChar separator) {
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

int lbFile::saveCSVFile(const wxString& path, const lbRows& list) { return saveCSVFile(path, list, wxString(), ';'); }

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
    if (!readLines(path, reader->lines))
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

void lbFile::closeFile() { m_reader.reset(); }
