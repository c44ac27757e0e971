// A console reporter that also keeps, per row (function name and arguments), the CPU
// and real time per iteration of every repetition, so that a program's summary can
// compare medians (the machine the benchmarks share is loaded; one run can be far off).
//
//   BenchSummary summary;
//   benchmark::RunSpecifiedBenchmarks(&summary);
//   if (summary.Has("BM_Find/1000")) std::printf("%.3f\n", summary.MedianCpu("BM_Find/1000"));
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// benchmark::Initialize with the repetitions of different rows run in random turns,
// unless the command line sets that itself: a machine whose speed drifts over seconds
// then slows all sizes alike, and the ratios between sizes hold.
inline void InitializeInterleaved(int* argc, char** argv) {
    static std::string flag = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(argv, argv + *argc);
    const bool given = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
    });
    if (!given) args.insert(args.begin() + (args.empty() ? 0 : 1), flag.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // What Initialize left (the flags it did not know), within the caller's array.
    *argc = std::min(count, *argc);
    for (int i = 0; i < *argc; ++i)
        argv[i] = args[size_t(i)];
}

class BenchSummary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const std::string row = run.run_name.function_name + "/" + run.run_name.args;
            cpu_[row].push_back(run.cpu_accumulated_time / double(run.iterations));
            real_[row].push_back(run.real_accumulated_time / double(run.iterations));
        }
    }
    bool Has(const std::string& row) const { return cpu_.count(row) != 0; }
    double MedianCpu(const std::string& row) const { return Median(cpu_.at(row)); }
    double MedianReal(const std::string& row) const { return Median(real_.at(row)); }

private:
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> cpu_, real_;
};
