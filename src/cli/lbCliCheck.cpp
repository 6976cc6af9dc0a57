// lodo-cli check: the books' consistency (account list against all years'
// ledger sheets, journal records against ledger lines and back) and the
// audit trail (the chain against every chained line, seals, vouchers,
// record numbers, anchors kept outside), each finding on a line of its own
// with its code. Exit status 0 fine, 1 only warnings, 2 findings.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/accounts/lbConsistency.h"
#include "core/audit/lbVerify.h"
#include "core/store/lbText.h"

#include <wx/arrstr.h>

int lbCliCheck(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    lbVerifyOptions options;
    if (args.has("--anker")) {
        for (const wxString& text : wxSplit(args.text("--anker"), ',', '\0')) {
            lbAnchor anchor;
            if (!lbParseAnchor(text, anchor)) {
                lbCliWrite(io.err, U("Ungültiger Anker: \"") + text +
                                       U("\" (erwartet: Eintragsnummer, Doppelpunkt, mindestens 16 "
                                         "Hexadezimalziffern des Kettenwerts)\n"));
                return lbCliUsage;
            }
            options.anchors.push_back(anchor);
        }
    }
    // What is on disk is checked; an unfinished posting is named first, as
    // the differences it leaves are expected until it is completed.
    lbCliNoteUnfinishedPosting(dir, io);
    lbCliBooks books(dir);
    lbVerifyReport report;
    lbConsistencyReport counts;
    {
        lbCliProgress bar(io, U("Prüfen"));
        counts =
            lbAddConsistencyFindings(report, [&bar](size_t done, size_t total) { bar.update(done, total); });
        bar.finish();
    }
    const size_t differences = report.findings.size();
    wxString text;
    for (const lbFinding& f : report.findings)
        text += f.code + " " + f.text + "\n";
    text += wxString::Format(U("%d Konten, %d Buchungssätze, %d Hauptbuchzeilen geprüft: "), counts.accounts,
                             counts.records, counts.ledgerLines);
    text +=
        differences == 0
            ? wxString("keine Unterschiede.\n")
            : wxString::Format(differences == 1 ? "%zu Unterschied.\n" : "%zu Unterschiede.\n", differences);
    lbVerifyReport chain;
    {
        lbCliProgress bar(io, U("Prüfkette"));
        options.progress = [&bar](size_t done, size_t total) { bar.update(done, total); };
        chain = lbVerifyBooks(dir, options);
        bar.finish();
    }
    for (const lbFinding& f : chain.findings)
        text += f.code + " " + f.text + "\n";
    if (chain.findings.empty()) {
        text += chain.okText() + "\n";
    } else {
        int warnings = 0;
        for (const lbFinding& f : chain.findings)
            warnings += f.warning() ? 1 : 0;
        const int found = static_cast<int>(chain.findings.size()) - warnings;
        text += U("Prüfkette: ") +
                wxString::Format(found == 1 ? U("%d Befund, ") : U("%d Befunde, "), found) +
                wxString::Format(warnings == 1 ? U("%d Warnung.") : U("%d Warnungen."), warnings) + "\n";
    }
    lbCliWrite(io.out, text);
    for (lbFinding& f : chain.findings)
        report.findings.push_back(std::move(f));
    return report.exitStatus();
}
