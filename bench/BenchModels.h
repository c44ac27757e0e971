// The timed read, registration and open of a model file's bytes, for the benchmarks
// that open models as kvsim does (the models themselves: BenchModelFiles.h).
//
//   part.features.push_back(Sketched(L"Hole1", L"SketchHole", values, sketch));
//   OpenModelFile(state, WriteModelFile(model));
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "BenchModelFiles.h"

// Reads, registers and opens; the host is made and freed outside the timing.
inline void OpenModelFile(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fx = std::make_unique<HsFixture>();
        state.ResumeTiming();
        if (!OpenModel(*fx, state, bytes)) break;
        state.PauseTiming();
        fx.reset();
        HsAudit::Instance().Reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
}
