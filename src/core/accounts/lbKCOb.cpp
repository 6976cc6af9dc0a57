#include "core/accounts/lbKCOb.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbBiFi.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFuE.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

lbKCOb* lbKO = nullptr;

namespace {

const wxUniChar kSep = ';';

// The characters of a byte buffer, indexed like a wxString, so that the
// line and field scans below serve decoded text and raw sheet bytes alike.
struct ByteText {
    const char* p;
    char operator[](std::size_t i) const { return p[i]; }
};

int digitValue(wxUniChar c) { return c >= '0' && c <= '9' ? static_cast<int>(c.GetValue() - '0') : -1; }
int digitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

template <class C>
bool isWhite(C c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// End of text[begin, end) without its trailing white space.
template <class Text>
std::size_t trimmedEnd(const Text& text, std::size_t begin, std::size_t end) {
    while (end > begin && isWhite(text[end - 1]))
        --end;
    return end;
}

// Position of the next separator in text[pos, to), skipping over a field
// that begins with a double quote up to its closing quote; `to` when there
// is none. The same scan as lbFu::scanString.
template <class Text, class Sep>
std::size_t nextCut(const Text& text, Sep separator, std::size_t pos, std::size_t to) {
    while (pos < to) {
        std::size_t sep = pos;
        while (sep < to && text[sep] != separator)
            ++sep;
        if (sep == to)
            return to;
        if (sep > pos && text[pos] == '"') {
            std::size_t quote = pos + 1;
            while (quote < to && text[quote] != '"')
                ++quote;
            if (quote == to)
                return sep;
            pos = quote + 1;
            continue;
        }
        return sep;
    }
    return pos;
}

// The fields of text[begin, end) cut at `separator` with the quote-aware
// scan, each trimmed of trailing white space, at most maxFields of them. A
// separator at the very end opens no empty last field. `out` is reused to
// spare allocations.
template <class Text, class Sep>
void cutFields(const Text& text, std::size_t begin, std::size_t end, Sep separator, std::vector<lbTextSpan>& out,
               std::size_t maxFields = static_cast<std::size_t>(-1)) {
    out.clear();
    std::size_t pos = begin;
    while (pos < end && out.size() < maxFields) {
        const std::size_t cut = nextCut(text, separator, pos, end);
        out.push_back({pos, trimmedEnd(text, pos, cut)});
        pos = cut + 1;
    }
}

// Plain cuts at ";" without quote handling, each field trimmed of trailing
// white space; no empty field after a final separator.
void cutPlain(const wxString& line, wxArrayString& fields) {
    fields.Clear();
    const std::size_t end = line.length();
    std::size_t pos = 0;
    while (pos < end) {
        std::size_t cut = line.find(kSep, pos);
        if (cut == wxString::npos)
            cut = end;
        fields.Add(line.substr(pos, trimmedEnd(line, pos, cut) - pos));
        pos = cut + 1;
    }
}

wxString spanText(const wxString& text, const lbTextSpan& s) { return text.substr(s.begin, s.end - s.begin); }
wxString spanText(const ByteText& text, const lbTextSpan& s) {
    return wxString::FromAscii(text.p + s.begin, s.end - s.begin);
}

// Cents of an amount in the form the posting engine writes: 1 to 12 digits,
// a comma and two digits; -1 for any other form. For these texts the result
// is exactly what lbBiFi::getLW(text, 100) gives (the nudges of stDbl and
// getLW add about 0.11 cent before the truncation, far above the rounding
// error of a double at twelve digits), without building strings.
template <class Text>
int64_t plainCents(const Text& text, const lbTextSpan& s) {
    const std::size_t n = s.end - s.begin;
    if (n < 4 || n > 15 || text[s.end - 3] != ',')
        return -1;
    int64_t cents = 0;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        if (i == s.end - 3)
            continue;
        const int d = digitValue(text[i]);
        if (d < 0)
            return -1;
        cents = cents * 10 + d;
    }
    return cents;
}

// Cents of an amount field of a ledger line, by lbBiFi::getLW(amount, 100).
template <class Text>
int64_t amountCents(const Text& text, const lbTextSpan& s) {
    if (s.end == s.begin)
        return 0;
    const int64_t plain = plainCents(text, s);
    return plain >= 0 ? plain : lbBiFi::getLW(spanText(text, s), 100);
}

// Month (1 to 12 for a valid date) of the leading "dd.mm.yyyy" date of the
// line starting at `begin`: its 4th and 5th characters; -1 when they are
// not two digits.
template <class Text>
int leadingMonth(const Text& text, std::size_t begin, std::size_t end) {
    if (end < begin + 5)
        return -1;
    const int a = digitValue(text[begin + 3]);
    const int b = digitValue(text[begin + 4]);
    return a < 0 || b < 0 ? -1 : a * 10 + b;
}

// What getData takes from one line of a ledger sheet, text[begin, stop)
// without its line end: a line longer than 10 characters (trailing white
// space not counted), of the month when one is given, with at least three
// fields adds "KS Betrag" (field 2) and "KH Betrag" (field 4) to the sums.
// Returns the line's trimmed end when it counted, 0 otherwise.
template <class Text>
std::size_t countLine(const Text& text, std::size_t begin, std::size_t stop, int month,
                      std::vector<lbTextSpan>& fields, int64_t& debit, int64_t& credit) {
    const std::size_t end = trimmedEnd(text, begin, stop);
    if (end - begin <= 10 || (month >= 0 && leadingMonth(text, begin, end) != month + 1))
        return 0;
    cutFields(text, begin, end, ';', fields, 5);
    if (fields.size() < 3)
        return 0;
    debit += amountCents(text, fields[2]);
    if (fields.size() > 4)
        credit += amountCents(text, fields[4]);
    return end;
}

// True when every byte of data[0, n) is ASCII.
bool allAscii(const char* data, std::size_t n) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < n; ++i)
        any |= static_cast<unsigned char>(data[i]);
    return any < 0x80;
}

// Closes a file descriptor when it goes out of scope.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

wxString databaseDir() {
    if (lbF == nullptr || lbF->file == nullptr)
        return wxString();
    return lbF->file->getDB();
}

wxString sub(const wxString& dir, const wxString& name) { return dir + wxFileName::GetPathSeparator() + name; }

// Creates one directory level when missing; failures are left to the
// reader, who then finds no file.
void ensureDir(const wxString& dir) {
    if (!wxFileName::DirExists(dir))
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
}

// A field with every ";" replaced by ".", so that a balance line keeps its
// five fields.
wxString noSeparator(const wxString& field) {
    wxString text = field;
    text.Replace(";", ".");
    return text;
}

} // namespace

lbKCOb::lbKCOb() = default;

lbKCOb::lbKCOb(TypeLookup typeLookup) : m_typeOf(std::move(typeLookup)) {}

int lbKCOb::typeOf(const wxString& number) const {
    if (m_typeOf)
        return m_typeOf(number);
    const lbIni* ini = lbF != nullptr ? lbF->ini : nullptr;
    return ini != nullptr ? ini->getKoTy(number) : -1;
}

bool lbKCOb::getKFile(wxString& path) const {
    path = databaseDir();
    if (path.empty())
        return false;
    path = sub(sub(path, "Konten"), "Kontenliste.csv");
    return wxFileName::FileExists(path);
}

bool lbKCOb::getKoMain(wxString& dir, int year) const {
    dir.clear();
    const wxString db = databaseDir();
    if (db.empty())
        return false;
    if (year <= 0)
        year = lbNow().GetYear();
    const wxString root = sub(db, wxS("Hauptbuch"));
    ensureDir(root);
    dir = sub(root, wxString::Format("HB%d", year));
    ensureDir(dir);
    return true;
}

bool lbKCOb::datName(wxString& fileName, const wxString& type, const wxString& number, int year) const {
    fileName.clear();
    // The number becomes part of a file name; one that could reach outside
    // the type directory is refused before anything is created.
    if (!lbIsPlainAccountNumber(number))
        return false;
    wxString dir;
    if (!getKoMain(dir, year))
        return false;

    wxString typeDir;
    if (type.empty()) {
        const int n = typeOf(number);
        if (n < 0)
            return false;
        typeDir = n < lbOtherTypeNumber ? lbTypeDirectory(n) : wxString(lbOtherTypeDirectory);
    } else {
        typeDir = lbTypeDirectory(lbTypeNumber(type));
    }
    dir = sub(dir, typeDir);
    ensureDir(dir);
    fileName = sub(dir, wxS("Konto_") + number + wxS(".csv"));
    return true;
}

int lbKCOb::getArrayStr(const wxString& line, wxArrayString& fields, int index, wxUniChar separator) {
    fields.Clear();
    std::vector<lbTextSpan> spans;
    cutFields(line, 0, line.length(), separator, spans);
    if (index < 0) {
        fields.Alloc(spans.size());
        for (const lbTextSpan& s : spans)
            fields.Add(spanText(line, s));
        return static_cast<int>(spans.size());
    }
    if (static_cast<std::size_t>(index) >= spans.size())
        return 0;
    fields.Add(spanText(line, spans[static_cast<std::size_t>(index)]));
    return 1;
}

bool lbKCOb::getData(const wxString& number, const wxString& type, int year, int month) {
    m_debitSum = 0;
    m_creditSum = 0;
    m_lastLine.Clear();

    wxString file;
    if (!datName(file, type, number, year))
        return false;
    bool counted = false;
    switch (sumSheetBytes(file, month, counted)) {
    case SheetScan::Unreadable:
        return false;
    case SheetScan::NotAscii:
        m_debitSum = 0;
        m_creditSum = 0;
        return sumSheetText(file, month, counted) && counted;
    case SheetScan::Summed:
        break;
    }
    if (!counted)
        return false;
    getArrayStr(wxString::FromAscii(m_lastBytes.data(), m_lastBytes.size()), m_lastLine, -1, kSep);
    return true;
}

lbKCOb::SheetScan lbKCOb::sumSheetBytes(const wxString& file, int month, bool& counted) {
    // A sheet grows with the books; it is read in blocks so that memory
    // stays small for any size. A block holds the unfinished line of the
    // previous read first; a line longer than a block makes it grow.
    constexpr std::size_t kBlockSize = 1 << 16;
    counted = false;
    FdCloser in{::open(file.fn_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        return SheetScan::Unreadable;
    if (m_block.size() < kBlockSize)
        m_block.resize(kBlockSize);

    std::size_t have = 0; // bytes of the unfinished line at the block's start
    bool first = true;
    for (;;) {
        if (have == m_block.size())
            m_block.resize(m_block.size() * 2);
        const ssize_t got = ::read(in.fd, &m_block[have], m_block.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return SheetScan::Unreadable;
        }
        const char* data = m_block.data();
        std::size_t begin = 0;
        if (first && have + static_cast<std::size_t>(got) >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            begin = 3; // UTF-8 byte-order mark
        first = false;
        if (!allAscii(data + have + begin, static_cast<std::size_t>(got) - begin))
            return SheetScan::NotAscii;
        const std::size_t len = have + static_cast<std::size_t>(got);
        const ByteText text{data};

        // Every line that ends in this block; at the end of the file the
        // unfinished rest is the last line.
        for (;;) {
            std::size_t stop = begin;
            while (stop < len && data[stop] != '\r' && data[stop] != '\n')
                ++stop;
            if (stop == len && got > 0)
                break;
            if (begin < stop) {
                const std::size_t end = countLine(text, begin, stop, month, m_fields, m_debitSum, m_creditSum);
                if (end > 0) {
                    m_lastBytes.assign(data + begin, end - begin);
                    counted = true;
                }
            }
            begin = stop + 1;
            if (begin >= len)
                break;
        }
        if (got == 0)
            return SheetScan::Summed;
        have = begin < len ? len - begin : 0;
        if (have > 0 && begin > 0)
            std::memmove(&m_block[0], data + begin, have);
    }
}

bool lbKCOb::sumSheetText(const wxString& file, int month, bool& counted) {
    counted = false;
    wxString text;
    if (!lbReadTextFile(file, text))
        return false;
    const std::size_t n = text.length();
    lbTextSpan last{0, 0};
    std::size_t begin = 0;
    while (begin < n) {
        std::size_t stop = begin;
        while (stop < n && text[stop] != '\r' && text[stop] != '\n')
            ++stop;
        const std::size_t end = countLine(text, begin, stop, month, m_fields, m_debitSum, m_creditSum);
        if (end > 0) {
            last = {begin, end};
            counted = true;
        }
        begin = stop + 1;
    }
    if (counted)
        getArrayStr(spanText(text, last), m_lastLine, -1, kSep);
    return true;
}

int lbKCOb::readTyLi(lbRows* list, const wxString& type, int year, int month) {
    m_salSum = 0;
    if (list == nullptr)
        m_lines.Clear();
    wxString path;
    if (!getKFile(path))
        return 0;
    wxString text;
    if (!lbReadTextFile(path, text))
        return 0;
    if (list != nullptr)
        list->deleteAll();

    const wxArrayString accounts = lbSplitLines(text);
    wxArrayString fields;
    int count = 0;
    for (const wxString& line : accounts) {
        if (getArrayStr(line, fields, -1, kSep) < 3 || fields[2] != type)
            continue;
        const wxString number = fields[0];
        const wxString cells[3] = {noSeparator(fields[0]), noSeparator(fields[1]), noSeparator(fields[2])};

        wxString amount;
        wxString side;
        if (getData(number, type, year, month)) {
            int64_t magnitude = 0;
            if (m_creditSum > m_debitSum) {
                side = "H";
                magnitude = m_creditSum - m_debitSum;
            } else if (m_debitSum > m_creditSum) {
                side = "S";
                magnitude = m_debitSum - m_creditSum;
            } else {
                side = "N";
            }
            amount = magnitude != 0 ? lbBiFi::forVal(magnitude) : wxString("0,00");
            m_salSum += magnitude;
        }

        if (list != nullptr) {
            const int row = list->appendRow();
            for (int c = 0; c < 3; ++c)
                list->setCell(row, c, cells[c]);
            list->setCell(row, 3, amount);
            list->setCell(row, 4, side);
        } else {
            m_lines.Add(cells[0] + ";" + cells[1] + ";" + cells[2] + ";" + amount + ";" + side + ";");
        }
        ++count;
    }
    if (list != nullptr)
        list->refresh();
    return count;
}

int64_t lbKCOb::getSalSum(int year, int month) {
    readTyLi(nullptr, "EFE", year, month);
    const int64_t revenue = m_salSum;
    readTyLi(nullptr, "EFA", year, month);
    return revenue - m_salSum;
}

int lbKCOb::readEBKData(const wxString& number, int year, bool reverse) {
    m_lines.Clear();
    wxString file;
    if (!datName(file, wxString(), number, year) || !wxFileName::FileExists(file))
        return 0;
    wxString text;
    if (!lbReadTextFile(file, text))
        return 0;

    std::vector<lbEBKPair> pairs;
    wxArrayString fields;
    for (const wxString& raw : lbSplitLines(text)) {
        const std::size_t end = trimmedEnd(raw, 0, raw.length());
        if (end <= 10)
            continue;
        cutPlain(raw.substr(0, end), fields);
        lbEBKPair pair;
        if (fields.size() > 5)
            pair.account = fields[5];
        if (fields.size() > 6)
            pair.amount = fields[6];
        // An opening entry in the usual direction counts positive: a "BSP"
        // account credited against the opening-balance account (this sheet's
        // debit field filled), any other account debited against it (this
        // sheet's debit field empty). The opposite direction is a reversal.
        if (fields.size() > 7 && fields[7].length() == 3) {
            const bool debitEmpty = fields[2].empty();
            pair.negated = fields[7] == "BSP" ? debitEmpty : !debitEmpty;
        }
        if (reverse)
            pair.negated = !pair.negated;
        pairs.push_back(std::move(pair));
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const lbEBKPair& a, const lbEBKPair& b) { return a.account < b.account; });
    return calEBKSal(pairs);
}

int lbKCOb::calEBKSal(const std::vector<lbEBKPair>& pairs) {
    m_lines.Clear();
    std::size_t i = 0;
    while (i < pairs.size()) {
        const wxString& account = pairs[i].account;
        // The running sum is kept as an amount text, so every step is rounded
        // to cents and the small nudge of each parsed amount cannot add up.
        wxString sum;
        for (; i < pairs.size() && pairs[i].account == account; ++i) {
            const double value = lbBiFi::stDbl(pairs[i].amount);
            lbFuE::stformatE(sum, lbBiFi::stDbl(sum) + (pairs[i].negated ? 0.0 - value : value), false);
        }
        // Zero test on the magnitude: getLW of "-0,01" would truncate to 0.
        wxString magnitude = sum;
        if (magnitude.StartsWith("-"))
            magnitude.erase(0, 1);
        if (lbBiFi::getLW(magnitude, 100) != 0)
            m_lines.Add(account + "\t" + sum);
    }
    return static_cast<int>(m_lines.size());
}

bool lbKCOb::checkLine(const wxArrayString& fields, int year) {
    if (fields.empty() || !getData(fields[0], wxString(), year, -1))
        return false;
    return fillCmpData(fields);
}

bool lbKCOb::fillCmpData(const wxArrayString& fields) {
    auto stored = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : wxString(); };
    auto ledger = [this](std::size_t i) { return i < m_lastLine.size() ? m_lastLine[i] : wxString(); };

    // Built aside first: fields may be the recomputed line of a previous call.
    wxArrayString line;
    for (std::size_t i = 0; i < KN_SUM_S; ++i)
        line.Add(stored(i));
    line.Add(lbBiFi::forVal(m_debitSum));
    line.Add(lbBiFi::forVal(m_creditSum));
    line.Add(m_debitSum == m_creditSum ? wxString("0,00") : lbBiFi::forVal(m_creditSum - m_debitSum));
    line.Add(ledger(0));
    wxString last = ledger(2);
    if (last.empty())
        last = ledger(4);
    line.Add(last);
    for (std::size_t i = KN_LAST + 1; i < fields.size(); ++i)
        line.Add(fields[i]);

    m_debitSum = 0;
    m_creditSum = 0;
    bool differs = false;
    for (std::size_t i = KN_SUM_S; i <= KN_LAST && !differs; ++i)
        differs = line[i] != stored(i);
    m_cmpLine = std::move(line);
    return differs;
}
