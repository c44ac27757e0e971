// Assemblies as users build them, run as the command-line host runs them (KvsimMain on
// a model file): read, open, the Simplify page's search and, where asked, its apply.
//
// BM_ApplyFlat/N: a flat assembly of N components over four parts, each part a block
// with two small through holes; `simplify --apply --kinds all`: every component gets a
// configuration of its part derived for it, named as the page names them.
// BM_SimplifyNest/N: a nest of N sub-assemblies, each level two part components beside
// the next level; the parts hold no features, so the run is the walk over the nest;
// `simplify --factor 1`.
// BM_SimplifyNestRows/N: the same nest with a block in each part, a candidate at every
// level: each row names its component by the path of names from the top, so the rows'
// own texts grow with the square of the depth (printed beside the figures).
// BM_ApplyChain/N: a chain of N sub-assemblies, each holding only the next, the deepest
// a block; `simplify --factor 1 --apply`: the block's one row is switched level by level
// down the chain, each level named by its path from the top, so the square of the depth
// is the floor (the ratio 2000/1000 is printed with its target).
// BM_TreeChainEntries/N: the same chain, every document in `Default` and `Alt`, each
// assembly with a `nested` entry showing the component two levels below it in `Alt`;
// `tree`: every component's state is decided by the entries of the levels above it,
// and the rows' paths make the square of the depth the floor (1000/500 printed with
// its target).
//
// Each row runs once per repetition, in a process of its own as kvsim runs; the
// repetitions of all rows run in random turns (InitializeInterleaved). The time of a
// row is the run's CPU time (user and system, as the kernel counts it for the process);
// the counter peak_MB is the peak resident memory the run added to what the process held
// when it began. The summary compares medians and prints the ratios between sizes with
// their targets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchKvsimRuns.h"
#include "BenchModelFiles.h"
#include "BenchSummary.h"
#include "ModelFile.h"

namespace {

// A 10 mm block of its own width with `holes` through holes of about 1 mm.
ModelDocument Part(const std::wstring& path, int k, int holes) {
    ModelDocument part;
    part.path = path;
    ModelSketch outline;
    outline.rectangles.push_back({0.0, 0.0, 0.02 + 0.005 * k, 0.02});
    part.features.push_back(
        Sketched(L"Block", L"Boss", {{"Depth1", 0.01}, {"EndCondition1", LONG(0)}}, outline));
    for (int i = 0; i < holes; ++i) {
        ModelSketch at;
        at.origin = {0.005 + 0.006 * i, 0.01, 0.01};
        const double radius = 0.0005 + 0.0001 * k;
        at.circles.push_back({0.0, 0.0, radius});
        part.features.push_back(
            Sketched(L"Hole" + std::to_wstring(i + 1), L"SketchHole",
                     {{"Diameter", 2 * radius}, {"Depth", 0.01}, {"EndCondition", LONG(1)}}, at));
    }
    return part;
}

ModelDescription Flat(int components) {
    ModelDescription model;
    for (int k = 0; k < 4; ++k)
        model.documents.push_back(Part(L"C:\\bench\\P" + std::to_wstring(k) + L".krvprt", k, 2));
    ModelDocument top;
    top.path = L"C:\\bench\\Flat.krvasm";
    top.assembly = true;
    for (int i = 0; i < components; ++i) {
        ModelComponent c;
        c.name = L"P" + std::to_wstring(i % 4) + L"-" + std::to_wstring(i / 4 + 1);
        c.document = model.documents[size_t(i % 4)].path;
        top.components.push_back(c);
    }
    model.documents.push_back(top);
    model.main = top.path;
    return model;
}

// Level 1 is the main document; each level shows A-1, B-1 and the next level.
ModelDescription Nest(int levels, bool blocks) {
    ModelDescription model;
    std::vector<ModelComponent> parts;
    for (const wchar_t* name : {L"A", L"B"}) {
        ModelDocument part;
        if (blocks) part = Part(L"", name[0] == L'B', 0);
        part.path = std::wstring(L"C:\\bench\\") + name + L".krvprt";
        model.documents.push_back(part);
        ModelComponent c;
        c.name = std::wstring(name) + L"-1";
        c.document = part.path;
        parts.push_back(c);
    }
    AddNest(model, levels, parts);
    return model;
}

// Level 1 is the main document; each level shows only the next, the deepest the block.
ModelDescription Chain(int levels, bool) {
    ModelDescription model;
    model.documents.push_back(Part(L"C:\\bench\\Block.krvprt", 0, 0));
    AddNest(model, levels, {}, model.documents.front().path);
    return model;
}

// The chain with every document in `Default` and `Alt`, and each assembly's entry
// showing the component two levels below it (the level after next, or the block) in `Alt`.
ModelDescription ChainEntries(int levels, bool) {
    ModelDescription model = Chain(levels, false);
    for (ModelDocument& d : model.documents) {
        d.configurations = {L"Default", L"Alt"};
        if (!d.assembly || d.components.empty()) continue;
        const std::wstring below = d.components.front().document;
        const auto next = std::find_if(model.documents.begin(), model.documents.end(),
                                       [&](const ModelDocument& o) { return o.path == below; });
        if (next == model.documents.end() || next->components.empty()) continue;
        ModelNested entry;
        entry.component = d.components.front().name + L"/" + next->components.front().name;
        entry.configuration = L"Alt";
        d.nested.push_back(entry);
    }
    return model;
}

// Bytes of the component texts of a nest's rows (one row per part component): the
// path of names from the top, as the list holds it in wide characters.
double NestRowTextBytes(int levels) {
    double chars = 0, prefix = 0;
    for (int level = 1; level <= levels; ++level) {
        chars += 2 * (prefix + 3); // "A-1", "B-1" below the levels above
        prefix += double(("Sub" + std::to_string(level + 1) + "-1/").size());
    }
    return chars * sizeof(wchar_t);
}

BenchModelDir& TheFiles() {
    static BenchModelDir files("bench_assembly");
    return files;
}

// The file of a model of size n, written once.
const std::string& ModelPath(const std::string& key, ModelDescription (*make)(int, bool), int n,
                             bool option) {
    return TheFiles().Of(key, [&] { return WriteModelFile(make(n, option)); });
}

void BM_ApplyFlat(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::string row = "BM_ApplyFlat/" + std::to_string(n);
    RunKvsimRow(state, row,
                ModelPath(
                    "flat" + std::to_string(n), [](int c, bool) { return Flat(c); }, n, false),
                {"simplify", "--apply", "--kinds", "all"});
    state.counters["components"] = n;
}

void Nested(benchmark::State& state, bool blocks) {
    const int n = int(state.range(0));
    const std::string name = blocks ? "BM_SimplifyNestRows" : "BM_SimplifyNest";
    const std::string key = (blocks ? "rows" : "nest") + std::to_string(n);
    RunKvsimRow(state, name + "/" + std::to_string(n), ModelPath(key, Nest, n, blocks),
                {"simplify", "--factor", "1"});
    state.counters["levels"] = n;
}

void BM_SimplifyNest(benchmark::State& state) {
    Nested(state, false);
}

void BM_SimplifyNestRows(benchmark::State& state) {
    Nested(state, true);
}

void BM_ApplyChain(benchmark::State& state) {
    const int n = int(state.range(0));
    RunKvsimRow(state, "BM_ApplyChain/" + std::to_string(n), ModelPath("chain" + std::to_string(n), Chain, n, false),
                {"simplify", "--factor", "1", "--apply"});
    state.counters["levels"] = n;
}

void BM_TreeChainEntries(benchmark::State& state) {
    const int n = int(state.range(0));
    RunKvsimRow(state, "BM_TreeChainEntries/" + std::to_string(n),
                ModelPath("entries" + std::to_string(n), ChainEntries, n, false), {"tree"}, 600);
    state.counters["levels"] = n;
}

// The smallest size of each row is the smoke run's.
BENCHMARK(BM_ApplyFlat)
    ->Arg(24)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyNest)
    ->Arg(12)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyChain)
    ->Arg(12)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeChainEntries)
    ->Arg(12)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyNestRows)
    ->Arg(12)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    if (summary.Has("BM_ApplyFlat/20000"))
        std::printf("BM_ApplyFlat/20000: %.3f s CPU (median; target < 3 s)\n",
                    summary.MedianReal("BM_ApplyFlat/20000"));
    PrintTimeRatio(summary, "BM_ApplyFlat", 5000, 20000, "target <= 5");
    PrintTimeRatio(summary, "BM_ApplyFlat", 2500, 5000, "for reference");
    if (summary.Has("BM_SimplifyNest/4000"))
        std::printf("BM_SimplifyNest/4000: peak memory added %.0f MB (median; target < 300 MB)\n",
                    MedianPeak("BM_SimplifyNest/4000"));
    PrintPeakRatio(summary, "BM_SimplifyNest", 1000, 4000, "linear gives 4");
    PrintTimeRatio(summary, "BM_SimplifyNest", 1000, 4000, "for reference");
    for (int n : {1000, 2000})
        if (summary.Has(BenchRowOf("BM_SimplifyNestRows", n)))
            std::printf(
                "BM_SimplifyNestRows/%d: peak memory added %.0f MB; the rows' component texts alone %.0f MB "
                "(for reference)\n",
                n, MedianPeak(BenchRowOf("BM_SimplifyNestRows", n)), NestRowTextBytes(n) / (1 << 20));
    PrintPeakRatio(summary, "BM_SimplifyNestRows", 1000, 2000, "the rows' texts give 4");
    PrintTimeRatio(summary, "BM_ApplyChain", 1000, 2000, "target <= 4.5");
    PrintPeakRatio(summary, "BM_ApplyChain", 1000, 2000, "for reference");
    PrintRunTime(summary, "BM_TreeChainEntries/1000", "target < 10 s");
    PrintTimeRatio(summary, "BM_TreeChainEntries", 500, 1000, "target <= 4.5");
    PrintTimeRatio(summary, "BM_TreeChainEntries", 250, 500, "for reference");
    benchmark::Shutdown();
    return 0;
}
