// The file-system calls that change something on disk (create, write, sync,
// rename, link, unlink, truncate, change permissions, make a directory,
// close) and the reads a
// take-back or a recovery depends on, made in one place: every call is one
// step that is counted, syncs are counted apart, and a test can stop or fail
// the program at any step (the crash and fault tests). Each call sets errno
// and returns false (or -1) on failure.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

enum class lbFsOp : int {
    Open,      // open or create a file for writing
    Write,     // write bytes
    Sync,      // fsync of a file
    SyncDir,   // fsync of a directory
    SyncFs,    // syncfs of a whole file system
    Rename,    // rename over a target
    Link,      // hard link
    Unlink,    // remove a file
    Truncate,  // cut a file to a length
    MakeDir,   // create a directory
    Close,     // close a written file
    Read,      // read bytes that a take-back or a recovery depends on
    Chmod,     // change a file's permissions
    RemoveDir, // remove an empty directory
};

// Short English name of a step ("write", "fsync", ...), for test output.
const char* lbFsOpName(lbFsOp op);

// What a test hook wants done with the step it is asked about.
struct lbFsFault {
    int error = 0;     // fail the call with this errno; 0 carries it out
    bool torn = false; // a write: put the first half of the bytes down, then fail (EIO when error is 0)
};

// Asked before every step with the step's kind and path. Tests only; the
// program never sets one.
using lbFsHook = std::function<lbFsFault(lbFsOp op, const wxString& path)>;
void lbSetFsHook(lbFsHook hook);

// Steps and syncs (fsync of files and directories, syncfs) made by this
// process since it started.
uint64_t lbFsStepCount();
uint64_t lbFsSyncCount();

// open(2) for writing with O_CLOEXEC added; the descriptor or -1.
int lbFsOpen(const wxString& path, int flags, mode_t mode = 0666);
// Writes all bytes (a short write is continued); false when not all of them
// were written.
bool lbFsWrite(int fd, const void* data, size_t size, const wxString& path);
bool lbFsSync(int fd, const wxString& path);
// Syncs a directory, so that a file created, renamed or removed in it stays.
bool lbFsSyncDir(const wxString& dir);
// Syncs the whole file system that holds path (one call for every file
// changed on it); false when that failed or the platform has no such call.
bool lbFsSyncFileSystem(const wxString& path);
bool lbFsRename(const wxString& from, const wxString& to);
bool lbFsLink(const wxString& from, const wxString& to);
bool lbFsUnlink(const wxString& path);
bool lbFsTruncate(const wxString& path, off_t size);
// Sets the permissions of an open file (mode & 07777).
bool lbFsChmod(int fd, mode_t mode, const wxString& path);
// Makes one directory level (mode before the umask).
bool lbFsMakeDir(const wxString& path, mode_t mode = 0777);
// Makes the missing directories of path, one level at a time from the top
// (a directory made by someone else meanwhile counts as made); failed, when
// given, receives the one that could not be made. The one helper for
// directories: every writer that needs one calls it.
bool lbFsMakeDirs(const wxString& path, wxString* failed = nullptr, mode_t mode = 0777);
// Removes an empty directory.
bool lbFsRemoveDir(const wxString& path);
// Closes a descriptor; false when close reported an error.
bool lbFsClose(int fd, const wxString& path);
// Reads size bytes at offset (fewer at the end of the file); false on a
// read error.
bool lbFsReadAt(int fd, off_t offset, size_t size, std::string& bytes, const wxString& path);
// Reads a whole file; false when it cannot be opened or read.
bool lbFsReadFile(const wxString& path, std::string& bytes);

// A seekable output stream over a descriptor open for writing (the caller's,
// not closed here), every write a step (lbFsWrite): for a writer of the
// toolkit that goes back to fill in a header, such as the zip stream.
class lbFsOutputStream : public wxOutputStream {
public:
    lbFsOutputStream(int fd, const wxString& path) : m_fd(fd), m_path(path) {}
    bool IsSeekable() const override { return true; }
    wxFileOffset GetLength() const override;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset pos, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    int m_fd;
    wxString m_path;
};

// ---- temporary files ---------------------------------------------------------

// Creates a new temporary file beside target, exclusively, named target +
// ".tmp-" + twelve random hexadecimal digits (mode before the umask);
// tmpPath receives its name. The descriptor (open for writing) or -1.
int lbFsCreateTemp(const wxString& target, wxString& tmpPath, mode_t mode = 0666);
// A name beside target for a temporary link (not created).
wxString lbFsTempName(const wxString& target);
// True when a file name is one of the temporary files (of this program:
// ".tmp-" + twelve hexadecimal digits at its end, or the older ".tmp" +
// process id + "_" + counter).
bool lbIsTempFileName(const wxString& name);
