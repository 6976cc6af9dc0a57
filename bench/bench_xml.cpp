// Reading a structure file with one long attribute (an assignment of many
// accounts): the toolkit's parse grows with the square of the length (a
// 40 MB attribute takes minutes), so the guard (lbStParse) lets an attribute
// of a structure file reach 256 KiB at most (some 35,000 accounts) and
// refuses a longer one after one linear scan (7 MB) or, beyond the file's
// limit of 8 MiB, before reading it (40 MB).
//
// Counter: attributeKB the length of the attribute.
#include "core/statements/lbStXml.h"
#include "core/store/lbXmlGuard.h"

#include <benchmark/benchmark.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>

namespace {

std::string structureWithAttribute(size_t bytes) {
    std::string items;
    items.reserve(bytes + 8);
    for (int i = 100000; items.size() < bytes; ++i)
        items += std::to_string(i) + ";";
    items.resize(bytes);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<M Name=\"GUV\"><K Name=\"a\" Typ=\"EFA\" "
           "Konten=\"" +
           items + "\" /></M>\n";
}

void BM_StructureLongAttribute(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0)) * 1024;
    const std::string bytes = structureWithAttribute(length);
    bool parsed = false;
    for (auto _ : state) {
        lbStElement root;
        parsed = lbStParse(bytes, root);
        benchmark::DoNotOptimize(root);
    }
    state.counters["attributeKB"] = static_cast<double>(length) / 1024;
    state.SetLabel(parsed ? "read" : "refused");
}
// 64 KiB to the limit of 256 KiB, then 7 MB and 40 MB (refused).
BENCHMARK(BM_StructureLongAttribute)
    ->Arg(64)
    ->Arg(250)
    ->Arg(7 * 1024)
    ->Arg(40 * 1024)
    ->Unit(benchmark::kMillisecond);

void BM_ToolkitParseWithoutGuard(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0)) * 1024;
    const std::string bytes = structureWithAttribute(length);
    for (auto _ : state) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxXmlDocument doc;
        wxLogNull quiet;
        benchmark::DoNotOptimize(doc.Load(in));
    }
    state.counters["attributeKB"] = static_cast<double>(length) / 1024;
}
BENCHMARK(BM_ToolkitParseWithoutGuard)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
