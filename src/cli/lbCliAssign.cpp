// lodo-cli assign: the accounts of the account list that stand on no line
// of a structure file, each given the line of its nearest number (the
// longest common number prefix among the assigned accounts of its type), as
// the program proposes it; written into the file unless --dry-run.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"

#include "core/statements/lbBiDa.h"
#include "core/statements/lbStPropose.h"
#include "core/store/lbText.h"

#include <memory>

namespace {

// "1 Konto", "3 Konten"
wxString accounts(int n) {
    return n == 1 ? wxString("1 Konto") : wxString::Format("%d Konten", n);
}

} // namespace

int lbCliAssign(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    wxString error;
    wxString name;
    if (lbCliStructureFileName(args, name, error)) {
        if (args.has("--guv") && args.has("--bilanz"))
            error = U("--guv und --bilanz schließen einander aus.");
        else
            lbCliDatabaseDir(args.positional[0], dir, error);
    }
    if (!error.empty()) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    const bool dryRun = args.has("--dry-run");
    // A dry run reads only; a real one holds the database like every writer.
    std::unique_ptr<lbCliWriteAccess> access;
    if (!lbCliHoldUnlessDryRun(dryRun, dir, io, wxString(), access))
        return lbCliRefused;
    lbCliBooks books(dir);
    const int kind = lbCliStructureKind(args, name, error);
    if (kind < 0) {
        lbCliWrite(io.err, error + "\n");
        return lbCliUsage;
    }
    if (!books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }

    lbStAssignPlan plan;
    plan.build({{kind, name}}, lbStAccountsOf(books.accounts()));
    if (!plan.files().front().problem.empty()) {
        lbCliWrite(io.err, plan.files().front().problem + "\n");
        return lbCliRefused;
    }
    const int total = static_cast<int>(plan.items().size());
    if (total == 0) {
        lbCliWrite(io.out, U("Jedes Konto der Arten von \"") + name + U("\" steht auf einer Zeile.\n"));
        return lbCliOk;
    }
    int without = 0;
    for (int k = 0; k < total; ++k) {
        const lbStAssignPlan::Item& item = plan.items()[static_cast<std::size_t>(k)];
        wxString line = item.number + " " + item.name;
        if (item.proposed < 0) {
            line += ": kein Vorschlag";
            ++without;
        } else {
            line += U(" → ") + plan.lineLabel(k, item.proposed) + " (wie " + item.neighbour + ")";
        }
        lbCliWrite(io.out, line + "\n");
    }
    const int proposed = total - without;
    if (dryRun) {
        lbCliWrite(io.out, wxString::Format(U("%d von %s zuzuordnen; nichts geschrieben (--dry-run).\n"),
                                            proposed, accounts(total)));
    } else if (proposed > 0) {
        wxArrayString written, errors;
        const int assigned = plan.apply(written, errors);
        for (const wxString& e : errors)
            lbCliWrite(io.err, e + "\n");
        if (!errors.empty())
            return lbCliRefused;
        lbCliWrite(io.out, "\"" + name + "\" gespeichert: " + accounts(assigned) + " zugeordnet.\n");
    }
    if (without > 0) {
        lbCliWrite(io.err, accounts(without) + U(" ohne Vorschlag ohne Zeile; zuzuordnen im Fenster der "
                                                 "Aufstellung (\"prüfen\").\n"));
        return lbCliRefused;
    }
    return lbCliOk;
}
