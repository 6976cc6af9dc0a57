// lodo-cli demo: a new database with the demo firm.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"
#include "cli/lbDemoFirm.h"

#include "core/app/lbDownload.h"
#include "core/statements/lbBiDa.h"
#include "core/statements/lbStPropose.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbFsOps.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <set>

namespace {

// The shipped structure files into "Bilanz/XML" and "Bilanz/BDF", and the
// accounts beyond the chart (customers, suppliers) onto the lines of their
// nearest numbers, so that the statements are complete from the start.
// assigned receives how many accounts were assigned (each in every file
// of its types); "" when done, else a
// German message.
wxString shipStructures(const lbMemRows& accounts, int& assigned) {
    assigned = 0;
    lbBiDa data;
    wxString dir;
    for (int kind = 0; kind < 2; ++kind) {
        data.getGXPath(dir, kind);
        const wxString from = lbReferenceDir() + (kind == 0 ? "/XML/" : "/BDF/");
        for (const wchar_t* const* name = kind == 0 ? strXFiles : strBLFiles; (*name)[0] != L'\0'; ++name) {
            std::string bytes;
            if (!lbReadFileBytes(from + *name, bytes))
                return "Die Strukturdatei \"" + from + *name + "\" fehlt.";
            if (const wxString to = dir + "/" + *name; !lbReplaceFile(to, bytes))
                return lbWriteErrorText(to, errno);
        }
    }
    lbStAssignPlan plan;
    plan.build(lbStFilesInUse(wxString(), wxString()), lbStAccountsOf(accounts));
    std::set<wxString> numbers;
    for (const lbStAssignPlan::Item& item : plan.items())
        if (item.line >= 0)
            numbers.insert(item.number);
    wxArrayString written, errors;
    plan.apply(written, errors);
    assigned = static_cast<int>(numbers.size());
    return errors.empty() ? wxString() : errors[0];
}

} // namespace

int lbCliDemo(const lbCliArgs& args, lbCliIO& io) {
    lbDemoOptions options;
    int64_t year = 0, records = 0, seed = 0, accounts = 0;
    wxString error;
    // By default the last year: a whole year of books, all of it in the past
    // (a booking date after today is refused).
    const int lastYear = lbNow().GetYear() - 1;
    if (!args.number("--year", 1000, lastYear, lastYear, year, error) ||
        !args.number("--records", 0, 10000000, options.records, records, error) ||
        !args.number("--seed", 0, INT64_MAX, 1, seed, error) ||
        !args.number("--accounts", 0, lbDemoMaxAccounts, 0, accounts, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    options.year = static_cast<int>(year);
    options.records = static_cast<int>(records);
    options.seed = static_cast<uint64_t>(seed);
    options.accounts = static_cast<int>(accounts);

    // Real books are never overwritten: only a new or empty directory.
    const wxString dir = lbCliAbsoluteDir(args.positional[0]);
    if (wxFileName::DirExists(dir)) {
        wxDir existing(dir);
        if (!existing.IsOpened() || existing.HasFiles() || existing.HasSubDirs()) {
            lbCliWrite(io.err, wxString::FromUTF8("Das Verzeichnis \"") + dir +
                                   wxString::FromUTF8("\" ist nicht leer; die Beispielfirma wird nur in ein "
                                                      "neues oder leeres Verzeichnis geschrieben.\n"));
            return lbCliUsage;
        }
    } else if (wxString failed; !lbFsMakeDirs(dir, &failed)) {
        lbCliWrite(io.err, "Das Verzeichnis \"" + failed + "\" konnte nicht angelegt werden.\n");
        return lbCliRefused;
    }

    const lbCliWriteAccess access(dir, io);
    if (!access.ok())
        return lbCliRefused;
    lbCliBooks books(dir);
    if (wxString failed; !books.file().makeDirs(dir, &failed)) {
        lbCliWrite(io.err, "Das Verzeichnis \"" + failed + "\" konnte nicht angelegt werden.\n");
        return lbCliRefused;
    }
    const wxString chart = lbReferenceDir() + "/CSV/Kontenliste.csv";
    lbCliProgress bar(io, "Beispielfirma");
    error = lbMakeDemoFirm(books, chart, options,
                           [&bar](std::size_t done, std::size_t total) { bar.update(done, total); });
    bar.finish();
    int assigned = 0;
    if (error.empty())
        error = shipStructures(books.accounts(), assigned);
    if (!error.empty()) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out,
               wxString::Format(wxString::FromUTF8("Beispielfirma in \"%s\" angelegt: %d Konten, "
                                                   "Eröffnungsbilanz und %d Buchungssätze im Jahr %d.\n"),
                                dir, books.accounts().rowCount(), options.records, options.year));
    lbCliWrite(io.out,
               wxString::Format(wxString::FromUTF8("Strukturdateien in \"Bilanz/XML\" und \"Bilanz/BDF\"; "
                                                   "%d Konten den Zeilen zugeordnet.\n"),
                                assigned));
    return lbCliOk;
}
