// Models for the benchmarks that open model files as kvsim does: a feature with its
// profile sketch, and the timed read, registration and open of a file's bytes.
//
//   part.features.push_back(Sketched(L"Hole1", L"SketchHole", values, sketch));
//   OpenModelFile(state, WriteModelFile(model));
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "ModelBuilder.h"
#include "ModelFile.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFixture.h"

// A feature whose one sub-feature is its profile sketch, "<name>Sketch".
inline ModelFeature Sketched(const std::wstring& name, const std::wstring& type, HsValues values,
                             const ModelSketch& sketch) {
    ModelFeature profile;
    profile.name = name + L"Sketch";
    profile.type = L"ProfileFeature";
    profile.hasSketch = true;
    profile.sketch = sketch;
    ModelFeature f;
    f.name = name;
    f.type = type;
    f.values = std::move(values);
    f.subFeatures.push_back(profile);
    return f;
}

// Reads, registers and opens; the host is made and freed outside the timing.
inline void OpenModelFile(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fx = std::make_unique<HsFixture>();
        state.ResumeTiming();
        ModelDescription model;
        std::string reason;
        if (!ReadModelFile(bytes, model, reason)) {
            state.SkipWithError(reason.c_str());
            break;
        }
        RegisterModel(*fx, model);
        if (!fx->App().Open(model.main)) {
            state.SkipWithError("the host did not open the main document");
            break;
        }
        state.PauseTiming();
        fx.reset();
        HsAudit::Instance().Reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(bytes.size());
}
