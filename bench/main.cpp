// Entry point of the benchmarks: wxBase and the registry are set up once,
// as the program and the core tests do.
#include "core/app/lbFu.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    lbInitRegistry();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
