// The modeller's measurements on simulated-host faces beside the kernel's own answers.
//
// BM_AxisDistance: the greatest distance of a face from its axis (z) for the cylinder
// side, the truncated cone side, the torus and B-spline copies of the three;
// BM_OcctAxisDistance: the same faces' smallest distance from a coaxial cylinder face of
// radius 1 (greatest distance = 1 - distance). Counter max_error: ours less its 1e-4
// margin against the kernel's.
// BM_FacetExtreme: the farthest facet vertex along +x of the box's top face, the
// cylinder side, the torus and B-spline copies of the last two; BM_OcctFacetExtreme:
// the kernel's mesh of a fresh copy of each face (chord 0.02, angle 0.5) and its
// farthest node. Counters max_ahead and max_behind: how far the answer lies beyond or
// short of the exact extreme (the distance of the face from a far plane).
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchMain.h"
#include "MIL/KV/MDL/MILErrorHook.h"
#include "MIL/KV/modeler/MIL_MODELER.h"
#include "hostsim/HsAudit.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/brep/HsBrepModeler.h"

namespace {

constexpr double kMargin = 1e-4;

unsigned char QuietHook(std::int32_t, std::intptr_t) {
    return 1;
}

struct FaceCase {
    TopoDS_Face shape;
    MOD_FACE face;
};

// The first face of the shape that is not planar (or the top face of a box).
TopoDS_Face PickFace(const TopoDS_Shape& shape, bool top) {
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face f = TopoDS::Face(e.Current());
        BRepAdaptor_Surface s(f);
        if (top ? s.GetType() == GeomAbs_Plane &&
                      std::fabs(s.Value(s.FirstUParameter(), s.FirstVParameter()).Z() -
                                HsBrepFixtures::kBoxZ) < 1e-9
                : s.GetType() != GeomAbs_Plane)
            return f;
    }
    return TopoDS_Face();
}

FaceCase MakeCase(const TopoDS_Face& face) {
    // The body keeps the audit's reference for the whole run.
    HsBrepBody* body = HsBrepFixtures::NewBody(HsBrepShape{face, {}});
    IFace* first = nullptr;
    body->IGetFirstFace(&first);
    FaceCase c{face, MOD_FACE(first)};
    first->Release();
    return c;
}

// The modeler and face sets, made once and given back by FreeFixtures before main
// returns: left to static destruction, they would release host objects after the
// host's own bookkeeping is gone.
MIL_MODELER* modeler = nullptr;
std::vector<FaceCase>* axisFaces = nullptr;
std::vector<FaceCase>* facetFaces = nullptr;

const MIL_MODELER& Modeler() {
    if (!modeler) {
        SetMILErrorHook(&QuietHook, 0);
        modeler = new MIL_MODELER(HsBrepModeler::NewTransient());
    }
    return *modeler;
}

std::vector<FaceCase>& AxisFaces() {
    if (!axisFaces) axisFaces = new std::vector<FaceCase>;
    std::vector<FaceCase>* set = axisFaces;
    if (!set->empty()) return *set;
    for (const HsBrepShape& shape :
         {HsBrepFixtures::Cylinder(), HsBrepFixtures::Cone(), HsBrepFixtures::Torus()}) {
        const TopoDS_Face face = PickFace(shape.shape, false);
        set->push_back(MakeCase(face));
        set->push_back(MakeCase(HsBrepFixtures::BSplineCopy(face)));
    }
    return *set;
}

std::vector<FaceCase>& FacetFaces() {
    if (!facetFaces) facetFaces = new std::vector<FaceCase>;
    std::vector<FaceCase>* set = facetFaces;
    if (!set->empty()) return *set;
    set->push_back(MakeCase(PickFace(HsBrepFixtures::Box().shape, true)));
    for (const HsBrepShape& shape : {HsBrepFixtures::Cylinder(), HsBrepFixtures::Torus()}) {
        const TopoDS_Face face = PickFace(shape.shape, false);
        set->push_back(MakeCase(face));
        set->push_back(MakeCase(HsBrepFixtures::BSplineCopy(face)));
    }
    return *set;
}

double OcctGreatest(const TopoDS_Face& face) {
    static const TopoDS_Shape outer = [] {
        BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(gp_Pnt(0, 0, -1), gp::DZ()), 1.0, 2.0);
        return TopoDS_Shape(cylinder.Cylinder().LateralFace());
    }();
    BRepExtrema_DistShapeShape distance(face, outer);
    return 1.0 - distance.Value();
}

// The exact extreme along +x: the face's distance from the plane x = 10.
double ExactExtremeX(const TopoDS_Face& face) {
    static const TopoDS_Shape far =
        BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(10, 0, 0), gp::DX()), -20, 20, -20, 20).Face();
    BRepExtrema_DistShapeShape distance(face, far);
    return 10.0 - distance.Value();
}

double OcctFacetExtremeX(const TopoDS_Face& face) {
    const TopoDS_Face copy = TopoDS::Face(BRepBuilderAPI_Copy(face).Shape());
    BRepMesh_IncrementalMesh mesh(copy, 0.02, false, 0.5);
    TopLoc_Location where;
    const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(copy, where);
    double best = -1e300;
    if (t.IsNull()) return best;
    for (int i = 1; i <= t->NbNodes(); ++i)
        best = std::max(best, t->Node(i).Transformed(where.Transformation()).X());
    return best;
}

void BM_AxisDistance(benchmark::State& state) {
    std::vector<FaceCase>& set = AxisFaces();
    const MIL_MODELER& modeler = Modeler();
    std::vector<double> ours(set.size());
    for (auto _ : state)
        for (size_t i = 0; i < set.size(); ++i) {
            MILInterval interval;
            modeler.GetFaceAxisDistance(set[i].face, MILPosition(), MILZAxis, ours[i], interval);
        }
    double error = 0.0;
    for (size_t i = 0; i < set.size(); ++i)
        error = std::max(error, std::fabs(ours[i] - kMargin - OcctGreatest(set[i].shape)));
    state.counters["max_error"] = error;
    state.counters["faces"] = double(set.size());
}

void BM_OcctAxisDistance(benchmark::State& state) {
    std::vector<FaceCase>& set = AxisFaces();
    for (auto _ : state)
        for (const FaceCase& c : set)
            benchmark::DoNotOptimize(OcctGreatest(c.shape));
    state.counters["faces"] = double(set.size());
}

void BM_FacetExtreme(benchmark::State& state) {
    std::vector<FaceCase>& set = FacetFaces();
    const MIL_MODELER& modeler = Modeler();
    std::vector<MILPosition> ours(set.size());
    for (auto _ : state)
        for (size_t i = 0; i < set.size(); ++i)
            modeler.GetFaceExtremeByFacets(set[i].face, MILXAxis, ours[i]);
    double ahead = 0.0, behind = 0.0;
    for (size_t i = 0; i < set.size(); ++i) {
        const double exact = ExactExtremeX(set[i].shape);
        ahead = std::max(ahead, ours[i].X() - exact);
        behind = std::max(behind, exact - ours[i].X());
    }
    state.counters["max_ahead"] = ahead;
    state.counters["max_behind"] = behind;
    state.counters["faces"] = double(set.size());
}

void BM_OcctFacetExtreme(benchmark::State& state) {
    std::vector<FaceCase>& set = FacetFaces();
    double ahead = 0.0, behind = 0.0;
    for (auto _ : state)
        for (const FaceCase& c : set)
            benchmark::DoNotOptimize(OcctFacetExtremeX(c.shape));
    for (const FaceCase& c : set) {
        const double exact = ExactExtremeX(c.shape), x = OcctFacetExtremeX(c.shape);
        ahead = std::max(ahead, x - exact);
        behind = std::max(behind, exact - x);
    }
    state.counters["max_ahead"] = ahead;
    state.counters["max_behind"] = behind;
    state.counters["faces"] = double(set.size());
}

// The faces, the modeler and the modeling layer's own copy of it given back, then the host's kept objects (the bodies and
// the modeler's own) freed with their kernel geometry.
void FreeFixtures() {
    delete axisFaces;
    delete facetFaces;
    delete modeler;
    MIL_MODELER::ClearGlobal();
    axisFaces = facetFaces = nullptr;
    modeler = nullptr;
    HsAudit::Instance().Reset();
}

} // namespace

BENCHMARK(BM_AxisDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctAxisDistance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetExtreme)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OcctFacetExtreme)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarksThenFree(argc, argv, &FreeFixtures);
}
