// Rounds and bevels that follow the part's tools, as users draw such parts: a 5 mm plate
// with tools on a 6 mm pitch (3 x 3 studs 2 high, pockets 1.5 deep, through holes of
// 2 or 1.5 mm), rounds of 0.3 to 0.5 mm and bevels of 0.4 mm. Each row opens the part
// (`tree`) or runs a Modify All on it, as kvsim runs them (BenchKvsimRuns.h: a process
// per run, its CPU time and the peak memory it added), the part of N cells:
//
// BM_HoleRimsTree/N: N holes (2 and 1.5 mm by turns), each followed by a round of its
// top rim (0.5 and 0.3 mm), `tree` (also at 800).
// BM_HoleRimsModify/N: the same, `modify SketchHole set diameter=2.2`.
// BM_HolesBevelStudsTree/N: N holes of 1.5 mm, a bevel of the plate's top front edge that
// reads the whole shape (distance and angle), then N studs each followed by a 0.5 mm
// round of its four top edges, `tree`.
// BM_StudRoundHoleDepth/N, BM_StudRoundHoleRadius/N: N studs each followed by a 0.5 mm
// round of its top edges and a 1.5 mm hole beside it; `modify Boss depth < 3 set
// depth=2.5` (every stud), `modify Fillet set radius=0.4`.
// BM_PocketRoundDepth/N, BM_PocketRoundRadius/N: N pockets 3 x 3 each followed by a
// 0.5 mm round of its floor edges; `modify Cut set depth=2`, `modify Fillet set radius=0.3`.
// BM_StudBevelModify/N: N studs each followed by a 0.4 mm bevel of its top edges, `modify
// Chamfer set distance=0.3`.
// BM_RandomTree/S/N, BM_RandomModify/S/N: a part of N cells made at random from seed S
// (RandomPart), `tree`, and a Modify All of a type the part holds, chosen by the seed.
//
// The summary prints, per row, the ratios of 4N to N (time and peak memory, medians of
// the repetitions) with the targets. Run at least three repetitions for figures, the
// rows one at a time on a machine otherwise idle where it can be had:
//   build/bench/bench_rounds --benchmark_repetitions=3 --benchmark_filter='BM_HoleRimsTree/(25|100)/'
// Size 4 (and the random part of seed 1 at 5 cells) is the smoke run's. A run stops after
// 600 s of CPU time (--cap_seconds=N: N) and its row reports "over". With --keep_models the model files stay
// (their folder is printed at the end), so that kvsim can run a case a row found; with
// --models_only too the rows only write them. With --kvsim=LABEL=PATH given for two kvsim
// programs (two builds), each row runs both by turns and a table gives their figures side
// by side (BenchKvsimRuns.h):
//   build/bench/bench_rounds --kvsim=before=../base/build/tools/kvsim/kvsim
//       --kvsim=after=build/tools/kvsim/kvsim --benchmark_filter='BM_HoleRimsTree/(25|100)/'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "BenchKvsimRuns.h"
#include "BenchModelFiles.h"
#include "BenchSummary.h"
#include "ModelFile.h"

namespace {

constexpr double kPitch = 0.006, kPlate = 0.005, kHalf = 0.0015, kHigh = 0.002, kPocket = 0.0015;
long capSeconds = 600; // --cap_seconds=N

// A cell's lower left corner.
std::array<double, 2> Cell(int i, int n) {
    const int side = int(std::ceil(std::sqrt(double(n))));
    return {(i % side) * kPitch, (i / side) * kPitch};
}

// Points on the four edges of a square of half side h about (x, y) at height z.
HsLocators SquareEdges(double x, double y, double h, double z) {
    return {{kvSelEdge, {x + h, y, z}},
            {kvSelEdge, {x - h, y, z}},
            {kvSelEdge, {x, y + h, z}},
            {kvSelEdge, {x, y - h, z}}};
}

ModelDocument Plate(int n) {
    return GridPlate(n, kPitch, kPlate, L"C:\\bench\\Rounds.krvprt");
}

ModelFeature Stud(const std::wstring& name, double x, double y, double half, double z, double high) {
    return Extruded(name, L"Boss", {x - half, y - half, x + half, y + half}, z, high);
}

ModelFeature Pocket(const std::wstring& name, double x, double y) {
    return Extruded(name, L"Cut", {x - kHalf, y - kHalf, x + kHalf, y + kHalf}, kPlate, kPocket);
}

// A bevel of a distance and 45 degrees: the step reads the whole shape.
ModelFeature AngleBevel(const std::wstring& name, double size, const HsLocators& edges) {
    ModelFeature f;
    f.name = name;
    f.type = L"Chamfer";
    f.values = {{"Type", LONG(1)}, {"Distance0", size}, {"Angle", M_PI / 4}, {"ListA", edges}};
    return f;
}

// Gives each of the part's n cells its features: add(features, x0, y0, i, k) with the
// cell's lower left corner, its index and its number as a name's suffix.
template <class Add> void EachCell(ModelDocument& part, int n, Add add) {
    for (int i = 0; i < n; ++i) {
        const auto [x0, y0] = Cell(i, n);
        add(part.features, x0, y0, i, std::to_wstring(i + 1));
    }
}

using Features = std::vector<ModelFeature>;

std::string HoleRims(int n) {
    ModelDocument part = Plate(n);
    EachCell(part, n, [](Features& f, double x0, double y0, int i, const std::wstring& k) {
        const double x = x0 + kPitch / 2, y = y0 + kPitch / 2, d = i % 2 ? 0.0015 : 0.002;
        f.push_back(ThroughHole(L"Hole" + k, x, y, kPlate, d, kPlate));
        f.push_back(
            EdgeFeature(L"Round" + k, true, i % 2 ? 0.0003 : 0.0005, {{kvSelEdge, {x + d / 2, y, kPlate}}}));
    });
    return FileOf(part);
}

// A 1.5 mm hole in the cell's far corner, beside a stud that stands in its near one.
ModelFeature HoleBeside(const std::wstring& k, double x0, double y0) {
    return ThroughHole(L"Hole" + k, x0 + 0.005, y0 + 0.005, kPlate, 0.0015, kPlate);
}

// A stud in the cell's near corner followed by a round of its top edges.
void StudRounded(Features& f, double x0, double y0, const std::wstring& k) {
    const double x = x0 + 0.0025, y = y0 + 0.0025;
    f.push_back(Stud(L"Stud" + k, x, y, kHalf, kPlate, kHigh));
    f.push_back(EdgeFeature(L"Round" + k, true, 0.0005, SquareEdges(x, y, kHalf, kPlate + kHigh)));
}

std::string HolesBevelStuds(int n) {
    ModelDocument part = Plate(n);
    const double side = std::ceil(std::sqrt(double(n))) * kPitch;
    EachCell(part, n, [](Features& f, double x0, double y0, int, const std::wstring& k) {
        f.push_back(HoleBeside(k, x0, y0));
    });
    part.features.push_back(AngleBevel(L"Bevel1", 0.0004, {{kvSelEdge, {side / 2, 0.0, kPlate}}}));
    EachCell(part, n, [](Features& f, double x0, double y0, int, const std::wstring& k) {
        StudRounded(f, x0, y0, k);
    });
    return FileOf(part);
}

std::string StudRoundHole(int n) {
    ModelDocument part = Plate(n);
    EachCell(part, n, [](Features& f, double x0, double y0, int, const std::wstring& k) {
        StudRounded(f, x0, y0, k);
        f.push_back(HoleBeside(k, x0, y0));
    });
    return FileOf(part);
}

std::string PocketRound(int n) {
    ModelDocument part = Plate(n);
    EachCell(part, n, [](Features& f, double x0, double y0, int, const std::wstring& k) {
        const double x = x0 + kPitch / 2, y = y0 + kPitch / 2;
        f.push_back(Pocket(L"Pocket" + k, x, y));
        f.push_back(EdgeFeature(L"Round" + k, true, 0.0005, SquareEdges(x, y, kHalf, kPlate - kPocket)));
    });
    return FileOf(part);
}

std::string StudBevel(int n) {
    ModelDocument part = Plate(n);
    EachCell(part, n, [](Features& f, double x0, double y0, int, const std::wstring& k) {
        const double x = x0 + kPitch / 2, y = y0 + kPitch / 2;
        f.push_back(Stud(L"Stud" + k, x, y, kHalf, kPlate, kHigh));
        f.push_back(EdgeFeature(L"Bevel" + k, false, 0.0004, SquareEdges(x, y, kHalf, kPlate + kHigh)));
    });
    return FileOf(part);
}

// A point on the rim of a hole of diameter d about (x, y) at height z, half way between the
// bore's seam and the quarters: a stud made taller moves the rim it is on up, and the point
// then finds the rim, not the seam.
HsLocators RimAt(double x, double y, double d, double z) {
    const double r = d / 2 * std::cos(M_PI / 4);
    return {{kvSelEdge, {x + r, y + r, z}}};
}

// The Modify Alls the random parts choose from, each with the type it modifies.
struct Command {
    const wchar_t* type;
    std::vector<std::string> args;
};

const std::vector<Command>& RandomCommands() {
    static const std::vector<Command> commands{
        {L"SketchHole", {"modify", "SketchHole", "set", "diameter=1.8"}},
        {L"Fillet", {"modify", "Fillet", "set", "radius=0.4"}},
        {L"Cut", {"modify", "Cut", "set", "depth=2"}},
        {L"Boss", {"modify", "Boss", "depth", "<", "3", "set", "depth=2.5"}},
        {L"Chamfer", {"modify", "Chamfer", "distance", ">", "0", "set", "distance=0.3"}},
    };
    return commands;
}

// A part of n cells, each a stud, a pocket or a hole; some have a second tool stacked on
// the first (a small stud on a stud, a hole through a stud from below, a hole through a
// pocket's floor), and most are followed by a round or bevel, after the first tool or the
// second: of the edges of the tool before it, of a rim (a stud's foot, a pocket's top, a
// hole's bottom) or of one of the plate's edges (four that share no corner). A fifth of
// the bevels take a distance and an angle, which reads the whole shape. The Modify All
// is the seed's of those whose type the part holds (a two-distance bevel for Chamfer: the
// search for a distance lists those only).
std::string RandomPart(int seed, int n, Command* modify) {
    std::mt19937 random(unsigned(seed) * 7919u + unsigned(n));
    auto chance = [&random](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    ModelDocument part = Plate(n);
    const double side = std::ceil(std::sqrt(double(n))) * kPitch;
    std::vector<HsLocators> plateEdges{{{kvSelEdge, {side / 2, 0.0, kPlate}}},
                                       {{kvSelEdge, {side / 2, side, kPlate}}},
                                       {{kvSelEdge, {0.0, side / 2, 0.0}}},
                                       {{kvSelEdge, {side, side / 2, 0.0}}}};
    std::shuffle(plateEdges.begin(), plateEdges.end(), random);
    std::vector<std::wstring> types;
    int counts[3] = {0, 0, 0}; // studs, pockets, holes
    int edges = 0, bevelsByDistance = 0;
    auto add = [&](ModelFeature f) {
        types.push_back(f.type);
        part.features.push_back(std::move(f));
    };
    for (int i = 0; i < n; ++i) {
        const auto [x0, y0] = Cell(i, n);
        const double x = x0 + kPitch / 2, y = y0 + kPitch / 2;
        const int kind = pick(3);
        const std::wstring k = std::to_wstring(++counts[kind]);
        // The edges the round or bevel may take after the first tool, and after the second.
        HsLocators own, rim, ownStacked;
        if (kind == 0) {
            add(Stud(L"Stud" + k, x, y, kHalf, kPlate, kHigh));
            own = SquareEdges(x, y, kHalf, kPlate + kHigh);
            rim = SquareEdges(x, y, kHalf, kPlate);
        } else if (kind == 1) {
            add(Pocket(L"Pocket" + k, x, y));
            own = SquareEdges(x, y, kHalf, kPlate - kPocket);
            rim = SquareEdges(x, y, kHalf, kPlate);
        } else {
            const double d = chance(0.5) ? 0.002 : 0.0015;
            add(ThroughHole(L"Hole" + k, x, y, kPlate, d, kPlate));
            own = RimAt(x, y, d, kPlate);
            rim = RimAt(x, y, d, 0.0);
        }
        const bool stacked = kind != 2 && chance(0.3);
        const bool edgeAfterStacked = stacked && chance(0.5);
        auto edgeFeature = [&](const HsLocators& ownEdges) {
            if (!chance(0.7)) return;
            const int target = pick(4); // own edges twice as often as a rim or the plate's edge
            const HsLocators* on = target <= 1 ? &ownEdges : target == 2 ? &rim : nullptr;
            if (!on && plateEdges.empty()) on = &ownEdges;
            HsLocators plateEdge;
            if (!on) {
                plateEdge = plateEdges.back();
                plateEdges.pop_back();
                on = &plateEdge;
            }
            const std::wstring e = std::to_wstring(++edges);
            if (chance(0.6)) {
                add(EdgeFeature(L"Round" + e, true, 0.0003 + 0.0001 * pick(3), *on));
            } else if (chance(0.2)) {
                add(AngleBevel(L"Bevel" + e, 0.0004, *on));
            } else {
                add(EdgeFeature(L"Bevel" + e, false, 0.0004, *on));
                ++bevelsByDistance;
            }
        };
        if (!edgeAfterStacked) edgeFeature(own);
        if (stacked && kind == 0 && chance(0.5)) {
            add(Stud(L"Stud" + k + L"Top", x, y, kHalf / 2, kPlate + kHigh, kHigh / 2));
            ownStacked = SquareEdges(x, y, kHalf / 2, kPlate + kHigh * 1.5);
        } else if (stacked) {
            const double d = kind == 0 ? 0.0015 : 0.001;
            add(ThroughHole(L"Hole" + k + (kind == 0 ? L"Stud" : L"Floor"), x, y,
                            kind == 0 ? 0.0 : kPlate - kPocket, d, kPlate, kind == 0));
            ownStacked = RimAt(x, y, d, kind == 0 ? kPlate + kHigh : kPlate - kPocket);
        }
        if (edgeAfterStacked) edgeFeature(ownStacked);
    }
    std::vector<const Command*> held;
    for (const Command& c : RandomCommands())
        if (std::count(types.begin(), types.end(), c.type) > 0 &&
            (c.type != std::wstring(L"Chamfer") || bevelsByDistance))
            held.push_back(&c);
    if (modify && !held.empty()) *modify = *held[size_t(seed) % held.size()];
    return FileOf(part);
}

BenchModelDir& Files() {
    static BenchModelDir files("bench_rounds");
    return files;
}

// --models_only: the rows write their model files and run nothing (with --keep_models).
bool& ModelsOnly() {
    static bool only = false;
    return only;
}

void RunRow(benchmark::State& state, const std::string& row, const std::string& file,
            const std::vector<std::string>& command) {
    if (ModelsOnly()) {
        for (auto _ : state)
            state.SkipWithError("model file written, not run");
        return;
    }
    RunKvsimRow(state, row, file, command, capSeconds);
}

// Runs the command on the part of N cells that make gives.
void RunSized(benchmark::State& state, const char* row, std::string (*make)(int),
              const std::vector<std::string>& command) {
    const int n = int(state.range(0));
    const std::string key = std::string(row) + std::to_string(n);
    RunRow(state, BenchRowOf(row, n), Files().Of(key, [&] { return make(n); }), command);
    state.counters["cells"] = n;
}

const std::vector<std::string> kTree{"tree"};

void BM_HoleRimsTree(benchmark::State& s) {
    RunSized(s, "BM_HoleRimsTree", HoleRims, kTree);
}
void BM_HoleRimsModify(benchmark::State& s) {
    RunSized(s, "BM_HoleRimsModify", HoleRims, {"modify", "SketchHole", "set", "diameter=2.2"});
}
void BM_HolesBevelStudsTree(benchmark::State& s) {
    RunSized(s, "BM_HolesBevelStudsTree", HolesBevelStuds, kTree);
}
void BM_StudRoundHoleDepth(benchmark::State& s) {
    RunSized(s, "BM_StudRoundHoleDepth", StudRoundHole,
             {"modify", "Boss", "depth", "<", "3", "set", "depth=2.5"});
}
void BM_StudRoundHoleRadius(benchmark::State& s) {
    RunSized(s, "BM_StudRoundHoleRadius", StudRoundHole, {"modify", "Fillet", "set", "radius=0.4"});
}
void BM_PocketRoundDepth(benchmark::State& s) {
    RunSized(s, "BM_PocketRoundDepth", PocketRound, {"modify", "Cut", "set", "depth=2"});
}
void BM_PocketRoundRadius(benchmark::State& s) {
    RunSized(s, "BM_PocketRoundRadius", PocketRound, {"modify", "Fillet", "set", "radius=0.3"});
}
void BM_StudBevelModify(benchmark::State& s) {
    RunSized(s, "BM_StudBevelModify", StudBevel, {"modify", "Chamfer", "set", "distance=0.3"});
}

// The random part of the row's seed and size: `tree`, or its Modify All.
void Random(benchmark::State& state, bool modify) {
    const int seed = int(state.range(0)), n = int(state.range(1));
    const std::string row =
        std::string(modify ? "BM_RandomModify/" : "BM_RandomTree/") + std::to_string(seed);
    Command command{L"", kTree};
    const std::string bytes = RandomPart(seed, n, modify ? &command : nullptr);
    const std::string& file =
        Files().Of("random" + std::to_string(seed) + "-" + std::to_string(n), [&bytes] { return bytes; });
    RunRow(state, BenchRowOf(row, n), file, command.args);
    state.counters["cells"] = n;
}

void BM_RandomTree(benchmark::State& s) {
    Random(s, false);
}
void BM_RandomModify(benchmark::State& s) {
    Random(s, true);
}

constexpr int kSeeds = 6;
constexpr int kRandomSmall = 20, kRandomLarge = 80;

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {4, 25, 100, 400})
        b->Arg(n);
}

void RandomSizes(benchmark::internal::Benchmark* b) {
    b->Args({1, 5});
    for (int seed = 1; seed <= kSeeds; ++seed)
        for (int n : {kRandomSmall, kRandomLarge})
            b->Args({seed, n});
}

#define ROUNDS_ROW(row)                                                                                      \
    BENCHMARK(row)->Apply(Sizes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
ROUNDS_ROW(BM_HoleRimsTree)->Arg(800);
ROUNDS_ROW(BM_HolesBevelStudsTree);
ROUNDS_ROW(BM_HoleRimsModify);
ROUNDS_ROW(BM_StudRoundHoleDepth);
ROUNDS_ROW(BM_StudRoundHoleRadius);
ROUNDS_ROW(BM_PocketRoundDepth);
ROUNDS_ROW(BM_PocketRoundRadius);
ROUNDS_ROW(BM_StudBevelModify);
#define RANDOM_ROW(row)                                                                                      \
    BENCHMARK(row)->Apply(RandomSizes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
RANDOM_ROW(BM_RandomTree);
RANDOM_ROW(BM_RandomModify);

void Ratios(const BenchSummary& s, const std::string& row, int small, int large, const char* timeTarget,
            const char* peakTarget) {
    PrintTimeRatio(s, row, small, large, timeTarget);
    PrintPeakRatio(s, row, small, large, peakTarget);
}

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    if (!BenchParsePrograms(argc, argv)) {
        std::fprintf(stderr, "bench_rounds: --kvsim=LABEL=PATH\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--keep_models")
            Files().Keep();
        else if (std::string(argv[i]) == "--models_only")
            ModelsOnly() = true;
        else if (std::string(argv[i]).rfind("--cap_seconds=", 0) == 0)
            capSeconds = std::atol(argv[i] + 14);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (const char* row : {"BM_HoleRimsTree", "BM_HolesBevelStudsTree"}) {
        Ratios(summary, row, 25, 100, "linear gives 4", "linear gives 4");
        Ratios(summary, row, 100, 400, "target <= 5", "target: under 300 MB at 400");
    }
    if (summary.Has("BM_HoleRimsTree/800"))
        std::printf("BM_HoleRimsTree/800: peak memory %.0f MB (median; target < 600 MB)\n",
                    MedianPeak("BM_HoleRimsTree/800"));
    for (const char* row : {"BM_HoleRimsModify", "BM_StudRoundHoleDepth", "BM_StudRoundHoleRadius",
                            "BM_PocketRoundDepth", "BM_PocketRoundRadius", "BM_StudBevelModify"}) {
        Ratios(summary, row, 25, 100, "linear gives 4", "linear gives 4");
        Ratios(summary, row, 100, 400, "target <= 6", "linear gives 4");
        PrintRunTime(summary, BenchRowOf(row, 100), "target < 20 s");
    }
    for (int seed = 1; seed <= kSeeds; ++seed)
        for (const char* row : {"BM_RandomTree/", "BM_RandomModify/"})
            Ratios(summary, row + std::to_string(seed), kRandomSmall, kRandomLarge, "linear gives 4",
                   "linear gives 4");
    PrintProgramTable(capSeconds);
    benchmark::Shutdown();
    return 0;
}
