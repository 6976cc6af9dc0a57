// One writer per database: an advisory lock (flock) on the database
// directory itself, held by the process that posts to it (the program for
// as long as it has the database open, lodo-cli for its command). A second
// process that asks for it is told that the database is busy. The lock ends
// with the process at the latest, also when it is killed.
#pragma once

#include <wx/string.h>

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
