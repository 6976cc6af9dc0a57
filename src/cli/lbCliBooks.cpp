/*
 * Checks the arguments the commands share (directory, period, structure file) and opens what they
 * work on. The plain argument checks hand back an error text for the caller to print, while the
 * two access classes and the overload taking lbCliIO write to err themselves. A writing command
 * takes lbCliWriteAccess before it builds lbCliBooks, and a reading one gets its books through
 * lbCliReading without the lock. While an lbCliBooks lives, the global lbF points at its store and
 * lbIni.
 */
#include "cli/lbCliBooks.h"

#include "cli/lbCli.h"

#include "core/accounts/lbAccountFile.h"

#include "core/app/lbFu.h"
#include "core/audit/lbAudit.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/statements/lbBiDa.h"
#include "core/store/lbFile.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>

wxString lbCliAbsoluteDir(const wxString& arg) {
    wxFileName name = wxFileName::DirName(arg);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS);
    return name.GetPath();
}

bool lbCliDatabaseDir(const wxString& arg, wxString& dir, wxString& error) {
    dir = lbCliAbsoluteDir(arg);
    // An empty argument has its own test because lbCliAbsoluteDir turns it into the current
    // directory, which exists. dir is overwritten even when the result is false.
    if (arg.empty() || !wxFileName::DirExists(dir)) {
        error = "Das Datenbankverzeichnis \"" + arg + "\" existiert nicht.";
        return false;
    }
    return true;
}

bool lbCliDatabaseDir(const lbCliArgs& args, lbCliIO& io, wxString& dir) {
    wxString error;
    if (lbCliDatabaseDir(args.positional[0], dir, error))
        return true;
    lbCliWrite(io.err, error + "\n");
    return false;
}

// A missing --month gives month 0, which lbCliPeriodText shows as the year alone. year and month
// are assigned only after every check has passed, but dir may already be changed on failure.
bool lbCliPeriodArgs(const lbCliArgs& args, wxString& dir, int& year, int& month, wxString& error) {
    int64_t y = 0, m = 0;
    if (!args.has("--year")) {
        error = "Die Option --year fehlt.";
        return false;
    }
    if (!lbCliDatabaseDir(args.positional[0], dir, error) ||
        !args.number("--year", 1000, 9999, 0, y, error) || !args.number("--month", 1, 12, 0, m, error))
        return false;
    year = static_cast<int>(y);
    month = static_cast<int>(m);
    return true;
}

bool lbCliStructureFileName(const lbCliArgs& args, wxString& name, wxString& error) {
    name = args.text("--file");
    if (name.empty())
        error = "Die Option --file mit dem Namen der Strukturdatei fehlt.";
    else if (!lbBiDa::checkFileName(name, false))
        error = lbBiDa::badNameMessage() + " (" + name + ")";
    // The result rests on error alone, so the caller must pass it in empty: an older message would
    // turn a good name into a failure.
    return error.empty();
}

// Returns the index for lbBiDa::structureDir, 0 or 1, or -1 with error set.
int lbCliStructureKind(const lbCliArgs& args, const wxString& name, wxString& error) {
    // The structure directory of each kind is looked up as the windows look
    // it up; a missing directory is not made here.
    const bool inXml = wxFileName::FileExists(lbBiDa::structureDir(0) + "/" + name);
    const bool inBdf = wxFileName::FileExists(lbBiDa::structureDir(1) + "/" + name);
    if (!inXml && !inBdf) {
        error = "Die Strukturdatei \"" + name + "\" gibt es weder in \"" + lbBiDa::structureDir(0) +
                "\" noch in \"" + lbBiDa::structureDir(1) + "\".";
        return -1;
    }
    if (inXml && inBdf && !args.has("--guv") && !args.has("--bilanz")) {
        error = "Die Strukturdatei \"" + name +
                wxString::FromUTF8("\" gibt es als Gewinn- und Verlustrechnung und als Bilanz; --guv oder "
                                   "--bilanz wählt.");
        return -1;
    }
    // An option decides first, then the directory holding the file. A file found only in directory
    // 1 gives 1 without options; with --guv it gives false here and fails the next test, because
    // inXml is false.
    const bool balanceSheet = args.has("--bilanz") || (!args.has("--guv") && inBdf && !inXml);
    if (!(balanceSheet ? inBdf : inXml)) {
        error = "Die Strukturdatei \"" + name + "\" gibt es nicht in \"" +
                lbBiDa::structureDir(balanceSheet ? 1 : 0) + "\".";
        return -1;
    }
    return balanceSheet ? 1 : 0;
}

wxString lbCliPeriodText(int year, int month) {
    const wxString y = wxString::Format("%d", year);
    // Months count from 1 and stMoNa from 0, so month 3 reads stMoNa[2].
    return month >= 1 && month <= 12 ? wxString(stMoNa[month - 1]) + " " + y : y;
}

void lbCliNoteUnfinishedPosting(const wxString& dir, lbCliIO& io) {
    if (lbHasUnfinishedPosting(dir))
        lbCliWrite(io.err,
                   wxString::FromUTF8("Hinweis: In \"") + dir +
                       wxString::FromUTF8("\" liegt eine unvollständige Buchung; gelesen wird, was auf der "
                                          "Platte steht. Lodo oder ein schreibender Befehl von lodo-cli "
                                          "schließt sie beim Öffnen ab.\n"));
}

lbCliReading::lbCliReading(const lbCliArgs& args, lbCliIO& io, const wxString& usageError) {
    wxString error = usageError;
    // A usageError from the caller skips the parsing and is printed in its place. m_books is then
    // never created, so callers test ok() before using the rest.
    if (!error.empty() || !lbCliPeriodArgs(args, m_dir, m_year, m_month, error)) {
        lbCliWrite(io.err, error + "\n");
        return;
    }
    lbCliNoteUnfinishedPosting(m_dir, io);
    m_books = std::make_unique<lbCliBooks>(m_dir);
    m_queries.setMakeDirectories(false);
}

lbCliWriteAccess::lbCliWriteAccess(const wxString& dir, lbCliIO& io) : m_dir(dir) {
    // A lock this process held before (a caller in the same process) stays its own.
    const bool heldBefore = lbHoldsDatabaseLock(dir);
    const lbOpenResult opened = lbOpenDatabase(dir);
    if (opened.lock == lbLockState::Busy) {
        lbCliWrite(io.err, lbDatabaseBusyMessage() + "\n");
        return;
    }
    if (opened.lock == lbLockState::Failed) {
        lbCliWrite(io.err, "Das Datenbankverzeichnis \"" + dir +
                               wxString::FromUTF8("\" kann nicht geöffnet werden.\n"));
        return;
    }
    // Set before the recovery is judged: when m_ok ends up false, the lock is still held and the
    // destructor must release it.
    m_held = !heldBefore;
    m_recovery = opened.recovery;
    const wxString recovered = opened.recovery.message();
    if (!recovered.empty())
        lbCliWrite(io.err, recovered + "\n");
    m_ok = !opened.recovery.blocksPostings();
}

void lbCliWriteAccess::logStart(const wxString& what) const {
    lbAuditLogStart(m_dir, what, m_recovery);
}

lbCliWriteAccess::~lbCliWriteAccess() {
    if (m_held)
        lbCloseDatabase(m_dir);
}

// A dry run leaves access null and succeeds. Otherwise the caller must keep access alive while it
// writes, since its destruction gives up the lock. With an empty what, no start is logged.
bool lbCliHoldUnlessDryRun(bool dryRun, const wxString& dir, lbCliIO& io, const wxString& what,
                           std::unique_ptr<lbCliWriteAccess>& access) {
    access.reset();
    if (dryRun)
        return true;
    access = std::make_unique<lbCliWriteAccess>(dir, io);
    if (!access->ok())
        return false;
    if (!what.empty())
        access->logStart(what);
    return true;
}

// The previous lbF pointers are saved in the initialiser list, before the body replaces them.
// Nested instances must therefore end in reverse order of creation.
lbCliBooks::lbCliBooks(const wxString& dir)
    : m_dir(dir), m_accounts(KN_COUNT), m_savedFile(lbF->file), m_savedIni(lbF->ini) {
    // No settings store: the data store only knows the directory.
    m_file = std::make_unique<lbFile>(nullptr);
    m_file->setDB(dir);
    m_ini = std::make_unique<lbIni>();
    lbF->file = m_file.get();
    lbF->ini = m_ini.get();
}

// The old pointers return before the members are destroyed, so lbF never points at a freed store.
lbCliBooks::~lbCliBooks() {
    lbF->ini = m_savedIni;
    lbF->file = m_savedFile;
}

bool lbCliBooks::loadAccounts(wxString& error) {
    const wxString path = lbAccountListPath();
    if (!wxFileName::FileExists(path) || lbLoadAccountList(m_accounts) <= 0) {
        // A count of 0 or less covers both an empty list and a failed read; the store's
        // readProblem, when set, gives the more exact message.
        error = m_file->readProblem().empty() ? "Keine Konten in \"" + path + "\"." : m_file->readProblem();
        return false;
    }
    return true;
}
