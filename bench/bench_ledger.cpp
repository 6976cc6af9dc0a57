// Loading the ledger sheet of a busy bank account, 70,000 lines of a year,
// into the general ledger's rows and totalling both amount columns; for
// comparison the same file read into one wxString per cell.
//
// Counters: fileMB the sheet's size, rowsMB what the loaded rows keep on the
// heap, peakMB how far the resident memory rose above where it stood before
// the load (the high-water mark is reset first, Linux only; -1 where it
// cannot be), maxRssMB the process's peak so far (meaningful when the
// benchmark runs alone: --benchmark_filter=LedgerSheet).
#include "core/ledger/lbLedger.h"
#include "core/ledger/lbSheetRows.h"

#include "core/app/lbFu.h"
#include "core/posting/lbIni.h"
#include "core/store/lbFile.h"
#include "core/store/lbRows.h"
#include "core/store/lbTables.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 70000;
constexpr int kYear = 2024;

// A database with one bank account whose sheet of the year holds kLines
// lines, built once per process and removed at exit.
class BankSheet {
public:
    static BankSheet& get() {
        static BankSheet sheet;
        lbF->file = sheet.m_file.get();
        lbF->ini = sheet.m_ini.get();
        return sheet;
    }
    double fileMB() const { return static_cast<double>(m_fileBytes) / (1024.0 * 1024.0); }

private:
    BankSheet() {
        char tmpl[] = "/tmp/lodo-bench-XXXXXX";
        m_dir = wxString::FromUTF8(::mkdtemp(tmpl));
        m_file = std::make_unique<lbFile>(nullptr);
        m_file->setDB(m_dir);
        m_ini = std::make_unique<lbIni>();
        lbMemRows accounts(KN_COUNT);
        const int r = accounts.appendRow();
        accounts.setCell(r, KN_NR, "1200");
        accounts.setCell(r, KN_NAME, "Bank");
        accounts.setCell(r, KN_KEY, "BSA");
        m_ini->readIniLi(&accounts);
        m_ini->forgetList(&accounts);

        const wxString dir = m_dir + wxString::Format("/Hauptbuch/HB%d/Aktiva", kYear);
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // Written line by line, so that building the file does not raise the
        // memory figures of the benchmarks.
        std::ofstream out((dir + "/Konto_1200.csv").fn_str(), std::ios::binary);
        out << "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";
        char line[160];
        for (int i = 0; i < kLines; ++i) {
            const int cents = (i * 7919) % 2500000 + 1;
            const int day = i % 28 + 1, month = (i / 28) % 12 + 1;
            if (i % 3 == 0)
                std::snprintf(line, sizeof line,
                              "%02d.%02d.%d %02d:%02d:%02d;;;1200;%d,%02d;4400;%d,%02d;EFE;\r\n", day, month,
                              kYear, i % 24, i % 60, (i / 60) % 60, cents / 100, cents % 100, cents / 100,
                              cents % 100);
            else
                std::snprintf(line, sizeof line,
                              "%02d.%02d.%d %02d:%02d:%02d;1200;%d,%02d;;;6000;%d,%02d;EFA;\r\n", day, month,
                              kYear, i % 24, i % 60, (i / 60) % 60, cents / 100, cents % 100, cents / 100,
                              cents % 100);
            out << line;
            m_fileBytes += static_cast<long long>(std::char_traits<char>::length(line));
        }
    }
    ~BankSheet() { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

    wxString m_dir;
    std::unique_ptr<lbFile> m_file;
    std::unique_ptr<lbIni> m_ini;
    long long m_fileBytes = 0;
};

// A value in kB from /proc/self/status ("VmRSS", "VmHWM"); -1 without one.
long statusKB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == std::string(key) + ":") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    return -1;
}

// Resets the resident high-water mark; false where the system does not allow it.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

double maxRssMB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs load once per iteration and sets the memory counters.
template <typename Load> void measure(benchmark::State& state, Load load) {
    BankSheet& sheet = BankSheet::get();
    // Memory freed by earlier runs goes back to the system first, so that
    // the rise is this load's own.
    ::malloc_trim(0);
    const long before = statusKB("VmRSS");
    const bool peakKnown = resetPeak();
    double rowsMB = 0;
    for (auto _ : state)
        rowsMB = load();
    const long peak = statusKB("VmHWM");
    state.counters["fileMB"] = sheet.fileMB();
    state.counters["rowsMB"] = rowsMB;
    state.counters["peakMB"] =
        peakKnown && before >= 0 && peak >= 0 ? static_cast<double>(peak - before) / 1024.0 : -1;
    state.counters["maxRssMB"] = maxRssMB();
}

void BM_LedgerSheetLoadAndTotals(benchmark::State& state) {
    measure(state, [] {
        lbSheetRows rows(8);
        if (lbLoadLedgerSheet(rows, "1200", kYear) != lbSheetStatus::loaded || rows.rowCount() != kLines)
            std::abort();
        benchmark::DoNotOptimize(lbLedgerColumnCents(rows, 2));
        benchmark::DoNotOptimize(lbLedgerColumnCents(rows, 4));
        return static_cast<double>(rows.heapBytes()) / (1024.0 * 1024.0);
    });
}
BENCHMARK(BM_LedgerSheetLoadAndTotals)->Unit(benchmark::kMillisecond);

// The generic reader into one wxString per cell, for comparison.
void BM_LedgerSheetAsWxStrings(benchmark::State& state) {
    measure(state, [] {
        wxString path;
        lbLedgerSheetPath(path, "1200", kYear);
        lbMemRows rows(8);
        if (lbF->file->readCSVFile(path, rows, true) != kLines)
            std::abort();
        benchmark::DoNotOptimize(lbLedgerColumnCents(rows, 2));
        return -1.0; // not measured
    });
}
BENCHMARK(BM_LedgerSheetAsWxStrings)->Unit(benchmark::kMillisecond);

} // namespace
