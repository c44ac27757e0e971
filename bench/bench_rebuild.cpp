// Rebuilds of large parts as kvsim makes them: opening a plate of random holes, the
// same plate with rounds and bevels on hole rims, and modifying its holes through the
// add-in's command sheet (kvsim's modify command).
//
// BM_Open/N: a 10 mm plate with N through holes of random sizes (3 to 6 mm) at random
// places, apart from each other, read, registered and opened: one rebuild of the part.
// BM_OpenEdges/N: the same plate with 18 edge features after its holes (fillets and
// chamfers by turns, each on one or two hole rims found by locators), opened.
// BM_OpenEdgesBetween/N: the same, each edge feature right after the last hole it rounds.
// BM_ModifyOne/N: `modify SketchHole set diameter=2.5 --only HoleK` on the open plate
// (the page's search of all holes, the snapshot, the write with its rebuild).
// BM_ModifyAll/N: `modify SketchHole set diameter=2.5` on the open plate: every hole.
// BM_OpenStudRounds/N: a 5 mm plate with N square studs (3 x 3 x 2 mm on a pitch of
// 6 mm), each followed by a 0.5 mm round of its four top edges, opened.
// BM_ModifyAllEdges/N: `modify SketchHole set diameter=2.2` of every hole of a plate of N
// 3 mm through holes on a jittered grid, followed by rounds of its four upright corners
// and bevels on the top rims of its last six holes.
//
// Each row makes its host and opens its part outside the timing where the row times
// a command. The summary compares the medians of the repetitions (CPU time, the
// machine being shared) and prints the ratios with their targets. The repetitions of
// all rows run in random turns (see InitializeInterleaved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BenchModelFiles.h"
#include "BenchSummary.h"
#include "KvsimArgs.h"
#include "KvsimCommands.h"
#include "KvsimSession.h"

namespace {

constexpr double kThickness = 0.01;
constexpr int kEdgeFeatures = 18;
constexpr double kGridThickness = 0.005;

struct Hole {
    double x, y, r;
};

// Random holes at least 1.5 mm apart, on a square plate of about 1.6 cm^2 a hole.
std::vector<Hole> RandomHoles(int n, double side) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.0015, 0.003), place(0.004, side - 0.004);
    const double cell = 0.01;
    std::map<std::pair<int, int>, std::vector<Hole>> grid;
    std::vector<Hole> holes;
    while (int(holes.size()) < n) {
        const Hole h{place(random), place(random), radius(random)};
        const int gx = int(h.x / cell), gy = int(h.y / cell);
        bool apart = true;
        for (int dx = -1; dx <= 1 && apart; ++dx)
            for (int dy = -1; dy <= 1 && apart; ++dy)
                for (const Hole& o : grid[{gx + dx, gy + dy}])
                    if (std::hypot(o.x - h.x, o.y - h.y) < o.r + h.r + 0.0015) apart = false;
        if (!apart) continue;
        grid[{gx, gy}].push_back(h);
        holes.push_back(h);
    }
    return holes;
}

enum class Edges { None, After, Between };

// Fillets and chamfers by turns on the rims of holes picked at random (one or two
// each, top or bottom rim); with Between, each right after the last hole it rounds.
std::string PlateFile(int n, Edges edges) {
    const double side = std::max(0.05, std::sqrt(double(n)) * 0.0125);
    const std::vector<Hole> holes = RandomHoles(n, side);
    ModelDocument part;
    part.path = L"C:\\bench\\Plate.krvprt";
    part.features.push_back(BaseBoss(L"Plate", side, side, kThickness));
    std::vector<ModelFeature> holeFeatures;
    for (int i = 0; i < n; ++i) {
        holeFeatures.push_back(ThroughHole(L"Hole" + std::to_wstring(i + 1), holes[i].x, holes[i].y,
                                           kThickness, 2 * holes[i].r, kThickness));
    }
    std::vector<int> picks(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        picks[size_t(i)] = i;
    std::shuffle(picks.begin(), picks.end(), std::mt19937(11));
    const int count = edges == Edges::None ? 0 : std::min(kEdgeFeatures, n / 2);
    std::vector<std::vector<ModelFeature>> after(static_cast<size_t>(n));
    size_t next = 0;
    for (int e = 0; e < count; ++e) {
        HsLocators rims;
        int last = 0;
        for (int j = 0; j < (e % 3 == 0 ? 2 : 1); ++j) {
            const int at = picks[next++];
            const Hole& h = holes[size_t(at)];
            rims.push_back({kvSelEdge, {h.x + h.r, h.y, next % 4 ? kThickness : 0.0}});
            last = std::max(last, at);
        }
        ModelFeature f;
        if (e % 2 == 0) {
            f.name = L"Fillet" + std::to_wstring(e / 2 + 1);
            f.type = L"Fillet";
            f.values = {{"Kind", LONG(0)}, {"Radius", 0.0005}, {"Items", rims}};
        } else {
            f.name = L"Chamfer" + std::to_wstring(e / 2 + 1);
            f.type = L"Chamfer";
            f.values = {{"Type", LONG(18)}, {"Distance0", 0.0005}, {"ListA", rims}};
        }
        after[size_t(edges == Edges::Between ? last : n - 1)].push_back(f);
    }
    for (int i = 0; i < n; ++i) {
        part.features.push_back(holeFeatures[size_t(i)]);
        for (ModelFeature& f : after[size_t(i)])
            part.features.push_back(std::move(f));
    }
    return FileOf(part);
}

std::string StudRoundsFile(int n) {
    constexpr double pitch = 0.006, half = 0.0015, high = 0.002;
    ModelDocument part = GridPlate(n, pitch, kGridThickness, L"C:\\bench\\Grid.krvprt");
    const int side = int(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        const std::wstring k = std::to_wstring(i + 1);
        const double x = (i % side + 0.5) * pitch, y = (i / side + 0.5) * pitch, z = kGridThickness + high;
        part.features.push_back(
            Extruded(L"Stud" + k, L"Boss", {x - half, y - half, x + half, y + half}, kGridThickness, high));
        const HsLocators top{{kvSelEdge, {x + half, y, z}},
                             {kvSelEdge, {x - half, y, z}},
                             {kvSelEdge, {x, y + half, z}},
                             {kvSelEdge, {x, y - half, z}}};
        part.features.push_back(EdgeFeature(L"Round" + k, true, 0.0005, top));
    }
    return FileOf(part);
}

std::string HolesEdgesFile(int n) {
    constexpr double pitch = 0.008, radius = 0.0015;
    ModelDocument part = GridPlate(n, pitch, kGridThickness, L"C:\\bench\\Grid.krvprt");
    const int side = int(std::ceil(std::sqrt(double(n))));
    const double length = side * pitch;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> jitter(-0.001, 0.001);
    std::vector<std::pair<double, double>> holes;
    for (int i = 0; i < n; ++i) {
        const double x = (i % side + 0.5) * pitch + jitter(random),
                     y = (i / side + 0.5) * pitch + jitter(random);
        part.features.push_back(
            ThroughHole(L"Hole" + std::to_wstring(i + 1), x, y, kGridThickness, 2 * radius, kGridThickness));
        holes.emplace_back(x, y);
    }
    const double corners[4][2] = {{0, 0}, {length, 0}, {0, length}, {length, length}};
    for (int c = 0; c < 4; ++c)
        part.features.push_back(
            EdgeFeature(L"Round" + std::to_wstring(c + 1), true, 0.001,
                        {{kvSelEdge, {corners[c][0], corners[c][1], kGridThickness / 2}}}));
    for (int b = 0; b < 6 && b < n; ++b) {
        const auto [x, y] = holes[holes.size() - 1 - size_t(b)];
        part.features.push_back(EdgeFeature(L"Bevel" + std::to_wstring(b + 1), false, 0.0005,
                                            {{kvSelEdge, {x + radius, y, kGridThickness}}}));
    }
    return FileOf(part);
}

template <Edges kind> std::string PlateOf(int n) {
    return PlateFile(n, kind);
}

void BM_Open(benchmark::State& state) {
    OpenSized(state, PlateOf<Edges::None>, "holes");
}

void BM_OpenEdges(benchmark::State& state) {
    OpenSized(state, PlateOf<Edges::After>, "holes");
}

void BM_OpenEdgesBetween(benchmark::State& state) {
    OpenSized(state, PlateOf<Edges::Between>, "holes");
}

void BM_OpenStudRounds(benchmark::State& state) {
    OpenSized(state, StudRoundsFile, "studs");
}

// kvsim's modify command on the part of N holes make gives, opened with the add-in
// started outside the timing.
void Modify(benchmark::State& state, bool one, std::string (*make)(int) = PlateOf<Edges::None>,
            const char* diameter = "2.5") {
    const int n = int(state.range(0));
    ModelDescription model;
    std::string reason;
    if (!ReadModelFile(ModelFileOf(make, n), model, reason)) state.SkipWithError(reason.c_str());
    KvsimCommand command;
    command.name = "modify";
    command.type = "SketchHole";
    command.sets = {{"diameter", diameter}};
    if (one) command.only = {"Hole" + std::to_string(n / 2)};
    for (auto _ : state) {
        state.PauseTiming();
        std::ostringstream out, err;
        auto session = std::make_unique<KvsimSession>(KvsimOptions(), out, err);
        if (!session->StartAddin(KVSIM_ADDIN_DIR) || !session->OpenModel(model)) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        state.ResumeTiming();
        const bool done = RunKvsimCommand(*session, command);
        state.PauseTiming();
        if (!done) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        session.reset();
        HsAudit::Instance().Reset();
        state.ResumeTiming();
    }
    state.counters["holes"] = n;
}

void BM_ModifyOne(benchmark::State& state) {
    Modify(state, true);
}

void BM_ModifyAll(benchmark::State& state) {
    Modify(state, false);
}

void BM_ModifyAllEdges(benchmark::State& state) {
    Modify(state, false, HolesEdgesFile, "2.2");
}

// Size 20 is the smoke run's.
BENCHMARK(BM_Open)->Arg(20)->Arg(100)->Arg(200)->Arg(2000)->Arg(4000)->Iterations(1)->Repetitions(5)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_OpenEdges)->Arg(20)->Arg(4000)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEdgesBetween)
    ->Arg(20)
    ->Arg(4000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyOne)
    ->Arg(20)
    ->Arg(100)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyAll)
    ->Arg(20)
    ->Arg(100)
    ->Arg(200)
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStudRounds)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyAllEdges)
    ->Arg(20)
    ->Arg(100)
    ->Arg(400)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

double Median(const BenchSummary& r, const std::string& row, int n) {
    const std::string name = row + "/" + std::to_string(n);
    return r.Has(name) ? r.MedianCpu(name) : 0.0;
}

// b / (scale * a), when both rows ran.
void Ratio(const BenchSummary& r, const std::string& rowB, int b, const std::string& rowA, int a,
           double scale, const char* what, const char* target) {
    const double tb = Median(r, rowB, b), ta = Median(r, rowA, a);
    if (tb <= 0 || ta <= 0) return;
    std::printf("%s: %.2f (%s/%d %.3f s, %s/%d %.3f s CPU, medians; %s)\n", what, tb / (scale * ta),
                rowB.c_str(), b, tb, rowA.c_str(), a, ta, target);
}

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    Ratio(summary, "BM_OpenEdges", 4000, "BM_Open", 4000, 1, "edge features, 4000 holes", "target <= 2");
    Ratio(summary, "BM_OpenEdgesBetween", 4000, "BM_Open", 4000, 1,
          "edge features between the holes, 4000 holes", "target <= 2");
    for (int n : {200, 2000})
        Ratio(summary, "BM_ModifyOne", n, "BM_Open", n, 1,
              ("one modify / one rebuild, " + std::to_string(n) + " holes").c_str(), "target <= 1.3");
    for (int n : {100, 200})
        Ratio(summary, "BM_ModifyAll", n, "BM_ModifyOne", n, n,
              ("modify all / N modifies, " + std::to_string(n) + " holes").c_str(), "target <= 1");
    Ratio(summary, "BM_ModifyAll", 200, "BM_ModifyAll", 100, 1, "modify all 200/100",
          "a rebuild linear in the holes gives 4");
    Ratio(summary, "BM_ModifyAll", 1000, "BM_ModifyAll", 250, 1, "modify all 1000/250",
          "target <= 6; a rebuild linear in the holes gives 16, one that costs the group it changes 4");
    PrintTime(summary, "BM_ModifyAll/1000", "target < 30 s");
    Ratio(summary, "BM_Open", 2000, "BM_Open", 200, 1, "open 2000/200", "linear gives 10");
    Ratio(summary, "BM_OpenStudRounds", 400, "BM_OpenStudRounds", 100, 1, "studs with rounds 400/100",
          "target <= 5");
    PrintTime(summary, "BM_OpenStudRounds/400", "target < 10 s");
    Ratio(summary, "BM_ModifyAllEdges", 400, "BM_ModifyAllEdges", 100, 1,
          "modify all with edge features 400/100", "target <= 6");
    PrintTime(summary, "BM_ModifyAllEdges/400", "target < 30 s");
    benchmark::Shutdown();
    return 0;
}
