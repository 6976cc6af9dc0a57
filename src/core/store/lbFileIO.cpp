#include "core/store/lbFileIO.h"

#include "core/store/lbFsOps.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isRegularOrMissing(const wxString& path) {
    struct stat st;
    if (::lstat(path.fn_str(), &st) != 0)
        return errno == ENOENT;
    if (S_ISREG(st.st_mode))
        return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
}

// Writes bytes into a new temporary file beside path and syncs it; tmp
// receives its name. The temporary file is removed again on failure.
bool writeTemp(const wxString& path, const std::string& bytes, wxString& tmp) {
    const int fd = lbFsCreateTemp(path, tmp);
    if (fd < 0)
        return false;
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(path.fn_str(), &st) == 0)
        lbFsChmod(fd, st.st_mode, tmp);
    const bool ok = lbFsWrite(fd, bytes.data(), bytes.size(), tmp) && lbFsSync(fd, tmp);
    // A close that fails after a successful sync loses nothing.
    lbFsClose(fd, tmp);
    if (!ok) {
        const int saved = errno;
        lbFsUnlink(tmp);
        errno = saved;
    }
    return ok;
}

} // namespace

bool lbKeepBak(const wxString& path) {
    const wxString bak = path + ".bak";
    // The ".bak" may be the file itself already (a take-back put the ".bak"
    // back in place): a rename between two names of one file does nothing
    // and would leave the temporary link behind.
    struct stat cur, kept;
    if (::lstat(path.fn_str(), &cur) == 0 && ::lstat(bak.fn_str(), &kept) == 0 && cur.st_dev == kept.st_dev &&
        cur.st_ino == kept.st_ino)
        return true;
    // A second name for the previous file: nothing is copied or synced, the
    // file's data are on disk already.
    const wxString link = lbFsTempName(bak);
    if (lbFsLink(path, link)) {
        if (lbFsRename(link, bak))
            return true;
        const int saved = errno;
        lbFsUnlink(link);
        errno = saved;
        return false;
    }
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EMLINK && errno != ENOSYS)
        return false;
    // A file system without hard links: a copy.
    std::string old;
    wxString tmp;
    if (!lbFsReadFile(path, old) || !writeTemp(bak, old, tmp))
        return false;
    if (lbFsRename(tmp, bak))
        return true;
    const int saved = errno;
    lbFsUnlink(tmp);
    errno = saved;
    return false;
}

size_t lbFirstBadUtf8(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return i;
        }
        if (i + len > n)
            return i;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return std::string::npos;
}

namespace {

bool validUtf8(const std::string& s) {
    return lbFirstBadUtf8(s) == std::string::npos;
}

// Decodes data with conv; false when the bytes are not valid in that
// encoding (text is then empty).
bool decodeWith(const wxMBConv& conv, const char* data, size_t size, wxString& text) {
    text.clear();
    if (size == 0)
        return true;
    if (conv.ToWChar(nullptr, 0, data, size) == wxCONV_FAILED)
        return false;
    text = wxString(data, conv, size);
    // The UTF-32 converters pass any value through; surrogates and values
    // beyond Unicode could not be written back as UTF-8.
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 cp = static_cast<wxUint32>((*it).GetValue());
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            text.clear();
            return false;
        }
    }
    return true;
}

bool decodeBytes(const std::string& bytes, wxString& text);

// The decoding of lbDecodeText; false when the bytes do not fit the
// encoding their byte-order mark names. A byte-order mark written twice
// (some editors add one to a file that has one) is no part of the text:
// kept, it would glue itself to the first line's first field, and a
// rewrite, which writes no mark, would change that field.
bool decodeText(const std::string& bytes, wxString& text) {
    if (!decodeBytes(bytes, text))
        return false;
    size_t marks = 0;
    while (marks < text.length() && text[marks] == wxUniChar(0xFEFF))
        ++marks;
    if (marks > 0)
        text.erase(0, marks);
    return true;
}

bool decodeBytes(const std::string& bytes, wxString& text) {
    const char* d = bytes.data();
    size_t n = bytes.size();
    auto starts = [&](const char* bom, size_t len) {
        return n >= len && bytes.compare(0, len, bom, len) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3))
        return decodeWith(wxConvUTF8, d + 3, n - 3, text);
    if (starts("\xFF\xFE\x00\x00", 4))
        return decodeWith(wxMBConvUTF32LE(), d + 4, n - 4, text);
    if (starts("\x00\x00\xFE\xFF", 4))
        return decodeWith(wxMBConvUTF32BE(), d + 4, n - 4, text);
    if (starts("\xFF\xFE", 2))
        return decodeWith(wxMBConvUTF16LE(), d + 2, n - 2, text);
    if (starts("\xFE\xFF", 2))
        return decodeWith(wxMBConvUTF16BE(), d + 2, n - 2, text);
    if (validUtf8(bytes)) {
        text = wxString::FromUTF8(d, n);
        return true;
    }
    return decodeWith(wxConvISO8859_1, d, n, text);
}

} // namespace

bool lbSyncDirOf(const wxString& path) {
    wxString dir = wxFileName(path).GetPath();
    if (dir.empty())
        dir = ".";
    return lbFsSyncDir(dir);
}

bool lbReplaceFile(const wxString& path, const std::string& bytes, bool keepBak) {
    if (!isRegularOrMissing(path))
        return false;
    wxString tmp;
    if (!writeTemp(path, bytes, tmp))
        return false;
    const bool existed = wxFileName::FileExists(path);
    if ((keepBak && existed && !lbKeepBak(path)) || !lbFsRename(tmp, path)) {
        const int saved = errno;
        lbFsUnlink(tmp);
        errno = saved;
        return false;
    }
    // One directory sync makes the ".bak" and the new file durable.
    return lbSyncDirOf(path);
}

bool lbAppendFile(const wxString& path, const std::string& bytes) {
    if (!isRegularOrMissing(path))
        return false;
    const bool existed = ::access(path.fn_str(), F_OK) == 0;
    const int fd = lbFsOpen(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0)
        return false;
    struct stat st;
    const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    bool ok = lbFsWrite(fd, bytes.data(), bytes.size(), path) && lbFsSync(fd, path);
    const int saved = errno;
    // Never leave half a line behind: cut the file back to what it was.
    if (!ok && existed && oldSize >= 0 && lbFsTruncate(path, oldSize))
        lbFsSync(fd, path);
    // A close that fails after a successful sync loses nothing.
    lbFsClose(fd, path);
    if (ok && !existed)
        ok = lbSyncDirOf(path);
    if (!ok && !existed)
        lbFsUnlink(path);
    if (!ok)
        errno = saved != 0 ? saved : errno;
    return ok;
}

bool lbReadFileBytes(const wxString& path, std::string& bytes) {
    bytes.clear();
    int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

bool lbIsUtf8Text(const std::string& bytes) {
    const auto starts = [&](const char* bom, size_t len) {
        return bytes.size() >= len && bytes.compare(0, len, bom, len) == 0;
    };
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2) || starts("\x00\x00\xFE\xFF", 4))
        return false;
    return validUtf8(bytes);
}

wxString lbDecodeText(const std::string& bytes) {
    wxString text;
    decodeText(bytes, text);
    return text;
}

bool lbDecodeTextChecked(const std::string& bytes, wxString& text) {
    return decodeText(bytes, text);
}

lbTextDecoding lbDecodeOutsideText(const std::string& bytes, wxString& text) {
    if (!decodeText(bytes, text))
        return lbTextDecoding::BomMismatch;
    // A mark of its own decides; without one a NUL byte is no character of
    // a text file (UTF-16 "0;" is "0\0;\0").
    const bool marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes.compare(0, 2, "\xFF\xFE") == 0 ||
                        bytes.compare(0, 2, "\xFE\xFF") == 0 ||
                        bytes.compare(0, 4, std::string("\0\0\xFE\xFF", 4)) == 0;
    if (!marked && bytes.find('\0') != std::string::npos) {
        text.clear();
        return lbTextDecoding::Unknown;
    }
    return lbTextDecoding::Ok;
}

bool lbReadTextFile(const wxString& path, wxString& text) {
    std::string bytes;
    if (!lbReadFileBytes(path, bytes)) {
        text.clear();
        return false;
    }
    // Bytes that do not fit their byte-order mark make the file unreadable:
    // taken as an empty text, a rewrite would lose the file's content.
    return decodeText(bytes, text);
}

wxArrayString lbSplitLines(const wxString& text) {
    wxArrayString lines;
    const size_t n = text.length();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        wxUniChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines.Add(text.Mid(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.Add(text.Mid(start));
    return lines;
}

std::string lbToUtf8(const wxString& text) {
    wxScopedCharBuffer buf = text.utf8_str();
    return std::string(buf.data(), buf.length());
}

wxString lbWriteErrorText(const wxString& path, int error) {
    wxString text = "Schreibfehler: " + path;
    if (error == ENOSPC || error == EDQUOT)
        text += wxString::FromUTF8("\nKein Platz auf dem Datenträger.");
    return text;
}

namespace {

using Visit = std::function<void(const wxString& path, const wxString& rel)>;

// rel: dirPath below the walked directory, with a "/" at its end ("" for
// the walked directory itself).

bool walkBelow(const wxString& dirPath, const wxString& rel, const Visit& visit, const Visit& visitDir) {
    wxDir dir(dirPath);
    if (!dir.IsOpened())
        return false;
    const wxString sep = wxFileName::GetPathSeparator();
    // Listed first, visited after: visit may remove what it is given.
    wxArrayString files;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN | wxDIR_NO_FOLLOW); more;
         more = dir.GetNext(&name))
        files.Add(name);
    wxArrayString subdirs;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW); more;
         more = dir.GetNext(&name))
        subdirs.Add(name);
    for (const wxString& file : files)
        visit(dirPath + sep + file, rel + file);
    bool ok = true;
    for (const wxString& sub : subdirs) {
        if (visitDir)
            visitDir(dirPath + sep + sub, rel + sub);
        ok = walkBelow(dirPath + sep + sub, rel + sub + "/", visit, visitDir) && ok;
    }
    return ok;
}

} // namespace

bool lbWalkFiles(const wxString& dir, const Visit& visit, const Visit& visitDir) {
    wxLogNull quiet; // a directory that cannot be read is reported by the result
    return walkBelow(dir, wxString(), visit, visitDir);
}

// ---- line by line ------------------------------------------------------------

namespace {

// UTF-8 validity of a stream of bytes, block by block (the rule of
// validUtf8: no overlong forms, surrogates or values beyond Unicode).
class Utf8Check {
public:
    bool feed(const char* data, size_t n) {
        for (size_t i = 0; i < n && m_ok; ++i) {
            const unsigned char c = static_cast<unsigned char>(data[i]);
            if (m_need > 0) {
                if (c < m_lo || c > m_hi)
                    m_ok = false;
                --m_need;
                m_lo = 0x80;
                m_hi = 0xBF;
                continue;
            }
            if (c < 0x80)
                continue;
            m_lo = 0x80;
            m_hi = 0xBF;
            if (c >= 0xC2 && c <= 0xDF)
                m_need = 1;
            else if (c == 0xE0)
                m_need = 2, m_lo = 0xA0;
            else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
                m_need = 2;
            else if (c == 0xED)
                m_need = 2, m_hi = 0x9F;
            else if (c == 0xF0)
                m_need = 3, m_lo = 0x90;
            else if (c >= 0xF1 && c <= 0xF3)
                m_need = 3;
            else if (c == 0xF4)
                m_need = 3, m_hi = 0x8F;
            else
                m_ok = false;
        }
        return m_ok;
    }
    bool valid() const { return m_ok && m_need == 0; }

private:
    bool m_ok = true;
    int m_need = 0;
    unsigned char m_lo = 0x80, m_hi = 0xBF;
};

constexpr size_t kLineBlock = 65536;

bool readBlock(int fd, std::string& out) {
    out.resize(kLineBlock);
    for (;;) {
        const ssize_t n = ::read(fd, out.data(), out.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.clear();
            return false;
        }
        out.resize(static_cast<size_t>(n));
        return true;
    }
}

} // namespace

lbTextLines::~lbTextLines() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool lbTextLines::open(const wxString& path) {
    m_fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    std::string head;
    if (!readBlock(m_fd, head))
        return false;
    auto starts = [&](const char* bom, size_t len) {
        return head.size() >= len && head.compare(0, len, bom, len) == 0;
    };
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2) || starts("\x00\x00\xFE\xFF", 4)) {
        // UTF-16 or UTF-32: decoded whole.
        ::close(m_fd);
        m_fd = -1;
        wxString text;
        if (!lbReadTextFile(path, text))
            return false;
        m_whole = lbSplitLines(text);
        m_isWhole = true;
        return true;
    }
    // Is the whole file UTF-8? One pass over it decides, as for lbDecodeText.
    const bool bom = starts("\xEF\xBB\xBF", 3);
    Utf8Check check;
    std::string block = head;
    bool more = true;
    while (more && check.feed(block.data(), block.size())) {
        if (block.empty())
            break;
        if (!readBlock(m_fd, block))
            return false;
        more = !block.empty();
    }
    m_utf8 = check.valid();
    if (bom && !m_utf8)
        return false; // bytes that do not fit their mark
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    m_buf.clear();
    m_pos = 0;
    return true;
}

bool lbTextLines::fill() {
    if (m_eof)
        return false;
    std::string block;
    if (!readBlock(m_fd, block)) {
        m_failed = true;
        m_eof = true;
        return false;
    }
    if (block.empty()) {
        m_eof = true;
        return false;
    }
    m_buf.erase(0, m_pos);
    m_pos = 0;
    m_buf += block;
    return true;
}

bool lbTextLines::next(wxString& line) {
    line.clear();
    if (m_isWhole) {
        if (m_next >= m_whole.size())
            return false;
        line = m_whole[m_next++];
        return true;
    }
    if (m_fd < 0 || m_failed)
        return false;
    // A line runs to CR LF, LF or CR; the end of the file ends the last one.
    size_t end = m_pos;
    for (;;) {
        while (end < m_buf.size() && m_buf[end] != '\r' && m_buf[end] != '\n')
            ++end;
        if (end < m_buf.size())
            break;
        const size_t at = end - m_pos;
        if (!fill()) {
            if (m_failed || m_pos >= m_buf.size())
                return false;
            end = m_buf.size();
            break;
        }
        end = m_pos + at;
    }
    const char* data = m_buf.data() + m_pos;
    size_t n = end - m_pos;
    if (m_first) {
        m_first = false;
        // Byte-order marks at the start are no part of the text.
        while (m_utf8 && n >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
            data += 3, n -= 3;
    }
    line = m_utf8 ? wxString::FromUTF8(data, n) : wxString(data, wxConvISO8859_1, n);
    m_pos = end;
    if (m_pos < m_buf.size()) {
        const bool cr = m_buf[m_pos] == '\r';
        ++m_pos;
        if (cr) {
            if (m_pos >= m_buf.size())
                fill();
            if (m_pos < m_buf.size() && m_buf[m_pos] == '\n')
                ++m_pos;
        }
    }
    return true;
}
