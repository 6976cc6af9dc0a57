// The database a command works on, entered in the registry for the time of
// the command and taken out again afterwards (so that commands run in-process
// by the tests leave the registry as they found it): the data store over the
// directory without any settings store, the posting engine with its account
// index, and the account list the engine posts into.
#pragma once

#include "core/accounts/lbKCOb.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbRows.h"

#include <wx/string.h>

#include <memory>

class lbFile;
class lbIni;
class lbCliArgs;
struct lbCliIO;

// A directory named on the command line, made absolute, "." and ".." taken
// out; it need not exist.
wxString lbCliAbsoluteDir(const wxString& arg);

// The database directory named on the command line, made absolute; false
// with a German message when it is not an existing directory.
bool lbCliDatabaseDir(const wxString& arg, wxString& dir, wxString& error);
// The same for the command's first argument, the message written to io.err
// (the command then ends with lbCliUsage).
bool lbCliDatabaseDir(const lbCliArgs& args, lbCliIO& io, wxString& dir);

class lbCliArgs;

// The period of a reading command: the database directory (first argument),
// --year (needed) and --month (1 to 12, 0 when absent). False with a German
// message in error when one is missing or wrong.
bool lbCliPeriodArgs(const lbCliArgs& args, wxString& dir, int& year, int& month, wxString& error);
// "März 2024" for a month (1 to 12), "2024" for the year (month 0).
wxString lbCliPeriodText(int year, int month);

// The structure file named with --file: false with a German message in
// error when the option is missing or the name is not one a structure file
// may have.
bool lbCliStructureFileName(const lbCliArgs& args, wxString& name, wxString& error);

// The statement kind of structure file `name`: 0 when it lies in
// "Bilanz/XML", 1 in "Bilanz/BDF"; --guv or --bilanz chooses when it lies in
// both. -1 with a German message in error when it lies in neither, in both
// without a choice, or not in the one chosen. Nothing is made.
int lbCliStructureKind(const lbCliArgs& args, const wxString& name, wxString& error);

// A reading command (balances, statement, check, export) takes no lock and
// runs no recovery, so it writes nothing and works beside an open program;
// it reads what is on disk. When an unfinished posting lies in the database
// it says so once on the error stream.
void lbCliNoteUnfinishedPosting(const wxString& dir, lbCliIO& io);

// A writing command holds the database for its whole run: the lock (one
// writer per database), then recovery of an interrupted posting (its German
// message printed once) and the removal of stale temporary files. ok()
// false, with the message printed, when another process holds the database,
// it cannot be locked, or an interrupted posting blocks postings; the
// command then ends with lbCliRefused. The lock is given back at the end.
class lbCliWriteAccess {
public:
    lbCliWriteAccess(const wxString& dir, lbCliIO& io);
    ~lbCliWriteAccess();
    lbCliWriteAccess(const lbCliWriteAccess&) = delete;
    lbCliWriteAccess& operator=(const lbCliWriteAccess&) = delete;
    bool ok() const { return m_ok; }
    // Writes the start of the command (what, for example "lodo-cli post")
    // and what recovery did into the change log. A failure is not said
    // apart: the command's own writes meet the same cause and say it.
    void logStart(const wxString& what) const;

private:
    wxString m_dir;
    bool m_held = false;
    bool m_ok = false;
    lbRecovery m_recovery;
};

// The hold of a command that writes unless it only shows what it would do
// (--dry-run): nothing for a dry run, else the write access in `access`
// with the command's start (what, when given) in the change log. False
// when the database cannot be held; the command then ends with lbCliRefused.
bool lbCliHoldUnlessDryRun(bool dryRun, const wxString& dir, lbCliIO& io, const wxString& what,
                           std::unique_ptr<lbCliWriteAccess>& access);

class lbCliBooks {
public:
    explicit lbCliBooks(const wxString& dir);
    ~lbCliBooks();
    lbCliBooks(const lbCliBooks&) = delete;
    lbCliBooks& operator=(const lbCliBooks&) = delete;

    const wxString& dir() const { return m_dir; }
    lbFile& file() { return *m_file; }
    lbIni& ini() { return *m_ini; }
    lbMemRows& accounts() { return m_accounts; }

    // Reads "Konten/Kontenliste.csv" into accounts() and builds the account
    // index from it, as the accounts window does when it loads the list.
    // False with a German message when the database has no accounts.
    bool loadAccounts(wxString& error);

private:
    wxString m_dir;
    std::unique_ptr<lbFile> m_file;
    std::unique_ptr<lbIni> m_ini;
    lbMemRows m_accounts;
    lbFile* m_savedFile;
    lbIni* m_savedIni;
};

// What a reading command of a period (balances, statement, overview, ustva)
// starts with: its period read from the arguments (a usage error of the
// command's own, when it has found one, comes first), the note of an
// unfinished posting, the books opened and account queries that make no
// directories (a reader leaves the books as they are). ok() false, with the
// message printed, on a usage error: the command then ends with lbCliUsage.
class lbCliReading {
public:
    lbCliReading(const lbCliArgs& args, lbCliIO& io, const wxString& usageError = wxString());
    bool ok() const { return m_books != nullptr; }

    const wxString& dir() const { return m_dir; }
    int year() const { return m_year; }
    int month() const { return m_month; } // 1 to 12, 0 for the whole year
    lbCliBooks& books() { return *m_books; }
    lbKCOb& queries() { return m_queries; }

private:
    wxString m_dir;
    int m_year = 0;
    int m_month = 0;
    std::unique_ptr<lbCliBooks> m_books;
    lbKCOb m_queries;
};
