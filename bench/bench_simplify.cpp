// The automatic simplification on blocks with N small features (through holes), beside
// the same volume-based collection on a host that regenerates from scratch at every
// tree positioning (at N up to 25: its modelling steps grow with N^2).
//
// BM_SizeDriver: the size-based driver (hole factor 1.0, every hole a candidate).
// BM_VolumeCollection / BM_VolumeCollectionFromScratch: the volume-based collection of
// the holes at factor 0.1, each run on the block as just opened (the host keeps the
// shapes a run made, so a second run on the same part would cost it nothing). Counters
// per run: candidates, positionings (tree positionings), and the kernel work the host
// did: steps (modelling steps run), cuts (Booleans of cuts the steps owed), volumes
// (mass properties evaluated), kernel (their sum). After the run the ratios 100/25
// (25/10 from scratch) are printed with their targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "hostsim/HsFixture.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"
#include "model/modFeature.h"
#include "simplify/AutoPartSimplification.h"
#include "simplify/CollectSimplifiableFeatures.h"

namespace {

class BenchApp : public nrqoxApp {
public:
    explicit BenchApp(IKvApp* host) { m_hostApp = host; }
};

// A block of N holes, open, active and wrapped by the add-in.
struct Block {
    explicit Block(int n, bool incremental) {
        part = HsSmallFeatureBlock::Open(*fx, L"C:\\bench\\Block.krvprt", n);
        geometry = dynamic_cast<HsBrepPartGeometry*>(part->Geometry());
        geometry->SetIncremental(incremental);
        app = std::make_unique<BenchApp>(static_cast<IKvApp*>(&fx->App()));
        app->RefreshActiveDoc();
    }
    ~Block() { app.reset(); }
    std::unique_ptr<HsFixture> fx = std::make_unique<HsFixture>();
    HsDocument* part = nullptr;
    HsBrepPartGeometry* geometry = nullptr;
    std::unique_ptr<BenchApp> app;
};

void Drop(nrAPSFeatureArray& records) {
    for (int i = 0; i < records.GetSize(); ++i) {
        delete records.GetAt(i)->GetModel();
        delete records.GetAt(i);
    }
    records.RemoveAll();
}

// The host's kernel work since its counters were reset.
struct KernelWork {
    double steps = 0, cuts = 0, volumes = 0;
    void Add(const HsBrepPartGeometry& g) {
        steps += double(g.StepsRun());
        cuts += double(g.CutsRun());
        volumes += double(g.VolumesMeasured());
    }
    void Report(benchmark::State& state, double runs) const {
        state.counters["steps"] = steps / runs;
        state.counters["cuts"] = cuts / runs;
        state.counters["volumes"] = volumes / runs;
        state.counters["kernel"] = (steps + cuts + volumes) / runs;
    }
};

void BM_SizeDriver(benchmark::State& state) {
    Block block(int(state.range(0)), true);
    nrHostFeatureArray features;
    nrAPSFeatureArray records;
    int found = 0;
    block.geometry->ResetCounters();
    for (auto _ : state) {
        int error = 0;
        found = RunAutoPartSimplification(0.0, 0.0, 1.0, 0.0, 0, &error, &features, &records);
        ReleaseFeatureArray(&features);
        Drop(records);
    }
    state.counters["candidates"] = found;
    KernelWork work;
    work.Add(*block.geometry);
    work.Report(state, double(state.iterations()));
}

void Collection(benchmark::State& state, bool incremental) {
    nrAPSFeatureArray records;
    const CString selection(L"SketchHole,");
    int found = 0;
    double positionings = 0;
    KernelWork work;
    for (auto _ : state) {
        state.PauseTiming();
        auto block = std::make_unique<Block>(int(state.range(0)), incremental);
        block->geometry->ResetCounters();
        block->part->TreePositionLog().clear();
        state.ResumeTiming();
        int error = 0;
        found = CollectSimplifiableFeatures(0.1, false, &selection, 0, &records, &error, nullptr);
        state.PauseTiming();
        Drop(records);
        positionings += double(block->part->TreePositionLog().size());
        work.Add(*block->geometry);
        block.reset();
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["candidates"] = found;
    state.counters["positionings"] = positionings / runs;
    work.Report(state, runs);
}

void BM_VolumeCollection(benchmark::State& state) {
    Collection(state, true);
}

void BM_VolumeCollectionFromScratch(benchmark::State& state) {
    Collection(state, false);
}

BENCHMARK(BM_SizeDriver)->Arg(4)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolumeCollection)->Arg(4)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
// From scratch the steps grow with N^2: 100 would take minutes, so it stops at 25.
BENCHMARK(BM_VolumeCollectionFromScratch)->Arg(4)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

// Keeps every row's time per iteration and counters for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
            for (const auto& c : run.counters)
                counters[run.benchmark_name()][c.first] = c.second.value;
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, std::map<std::string, double>> counters;
};

void Ratio(const char* what, double a, double b, const char* target) {
    if (b > 0)
        std::printf("%s 100/25: %.2f (%s)\n", what, a / b, target);
    else
        std::printf("%s 100/25: %.0f at 100, %.0f at 25 (%s)\n", what, a, b, target);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto has = [&](const std::string& name) { return reporter.seconds.count(name) != 0; };
    if (has("BM_SizeDriver/25") && has("BM_SizeDriver/100"))
        Ratio("size-based driver time", reporter.seconds["BM_SizeDriver/100"], reporter.seconds["BM_SizeDriver/25"],
              "target <= 4.4, no modelling step");
    if (has("BM_SizeDriver/100"))
        std::printf("size-based driver kernel work at 100: %.0f (target 0)\n",
                    reporter.counters["BM_SizeDriver/100"]["kernel"]);
    if (has("BM_VolumeCollection/25") && has("BM_VolumeCollection/100")) {
        auto& c25 = reporter.counters["BM_VolumeCollection/25"];
        auto& c100 = reporter.counters["BM_VolumeCollection/100"];
        std::printf("volume-based collection positionings: %.0f at 25 (<= 52), %.0f at 100 (<= 202)\n",
                    c25["positionings"], c100["positionings"]);
        std::printf("volume-based collection kernel work (steps + cuts + volumes): %.0f + %.0f + %.0f at 25, "
                    "%.0f + %.0f + %.0f at 100\n",
                    c25["steps"], c25["cuts"], c25["volumes"], c100["steps"], c100["cuts"], c100["volumes"]);
        Ratio("volume-based collection kernel work", c100["kernel"], c25["kernel"], "target <= 4.4");
        Ratio("volume-based collection time", reporter.seconds["BM_VolumeCollection/100"],
              reporter.seconds["BM_VolumeCollection/25"], "for reference");
    }
    if (has("BM_VolumeCollectionFromScratch/10") && has("BM_VolumeCollectionFromScratch/25")) {
        auto& c10 = reporter.counters["BM_VolumeCollectionFromScratch/10"];
        auto& c25 = reporter.counters["BM_VolumeCollectionFromScratch/25"];
        std::printf("from scratch modelling steps 25/10: %.2f (%.0f / %.0f; N^2 gives 6.25)\n",
                    c25["steps"] / c10["steps"], c25["steps"], c10["steps"]);
    }
    benchmark::Shutdown();
    return 0;
}
