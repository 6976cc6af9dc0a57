#include "core/posting/lbTransaction.h"

#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFileId.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTempFiles.h"
#include "core/store/lbText.h"
#include "core/store/lbZip.h"

#include <wx/filename.h>

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// ---- files and their identity -------------------------------------------------

namespace {

bool sameFile(const lbFileId& a, const lbFileId& b) {
    return a.exists && b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
           a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec;
}

// Files of this process found to be UTF-8, by their identity when they were
// looked at or last appended to: such a file is not read whole again. After
// an append of this process its last bytes are known too (tail, empty when
// not known), so the next append need not read them.
struct KnownFile {
    lbFileId id;
    std::string tail;
};
std::map<wxString, KnownFile>& utf8Files() {
    static std::map<wxString, KnownFile> files;
    return files;
}

// The content check of files this process wrote whole, by their identity
// after the write: the next posting need not read such a file to name its
// content in the intent.
struct KnownContent {
    lbFileId id;
    std::string crc;
};
std::map<wxString, KnownContent>& knownContents() {
    static std::map<wxString, KnownContent> files;
    return files;
}

wxString intentPathOf(const wxString& db) {
    return lbDbPaths(db).intentFile();
}

wxString parentOf(const wxString& path) {
    return wxFileName(path).GetPath();
}

// The path below db, "/" between parts; false when path is not below db.
bool relativePath(const wxString& db, const wxString& path, wxString& rel) {
    const wxString prefix = db + wxFileName::GetPathSeparator();
    if (!path.StartsWith(prefix, &rel) || rel.empty())
        return false;
    return true;
}

// Reads the bytes of [offset, offset + size) of path; false when the file
// cannot be read (a missing file reads as no bytes).
bool readRange(const wxString& path, int64_t offset, size_t size, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ok = lbFsReadAt(fd, static_cast<off_t>(offset), size, bytes, path);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

constexpr size_t kTailBytes = 64;

// ---- the intent file's bytes ------------------------------------------------------

// Version 2 names the previous content of a replaced file by its CRC-32, so
// that a copy of the database (a restored backup) is recovered as well;
// version 1 named it by inode and time and is still read.
const char* const kMagic = "LODO-INTENT 2\n";
const char* const kMagicV1 = "LODO-INTENT 1\n";
const char* const kEnd = "end:";

void putField(std::string& out, const std::string& field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

void putNumber(std::string& out, int64_t n) {
    putField(out, std::to_string(n));
}

std::string utf8(const wxString& text) {
    return lbToUtf8(text);
}

// What the intent keeps of a file's previous content: its CRC-32 (with the
// size kept beside it). Cheap enough for every posting, and enough to know
// the file again in a copy of the database, where inode and time are new.
std::string contentCheck(const std::string& bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", lbZipCrc32(bytes.data(), bytes.size()));
    return text;
}

std::string hashHex(const std::string& bytes) {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return lbHexDigits(hash, sizeof hash);
}

// Reads the fields back; every call fails once a field is broken.
class FieldReader {
public:
    explicit FieldReader(const std::string& bytes, size_t pos = 0) : m_bytes(bytes), m_pos(pos) {}
    bool field(std::string& out) {
        if (!m_ok)
            return false;
        size_t len = 0;
        size_t i = m_pos;
        while (i < m_bytes.size() && m_bytes[i] >= '0' && m_bytes[i] <= '9' && i - m_pos < 12)
            len = len * 10 + static_cast<size_t>(m_bytes[i++] - '0');
        if (i == m_pos || i >= m_bytes.size() || m_bytes[i] != ':' || m_bytes.size() - i - 1 < len + 1 ||
            m_bytes[i + 1 + len] != '\n')
            return m_ok = false;
        out.assign(m_bytes, i + 1, len);
        m_pos = i + 1 + len + 1;
        return true;
    }
    bool number(int64_t& n) {
        std::string text;
        if (!field(text) || text.empty() || text.size() > 19)
            return m_ok = false;
        n = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return m_ok = false;
            n = n * 10 + (c - '0');
        }
        return true;
    }
    size_t pos() const { return m_pos; }
    bool ok() const { return m_ok; }

private:
    const std::string& m_bytes;
    size_t m_pos;
    bool m_ok = true;
};

wxString fromUtf8(const std::string& bytes) {
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

} // namespace

// ---- one file's change --------------------------------------------------------------

struct lbPostingTx::Op {
    // Moved, never copied, when the list of changes grows (the account
    // list's bytes are large).
    Op() = default;
    Op(Op&&) noexcept = default;
    Op& operator=(Op&&) noexcept = default;
    Op(const Op&) = default;
    Op& operator=(const Op&) = default;

    enum Kind : int { Append = 0, Replace = 1 };
    Kind kind = Append;
    wxString path;
    std::string bytes;  // Append: what is appended (after prepare: with the header or line end it needs)
    std::string header; // Append: put before the bytes when the file does not exist yet
    // Append, from prepare:
    int64_t sizeBefore = 0;
    bool created = false;
    std::string tail; // the last bytes before sizeBefore
    // Replace, from prepare:
    lbFileId old;
    std::string
        oldCrc;   // contentCheck of the previous content ("" when there was none, or from a version 1 intent)
    wxString tmp; // the new content, written beside the file
    uint64_t tmpDev = 0;
    uint64_t tmpIno = 0;
    // Apply:
    bool started = false; // Append: the file was opened; Replace: the new file was renamed into place
    int fd = -1;
    uint64_t devAfter = 0; // Append: the device of the file written (0: not known)
    // Append: what the caller knew of the file (hintKnown), so prepare need not look.
    bool hintKnown = false;
    lbFileId hint;
    // Append: a descriptor of the caller's, open for appending on the file
    // of hint; written through instead of opening the file, never closed here.
    int keptFd = -1;
};

namespace {

using Op = lbPostingTx::Op;

std::string intentBytes(const wxString& db, const wxString& stamp, const std::vector<Op>& ops) {
    std::string out = kMagic;
    putField(out, utf8(stamp));
    putNumber(out, static_cast<int64_t>(ops.size()));
    for (const Op& op : ops) {
        wxString rel;
        relativePath(db, op.path, rel);
        putNumber(out, op.kind);
        putField(out, utf8(rel));
        if (op.kind == Op::Append) {
            putNumber(out, op.sizeBefore);
            putNumber(out, op.created ? 1 : 0);
            putField(out, op.tail);
        } else {
            wxString tmpRel;
            relativePath(db, op.tmp, tmpRel);
            putNumber(out, op.old.exists ? 1 : 0);
            putNumber(out, static_cast<int64_t>(op.old.dev));
            putNumber(out, static_cast<int64_t>(op.old.ino));
            putNumber(out, op.old.size);
            putNumber(out, op.old.mtimeSec);
            putNumber(out, op.old.mtimeNsec);
            putNumber(out, static_cast<int64_t>(op.tmpDev));
            putNumber(out, static_cast<int64_t>(op.tmpIno));
            putField(out, utf8(tmpRel));
            putField(out, op.oldCrc);
        }
        putField(out, op.bytes);
    }
    out += kEnd;
    out += hashHex(out);
    out += '\n';
    return out;
}

// The stamp of an intent, also of one that is incomplete; "" when even that
// cannot be read.
wxString intentStamp(const std::string& bytes) {
    const size_t magic = std::strlen(kMagic);
    if (bytes.compare(0, magic, kMagic) != 0 && bytes.compare(0, magic, kMagicV1) != 0)
        return wxString();
    FieldReader r(bytes, magic);
    std::string stamp;
    return r.field(stamp) ? fromUtf8(stamp) : wxString();
}

// Parses a complete intent; false when it is incomplete or damaged.
bool parseIntent(const wxString& db, const std::string& bytes, wxString& stamp, std::vector<Op>& ops) {
    const size_t magic = std::strlen(kMagic);
    const size_t endLen = std::strlen(kEnd);
    const bool v1 = bytes.compare(0, magic, kMagicV1) == 0;
    if (bytes.size() < magic + endLen + 65 || (!v1 && bytes.compare(0, magic, kMagic) != 0) ||
        bytes.back() != '\n')
        return false;
    const size_t endAt = bytes.size() - 1 - 64 - endLen;
    if (bytes.compare(endAt, endLen, kEnd) != 0 ||
        hashHex(bytes.substr(0, endAt + endLen)) != bytes.substr(endAt + endLen, 64))
        return false;
    const std::string body = bytes.substr(0, endAt);
    FieldReader r(body, magic);
    std::string text;
    int64_t count = 0;
    if (!r.field(text) || !r.number(count))
        return false;
    stamp = fromUtf8(text);
    const wxString sep = wxFileName::GetPathSeparator();
    ops.clear();
    for (int64_t i = 0; i < count; ++i) {
        Op op;
        int64_t kind = 0;
        if (!r.number(kind) || !r.field(text) || !lbIsPathBelowDatabase(text) ||
            (kind != Op::Append && kind != Op::Replace))
            return false;
        op.kind = static_cast<Op::Kind>(kind);
        op.path = db + sep + fromUtf8(text);
        if (op.kind == Op::Append) {
            int64_t created = 0;
            if (!r.number(op.sizeBefore) || !r.number(created) || !r.field(op.tail))
                return false;
            op.created = created != 0;
        } else {
            int64_t exists = 0, dev = 0, ino = 0, tmpDev = 0, tmpIno = 0;
            if (!r.number(exists) || !r.number(dev) || !r.number(ino) || !r.number(op.old.size) ||
                !r.number(op.old.mtimeSec) || !r.number(op.old.mtimeNsec) || !r.number(tmpDev) ||
                !r.number(tmpIno) || !r.field(text) || (!text.empty() && !lbIsPathBelowDatabase(text)))
                return false;
            op.old.exists = exists != 0;
            op.old.dev = static_cast<uint64_t>(dev);
            op.old.ino = static_cast<uint64_t>(ino);
            op.tmpDev = static_cast<uint64_t>(tmpDev);
            op.tmpIno = static_cast<uint64_t>(tmpIno);
            op.tmp = text.empty() ? wxString() : db + sep + fromUtf8(text);
            if (!v1 && (!r.field(op.oldCrc) || (op.old.exists && op.oldCrc.size() != 8)))
                return false;
        }
        if (!r.field(op.bytes))
            return false;
        ops.push_back(std::move(op));
    }
    return r.ok() && r.pos() == body.size();
}

// ---- durability ---------------------------------------------------------------------

// Syncs each file and its directory (where the platform has no file-system sync).
bool syncEach(const std::vector<wxString>& paths, wxString& failed) {
    std::vector<wxString> dirs;
    for (const wxString& path : paths) {
        const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const bool ok = lbFsSync(fd, path);
            ::close(fd);
            if (!ok) {
                failed = path;
                return false;
            }
        }
        const wxString dir = parentOf(path);
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
            dirs.push_back(dir);
    }
    for (const wxString& dir : dirs)
        if (!lbFsSyncDir(dir)) {
            failed = dir;
            return false;
        }
    return true;
}

// Makes every change to paths durable: one sync of each file system they
// lie on. failed receives the path whose sync failed.
bool makeDurable(const std::vector<wxString>& paths, wxString& failed) {
    std::map<uint64_t, wxString> systems;
    for (const wxString& path : paths) {
        wxString at = path;
        lbFileId id = lbFileIdAt(at);
        if (!id.exists) {
            at = parentOf(path);
            id = lbFileIdAt(at);
        }
        if (id.exists)
            systems.emplace(id.dev, at);
    }
    for (const auto& system : systems) {
        if (!lbFsSyncFileSystem(system.second)) {
            if (errno == ENOSYS)
                return syncEach(paths, failed);
            failed = system.second;
            return false;
        }
    }
    return true;
}

std::vector<wxString> pathsOf(const wxString& db, const std::vector<Op>& ops) {
    std::vector<wxString> paths;
    for (const Op& op : ops)
        paths.push_back(op.path);
    paths.push_back(intentPathOf(db));
    return paths;
}

// Empties the intent file and syncs it: the posting is over.
bool clearIntent(const wxString& db, int fd) {
    const wxString path = intentPathOf(db);
    if (!lbFsTruncate(path, 0))
        return false;
    if (fd >= 0)
        return lbFsSync(fd, path);
    const int own = lbFsOpen(path, O_WRONLY);
    if (own < 0)
        return false;
    const bool ok = lbFsSync(own, path);
    ::close(own);
    return ok;
}

// ---- recovery of one file --------------------------------------------------------------

enum class OpState { Done, Redo, Conflict, Unreadable };

OpState checkAppend(const Op& op) {
    const lbFileId cur = lbFileIdAt(op.path);
    if (!cur.exists)
        return op.created ? OpState::Redo : OpState::Conflict;
    if (!cur.regular || cur.size < op.sizeBefore)
        return OpState::Conflict;
    std::string seen;
    if (!op.tail.empty()) {
        if (!readRange(op.path, op.sizeBefore - static_cast<int64_t>(op.tail.size()), op.tail.size(), seen))
            return OpState::Unreadable;
        if (seen != op.tail)
            return OpState::Conflict;
    }
    const int64_t end = op.sizeBefore + static_cast<int64_t>(op.bytes.size());
    if (cur.size > end)
        return OpState::Conflict;
    if (cur.size == op.sizeBefore)
        return OpState::Redo;
    if (!readRange(op.path, op.sizeBefore, static_cast<size_t>(cur.size - op.sizeBefore), seen))
        return OpState::Unreadable;
    if (seen == op.bytes)
        return OpState::Done;
    // What is there after the old end must be the start of the posting's
    // bytes; NUL bytes are blocks a power loss left unwritten. Anything else
    // was written by someone else.
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != op.bytes[i] && seen[i] != '\0')
            return OpState::Conflict;
    return OpState::Redo;
}

// isOld receives whether the file is still the one the posting replaces.
OpState checkReplace(const Op& op, bool& isOld) {
    isOld = false;
    const lbFileId cur = lbFileIdAt(op.path);
    if (cur.exists) {
        if (!cur.regular)
            return OpState::Conflict;
        std::string content;
        if (!lbFsReadFile(op.path, content))
            return OpState::Unreadable;
        if (content == op.bytes)
            return OpState::Done;
        // The previous file is known by inode and time, or by its content:
        // in a restored copy of the database every file is a new one (an
        // intent of version 1 knows inode and time only).
        isOld = op.old.exists && (sameFile(cur, op.old) || (!op.oldCrc.empty() && cur.size == op.old.size &&
                                                            contentCheck(content) == op.oldCrc));
        if (isOld)
            return OpState::Redo; // not replaced yet
        if (op.tmpIno != 0 && cur.dev == op.tmpDev && cur.ino == op.tmpIno)
            return OpState::Redo; // replaced, but its bytes did not all reach the disk
        return OpState::Conflict;
    }
    return op.old.exists ? OpState::Conflict : OpState::Redo;
}

bool redoAppend(const Op& op) {
    const lbFileId cur = lbFileIdAt(op.path);
    if (cur.exists && cur.size > op.sizeBefore && !lbFsTruncate(op.path, static_cast<off_t>(op.sizeBefore)))
        return false;
    wxString failed;
    if (!cur.exists && !lbFsMakeDirs(parentOf(op.path), &failed))
        return false;
    const int fd = lbFsOpen(op.path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0)
        return false;
    const bool ok = lbFsWrite(fd, op.bytes.data(), op.bytes.size(), op.path);
    const bool closed = lbFsClose(fd, op.path);
    return ok && closed;
}

// isOld: the file is still the previous one, which becomes the ".bak".
bool redoReplace(const Op& op, bool isOld) {
    if (!lbReplaceFile(op.path, op.bytes, isOld))
        return false;
    if (!op.tmp.empty() && lbFileIdAt(op.tmp).exists)
        lbFsUnlink(op.tmp);
    return true;
}

} // namespace

// ---- recovery ---------------------------------------------------------------------

wxString lbRecovery::message() const {
    const wxString of = stamp.empty() ? wxString() : " vom " + stamp;
    switch (state) {
    case Completed:
        return "Eine unterbrochene Buchung" + of + wxString::FromUTF8(" wurde vervollständigt.");
    case TakenBack:
        return "Eine unterbrochene Buchung" + of + wxString::FromUTF8(" wurde zurückgenommen.");
    case Conflict:
        return "Eine unterbrochene Buchung" + of +
               wxString::FromUTF8(" kann nicht vervollständigt werden:\n") + path +
               wxString::FromUTF8(" wurde inzwischen verändert.\nBuchen ist gesperrt, bis das geklärt "
                                  "ist (unterbrochene Buchung in ") +
               intent + ").";
    case Failed:
        return lbWriteErrorText(path) + "\nEine unterbrochene Buchung" + of +
               wxString::FromUTF8(
                   " konnte nicht abgeschlossen werden.\nBuchen ist gesperrt, bis das gelingt.");
    case Nothing:
        break;
    }
    return wxString();
}

lbRecovery lbRecoverPostings(const wxString& db) {
    lbRecovery result;
    if (db.empty())
        return result;
    result.intent = intentPathOf(db);
    const lbFileId intent = lbFileIdAt(result.intent);
    if (!intent.exists || intent.size == 0)
        return result;

    lbDbLockScope lock(db);
    if (lock.state() == lbLockState::Busy) {
        // Another process owns the database and its unfinished posting.
        return result;
    }
    // A backup reading the books is waited for; one that reads for longer
    // leaves the recovery to the next posting or opening.
    lbBooksLock books(db, lbBooksLock::Exclusive);
    if (!books.held())
        return result;
    std::string bytes;
    if (!lbFsReadFile(result.intent, bytes)) {
        result.state = lbRecovery::Failed;
        result.path = result.intent;
        return result;
    }
    std::vector<Op> ops;
    if (!parseIntent(db, bytes, result.stamp, ops)) {
        // Written only in part: the visible files were not touched yet.
        result.stamp = intentStamp(bytes);
        if (!clearIntent(db, -1)) {
            result.state = lbRecovery::Failed;
            result.path = result.intent;
            return result;
        }
        result.state = lbRecovery::TakenBack;
        return result;
    }
    result.complete = true;

    // Every file is checked before anything is changed.
    std::vector<OpState> states;
    std::vector<bool> old;
    for (const Op& op : ops) {
        bool isOld = false;
        const OpState s = op.kind == Op::Append ? checkAppend(op) : checkReplace(op, isOld);
        old.push_back(isOld);
        if (s == OpState::Conflict || s == OpState::Unreadable) {
            result.state = s == OpState::Conflict ? lbRecovery::Conflict : lbRecovery::Failed;
            result.path = op.path;
            return result;
        }
        states.push_back(s);
    }
    for (size_t i = 0; i < ops.size(); ++i) {
        if (states[i] != OpState::Redo)
            continue;
        const bool ok = ops[i].kind == Op::Append ? redoAppend(ops[i]) : redoReplace(ops[i], old[i]);
        if (!ok) {
            result.state = lbRecovery::Failed;
            result.path = ops[i].path;
            return result;
        }
    }
    wxString failed;
    if (!makeDurable(pathsOf(db, ops), failed) || !clearIntent(db, -1)) {
        result.state = lbRecovery::Failed;
        result.path = failed.empty() ? result.intent : failed;
        return result;
    }
    for (const Op& op : ops)
        if (op.kind == Op::Replace && !op.tmp.empty() && lbFileIdAt(op.tmp).exists)
            lbFsUnlink(op.tmp);
    result.state = lbRecovery::Completed;
    return result;
}

bool lbHasUnfinishedPosting(const wxString& db) {
    if (db.empty())
        return false;
    const lbFileId intent = lbFileIdAt(intentPathOf(db));
    return intent.exists && intent.size > 0;
}

int lbRemoveStaleTemps(const wxString& db) {
    return lbRemoveProgramTemps(db);
}

lbOpenResult lbOpenDatabase(const wxString& db) {
    lbOpenResult result;
    result.lock = lbLockDatabase(db);
    if (result.lock != lbLockState::Held)
        return result;
    result.recovery = lbRecoverPostings(db);
    // With a posting left unrecovered its temporary copy is still needed.
    if (!result.recovery.blocksPostings())
        result.staleTemps = lbRemoveStaleTemps(db);
    return result;
}

void lbCloseDatabase(const wxString& db) {
    lbUnlockDatabase(db);
}

// ---- the outcome ---------------------------------------------------------------------

wxString lbTxResult::message() const {
    wxString text = before.message();
    wxString own;
    switch (state) {
    case Done:
        if (!path.empty())
            own = lbWriteErrorText(path, error) +
                  wxString::FromUTF8("\nDie Buchung wurde trotzdem vollständig gespeichert.");
        break;
    case Failed:
        own = lbWriteErrorText(path, error);
        break;
    case Pending:
        own = lbWriteErrorText(path, error) +
              wxString::FromUTF8("\nDie Buchung wird beim nächsten Buchen oder Öffnen der Datenbank "
                                 "vervollständigt.");
        break;
    case Busy:
        own = lbDatabaseBusyMessage();
        break;
    case Blocked:
        break; // the recovery's message says it
    case Locked:
        own = wxString::FromUTF8("Die Bücher werden gerade gesichert; die Buchung wurde nicht gespeichert.\n"
                                 "Bitte noch einmal speichern.");
        break;
    case Refused:
        own = reason;
        break;
    }
    if (!own.empty())
        text = text.empty() ? own : text + "\n\n" + own;
    return text;
}

// ---- the transaction ------------------------------------------------------------------

lbPostingTx::lbPostingTx(const wxString& db, const wxString& stamp) : m_db(db), m_stamp(stamp) {}

lbPostingTx::~lbPostingTx() {
    closeFiles();
    dropTemps();
    if (m_intentFd >= 0)
        ::close(m_intentFd);
}

void lbPostingTx::replace(const wxString& path, std::string bytes) {
    for (Op& op : m_ops)
        if (op.kind == Op::Replace && op.path == path) {
            op.bytes = std::move(bytes);
            return;
        }
    Op op;
    op.kind = Op::Replace;
    op.path = path;
    op.bytes = std::move(bytes);
    m_ops.push_back(std::move(op));
}

void lbPostingTx::append(const wxString& path, const std::string& bytes, const std::string& header) {
    for (Op& op : m_ops)
        if (op.kind == Op::Append && op.path == path) {
            op.bytes += bytes;
            return;
        }
    Op op;
    op.kind = Op::Append;
    op.path = path;
    op.bytes = bytes;
    op.header = header;
    m_ops.push_back(std::move(op));
}

namespace {

// Converts a journal or ledger sheet that is not UTF-8 (Latin-1, UTF-16,
// ...) to UTF-8 once, keeping the old file as ".bak", so that the UTF-8
// lines appended to it do not make it unreadable.
bool makeUtf8(const wxString& path, lbFileId& id) {
    auto known = utf8Files().find(path);
    if (known != utf8Files().end() && sameFile(known->second.id, id))
        return true;
    std::string bytes;
    if (!lbFsReadFile(path, bytes))
        return false;
    if (!lbIsUtf8Text(bytes)) {
        wxString text;
        if (!lbDecodeTextChecked(bytes, text) || !lbReplaceFile(path, lbToUtf8(text), true))
            return false;
        id = lbFileIdAt(path);
    }
    utf8Files()[path] = KnownFile{id, std::string()};
    return true;
}

bool prepareAppend(Op& op, wxString& failed) {
    failed = op.path;
    lbFileId id = op.hintKnown ? op.hint : lbFileIdAt(op.path);
    if (!id.exists) {
        if (!lbFsMakeDirs(parentOf(op.path), &failed))
            return false;
        op.created = true;
        op.sizeBefore = 0;
        op.bytes = op.header + op.bytes;
        return true;
    }
    if (!id.regular || !makeUtf8(op.path, id))
        return false;
    if (op.keptFd >= 0 && !sameFile(id, op.hint))
        op.keptFd = -1; // converted into a new file: the caller's descriptor is the old one
    op.sizeBefore = id.size;
    if (id.size > 0) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(id.size, kTailBytes));
        const KnownFile& known = utf8Files()[op.path];
        if (known.tail.size() == n && sameFile(known.id, id))
            op.tail = known.tail; // as this process left it
        else if (!readRange(op.path, id.size - static_cast<int64_t>(n), n, op.tail) || op.tail.size() != n)
            return false;
        // Whole lines: a file whose last line has no line end gets one first.
        const char last = op.tail.back();
        if (last != '\n' && last != '\r')
            op.bytes = "\r\n" + op.bytes;
    }
    return true;
}

bool prepareReplace(Op& op, wxString& failed) {
    failed = op.path;
    op.old = lbFileIdAt(op.path);
    if (op.old.exists && !op.old.regular) {
        errno = EISDIR;
        return false;
    }
    // The intent names the previous content by its CRC; a file this process
    // wrote itself need not be read for it.
    op.oldCrc.clear();
    if (op.old.exists) {
        const auto known = knownContents().find(op.path);
        if (known != knownContents().end() && sameFile(known->second.id, op.old)) {
            op.oldCrc = known->second.crc;
        } else {
            std::string content;
            if (!lbFsReadFile(op.path, content))
                return false;
            op.oldCrc = contentCheck(content);
        }
    }
    const int fd = lbFsCreateTemp(op.path, op.tmp);
    if (fd < 0)
        return false;
    // Keep the permissions of the file being replaced.
    if (op.old.exists)
        lbFsChmod(fd, op.old.mode, op.tmp);
    bool ok = lbFsWrite(fd, op.bytes.data(), op.bytes.size(), op.tmp);
    struct stat st;
    if (ok && ::fstat(fd, &st) == 0) {
        op.tmpDev = static_cast<uint64_t>(st.st_dev);
        op.tmpIno = static_cast<uint64_t>(st.st_ino);
    }
    ok = lbFsClose(fd, op.tmp) && ok;
    return ok;
}

} // namespace

bool lbPostingTx::prepare(wxString& failed) {
    for (Op& op : m_ops) {
        wxString rel;
        if (!relativePath(m_db, op.path, rel)) {
            failed = op.path;
            return false;
        }
        if (!(op.kind == Op::Append ? prepareAppend(op, failed) : prepareReplace(op, failed)))
            return false;
    }
    failed.clear();
    return true;
}

bool lbPostingTx::writeIntent(wxString& failed) {
    const wxString path = intentPathOf(m_db);
    failed = path;
    const bool existed = lbFileIdAt(path).exists;
    m_intentFd = lbFsOpen(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (m_intentFd < 0)
        return false;
    const std::string bytes = intentBytes(m_db, m_stamp, m_ops);
    // The commit point: once this is synced, the posting will be in the books.
    m_intentWritten = lbFsWrite(m_intentFd, bytes.data(), bytes.size(), path);
    if (!m_intentWritten || !lbFsSync(m_intentFd, path))
        return false;
    // A new intent file must stay in its directory (the first posting only).
    if (!existed && !lbFsSyncDir(m_db))
        return false;
    failed.clear();
    return true;
}

bool lbPostingTx::invalidateIntent() {
    if (m_intentFd < 0)
        return true; // never opened: nothing was written
    return clearIntent(m_db, m_intentFd);
}

bool lbPostingTx::apply(wxString& failed) {
    for (Op& op : m_ops) {
        failed = op.path;
        if (op.kind == Op::Replace) {
            if (op.old.exists && !lbKeepBak(op.path))
                return false;
            if (!lbFsRename(op.tmp, op.path))
                return false;
            op.started = true;
            op.tmp.clear();
            continue;
        }
        op.fd = op.keptFd >= 0 ? op.keptFd : lbFsOpen(op.path, O_WRONLY | O_CREAT | O_APPEND);
        if (op.fd < 0)
            return false;
        op.started = true;
        if (!lbFsWrite(op.fd, op.bytes.data(), op.bytes.size(), op.path))
            return false;
        struct stat st;
        if (::fstat(op.fd, &st) == 0) {
            op.devAfter = static_cast<uint64_t>(st.st_dev);
            std::string tail = op.tail + op.bytes;
            if (tail.size() > kTailBytes)
                tail.erase(0, tail.size() - kTailBytes);
            const lbFileId now = lbFileIdOf(st);
            if (now.size != op.sizeBefore + static_cast<int64_t>(op.bytes.size()))
                tail.clear(); // someone else wrote as well: read it next time
            utf8Files()[op.path] = KnownFile{now, std::move(tail)};
        }
    }
    failed.clear();
    return true;
}

// makeDurable for the files of this transaction: their file systems are
// known from the open descriptors and the temporary files' identities, so no
// path is looked up again.
bool lbPostingTx::syncAll(wxString& failed) {
    std::map<uint64_t, wxString> systems;
    struct stat st;
    for (const Op& op : m_ops) {
        if (op.kind == Op::Append && op.devAfter != 0) {
            systems.emplace(op.devAfter, op.path);
        } else if (op.kind == Op::Append && op.fd >= 0 && ::fstat(op.fd, &st) == 0) {
            systems.emplace(static_cast<uint64_t>(st.st_dev), op.path);
        } else if (op.kind == Op::Replace && op.tmpIno != 0) {
            systems.emplace(op.tmpDev, op.path);
        } else {
            const lbFileId id = lbFileIdAt(op.path);
            if (id.exists)
                systems.emplace(id.dev, op.path);
            else
                return makeDurable(pathsOf(m_db, m_ops), failed);
        }
    }
    if (m_intentFd >= 0 && ::fstat(m_intentFd, &st) == 0)
        systems.emplace(static_cast<uint64_t>(st.st_dev), intentPathOf(m_db));
    for (const auto& system : systems) {
        if (!lbFsSyncFileSystem(system.second)) {
            if (errno == ENOSYS)
                return syncEach(pathsOf(m_db, m_ops), failed);
            failed = system.second;
            return false;
        }
    }
    return true;
}

bool lbPostingTx::takeBack() {
    bool ok = true;
    closeFiles();
    for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it) {
        Op& op = *it;
        if (op.kind == Op::Append) {
            if (!op.started)
                continue;
            utf8Files().erase(op.path);
            if (op.created)
                ok = (lbFsUnlink(op.path) || errno == ENOENT) && ok;
            else
                ok = lbFsTruncate(op.path, static_cast<off_t>(op.sizeBefore)) && ok;
            continue;
        }
        if (!op.started)
            continue;
        if (op.old.exists) {
            // The ".bak" is the previous file: it takes its place again.
            const wxString link = lbFsTempName(op.path);
            const bool back = lbFsLink(op.path + ".bak", link) && lbFsRename(link, op.path);
            if (!back)
                lbFsUnlink(link);
            ok = back && ok;
        } else {
            ok = lbFsUnlink(op.path) && ok;
        }
    }
    return ok;
}

void lbPostingTx::closeFiles() {
    for (Op& op : m_ops)
        if (op.fd >= 0) {
            // After the sync a failed close loses nothing; before it the
            // posting is taken back or recovered anyway.
            if (op.fd != op.keptFd)
                lbFsClose(op.fd, op.path);
            op.fd = -1;
        }
}

void lbPostingTx::dropTemps() {
    for (Op& op : m_ops)
        if (op.kind == Op::Replace && !op.tmp.empty()) {
            lbFsUnlink(op.tmp);
            op.tmp.clear();
        }
}

namespace {
lbTxHook g_hook = nullptr;
} // namespace

void lbSetTxHook(lbTxHook hook) {
    g_hook = hook;
}

lbTxHook lbGetTxHook() {
    return g_hook;
}

size_t lbPostingTx::changeCount() const {
    return m_ops.size();
}

bool lbPostingTx::isAppend(size_t i) const {
    return m_ops[i].kind == Op::Append;
}

const wxString& lbPostingTx::changePath(size_t i) const {
    return m_ops[i].path;
}

const std::string& lbPostingTx::changeBytes(size_t i) const {
    return m_ops[i].bytes;
}

void lbPostingTx::hintFile(size_t i, const lbFileId& hint, int fd) {
    Op& op = m_ops[i];
    op.keptFd = fd;
    op.hintKnown = true;
    op.hint = hint;
    op.hint.exists = true;
    op.hint.regular = true;
}

lbTxResult lbPostingTx::commit() {
    lbTxResult result;
    if (m_ops.empty() && m_notes.empty())
        return result;
    lbDbLockScope lock(m_db);
    if (lock.state() == lbLockState::Busy) {
        result.state = lbTxResult::Busy;
        return result;
    }
    // The books change only while no backup reads them.
    lbBooksLock books(m_db, lbBooksLock::Exclusive);
    if (!books.held()) {
        result.state = lbTxResult::Locked;
        return result;
    }
    result.before = lbRecoverPostings(m_db);
    if (result.before.blocksPostings()) {
        result.state = lbTxResult::Blocked;
        result.path = result.before.path;
        return result;
    }
    if (g_hook) {
        const lbTxHookResult hooked = g_hook(*this);
        if (hooked.state != lbTxHookResult::Go) {
            result.state = hooked.state == lbTxHookResult::Refuse ? lbTxResult::Refused : lbTxResult::Failed;
            result.reason = hooked.text;
            result.path = hooked.path;
            return result;
        }
    }
    m_notes.clear();
    if (m_ops.empty())
        return result;

    // Carries the posting out through recovery when it cannot be taken back.
    // When that fails too, the intent decides at the next recovery: a
    // complete one is carried out (the posting counts as saved), one whose
    // bytes were not all written is dropped. An intent found empty was
    // emptied by this posting before anything visible stayed changed (it is
    // emptied only before the files change or after they were taken back):
    // the posting failed.
    auto rollForward = [&](bool intentComplete) {
        closeFiles();
        const lbRecovery forward = lbRecoverPostings(m_db);
        if (forward.state == lbRecovery::Completed) {
            result.state = lbTxResult::Done;
        } else if (forward.state == lbRecovery::TakenBack || forward.state == lbRecovery::Nothing ||
                   !intentComplete) {
            result.state = lbTxResult::Failed;
        } else {
            result.state = lbTxResult::Pending;
        }
        return result;
    };
    auto failedHere = [&] { result.error = errno; };

    if (!prepare(result.path)) {
        failedHere();
        dropTemps();
        result.state = lbTxResult::Failed;
        return result;
    }
    if (!writeIntent(result.path)) {
        failedHere();
        // Not committed when the intent can be emptied again; otherwise it
        // may be on disk, and the posting must be carried out.
        if (invalidateIntent()) {
            dropTemps();
            result.state = lbTxResult::Failed;
            return result;
        }
        return rollForward(m_intentWritten);
    }
    if (!apply(result.path)) {
        failedHere();
        for (const Op& op : m_ops)
            knownContents().erase(op.path);
        if (takeBack()) {
            wxString failed;
            if (makeDurable(pathsOf(m_db, m_ops), failed) && clearIntent(m_db, m_intentFd)) {
                dropTemps();
                result.state = lbTxResult::Failed;
                return result;
            }
        }
        return rollForward(true);
    }
    // The replaced files hold the new bytes now, known for the next posting.
    for (const Op& op : m_ops)
        if (op.kind == Op::Replace)
            knownContents()[op.path] = KnownContent{lbFileIdAt(op.path), contentCheck(op.bytes)};
    wxString failed;
    if (!syncAll(failed)) {
        failedHere();
        closeFiles();
        result.state = lbTxResult::Pending;
        result.path = failed;
        return result;
    }
    closeFiles();
    if (!clearIntent(m_db, m_intentFd)) {
        failedHere();
        result.path = intentPathOf(m_db);
        // Every file is in place and durable; an intent that is empty all
        // the same (its sync failed) leaves nothing to complete.
        result.state = lbHasUnfinishedPosting(m_db) ? lbTxResult::Pending : lbTxResult::Done;
        return result;
    }
    result.state = lbTxResult::Done;
    return result;
}
