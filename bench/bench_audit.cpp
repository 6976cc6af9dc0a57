// The audit trail's verification of a year of books: the whole check (the
// chain's links, every chained line against its file, the seals, vouchers
// and record numbers) and the quick check at start (the chain of the last
// two months), on books made by `lodo-cli demo` (100,000 records in
// bench/compare.sh) named by LODO_BENCH_BOOKS; 2 January after the books'
// last year is "now" for the quick check.
#include "core/audit/lbVerify.h"
#include "core/posting/lbJournal.h"
#include "core/store/lbClock.h"

#include <benchmark/benchmark.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

#include <cstdlib>

namespace {

wxString books() {
    const char* dir = std::getenv("LODO_BENCH_BOOKS");
    return dir ? wxString::FromUTF8(dir) : wxString();
}

void verify(benchmark::State& state, bool quick) {
    const wxString db = books();
    if (db.empty() || !wxFileName::DirExists(db)) {
        state.SkipWithError("LODO_BENCH_BOOKS names no books (lodo-cli demo DIR --records 100000)");
        return;
    }
    lbVerifyOptions options;
    options.quick = quick;
    if (quick) {
        // Just after the books' last year: its December and November are checked.
        int last = 0;
        wxDir dir(db + "/Journal");
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, "*.csv"); more; more = dir.GetNext(&name)) {
            int month0 = 0, year = 0;
            if (lbParseJournalFileName(name, month0, year))
                last = std::max(last, year);
        }
        lbSetClock(wxDateTime(2, wxDateTime::Jan, last + 1, 8, 0, 0));
    }
    lbVerifyReport report;
    for (auto _ : state) {
        report = lbVerifyBooks(db, options);
        if (report.hasFindings())
            state.SkipWithError("the books have findings");
    }
    lbResetClock();
    state.counters["entries"] = static_cast<double>(report.entries);
    state.counters["records"] = static_cast<double>(report.records);
    state.counters["lines"] = static_cast<double>(report.lines);
}

void BM_VerifyBooks(benchmark::State& state) {
    verify(state, false);
}
BENCHMARK(BM_VerifyBooks)->Unit(benchmark::kMillisecond);

void BM_QuickCheckAtStart(benchmark::State& state) {
    verify(state, true);
}
BENCHMARK(BM_QuickCheckAtStart)->Unit(benchmark::kMillisecond);

} // namespace
