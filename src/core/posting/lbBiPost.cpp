/*
 * Books a page of lines as one unit. The engine is given the transaction before it updates
 * anything, the journal lines join the same transaction, and a single commit decides over both.
 * The engine must be told how it ended: abandonTransaction when no line was accepted,
 * endTransaction with the result of the commit otherwise.
 */
#include "core/posting/lbBiPost.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbTransaction.h"

lbBiPostResult lbPostBiLines(const wxArrayString& lines, const wxString& stamp, int year) {
    lbBiPostResult result;
    result.lineResults.assign(lines.size(), 0);
    if (!lbF || !lbF->ini || lbDatabasePath().empty())
        return result;
    lbIni& ini = *lbF->ini;

    // Ledger sheets, account list and journal lines: one transaction.
    lbPostingTx tx(lbDatabasePath(), stamp);
    ini.beginTransaction(tx);
    // The engine works on a copy, and the journal lines are built from that copy after the call.
    wxArrayString posted = lines;
    const int n = ini.updateBiLi(posted, stamp, year, &result.lineResults);
    // A line refused for the sums of its account in the account list, or
    // for a field that is too long, says so.
    wxString refusal;
    for (int code : result.lineResults)
        if ((code == lbPostBadSums || code == lbPostTooLong) && refusal.empty())
            refusal = lbPostMessage(code, ini.refusal());
    // A path from the engine means a failed write; without one the lines were refused.
    if (n <= 0) {
        ini.abandonTransaction();
        result.failedPath = ini.failedPath();
        if (!result.failedPath.empty())
            result.message = lbPostMessage(lbPostWriteError, result.failedPath);
        else
            result.message = refusal;
        return result;
    }
    lbJournalQueueLines(tx, lbJournalBiLines(posted, stamp));
    const lbTxResult committed = tx.commit();
    ini.endTransaction(committed);
    result.message = committed.message();
    if (!refusal.empty())
        result.message = result.message.empty() ? refusal : result.message + "\n\n" + refusal;
    if (!committed.saved()) {
        // Codes above 0 would still claim a booking that did not happen; refused lines keep their
        // own reason.
        for (int& code : result.lineResults)
            if (code > 0)
                code = lbPostWriteError;
        result.failedPath = committed.path.empty() ? tx.db() : committed.path;
        return result;
    }
    result.posted = n;
    return result;
}
