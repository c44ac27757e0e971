#include "SharedPatches.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <IntTools_Context.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsRowCheck.h"

namespace {

// The plane a face lies on, where it is one.
std::optional<gp_Pln> PlaneOf(const TopoDS_Face& face) {
    const BRepAdaptor_Surface surface(face, false);
    if (surface.GetType() != GeomAbs_Plane) return std::nullopt;
    return surface.Plane();
}

// Whether a point inside the face, a plane, lies in a face of b on the same plane: the two
// faces then share the area about it.
bool OnPlaneFaceOf(const TopoDS_Face& face, const TopoDS_Shape& b, const Handle(IntTools_Context) & context) {
    const std::optional<gp_Pln> plane = PlaneOf(face);
    gp_Pnt point;
    gp_Pnt2d uv;
    if (!plane || BOPTools_AlgoTools3D::PointInFace(face, point, uv, context) != 0) return false;
    for (TopExp_Explorer fb(b, TopAbs_FACE); fb.More(); fb.Next()) {
        const TopoDS_Face& other = TopoDS::Face(fb.Current());
        const std::optional<gp_Pln> on = PlaneOf(other);
        const double tolerance = BRep_Tool::Tolerance(other) + Precision::Confusion();
        if (on && on->Axis().IsParallel(plane->Axis(), Precision::Angular()) && on->Distance(point) <= tolerance &&
            context->IsPointInFace(point, other, tolerance))
            return true;
    }
    return false;
}

// Whether a plane face of a shares the area about a point inside it with a face of b.
bool PlanePointShared(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer fa(a, TopAbs_FACE); fa.More(); fa.Next())
        if (OnPlaneFaceOf(TopoDS::Face(fa.Current()), b, context)) return true;
    return false;
}

double AreaOf(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(s, props, 1e-10);
    return props.Mass();
}

// Whether the area two faces or shapes share is a patch, not a sliver of rounding size.
bool IsPatch(double shared, const TopoDS_Shape& a, const TopoDS_Shape& b) {
    return shared > 1e-9 * std::min(AreaOf(a), AreaOf(b));
}

// Calls shared(i, j, area) for each pair of faces of one solid of the shape, on surfaces of
// one kind whose boxes meet, with the area they share, indexed in faces (empty where the
// kernel cannot tell); stops where it answers false.
template <class Shared>
void EachPairOnOnePatch(const TopoDS_Shape& shape, TopTools_IndexedMapOfShape& faces, Shared shared) {
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        faces.Clear();
        TopExp::MapShapes(solid.Current(), TopAbs_FACE, faces);
        for (int i = 1; i <= faces.Extent(); ++i)
            for (int j = i + 1; j <= faces.Extent(); ++j) {
                const TopoDS_Face &a = TopoDS::Face(faces(i)), &b = TopoDS::Face(faces(j));
                if (BRepAdaptor_Surface(a, false).GetType() != BRepAdaptor_Surface(b, false).GetType()) continue;
                Bnd_Box boxA, boxB;
                BRepBndLib::Add(a, boxA), BRepBndLib::Add(b, boxB);
                if (boxA.IsOut(boxB)) continue;
                if (!shared(i, j, HsRowCheck::SharedFaceArea(a, b))) return;
            }
    }
}

} // namespace

std::optional<bool> ShareAPatch(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const std::optional<double> shared = HsRowCheck::SharedFaceArea(a, b);
    if (!shared) return std::nullopt;
    return IsPatch(*shared, a, b) || PlanePointShared(a, b) || PlanePointShared(b, a);
}

int SolidsBySharedArea(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    std::vector<size_t> group(solids.size());
    for (size_t i = 0; i < group.size(); ++i)
        group[i] = i;
    const auto root = [&](size_t i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    int count = int(solids.size());
    for (size_t i = 0; i < solids.size(); ++i)
        for (size_t j = i + 1; j < solids.size(); ++j) {
            Bnd_Box a, b;
            BRepBndLib::Add(solids[i], a), BRepBndLib::Add(solids[j], b);
            if (a.IsOut(b) || root(i) == root(j)) continue;
            const std::optional<bool> shares = ShareAPatch(solids[i], solids[j]);
            if (!shares) return -1;
            if (*shares) group[root(j)] = root(i), --count;
        }
    return count;
}

bool KeepsApartSolidsSharing(const TopoDS_Shape& shape) {
    if (shape.IsNull()) return false;
    const int joined = SolidsBySharedArea(shape);
    return joined >= 0 && joined < HsBrepUtil::CountOf(shape, TopAbs_SOLID);
}

bool JoinsWhatSharesArea(const TopoDS_Shape& shape, const TopoDS_Shape& reference) {
    if (shape.IsNull() || reference.IsNull()) return false;
    const int solids = HsBrepUtil::CountOf(shape, TopAbs_SOLID);
    return solids < HsBrepUtil::CountOf(reference, TopAbs_SOLID) && SolidsBySharedArea(reference) == solids &&
           SolidsBySharedArea(shape) == solids;
}

std::optional<double> AreaUnshared(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    Handle(IntTools_Context) context = new IntTools_Context;
    double area = AreaOf(shape);
    // on[i][j]: the area of solid i's faces lying on solid j.
    std::vector<std::vector<double>> on(solids.size(), std::vector<double>(solids.size(), 0.0));
    for (size_t i = 0; i < solids.size(); ++i)
        for (TopExp_Explorer f(solids[i], TopAbs_FACE); f.More(); f.Next())
            for (size_t j = 0; j < solids.size(); ++j)
                if (j != i && OnPlaneFaceOf(TopoDS::Face(f.Current()), solids[j], context)) {
                    const double face = AreaOf(f.Current());
                    on[i][j] += face, area -= face;
                    break;
                }
    for (size_t i = 0; i < solids.size(); ++i)
        for (size_t j = i + 1; j < solids.size(); ++j) {
            // Where one side is not parted at all (a box kept apart on the top, the top whole
            // under it with the box's footprint as lines inside it), that side's face holds the
            // patch inside it: the other side's faces tell its area.
            if (on[i][j] == 0.0 || on[j][i] == 0.0) {
                area -= on[i][j] + on[j][i];
                continue;
            }
            if (std::fabs(on[i][j] - on[j][i]) > 1e-9 * std::max(on[i][j], on[j][i])) return std::nullopt;
        }
    return area;
}

bool FacesShareAPatch(const TopoDS_Shape& shape) {
    bool shares = false;
    TopTools_IndexedMapOfShape faces;
    EachPairOnOnePatch(shape, faces, [&](int i, int j, std::optional<double> area) {
        shares = area && IsPatch(*area, faces(i), faces(j));
        return !shares;
    });
    return shares;
}

std::optional<PatchesHeldTwice> FacesOnSharedPatches(const TopoDS_Shape& shape) {
    PatchesHeldTwice held;
    bool told = true;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More() && told; solid.Next()) {
        TopTools_IndexedMapOfShape faces;
        std::map<int, double> onPatches; // each face's area shared with others
        EachPairOnOnePatch(solid.Current(), faces, [&](int i, int j, std::optional<double> area) {
            told = area.has_value();
            if (!told || !IsPatch(*area, faces(i), faces(j))) return told;
            onPatches[i] += *area, onPatches[j] += *area, held.area += *area;
            return true;
        });
        for (const auto& [i, area] : onPatches)
            if (area >= (1.0 - 1e-6) * AreaOf(faces(i))) ++held.faces;
    }
    if (!told) return std::nullopt;
    return held;
}

std::optional<PatchesHeldTwice> HeldTwiceOnlyIn(const TopoDS_Shape& kernel, const TopoDS_Shape& host) {
    if (kernel.IsNull() || host.IsNull() || !FacesShareAPatch(kernel) || FacesShareAPatch(host)) return std::nullopt;
    const std::optional<PatchesHeldTwice> held = FacesOnSharedPatches(kernel);
    if (!held || held->area <= 0.0) return std::nullopt;
    return held;
}
