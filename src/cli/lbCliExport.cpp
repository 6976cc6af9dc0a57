// lodo-cli export: the journal as an hledger journal file (--hledger), the
// DATEV booking batches of a month or a year (--datev) or the data for a tax
// audit of a year (--z3).
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbHledger.h"

#include "core/exchange/lbDatev.h"
#include "core/exchange/lbZ3.h"
#include "core/store/lbDbPaths.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

namespace {

// Writes the journal of all the books to one file. It only reads the database, so it takes no lock
// and works beside an open program.
int hledger(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString error;
    if (args.text("--hledger").empty())
        error = "Die Option --hledger mit der Ausgabedatei fehlt.";
    // The directory is looked at only while error is empty, so the message about the missing
    // option is not overwritten.
    if (!error.empty() || !lbCliDatabaseDir(args.positional[0], dir, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    lbCliNoteUnfinishedPosting(dir, io);
    // The export call below gets no directory; it finds the database through the registry, where
    // this object enters it. The object must therefore live until the journal has been built.
    lbCliBooks books(dir);
    wxString journal;
    wxArrayString problems;
    const int records = lbHledgerJournal(journal, problems);
    for (const wxString& p : problems)
        lbCliWrite(io.err, p + "\n");
    const wxString out = args.text("--hledger");
    // The file is written even when problems were found. The path is used as typed, so a relative
    // one starts at the working directory.
    if (!lbReplaceFile(out, lbToUtf8(journal))) {
        lbCliWrite(io.err, lbWriteErrorText(out) + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out, wxString::Format(U("%d Buchungssätze nach \"%s\" geschrieben.\n"), records, out));
    // Problems do not hold back the file, but they turn the status into lbCliRefused, so a script
    // can tell an export with problems from a full one.
    return problems.empty() ? lbCliOk : lbCliRefused;
}

// The DATEV batches and the Z3 data: writing commands (the export is an
// event of the change log), which refuse months that are not sealed unless
// --unsealed is given.
int exchange(const lbCliArgs& args, lbCliIO& io, bool datev) {
    wxString dir;
    wxString error;
    int year = 0;
    int month = 0;
    const char* option = datev ? "--datev" : "--z3";
    // The first error found wins, and the period is read only when there is none. Refusing --month
    // for --z3 also means that month stays 0 on that road.
    if (args.text(option).empty())
        error = wxString("Die Option ") + option + " mit dem Ausgabeverzeichnis fehlt.";
    else if (!datev && args.has("--month"))
        error = U("Die Option --month gilt nur für --datev; --z3 exportiert ein ganzes Jahr.");
    else if (datev && args.has("--dtd"))
        error = U("Die Option --dtd gilt nur für --z3.");
    if (!error.empty() || !lbCliPeriodArgs(args, dir, year, month, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    const wxString out = lbCliAbsoluteDir(args.text(option));
    // The lock is taken before the sealed months are looked up, so no other writer can change the
    // books between that check and the export.
    lbCliWriteAccess access(dir, io);
    if (!access.ok())
        return lbCliRefused;
    lbCliBooks books(dir);

    // The arguments count months from 1 with 0 for the whole year, while the export functions
    // count from 0 with -1 for the year. March goes in as 2, a missing --month as -1.
    const std::vector<int> unsealed = lbUnsealedMonths(dir, year, month - 1);
    if (!unsealed.empty() && !args.has("--unsealed")) {
        lbCliWrite(io.err, (unsealed.size() == 1 ? "Der Monat " : "Die Monate ") +
                               lbMonthsText(unsealed, year) + (unsealed.size() == 1 ? " ist" : " sind") +
                               U(" nicht abgeschlossen; mit --unsealed wird trotzdem exportiert.\n"));
        return lbCliRefused;
    }

    lbExportResult result;
    if (datev) {
        lbDatevOptions options;
        // An options file that cannot be read and one whose values do not suffice are told apart:
        // the second message, further down, also lists the keys and the values they take.
        if (!lbReadDatevOptions(dir, options)) {
            lbCliWrite(io.err,
                       U("Die Optionen \"") + lbDatevConfPath(dir) + U("\" können nicht gelesen werden.\n"));
            return lbCliRefused;
        }
        const wxString problem = lbDatevOptionsProblem(options);
        if (!problem.empty()) {
            lbCliWrite(io.err, problem + U(" Sie steht in \"") + lbDatevConfPath(dir) +
                                   U("\" (Beraternummer=, Mandantennummer=, Kontenrahmen=SKR03 oder SKR04, "
                                     "Transitkonto=, Festschreibung=0 oder 1).\n"));
            return lbCliRefused;
        }
        wxString accountList;
        lbReadTextFile(lbDbPaths(dir).accountList(), accountList);
        lbDatevMap map;
        bool created = false, failed = false;
        // Only an unreadable map stops the export. The two flags report on the side whether a map
        // was made from the defaults and whether writing it failed.
        if (lbLoadDatevMap(dir, options.chart, accountList, map, created, failed) ==
            lbDatevRead::Unreadable) {
            lbCliWrite(io.err,
                       U("Die Zuordnung \"") + lbDatevMapPath(dir) + U("\" kann nicht gelesen werden.\n"));
            return lbCliRefused;
        }
        if (created)
            lbCliWrite(io.out, U("Die Zuordnung \"") + lbDatevMapPath(dir) + U("\" wurde mit den Vorgaben ") +
                                   lbDatevChartName(options.chart) + U(" angelegt.\n"));
        // A map that could not be written is reported, but the export goes on with the one in
        // memory.
        if (failed)
            lbCliWrite(io.err, lbWriteErrorText(lbDatevMapPath(dir)) + "\n");
        result = lbExportDatev(dir, out, year, month - 1, options, map);
    } else {
        // Without --dtd an empty path is handed on.
        const wxString dtd = args.has("--dtd") ? lbCliAbsoluteDir(args.text("--dtd")) : wxString();
        result = lbExportZ3(dir, out, year, dtd);
    }
    lbCliWrite(result.ok ? io.out : io.err, result.message + "\n");
    return result.ok ? lbCliOk : lbCliRefused;
}

} // namespace

int lbCliExport(const lbCliArgs& args, lbCliIO& io) {
    // Each has() adds 0 or 1, so the sum is the number of kinds asked for. 0 gets the message
    // about a missing option, 2 or 3 the one about too many.
    const int kinds = args.has("--hledger") + args.has("--datev") + args.has("--z3");
    if (kinds != 1) {
        lbCliWrite(io.err, kinds == 0 ? U("Eine der Optionen --hledger, --datev oder --z3 fehlt.\n")
                                      : U("Nur eine der Optionen --hledger, --datev oder --z3.\n"));
        return lbCliUsage;
    }
    if (args.has("--hledger"))
        return hledger(args, io);
    // Exactly one kind is given and it is not --hledger, so a false --datev here means --z3.
    return exchange(args, io, args.has("--datev"));
}
