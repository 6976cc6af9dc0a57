// lodo-cli import-bank: a bank statement (camt.053, MT940 or bank CSV) read
// and checked as the window "Kontoauszug importieren" reads it, its entries
// with the proposed accounts printed as semicolon lines, and - without
// --dry-run - every entry that has an account booked through the entry
// window's save road on the bank's booking date.
#include "cli/lbCliBooks.h"
#include "cli/lbCliCommands.h"
#include "cli/lbCliProgress.h"

#include "core/entry/lbRecordCheck.h"
#include "core/exchange/lbBankImport.h"
#include "core/store/lbText.h"

#include <memory>

namespace {

// Every cell carries its own closing semicolon, so a row ends in one as well, just as the heading
// line does; lbCleanField goes over the text before the separator is added.
wxString cellText(const wxString& text) {
    return lbCleanField(text) + ";";
}

// The proposals, one line per transaction.
wxString proposalLines(const lbBankImport& review) {
    wxString out = wxString::FromUTF8("Datum;Betrag;Gegenseite;Text;Konto;Status;\n");
    // Runs over the items, not the entries: items that share an entry each get a line with their
    // own amount and text, but repeat that entry's date and status.
    for (const lbBankItem& item : review.items()) {
        const lbBankEntryState& state = review.entries()[item.entry];
        const lbBankTx& tx = review.txOf(item);
        wxString account = item.account;
        // A template is named only where no account is proposed.
        if (account.empty() && !item.templ.empty())
            account = "Vorlage " + item.templ;
        // Tested after the template step, so a tax key follows either form but never stands alone:
        // account 4920 with key 9 gives "4920 9", a template Miete with the same key "Vorlage
        // Miete 9".
        if (!account.empty() && !item.taxKey.empty())
            account += " " + item.taxKey;
        // The transaction holds its amount apart from its direction: 1250 cents that are no credit
        // are printed from -1250. The order of the cells must match the heading.
        out += cellText(review.entryOf(item.entry).bookingDate) +
               cellText(lbBankAmountText(tx.credit ? tx.cents : -tx.cents)) + cellText(tx.counterparty) +
               cellText(tx.text) + cellText(account) + cellText(lbBankStatusText(state.status)) + "\n";
    }
    return out;
}

} // namespace

// The order matters: the database is held before anything is read from it, each statement gets its
// bank account before book() runs, and the proposal lines come last so that their status column
// shows the outcome of the booking.
int lbCliImportBank(const lbCliArgs& args, lbCliIO& io) {
    wxString dir;
    if (!lbCliDatabaseDir(args, io, dir))
        return lbCliUsage;
    wxString error;
    const bool dryRun = args.has("--dry-run");
    // Booking holds the database for the whole run; a dry run only reads.
    std::unique_ptr<lbCliWriteAccess> access;
    // A dry run takes no write access, so an unfinished posting is only mentioned here.
    if (dryRun)
        lbCliNoteUnfinishedPosting(dir, io);
    if (!lbCliHoldUnlessDryRun(dryRun, dir, io, "lodo-cli import-bank", access))
        return lbCliRefused;
    lbCliBooks books(dir);
    if (!books.loadAccounts(error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }
    // No count is checked here: the caller must have made sure that there are two positional
    // arguments.
    const wxString path = args.positional[1];
    lbBankFile file;
    if (!lbReadBankStatement(path, dir, file, error)) {
        lbCliWrite(io.err, path + ": " + error + "\n");
        return lbCliRefused;
    }
    lbBankImport review;
    if (!review.prepare(file, error)) {
        lbCliWrite(io.err, error + "\n");
        return lbCliRefused;
    }

    // The own accounts: remembered, or given once with --bankkonto.
    bool missingBank = false;
    wxString head = wxString::Format(wxString::FromUTF8("Kontoauszug %s: %zu Umsätze.\n"),
                                     review.file().format, review.entries().size());
    for (size_t s = 0; s < review.file().statements.size(); ++s) {
        const lbBankStatement& st = review.file().statements[s];
        // --bankkonto only fills a gap and does not replace a remembered account; the same number
        // goes to every statement of the file that still lacks one. In a dry run the third
        // argument is false, so the choice is not kept.
        if (review.bankAccount(s).empty() && args.has("--bankkonto") &&
            !review.setBankAccount(s, args.text("--bankkonto"), !dryRun, error)) {
            lbCliWrite(io.err, error + "\n");
            return lbCliRefused;
        }
        // Asked again because setBankAccount may just have filled it.
        const wxString bank = review.bankAccount(s);
        // The loop goes on, so one run names all the accounts that are missing. A single one is
        // enough to keep the whole file from being booked, including statements whose account is
        // known.
        if (bank.empty()) {
            missingBank = true;
            lbCliWrite(io.err,
                       wxString::FromUTF8("Für das Konto ") + lbShowIban(review.ownKey(s)) +
                           wxString::FromUTF8(" ist noch kein Bankkonto gewählt: einmal mit --bankkonto "
                                              "NUMMER angeben (es wird gemerkt).\n"));
        }
        head += "Konto " + lbShowIban(review.ownKey(s)) + wxString::FromUTF8(" → ") +
                (bank.empty() ? wxString("?") : bank + " " + lbAccountNameOf(bank));
        if (st.hasBalances)
            head += wxString::Format(wxString::FromUTF8(": Anfangssaldo %s + Umsätze %s = Endsaldo %s"),
                                     lbBankAmountText(st.opening), lbBankAmountText(st.sum()),
                                     lbBankAmountText(st.closing));
        head += ".\n";
    }
    for (const wxString& note : review.file().notes)
        head += "Hinweis: " + note + "\n";
    lbCliWrite(io.out, head);

    int refused = 0;
    if (!dryRun && !missingBank) {
        lbCliProgress bar(io, "Buchen");
        const lbBankBookResult result =
            review.book(true, [&bar](size_t done, size_t total) { bar.update(done, total); });
        // The bar draws on the error stream too, so its line has to end before the messages below
        // are written there.
        bar.finish();
        refused = result.refused;
        if (!result.message.empty())
            lbCliWrite(io.err, result.message + "\n");
        // The result only counts the refusals; the reason for each is in the state of its entry,
        // and the remark printed with it is that of the entry's first item.
        for (size_t e = 0; e < review.entries().size(); ++e) {
            const lbBankEntryState& s = review.entries()[e];
            if (s.status != lbBankStatus::Refused)
                continue;
            const lbBankEntry& entry = review.entryOf(e);
            lbCliWrite(io.err, entry.bookingDate + " " + lbBankAmountText(entry.signedCents()) + " " +
                                   review.remarkOf(review.items()[s.firstItem]) + ": " + s.message + "\n");
        }
    }
    lbCliWrite(io.out, proposalLines(review));
    // Indexed by the value of lbBankStatus: 0 new, 1 duplicate, 2 without account, 3 booked, 4
    // refused. A further status needs a larger array and a place in the texts below. Entries are
    // counted, so the sums can be smaller than the number of lines printed above.
    int counts[5] = {0, 0, 0, 0, 0};
    for (const lbBankEntryState& s : review.entries())
        ++counts[static_cast<int>(s.status)];
    lbCliWrite(
        io.out,
        dryRun || missingBank
            ? wxString::Format(wxString::FromUTF8("%d neu, %d doppelt, %d ohne Konto; nichts gebucht.\n"),
                               counts[0], counts[1], counts[2])
            : wxString::Format(wxString::FromUTF8("%d Umsätze gebucht, %d doppelt, %d ohne Konto, %d "
                                                  "abgelehnt.\n"),
                               counts[3], counts[1], counts[2], counts[4]));
    // Duplicates and entries without an account still end in lbCliOk; a missing bank account does
    // not, even in a dry run.
    return refused > 0 || missingBank ? lbCliRefused : lbCliOk;
}
