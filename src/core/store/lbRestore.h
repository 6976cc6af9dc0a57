// Restoring a backup: the archive of a database directory unpacked into a
// new or empty directory, which then is that database. Every entry is checked
// before anything is written: its name must stay inside the target (no
// absolute path, no "..", no backslash), links and special files are refused,
// and all entries must lie in the one database directory a backup holds.
// The data of every file is checked against its length and CRC-32 while it
// is written. The files are unpacked into a hidden directory inside the
// target first and moved into place only when all of them are there, so a
// failed restore leaves the target as it was (gone again when it was new).
#pragma once

#include "core/store/lbMz.h"

#include <wx/string.h>

#include <cstddef>

enum lbRestoreCode : int {
    lbRestoreOk = 0,
    lbRestoreTargetNotEmpty, // the target exists and is not an empty directory
    lbRestoreTargetMissing,  // the directory that is to hold the target does not exist
    lbRestoreUnreadable,     // the archive cannot be opened or read
    lbRestoreNotZip,         // the file is no zip archive
    lbRestoreDamaged,        // structure, length or CRC do not fit; the archive is cut short
    lbRestoreUnsupported,    // an entry is encrypted or packed in an unknown way, or the archive is too large
    lbRestoreUnsafeName,     // an entry's name leads outside the target
    lbRestoreLink,           // an entry is a link or a special file
    lbRestoreNotABackup,     // the entries do not lie in one database directory
    lbRestoreNoSpace,        // the files do not fit on the target's disk
    lbRestoreWriteFailed,    // a file or directory could not be written
    lbRestoreCancelled,      // the progress callback asked to stop
};

// What went wrong where a restore is damaged.
enum class lbRestoreFlaw : int {
    None,
    Truncated, // the archive ends before what it describes
    Structure, // its directory or headers do not fit together
    Length,    // an entry's data has another length than stated
    Crc,       // an entry's data does not fit its CRC-32
    Name,      // an entry's name cannot be read
    Twice,     // an entry comes twice, or a file stands where a directory is needed
};

struct lbRestoreResult {
    int code = lbRestoreOk;
    lbRestoreFlaw flaw = lbRestoreFlaw::None;
    wxString entry;    // the entry concerned (its name in the archive)
    wxString path;     // lbRestoreWriteFailed: the file that could not be written
    int error = 0;     // lbRestoreWriteFailed: errno
    size_t files = 0;  // lbRestoreOk: files restored
    size_t dirs = 0;   // lbRestoreOk: directories restored (the target not counted)
    double needed = 0; // lbRestoreNoSpace: bytes the files need

    // The German message for the archive zip restored into target.
    lbMzMessage message(const wxString& zip, const wxString& target) const;
};

// Unpacks the backup archive zip into target (made when it does not exist;
// its parent must). progress is called after each entry with (entries done,
// entries in all); returning false cancels.
lbRestoreResult lbRestoreBackup(const wxString& zip, const wxString& target,
                                const lbMzProgress& progress = {});
