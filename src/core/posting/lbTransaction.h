// A posting as one transaction over the account list, the ledger sheets and
// the journal: after a crash, a kill or a power loss the books hold the whole
// booking record (or opening-balance page) or nothing of it.
//
// The changes are collected first (lbPostingTx::replace, append) and then
// committed:
//  1. prepared: the new account list is written to a temporary file beside
//     it, the size and last bytes of every file to append to are noted (a
//     file that is not UTF-8 is converted first, keeping ".bak");
//  2. the intent file ".lodo-intent" in the database directory receives
//     everything the posting will change (the new account list, the bytes
//     of every append and where they go) and is synced - the commit point;
//  3. the visible files change in the program's order (account list with
//     its ".bak", the ledger sheets, the journal), without a sync each;
//  4. one sync of the file system makes them durable, and
//  5. the intent file is emptied and synced.
// Three syncs per posting in the steady state, however many files it
// touches. A failure before the commit point leaves the books as they were;
// a failure after it takes the posting back, or - when even that fails -
// leaves the intent for recovery, which completes the posting.
//
// Recovery (lbRecoverPostings) runs when a database is opened
// (lbOpenDatabase: program start, lodo-cli) and before every posting: an
// intent that was not completely written is dropped (nothing visible had
// changed), a complete one is carried out to its end. Each file's state is
// checked first, so carrying it out twice does no harm: an append whose
// bytes are all there is done, a file between its old length and the end
// of the append is cut back and appended again; a file that fits neither
// (changed by someone else since) is a conflict, and postings stop until it
// is resolved.
#pragma once

#include "core/store/lbDbLock.h"
#include "core/store/lbFileId.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

// What recovery did with the intent of an interrupted posting.
struct lbRecovery {
    enum State : int {
        Nothing = 0,   // no unfinished posting
        Completed = 1, // an interrupted posting was carried out to its end
        TakenBack = 2, // an interrupted posting was dropped; nothing of it is in the books
        Conflict = 3,  // a file does not fit the interrupted posting; postings stop
        Failed = 4,    // a file could not be read or written; postings stop
    };
    State state = Nothing;
    wxString stamp;        // time stamp of the interrupted posting ("" when unreadable)
    wxString path;         // Conflict, Failed: the file concerned
    wxString intent;       // the intent file
    bool complete = false; // the intent was written completely (it will be carried out)

    // Postings must wait while an interrupted posting is neither completed
    // nor dropped.
    bool blocksPostings() const { return state == Conflict || state == Failed; }
    // The German message to show once; empty for Nothing.
    wxString message() const;
};

// Looks for an unfinished posting in the database db and completes or drops
// it (see above). Cheap when there is none (one stat).
lbRecovery lbRecoverPostings(const wxString& db);

// True when the database db holds the intent of a posting that is not
// finished (a posting under way in another process, or one interrupted and
// not yet recovered). Reads nothing but the intent file's size.
bool lbHasUnfinishedPosting(const wxString& db);

// Removes the temporary files left in the database db by writes that were
// interrupted (lbRemoveProgramTemps: only the program's own, where it makes
// them). Returns how many were removed.
int lbRemoveStaleTemps(const wxString& db);

// Opening a database for writing: the lock (one writer per database), then
// recovery and the removal of stale temporary files. With lock Busy nothing
// else is done.
struct lbOpenResult {
    lbLockState lock = lbLockState::Held;
    lbRecovery recovery;
    int staleTemps = 0;
};
lbOpenResult lbOpenDatabase(const wxString& db);
// Gives the lock of db back.
void lbCloseDatabase(const wxString& db);

// The outcome of a commit.
struct lbTxResult {
    enum State : int {
        Done = 0,    // in the books and on disk
        Failed = 1,  // a file could not be written; the books are as before (path names the file)
        Pending = 2, // in the books, but a step after the commit point failed (path); the next
                     // recovery (next posting, next start) finishes it
        Busy = 3,    // another process holds the database; nothing done
        Blocked = 4, // an interrupted posting could not be recovered (before); nothing done
        Locked = 5,  // a backup kept the books longer than a posting waits; nothing done
        Refused = 6, // the transaction's hook refused it (reason says why); nothing done
    };
    State state = Done;
    wxString path;
    int error = 0;   // errno of the failed step (0 when none is known)
    wxString reason; // Refused: the German reason
    // What recovery did before this posting (shown once).
    lbRecovery before;

    // True when the posting is (or will be) in the books.
    bool saved() const { return state == Done || state == Pending; }
    // The German message: what recovery did before, then the posting's own
    // fault; empty when there is nothing to tell.
    wxString message() const;
};

class lbPostingTx;

// Something a transaction carries to its hook besides its file changes (an
// event for the change log, a seal): a kind and texts. The transaction
// itself writes nothing for it.
struct lbTxNote {
    std::string kind;
    std::vector<wxString> texts;
};

// What the hook decided.
struct lbTxHookResult {
    enum State : int {
        Go = 0,     // commit, with what the hook added
        Refuse = 1, // do not commit; text is the German reason
        Fail = 2,   // do not commit; a file could not be read (path)
    };
    State state = Go;
    wxString text;
    wxString path;
};

// The hook every commit calls once the database is locked and an
// interrupted posting is recovered, before anything is written: it sees the
// changes and notes of the transaction and may add changes of its own (the
// audit trail's chain entries, in the same intent) or refuse it. One hook
// per process, installed at start-up (lbInitRegistry); null for none.
using lbTxHook = lbTxHookResult (*)(lbPostingTx& tx);
void lbSetTxHook(lbTxHook hook);
lbTxHook lbGetTxHook();

class lbPostingTx {
public:
    // A posting into the database db under the time stamp stamp.
    lbPostingTx(const wxString& db, const wxString& stamp);
    ~lbPostingTx();
    lbPostingTx(const lbPostingTx&) = delete;
    lbPostingTx& operator=(const lbPostingTx&) = delete;

    const wxString& db() const { return m_db; }
    void setStamp(const wxString& stamp) { m_stamp = stamp; }

    // The file at path (below db) is to be replaced by bytes, the previous
    // file kept as ".bak". A later replace of the same path takes the place
    // of the earlier one.
    void replace(const wxString& path, std::string bytes);
    // bytes (whole lines) are to be appended to the file at path (below
    // db); header goes before them when the file does not exist yet.
    // Appends to the same path are joined, in their order.
    void append(const wxString& path, const std::string& bytes, const std::string& header = std::string());
    bool empty() const { return m_ops.empty() && m_notes.empty(); }

    // A note for the hook (see lbTxNote).
    void addNote(lbTxNote note) { m_notes.push_back(std::move(note)); }
    const std::vector<lbTxNote>& notes() const { return m_notes; }

    // The changes collected so far, in their order: what the hook reads.
    size_t changeCount() const;
    bool isAppend(size_t i) const;
    const wxString& changePath(size_t i) const;
    const std::string& changeBytes(size_t i) const;
    // Sets what the caller knows of the (existing, regular) file of append
    // i, looked at just before under the same lock: the transaction then
    // need not look again. fd, when not -1, is a descriptor the caller keeps
    // open for appending on that very file (same device and inode): the
    // transaction writes through it instead of opening the file, and leaves
    // it open.
    void hintFile(size_t i, const lbFileId& hint, int fd = -1);

    // Commits the collected changes; see the top of this file. The changes
    // are forgotten afterwards.
    lbTxResult commit();

    struct Op; // one file's change

private:
    bool prepare(wxString& failed);
    bool writeIntent(wxString& failed);
    bool invalidateIntent();
    bool apply(wxString& failed);
    bool syncAll(wxString& failed);
    bool takeBack();
    void closeFiles();
    void dropTemps();

    wxString m_db;
    wxString m_stamp;
    std::vector<Op> m_ops;
    std::vector<lbTxNote> m_notes;
    int m_intentFd = -1;
    bool m_intentWritten = false; // every byte of the intent was written (not yet known to be synced)
};
