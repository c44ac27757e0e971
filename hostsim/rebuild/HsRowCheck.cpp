#include "hostsim/rebuild/HsRowCheck.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pnt2d.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"

namespace HsRowCheck {

namespace {

// Points of the face spread over it, with their parameters: the one inside it and those
// of a 3 x 3 grid over its parameters that lie in it. A face the kernel left whole across
// a tool's boundary (a hole's wall a pocket cut later did not part) may have its point
// inside on either side of it.
std::vector<std::pair<gp_Pnt2d, gp_Pnt>> PointsSpread(const TopoDS_Face& face,
                                                      const Handle(IntTools_Context) & context) {
    std::vector<std::pair<gp_Pnt2d, gp_Pnt>> points;
    gp_Pnt inside;
    gp_Pnt2d at;
    if (BOPTools_AlgoTools3D::PointInFace(face, inside, at, context) == 0) points.emplace_back(at, inside);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const BRepAdaptor_Surface surface(face);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const gp_Pnt2d uv(u0 + (u1 - u0) * i / 4, v0 + (v1 - v0) * j / 4);
            if (context->StatePointFace(face, uv) == TopAbs_IN)
                points.emplace_back(uv, surface.Value(uv.X(), uv.Y()));
        }
    return points;
}

// A point a little way into the material the face bounds from its point at uv (the
// face's side of the shape: against its outward normal); none where it has no normal.
std::optional<gp_Pnt> BehindFace(const TopoDS_Face& face, const gp_Pnt2d& uv, const gp_Pnt& point) {
    gp_Vec du, dv;
    gp_Pnt on;
    BRepAdaptor_Surface(face, false).D1(uv.X(), uv.Y(), on, du, dv);
    gp_Vec normal = du.Crossed(dv);
    if (normal.Magnitude() <= gp::Resolution()) return std::nullopt;
    normal.Normalize();
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    // Well past the classifier's tolerance, far short of any wall a row leaves.
    const double step = 10 * std::max(BRep_Tool::Tolerance(face), Precision::Confusion());
    return point.Translated(-step * normal);
}

} // namespace

bool FaceInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools) {
    HsBrepSplit::ToolSolids near(tools);
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        const TColStd_ListOfInteger& close = near.Near(box);
        if (close.IsEmpty()) continue;
        for (const auto& [uv, point] : PointsSpread(face, context))
            for (int t : close) {
                const std::optional<bool> inside = HsBrepSplit::Inside(near[t], point, context);
                if (inside.value_or(false)) return true;
                if (inside) continue;
                const std::optional<gp_Pnt> behind = BehindFace(face, uv, point);
                if (behind && HsBrepSplit::Inside(near[t], *behind, context).value_or(false)) return true;
            }
    }
    return false;
}

bool HoldsInnerEdges(const TopoDS_Shape& shape) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        for (TopoDS_Iterator w(f.Current()); w.More(); w.Next())
            for (TopoDS_Iterator e(w.Value()); e.More(); e.Next())
                if (e.Value().Orientation() == TopAbs_INTERNAL) return true;
    return false;
}

void OwnLostFaces(HsBrepHistory& made, const OwnedFaces& before) {
    TopTools_IndexedMapOfShape kept;
    TopExp::MapShapes(made.Result().shape, TopAbs_FACE, kept);
    OwnedFaces lost;
    for (const auto& face : before)
        if (!kept.Contains(face.first)) lost.push_back(face);
    if (lost.empty()) return;
    Handle(IntTools_Context) context = new IntTools_Context;
    made.Reown([&](const TopoDS_Shape& face) -> const std::wstring* {
        const std::optional<gp_Pnt> point = HsBrepSplit::PointInside(TopoDS::Face(face), context);
        if (!point) return nullptr;
        for (const auto& [on, owner] : lost)
            if (context->IsValidPointForFace(*point, on, BRep_Tool::Tolerance(on) + Precision::Confusion()))
                return &owner;
        return nullptr;
    });
}

bool SoundNear(const TopoDS_Shape& shape, const TopoDS_Shape& tool) {
    Bnd_Box reach;
    BRepBndLib::Add(tool, reach);
    BRep_Builder builder;
    TopoDS_Compound near;
    builder.MakeCompound(near);
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box);
        if (!reach.IsOut(box)) builder.Add(near, f.Current());
    }
    return BRepCheck_Analyzer(near).IsValid();
}

} // namespace HsRowCheck
