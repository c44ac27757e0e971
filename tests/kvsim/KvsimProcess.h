// Runs the built kvsim as a separate program and keeps what it printed.
#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

struct KvsimResult {
    int exit = -1;
    std::string out;
    std::string err;
};

inline std::string KvsimBuildPath(const std::string& relative) {
    const char* build = std::getenv("KV_BUILD_DIR");
    return std::string(build ? build : ".") + "/" + relative;
}

inline std::string KvsimSample(const std::string& name) {
    const char* data = std::getenv("KV_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/../../tools/kvsim/samples/" + name;
}

// A model file of the tests' own data (tests/data/kvsim).
inline std::string KvsimTestModel(const std::string& name) {
    const char* data = std::getenv("KV_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/kvsim/" + name;
}

inline std::string KvsimReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a text, without their line ends.
inline std::vector<std::string> KvsimLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Starts the built kvsim with its output going to files in scratch; environment holds
// variables set for it alone ("TMPDIR", "/some/folder").
inline pid_t StartKvsim(const std::vector<std::string>& args, const std::string& scratch,
                        const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    const std::string out = scratch + "/kvsim.out", err = scratch + "/kvsim.err";
    const std::string program = KvsimBuildPath("tools/kvsim/kvsim");
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        // As from a terminal: a background test run would pass SIGINT on ignored.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

inline KvsimResult RunKvsim(const std::vector<std::string>& args, const std::string& scratch) {
    const pid_t pid = StartKvsim(args, scratch);
    KvsimResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit = WEXITSTATUS(status);
    result.out = KvsimReadFile(scratch + "/kvsim.out");
    result.err = KvsimReadFile(scratch + "/kvsim.err");
    return result;
}

// The plate sample's tree with the fillets and chamfers suppressed as marked ('y').
inline std::string KvsimPlateTree(const std::string& fillets, const std::string& chamfers = "nn") {
    std::string rows = "Feature\tType\tStatus\tSuppressed\nPlate\tBoss\t0\tno\n  PlateSketch\tProfileFeature\t0\tno\n";
    for (int i = 1; i <= 4; ++i)
        rows += "Hole" + std::to_string(i) + "\tSketchHole\t0\tno\n  Hole" + std::to_string(i) +
                "Sketch\tProfileFeature\t0\tno\n";
    for (size_t i = 0; i < 4; ++i)
        rows += "Fillet" + std::to_string(i + 1) + "\tFillet\t0\t" + (fillets[i] == 'y' ? "yes" : "no") + "\n";
    for (size_t i = 0; i < 2; ++i)
        rows += "Chamfer" + std::to_string(i + 1) + "\tChamfer\t0\t" + (chamfers[i] == 'y' ? "yes" : "no") + "\n";
    return rows;
}

// The fillet list's header and a constant-radius fillet's row, as kvsim prints them.
inline const std::string kKvsimFilletHeader = "Name\tType\tValue 1\tValue 2\tMatching\tFlip Direction\tStatus\n";
inline std::string KvsimFilletRow(const std::string& name, const std::string& radius, const std::string& status) {
    return name + "\tConstant radius\tR " + radius + "\t\t\tNo\t" + status + "\n";
}
