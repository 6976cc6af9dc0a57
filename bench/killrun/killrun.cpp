// The random-kill run: a child process saves booking records (and now and
// then an opening-balance page) in a loop, as the entry window does, and is
// killed with SIGKILL at a random moment; then the database is opened as the
// next start opens it (lock, recovery, stale temporary files) and the
// consistency check and the verification of the audit trail must find
// nothing (the records numbered without a gap). Repeated as often as asked; prints
// what recovery did and how many databases were inconsistent.
//
//   lodo_killrun [kills] [seed] [directory]
//
// Defaults: 300 kills, seed 1, a new directory below /tmp (on the disk, so
// that the syncs are real). Not part of the tests: it takes a few minutes.
#include "core/accounts/lbConsistency.h"
#include "core/app/lbFu.h"
#include "core/audit/lbVerify.h"
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbBiPost.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kCodes[] = {"BSA", "BSP", "EFA", "EFE", "GVR"};
constexpr int kAccounts = 40;

wxString accountNumber(int i) {
    return wxString::Format("%d", 1000 + i * 10);
}

void loadAccounts(lbMemRows& accounts, const wxString& db) {
    accounts.deleteAll();
    lbF->file->readCSVFile(db + "/Konten/Kontenliste.csv", accounts, false);
    lbF->ini->readIniLi(&accounts);
}

// The child: saves records until it is killed. Each record gets its own
// time stamp from a clock that runs on from start.
[[noreturn]] void postForever(const wxString& db, unsigned seed, long start) {
    if (lbOpenDatabase(db).lock != lbLockState::Held)
        std::_Exit(3);
    lbMemRows accounts(KN_COUNT);
    loadAccounts(accounts, db);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> account(0, kAccounts - 1), cents(1, 500000), lines(1, 4);
    lbMemRows journal(3);
    for (long n = 0;; ++n) {
        lbSetClock(wxDateTime(static_cast<time_t>(start + n)));
        if (n % 25 == 24) {
            wxArrayString page;
            page.Add(accountNumber(account(rng)) + "\tK\t10,00\t" + accountNumber(kAccounts) +
                     "\tEBK\t10,00\t\t\tEBK\t");
            lbPostBiLines(page, lbJetzt(), 2023);
            continue;
        }
        lbMemRows record(LF_COUNT);
        const int count = lines(rng);
        for (int i = 0; i < count; ++i) {
            int a = account(rng), b = account(rng);
            if (a == b)
                b = (b + 1) % kAccounts;
            const wxString amount = wxString::Format("%d,%02d", cents(rng) / 100, cents(rng) % 100);
            const int r = record.appendRow();
            record.setCell(r, LF_DEBIT_NR, accountNumber(a));
            record.setCell(r, LF_DEBIT_AMOUNT, amount);
            record.setCell(r, LF_CREDIT_NR, accountNumber(b));
            record.setCell(r, LF_CREDIT_AMOUNT, amount);
            record.setCell(r, LF_REMARK, wxString::Format("Lauf %ld", n));
        }
        const lbSaveResult r = lbSaveRecord(journal, record);
        // Refused records (an account on both sides across lines) are fine;
        // write errors are not expected on a healthy disk.
        if (r.state == lbSaveJournalError)
            std::_Exit(4);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    lbInitRegistry();
    const int kills = argc > 1 ? std::atoi(argv[1]) : 300;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    wxString base;
    if (argc > 3) {
        base = wxString::FromUTF8(argv[3]);
    } else {
        char tmpl[] = "/tmp/lodo-killrun-XXXXXX";
        base = wxString::FromUTF8(::mkdtemp(tmpl));
    }
    const wxString db = base + "/Firma";
    lbFile file(nullptr);
    file.newDB(db);
    lbIni ini;
    lbF->file = &file;
    lbF->ini = &ini;

    std::string chart;
    for (int i = 0; i <= kAccounts; ++i)
        chart += std::string(accountNumber(i).utf8_str()) + ";Konto " + std::to_string(i) + ";" +
                 (i == kAccounts ? "GVR" : kCodes[i % 5]) + ";;;;;;;;;;;;;\r\n";
    lbReplaceFile(db + "/Konten/Kontenliste.csv", chart);

    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, 30000); // microseconds
    int completed = 0, takenBack = 0, nothing = 0, blocked = 0, inconsistent = 0, stale = 0;
    long clock = wxDateTime(1, wxDateTime::Mar, 2024, 8, 0, 0).GetTicks();
    int records = 0;
    for (int k = 0; k < kills; ++k) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0)
            postForever(db, seed * 7919u + static_cast<unsigned>(k), clock);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "run %d: the child ended by itself (%d)\n", k, status);
            return 1;
        }
        clock += 100000; // every run's stamps are new

        const lbOpenResult opened = lbOpenDatabase(db);
        lbCloseDatabase(db);
        stale += opened.staleTemps;
        switch (opened.recovery.state) {
        case lbRecovery::Completed:
            ++completed;
            break;
        case lbRecovery::TakenBack:
            ++takenBack;
            break;
        case lbRecovery::Nothing:
            ++nothing;
            break;
        default:
            ++blocked;
            std::fprintf(stderr, "run %d: %s\n", k,
                         static_cast<const char*>(opened.recovery.message().utf8_str()));
        }
        const lbConsistencyReport report = lbCheckConsistency();
        if (!report.ok()) {
            ++inconsistent;
            std::fprintf(stderr, "run %d: %zu differences, first: %s\n", k, report.items.size(),
                         static_cast<const char*>(report.items[0].text.utf8_str()));
        }
        // The audit trail agrees with the journal, the records numbered without a gap.
        const lbVerifyReport audit = lbVerifyBooks(db);
        if (!audit.findings.empty() || audit.records != report.records) {
            ++inconsistent;
            std::fprintf(
                stderr, "run %d: %zu findings of the audit trail, %lld numbers for %d records%s%s\n", k,
                audit.findings.size(), static_cast<long long>(audit.records), report.records,
                audit.findings.empty() ? "" : ", first: ",
                audit.findings.empty() ? "" : static_cast<const char*>(audit.findings[0].text.utf8_str()));
        }
        records = report.records;
        if ((k + 1) % 50 == 0)
            std::printf("%d kills, %d journal records\n", k + 1, records);
    }
    std::printf("kills: %d, journal records at the end: %d\n"
                "recovery: %d completed, %d taken back, %d nothing to do, %d stopped\n"
                "stale temporary files removed: %d\n"
                "inconsistent databases after recovery: %d\n",
                kills, records, completed, takenBack, nothing, blocked, stale, inconsistent);
    std::printf("database: %s\n", static_cast<const char*>(db.utf8_str()));
    lbF->ini = nullptr;
    lbF->file = nullptr;
    return inconsistent == 0 && blocked == 0 ? 0 : 1;
}
