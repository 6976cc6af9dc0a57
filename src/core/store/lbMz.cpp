#include "core/store/lbMz.h"

#include "core/store/lbClock.h"
#include "core/store/lbConf.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"
#include "core/store/lbTempFiles.h"
#include "core/store/lbZip.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Keeps trouble with the source apart from trouble with the archive; writeEntries gives each its
// own code.
enum class CopyOutcome { Done, ReadShort, WriteShort };

// Copies exactly size bytes: what the input holds beyond that is left unread, and an input that
// ends earlier gives ReadShort. A file that grows during the backup thus still fits the length
// announced for its entry.
CopyOutcome copyBlocks(wxInputStream& input, wxOutputStream& output, wxFileOffset size) {
    if (size < 0)
        return CopyOutcome::ReadShort;
    std::vector<char> buffer(lbMz::kBlockSize);
    wxFileOffset left = size;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<wxFileOffset>(left, lbMz::kBlockSize));
        input.Read(buffer.data(), want);
        const size_t got = input.LastRead();
        // A read may bring less than was asked for; only one that brings nothing ends the copy.
        if (got == 0)
            return CopyOutcome::ReadShort;
        output.Write(buffer.data(), got);
        if (output.LastWrite() != got)
            return CopyOutcome::WriteShort;
        left -= static_cast<wxFileOffset>(got);
    }
    return CopyOutcome::Done;
}

// Last component of a directory path ("" for the root).
wxString lastComponent(const wxFileName& dir) {
    const wxArrayString& dirs = dir.GetDirs();
    return dirs.empty() ? wxString() : dirs.Last();
}

// DirName takes the whole path as directories, so the last part is not mistaken for a file name.
// The absolute form without dots lets paths be compared as plain text.
wxFileName normalisedDir(const wxString& path) {
    wxFileName fn = wxFileName::DirName(path);
    fn.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return fn;
}

// The temporary archive beside the target: created exclusively, removed
// again unless it was renamed onto the target.
class TempArchive {
public:
    explicit TempArchive(const wxString& target) : m_target(target) { m_fd = lbFsCreateTemp(target, m_path); }
    // The path is empty when creation failed or commit has renamed the file; in both cases nothing
    // is left to remove.
    ~TempArchive() {
        if (!m_path.empty())
            lbFsUnlink(m_path);
    }
    TempArchive(const TempArchive&) = delete;
    TempArchive& operator=(const TempArchive&) = delete;

    // The open descriptor, handed over to the caller (-1 when creation failed).
    int release() {
        // The caller must close the descriptor; the destructor only removes the file.
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Renames the finished file onto the target and syncs the directory.
    bool commit() {
        // When the rename fails the path is kept, so that the destructor still removes the
        // temporary file.
        if (m_path.empty() || !lbFsRename(m_path, m_target))
            return false;
        // Cleared before the sync, because the temporary name is gone after the rename. A failed
        // sync thus gives false with the new archive already in place.
        m_path.clear();
        return lbSyncDirOf(m_target);
    }

private:
    wxString m_target;
    wxString m_path;
    int m_fd = -1;
};

// A new entry; a name beyond ASCII gets the UTF-8 flag and, for the tools
// that read only that, the Info-ZIP Unicode Path field (local and central).
wxZipEntry* newEntry(const wxString& name, const wxDateTime& stamp, wxFileOffset size, bool isDir) {
    auto* entry = new wxZipEntry(name, stamp, size);
    entry->SetIsDir(isDir);
    // The name as the header holds it: a directory's with its "/".
    std::string utf8 = lbToUtf8(entry->GetInternalName());
    if (isDir && (utf8.empty() || utf8.back() != '/'))
        utf8 += '/';
    const std::string field = lbZipUnicodePathField(utf8, utf8);
    if (!field.empty()) {
        entry->SetExtra(field.data(), field.size());
        entry->SetLocalExtra(field.data(), field.size());
    }
    return entry;
}

// Adds the directory entry and every file and directory; lbMzOk or the
// failure code.
int writeEntries(wxZipOutputStream& zip, const wxArrayString& files, const wxFileName& dbDir,
                 const wxDateTime& stamp, const lbMzProgress& progress, wxString* failedFile) {
    const wxString dbName = lastComponent(dbDir);
    if (dbName.empty() || !zip.PutNextEntry(newEntry(dbName, stamp, 0, true)))
        return lbMzFolderFailed;

    const wxString prefix = dbDir.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const size_t total = files.size();
    for (size_t i = 0; i < total; ++i) {
        const wxString& path = files[i];
        if (failedFile)
            *failedFile = path;

        // Entry name: the path below the database's parent, "/" between parts.
        wxFileName fn(path);
        fn.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        wxString rest;
        if (!fn.GetFullPath().StartsWith(prefix, &rest) || rest.empty())
            return lbMzEntryFailed;
        if (wxFileName::GetPathSeparator() != '/')
            rest.Replace(wxFileName::GetPathSeparator(), "/");

        if (wxDirExists(path)) {
            if (!zip.PutNextEntry(newEntry(dbName + "/" + rest, stamp, 0, true)))
                return lbMzEntryFailed;
            if (progress && !progress(i + 1, total))
                return lbMzCancelled;
            continue;
        }
        wxFileInputStream input(path);
        if (!input.IsOk())
            return lbMzOpenFailed;
        const wxFileOffset size = input.GetLength();
        if (size == wxInvalidOffset)
            return lbMzCopyFailed;
        if (!zip.PutNextEntry(newEntry(dbName + "/" + rest, stamp, size, false)))
            return lbMzEntryFailed;
        switch (copyBlocks(input, zip, size)) {
        case CopyOutcome::ReadShort:
            return lbMzCopyFailed;
        case CopyOutcome::WriteShort:
            return lbMzOutputFailed;
        case CopyOutcome::Done:
            break;
        }
        if (!zip.CloseEntry())
            return lbMzOutputFailed;
        if (progress && !progress(i + 1, total))
            return lbMzCancelled;
    }
    if (failedFile)
        failedFile->clear();
    return lbMzOk;
}

} // namespace

lbMzMessage lbMzMessageFor(int code, const wxString& databaseDir, const wxString& file) {
    switch (code) {
    case lbMzOk:
        return {wxString(L"Sicherung betätigt\n"), wxS("OK")};
    case lbMzNoFiles:
        return {wxS("Need at least one file to add to archive"), wxS("Fehler")};
    case lbMzCreateFailed:
        return {wxS("Sicherungsdatei konnte nicht angelegt werden"), wxS("Fehler")};
    case lbMzFolderFailed:
        return {wxS("Could not open folder"), wxS("Fehler")};
    case lbMzOpenFailed:
        return {wxS("Could not open file"), wxS("Fehler")};
    case lbMzEntryFailed:
        return {lastComponent(normalisedDir(databaseDir)), wxS("Path")};
    case lbMzCopyFailed:
        return {file, wxS("Copy")};
    case lbMzOutputFailed:
        return {wxS("Failed to output data"), wxS("Fehler")};
    case lbMzCommitFailed:
        return {wxS("Sicherungsdatei konnte nicht geschrieben werden"), wxS("Fehler")};
    case lbMzCancelled:
        return {};
    case lbMzRefused:
        return {wxString::FromUTF8("Das Sicherungsverzeichnis ist das Datenbankverzeichnis selbst; bitte ein "
                                   "anderes wählen."),
                wxS("Fehler")};
    case lbMzNoTarget:
        return {"Das Sicherungsverzeichnis \"" + file + "\" existiert nicht.", wxS("Fehler")};
    case lbMzUnreadableDirs:
        return {wxString::FromUTF8("Sicherung nicht möglich:\nNicht alle Verzeichnisse in \"") + databaseDir +
                    wxString::FromUTF8("\" sind lesbar."),
                wxS("Fehler")};
    case lbMzBusy:
        return {wxString::FromUTF8("Die Bücher werden gerade geändert; die Sicherung wurde nicht angelegt.\n"
                                   "Bitte noch einmal versuchen."),
                wxS("Fehler")};
    default:
        return {wxS("Sicherung fehlgeschlagen"), wxS("Fehler")};
    }
}

bool lbMz::CopyStreamData(wxInputStream& input, wxOutputStream& output, wxFileOffset size) {
    return copyBlocks(input, output, size) == CopyOutcome::Done;
}

int lbMz::DoCreate(const wxArrayString& files, const wxString& archivePath, const wxString& databaseDir,
                   const lbMzProgress& progress, wxString* failedFile) {
    wxLogNull noLog; // failures are reported through the result, never as log windows
    if (failedFile)
        failedFile->clear();
    if (files.empty())
        return lbMzNoFiles;

    TempArchive temp(archivePath);
    const int fd = temp.release();
    if (fd < 0)
        return lbMzCreateFailed;

    const wxDateTime stamp = lbNow(); // one time for all entries: the time of the backup
    int rc;
    {
        lbFsOutputStream out(fd, archivePath);
        {
            wxZipOutputStream zip(out, -1, wxConvUTF8);
            rc = writeEntries(zip, files, normalisedDir(databaseDir), stamp, progress, failedFile);
            if (rc == lbMzOk && !zip.Close())
                rc = lbMzCommitFailed;
        } // a zip stream left open by a failure is closed here, into the file that is discarded
        if (rc == lbMzOk && (!out.IsOk() || !lbFsSync(fd, archivePath)))
            rc = lbMzCommitFailed;
        if (!lbFsClose(fd, archivePath) && rc == lbMzOk)
            rc = lbMzCommitFailed;
    }
    if (rc == lbMzOk && !temp.commit())
        rc = lbMzCommitFailed;
    return rc;
}

// A stored directory that no longer exists counts as none: the result is empty, and
// lbBackupStartDir then falls back to the parent of the database.
wxString lbBackupDir(const lbConf& conf) {
    wxString dir;
    conf.lbReadSi(dir);
    return !dir.empty() && wxFileName::DirExists(dir) ? dir : wxString();
}

wxString lbBackupStartDir(const wxString& backupDir, const wxString& db) {
    if (!backupDir.empty())
        return backupDir;
    wxFileName parent = wxFileName::DirName(db);
    // "/data/db" gives "/data".
    parent.RemoveLastDir();
    return parent.GetPath();
}

bool lbBackupDirIsDatabase(const wxString& dir, const wxString& db) {
    if (dir == db)
        return true;
    wxFileName chosen = wxFileName::DirName(dir);
    wxFileName database = wxFileName::DirName(db);
    chosen.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    database.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    if (chosen.GetPath() == database.GetPath())
        return true;
    // The same directory under another name (a link to it).
    struct stat a, b;
    return ::stat(dir.fn_str(), &a) == 0 && ::stat(db.fn_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

lbBackupDirState lbBackupTakeDir(lbConf& conf, const wxString& dir, const wxString& db) {
    if (lbBackupDirIsDatabase(dir, db))
        return lbBackupDirRefused;
    return conf.lbWriteSi(dir) ? lbBackupDirStored : lbBackupDirNotStored;
}

// Tries the day's text with ".zip", then with "_1.zip" up to "_111.zip", and takes the first name
// that is free; when all 112 are taken the result ends in "_112.zip".
wxString lbBackupArchivePath(const wxString& backupDir) {
    wxString base = backupDir;
    if (!base.empty() && !base.EndsWith("/"))
        base += "/";
    base += lbTodayText();
    for (int n = 0; n <= 111; ++n) {
        const wxString path = n == 0 ? base + ".zip" : wxString::Format("%s_%d.zip", base, n);
        // Exists is true for a directory of that name as well.
        if (!wxFileName::Exists(path))
            return path;
    }
    return base + "_112.zip";
}

namespace {

// Temporary files are half-written copies and never belong in a backup.
bool leftOutOfBackup(const wxString& rel) {
    return lbIsProgramTempPath(rel);
}

} // namespace

bool lbListBackupEntries(const wxString& databaseDir, wxArrayString& entries) {
    wxLogNull noLog;
    entries.clear();
    wxString root = databaseDir;
    while (root.length() > 1 && root.EndsWith(wxString(wxFileName::GetPathSeparator())))
        root.RemoveLast();
    // Links are walked over without being followed; those that lead to a
    // file are kept, links to directories (which could loop) and broken ones
    // are left out. Directories are listed too, so that empty ones are
    // archived.
    const bool ok = lbWalkFiles(
        root,
        [&entries](const wxString& path, const wxString& rel) {
            if (wxFileName::FileExists(path) && !leftOutOfBackup(rel))
                entries.Add(path);
        },
        [&entries](const wxString& path, const wxString&) { entries.Add(path); });
    entries.Sort();
    return ok;
}

lbBackupResult lbBackup(const wxString& db, const wxString& backupDir, const lbMzProgress& progress,
                        int waitMs) {
    lbBackupResult result;
    if (lbBackupDirIsDatabase(backupDir, db)) {
        result.code = lbMzRefused;
        return result;
    }
    if (!wxFileName::DirExists(backupDir)) {
        result.code = lbMzNoTarget;
        result.failedFile = backupDir;
        return result;
    }
    // While the books are read no posting changes them: the archive holds
    // every posting whole or not at all.
    const lbBooksLock books(db, lbBooksLock::Shared, waitMs);
    if (!books.held()) {
        result.code = lbMzBusy;
        return result;
    }
    wxArrayString entries;
    if (!lbListBackupEntries(db, entries)) {
        // An archive that silently lacks files would be a false comfort.
        result.code = lbMzUnreadableDirs;
        return result;
    }
    result.archive = lbBackupArchivePath(backupDir);
    result.code = lbMz::DoCreate(entries, result.archive, db, progress, &result.failedFile);
    return result;
}
