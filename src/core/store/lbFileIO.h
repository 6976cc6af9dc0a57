// Low-level file access shared by every writer and reader of the data files:
// whole-file replacement that survives a crash or a full disk, appends of
// whole lines, and reading text with encoding detection.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <string>

// Replaces the file at `path` with `bytes`: writes a temporary file (created
// exclusively, with a random name) in the same directory, syncs it, renames
// it over the target and syncs the directory. With `keepBak` the previous
// file (if any) first becomes path + ".bak" (lbKeepBak). Returns false when
// anything failed: a path that is no regular file, a failed write, sync or
// rename (the old file is then still in place), or a failed directory sync
// (the new content is then in place but may not survive a power loss).
bool lbReplaceFile(const wxString& path, const std::string& bytes, bool keepBak = false);

// Makes the file at path also path + ".bak", replacing an older ".bak": a
// hard link to the same file (no copy, no sync), a copy where the file
// system has no hard links. The directory is not synced. False on failure.
bool lbKeepBak(const wxString& path);

// Appends `bytes` to the file at `path` (created when missing) in one write
// call and syncs it (and its directory when it was created). Returns false
// when the data did not all reach the disk; the file is then cut back to its
// old length (removed when it was created). A failed close after a
// successful sync is no failure.
bool lbAppendFile(const wxString& path, const std::string& bytes);

// Reads the whole file as bytes; false when it cannot be read.
bool lbReadFileBytes(const wxString& path, std::string& bytes);

// The offset of the first byte of bytes that is not part of a valid UTF-8
// sequence (no overlong forms, surrogates or values beyond Unicode), or
// std::string::npos when there is none.
size_t lbFirstBadUtf8(const std::string& bytes);

// True when bytes can be appended to as UTF-8: valid UTF-8 (a UTF-8
// byte-order mark allowed) and no UTF-16 or UTF-32 byte-order mark.
bool lbIsUtf8Text(const std::string& bytes);

// Decodes file bytes: a byte-order mark decides (UTF-8, UTF-16, UTF-32);
// without one the bytes are UTF-8 when valid, Latin-1 otherwise. Bytes that
// do not fit the encoding of their byte-order mark give the empty text.
wxString lbDecodeText(const std::string& bytes);
// As lbDecodeText; false (text empty) for bytes that do not fit the
// encoding their byte-order mark names.
bool lbDecodeTextChecked(const std::string& bytes, wxString& text);

// How a text that comes from outside (a file handed to a command) decodes.
enum class lbTextDecoding {
    Ok,          // decoded
    BomMismatch, // the bytes do not fit the encoding their byte-order mark names
    Unknown,     // no byte-order mark and NUL bytes: UTF-16 or UTF-32 without a mark, or no text
};
// As lbDecodeTextChecked, and a text without a byte-order mark that holds
// NUL bytes is not taken for UTF-8 or Latin-1 (text empty then).
lbTextDecoding lbDecodeOutsideText(const std::string& bytes, wxString& text);

// Reads and decodes a text file; false (text empty) when it cannot be read
// or its bytes do not fit the encoding its byte-order mark names.
bool lbReadTextFile(const wxString& path, wxString& text);

// Reads a text file line by line without holding it whole (a ledger sheet
// of a busy year is large): the lines lbReadTextFile and lbSplitLines give,
// decoded the same way. A file with a UTF-16 or UTF-32 byte-order mark is
// decoded whole (no program writes one).
class lbTextLines {
public:
    lbTextLines() = default;
    ~lbTextLines();
    lbTextLines(const lbTextLines&) = delete;
    lbTextLines& operator=(const lbTextLines&) = delete;

    // False when the file cannot be read or its bytes do not fit its
    // byte-order mark.
    bool open(const wxString& path);
    // The next line; false after the last one, or when reading failed
    // (failed() tells).
    bool next(wxString& line);
    bool failed() const { return m_failed; }

private:
    bool fill();

    int m_fd = -1;
    bool m_utf8 = true;
    bool m_failed = false;
    bool m_eof = false;
    bool m_first = true;
    std::string m_buf; // bytes read and not yet handed out, from m_pos
    size_t m_pos = 0;
    wxArrayString m_whole; // the lines of a file decoded whole
    size_t m_next = 0;
    bool m_isWhole = false;
};

// Splits text into lines at CR LF, LF or CR. A final line ending does not
// produce an extra empty line.
wxArrayString lbSplitLines(const wxString& text);

// UTF-8 bytes of a text.
std::string lbToUtf8(const wxString& text);

// Syncs the directory that holds `path` so a rename or create is durable;
// false when the sync failed.
bool lbSyncDirOf(const wxString& path);

// The message of a failed write: "Schreibfehler: " + path, and the cause
// when the user can do something about it (error is the errno of the
// failed call): a full disk or quota gives "Kein Platz auf dem Datenträger.".
wxString lbWriteErrorText(const wxString& path, int error = 0);

// Walks the tree below dir: visit(path, rel) for every entry that is no
// directory (files, and links of any kind, which are not followed), hidden
// ones included, a directory's entries before those of its subdirectories;
// rel is the entry's path below dir with "/" between its parts. Links to
// directories are not walked into. visit may remove the entry it is given.
// visitDir, when given, is called for every directory below dir before its
// entries are walked. False when some directory below could not be read (the
// others are walked all the same).
bool lbWalkFiles(const wxString& dir,
                 const std::function<void(const wxString& path, const wxString& rel)>& visit,
                 const std::function<void(const wxString& path, const wxString& rel)>& visitDir = {});
