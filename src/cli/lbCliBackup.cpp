// lodo-cli backup: the database directory as a zip archive named by the day.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/store/lbMz.h"

#include <wx/filename.h>

// Checks both directories first, then lists the files and packs them. Wrong directories give
// lbCliUsage; a failed listing or a failed archive gives lbCliRefused.
int lbCliBackup(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString target;
    wxString error;
    if (!lbCliDatabaseDir(args.positional[0], dir, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    // DirName takes the whole argument as a directory, so its last part is not read as a file
    // name. Absolute and without "." or ".." parts, it can be compared with dir as text.
    wxFileName targetName = wxFileName::DirName(args.positional[1]);
    targetName.MakeAbsolute();
    targetName.Normalize(wxPATH_NORM_DOTS);
    // GetPath leaves out the trailing separator, so the comparison below adds "/" to both sides:
    // with dir "/b/Firma", "/b/Firma" itself is refused and "/b/Firma2" is not.
    target = targetName.GetPath();
    if (!wxFileName::DirExists(target)) {
        lbCliWrite(io.err, "Das Sicherungsverzeichnis \"" + args.positional[1] + "\" existiert nicht.\n");
        return lbCliUsage;
    }
    // An archive inside the books would be packed into the next backup.
    if ((target + "/").StartsWith(dir + "/")) {
        lbCliWrite(io.err,
                   "Das Sicherungsverzeichnis \"" + target +
                       wxString::FromUTF8("\" liegt im Datenbankverzeichnis; bitte ein anderes wählen.\n"));
        return lbCliUsage;
    }
    wxArrayString files;
    if (!lbListBackupFiles(dir, files)) {
        lbCliWrite(io.err, wxString::FromUTF8("Sicherung nicht möglich: Nicht alle Verzeichnisse in \"") +
                               dir + wxString::FromUTF8("\" sind lesbar.\n"));
        return lbCliRefused;
    }
    const wxString archive = lbBackupArchivePath(target);
    lbCliProgress bar(io, "Sicherung");
    wxString failedFile;
    const int rc = lbMz::DoCreate(
        files, archive, dir,
        [&bar](std::size_t done, std::size_t total) {
            bar.update(done, total);
            return true;
        },
        &failedFile);
    // Comes before rc is looked at, so the bar is finished ahead of either message, whether
    // packing failed or not.
    bar.finish();
    if (rc != lbMzOk) {
        const lbMzMessage message = lbMzMessageFor(rc, dir, failedFile);
        lbCliWrite(io.err, message.title + ": " + message.text + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out, "Sicherung geschrieben: " + archive + "\n");
    return lbCliOk;
}
