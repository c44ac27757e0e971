// A sweep of host faults over one scenario: the scenario runs once while the simulated
// host counts the operations its swept phase calls, then once per (operation, n-th
// call) pair with that call failing, and once more with it answering a null object
// where the operation hands out objects. Each run builds its world afresh, and its
// checks (the scenario's own, then a clean reference audit once the world is gone)
// carry the pair in their trace.
//
// KV_SWEEP_STRIDE=k runs the first call of every operation and every k-th of the
// other pairs (a fixed choice, the same on every run); 1 runs them all.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hostsim/HsAudit.h"
#include "hostsim/HsFaults.h"

struct SweepPair {
    std::string op;
    int call = 0;
    HsFault kind = HsFault::Fail;
    std::string Describe() const {
        return op + " call " + std::to_string(call) + (kind == HsFault::NullObject ? " (null object)" : " (fails)");
    }
};

// One scenario. World holds everything one run needs and gives it all back when it
// is destroyed; Prepare is not swept; Run is; Check judges the run's outcome with the
// pair that was armed (none on the recording run) and may fail the test.
template <class World> struct SweepScenario {
    const char* name;
    std::function<void(World&)> prepare;
    std::function<void(World&)> run;
    std::function<void(World&, const SweepPair* armed)> check;
};

inline int SweepStride(int ciDefault) {
    const char* text = std::getenv("KV_SWEEP_STRIDE");
    const int stride = text ? std::atoi(text) : ciDefault;
    return stride > 0 ? stride : 1;
}

template <class World> class FaultSweep {
public:
    // Answers the pairs tried (the recording run not counted).
    static int Run(const SweepScenario<World>& scenario, int stride) {
        const std::map<std::string, int> calls = RunOnce(scenario, nullptr);
        std::vector<SweepPair> pairs;
        int operations = 0, all = 0;
        for (const auto& [op, count] : calls) {
            if (count <= 0) continue;
            ++operations;
            const bool objects = objectOps_.count(op) != 0;
            for (int n = 1; n <= count; ++n) {
                for (HsFault kind : {HsFault::Fail, HsFault::NullObject}) {
                    if (kind == HsFault::NullObject && !objects) continue;
                    const bool chosen = n == 1 || all % stride == 0;
                    ++all;
                    if (chosen) pairs.push_back(SweepPair{op, n, kind});
                }
            }
        }
        for (const SweepPair& pair : pairs) {
            RunOnce(scenario, &pair);
            if (::testing::Test::HasFatalFailure()) break;
        }
        std::printf("fault sweep %s: %d operations, %d operation/call pairs, %zu tried\n", scenario.name,
                    operations, all, pairs.size());
        return static_cast<int>(pairs.size());
    }

private:
    // The calls of the swept phase, by operation.
    static std::map<std::string, int> RunOnce(const SweepScenario<World>& scenario, const SweepPair* armed) {
        SCOPED_TRACE(std::string(scenario.name) + ": " + (armed ? armed->Describe() : "no fault"));
        HsFaults& faults = HsFaults::Instance();
        faults.Clear();
        std::map<std::string, int> phase;
        {
            World world;
            if (scenario.prepare) scenario.prepare(world);
            const std::map<std::string, int> before = faults.CallCounts();
            if (armed) faults.Arm(armed->op, armed->call, armed->kind);
            scenario.run(world);
            for (const auto& [op, count] : faults.CallCounts()) {
                const auto found = before.find(op);
                phase[op] = count - (found == before.end() ? 0 : found->second);
                if (!armed && faults.HandsOutObjects(op)) objectOps_.insert(op);
            }
            faults.Clear();
            scenario.check(world, armed);
        }
        EXPECT_EQ(HsAudit::Instance().Report(), "");
        HsAudit::Instance().Reset();
        return phase;
    }

    static inline std::set<std::string> objectOps_;
};
