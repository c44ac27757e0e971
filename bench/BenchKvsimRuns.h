// Rows that run kvsim as a user does (KvsimMain on a model file) in a process of their
// own per repetition: no run inherits another's heap, and the process's figures are the
// run's. The time of a row is the run's CPU time (user and system, as the kernel counts
// it for the process; the rows UseManualTime); the counter peak_MB is the peak resident
// memory the run added to what the process held when it began. A run that takes more
// CPU time than its cap is stopped and its row reports "over".
//
// With kvsim programs given (--kvsim=LABEL=PATH, once per program: BenchParsePrograms), a
// row runs each program instead, once per iteration in turns whose order alternates from
// one run to the next, so that two builds are measured alternately in one run; their
// peak is the process's whole resident peak, its own start included. A program that went
// over its cap at a size of a row is not run at the larger sizes of that row after it
// (they read as over too). PrintProgramTable gives their figures side by side.
//
//   BenchModelDir files("bench_rounds");
//   RunKvsimRow(state, "BM_Open/100", files.Of("plate100", [] { return PlateFile(100); }), {"tree"});
//   PrintTimeRatio(summary, "BM_Open", 25, 100, "linear gives 4");
//   PrintPeakRatio(summary, "BM_Open", 25, 100, "linear gives 4");
#pragma once

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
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

// Runs the kvsim program at path on args with its output discarded; answers only when
// the program cannot be started.
inline void ExecKvsim(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1), dup2(null, 2);
    execv(path.c_str(), argv.data());
}

// KvsimMain in a process of its own, stopped after capSeconds of CPU time (0: no cap); or,
// given a program's path, that program.
inline KvsimRunFigures RunKvsim(const std::vector<std::string>& args, long capSeconds = 0,
                                const std::string& program = {}) {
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
        if (!program.empty()) {
            close(channel[1]);
            ExecKvsim(program, args);
            _exit(127);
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
    const bool read = child > 0 && (!program.empty() || ::read(channel[0], kb, sizeof kb) == ssize_t(sizeof kb));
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
    figures.peakMb = double(program.empty() ? kb[1] - kb[0] : usage.ru_maxrss) / 1024.0;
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

struct BenchProgram {
    std::string label, path;
};

// The kvsim programs the rows run instead of their own KvsimMain, in order.
inline std::vector<BenchProgram>& BenchPrograms() {
    static std::vector<BenchProgram> programs;
    return programs;
}

// Takes the --kvsim=LABEL=PATH arguments; answers false for one without a label.
inline bool BenchParsePrograms(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--kvsim=", 8) != 0) continue;
        const std::string given = argv[i] + 8;
        const size_t at = given.find('=');
        if (at == std::string::npos || at == 0) return false;
        BenchPrograms().push_back({given.substr(0, at), given.substr(at + 1)});
    }
    return true;
}

// Each program's runs, by row and label; and the smallest size of a row's name each went
// over its cap at.
inline std::map<std::string, std::map<std::string, std::vector<KvsimRunFigures>>>& BenchProgramRuns() {
    static std::map<std::string, std::map<std::string, std::vector<KvsimRunFigures>>> runs;
    return runs;
}
inline std::map<std::string, long>& BenchProgramOverAt() {
    static std::map<std::string, long> over;
    return over;
}

// A row's name and size ("BM_RandomTree/3/80": "BM_RandomTree/3" and 80).
inline std::pair<std::string, long> BenchRowSize(const std::string& row) {
    const size_t slash = row.rfind('/');
    if (slash == std::string::npos) return {row, 0};
    return {row.substr(0, slash), std::atol(row.c_str() + slash + 1)};
}

// A program's median CPU time and peak over a row's runs, or why it has none.
inline std::string BenchProgramFigures(const std::vector<KvsimRunFigures>& runs, long capSeconds) {
    std::vector<double> cpu, peak;
    for (const KvsimRunFigures& r : runs) {
        if (r.over) return "over " + std::to_string(capSeconds) + " s";
        if (!r.ran || r.exit != 0) return r.signal ? "signal " + std::to_string(r.signal) : "exit " + std::to_string(r.exit);
        cpu.push_back(r.cpuSeconds);
        peak.push_back(r.peakMb);
    }
    if (cpu.empty()) return "not run";
    std::sort(cpu.begin(), cpu.end());
    std::sort(peak.begin(), peak.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f s, %.0f MB", cpu[cpu.size() / 2], peak[peak.size() / 2]);
    return text;
}

// One run of each program in turns, the order alternating from one call to the next;
// answers the first program's run.
inline KvsimRunFigures RunPrograms(const std::string& row, const std::vector<std::string>& args, long capSeconds) {
    static size_t turn = 0;
    const std::vector<BenchProgram>& programs = BenchPrograms();
    const auto [name, size] = BenchRowSize(row);
    KvsimRunFigures first;
    for (size_t k = 0; k < programs.size(); ++k) {
        const size_t i = turn % 2 ? programs.size() - 1 - k : k;
        const std::string key = programs[i].label + " " + name;
        KvsimRunFigures figures;
        auto over = BenchProgramOverAt().find(key);
        if (over != BenchProgramOverAt().end() && over->second < size) {
            figures.over = true;
        } else {
            figures = RunKvsim(args, capSeconds, programs[i].path);
            if (figures.over) BenchProgramOverAt()[key] = size;
        }
        BenchProgramRuns()[row][programs[i].label].push_back(figures);
        std::fprintf(stderr, "%s %s: %s\n", row.c_str(), programs[i].label.c_str(),
                     BenchProgramFigures({figures}, capSeconds).c_str());
        if (i == 0) first = figures;
    }
    ++turn;
    return first;
}

// Every row the programs ran, with each program's figures side by side (medians).
inline void PrintProgramTable(long capSeconds) {
    if (BenchProgramRuns().empty()) return;
    std::printf("\n| row |");
    for (const BenchProgram& p : BenchPrograms())
        std::printf(" %s |", p.label.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < BenchPrograms().size(); ++i)
        std::printf("---|");
    std::printf("\n");
    for (const auto& [row, byLabel] : BenchProgramRuns()) {
        std::printf("| %s |", row.c_str());
        for (const BenchProgram& p : BenchPrograms()) {
            auto runs = byLabel.find(p.label);
            std::printf(" %s |", runs == byLabel.end() ? "not run" : BenchProgramFigures(runs->second, capSeconds).c_str());
        }
        std::printf("\n");
    }
}

// Runs kvsim on the file with the command once per iteration; the iteration time is the
// run's CPU time (UseManualTime), the first program's where programs are given. A run
// that does not end with exit 0, or goes over its cap, skips the row with why.
inline void RunKvsimRow(benchmark::State& state, const std::string& row, const std::string& file,
                        const std::vector<std::string>& command, long capSeconds = 0) {
    std::vector<std::string> args{file};
    args.insert(args.end(), command.begin(), command.end());
    double peak = 0;
    for (auto _ : state) {
        const KvsimRunFigures figures =
            BenchPrograms().empty() ? RunKvsim(args, capSeconds) : RunPrograms(row, args, capSeconds);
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
