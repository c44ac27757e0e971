// Opening a model as the command-line host does: read the model file, register its
// documents with the simulated host, open the main document (the part regenerates
// from its features, the assembly loads what its components show). The anchor is the
// same model at a tenth of its size: open time should grow about linearly.
//
// BM_OpenPlate/N: a 10 mm plate with N through holes of 6 mm on a 10 mm grid.
// BM_OpenNested/N: an assembly whose one component is a sub-assembly, nested N deep,
// down to a part. Each row opens once per repetition on a fresh host; the summary
// compares the medians of the repetitions (CPU time, the machine being shared) and
// prints the ratios between sizes with their targets. The repetitions of all rows run
// in random turns (see InitializeInterleaved).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchModelFiles.h"

namespace {

std::string PlateFile(int holes) {
    const int side = int(std::ceil(std::sqrt(double(holes))));
    const double pitch = 0.01, thickness = 0.01;
    ModelDocument part;
    part.path = L"C:\\bench\\Plate.krvprt";
    part.features.push_back(BaseBoss(L"Plate", side * pitch, side * pitch, thickness));
    for (int i = 0; i < holes; ++i) {
        ModelSketch at;
        at.origin = {(i % side + 0.5) * pitch, (i / side + 0.5) * pitch, thickness};
        at.circles.push_back({0.0, 0.0, 0.003});
        part.features.push_back(
            Sketched(L"Hole" + std::to_wstring(i + 1), L"SketchHole",
                     {{"Diameter", 0.006}, {"Depth", thickness}, {"EndCondition", LONG(1)}}, at));
    }
    return FileOf(part);
}

std::string NestedFile(int depth) {
    ModelDescription model;
    ModelDocument leaf;
    leaf.path = L"C:\\bench\\Leaf.krvprt";
    model.documents.push_back(leaf);
    AddNest(model, depth, {}, leaf.path);
    return WriteModelFile(model);
}

void BM_OpenPlate(benchmark::State& state) {
    OpenSized(state, PlateFile, "holes");
}

void BM_OpenNested(benchmark::State& state) {
    OpenSized(state, NestedFile, "levels");
}

// Size 10 is the smoke run's.
BENCHMARK(BM_OpenPlate)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNested)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    PrintRatio(summary, "BM_OpenPlate", 100, 1000, "target <= 12");
    PrintRatio(summary, "BM_OpenPlate", 1000, 4000, "linear gives 4");
    PrintTime(summary, "BM_OpenPlate/1000", "target < 5 s");
    PrintRatio(summary, "BM_OpenNested", 100, 1000, "linear gives 10");
    benchmark::Shutdown();
    return 0;
}
