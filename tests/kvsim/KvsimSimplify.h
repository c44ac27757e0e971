// What kvsim's simplify tests share: the candidates' rows as the command prints them, what a
// saved file suppresses, and the fixture of their suite.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvsimProcess.h"
#include "ModelFile.h"
#include "mfc/KvTextConvert.h"
#include "platform/win/WinTestSupport.h"

// Builds the text a simplify run should print and reads back what it saved. A test runs the
// program through the fixture, compares the output with a header followed by candidate rows, then
// loads a written model and lists its suppressions as short strings.
inline const std::string kPartHeader = "Feature\tKind\tDescription\tSize\tLimit\tStatus\n";
inline const std::string kAssemblyHeader = "Component\t" + kPartHeader;

inline std::string Candidate(const std::string& name, const std::string& size, const std::string& limit,
                             const std::string& status) {
    // The name's prefix alone picks the kind: "Fillet2" gives a radius row, "Hole1" a diameter
    // row, and every other name a chamfer row.
    const bool fillet = name.rfind("Fillet", 0) == 0;
    const bool hole = name.rfind("Hole", 0) == 0;
    const std::string kind = fillet ? "Constant radius fillet\tRadius"
                             : hole ? "Simple hole\tDiameter"
                                    : "Distance-Distance Chamfer\tDistance 2";
    return name + "\t" + kind + "\t" + size + "\t" + limit + "\t" + status + "\n";
}

inline ModelDescription Saved(const std::string& path) {
    ModelDescription model;
    std::string reason;
    // A failed read is recorded but does not stop the test, so the caller still gets the model.
    EXPECT_TRUE(ReadModelFile(KvsimReadFile(path), model, reason)) << reason;
    return model;
}

// Each feature of the document suppressed somewhere, with the configurations ("Name:A,B").
inline std::vector<std::string> Suppressions(const ModelDocument& d) {
    std::vector<std::string> out;
    // Only top-level features are looked at; suppressed sub-features are not listed.
    for (const ModelFeature& f : d.features) {
        if (f.suppressedIn.empty()) continue;
        std::string line = KvWideToUtf8(f.name.data(), f.name.size()) + ":";
        for (size_t i = 0; i < f.suppressedIn.size(); ++i)
            line += (i ? "," : "") + KvWideToUtf8(f.suppressedIn[i].data(), f.suppressedIn[i].size());
        out.push_back(line);
    }
    return out;
}

class KvsimSimplify : public ::testing::Test {
protected:
    // Runs share one folder, so a second run overwrites the first's output files; the returned
    // results keep their own copies.
    KvsimResult Run(const std::vector<std::string>& args) const { return RunKvsim(args, folder_.path()); }
    wintest::TempFolder folder_;
};
