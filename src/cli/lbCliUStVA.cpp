// lodo-cli ustva: the figures of the advance VAT return of a month, a
// quarter or the year, as the dialog "Umsatzsteuer-Voranmeldung" computes
// them; printed as a table or as CSV, or written as its HTML page.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/accounts/lbKCOb.h"
#include "core/balances/lbEBK.h"
#include "core/exchange/lbUStVA.h"
#include "core/ledger/lbAccountText.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbText.h"

#include <algorithm>

namespace {

// The figures as a table with aligned columns, amounts to the right.
wxString table(const lbUStVAResult& result) {
    lbMemRows rows(UV_COLUMNS);
    lbUStVARows(result, rows);
    // Starts with one empty row, which takes the headings; the figures are appended behind it.
    std::vector<std::vector<wxString>> table(1);
    for (int c = 0; c < UV_COLUMNS; ++c)
        table[0].push_back(lbUStVAHeading(c));
    for (int r = 0; r < rows.rowCount(); ++r) {
        table.emplace_back();
        for (int c = 0; c < UV_COLUMNS; ++c)
            table.back().push_back(rows.cell(r, c));
    }
    wxString text = lbUStVATitle(result.period) + "\n";
    // Columns before UV_BASE stay left-aligned, those from it on are aligned to the right.
    text += lbCliTable(table, [](std::size_t c) { return c >= UV_BASE; });
    const wxString check = lbUStVACheckText(result);
    if (!check.empty())
        text += check + "\n";
    return text;
}

} // namespace

// Options are checked first and the period is fixed from them, then account list and mapping are
// read and the figures computed once for all three forms of output. Notes and hints go to the
// error stream, so that a CSV sent to a file holds nothing but the figures.
int lbCliUStVA(const lbCliArgs& args, lbCliIO& io) {
    wxString error;
    // Stays 0 when no quarter is given, which the choice of the period below relies on.
    int64_t quarter = 0;
    // The first conflict found is the one reported; --quarter is parsed only when there is none,
    // so its own error cannot replace an earlier one. The text is handed to lbCliReading, whose
    // ok() decides whether the command goes on.
    if (args.has("--month") && args.has("--quarter"))
        error = U("--month und --quarter schließen einander aus.");
    else if (args.has("--csv") && args.has("--html"))
        error = U("--csv und --html schließen einander aus.");
    else if (args.has("--html") && args.text("--html").empty())
        error = "Die Option --html braucht den Namen der Ausgabedatei.";
    else
        args.number("--quarter", 1, 4, 0, quarter, error);
    lbCliReading reading(args, io, error);
    if (!reading.ok())
        return lbCliUsage;
    const wxString& dir = reading.dir();
    const int year = reading.year();
    // Months count from 0 here but quarters from 1: --month 3 becomes ofMonth(year, 2), while
    // --quarter 2 is passed on as 2. With neither, the whole year is taken.
    const lbUStVAPeriod period = reading.month() > 0 ? lbUStVAPeriod::ofMonth(year, reading.month() - 1)
                                 : quarter > 0 ? lbUStVAPeriod::ofQuarter(year, static_cast<int>(quarter))
                                               : lbUStVAPeriod::ofYear(year);

    wxString accountFile;
    wxString accountList;
    // Two steps under one message: getKFile yields the path, lbReadTextFile the contents that the
    // defaults and the computation work on.
    if (!reading.queries().getKFile(accountFile) || !lbReadTextFile(accountFile, accountList)) {
        lbCliWrite(io.err, "Keine Kontenliste in \"" + accountFile + "\".\n");
        return lbCliRefused;
    }
    // A reading command writes nothing: without a mapping file the defaults
    // count, as the dialog would write them.
    lbUStVAMap map;
    int ignored = 0;
    // A missing mapping is replaced by the defaults and the run goes on; one that exists but
    // cannot be read ends it, since figures computed with the defaults would not follow the user's
    // own assignment.
    switch (lbReadUStVAMap(dir, map, &ignored)) {
    case lbUStVARead::Read:
        break;
    case lbUStVARead::Missing:
        map = lbUStVADefaults(accountList);
        lbCliWrite(io.err, "Hinweis: Es gibt keine Zuordnung \"" + lbUStVAConfPath(dir) +
                               U("\"; es gelten die Vorgaben für den Standard-Kontenplan.\n"));
        break;
    case lbUStVARead::Unreadable:
        lbCliWrite(io.err, "Die Zuordnung \"" + lbUStVAConfPath(dir) + "\" konnte nicht gelesen werden.\n");
        return lbCliRefused;
    }
    // Skipped mapping lines are only reported; the figures are computed from the remaining ones.
    if (ignored > 0)
        lbCliWrite(io.err, wxString::Format(U("Hinweis: %d Zeilen der Zuordnung ohne gültige Kennzahl wurden "
                                              "übergangen.\n"),
                                            ignored));

    const lbUStVAResult result =
        lbComputeUStVA(accountList, map, period, lbAccountTextNumber(lbEBKReadAccount()));
    for (const wxString& hint : lbUStVAHints(result))
        lbCliWrite(io.err, hint + "\n");

    if (args.has("--html")) {
        const wxString out = args.text("--html");
        if (!lbReplaceFile(out, lbToUtf8(lbUStVAPage(result)))) {
            lbCliWrite(io.err, lbWriteErrorText(out) + "\n");
            return lbCliRefused;
        }
        lbCliWrite(io.out, "Html geschrieben: " + out + "\n");
    } else {
        lbCliWrite(io.out, args.has("--csv") ? lbUStVACsv(result) : table(result));
    }
    // With unreadable parts the figures have been written all the same; only the exit code tells a
    // calling script that they are not complete.
    return result.unreadable.empty() ? lbCliOk : lbCliRefused;
}
