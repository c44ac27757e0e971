// Area queries of the simulated host (IFace::GetArea) beside the kernel's own adaptive
// integration of the same faces (BRepGProp::SurfaceProperties at relative accuracy 1e-9).
//
// Rows BM_Area/<set>. Sets: 0 a B-spline patch with a collapsed side, 1 a rational
// torus rim with uneven knots, 2 a plate with an edge 1 um long, 3 a face whose
// parameter curves only approximate its edges, 4 a fitted patch of 27 x 27 knot spans;
// 5 all of these; 6 every face of the existing fixtures (boxes with holes, fillets and
// chamfers, primitives, their B-spline copies, the small stepped part, the
// seam-crossing band, swept faces).
//
// Each iteration asks every face of the set its area through the host, timing each
// query; after the run the kernel integrates every face three times, timed the same
// way. Counters: median_ms and max_ms over our queries, kernel_median_ms and
// kernel_max_ms over the kernel's, kernel_over_ours (the kernel's mean time per query
// over ours), faces, max_evaluations (the most surface evaluations one face took) and
// max_rel_diff (the largest relative difference of our area from the kernel's at 1e-12).
#include <benchmark/benchmark.h>

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "com/kvcom.h"
#include "hostsim/HsAudit.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/fixtures/HsBrepMeasureFixtures.h"
#include "hostsim/fixtures/HsBrepSmallFixtures.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FaceSet {
    std::vector<TopoDS_Face> shapes;
    std::vector<ComPtr<IBody2>> bodies;
    std::vector<IFace*> faces; // held by the bodies
};

void AddShape(FaceSet& set, const TopoDS_Shape& shape) {
    ComPtr<IBody2> body = ComPtr<IBody2>::Attach(HsBrepFixtures::NewBody(HsBrepShape{shape, {}}));
    for (HsBrepFace* face : HsBrepBodyOf(body.Get())->Faces()) {
        set.faces.push_back(face);
        set.shapes.push_back(face->Shape());
    }
    set.bodies.push_back(body);
}

std::vector<TopoDS_Shape> HardShapes() {
    using namespace HsBrepFixtures;
    return {CollapsedSidePatch(), RationalTorusRim(), MicroEdgePlate(), ApproximatePCurveFace(),
            FittedWavePatch()};
}

std::vector<TopoDS_Shape> ExistingShapes() {
    using namespace HsBrepFixtures;
    std::vector<TopoDS_Shape> out;
    for (const HsBrepShape& s : {BoxWithHole(), FilletedBoxWithHole(), ChamferedBox(), BoxWithTwoHoles(),
                                 DrilledCylinder(), LBlock(), Cylinder(), Cone(), Sphere(), Torus(),
                                 ExtrudedFace(), RevolvedFace(), SmallSteppedPart(), SeamCrossingBand()})
        out.push_back(s.shape);
    // B-spline copies of the curved faces of the primitives.
    for (const TopoDS_Shape& solid :
         {BRepPrimAPI_MakeCylinder(0.02, 0.05).Shape(), BRepPrimAPI_MakeCone(0.03, 0.01, 0.04).Shape(),
          BRepPrimAPI_MakeSphere(0.025).Shape(), BRepPrimAPI_MakeTorus(0.04, 0.01).Shape()})
        for (TopExp_Explorer e(solid, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face& face = TopoDS::Face(e.Current());
            if (!BRep_Tool::Surface(face)->IsKind(STANDARD_TYPE(Geom_Plane)))
                out.push_back(BSplineCopy(face));
        }
    return out;
}

std::map<int, FaceSet>* sets = nullptr;

FaceSet& Set(int index) {
    if (!sets) sets = new std::map<int, FaceSet>;
    auto found = sets->find(index);
    if (found != sets->end()) return found->second;
    FaceSet& set = (*sets)[index];
    const std::vector<TopoDS_Shape> hard = HardShapes();
    if (index < static_cast<int>(hard.size())) AddShape(set, hard[index]);
    if (index == static_cast<int>(hard.size()))
        for (const TopoDS_Shape& s : hard)
            AddShape(set, s);
    if (index == static_cast<int>(hard.size()) + 1)
        for (const TopoDS_Shape& s : ExistingShapes())
            AddShape(set, s);
    return set;
}

double KernelArea(const TopoDS_Face& face, double accuracy) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props, accuracy);
    return props.Mass();
}

// The median and the largest of the times, in milliseconds.
void Put(benchmark::State& state, const std::string& prefix, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters[prefix + "max_ms"] = ms.empty() ? 0.0 : ms.back();
}

// Each iteration asks every face its area through the host; after the run the kernel
// integrates each face three times.
void BM_Area(benchmark::State& state) {
    const FaceSet& set = Set(static_cast<int>(state.range(0)));
    std::vector<double> ours, kernel;
    auto timed = [](std::vector<double>& into, const auto& query) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(query());
        into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return into.back();
    };
    double oursTotal = 0, kernelTotal = 0;
    for (auto _ : state)
        for (IFace* face : set.faces)
            oursTotal += timed(ours, [&] {
                double area = 0;
                face->GetArea(&area);
                return area;
            });
    const double perQuery = oursTotal / double(ours.size());
    for (int round = 0; round < 3; ++round)
        for (const TopoDS_Face& face : set.shapes)
            kernelTotal += timed(kernel, [&] { return KernelArea(face, 1e-9); });
    Put(state, "", ours);
    Put(state, "kernel_", kernel);
    state.counters["kernel_over_ours"] = kernelTotal / double(kernel.size()) / perQuery;
    state.counters["faces"] = double(set.faces.size());
    double evaluations = 0, difference = 0;
    for (const TopoDS_Face& face : set.shapes) {
        HsBrepMeasure::Moments moments;
        HsBrepMeasure::Integrate(face, moments);
        evaluations = std::max(evaluations, double(moments.evaluations));
        difference = std::max(difference, std::fabs(moments.area / KernelArea(face, 1e-12) - 1));
    }
    state.counters["max_evaluations"] = evaluations;
    state.counters["max_rel_diff"] = difference;
}

// The bodies go back while the host's bookkeeping is still there.
void FreeFixtures() {
    delete sets;
    sets = nullptr;
    HsAudit::Instance().Reset();
}

} // namespace

BENCHMARK(BM_Area)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksThenFree(argc, argv, &FreeFixtures);
}
