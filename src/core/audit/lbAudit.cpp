#include "core/audit/lbAudit.h"

#include "core/audit/lbChain.h"
#include "core/audit/lbSeal.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/store/lbClock.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFileId.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbSha256.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#ifndef LODO_VERSION
#error "LODO_VERSION must hold the program's version"
#endif

const char* const lbChainFileName = "Journal/Pruefkette.csv";
const char* const lbNumberFileName = "Journal/Satznummern.csv";
const char* const lbLogFileName = "Journal/Protokoll.csv";

namespace {

const char* const kNoteEvent = "audit.event";
const char* const kNoteChain = "audit.chain";
const char* const kNoteSealMonth = "audit.seal.month";
const char* const kNoteSealYear = "audit.seal.year";

const wxString kSep = wxFileName::GetPathSeparator();

std::string utf8(const wxString& text) {
    return lbToUtf8(text);
}

wxString fromUtf8(const std::string& bytes) {
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

std::string nowText() {
    const wxDateTime::Tm tm = lbNow().GetTm();
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", tm.mday % 100,
                  (static_cast<int>(tm.mon) + 1) % 100, tm.year % 10000, tm.hour % 100, tm.min % 100,
                  tm.sec % 100);
    return text;
}

std::string randomId() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char b[16];
    randombytes_buf(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string id = lbHexDigits(b, sizeof b);
    for (const std::size_t dash : {20, 16, 12, 8})
        id.insert(dash, 1, '-');
    return id;
}

std::string (*g_idSource)() = nullptr;

// ---- reading what the files say, as far as they grew ------------------------------

// A regular file's identity (stat: a link is followed); empty for anything
// else.
lbFileId identityOf(const char* native) {
    struct stat st;
    if (::stat(native, &st) != 0 || !S_ISREG(st.st_mode))
        return lbFileId();
    return lbFileIdOf(st);
}

lbFileId identityOf(const wxString& path) {
    return identityOf(static_cast<const char*>(path.fn_str()));
}

// Reads [offset, offset + size) of path (native its name for the system);
// false on a read error.
bool readRange(const wxString& path, const std::string& native, int64_t offset, int64_t size,
               std::string& bytes) {
    bytes.clear();
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = lbFsReadAt(fd, static_cast<off_t>(offset), static_cast<size_t>(size), bytes, path);
    ::close(fd);
    return ok && bytes.size() == static_cast<size_t>(size);
}

// A file read line by line as it grows: the bytes seen so far, known by the
// file's identity; a file replaced or shortened is read again from the start.
class GrowingFile {
public:
    GrowingFile() = default;
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;
    ~GrowingFile() { dropDescriptor(); }

    // Reads what was added since the last call: onRestart first when the
    // file is read from its start again (replaced, shortened, removed), then
    // every complete line to onLine (without its line end). False when the
    // file cannot be read.
    template <class R, class F> bool refresh(const wxString& path, R onRestart, F onLine) {
        if (path != m_path) {
            m_path = path;
            m_native = static_cast<const char*>(path.fn_str());
        }
        const lbFileId id = identityOf(m_native.c_str());
        if (m_fd >= 0 && !(id.exists && id.dev == m_fdId.dev && id.ino == m_fdId.ino))
            dropDescriptor(); // another file at the path now
        const bool same =
            id.exists && m_id.exists && id.dev == m_id.dev && id.ino == m_id.ino && id.size >= m_size;
        if (!same && (m_id.exists || m_size != 0 || !m_read)) {
            m_size = 0;
            m_lfs = 0;
            m_piece.clear();
            onRestart();
        }
        m_read = true;
        m_id = id;
        if (!id.exists)
            return true;
        std::string bytes;
        if (same && !m_expected.empty() && id.size == m_size + static_cast<int64_t>(m_expected.size())) {
            // The bytes this process gave the last transaction, in place.
            bytes.swap(m_expected);
            if (m_taken && m_piece.empty() && bytes.back() == '\n') {
                // Whole lines whose meaning the writer handed over: counted,
                // not read again.
                m_size = id.size;
                m_lfs += static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
                const std::function<void()> taken = std::move(m_taken);
                m_taken = nullptr;
                taken();
                return true;
            }
        } else {
            m_expected.clear();
            if (id.size == m_size) {
                m_taken = nullptr;
                return true;
            }
            if (!readRange(path, m_native, m_size, id.size - m_size, bytes))
                return false;
        }
        m_expected.clear();
        m_taken = nullptr;
        m_size = id.size;
        size_t pos = 0;
        while (pos < bytes.size()) {
            const size_t lf = bytes.find('\n', pos);
            if (lf == std::string::npos) {
                m_piece.append(bytes, pos, std::string::npos);
                break;
            }
            m_piece.append(bytes, pos, lf - pos);
            if (!m_piece.empty() && m_piece.back() == '\r')
                m_piece.pop_back();
            ++m_lfs;
            onLine(m_piece);
            m_piece.clear();
            pos = lf + 1;
        }
        return true;
    }
    // The bytes a transaction is about to append: when the file has grown
    // by exactly as many at the next refresh, they are taken as read. With
    // taken, the writer knows what its whole lines say: taken is called in
    // their place instead of onLine for each.
    void expect(const std::string& bytes, std::function<void()> taken = nullptr) {
        m_expected = bytes;
        m_taken = std::move(taken);
    }
    bool exists() const { return m_id.exists; }
    // A descriptor open for appending on the file the last refresh found
    // (-1 when there is none or it cannot be opened), kept from one posting
    // to the next so that the transaction need not open the file each time.
    // Held open, the file's inode cannot be given to another file: the same
    // device and inode at a refresh prove that the path still names it.
    int appendDescriptor() {
        if (m_fd >= 0 || !m_id.exists)
            return m_fd;
        const int fd = lbFsOpen(m_path, O_WRONLY | O_APPEND);
        if (fd < 0)
            return -1;
        struct stat st;
        if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_dev) != m_id.dev ||
            static_cast<uint64_t>(st.st_ino) != m_id.ino) {
            ::close(fd); // replaced in between: opened by the transaction as usual
            return -1;
        }
        m_fd = fd;
        m_fdId = m_id;
        return m_fd;
    }
    // Closes the kept descriptor (its bytes are written; nothing is lost).
    void dropDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // The file as the last refresh found it.
    const lbFileId& identity() const { return m_id; }
    int64_t size() const { return m_size; }
    // Physical lines: every LF, and a last piece without one.
    int64_t lines() const { return m_lfs + (m_piece.empty() ? 0 : 1); }
    // Bytes after the last LF (a line not ended).
    const std::string& piece() const { return m_piece; }

private:
    wxString m_path;
    std::string m_native; // m_path as the system takes it
    lbFileId m_id;
    bool m_read = false;
    int64_t m_size = 0;
    int64_t m_lfs = 0;
    std::string m_piece;
    std::string m_expected;
    std::function<void()> m_taken;
    int m_fd = -1;   // see appendDescriptor
    lbFileId m_fdId; // the file m_fd is open on
};

// A journal file's physical lines, counted as it grows, and whether its
// bytes are UTF-8 (a file that is not would be rewritten by the posting).
struct JournalCount {
    GrowingFile file;
    bool utf8 = true;
};

struct ChainState {
    GrowingFile file;
    int64_t entries = 0;  // lines read
    int64_t nextNr = 0;   // Nr of the next entry
    std::string last;     // Kette of the last entry ("" before the first)
    std::string lastTime; // Zeit of the last entry
    bool lastReadable = true;
    int64_t chainedLines = 0;                  // "Z" and "A" entries
    std::map<std::string, std::string> months; // sealed month file -> its hash
    std::set<std::string> years, vouchers;

    void reset() {
        entries = nextNr = chainedLines = 0;
        last.clear();
        lastTime.clear();
        lastReadable = true;
        months.clear();
        years.clear();
        vouchers.clear();
    }
    // What the entries this process appends change, as read() would find it.
    struct Appended {
        int64_t entries = 0;
        int64_t nextNr = 0;
        std::string last, lastTime;
        int64_t chainedLines = 0;
        std::map<std::string, std::string> months;
        std::set<std::string> years, vouchers;
    };
    void take(const Appended& a) {
        entries += a.entries;
        nextNr = a.nextNr;
        last = a.last;
        lastTime = a.lastTime;
        lastReadable = true;
        chainedLines += a.chainedLines;
        for (const auto& m : a.months)
            months[m.first] = m.second;
        years.insert(a.years.begin(), a.years.end());
        vouchers.insert(a.vouchers.begin(), a.vouchers.end());
    }
    void read(const std::string& line) {
        ++entries;
        lbChainEntry e;
        if (!lbParseChainEntry(line, e)) {
            lastReadable = false;
            return;
        }
        lastReadable = true;
        nextNr = e.nr + 1;
        last = e.value;
        lastTime = e.time;
        switch (e.kind) {
        case lbChainLine:
        case lbChainAdopted:
            ++chainedLines;
            break;
        case lbChainMonth:
            months[e.file] = e.content;
            break;
        case lbChainYear:
            years.insert(e.file);
            break;
        case lbChainVoucher:
            vouchers.insert(e.file);
            break;
        default:
            break;
        }
    }
};

struct NumberState {
    GrowingFile file;
    int64_t next = 1;
    bool readable = true;
    void reset() {
        next = 1;
        readable = true;
    }
    void read(const std::string& line) {
        const size_t sep = line.find(';');
        int64_t n = 0;
        bool ok = sep != std::string::npos && sep > 0 && sep <= 18;
        for (size_t i = 0; ok && i < sep; ++i) {
            if (line[i] < '0' || line[i] > '9')
                ok = false;
            else
                n = n * 10 + (line[i] - '0');
        }
        readable = ok;
        if (ok)
            next = n + 1;
    }
};

struct DbState {
    ChainState chain;
    NumberState numbers;
    GrowingFile log;
    std::map<wxString, JournalCount> journals;
    // The paths of the audit files and of the journals' directory (with its
    // separator at the end), made once.
    wxString chainPath, numbersPath, logPath, journalPrefix;
    // Month journals appended to before: their name in the chain, month and year.
    struct Month {
        std::string rel;
        int month0 = 0;
        int year = 0;
    };
    std::map<wxString, Month> months;

    void dropDescriptors() {
        chain.file.dropDescriptor();
        numbers.file.dropDescriptor();
        log.dropDescriptor();
    }
};

std::map<wxString, DbState>& states() {
    static std::map<wxString, DbState> all;
    return all;
}

DbState& stateOf(const wxString& db) {
    DbState& st = states()[db];
    if (st.chainPath.empty()) {
        st.chainPath = lbAuditPath(db, lbChainFileName);
        st.numbersPath = lbAuditPath(db, lbNumberFileName);
        st.logPath = lbAuditPath(db, lbLogFileName);
        st.journalPrefix = lbDbPaths(db).journalDir() + kSep;
    }
    return st;
}

bool refreshChain(DbState& st) {
    ChainState& c = st.chain;
    return c.file.refresh(
        st.chainPath, [&c] { c.reset(); }, [&c](const std::string& line) { c.read(line); });
}

bool refreshNumbers(DbState& st) {
    NumberState& n = st.numbers;
    return n.file.refresh(
        st.numbersPath, [&n] { n.reset(); }, [&n](const std::string& line) { n.read(line); });
}

bool refreshLog(DbState& st) {
    return st.log.refresh(
        st.logPath, [] {}, [](const std::string&) {});
}

// The first line of a file that is not UTF-8 shows it (a byte-order mark of
// UTF-16 or UTF-32 included); every line is looked at once.
bool refreshJournal(const wxString& path, JournalCount& j) {
    const bool ok = j.file.refresh(
        path, [&j] { j.utf8 = true; },
        [&j](const std::string& line) {
            if (j.utf8 && !lbIsUtf8Text(line))
                j.utf8 = false;
        });
    if (ok && j.utf8 && !j.file.piece().empty() && !lbIsUtf8Text(j.file.piece()))
        j.utf8 = false;
    return ok;
}

// ---- what a transaction adds -----------------------------------------------------------

// The chain entries, record numbers and change-log lines of one transaction,
// made in the order they are added.
class Additions {
public:
    Additions(const wxString& db, DbState& st) : m_db(db), m_st(st) {
        m_time = nowText();
        m_previous = st.chain.last.empty() ? std::string(lbChainTag) : st.chain.last;
        m_nr = st.chain.nextNr;
        m_record = st.numbers.next;
        m_logLine = st.log.lines() + 1;
    }

    void entry(char kind, const std::string& file, int64_t line, const std::string& content) {
        lbChainEntry e;
        e.nr = m_nr++;
        e.kind = kind;
        e.file = file;
        e.line = line;
        e.content = content;
        e.time = m_time;
        m_chain += lbChainText(e, m_previous);
        m_chain += "\r\n";
        m_previous = e.value;
        ++m_appended.entries;
        switch (kind) {
        case lbChainLine:
        case lbChainAdopted:
            ++m_appended.chainedLines;
            break;
        case lbChainMonth:
            m_appended.months[file] = content;
            break;
        case lbChainYear:
            m_appended.years.insert(file);
            break;
        case lbChainVoucher:
            m_appended.vouchers.insert(file);
            break;
        default:
            break;
        }
    }

    // One journal line at its physical line of the file rel (the line's bytes
    // without line end): its entry, its record number when it begins a
    // record, its voucher's entry when the voucher is named the first time.
    void journalLine(char kind, const std::string& rel, int64_t line, const std::string& bytes) {
        entry(kind, rel, line, lbSha256Hex(bytes));
        if (bytes.empty() || bytes[0] == '-')
            return;
        std::string out;
        lbPutAuditField(out, std::to_string(m_record++));
        lbPutAuditField(out, rel);
        lbPutAuditField(out, std::to_string(line));
        lbPutAuditField(out, fieldOf(bytes, 0));
        m_numbers += out + "\r\n";
        voucherOf(bytes);
    }
    void continuationVoucher(const std::string& bytes) {
        if (!bytes.empty() && bytes[0] == '-')
            voucherOf(bytes);
    }

    void event(const wxString& code, const wxString& object, const wxString& oldValue,
               const wxString& newValue) {
        const int64_t line = m_logLine++;
        std::string out;
        lbPutAuditField(out, std::to_string(line));
        lbPutAuditField(out, m_time);
        lbPutAuditField(out, utf8(code));
        lbPutAuditField(out, utf8(object));
        lbPutAuditField(out, utf8(oldValue));
        lbPutAuditField(out, utf8(newValue));
        lbPutAuditField(out, utf8(lbAuditProgramVersion()));
        entry(lbChainLog, lbLogFileName, line, lbSha256Hex(out));
        m_log += out + "\r\n";
    }

    // The seal of a month file: its hash and line count as it lies there,
    // and the event. False when it cannot be read (failed names it).
    bool sealMonth(const std::string& rel, const wxString& month, wxString& failed) {
        wxString path = fromUtf8(rel);
        path.Replace("/", kSep);
        path = m_db + kSep + path;
        std::string bytes;
        if (identityOf(path).exists && !lbReadFileBytes(path, bytes)) {
            failed = path;
            return false;
        }
        const std::string hash = lbSha256Hex(bytes);
        const int64_t lines = lbCountRawLines(bytes.data(), bytes.size());
        entry(lbChainMonth, rel, lines, hash);
        m_sealed[rel] = hash;
        event(lbEvent::MonthSealed, fromUtf8(rel), wxString(),
              wxString::Format(wxString::FromUTF8(lines == 1 ? "%s: %lld Zeile, SHA-256 %s"
                                                             : "%s: %lld Zeilen, SHA-256 %s"),
                               month, static_cast<long long>(lines), hash));
        return true;
    }
    // The seal of a year over the hashes of its twelve sealed months
    // (January to December, one after the other).
    void sealYear(int year, const std::vector<std::string>& monthHashes) {
        std::string all;
        for (const std::string& h : monthHashes)
            all += h;
        const std::string hash = lbSha256Hex(all);
        entry(lbChainYear, std::to_string(year), static_cast<int64_t>(monthHashes.size()), hash);
        event(lbEvent::YearSealed, wxString::Format("%d", year), wxString(),
              wxString::Format(wxString::FromUTF8("12 Monate, SHA-256 %s"), hash));
    }
    const std::map<std::string, std::string>& sealed() const { return m_sealed; }

    // The genesis (with id, or a new random one) and the adoption of the
    // books that stand there: false when a journal cannot be read (failed
    // names it). A journal in converting that is not UTF-8 is taken as the
    // posting will leave it, converted to UTF-8. lines receives the
    // physical lines of every adopted file, by path.
    bool adopt(const std::string& id, const std::set<wxString>& converting,
               std::map<wxString, int64_t>& lines, wxString& failed);

    void into(lbPostingTx& tx) {
        if (!m_chain.empty()) {
            // The chain's state after these entries, taken when they are in
            // place at the next posting instead of reading them again.
            m_appended.nextNr = m_nr;
            m_appended.last = m_previous;
            m_appended.lastTime = m_time;
            ChainState& chain = m_st.chain;
            appendTo(tx, m_st.chainPath, m_chain, m_st.chain.file,
                     [&chain, appended = std::move(m_appended)] { chain.take(appended); });
        }
        if (!m_numbers.empty())
            appendTo(tx, m_st.numbersPath, m_numbers, m_st.numbers.file);
        if (!m_log.empty())
            appendTo(tx, m_st.logPath, m_log, m_st.log);
    }
    // An append to a file just looked at: the transaction is told what it
    // is, and the file expects the bytes.
    static void appendTo(lbPostingTx& tx, const wxString& path, const std::string& bytes, GrowingFile& file,
                         std::function<void()> taken = nullptr) {
        tx.append(path, bytes);
        if (file.identity().exists && tx.changePath(tx.changeCount() - 1) == path)
            tx.hintFile(tx.changeCount() - 1, file.identity(), file.appendDescriptor());
        file.expect(bytes, std::move(taken));
    }
    const std::string& time() const { return m_time; }

private:
    // Field i of a journal line (quoted fields without their quotes).
    static std::string fieldOf(const std::string& line, int wanted) {
        size_t pos = 0;
        for (int i = 0; pos <= line.size(); ++i) {
            size_t end;
            size_t from = pos, to;
            if (pos < line.size() && line[pos] == '"') {
                const size_t quote = line.find('"', pos + 1);
                end = quote == std::string::npos ? std::string::npos : line.find(';', quote + 1);
                from = pos + 1;
                to = quote == std::string::npos ? line.size() : quote;
            } else {
                end = line.find(';', pos);
                to = end == std::string::npos ? line.size() : end;
            }
            if (i == wanted)
                return line.substr(from, to - from);
            if (end == std::string::npos)
                break;
            pos = end + 1;
        }
        return std::string();
    }

    // A voucher ("Beleg", field 8) that is a file in "Belege" and has no
    // entry yet gets one with the file's hash.
    void voucherOf(const std::string& line) {
        std::string name = fieldOf(line, 8);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name.empty() || !lbIsPathBelowDatabase(name))
            return;
        const std::string rel = "Belege/" + name;
        if (m_st.chain.vouchers.count(rel) || m_vouchers.count(rel) || m_missing.count(rel))
            return;
        const wxString path = m_db + kSep + "Belege" + kSep + fromUtf8(name);
        std::string hex;
        if (!identityOf(path).exists || !lbSha256File(path, hex)) {
            m_missing.insert(rel); // not looked for again in this transaction
            return;
        }
        m_vouchers.insert(rel);
        entry(lbChainVoucher, rel, 0, hex);
    }

    wxString m_db;
    DbState& m_st;
    std::string m_time;
    std::string m_previous;
    int64_t m_nr;
    int64_t m_record;
    int64_t m_logLine;
    std::string m_chain, m_numbers, m_log;
    ChainState::Appended m_appended;
    std::set<std::string> m_vouchers, m_missing;
    std::map<std::string, std::string> m_sealed; // month files sealed by this transaction
};

struct MonthFile {
    int year = 0;
    int month0 = 0;
    wxString name;
};

// The month journals of db, in calendar order.
std::vector<MonthFile> monthFiles(const wxString& db) {
    std::vector<MonthFile> files;
    wxLogNull quiet;
    wxDir dir(db + kSep + "Journal");
    if (!dir.IsOpened())
        return files;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        MonthFile f;
        if (lbParseJournalFileName(name, f.month0, f.year)) {
            f.name = name;
            files.push_back(f);
        }
    }
    std::sort(files.begin(), files.end(), [](const MonthFile& a, const MonthFile& b) {
        return a.year != b.year ? a.year < b.year : a.month0 < b.month0;
    });
    return files;
}

bool Additions::adopt(const std::string& id, const std::set<wxString>& converting,
                      std::map<wxString, int64_t>& fileLines, wxString& failed) {
    entry(lbChainGenesis, !id.empty() ? id : g_idSource ? g_idSource() : randomId(), 0, std::string());
    int64_t lines = 0;
    int files = 0;
    for (const MonthFile& f : monthFiles(m_db)) {
        const wxString path = m_db + kSep + "Journal" + kSep + f.name;
        std::string bytes;
        if (!lbReadFileBytes(path, bytes)) {
            failed = path;
            return false;
        }
        if (converting.count(path) && !lbIsUtf8Text(bytes)) {
            wxString text;
            if (!lbDecodeTextChecked(bytes, text)) {
                failed = path;
                return false;
            }
            bytes = lbToUtf8(text);
        }
        const std::string rel = "Journal/" + utf8(f.name);
        const std::vector<lbRawLine> raw = lbSplitRawLines(bytes);
        for (size_t i = 0; i < raw.size(); ++i) {
            const std::string line = bytes.substr(raw[i].begin, raw[i].length);
            journalLine(lbChainAdopted, rel, static_cast<int64_t>(i) + 1, line);
            continuationVoucher(line);
        }
        lines += static_cast<int64_t>(raw.size());
        files += raw.empty() ? 0 : 1;
        fileLines[path] = static_cast<int64_t>(raw.size());
    }
    if (lines > 0)
        event(lbEvent::Adoption, "Journal", wxString(),
              wxString::Format(wxString::FromUTF8("Übernahme bestehender Journale ohne Prüfkette bis %s: "
                                                  "%lld Zeilen in %d Dateien, ihre Unverändertheit vor "
                                                  "diesem Tag ist nicht nachweisbar."),
                               lbNow().Format("%d.%m.%Y"), static_cast<long long>(lines), files));
    return true;
}

// The journal month file that an append below db goes to; false for any
// other file.
bool journalTarget(const wxString& prefix, const wxString& path, std::string& rel, int& month0, int& year) {
    wxString name;
    if (!path.StartsWith(prefix, &name) || name.Find(kSep) != wxNOT_FOUND)
        return false;
    if (!lbParseJournalFileName(name, month0, year))
        return false;
    rel = "Journal/" + utf8(name);
    return true;
}

// The change-log events of one account written: new, gone, or its name,
// type or remark changed (identities of lbAccountListBytes).
void accountEvents(Additions& add, const wxString& before, const wxString& after) {
    const wxArrayString b = wxSplit(before, lbAccountIdentitySeparator, '\0');
    const wxArrayString a = wxSplit(after, lbAccountIdentitySeparator, '\0');
    auto cell = [](const wxArrayString& f, size_t i) { return i < f.size() ? f[i] : wxString(); };
    auto described = [&](const wxArrayString& f) { return cell(f, 1) + " (" + cell(f, 2) + ")"; };
    if (before.empty()) {
        add.event(lbEvent::AccountNew, cell(a, 0), wxString(), described(a));
        return;
    }
    if (after.empty()) {
        add.event(lbEvent::AccountDeleted, cell(b, 0), described(b), wxString());
        return;
    }
    if (cell(b, 1) != cell(a, 1))
        add.event(lbEvent::AccountName, cell(a, 0), cell(b, 1), cell(a, 1));
    if (cell(b, 2) != cell(a, 2))
        add.event(lbEvent::AccountType, cell(a, 0), cell(b, 2), cell(a, 2));
    if (cell(b, 3) != cell(a, 3))
        add.event(lbEvent::AccountRemark, cell(a, 0), cell(b, 3), cell(a, 3));
}

// The refusal of one account written when it has postings in a sealed
// month and is gone from the list (deleted, or its number changed) or has
// another type code; empty when the change may be written.
wxString sealedAccountRefusal(const wxString& db, const wxString& before, const wxString& after) {
    if (before.empty())
        return wxString();
    const wxArrayString b = wxSplit(before, lbAccountIdentitySeparator, '\0');
    const wxArrayString a = wxSplit(after, lbAccountIdentitySeparator, '\0');
    auto cell = [](const wxArrayString& f, size_t i) { return i < f.size() ? f[i] : wxString(); };
    const wxString number = cell(b, 0);
    if (!after.empty())
        return lbSealedAccountChange(db, number, cell(b, 2), number, cell(a, 2));
    if (!lbAccountPostedInSealedMonth(db, number))
        return wxString();
    return "Konto " + number +
           wxString::FromUTF8(
               " hat Buchungen in einem abgeschlossenen Monat; es bleibt mit seiner Nummer und "
               "seinem Schlüssel in der Kontenliste.");
}

lbTxHookResult refuse(const wxString& text) {
    lbTxHookResult r;
    r.state = lbTxHookResult::Refuse;
    r.text = text;
    return r;
}

lbTxHookResult failOn(const wxString& path) {
    lbTxHookResult r;
    r.state = lbTxHookResult::Fail;
    r.path = path;
    return r;
}

wxString unreadableChainMessage(const wxString& db) {
    return wxString::FromUTF8("Die Prüfkette ") + lbAuditPath(db, lbChainFileName) +
           wxString::FromUTF8(" endet mit einem Eintrag, der nicht lesbar ist; es kann nicht weiter gebucht "
                              "werden, bis das geklärt ist. Bitte „Bücher prüfen“ ausführen.");
}

lbTxHookResult hook(lbPostingTx& tx) {
    const wxString db = tx.db();
    if (db.empty())
        return lbTxHookResult();

    struct Target {
        size_t change;
        std::string rel;
        int month0;
        int year;
    };
    DbState& st = stateOf(db);
    // Descriptors are kept for the books posted to last only.
    for (auto& other : states())
        if (&other.second != &st)
            other.second.dropDescriptors();
    const wxString& prefix = st.journalPrefix;
    std::vector<Target> targets;
    for (size_t i = 0; i < tx.changeCount(); ++i) {
        if (!tx.isAppend(i))
            continue;
        const wxString& path = tx.changePath(i);
        auto known = st.months.find(path);
        if (known == st.months.end()) {
            DbState::Month m;
            if (!journalTarget(prefix, path, m.rel, m.month0, m.year))
                continue;
            known = st.months.emplace(path, m).first;
        }
        targets.push_back({i, known->second.rel, known->second.month0, known->second.year});
    }
    bool wanted = !targets.empty();
    for (const lbTxNote& note : tx.notes())
        wanted = wanted || note.kind == kNoteEvent || note.kind == kNoteChain ||
                 note.kind == kNoteSealMonth || note.kind == kNoteSealYear ||
                 note.kind == lbAccountChangesNote;
    if (!wanted)
        return lbTxHookResult();

    if (!refreshChain(st))
        return failOn(lbAuditPath(db, lbChainFileName));
    if (!refreshNumbers(st))
        return failOn(lbAuditPath(db, lbNumberFileName));
    const bool chained = st.chain.file.exists();
    bool events = !chained;
    for (const lbTxNote& note : tx.notes())
        events = events || note.kind != kNoteChain;
    if (events && !refreshLog(st))
        return failOn(lbAuditPath(db, lbLogFileName));
    if (!chained && (st.numbers.file.exists() || st.log.exists()))
        return refuse(wxString::FromUTF8("Die Prüfkette ") + lbAuditPath(db, lbChainFileName) +
                      wxString::FromUTF8(" fehlt, obwohl Satznummern oder Protokoll da sind. Sie wird nicht "
                                         "neu angelegt; es kann nicht gebucht werden, bis das geklärt ist. "
                                         "Bitte „Bücher prüfen“ ausführen."));
    if (chained) {
        if (st.chain.entries == 0 || !st.chain.lastReadable || !st.chain.file.piece().empty())
            return refuse(unreadableChainMessage(db));
        if (!st.numbers.readable || !st.numbers.file.piece().empty() ||
            (!st.numbers.file.exists() && st.chain.chainedLines > 0))
            return refuse(wxString::FromUTF8("Die Satznummern ") + lbAuditPath(db, lbNumberFileName) +
                          wxString::FromUTF8(" fehlen oder sind am Ende beschädigt; ohne sie können keine "
                                             "lückenlosen Satznummern vergeben werden. Bitte „Bücher "
                                             "prüfen“ ausführen."));
    }
    for (const Target& t : targets)
        if (st.chain.months.count(t.rel) || st.chain.years.count(std::to_string(t.year)))
            return refuse(lbSealedMonthMessage(t.month0, t.year));
    for (const lbTxNote& note : tx.notes())
        if (note.kind == lbAccountChangesNote)
            for (size_t i = 0; i + 1 < note.texts.size(); i += 2) {
                const wxString refusal = sealedAccountRefusal(db, note.texts[i], note.texts[i + 1]);
                if (!refusal.empty())
                    return refuse(refusal);
            }

    Additions add(db, st);
    std::map<wxString, int64_t> adopted;
    if (!chained) {
        std::string id;
        for (const lbTxNote& note : tx.notes())
            if (note.kind == kNoteChain && !note.texts.empty())
                id = utf8(note.texts[0]);
        std::set<wxString> converting;
        for (const Target& t : targets)
            converting.insert(tx.changePath(t.change));
        wxString failed;
        if (!add.adopt(id, converting, adopted, failed))
            return failOn(failed);
    }
    for (const Target& t : targets) {
        const wxString& path = tx.changePath(t.change);
        JournalCount& count = st.journals[path];
        if (!refreshJournal(path, count))
            return failOn(path);
        const auto adoptedNow = adopted.find(path);
        if (!count.utf8 && adoptedNow == adopted.end())
            return refuse(
                wxString::FromUTF8("Das Journal ") + path +
                wxString::FromUTF8(" ist nicht in UTF-8 gespeichert. Seine Zeilen stehen in der "
                                   "Prüfkette, deshalb wird es nicht umgeschrieben; in diesen Monat "
                                   "kann nicht gebucht werden."));
        // Lines after the file's own (the posting ends its last line first
        // when it has no line end).
        int64_t line = adoptedNow != adopted.end() ? adoptedNow->second : count.file.lines();
        const std::string& bytes = tx.changeBytes(t.change);
        count.file.expect(bytes);
        if (count.file.identity().exists && adoptedNow == adopted.end())
            tx.hintFile(t.change, count.file.identity());
        size_t pos = 0;
        while (pos < bytes.size()) {
            size_t lf = bytes.find('\n', pos);
            if (lf == std::string::npos)
                lf = bytes.size();
            size_t end = lf;
            if (end > pos && bytes[end - 1] == '\r')
                --end;
            const std::string text = bytes.substr(pos, end - pos);
            add.journalLine(lbChainLine, t.rel, ++line, text);
            add.continuationVoucher(text);
            pos = lf + 1;
        }
    }
    // Seals: a month once, a year when its twelve months are sealed.
    for (const lbTxNote& note : tx.notes()) {
        if (note.kind == kNoteSealMonth && note.texts.size() == 2) {
            const std::string rel = utf8(note.texts[0]);
            if (st.chain.months.count(rel) || add.sealed().count(rel))
                return refuse(wxString::FromUTF8("Der Monat ") + note.texts[1] +
                              wxString::FromUTF8(" ist bereits abgeschlossen."));
            wxString failed;
            if (!add.sealMonth(rel, note.texts[1], failed))
                return failOn(failed);
        } else if (note.kind == kNoteSealYear && note.texts.size() == 1) {
            const int year = wxAtoi(note.texts[0]);
            if (st.chain.years.count(std::to_string(year)))
                return refuse(
                    wxString::Format(wxString::FromUTF8("Das Jahr %d ist bereits abgeschlossen."), year));
            std::vector<std::string> hashes;
            for (int m = 0; m < 12; ++m) {
                const std::string rel = "Journal/" + utf8(lbJournalFileName(m, year));
                auto it = st.chain.months.find(rel);
                if (it == st.chain.months.end())
                    return refuse(
                        wxString::Format(wxString::FromUTF8("Das Jahr %d kann nicht abgeschlossen "
                                                            "werden: der Monat %s %d ist noch offen."),
                                         year, stMoNa[m], year));
                hashes.push_back(it->second);
            }
            add.sealYear(year, hashes);
        }
    }
    for (const lbTxNote& note : tx.notes()) {
        if (note.kind == kNoteEvent && note.texts.size() == 4)
            add.event(note.texts[0], note.texts[1], note.texts[2], note.texts[3]);
        else if (note.kind == lbAccountChangesNote)
            for (size_t i = 0; i + 1 < note.texts.size(); i += 2)
                accountEvents(add, note.texts[i], note.texts[i + 1]);
    }
    add.into(tx);
    return lbTxHookResult();
}

} // namespace

wxString lbAuditPath(const wxString& db, const char* name) {
    const lbDbPaths paths(db);
    const std::string rel = name;
    if (rel == lbChainFileName)
        return paths.chainFile();
    if (rel == lbNumberFileName)
        return paths.recordNumbersFile();
    if (rel == lbLogFileName)
        return paths.changeLogFile();
    return wxString();
}

void lbAuditInstall() {
    lbSetTxHook(&hook);
}

wxString lbAuditProgramVersion() {
    return "Lodo " LODO_VERSION;
}

void lbAuditNoteEvent(lbPostingTx& tx, const wxString& code, const wxString& object, const wxString& oldValue,
                      const wxString& newValue) {
    tx.addNote(lbTxNote{kNoteEvent, {code, object, oldValue, newValue}});
}

void lbAuditNoteSealMonth(lbPostingTx& tx, const wxString& rel, const wxString& monthText) {
    tx.addNote(lbTxNote{kNoteSealMonth, {rel, monthText}});
}

void lbAuditNoteSealYear(lbPostingTx& tx, int year) {
    tx.addNote(lbTxNote{kNoteSealYear, {wxString::Format("%d", year)}});
}

lbTxResult lbAuditLogEvent(const wxString& db, const wxString& code, const wxString& object,
                           const wxString& oldValue, const wxString& newValue) {
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    lbAuditNoteEvent(tx, code, object, oldValue, newValue);
    return tx.commit();
}

lbTxResult lbAuditEnsureChain(const wxString& db, const wxString& id) {
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    if (!identityOf(lbAuditPath(db, lbChainFileName)).exists)
        tx.addNote(lbTxNote{kNoteChain, {id}});
    return tx.commit();
}

void lbAuditNoteRecovery(lbPostingTx& tx, const lbRecovery& recovery) {
    wxString what;
    switch (recovery.state) {
    case lbRecovery::Completed:
        what = "abgeschlossen";
        break;
    case lbRecovery::TakenBack:
        what = "verworfen";
        break;
    case lbRecovery::Conflict:
        what = "Konflikt: " + recovery.path;
        break;
    case lbRecovery::Failed:
        what = lbWriteErrorText(recovery.path);
        break;
    case lbRecovery::Nothing:
        return;
    }
    lbAuditNoteEvent(tx, lbEvent::Recovery, wxString::FromUTF8("Buchung vom ") + recovery.stamp, wxString(),
                     wxString::FromUTF8("unterbrochene Buchung ") + what);
}

lbTxResult lbAuditLogBackup(const wxString& db, const wxString& archive) {
    return lbAuditLogExport(db, lbEvent::Backup, archive);
}

wxString lbAuditChainHeadText(const wxString& db) {
    lbChainHead head;
    lbReadChainHead(db, head);
    if (!head.exists || head.entries <= 0)
        return wxString();
    return wxString::Format(wxString::FromUTF8(", Prüfkette Nr %lld, Kettenwert %s…"),
                            static_cast<long long>(head.entries - 1), fromUtf8(head.value.substr(0, 16)));
}

lbTxResult lbAuditLogExport(const wxString& db, const wxString& code, const wxString& archive) {
    std::string hash;
    lbSha256File(archive, hash);
    return lbAuditLogEvent(db, code, archive, wxString(),
                           "SHA-256 " + fromUtf8(hash) + lbAuditChainHeadText(db));
}

lbTxResult lbAuditLogStart(const wxString& db, const wxString& what, const lbRecovery& recovery) {
    lbPostingTx tx(db, lbNow().Format("%d.%m.%Y %H:%M:%S"));
    lbAuditNoteRecovery(tx, recovery);
    lbAuditNoteEvent(tx, lbEvent::ProgramStart, what, wxString(), lbAuditProgramVersion());
    return tx.commit();
}

int lbReadChangeLog(const wxString& db, lbRows& rows) {
    rows.deleteAll();
    const wxString path = lbAuditPath(db, lbLogFileName);
    if (path.empty() || !identityOf(path).exists) {
        rows.refresh();
        return 0;
    }
    std::string bytes;
    if (!lbReadFileBytes(path, bytes))
        return -1;
    for (const lbRawLine& raw : lbSplitRawLines(bytes)) {
        const std::vector<std::string> fields = lbAuditFields(bytes.substr(raw.begin, raw.length));
        const int row = rows.appendRow();
        for (int c = 0; c < rows.columnCount() && c < static_cast<int>(fields.size()); ++c)
            rows.setCell(row, c, fromUtf8(fields[static_cast<size_t>(c)]));
    }
    rows.refresh();
    return rows.rowCount();
}

bool lbReadChainHead(const wxString& db, lbChainHead& head) {
    head = lbChainHead();
    DbState& st = stateOf(db);
    if (!refreshChain(st))
        return false;
    head.exists = st.chain.file.exists();
    head.entries = st.chain.entries;
    head.value = st.chain.last;
    head.lastTime = st.chain.lastTime;
    return true;
}

bool lbReadSeals(const wxString& db, lbSeals& seals) {
    seals = lbSeals();
    DbState& st = stateOf(db);
    if (!refreshChain(st))
        return false;
    for (const auto& m : st.chain.months)
        seals.months.insert(fromUtf8(m.first));
    for (const std::string& y : st.chain.years)
        seals.years.insert(std::atoi(y.c_str()));
    return true;
}

wxString lbSealedMonthMessage(int month0, int year) {
    const wxString month = month0 >= 0 && month0 < 12 ? wxString(stMoNa[month0]) : wxString();
    return wxString::Format(
        wxString::FromUTF8("Der Monat %s %d ist abgeschlossen. Es kann nicht mehr in diesen "
                           "Monat gebucht werden."),
        month, year);
}

void lbAuditSetIdSource(std::string (*source)()) {
    g_idSource = source;
}

void lbAuditForget() {
    states().clear();
}
