// Model descriptions for the benchmarks that run kvsim's model files, and for those that
// open models as the command-line host does: a feature with its profile sketch, the file
// made once per size, the open itself (of a size, or of a file's bytes), and the ratio
// of two sizes' medians printed with its target.
//
//   std::string PlateFile(int holes);                        // the model of a size
//   void BM_OpenPlate(benchmark::State& s) { OpenSized(s, PlateFile, "holes"); }
//   PrintRatio(summary, "BM_OpenPlate", 100, 1000, "linear gives 10");
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchSummary.h"
#include "ModelBuilder.h"
#include "ModelFile.h"
#include "hostsim/HsAudit.h"
#include "hostsim/HsFixture.h"

// A feature with a "ProfileFeature" sub-feature holding its sketch.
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

// A boss extruded depth up from an x by y rectangle at the origin: a part's base.
inline ModelFeature BaseBoss(const std::wstring& name, double x, double y, double depth) {
    ModelSketch outline;
    outline.rectangles.push_back({0.0, 0.0, x, y});
    return Sketched(name, L"Boss", {{"Depth1", depth}, {"EndCondition1", LONG(0)}}, outline);
}

// A plate of n cells of `pitch` (the least square of cells that holds n), `thickness`
// thick, as the first feature of a part.
inline ModelDocument GridPlate(int n, double pitch, double thickness, const std::wstring& path) {
    const int side = int(std::ceil(std::sqrt(double(n))));
    ModelDocument part;
    part.path = path;
    part.features.push_back(BaseBoss(L"Plate", side * pitch, side * pitch, thickness));
    return part;
}

// An x0..x1 by y0..y1 rectangle on the plane z (its normal up) extruded depth: up for a
// Boss, down for a Cut.
inline ModelFeature Extruded(const std::wstring& name, const std::wstring& type,
                             const std::array<double, 4>& rect, double z, double depth) {
    ModelSketch sketch;
    sketch.origin = {0.0, 0.0, z};
    sketch.rectangles.push_back(rect);
    return Sketched(name, type, {{"Depth1", depth}, {"EndCondition1", LONG(0)}}, sketch);
}

// A through hole of the given diameter at (x, y) on the plane z, into the part against the
// sketch's normal (up, or down: a hole from below).
inline ModelFeature ThroughHole(const std::wstring& name, double x, double y, double z, double diameter,
                                double depth, bool fromBelow = false) {
    ModelSketch at;
    at.origin = {x, y, z};
    if (fromBelow) at.normal = {0.0, 0.0, -1.0};
    at.circles.push_back({0.0, 0.0, diameter / 2});
    return Sketched(name, L"SketchHole",
                    {{"Diameter", diameter}, {"Depth", depth}, {"EndCondition", LONG(1)}}, at);
}

// A round of one radius, or a bevel of two equal distances, of the located edges.
inline ModelFeature EdgeFeature(const std::wstring& name, bool round, double size, const HsLocators& edges) {
    ModelFeature f;
    f.name = name;
    f.type = round ? L"Fillet" : L"Chamfer";
    if (round)
        f.values = {{"Kind", LONG(0)}, {"Radius", size}, {"Items", edges}};
    else
        f.values = {{"Type", LONG(2)},
                    {"Distance0", size},
                    {"Distance1", size},
                    {"EqualDistance", true},
                    {"ListA", edges}};
    return f;
}

// The model file of one part, the main document (at C:\bench\Part.krvprt when it has no path).
inline std::string FileOf(ModelDocument part) {
    if (part.path.empty()) part.path = L"C:\\bench\\Part.krvprt";
    ModelDescription model;
    model.main = part.path;
    model.documents.push_back(std::move(part));
    return WriteModelFile(model);
}

// The model make gives for a size, made once per size.
inline const std::string& ModelFileOf(std::string (*make)(int), int n) {
    static std::map<std::pair<std::string (*)(int), int>, std::string> files;
    auto file = files.find({make, n});
    if (file == files.end()) file = files.emplace(std::make_pair(make, n), make(n)).first;
    return file->second;
}

// Reads, registers and opens the model on the host; false, with the row's error set,
// when it cannot.
inline bool OpenModel(HsFixture& fx, benchmark::State& state, const std::string& bytes) {
    ModelDescription model;
    std::string reason;
    if (!ReadModelFile(bytes, model, reason)) {
        state.SkipWithError(reason.c_str());
        return false;
    }
    RegisterModel(fx, model);
    if (!fx.App().Open(model.main)) {
        state.SkipWithError("the host did not open the main document");
        return false;
    }
    return true;
}

// A nest of assemblies from level `levels` up to the main one, level 1: each level holds
// `beside`, then the next level down as Sub<level+1>-1, or `bottom` (when given) below
// the deepest.
inline void AddNest(ModelDescription& model, int levels, const std::vector<ModelComponent>& beside,
                    const std::wstring& bottom = {}) {
    auto path = [](int level) { return L"C:\\bench\\Sub" + std::to_wstring(level) + L".krvasm"; };
    for (int level = levels; level >= 1; --level) {
        ModelDocument sub;
        sub.path = path(level);
        sub.assembly = true;
        sub.components = beside;
        if (level < levels || !bottom.empty()) {
            ModelComponent c;
            c.name = L"Sub" + std::to_wstring(level + 1) + L"-1";
            c.document = level < levels ? path(level + 1) : bottom;
            sub.components.push_back(c);
        }
        model.documents.push_back(sub);
    }
    model.main = path(1);
}

// Opens the model on a fresh host per iteration; the host is made and freed outside
// the timing.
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

// Opens the model of the row's size (OpenModelFile).
inline void OpenSized(benchmark::State& state, std::string (*make)(int), const char* counter) {
    const int n = int(state.range(0));
    OpenModelFile(state, ModelFileOf(make, n));
    state.counters[counter] = n;
}

// The ratio of the medians of two sizes of a row, with its target.
inline void PrintRatio(const BenchSummary& r, const std::string& row, int small, int large,
                       const char* target) {
    const std::string a = row + "/" + std::to_string(small), b = row + "/" + std::to_string(large);
    if (!r.Has(a) || !r.Has(b)) return;
    const double ta = r.MedianCpu(a), tb = r.MedianCpu(b);
    std::printf("%s %d/%d: %.2f (%.3f s / %.3f s CPU, medians; %s)\n", row.c_str(), large, small, tb / ta, tb,
                ta, target);
}

// A row's median time, with its target.
inline void PrintTime(const BenchSummary& r, const std::string& row, const char* target) {
    if (r.Has(row))
        std::printf("%s: %.3f s CPU, %.3f s real (medians; %s)\n", row.c_str(), r.MedianCpu(row),
                    r.MedianReal(row), target);
}
