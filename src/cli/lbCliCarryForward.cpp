// lodo-cli carry-forward: the closing balances of a year and its result
// booked as the opening balance of the next year (Saldenvortrag), as the
// opening-balance window's "Saldenvortrag aus Vorjahr" books them: the plan
// printed first, then booked (unless --dry-run), then the net of the
// opening-balance account; with --seal the year is sealed afterwards.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/accounts/lbKCOb.h"
#include "core/audit/lbSeal.h"
#include "core/balances/lbCarryForward.h"
#include "core/balances/lbEBK.h"
#include "core/ledger/lbAccountText.h"
#include "core/store/lbCents.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbTables.h"
#include "core/store/lbText.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The plan as a table: account, name, closing balance, what the opening
// balance holds, and what is booked on which side of the account.
wxString planText(const lbCarryPlan& plan) {
    const int next = plan.fromYear + 1;
    std::vector<std::vector<wxString>> rows = {{"Konto", "Name",
                                                wxString::Format("Schluss %d", plan.fromYear),
                                                wxString::Format("EBK %d", next), "zu buchen"}};
    for (const lbCarryLine& line : plan.lines) {
        const int64_t d = line.difference();
        rows.push_back(
            {line.number, line.name, lbFormatCents(line.closing), lbFormatCents(line.carried),
             d == 0 ? wxString("-") : lbFormatCents(d < 0 ? -d : d) + (line.debited() ? " Soll" : " Haben")});
    }
    wxString text = U("Saldenvortrag aus ") + wxString::Format("%d", plan.fromYear) +
                    U(" in die Eröffnungsbilanz ") + wxString::Format("%d", next) + " gegen " +
                    plan.openingNumber + " " + plan.openingName + "\n";
    text += wxString::Format("Jahresergebnis %d: ", plan.fromYear) + lbFormatCents(plan.result) + " auf " +
            plan.resultNumber + (plan.resultName.empty() ? wxString() : " " + plan.resultName) + "\n";
    text += lbCliTable(rows, [](std::size_t c) { return c >= 2; });
    text += "Summe Aktiva " + lbFormatCents(plan.closingTotal("BSA")) + ", Summe Passiva " +
            lbFormatCents(plan.closingTotal("BSP")) + "\n";
    return text;
}

// "number | name" of an account of the account list; empty when it has none.
wxString listedAccount(const lbRows& accounts, const wxString& number) {
    for (int r = 0; r < accounts.rowCount(); ++r)
        if (accounts.cell(r, KN_NR) == number)
            return lbAccountText(number, accounts.cell(r, KN_NAME));
    return wxString();
}

} // namespace

int lbCliCarryForward(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString error;
    int64_t from = 0;
    if (!args.has("--from"))
        error = "Die Option --from mit dem Jahr, das vorgetragen wird, fehlt.";
    else if (args.has("--dry-run") && args.has("--seal"))
        error = U("--dry-run und --seal schließen einander aus.");
    else if (lbCliDatabaseDir(args.positional[0], dir, error))
        args.number("--from", 1000, 9998, 0, from, error);
    if (!error.empty()) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    const bool dryRun = args.has("--dry-run");
    // A dry run reads only; a real one holds the database like every writer.
    std::unique_ptr<lbCliWriteAccess> access;
    if (!lbCliHoldUnlessDryRun(dryRun, dir, io, "lodo-cli carry-forward", access))
        return lbCliRefused;
    lbCliBooks books(dir);
    if (!books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }
    lbKCOb queries;
    queries.setMakeDirectories(!dryRun);

    // The result account: the one named (and then kept for later runs), the
    // one kept, or the standard chart's.
    wxString result = lbCarryReadResultAccount();
    const bool chosen = args.has("--result-account");
    if (chosen) {
        const wxString number = wxString(args.text("--result-account")).Trim(true).Trim(false);
        result = listedAccount(books.accounts(), number);
        if (result.empty()) {
            lbCliWrite(io.err, "Das Ergebniskonto " + number + " steht nicht in der Kontenliste.\n");
            return lbCliRefused;
        }
    }

    const lbCarryPlan plan = lbCarryPlanFor(static_cast<int>(from), lbEBKReadAccount(), result, queries);
    if (!plan.problem.empty()) {
        lbCliWrite(io.err, plan.problem + "\n");
        return lbCliRefused;
    }
    lbCliWrite(io.out, planText(plan));
    if (dryRun) {
        lbCliWrite(io.out, wxString::Format(plan.toBook() == 1 ? "1 Zeile zu buchen" : "%d Zeilen zu buchen",
                                            plan.toBook()) +
                               "; nichts gebucht (--dry-run).\n");
        return lbCliOk;
    }
    if (chosen || !lbCarryHasResultAccount()) {
        wxString path;
        if (!lbCarrySaveResultAccount(lbAccountText(plan.resultNumber, plan.resultName), &path)) {
            lbCliWrite(io.err, lbWriteErrorText(path) + "\n");
            return lbCliRefused;
        }
    }
    const lbCarryResult booked = lbCarryBook(plan, queries);
    const bool done = booked.booked && booked.openingNet == 0;
    lbCliWrite(done ? io.out : io.err, booked.message + "\n");
    if (!done)
        return lbCliRefused;

    // Then the year may be sealed ("Jahr abschließen").
    const int year = static_cast<int>(from);
    if (!lbCarryOfferSeal(dir, year, booked)) {
        if (args.has("--seal") && lbIsYearSealed(dir, year))
            lbCliWrite(io.out, wxString::Format(U("Das Jahr %d ist bereits abgeschlossen.\n"), year));
        return lbCliOk;
    }
    if (!args.has("--seal")) {
        lbCliWrite(io.out, wxString::Format(U("Das Jahr %d abschließen: lodo-cli carry-forward VERZEICHNIS "
                                              "--from %d --seal\n"),
                                            year, year));
        return lbCliOk;
    }
    const lbSealResult sealed = lbCarrySealYear(dir, year);
    lbCliWrite(sealed.sealed ? io.out : io.err, sealed.message + "\n");
    return sealed.sealed ? lbCliOk : lbCliRefused;
}
