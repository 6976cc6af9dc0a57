#include "core/store/lbFileIO.h"

#include <wx/filename.h>
#include <wx/strconv.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes bytes to a new temporary file beside `path`, renames it over `path`.
bool replaceOnce(const wxString& path, const std::string& bytes) {
    static std::atomic<unsigned> counter{0};
    wxString tmp = wxString::Format("%s.tmp%ld_%u", path, static_cast<long>(::getpid()), counter++);
    int fd = ::open(tmp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Keep the permissions of the file being replaced.
    struct stat st;
    if (::stat(path.fn_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmp.fn_str(), path.fn_str()) == 0;
    if (!ok) {
        ::unlink(tmp.fn_str());
        return false;
    }
    lbSyncDirOf(path);
    return true;
}

bool validUtf8(const std::string& s) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are invalid.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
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
    return true;
}

// The decoding of lbDecodeText; false when the bytes do not fit the
// encoding their byte-order mark names.
bool decodeText(const std::string& bytes, wxString& text) {
    const char* d = bytes.data();
    size_t n = bytes.size();
    auto starts = [&](const char* bom, size_t len) { return n >= len && bytes.compare(0, len, bom, len) == 0; };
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
    int fd = ::open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool lbReplaceFile(const wxString& path, const std::string& bytes, bool keepBak) {
    if (keepBak && wxFileName::FileExists(path)) {
        std::string old;
        if (!lbReadFileBytes(path, old) || !replaceOnce(path + ".bak", old))
            return false;
    }
    return replaceOnce(path, bytes);
}

bool lbAppendFile(const wxString& path, const std::string& bytes) {
    const bool existed = ::access(path.fn_str(), F_OK) == 0;
    int fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    const off_t oldSize = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    if (!ok && oldSize >= 0) {
        // Never leave half a line behind: cut the file back to what it was.
        if (::ftruncate(fd, oldSize) == 0)
            ::fsync(fd);
    }
    ok = (::close(fd) == 0) && ok;
    if (!ok && !existed && oldSize == 0)
        ::unlink(path.fn_str());
    if (ok && !existed)
        lbSyncDirOf(path);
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

wxString lbDecodeText(const std::string& bytes) {
    wxString text;
    decodeText(bytes, text);
    return text;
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
