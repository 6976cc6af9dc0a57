// Crash and fault tests of the posting transaction. A posting runs in a child
// process that is stopped at every file-system step in turn (killed before
// the step, or killed after a write that put down only half of its bytes) or
// whose step fails with EIO or ENOSPC (once, or from then on, as a failing
// disk would). Then the database is opened as at the
// next start (lock, recovery, stale temporary files), and the consistency
// check is the oracle: the books agree, and the posting is in them entirely
// or not at all - as its outcome said when the child lived to tell it. A
// posting that is not in the books is then saved again and is booked once.
// The audit trail is checked as well: the chain agrees with the journal
// (verification finds nothing) and the record numbers have no gap.
#include "core/accounts/lbConsistency.h"
#include "core/audit/lbAudit.h"
#include "core/audit/lbVerify.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbFsOps.h"

#include "../support/lbTestCharts.h"
#include "../support/lbTestDb.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Stop { Kill, TornWrite, Eio, NoSpace, EioOnward };

const char* stopName(Stop s) {
    switch (s) {
    case Stop::Kill:
        return "kill";
    case Stop::TornWrite:
        return "torn write + kill";
    case Stop::Eio:
        return "EIO";
    case Stop::NoSpace:
        return "ENOSPC";
    case Stop::EioOnward:
        return "EIO from here on";
    }
    return "?";
}

// What the child reports through its exit status.
enum Outcome : int { kSaved = 10, kNotSaved = 11, kSavedPending = 12 };

struct Step {
    lbFsOp op;
    wxString path;
};

// One way of posting: a record of the entry window or a page of the opening
// balance, at a moment of the clock.
struct Scenario {
    const char* name;
    wxDateTime now;
    bool openingBalance;
    int lines;          // journal lines that carry the posting's time stamp (one record each)
    bool adopt = false; // books without a chain: the posting adopts them
};

// The books live in memory where the system has a memory file system: the
// runs depend on the order of the steps, not on the disk, and its syncs cost
// nothing there.
lbTestDbOptions inMemory() {
    lbTestDbOptions options;
    if (::access("/dev/shm", W_OK) == 0)
        options.tempBase = "/dev/shm";
    return options;
}

class CrashTest : public ::testing::TestWithParam<Scenario>, protected lbTestDb {
protected:
    CrashTest() : lbTestDb(inMemory()) {
        EXPECT_TRUE(created);
        accounts.setColumnCount(KN_COUNT);
        loadChart(lbPostingChart, accounts);
        // Books with files in place: an earlier record in March 2024.
        lbMemRows journal(10), record(9);
        addLine(record, "4400", "50,00", "1200", "50,00");
        addLine(record, "1576", "9,50", "1200", "9,50");
        EXPECT_EQ(lbSaveRecord(journal, record).state, lbSaveDone);
        lbSetClock(GetParam().now);
        if (GetParam().adopt)
            for (const char* audit : {lbChainFileName, lbNumberFileName, lbLogFileName})
                wxRemoveFile(lbAuditPath(db, audit));
        pristine = snapshotWithDirs(db);
    }

    static void addLine(lbRows& record, const char* debit, const char* debitAmount, const char* credit,
                        const char* creditAmount) {
        const int r = record.appendRow();
        record.setCell(r, 0, debit);
        record.setCell(r, 2, debitAmount);
        record.setCell(r, 3, credit);
        record.setCell(r, 5, creditAmount);
        record.setCell(r, 6, "01.03.2024");
        record.setCell(r, 8, "Test");
    }

    // The posting under test; its outcome.
    Outcome post() {
        if (GetParam().openingBalance) {
            wxArrayString page;
            page.Add("1200\tBank\t1000,00\t8000\tEBK\t1000,00\t\t\tAnfang\t");
            page.Add("8000\tEBK\t400,00\t3000\tDarlehen\t400,00\t\t\tAnfang\t");
            const lbBiPostResult r = lbPostBiLines(page, lbJetzt(), GetParam().now.GetYear() - 1);
            if (r.posted == 0)
                return kNotSaved;
            return r.message.empty() ? kSaved : kSavedPending;
        }
        lbMemRows journal(10), record(9);
        addLine(record, "4400", "100,00", "1200", "100,00");
        addLine(record, "4400", "19,00", "1576", "19,00");
        const lbCells typed = cellsOf(record);
        const lbSaveResult r = lbSaveRecord(journal, record);
        typedLinesKept = cellsOf(record) == typed;
        if (r.state != lbSaveDone)
            return kNotSaved;
        return r.message.empty() ? kSaved : kSavedPending;
    }

    // The files back as they were before the posting, and the account list
    // and index read from them (as a new start would).
    void restore() {
        wxFileName::Rmdir(db, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(db);
        for (const auto& entry : pristine) {
            if (entry.second == "<dir>")
                wxFileName::Mkdir(entry.first);
            else
                lbSpit(entry.first, entry.second);
        }
        reload();
    }
    void reload() {
        accounts.deleteAll();
        file->readCSVFile(listFile(), accounts, false);
        ini->readIniLi(&accounts);
    }

    // Runs the posting in a child process with hook; the exit status, or -1
    // when the child was killed.
    int inChild(const lbFsHook& hook) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            lbSetFsHook(hook);
            ::_exit(post());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == SIGKILL ? -1 : -2;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    }

    // The steps of an undisturbed posting, recorded in this process.
    std::vector<Step> stepsOfPosting() {
        restore(); // the same files as every run will have
        std::vector<Step> steps;
        lbSetFsHook([&](lbFsOp op, const wxString& path) {
            steps.push_back({op, path});
            return lbFsFault();
        });
        EXPECT_EQ(post(), kSaved);
        lbSetFsHook({});
        return steps;
    }

    // Lines of all journal files that carry the posting's time stamp.
    int journalLinesOfPosting() const {
        const wxString stamp = lbNow().Format("%d.%m.%Y %H:%M:%S") + ";";
        wxArrayString files;
        wxDir::GetAllFiles(db + "/Journal", &files, "*.csv");
        int n = 0;
        for (const wxString& f : files)
            for (const wxString& line : wxSplit(U(lbSlurp(f).c_str()), '\n', '\0'))
                n += line.StartsWith(stamp) ? 1 : 0;
        return n;
    }

    // Opens the database as the next start does and checks the books;
    // returns the journal lines of the posting found (0 or all of them).
    int reopenAndCheck(const std::string& what) {
        const lbOpenResult opened = lbOpenDatabase(db);
        lbCloseDatabase(db);
        EXPECT_EQ(opened.lock, lbLockState::Held) << what;
        EXPECT_FALSE(opened.recovery.blocksPostings()) << what << ": " << opened.recovery.message();
        reload();
        const lbConsistencyReport report = lbCheckConsistency();
        for (const lbInconsistency& item : report.items)
            ADD_FAILURE() << what << ": " << item.text << " (" << item.path << ")";
        EXPECT_EQ(wxFileName::GetSize(db + "/.lodo-intent"), 0) << what;
        wxArrayString all;
        wxDir::GetAllFiles(db, &all, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        for (const wxString& f : all)
            EXPECT_FALSE(lbIsTempFileName(wxFileName(f).GetFullName())) << what << ": " << f;
        const int lines = journalLinesOfPosting();
        EXPECT_TRUE(lines == 0 || lines == GetParam().lines) << what << ": " << lines << " journal lines";
        // The chain agrees with the journal, and every record has its
        // number, without a gap: the earlier record and the posting's.
        // Books without a chain stay so when the posting that would adopt
        // them is not in the books.
        const lbVerifyReport audit = lbVerifyBooks(db);
        const bool unchained = GetParam().adopt && lines == 0 && !audit.chained;
        for (const lbFinding& f : audit.findings)
            if (!(unchained && f.code == "K01"))
                ADD_FAILURE() << what << ": " << f.code << " " << f.text;
        if (!unchained) {
            EXPECT_TRUE(audit.chained) << what;
            EXPECT_EQ(audit.records, 1 + lines) << what;
        }
        return lines;
    }

    // The account list in memory (the list the engine updates) against the
    // account list file read afresh.
    bool accountsEqualTheFile() const {
        lbMemRows onDisk(KN_COUNT);
        file->readCSVFile(listFile(), onDisk, false);
        return cellsOf(onDisk) == cellsOf(accounts);
    }

    lbMemRows accounts;
    std::map<wxString, std::string> pristine;
    bool typedLinesKept = false; // the last post() of a record left the record's lines as typed
};

} // namespace

TEST_P(CrashTest, EveryStepKilledOrFailedLeavesTheWholePostingOrNothing) {
    const std::vector<Step> steps = stepsOfPosting();
    ASSERT_GT(steps.size(), 10u);
    if (getenv("LODO_SHOW_STEPS"))
        for (const Step& s : steps)
            std::printf("  %s %s\n", lbFsOpName(s.op), static_cast<const char*>(s.path.utf8_str()));
    EXPECT_EQ(reopenAndCheck("undisturbed"), GetParam().lines);

    int runs = 0, completed = 0, takenBack = 0;
    for (Stop stop : {Stop::Kill, Stop::TornWrite, Stop::Eio, Stop::NoSpace, Stop::EioOnward}) {
        for (size_t k = 1; k <= steps.size(); ++k) {
            const Step& at = steps[k - 1];
            if (stop == Stop::TornWrite && at.op != lbFsOp::Write)
                continue;
            restore();
            const std::string what = std::string(stopName(stop)) + " at step " + std::to_string(k) + " (" +
                                     lbFsOpName(at.op) + " " + std::string(at.path.utf8_str()) + ")";
            size_t n = 0;
            bool dying = false;
            const int result = inChild([&](lbFsOp, const wxString&) {
                if (dying || (++n == k && stop == Stop::Kill))
                    ::raise(SIGKILL);
                if (stop == Stop::EioOnward)
                    return n >= k ? lbFsFault{EIO, false} : lbFsFault();
                if (n != k)
                    return lbFsFault();
                if (stop == Stop::TornWrite) {
                    dying = true; // the next step is never reached
                    return lbFsFault{EIO, true};
                }
                return lbFsFault{stop == Stop::Eio ? EIO : ENOSPC, false};
            });
            ++runs;
            if (stop == Stop::Kill || stop == Stop::TornWrite)
                ASSERT_EQ(result, -1) << what;
            else
                ASSERT_TRUE(result == kSaved || result == kNotSaved || result == kSavedPending)
                    << what << ": child ended with " << result;

            const int lines = reopenAndCheck(what);
            // What the posting told the user is what the books hold.
            if (result == kNotSaved) {
                EXPECT_EQ(lines, 0) << what << ": reported as not saved";
            } else if (result == kSaved || result == kSavedPending) {
                EXPECT_EQ(lines, GetParam().lines) << what << ": reported as saved";
            }
            (lines == 0 ? takenBack : completed) += 1;
            if (lines == 0) {
                // Saved again, the posting is booked once.
                EXPECT_EQ(post(), kSaved) << what;
                EXPECT_EQ(reopenAndCheck(what + ", saved again"), GetParam().lines);
            }
            if (HasFailure())
                return;
        }
    }
    std::printf("[ %s ] %zu steps, %d runs: %d completed, %d not in the books\n", GetParam().name,
                steps.size(), runs, completed, takenBack);
    EXPECT_GT(completed, 0);
    EXPECT_GT(takenBack, 0);
}

// Two I/O faults in one posting, at every pair of its file-system steps (the
// first fault changes the steps that follow, so the second runs over the
// steps of the run with the first): the posting is reported saved or
// failed as the books then hold it, a failed one keeps the typed lines, and
// the account list in memory is the file's. A posting reported as pending
// is in the books after the next recovery.
TEST_P(CrashTest, TwoFaultsInOnePostingAreReportedAsTheBooksHoldIt) {
    const size_t steps = stepsOfPosting().size();
    ASSERT_GT(steps, 10u);
    int runs = 0, failed = 0, pending = 0;
    for (size_t first = 1; first <= steps; ++first) {
        // The steps of a run with the first fault alone.
        restore();
        size_t total = 0;
        lbSetFsHook([&](lbFsOp, const wxString&) {
            return ++total == first ? lbFsFault{EIO, false} : lbFsFault();
        });
        post();
        lbSetFsHook({});
        for (size_t second = first + 1; second <= total; ++second) {
            restore();
            const std::string what =
                "EIO at steps " + std::to_string(first) + " and " + std::to_string(second);
            size_t n = 0;
            lbSetFsHook([&](lbFsOp, const wxString&) {
                ++n;
                return n == first || n == second ? lbFsFault{EIO, false} : lbFsFault();
            });
            const int result = post();
            lbSetFsHook({});
            ++runs;
            if (result == kNotSaved) {
                ++failed;
                if (!GetParam().openingBalance) {
                    EXPECT_TRUE(typedLinesKept) << what << ": the typed lines are kept";
                }
                EXPECT_TRUE(accountsEqualTheFile()) << what << ": reported as failed";
            } else if (result == kSavedPending) {
                ++pending;
            }
            // Recovery as at the next start; the list in memory is then the file's.
            const lbOpenResult opened = lbOpenDatabase(db);
            lbCloseDatabase(db);
            EXPECT_FALSE(opened.recovery.blocksPostings()) << what << ": " << opened.recovery.message();
            EXPECT_TRUE(accountsEqualTheFile()) << what << ": after recovery";
            const int lines = reopenAndCheck(what);
            EXPECT_EQ(lines, result == kNotSaved ? 0 : GetParam().lines)
                << what << ": reported " << (result == kNotSaved ? "failed" : "saved");
            if (HasFailure())
                return;
        }
    }
    std::printf("[ %s ] %zu steps, %d runs with two faults: %d failed, %d pending\n", GetParam().name, steps,
                runs, failed, pending);
    EXPECT_GT(failed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Postings, CrashTest,
    ::testing::Values(Scenario{"RecordIntoExistingFiles", wxDateTime(3, wxDateTime::Mar, 2024, 14, 6, 10),
                               false, 1},
                      Scenario{"RecordIntoANewYear", wxDateTime(2, wxDateTime::Jan, 2025, 9, 0, 0), false, 1},
                      Scenario{"OpeningBalancePage", wxDateTime(4, wxDateTime::Mar, 2024, 8, 0, 0), true, 2},
                      Scenario{"RecordIntoBooksWithoutAChain",
                               wxDateTime(3, wxDateTime::Mar, 2024, 14, 6, 10), false, 1, true}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
