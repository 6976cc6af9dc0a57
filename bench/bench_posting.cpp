// Posting into a book of 400 accounts (the whole road: checks, account list
// cells, the account list file, the ledger appends and the journal as one
// transaction, with the syncs each record costs; saving also at 200 and
// 1,000 accounts, the engine's own time per record when TMPDIR names a
// memory file system),
// the checks alone, account look-ups, and reading a month journal of 30,000
// lines in file order and newest record first.
#include "core/entry/lbRecordCheck.h"
#include "core/posting/lbIni.h"
#include "core/posting/lbJournal.h"
#include "core/posting/lbPosting.h"
#include "core/posting/lbTransaction.h"
#include "core/store/lbFsOps.h"

#include "core/app/lbFu.h"
#include "core/store/lbClock.h"
#include "core/store/lbFile.h"
#include "core/store/lbFileIO.h"
#include "core/store/lbRows.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kAccounts = 400;
constexpr int kJournalRecords = 10000; // three lines each
const char* const kCodes[] = {"BSA", "BSP", "EFA", "EFE", "GVR"};

wxString accountNumber(int i) {
    return wxString::Format("%d", 1000 + i * 10);
}

// A database with a number of accounts (400 unless asked otherwise) in a
// temporary directory below $TMPDIR (or /tmp), built once per process and
// removed at exit; no settings store is touched.
class PostingBooks {
public:
    // trail false: books of their own for postings without the audit trail.
    static PostingBooks& get(int accounts = kAccounts, bool trail = true) {
        static std::map<int, std::unique_ptr<PostingBooks>> books;
        auto& b = books[trail ? accounts : -accounts];
        if (!b)
            b.reset(new PostingBooks(accounts));
        return *b;
    }
    // Points the registry at this database (other benchmarks use it too).
    void activate() {
        lbF->file = m_file.get();
        lbF->ini = m_ini.get();
    }

    lbIni& ini() { return *m_ini; }
    lbMemRows& accounts() { return m_accounts; }
    const wxString& journalName() const { return m_journalName; }

    // A record of two lines on accounts chosen by n: two debits against one
    // credit account.
    lbMemRows record(int n) const {
        lbMemRows list(9);
        const int half = m_count / 2;
        const int a = (n * 7) % half;
        const int b = half + (n * 13) % half;
        const int c = (a + 1) % half;
        const wxString rows[2][4] = {{accountNumber(a), "100,00", accountNumber(b), "119,00"},
                                     {accountNumber(c), "19,00", "", ""}};
        for (const auto& r : rows) {
            const int row = list.appendRow();
            list.setCell(row, 0, r[0]);
            list.setCell(row, 2, r[1]);
            list.setCell(row, 3, r[2]);
            list.setCell(row, 5, r[3]);
            list.setCell(row, 6, "03.03.2024");
            list.setCell(row, 8, "Benchmark");
        }
        return list;
    }

private:
    explicit PostingBooks(int accounts) : m_count(accounts), m_accounts(15) {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lodo-bench-post-XXXXXX";
        m_dir = wxString::FromUTF8(::mkdtemp(tmpl.data()));
        m_file = std::make_unique<lbFile>(nullptr);
        m_file->newDB(m_dir + "/Firma");
        // Opened for writing as the program opens it: with the lock.
        lbOpenDatabase(m_dir + "/Firma");
        m_ini = std::make_unique<lbIni>();
        activate();
        lbSetClock(wxDateTime(3, wxDateTime::Mar, 2024, 14, 5, 9));

        for (int i = 0; i < m_count; ++i) {
            const int r = m_accounts.appendRow();
            m_accounts.setCell(r, 0, accountNumber(i));
            m_accounts.setCell(r, 1, wxString::Format("Konto %d", i));
            m_accounts.setCell(r, 2, kCodes[i % 5]);
        }
        saveKlist(m_accounts);
        m_ini->readIniLi(&m_accounts);

        // A month journal of 30,000 lines.
        m_journalName = lbJournalFileName(1, 2024);
        std::string text;
        for (int i = 0; i < kJournalRecords; ++i) {
            const std::string a = std::string(accountNumber(i % kAccounts).utf8_str());
            const std::string b = std::string(accountNumber((i + 1) % kAccounts).utf8_str());
            text +=
                wxString::Format("%02d.02.2024 10:%02d:%02d", 1 + i % 28, (i / 60) % 60, i % 60).utf8_str();
            text +=
                ";" + a + ";Konto;100,00;" + b + ";Konto;119,00;01.02.2024;Beleg.pdf;\"Miete; Februar\";\r\n";
            text += "-;" + b + ";Konto;19,00;;;;01.02.2024;;;\r\n";
            text += "-;;;;" + a + ";Konto;0,00;01.02.2024;;Rest;\r\n";
        }
        lbAppendFile(lbJournalPath(1, 2024), text);
    }

public:
    ~PostingBooks() {
        lbCloseDatabase(m_dir + "/Firma");
        lbResetClock();
        if (lbF->ini == m_ini.get())
            lbF->ini = nullptr;
        if (lbF->file == m_file.get())
            lbF->file = nullptr;
        m_ini.reset();
        m_file.reset();
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

private:
    int m_count;
    wxString m_dir;
    std::unique_ptr<lbFile> m_file;
    std::unique_ptr<lbIni> m_ini;
    lbMemRows m_accounts;
    wxString m_journalName;
};

// Syncs (fsync of files and directories, syncfs) per iteration.
void countSyncs(benchmark::State& state, uint64_t before) {
    state.counters["syncs/record"] =
        benchmark::Counter(static_cast<double>(lbFsSyncCount() - before), benchmark::Counter::kAvgIterations);
}

// The engine's posting of a two-line record (account list and ledger sheets
// as one transaction), disk writes included.
void BM_PostRecord(benchmark::State& state) {
    PostingBooks& books = PostingBooks::get();
    books.activate();
    std::vector<lbMemRows> records;
    for (int i = 0; i < 64; ++i)
        records.push_back(books.record(i));
    size_t n = 0;
    const uint64_t syncs = lbFsSyncCount();
    for (auto _ : state) {
        const int r = books.ini().updateKoLi(records[n++ % records.size()], "03.03.2024 14:05:09");
        if (r != 2)
            state.SkipWithError("posting failed");
    }
    countSyncs(state, syncs);
}
BENCHMARK(BM_PostRecord)->Unit(benchmark::kMicrosecond);

// Saving a two-line record as the entry window does: account list, ledger
// sheets and the month's journal as one transaction, in books of arg
// accounts. The counter "syncs/record" is the number of syncs each record
// costs.
void saveRecords(benchmark::State& state, bool trail) {
    PostingBooks& books = PostingBooks::get(static_cast<int>(state.range(0)), trail);
    // Without the trail: the transaction's hook taken out for the run.
    const lbTxHook hook = lbGetTxHook();
    if (!trail)
        lbSetTxHook(nullptr);
    books.activate();
    std::vector<lbMemRows> records;
    for (int i = 0; i < 64; ++i)
        records.push_back(books.record(i));
    lbMemRows journal(3); // not the journal's columns: no rows are shown
    size_t n = 0;
    // One record first: the steady state has every file in place.
    lbMemRows first = records[0];
    lbSaveRecord(journal, first);
    const uint64_t syncs = lbFsSyncCount();
    for (auto _ : state) {
        lbMemRows record = records[n++ % records.size()];
        if (lbSaveRecord(journal, record).state != lbSaveDone)
            state.SkipWithError("saving failed");
    }
    countSyncs(state, syncs);
    lbSetTxHook(hook);
}

void BM_SaveRecord(benchmark::State& state) {
    saveRecords(state, true);
}
BENCHMARK(BM_SaveRecord)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same without the audit trail (no chain entries, record numbers or
// change-log lines in the transaction): what the trail costs per record.
void BM_SaveRecordWithoutTrail(benchmark::State& state) {
    saveRecords(state, false);
}
BENCHMARK(BM_SaveRecordWithoutTrail)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The checks of a record of 40 lines that is refused at the end (unequal
// totals): amounts, account numbers, totals; nothing is written.
void BM_CheckRecord(benchmark::State& state) {
    PostingBooks& books = PostingBooks::get();
    books.activate();
    lbMemRows list(9);
    for (int i = 0; i < 40; ++i) {
        const int row = list.appendRow();
        list.setCell(row, 0, accountNumber(i));
        list.setCell(row, 2, "12,34");
        list.setCell(row, 3, accountNumber(kAccounts - 1 - i));
        list.setCell(row, 5, i == 39 ? "12,35" : "12,34");
    }
    for (auto _ : state) {
        const int r = books.ini().updateKoLi(list, "03.03.2024 14:05:09");
        if (r != lbPostUnequal)
            state.SkipWithError("unexpected result");
    }
}
BENCHMARK(BM_CheckRecord)->Unit(benchmark::kMicrosecond);

// Type look-up of every account of the index (first, middle and last ones).
void BM_GetKoTy(benchmark::State& state) {
    PostingBooks& books = PostingBooks::get();
    books.activate();
    std::vector<wxString> numbers;
    for (int i = 0; i < kAccounts; ++i)
        numbers.push_back(accountNumber(i));
    for (auto _ : state)
        for (const wxString& nr : numbers)
            benchmark::DoNotOptimize(books.ini().getKoTy(nr));
    state.SetItemsProcessed(state.iterations() * kAccounts);
}
BENCHMARK(BM_GetKoTy)->Unit(benchmark::kMicrosecond);

// Reading a month journal of 30,000 lines: arg 0 in file order (journal
// window), arg 1 newest record first (entry window).
void BM_JournalLoad(benchmark::State& state) {
    PostingBooks& books = PostingBooks::get();
    books.activate();
    lbMemRows list(10);
    const bool reverse = state.range(0) != 0;
    for (auto _ : state) {
        const int rows = lbJournalLoad(list, books.journalName(), reverse);
        if (rows != 3 * kJournalRecords)
            state.SkipWithError("journal not read");
    }
    state.SetItemsProcessed(state.iterations() * 3 * kJournalRecords);
}
BENCHMARK(BM_JournalLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
