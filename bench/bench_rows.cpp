// Parts built as users build them, with additions and removals in turn, opened as the
// command-line host opens them; and the volume-based simplification, which measures the
// part at a tree position before and after each candidate.
//
// BM_OpenBar/N: a bar 10 mm square with N cells of 10 mm, each with a pocket (a Cut
// 3 x 4 mm, 3 mm deep) and then a stud (a Boss 3 mm across, 2 mm high): 2N features
// in one row of additions and removals.
// BM_OpenMixed/N: a plate of N features in turns of a through hole, a pocket, a stud, a
// fillet on the last stud's rim, a hole and a chamfer on the last hole's rim; the
// fillets and chamfers read the shape, so the rows between them are short.
// BM_SimplifyByVolume/N: the volume-based collection of holes, fillets and chamfers
// (what `simplify --by-volume --kinds hole,fillet,chamfer` runs) on a plate of N
// through holes of 6 mm on a 10 mm grid, as just opened, at the page's factor (0.1).
// BM_SimplifyEdgesByVolume/N: the same on that plate followed by 14 edge features: 4
// rounds on its upright corners, 6 chamfers on top rims of holes, 2 rounds on bottom
// rims and 2 rounds on top edges.
// BM_OpenRounds/N, BM_SimplifyRoundsByVolume/N: opening, and the same collection on, a
// plate of N features in groups of a through hole, a slot beside it and a round on
// the hole's rim: the rounds are a third of the features.
//
// Each row runs once per repetition on a fresh host (made, opened and freed outside the
// timing for the simplification); the summary compares the medians of the repetitions
// (CPU time, the machine being shared) and prints the ratios between sizes with their
// targets. The repetitions of all rows run in random turns (see InitializeInterleaved).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchModelFiles.h"
#include "addin/nrqoxApp.h"
#include "model/modFeature.h"
#include "simplify/CollectSimplifiableFeatures.h"

namespace {

constexpr double kPitch = 0.01, kThickness = 0.01;

// An extrusion from the top of the part: a Boss up by depth, a Cut down by it.
ModelFeature OnTop(const std::wstring& name, const std::wstring& type, double depth,
                   const ModelSketch& profile) {
    ModelSketch sketch = profile;
    sketch.origin = {0.0, 0.0, kThickness};
    return Sketched(name, type, {{"Depth1", depth}, {"EndCondition1", LONG(0)}}, sketch);
}

ModelFeature Hole(const std::wstring& name, double x, double y) {
    ModelSketch at;
    at.origin = {x, y, kThickness};
    at.circles.push_back({0.0, 0.0, 0.003});
    return Sketched(name, L"SketchHole",
                    {{"Diameter", 0.006}, {"Depth", kThickness}, {"EndCondition", LONG(1)}}, at);
}

ModelFeature Round(const std::wstring& name, double radius, const HsLocator& edge) {
    ModelFeature fillet;
    fillet.name = name;
    fillet.type = L"Fillet";
    fillet.values = {{"Kind", LONG(0)}, {"Radius", radius}};
    fillet.values.Set("Items", HsLocators{edge});
    return fillet;
}

std::string BarFile(int pairs) {
    ModelDocument part;
    part.features.push_back(BaseBoss(L"Bar", pairs * kPitch, kPitch, kThickness));
    for (int i = 0; i < pairs; ++i) {
        const double x = i * kPitch;
        const std::wstring n = std::to_wstring(i + 1);
        ModelSketch pocket, stud;
        pocket.rectangles.push_back({x + 0.001, 0.003, x + 0.004, 0.007});
        stud.circles.push_back({x + 0.0075, 0.005, 0.0015});
        part.features.push_back(OnTop(L"Pocket" + n, L"Cut", 0.003, pocket));
        part.features.push_back(OnTop(L"Stud" + n, L"Boss", 0.002, stud));
    }
    return FileOf(part);
}

std::string MixedFile(int features) {
    const int side = int(std::ceil(std::sqrt(double(features))));
    ModelDocument part;
    part.features.push_back(BaseBoss(L"Plate", side * kPitch, side * kPitch, kThickness));
    std::vector<std::pair<double, double>> studs, holes;
    int cell = 0;
    for (int i = 0; i < features; ++i) {
        const std::wstring n = std::to_wstring(i + 1);
        const double x = (cell % side + 0.5) * kPitch, y = (cell / side + 0.5) * kPitch;
        switch (i % 6) {
        case 0:
        case 4:
            part.features.push_back(Hole(L"Hole" + n, x, y));
            holes.emplace_back(x, y);
            ++cell;
            break;
        case 1: {
            ModelSketch pocket;
            pocket.rectangles.push_back({x - 0.003, y - 0.002, x + 0.003, y + 0.002});
            part.features.push_back(OnTop(L"Pocket" + n, L"Cut", 0.003, pocket));
            ++cell;
            break;
        }
        case 2: {
            ModelSketch stud;
            stud.circles.push_back({x, y, 0.002});
            part.features.push_back(OnTop(L"Stud" + n, L"Boss", 0.003, stud));
            studs.emplace_back(x, y);
            ++cell;
            break;
        }
        case 3: {
            const auto [sx, sy] = studs.back();
            part.features.push_back(
                Round(L"Fillet" + n, 0.0005, HsLocator{kvSelEdge, {sx + 0.002, sy, kThickness + 0.003}}));
            break;
        }
        default: {
            const auto [hx, hy] = holes.back();
            ModelFeature chamfer;
            chamfer.name = L"Chamfer" + n;
            chamfer.type = L"Chamfer";
            chamfer.values = {{"Type", LONG(2)}, {"Distance0", 0.0005}, {"Distance1", 0.0005}};
            chamfer.values.Set("ListA", HsLocators{HsLocator{kvSelEdge, {hx + 0.003, hy, kThickness}}});
            part.features.push_back(chamfer);
            break;
        }
        }
    }
    return FileOf(part);
}

ModelDocument Plate(int holes) {
    const int side = int(std::ceil(std::sqrt(double(holes))));
    ModelDocument part;
    part.features.push_back(BaseBoss(L"Plate", side * kPitch, side * kPitch, kThickness));
    for (int i = 0; i < holes; ++i)
        part.features.push_back(
            Hole(L"Hole" + std::to_wstring(i + 1), (i % side + 0.5) * kPitch, (i / side + 0.5) * kPitch));
    return part;
}

std::string PlateFile(int holes) {
    return FileOf(Plate(holes));
}

// The plate of holes, then 4 rounds on its upright corners, 6 chamfers on top rims of
// holes spread over the plate, 2 rounds on bottom rims and 2 rounds on top edges.
std::string PlateEdgesFile(int holes) {
    ModelDocument part = Plate(holes);
    const int side = int(std::ceil(std::sqrt(double(holes))));
    const double size = side * kPitch;
    auto rim = [&](int hole, double z) {
        return HsLocator{kvSelEdge, {(hole % side + 0.5) * kPitch + 0.003, (hole / side + 0.5) * kPitch, z}};
    };
    const double corners[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    for (int c = 0; c < 4; ++c)
        part.features.push_back(Round(L"Corner" + std::to_wstring(c + 1), 0.002,
                                      {kvSelEdge, {corners[c][0], corners[c][1], kThickness / 2}}));
    for (int c = 0; c < 6; ++c) {
        ModelFeature chamfer;
        chamfer.name = L"Chamfer" + std::to_wstring(c + 1);
        chamfer.type = L"Chamfer";
        chamfer.values = {{"Type", LONG(2)}, {"Distance0", 0.0005}, {"Distance1", 0.0005}};
        chamfer.values.Set("ListA", HsLocators{rim(c * (holes - 1) / 5, kThickness)});
        part.features.push_back(chamfer);
    }
    for (int u = 0; u < 2; ++u)
        part.features.push_back(Round(L"Under" + std::to_wstring(u + 1), 0.0005, rim((2 * u + 1) * holes / 4, 0.0)));
    for (int e = 0; e < 2; ++e)
        part.features.push_back(
            Round(L"Corner" + std::to_wstring(e + 5), 0.001, {kvSelEdge, {size / 2, e * size, kThickness}}));
    return FileOf(part);
}

// Groups of a through hole, a slot beside it and a round on the hole's top rim, one
// group to a cell of the plate: the rounds are a third of the features.
std::string RoundsFile(int features) {
    const int groups = features / 3, side = int(std::ceil(std::sqrt(double(groups))));
    ModelDocument part;
    part.features.push_back(BaseBoss(L"Plate", side * kPitch, side * kPitch, kThickness));
    for (int g = 0; g < groups; ++g) {
        const std::wstring n = std::to_wstring(g + 1);
        const double x = (g % side + 0.5) * kPitch, y = (g / side + 0.5) * kPitch;
        ModelSketch at, slot;
        at.origin = {x - 0.002, y, kThickness};
        at.circles.push_back({0.0, 0.0, 0.002});
        part.features.push_back(Sketched(L"Hole" + n, L"SketchHole",
                                         {{"Diameter", 0.004}, {"Depth", kThickness}, {"EndCondition", LONG(1)}},
                                         at));
        slot.rectangles.push_back({x + 0.002, y - 0.003, x + 0.004, y + 0.003});
        part.features.push_back(OnTop(L"Slot" + n, L"Cut", 0.003, slot));
        part.features.push_back(Round(L"Round" + n, 0.0005, {kvSelEdge, {x, y, kThickness}}));
    }
    return FileOf(part);
}

void BM_OpenBar(benchmark::State& state) {
    OpenSized(state, BarFile, "pairs");
}

void BM_OpenMixed(benchmark::State& state) {
    OpenSized(state, MixedFile, "features");
}

class BenchApp : public nrqoxApp {
public:
    explicit BenchApp(IKvApp* host) { m_hostApp = host; }
};

void BM_OpenRounds(benchmark::State& state) {
    OpenSized(state, RoundsFile, "features");
}

// The volume-based collection on the part of the row's size.
void SimplifyByVolume(benchmark::State& state, std::string (*make)(int), const char* counter) {
    const std::string& bytes = ModelFileOf(make, int(state.range(0)));
    const CString kinds(L"Fillet,VarFillet,Chamfer,SketchHole,HoleWzd,");
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto fx = std::make_unique<HsFixture>();
        if (!OpenModel(*fx, state, bytes)) break;
        auto app = std::make_unique<BenchApp>(static_cast<IKvApp*>(&fx->App()));
        app->RefreshActiveDoc();
        nrAPSFeatureArray records;
        state.ResumeTiming();
        int error = 0;
        found = CollectSimplifiableFeatures(0.1, false, &kinds, 0, &records, &error, nullptr);
        state.PauseTiming();
        for (int i = 0; i < records.GetSize(); ++i) {
            delete records.GetAt(i)->GetModel();
            delete records.GetAt(i);
        }
        app.reset();
        fx.reset();
        HsAudit::Instance().Reset();
        state.ResumeTiming();
    }
    state.counters[counter] = double(state.range(0));
    state.counters["candidates"] = found;
}

void BM_SimplifyByVolume(benchmark::State& state) {
    SimplifyByVolume(state, PlateFile, "holes");
}

void BM_SimplifyEdgesByVolume(benchmark::State& state) {
    SimplifyByVolume(state, PlateEdgesFile, "holes");
}

void BM_SimplifyRoundsByVolume(benchmark::State& state) {
    SimplifyByVolume(state, RoundsFile, "features");
}

// Size 10 is the smoke run's.
BENCHMARK(BM_OpenBar)
    ->Arg(10)
    ->Arg(75)
    ->Arg(300)
    ->Arg(1200)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMixed)
    ->Arg(10)
    ->Arg(125)
    ->Arg(500)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyByVolume)
    ->Arg(10)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyEdgesByVolume)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRounds)->Arg(10)->Arg(600)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimplifyRoundsByVolume)
    ->Arg(10)
    ->Arg(600)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    PrintTime(summary, "BM_OpenBar/300", "target < 10 s");
    PrintRatio(summary, "BM_OpenBar", 75, 300, "linear gives 4");
    PrintRatio(summary, "BM_OpenBar", 300, 1200, "target <= 6");
    PrintRatio(summary, "BM_OpenMixed", 125, 500, "linear gives 4");
    PrintTime(summary, "BM_SimplifyByVolume/1000", "target < 30 s");
    PrintRatio(summary, "BM_SimplifyByVolume", 500, 1000, "linear gives 2");
    PrintRatio(summary, "BM_SimplifyByVolume", 1000, 2000, "target <= 2.5");
    PrintTime(summary, "BM_SimplifyEdgesByVolume/1000", "target < 10 s");
    PrintRatio(summary, "BM_SimplifyEdgesByVolume", 1000, 2000, "target <= 2.5");
    // kvsim opens the part before it measures: the two together against the open alone.
    if (summary.Has("BM_OpenRounds/600") && summary.Has("BM_SimplifyRoundsByVolume/600")) {
        const double open = summary.MedianCpu("BM_OpenRounds/600");
        const double measure = summary.MedianCpu("BM_SimplifyRoundsByVolume/600");
        std::printf("rounds a third, 600 features, open and by volume / open: %.2f (%.3f s + %.3f s / %.3f s CPU, "
                    "medians; target <= 3)\n",
                    (open + measure) / open, open, measure, open);
    }
    benchmark::Shutdown();
    return 0;
}
