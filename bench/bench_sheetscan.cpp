// The sheet scanner on one ledger sheet of 100,000 and of 200,000 records,
// read from the page cache: the time of one sheet's sums. (An AVX2 variant
// of the scan, 32 bytes at a time, was measured here against this portable
// one and bought 8 to 14 %, too little to keep.)
#include "core/accounts/lbSheetSum.h"

#include "core/store/lbBiFi.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// A sheet of n records in a temporary file, made once per size and removed
// at exit.
const wxString& sheetOf(int n) {
    static std::map<int, wxString> sheets;
    auto it = sheets.find(n);
    if (it != sheets.end())
        return it->second;
    std::string bytes = "Datum;KS Nr;KS Betrag;KH Nr;KH Betrag;1. Gegenk.;GK Betrag;Typ GK;\r\n";
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> cents(1, 500000);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> day(1, 28);
    for (int i = 0; i < n; ++i) {
        const std::string amount = lbBiFi::forVal(cents(rng)).utf8_string();
        char date[32];
        std::snprintf(date, sizeof date, "%02d.%02d.2024 %02d:%02d:%02d", day(rng), month(rng), i % 24,
                      i % 60, i % 59);
        bytes += i % 2 == 0 ? std::string(date) + ";1200;" + amount + ";;;4400;" + amount + ";EFE;\r\n"
                            : std::string(date) + ";;;1200;" + amount + ";6000;" + amount + ";EFA;\r\n";
    }
    const wxString path = wxFileName::CreateTempFileName("/tmp/lodo-bench-sheet");
    std::FILE* f = std::fopen(path.fn_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    static struct Cleanup {
        ~Cleanup() {
            for (const auto& [n, path] : sheets)
                std::remove(path.fn_str());
        }
    } cleanup;
    return sheets[n] = path;
}

// range(0): records.
void BM_SheetScan(benchmark::State& state) {
    const wxString& path = sheetOf(static_cast<int>(state.range(0)));
    lbSheetSum sheet;
    for (auto _ : state) {
        if (!sheet.sum(path, -1) || !sheet.counted())
            state.SkipWithError("sheet not read");
        benchmark::DoNotOptimize(sheet.debit());
    }
    state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SheetScan)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
