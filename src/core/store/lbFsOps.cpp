/*
 * Wraps the file system calls so that each step can be counted and made to fail on demand. An
 * operation passes through step(), which raises the counter and asks the hook for a fault; fail()
 * turns a fault into errno and a false result, in most operations before the system call is made.
 * A torn write and a close still do real work first. Callers read the cause of a failure from
 * errno, which is why it is saved around clean-up calls. Temporary files build on the same open
 * wrapper, and their names follow a pattern that can be recognised later.
 */
#include "core/store/lbFsOps.h"

#include "core/store/lbText.h"

#include <wx/filename.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/random.h>
#endif

namespace {
std::atomic<uint64_t> g_steps{0};
std::atomic<uint64_t> g_syncs{0};
// A plain object, unlike the atomic counters: set it only while no other thread is inside these
// functions, because step() reads it without a lock.
lbFsHook g_hook;

// One step: counted, and asked of the hook. Returns the fault to apply.
lbFsFault step(lbFsOp op, const wxString& path) {
    // Counted before the hook runs, so a hook that reads lbFsStepCount() sees the number of the
    // step it is deciding on, starting at 1.
    ++g_steps;
    if (!g_hook)
        return {};
    return g_hook(op, path);
}

// Applies an injected failure: sets errno, returns false.
bool fail(int error) {
    // A torn fault may carry no error number; EIO then stands in, so a failure never leaves errno
    // at 0.
    errno = error != 0 ? error : EIO;
    return false;
}

// Fills out with n bytes from the kernel, and from std::random_device when getrandom is missing or
// fails. The fallback starts again at index 0, overwriting what a partly successful getrandom
// left.
bool randomBytes(unsigned char* out, size_t n) {
#if defined(__linux__)
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        got += static_cast<size_t>(r);
    }
    if (got == n)
        return true;
#endif
    static std::random_device device;
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(device());
    return true;
}

// Mark and digit count are shared by lbFsTempName and lbIsTempFileName; changing either makes
// temporary files already on disk unrecognisable.
const char* const kTempMark = ".tmp-";
constexpr size_t kTempDigits = 12;

bool isHex(wxUniChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
} // namespace

const char* lbFsOpName(lbFsOp op) {
    switch (op) {
    case lbFsOp::Open:
        return "open";
    case lbFsOp::Write:
        return "write";
    case lbFsOp::Sync:
        return "fsync";
    case lbFsOp::SyncDir:
        return "fsync-dir";
    case lbFsOp::SyncFs:
        return "syncfs";
    case lbFsOp::Rename:
        return "rename";
    case lbFsOp::Link:
        return "link";
    case lbFsOp::Unlink:
        return "unlink";
    case lbFsOp::Truncate:
        return "truncate";
    case lbFsOp::MakeDir:
        return "mkdir";
    case lbFsOp::Close:
        return "close";
    case lbFsOp::Read:
        return "read";
    case lbFsOp::Chmod:
        return "fchmod";
    case lbFsOp::RemoveDir:
        return "rmdir";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new operation lacks its name.
    return "?";
}

void lbSetFsHook(lbFsHook hook) {
    g_hook = std::move(hook);
}

uint64_t lbFsStepCount() {
    return g_steps.load();
}
uint64_t lbFsSyncCount() {
    return g_syncs.load();
}

// Retries when a signal interrupts the open and adds O_CLOEXEC, so no child program inherits the
// descriptor. The mode matters only when flags create a file.
int lbFsOpen(const wxString& path, int flags, mode_t mode) {
    const lbFsFault f = step(lbFsOp::Open, path);
    if (f.error != 0 || f.torn) {
        fail(f.error);
        return -1;
    }
    int fd;
    do
        fd = ::open(path.fn_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Loops because write may accept fewer bytes than asked; true means all of them were taken, not
// that they are on disk. On false, part of the data may already be in the file. A torn fault on 5
// bytes writes 2 and then fails.
bool lbFsWrite(int fd, const void* data, size_t size, const wxString& path) {
    const lbFsFault f = step(lbFsOp::Write, path);
    if (f.error != 0 && !f.torn)
        return fail(f.error);
    const char* p = static_cast<const char*>(data);
    // A torn write puts down the first half and then fails, like a write cut
    // short by a full disk or a crash.
    size_t left = f.torn ? size / 2 : size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return f.torn ? fail(f.error) : true;
}

bool lbFsSync(int fd, const wxString& path) {
    // Counts attempts: a sync that the hook makes fail is included.
    ++g_syncs;
    const lbFsFault f = step(lbFsOp::Sync, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::fsync(fd) == 0;
}

bool lbFsSyncDir(const wxString& dir) {
    ++g_syncs;
    const lbFsFault f = step(lbFsOp::SyncDir, dir);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    // A bare file name has an empty directory part, which means the current directory.
    const wxString where = dir.empty() ? wxString(".") : dir;
    const int fd = ::open(where.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // close may overwrite errno, so the value fsync left is put back for the caller.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool lbFsSyncFileSystem(const wxString& path) {
    ++g_syncs;
    const lbFsFault f = step(lbFsOp::SyncFs, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
#if defined(__linux__)
    // Any file or directory on the file system will do; the descriptor only tells syncfs which one
    // to flush.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
#else
    errno = ENOSYS;
    return false;
#endif
}

// The hook is given the target, so a fault can be matched by the final name even when the source
// has a random temporary one. An existing target is replaced in one step.
bool lbFsRename(const wxString& from, const wxString& to) {
    const lbFsFault f = step(lbFsOp::Rename, to);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::rename(from.fn_str(), to.fn_str()) == 0;
}

bool lbFsLink(const wxString& from, const wxString& to) {
    const lbFsFault f = step(lbFsOp::Link, to);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::link(from.fn_str(), to.fn_str()) == 0;
}

bool lbFsUnlink(const wxString& path) {
    const lbFsFault f = step(lbFsOp::Unlink, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::unlink(path.fn_str()) == 0;
}

bool lbFsTruncate(const wxString& path, off_t size) {
    const lbFsFault f = step(lbFsOp::Truncate, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    int r;
    do
        r = ::truncate(path.fn_str(), size);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

bool lbFsChmod(int fd, mode_t mode, const wxString& path) {
    const lbFsFault f = step(lbFsOp::Chmod, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    // The mask lets a caller pass a whole st_mode: 0100600 gives 0600.
    return ::fchmod(fd, mode & 07777) == 0;
}

bool lbFsMakeDir(const wxString& path, mode_t mode) {
    const lbFsFault f = step(lbFsOp::MakeDir, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::mkdir(path.fn_str(), mode) == 0;
}

// Creates missing parents first by recursion. For "a/b" with neither present, the empty parent of
// "a" ends the descent, then "a" and "a/b" are made. Directories made before a failure stay.
bool lbFsMakeDirs(const wxString& path, wxString* failed, mode_t mode) {
    if (path.empty() || wxFileName::DirExists(path))
        return true;
    const wxString parent = wxFileName(path).GetPath();
    if (parent != path && !lbFsMakeDirs(parent, failed, mode))
        return false;
    if (lbFsMakeDir(path, mode))
        return true;
    const int error = errno;
    // Another process may have made the directory since the check above; that counts as success,
    // but a plain file of that name does not.
    if (error == EEXIST && wxFileName::DirExists(path))
        return true;
    // Set only at the level where mkdir failed, as outer levels return at once; it thus names the
    // directory that could not be made, not the full path asked for.
    if (failed)
        *failed = path;
    errno = error;
    return false;
}

bool lbFsRemoveDir(const wxString& path) {
    const lbFsFault f = step(lbFsOp::RemoveDir, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ::rmdir(path.fn_str()) == 0;
}

// Not repeated on EINTR: Linux has released the descriptor by then, and a second close could hit
// one that another thread has just opened.
bool lbFsClose(int fd, const wxString& path) {
    const lbFsFault f = step(lbFsOp::Close, path);
    // The descriptor is given back in any case; an injected fault only
    // changes what close reports.
    const bool ok = ::close(fd) == 0;
    if (f.error != 0 || f.torn)
        return fail(f.error);
    return ok;
}

// Reads with pread, so the descriptor's own position does not move. Reaching the end of the file
// is no failure: bytes is then shorter than size, or empty when offset is at or past the end.
bool lbFsReadAt(int fd, off_t offset, size_t size, std::string& bytes, const wxString& path) {
    bytes.clear();
    const lbFsFault f = step(lbFsOp::Read, path);
    if (f.error != 0 || f.torn)
        return fail(f.error);
    bytes.resize(size);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return true;
}

bool lbFsReadFile(const wxString& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        // Read to the end, also when the file grew since fstat.
        std::string chunk;
        off_t at = 0;
        // Files such as those in /proc report size 0 yet have content, so these are read in blocks
        // of 64 KiB.
        const size_t want = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 65536;
        // Only an empty read ends the loop. A file of 10 bytes takes two steps, one giving 10
        // bytes and one giving none.
        while ((ok = lbFsReadAt(fd, at, want, chunk, path)) && !chunk.empty()) {
            bytes += chunk;
            at += static_cast<off_t>(chunk.size());
        }
    }
    const int saved = errno;
    ::close(fd);
    errno = saved;
    if (!ok)
        bytes.clear();
    return ok;
}

// ---- output stream -------------------------------------------------------------

size_t lbFsOutputStream::OnSysWrite(const void* buffer, size_t size) {
    // lbFsWrite takes everything or fails, so the stream is told either the full size or 0, never
    // a part.
    if (lbFsWrite(m_fd, buffer, size, m_path))
        return size;
    m_lasterror = wxSTREAM_WRITE_ERROR;
    return 0;
}

wxFileOffset lbFsOutputStream::OnSysSeek(wxFileOffset pos, wxSeekMode mode) {
    const int whence = mode == wxFromStart ? SEEK_SET : mode == wxFromCurrent ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(m_fd, static_cast<off_t>(pos), whence);
    return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
}

wxFileOffset lbFsOutputStream::OnSysTell() const {
    const off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    return at < 0 ? wxInvalidOffset : static_cast<wxFileOffset>(at);
}

wxFileOffset lbFsOutputStream::GetLength() const {
    struct stat st;
    return ::fstat(m_fd, &st) == 0 ? static_cast<wxFileOffset>(st.st_size) : wxInvalidOffset;
}

// ---- temporary files ---------------------------------------------------------

wxString lbFsTempName(const wxString& target) {
    // Six random bytes, two hex digits for each, make up the twelve digits.
    unsigned char raw[kTempDigits / 2];
    randomBytes(raw, sizeof raw);
    return target + kTempMark + wxString::FromAscii(lbHexDigits(raw, sizeof raw).c_str());
}

int lbFsCreateTemp(const wxString& target, wxString& tmpPath, mode_t mode) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tmpPath = lbFsTempName(target);
        // O_EXCL makes the open fail if the name exists, even as a link, so no existing file is
        // ever written to. Only that clash is worth a new name; other errors end the loop.
        const int fd = lbFsOpen(tmpPath, O_WRONLY | O_CREAT | O_EXCL, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    tmpPath.clear();
    return -1;
}

bool lbIsTempFileName(const wxString& name) {
    const wxString mark = kTempMark;
    const size_t n = name.length();
    // Strictly greater, so at least one character of a target name must precede the mark: 18
    // characters at the least.
    if (n > mark.length() + kTempDigits &&
        name.compare(n - kTempDigits - mark.length(), mark.length(), mark) == 0) {
        bool hex = true;
        for (size_t i = n - kTempDigits; i < n && hex; ++i)
            hex = isHex(name[i]);
        if (hex)
            return true;
    }
    // The older form: ".tmp" + process id + "_" + counter.
    const size_t at = name.rfind(".tmp");
    // Here too a name that starts with the mark has no target in front and is refused.
    if (at == wxString::npos || at == 0)
        return false;
    size_t i = at + 4;
    const size_t pidStart = i;
    while (i < n && lbIsDigit(name[i]))
        ++i;
    if (i == pidStart || i >= n || name[i] != '_')
        return false;
    const size_t counterStart = ++i;
    while (i < n && lbIsDigit(name[i]))
        ++i;
    // Both numbers need a digit and nothing may follow: "x.tmp12_3" matches, "x.tmp12_" and
    // "x.tmp12_3a" do not.
    return i == n && i > counterStart;
}
