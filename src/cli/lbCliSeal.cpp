// lodo-cli seal: a month or a year sealed, as "Monat abschließen" and "Jahr
// abschließen" of the menu do it.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/audit/lbSeal.h"

int lbCliSeal(const lbCliArgs& args, lbCliIO& io) {
    wxString dir, error;
    int year = 0, month = 0;
    if (!lbCliPeriodArgs(args, dir, year, month, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    const lbCliWriteAccess access(dir, io);
    if (!access.ok())
        return lbCliRefused;
    access.logStart("lodo-cli seal");
    const lbSealResult sealed = month > 0 ? lbSealMonth(dir, month - 1, year) : lbSealYear(dir, year);
    lbCliWrite(sealed.sealed ? io.out : io.err, sealed.message + "\n");
    return sealed.sealed ? lbCliOk : lbCliRefused;
}
