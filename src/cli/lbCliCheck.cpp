// lodo-cli check: the books' consistency (account list against all years'
// ledger sheets, journal records against ledger lines and back), each
// difference on a line of its own.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/accounts/lbConsistency.h"

int lbCliCheck(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString error;
    if (!lbCliDatabaseDir(args.positional[0], dir, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    // What is on disk is checked; an unfinished posting is named first, as
    // the differences it leaves are expected until it is completed.
    lbCliNoteUnfinishedPosting(dir, io);
    lbCliBooks books(dir);
    lbCliProgress bar(io, wxString::FromUTF8("Prüfen"));
    const lbConsistencyReport report =
        lbCheckConsistency([&bar](size_t done, size_t total) { bar.update(done, total); });
    bar.finish();
    wxString text;
    for (const lbInconsistency& item : report.items)
        text += item.text + "\n";
    text += wxString::Format(wxString::FromUTF8("%d Konten, %d Buchungssätze, %d Hauptbuchzeilen geprüft: "),
                             report.accounts, report.records, report.ledgerLines);
    text += report.ok()
                ? wxString("keine Unterschiede.\n")
                : wxString::Format(report.items.size() == 1 ? "%zu Unterschied.\n" : "%zu Unterschiede.\n",
                                   report.items.size());
    lbCliWrite(io.out, text);
    return report.ok() ? lbCliOk : lbCliRefused;
}
