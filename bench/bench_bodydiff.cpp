// The body comparison on two plates that differ in one hole, beside the kernel's
// Boolean differences of the same plates (what finding the changed faces by geometry
// would otherwise take); and on a block of B-spline and spherical faces against its
// copy and against its copy moved by 10 nm, counting the host queries per candidate
// pair.
//
// Plates of side x side cells 10 wide (side² >= N), 5 thick, with N holes of radius 2
// at the cell centres; the second plate has hole N/2 moved by 1.0 along x. Counters:
// faces (per plate); for the comparison also matched, changed, only1, only2 and exact
// (1 when exactly the moved hole's walls are one-sided, exactly the two faces holding
// its loops changed and every other face matched with its twin). After the run the
// speedup per N and the comparison's time ratio 1000/250 are printed, from CPU medians
// of repetitions run in random turns.
//
// The block (HsBrepCompareFixtures::DimpledSplineBlock, 88 faces) rows count: faces,
// pairs (the candidate pairs of box clashing), queries (every host call of one
// comparison), queries per pair, matched, changed, only1, only2 and exact (1 when
// every face is matched with its twin and nothing else is listed). After the run each
// row's CPU time per comparison is printed with its target, and its queries per pair by
// operation. Every timed comparison finds the faces' boxes made by the one before.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Trsf.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bodydiff/BodyDiff.h"
#include "bodydiff/BodyDiffEntries.h"
#include "com/kvcom.h"
#include "hostsim/HsFaults.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepCompareFixtures.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "BenchSummary.h"

namespace {

constexpr double kMove = 1.0;

struct PlateCase {
    HsBrepShape a, b;
    ComPtr<IBody2> bodyA, bodyB;
    std::vector<IFace*> facesA, facesB;
};

std::vector<IFace*> FacesOf(IBody2* body) {
    std::vector<IFace*> faces;
    for (HsBrepFace* face : HsBrepBodyOf(body)->Faces())
        faces.push_back(face);
    return faces;
}

PlateCase& Plates(int n) {
    static std::map<int, PlateCase> cases;
    auto found = cases.find(n);
    if (found != cases.end()) return found->second;
    PlateCase& c = cases[n];
    std::tie(c.a, c.b) = HsBrepCompareFixtures::Plates(n, kMove);
    c.bodyA = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(c.a));
    c.bodyB = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(c.b));
    c.facesA = FacesOf(c.bodyA.Get());
    c.facesB = FacesOf(c.bodyB.Get());
    return c;
}

void Box(IFace* face, double* box) {
    face->IGetBox(box);
}

// The wall of the hole whose axis passes near (x, y): a face no wider than the hole.
bool IsWallAt(IFace* face, double x, double y) {
    double b[6];
    Box(face, b);
    return b[3] - b[0] < 4.5 && std::fabs((b[0] + b[3]) / 2 - x) < 1e-6 &&
           std::fabs((b[1] + b[4]) / 2 - y) < 1e-6;
}

// A face spanning the plate at one height: the top or the bottom.
bool IsCap(IFace* face, double width) {
    double b[6];
    Box(face, b);
    return std::fabs(b[5] - b[2]) < 1e-9 && b[3] - b[0] > width - 1e-6 && b[4] - b[1] > width - 1e-6;
}

struct Result {
    LONG matched = 0, changed = 0, only1 = 0, only2 = 0;
    IFace **m1 = nullptr, **m2 = nullptr, **c1 = nullptr, **c2 = nullptr, **o1 = nullptr, **o2 = nullptr;
    void Free() {
        const LONG sizes[6] = {matched, matched, changed, changed, only1, only2};
        IFace** arrays[6] = {m1, m2, c1, c2, o1, o2};
        for (int k = 0; k < 6; ++k) {
            for (LONG i = 0; arrays[k] && i < sizes[k]; ++i)
                arrays[k][i]->Release();
            delete[] arrays[k];
        }
    }
};

bool Exact(const PlateCase& c, int n, const Result& r) {
    int side = 1;
    while (side * side < n)
        ++side;
    const double width = 10.0 * side;
    const double x = 10.0 * ((n / 2) % side) + 5.0, y = 10.0 * ((n / 2) / side) + 5.0;
    if (r.only1 != 1 || r.only2 != 1 || r.changed != 2) return false;
    if (!IsWallAt(r.o1[0], x, y) || !IsWallAt(r.o2[0], x + kMove, y)) return false;
    for (LONG i = 0; i < r.changed; ++i)
        if (!IsCap(r.c1[i], width) || !IsCap(r.c2[i], width)) return false;
    if (r.matched != LONG(c.facesA.size()) - 3) return false;
    // The twin plates list their faces in the same order.
    for (LONG i = 0; i < r.matched; ++i) {
        const auto at = std::find(c.facesA.begin(), c.facesA.end(), r.m1[i]) - c.facesA.begin();
        if (at >= LONG(c.facesB.size()) || c.facesB[size_t(at)] != r.m2[i]) return false;
    }
    return true;
}

void BM_BodyDiffPlates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PlateCase& c = Plates(n);
    Result last;
    bool ran = true;
    for (auto _ : state) {
        last.Free();
        last = Result();
        BodyDiffSetOptions(1e-6, 1e-9, true, false, false, false, false, -1.0);
        ran = BodyDiffCompareFaces(LONG(c.facesA.size()), c.facesA.data(), LONG(c.facesB.size()),
                                   c.facesB.data(), &last.matched, &last.m1, &last.m2, &last.changed,
                                   &last.c1, &last.c2, &last.only1, &last.o1, &last.only2, &last.o2) &&
              ran;
    }
    state.counters["faces"] = double(c.facesA.size());
    state.counters["matched"] = last.matched;
    state.counters["changed"] = last.changed;
    state.counters["only1"] = last.only1;
    state.counters["only2"] = last.only2;
    state.counters["exact"] = ran && Exact(c, n, last) ? 1 : 0;
    last.Free();
}

void BM_OcctBooleanPlates(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PlateCase& c = Plates(n);
    for (auto _ : state) {
        BRepAlgoAPI_Cut ab(c.a.shape, c.b.shape);
        BRepAlgoAPI_Cut ba(c.b.shape, c.a.shape);
        benchmark::DoNotOptimize(ab.Shape());
        benchmark::DoNotOptimize(ba.Shape());
    }
    state.counters["faces"] = double(c.facesA.size());
}

BENCHMARK(BM_BodyDiffPlates)->Arg(16)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctBooleanPlates)->Arg(16)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// The block and its twin: a copy, or a copy moved by nanometres along the diagonal.
PlateCase& Block(int nanometres) {
    static std::map<int, PlateCase> cases;
    auto found = cases.find(nanometres);
    if (found != cases.end()) return found->second;
    static const HsBrepShape block = HsBrepCompareFixtures::DimpledSplineBlock();
    PlateCase& c = cases[nanometres];
    c.a = block;
    if (nanometres == 0) {
        c.b = {BRepBuilderAPI_Copy(block.shape, true).Shape(), {}};
    } else {
        gp_Trsf move;
        move.SetTranslation(gp_Vec(1, 1, 1).Normalized() * (nanometres * 1e-9));
        c.b = {BRepBuilderAPI_Transform(block.shape, move, true).Shape(), {}};
    }
    c.bodyA = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(c.a));
    c.bodyB = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(c.b));
    c.facesA = FacesOf(c.bodyA.Get());
    c.facesB = FacesOf(c.bodyB.Get());
    return c;
}

int g_pairs = 0;
bool CountPairs(int statistic, int value) {
    if (statistic == BDiffStatisticNumber(NUM_BOX_CLASHING_FACE_PAIRS)) g_pairs = value;
    return true;
}

// Host calls of the last comparison of each block row, by operation.
std::map<std::string, std::map<std::string, int>> g_queries;
std::map<std::string, int> g_pairsOf;

// Every face matched with its twin (the twins list their faces in the same order).
bool AllTwins(const PlateCase& c, const Result& r) {
    if (r.changed != 0 || r.only1 != 0 || r.only2 != 0 || r.matched != LONG(c.facesA.size())) return false;
    for (LONG i = 0; i < r.matched; ++i) {
        const auto at = std::find(c.facesA.begin(), c.facesA.end(), r.m1[i]) - c.facesA.begin();
        if (at >= LONG(c.facesB.size()) || c.facesB[size_t(at)] != r.m2[i]) return false;
    }
    return true;
}

void BM_BodyDiffBlock(benchmark::State& state) {
    PlateCase& c = Block(int(state.range(0)));
    BodyDiffSetStatisticsCallback(&CountPairs);
    Result last;
    bool ran = true;
    auto compare = [&]() {
        last.Free();
        last = Result();
        BodyDiffSetOptions(1e-6, 1e-9, true, false, false, false, false, -1.0);
        HsFaults::Instance().Clear();
        ran = BodyDiffCompareFaces(LONG(c.facesA.size()), c.facesA.data(), LONG(c.facesB.size()),
                                   c.facesB.data(), &last.matched, &last.m1, &last.m2, &last.changed,
                                   &last.c1, &last.c2, &last.only1, &last.o1, &last.only2, &last.o2) &&
              ran;
    };
    // The first comparison also fills the faces' simplified-geometry cache, which
    // stays; every timed one finds it filled.
    compare();
    std::map<std::string, int> queries;
    for (auto _ : state) {
        compare();
        state.PauseTiming();
        queries = HsFaults::Instance().CallCounts();
        state.ResumeTiming();
    }
    BodyDiffSetStatisticsCallback(nullptr);
    long total = 0;
    for (const auto& [op, n] : queries)
        total += n;
    state.counters["faces"] = double(c.facesA.size());
    state.counters["pairs"] = g_pairs;
    state.counters["queries"] = double(total);
    state.counters["queries/pair"] = g_pairs > 0 ? double(total) / g_pairs : 0.0;
    state.counters["matched"] = last.matched;
    state.counters["changed"] = last.changed;
    state.counters["only1"] = last.only1;
    state.counters["only2"] = last.only2;
    state.counters["exact"] = ran && AllTwins(c, last) ? 1 : 0;
    const std::string row = state.range(0) == 0 ? "copy" : "moved " + std::to_string(state.range(0)) + " nm";
    g_queries[row] = queries;
    g_pairsOf[row] = g_pairs;
    last.Free();
}

BENCHMARK(BM_BodyDiffBlock)->ArgName("moved_nm")->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

unsigned char Quiet(std::int32_t, std::intptr_t) {
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    SetMILErrorHook(&Quiet, 0);
    InitializeInterleaved(&argc, argv);
    BenchSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    for (int n : {16, 250, 1000}) {
        const std::string engine = "BM_BodyDiffPlates/" + std::to_string(n),
                          kernel = "BM_OcctBooleanPlates/" + std::to_string(n);
        if (!summary.Has(engine) || !summary.Has(kernel)) continue;
        std::printf("speedup N=%d: %.1f (CPU medians; target at N=1000: >= 30)\n", n,
                    summary.MedianCpu(kernel) / summary.MedianCpu(engine));
    }
    if (summary.Has("BM_BodyDiffPlates/250") && summary.Has("BM_BodyDiffPlates/1000"))
        std::printf("comparison time ratio 1000/250: %.2f (CPU medians; target <= 5.0)\n",
                    summary.MedianCpu("BM_BodyDiffPlates/1000") / summary.MedianCpu("BM_BodyDiffPlates/250"));
    // Targets: a quarter of the CPU time per comparison before faces kept their boxes.
    const struct {
        const char *args, *name;
        int targetMs;
    } blocks[] = {{"moved_nm:0", "copy", 94}, {"moved_nm:10", "moved 10 nm", 125}};
    for (const auto& b : blocks) {
        const std::string row = std::string("BM_BodyDiffBlock/") + b.args;
        if (summary.Has(row))
            std::printf("block %s: %.1f ms CPU per comparison (median; target <= %d ms)\n", b.name,
                        summary.MedianCpu(row) * 1e3, b.targetMs);
    }
    for (const auto& [row, queries] : g_queries) {
        const int pairs = g_pairsOf[row];
        if (pairs <= 0) continue;
        std::vector<std::pair<int, std::string>> byCount;
        for (const auto& [op, n] : queries)
            if (n > 0) byCount.emplace_back(n, op);
        std::sort(byCount.rbegin(), byCount.rend());
        std::printf("%s: host queries per pair and in all by operation (%d pairs)\n", row.c_str(), pairs);
        for (const auto& [n, op] : byCount)
            std::printf("  %8.2f  %7d  %s\n", double(n) / pairs, n, op.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
