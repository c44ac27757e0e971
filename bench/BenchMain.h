// main of a benchmark program whose fixtures live for the whole run: the benchmarks the
// command line picks run, then `freeFixtures` gives the fixtures back while the
// simulated host's bookkeeping is still there (at static destruction it is not).
#pragma once

#include <benchmark/benchmark.h>

inline int RunBenchmarksThenFree(int argc, char** argv, void (*freeFixtures)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    freeFixtures();
    return 0;
}
