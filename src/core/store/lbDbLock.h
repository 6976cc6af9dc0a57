// One writer per database: an advisory lock (flock) on the database
// directory itself, held by the process that posts to it (the program for
// as long as it has the database open, lodo-cli for its command). A second
// process that asks for it is told that the database is busy. The lock ends
// with the process at the latest, also when it is killed.
#pragma once

#include <wx/string.h>

#include <string>

enum class lbLockState : int {
    Held = 0,   // this process holds the lock (or the file system has no locks: nothing to hold)
    Busy = 1,   // another process holds it
    Failed = 2, // the directory cannot be opened
};

// Takes the lock for this process and keeps it until lbUnlockDatabase.
// Held also when this process held it already.
lbLockState lbLockDatabase(const wxString& db);
// Gives the lock of db back (nothing when this process does not hold it).
void lbUnlockDatabase(const wxString& db);
// True while this process holds the lasting lock of db.
bool lbHoldsDatabaseLock(const wxString& db);

// The lock for the span of one operation: taken when this process does not
// hold the lasting lock, given back at the end of the scope.
class lbDbLockScope {
public:
    explicit lbDbLockScope(const wxString& db);
    ~lbDbLockScope();
    lbDbLockScope(const lbDbLockScope&) = delete;
    lbDbLockScope& operator=(const lbDbLockScope&) = delete;
    lbLockState state() const { return m_state; }

private:
    wxString m_db;
    lbLockState m_state;
    bool m_taken = false;
};

// "Die Datenbank ist bereits in einem anderen Lodo-Fenster geöffnet."
wxString lbDatabaseBusyMessage();

// The lock of the books, apart from the lock above: a posting (and the
// recovery of one) holds it exclusively while it changes the books, a backup
// holds it shared while it reads them, so that an archive never holds half a
// posting. It lasts only for that short run, so a backup works beside an open
// program: it waits for the posting under way, and the next posting waits for
// the backup. It is a flock on the directory "Konten", which every database
// that can be posted to has (the database directory's own lock is the other
// one); a database without it has nothing to post to and nothing to wait for.
// Taken again by the thread that holds it, it is held already.
class lbBooksLock {
public:
    enum Mode { Shared, Exclusive };
    // How long a posting or a backup waits for the other before it gives up.
    static constexpr int kWaitMs = 60000;

    lbBooksLock(const wxString& db, Mode mode, int waitMs = kWaitMs);
    ~lbBooksLock();
    lbBooksLock(const lbBooksLock&) = delete;
    lbBooksLock& operator=(const lbBooksLock&) = delete;
    // False when the other kind of holder kept it for longer than waitMs.
    bool held() const { return m_held; }

private:
    std::string m_key;
    int m_fd = -1;
    bool m_held = false;
    bool m_nested = false;
};
