// Rows that run kvsim as a user does (KvsimMain on a model file) in a process of their
// own per repetition: no run inherits another's heap, and the process's figures are the
// run's. The time of a row is the run's CPU time (user and system, as the kernel counts
// it for the process; the rows UseManualTime); the counter peak_MB is the peak resident
// memory the run added to what the process held when it began. A run that takes more
// CPU time than its cap is stopped and its row reports "over".
//
//   BenchModelDir files("bench_rounds");
//   RunKvsimRow(state, "BM_Open/100", files.Of("plate100", [] { return PlateFile(100); }), {"tree"});
//   PrintTimeRatio(summary, "BM_Open", 25, 100, "linear gives 4");
//   PrintPeakRatio(summary, "BM_Open", 25, 100, "linear gives 4");
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "Kvsim.h"

// The value of a "Key:   123 kB" line of /proc/self/status, or -1.
inline long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

// Output as to /dev/null: kept, the lines (progress names every component by its path)
// would weigh in the run's memory.
class BenchDiscard : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct KvsimRunFigures {
    bool ran = false;
    bool over = false; // stopped at its CPU cap
    int exit = -1;
    int signal = 0;        // that ended it
    double cpuSeconds = 0; // user and system
    double peakMb = 0;     // above what the process held when the run began
};

// KvsimMain in a process of its own, stopped after capSeconds of CPU time (0: no cap).
inline KvsimRunFigures RunKvsim(const std::vector<std::string>& args, long capSeconds = 0) {
    KvsimRunFigures figures;
    int channel[2];
    if (pipe(channel) != 0) return figures;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (capSeconds > 0) {
            const rlimit cap{rlim_t(capSeconds), rlim_t(capSeconds + 5)};
            setrlimit(RLIMIT_CPU, &cap);
        }
        const long start = StatusKb("VmRSS");
        BenchDiscard discard;
        std::ostream out(&discard), err(&discard);
        const int exit = KvsimMain(args, out, err);
        const long kb[2] = {start, StatusKb("VmHWM")};
        const bool written = write(channel[1], kb, sizeof kb) == ssize_t(sizeof kb);
        _exit(written ? exit : 125);
    }
    close(channel[1]);
    long kb[2] = {0, 0};
    const bool read = child > 0 && ::read(channel[0], kb, sizeof kb) == ssize_t(sizeof kb);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    if (child <= 0 || wait4(child, &status, 0, &usage) != child) return figures;
    figures.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // At its cap the run gets SIGXCPU (its usage may yet read a little less), and SIGKILL
    // when it outlives that (the kernel's signal handlers may take the first).
    if (WIFSIGNALED(status)) {
        figures.signal = WTERMSIG(status);
        figures.over =
            capSeconds > 0 && (figures.signal == SIGXCPU ||
                               (figures.signal == SIGKILL && figures.cpuSeconds >= double(capSeconds)));
        return figures;
    }
    if (!WIFEXITED(status) || !read) return figures;
    figures.ran = true;
    figures.exit = WEXITSTATUS(status);
    figures.peakMb = double(kb[1] - kb[0]) / 1024.0;
    return figures;
}

// The model files of the run, in a folder of its own that goes at the end.
class BenchModelDir {
public:
    explicit BenchModelDir(std::string prefix) : prefix_(std::move(prefix)) {}
    ~BenchModelDir() {
        if (folder_.empty()) return;
        if (keep_)
            std::printf("model files kept in %s\n", folder_.c_str());
        else
            std::filesystem::remove_all(folder_);
    }
    // Keeps the files at the end (to run kvsim on a case a row found), and says where.
    void Keep() { keep_ = true; }
    // The path of the file key names, written from make's bytes when first asked for.
    const std::string& Of(const std::string& key, const std::function<std::string()>& make) {
        auto found = paths_.find(key);
        if (found != paths_.end()) return found->second;
        if (folder_.empty()) {
            std::string pattern = "/tmp/" + prefix_ + ".XXXXXX";
            if (const char* made = mkdtemp(pattern.data())) folder_ = made;
        }
        const std::string path = folder_ + "/" + key + ".json";
        std::ofstream(path, std::ios::binary) << make();
        return paths_.emplace(key, path).first->second;
    }

private:
    std::string prefix_;
    std::string folder_;
    bool keep_ = false;
    std::map<std::string, std::string> paths_;
};

// The rows a run of went over its cap.
inline std::set<std::string>& BenchOver() {
    static std::set<std::string> over;
    return over;
}

// Peak MB per repetition, by row.
inline std::map<std::string, std::vector<double>>& BenchPeaks() {
    static std::map<std::string, std::vector<double>> peaks;
    return peaks;
}

// Runs kvsim on the file with the command once per iteration; the iteration time is the
// run's CPU time (UseManualTime). A run that does not end with exit 0, or goes over its
// cap, skips the row with why.
inline void RunKvsimRow(benchmark::State& state, const std::string& row, const std::string& file,
                        const std::vector<std::string>& command, long capSeconds = 0) {
    std::vector<std::string> args{file};
    args.insert(args.end(), command.begin(), command.end());
    double peak = 0;
    for (auto _ : state) {
        const KvsimRunFigures figures = RunKvsim(args, capSeconds);
        if (figures.over) {
            BenchOver().insert(row);
            state.SkipWithError(("over " + std::to_string(capSeconds) + " s CPU").c_str());
            break;
        }
        if (!figures.ran || figures.exit != 0) {
            const std::string why = figures.signal ? "signal " + std::to_string(figures.signal) + " after " +
                                                         std::to_string(figures.cpuSeconds) + " s CPU"
                                                   : "exit " + std::to_string(figures.exit);
            state.SkipWithError(("kvsim: " + why).c_str());
            break;
        }
        state.SetIterationTime(figures.cpuSeconds);
        peak = figures.peakMb;
    }
    state.counters["peak_MB"] = peak;
    BenchPeaks()[row].push_back(peak);
}

// The median peak of a row's repetitions, or -1 when none ran.
inline double MedianPeak(const std::string& row) {
    std::vector<double> v = BenchPeaks()[row];
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline std::string BenchRowOf(const std::string& name, int n) {
    return name + "/" + std::to_string(n);
}

// Whether a ratio of the two rows can be printed; says so when a run of either went over its cap.
inline bool BothRan(const BenchSummary& s, const std::string& a, const std::string& b, bool say) {
    for (const std::string* row : {&a, &b})
        if (BenchOver().count(*row)) {
            if (say) std::printf("%s: over its cap\n", row->c_str());
            return false;
        }
    return s.Has(a) && s.Has(b);
}

// A row's median CPU time, with its target.
inline void PrintRunTime(const BenchSummary& s, const std::string& row, const char* target) {
    if (s.Has(row)) std::printf("%s: %.3f s CPU (median; %s)\n", row.c_str(), s.MedianReal(row), target);
}

// The ratio of the median CPU times of two sizes of a row, with its target.
inline void PrintTimeRatio(const BenchSummary& s, const std::string& name, int small, int large,
                           const char* target) {
    const std::string a = BenchRowOf(name, small), b = BenchRowOf(name, large);
    if (!BothRan(s, a, b, true)) return;
    const double ta = s.MedianReal(a), tb = s.MedianReal(b);
    std::printf("%s time %d/%d: %.2f (%.3f s / %.3f s CPU, medians; %s)\n", name.c_str(), large, small,
                tb / ta, tb, ta, target);
}

// The ratio of the median peak memory of two sizes of a row, with its target.
inline void PrintPeakRatio(const BenchSummary& s, const std::string& name, int small, int large,
                           const char* target) {
    const std::string a = BenchRowOf(name, small), b = BenchRowOf(name, large);
    if (!BothRan(s, a, b, false)) return;
    const double pa = MedianPeak(a), pb = MedianPeak(b);
    std::printf("%s peak memory %d/%d: %.2f (%.0f MB / %.0f MB, medians; %s)\n", name.c_str(), large, small,
                pb / pa, pb, pa, target);
}
