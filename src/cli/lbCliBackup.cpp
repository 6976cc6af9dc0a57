// lodo-cli backup: the database directory as a zip archive named by the day,
// made by the menu's own backup routine.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/audit/lbAudit.h"
#include "core/store/lbMz.h"

#include <wx/filename.h>

int lbCliBackup(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    const wxString target = lbCliAbsoluteDir(args.positional[1]);

    lbCliProgress bar(io, "Sicherung");
    const lbBackupResult result = lbBackup(dir, target, bar.callback());
    bar.finish();
    if (result.code != lbMzOk) {
        const lbMzMessage message = result.message(dir);
        lbCliWrite(io.err, message.title + ": " + message.text + "\n");
        // A target that cannot be one is a wrong call.
        return result.code == lbMzRefused || result.code == lbMzNoTarget ? lbCliUsage : lbCliRefused;
    }
    lbCliWrite(io.out, "Sicherung geschrieben: " + result.archive + "\n");
    // Into the change log, with the archive's hash and the chain's head it
    // holds, unless another program holds the database (it is not waited for).
    const lbTxResult logged = lbAuditLogBackup(dir, result.archive);
    if (!logged.saved())
        lbCliWrite(io.err,
                   wxString::FromUTF8("Hinweis: Die Sicherung wurde nicht ins Protokoll eingetragen: ") +
                       logged.message() + "\n");
    return lbCliOk;
}
