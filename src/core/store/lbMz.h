// Backup archive: packs the whole database directory into one zip archive
// named after the day, in the backup directory the user chose. The writer
// builds the archive in a temporary file beside the target and puts it in
// place only when it is complete, so a failed or cancelled backup never leaves
// a partial archive and never touches an older one. The backup itself
// (lbBackup) is one routine for the menu and lodo-cli: the target's rule, the
// books' lock for its run, the archive's name, the messages.
#pragma once

#include "core/store/lbDbLock.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

class wxInputStream;
class wxOutputStream;

// Results of lbMz::DoCreate; every failure has its own code.
enum lbMzResult : int {
    lbMzOk = 0,
    lbMzNoFiles = -1,      // the file list is empty
    lbMzCreateFailed = -2, // the temporary archive file could not be created
    lbMzFolderFailed = -3, // the directory entry could not be added
    lbMzOpenFailed = -4,   // a file could not be opened
    lbMzEntryFailed = -5,  // an entry could not be started (or the file lies outside the database)
    lbMzCopyFailed = -6,   // a file's data could not be read completely
    lbMzOutputFailed = -7, // fewer bytes were written into the archive than were read
    lbMzCommitFailed = -8, // closing, syncing or renaming the archive failed
    lbMzCancelled = -9,    // the progress callback asked to stop
    // Results of the whole backup (lbBackup) before anything is written:
    lbMzRefused = -10,        // the backup directory is the database directory itself
    lbMzNoTarget = -11,       // the backup directory does not exist
    lbMzUnreadableDirs = -12, // a directory below the database cannot be read
    lbMzBusy = -13,           // a posting kept the books for longer than the backup waits
};

// Text and title of the message box the program shows for a result.
struct lbMzMessage {
    wxString text;
    wxString title;
};

// The message for code: databaseDir is the directory that was backed up and
// file the file at which DoCreate stopped (both as passed to or reported by
// DoCreate; for lbMzNoTarget the backup directory). lbMzOk gives the success
// message; lbMzCancelled an empty text.
lbMzMessage lbMzMessageFor(int code, const wxString& databaseDir, const wxString& file);

// Called after each file: (files done, files in total). Returning false
// cancels the backup.
using lbMzProgress = std::function<bool(size_t doneFiles, size_t totalFiles)>;

class lbMz {
public:
    // Size of the copy buffer.
    static constexpr size_t kBlockSize = 131072;

    // Writes the archive of files (full paths below databaseDir: files, and
    // directories, which become directory entries) to archivePath: a
    // directory entry named after the last component of databaseDir, then
    // one entry per path named by its path relative to the parent of
    // databaseDir with "/" separators, all stamped with lbNow(). Names that
    // are not plain ASCII carry the UTF-8 flag and the Info-ZIP Unicode Path
    // field, so that every unzip tool reads them alike.
    // Returns lbMzOk or a negative lbMzResult; on failure failedFile (when
    // given) receives the file being processed, and no archive file is left
    // behind (an older archive at archivePath stays as it was).
    static int DoCreate(const wxArrayString& files, const wxString& archivePath, const wxString& databaseDir,
                        const lbMzProgress& progress = {}, wxString* failedFile = nullptr);

    // Copies exactly size bytes from input to output in blocks of kBlockSize,
    // checking after each block that as many bytes were written as were read.
    // False when input ends early or output takes fewer bytes.
    static bool CopyStreamData(wxInputStream& input, wxOutputStream& output, wxFileOffset size);
};

class lbConf;

// ---- the backup directory ("sipath") -------------------------------------------

// The stored backup directory ("sipath") when a directory exists there; the
// empty text otherwise (the user then chooses one).
wxString lbBackupDir(const lbConf& conf);
// Where the directory chooser starts: backupDir, or when that is empty the
// directory that contains the database directory db.
wxString lbBackupStartDir(const wxString& backupDir, const wxString& db);

enum lbBackupDirState : int {
    lbBackupDirStored = 0,    // taken and remembered as "sipath"
    lbBackupDirRefused = 1,   // the database directory itself: no backup, "sipath" unchanged
    lbBackupDirNotStored = 2, // taken, but "sipath" could not be written
};
// Takes dir as the backup directory of the database db: refused when it is
// the database directory itself (the same directory, however written);
// otherwise remembered as "sipath".
lbBackupDirState lbBackupTakeDir(lbConf& conf, const wxString& dir, const wxString& db);

// Archive path for a backup today: backupDir + "/" + lbTodayText() + suffix
// + ".zip", with the suffixes "", "_1" ... "_111" tried in order and the first
// free one taken; "_112" (to be overwritten) when all are taken.
wxString lbBackupArchivePath(const wxString& backupDir);

// All files and directories below databaseDir, recursively, hidden ones
// included, as full paths in sorted order (a directory before what it holds),
// so that empty directories are archived too. Links to files are included;
// links to directories and broken links are left out, and so are temporary
// files.
// False when some directory below could not be read (the entries found are
// still listed).
bool lbListBackupEntries(const wxString& databaseDir, wxArrayString& entries);

// True when dir is the database directory db itself (however written): the
// one backup directory that is refused.
bool lbBackupDirIsDatabase(const wxString& dir, const wxString& db);

// ---- the backup ------------------------------------------------------------------

struct lbBackupResult {
    int code = lbMzOk;   // lbMzOk or a negative lbMzResult
    wxString archive;    // the archive (written when code is lbMzOk)
    wxString failedFile; // where the writer stopped; for lbMzNoTarget the backup directory
    // The message to show for the database directory db.
    lbMzMessage message(const wxString& db) const { return lbMzMessageFor(code, db, failedFile); }
};

// The backup of the database db into backupDir, as the menu and lodo-cli make
// it: refused when backupDir is the database directory itself or does not
// exist; otherwise, while the books' lock is held shared (a posting under way
// is waited for, at most waitMs, and the next one waits for the backup),
// every entry is listed and written into the archive of the day
// (lbBackupArchivePath). lbMzNoFiles when the database holds nothing.
lbBackupResult lbBackup(const wxString& db, const wxString& backupDir, const lbMzProgress& progress = {},
                        int waitMs = lbBooksLock::kWaitMs);
