// lodo-cli export --hledger: the journal as an hledger journal file.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbHledger.h"

#include "core/store/lbFileIO.h"

int lbCliExport(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString error;
    if (!args.has("--hledger") || args.text("--hledger").empty())
        error = "Die Option --hledger mit der Ausgabedatei fehlt.";
    if (!error.empty() || !lbCliDatabaseDir(args.positional[0], dir, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    lbCliNoteUnfinishedPosting(dir, io);
    lbCliBooks books(dir);
    wxString journal;
    wxArrayString problems;
    const int records = lbHledgerJournal(journal, problems);
    for (const wxString& p : problems)
        lbCliWrite(io.err, p + "\n");
    const wxString out = args.text("--hledger");
    if (!lbReplaceFile(out, lbToUtf8(journal))) {
        lbCliWrite(io.err, lbWriteErrorText(out) + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out, wxString::Format(wxString::FromUTF8("%d Buchungssätze nach \"%s\" geschrieben.\n"),
                                        records, out));
    return problems.empty() ? lbCliOk : lbCliRefused;
}
