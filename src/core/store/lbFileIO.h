// Low-level file access shared by every writer and reader of the data files:
// whole-file replacement that survives a crash or a full disk, appends of
// whole lines, and reading text with encoding detection.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// Replaces the file at `path` with `bytes`: writes a temporary file in the
// same directory, syncs it, renames it over the target and syncs the
// directory. With `keepBak` the previous content (if any) is first kept as
// path + ".bak" in the same safe way. Returns false when anything failed;
// the old file is then still in place.
bool lbReplaceFile(const wxString& path, const std::string& bytes, bool keepBak = false);

// Appends `bytes` to the file at `path` (created when missing) in one write
// call and syncs it. Returns false when the data did not all reach the disk.
bool lbAppendFile(const wxString& path, const std::string& bytes);

// Reads the whole file as bytes; false when it cannot be read.
bool lbReadFileBytes(const wxString& path, std::string& bytes);

// Decodes file bytes: a byte-order mark decides (UTF-8, UTF-16, UTF-32);
// without one the bytes are UTF-8 when valid, Latin-1 otherwise. Bytes that
// do not fit the encoding of their byte-order mark give the empty text.
wxString lbDecodeText(const std::string& bytes);

// Reads and decodes a text file; false (text empty) when it cannot be read
// or its bytes do not fit the encoding its byte-order mark names.
bool lbReadTextFile(const wxString& path, wxString& text);

// Splits text into lines at CR LF, LF or CR. A final line ending does not
// produce an extra empty line.
wxArrayString lbSplitLines(const wxString& text);

// UTF-8 bytes of a text.
std::string lbToUtf8(const wxString& text);

// Syncs the directory that holds `path` so a rename or create is durable.
bool lbSyncDirOf(const wxString& path);
