// lodo-cli restore: a backup archive unpacked into a new or empty directory,
// which then is that database.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/store/lbRestore.h"

#include <wx/filename.h>

int lbCliRestore(const lbCliArgs& args, lbCliIO& io) {
    wxFileName zipName(args.positional[0]);
    zipName.MakeAbsolute();
    const wxString zip = zipName.GetFullPath();
    const wxString target = lbCliAbsoluteDir(args.positional[1]);

    lbCliProgress bar(io, "Einspielen");
    const lbRestoreResult result = lbRestoreBackup(zip, target, bar.callback());
    bar.finish();
    const lbMzMessage message = result.message(zip, target);
    if (result.code != lbRestoreOk) {
        lbCliWrite(io.err, message.text + "\n");
        // A target that cannot take the backup is a wrong call.
        return result.code == lbRestoreTargetNotEmpty || result.code == lbRestoreTargetMissing ? lbCliUsage
                                                                                               : lbCliRefused;
    }
    lbCliWrite(io.out, message.text + "\n");
    // A backup of an interrupted posting: the first opening completes it.
    lbCliNoteUnfinishedPosting(target, io);
    return lbCliOk;
}
