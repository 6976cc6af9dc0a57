// lodo-cli verfahrensdoku: the template of the Verfahrensdokumentation with
// its technical parts filled in, written into "Archiv" as the menu does it.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/audit/lbProcedureDoc.h"

int lbCliProcedureDoc(const lbCliArgs& args, lbCliIO& io) {
    wxString dir, error;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    const lbCliWriteAccess access(dir, io);
    if (!access.ok())
        return lbCliRefused;
    wxString path;
    if (!lbWriteProcedureDoc(dir, path, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out, wxString::FromUTF8("Verfahrensdokumentation geschrieben: ") + path + "\n");
    return lbCliOk;
}
