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
#include <map>
#include <string>
#include <vector>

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
