#include "hostsim/rebuild/HsKeptInside.h"

#include <algorithm>
#include <functional>
#include <memory>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_FClass2d.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Vec.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsRowCheck.h"

namespace HsRowCheck {

namespace {

// The box the two shapes' boxes share; none where they share none.
std::optional<Bnd_Box> SharedBox(const Bnd_Box& a, const TopoDS_Shape& shape) {
    Bnd_Box b;
    BRepBndLib::Add(shape, b);
    if (a.IsVoid() || b.IsVoid() || a.IsOut(b)) return std::nullopt;
    const gp_XYZ low = a.CornerMin().XYZ(), high = a.CornerMax().XYZ();
    const gp_XYZ otherLow = b.CornerMin().XYZ(), otherHigh = b.CornerMax().XYZ();
    gp_XYZ sharedLow, sharedHigh;
    for (int k = 1; k <= 3; ++k) {
        sharedLow.SetCoord(k, std::max(low.Coord(k), otherLow.Coord(k)));
        sharedHigh.SetCoord(k, std::min(high.Coord(k), otherHigh.Coord(k)));
    }
    Bnd_Box shared;
    shared.Update(sharedLow.X(), sharedLow.Y(), sharedLow.Z(), sharedHigh.X(), sharedHigh.Y(), sharedHigh.Z());
    return shared;
}

// The centre of the box, then the six points a quarter of the box off it along each axis.
std::vector<gp_Pnt> CentreThenOff(const Bnd_Box& box) {
    const gp_XYZ low = box.CornerMin().XYZ(), high = box.CornerMax().XYZ(), centre = (low + high) / 2;
    std::vector<gp_Pnt> points{gp_Pnt(centre)};
    for (int k = 1; k <= 3; ++k)
        for (const double side : {-0.25, 0.25}) {
            gp_XYZ off = centre;
            off.SetCoord(k, centre.Coord(k) + side * (high.Coord(k) - low.Coord(k)));
            points.emplace_back(off);
        }
    return points;
}

bool StrictlyIn(BRepClass3d_SolidClassifier& classifier, const gp_Pnt& point) {
    classifier.Perform(point, Precision::Confusion());
    return classifier.State() == TopAbs_IN;
}

// Whether the point lies in the material of one of the shapes, by their rays; none where
// the rays of one cannot tell and no other holds it.
std::optional<bool> InAny(const std::vector<InsideByRays*>& shapes, const gp_Pnt& point) {
    bool unsure = false;
    for (InsideByRays* inside : shapes) {
        const std::optional<bool> in = (*inside)(point);
        if (in.value_or(false)) return true;
        unsure = unsure || !in;
    }
    if (unsure) return std::nullopt;
    return false;
}

// Whether, at points spread over each face of the shape, where its own rays tell its
// material a little behind the face and none as far before it, `holds` the point behind and
// the point before. A point within that step of another face of the shape (in the sliver a
// hole tangent to a side leaves beside the line of touch) tells nothing of the face; false
// where no point tells anything.
bool SidesTold(const TopoDS_Shape& shape, InsideByRays& own,
               const std::function<bool(const gp_Pnt& behind, const gp_Pnt& before)>& holds,
               const Handle(IntTools_Context) & context) {
    bool told = false;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        for (const auto& [uv, point] : PointsSpread(face, context)) {
            const std::optional<gp_Pnt> behind = BehindFace(face, uv, point);
            if (!behind) return false;
            const gp_Pnt before(point.XYZ() * 2 - behind->XYZ());
            if (own(*behind) != true || own(before) != false) continue;
            if (!holds(*behind, before)) return false;
            told = true;
        }
    }
    return told;
}

// The point behind lies in the material of one of `behindIn` and, where any are given, the
// point before in none of `beforeOut`.
std::function<bool(const gp_Pnt&, const gp_Pnt&)> InOneOutOfAll(const std::vector<InsideByRays*>& behindIn,
                                                                const std::vector<InsideByRays*>& beforeOut) {
    return [behindIn, beforeOut](const gp_Pnt& behind, const gp_Pnt& before) {
        return InAny(behindIn, behind) == true && (beforeOut.empty() || InAny(beforeOut, before) == false);
    };
}

// The material of a row of tools applied in turn to a body, told by rays: at a point, the
// last tool whose material holds it decides (an addition's holds it, a removal's leaves it
// out), else the body's; none where the rays of a shape asked cannot tell.
class RowMaterialByRays {
public:
    RowMaterialByRays(InsideByRays& body, const std::vector<HsRowTool>& tools) : body_(body) {
        for (const HsRowTool& tool : tools)
            tools_.push_back({std::make_unique<InsideByRays>(tool.shape), tool.adds});
    }
    std::optional<bool> operator()(const gp_Pnt& point) {
        for (auto tool = tools_.rbegin(); tool != tools_.rend(); ++tool) {
            const std::optional<bool> in = (*tool->first)(point);
            if (!in) return std::nullopt;
            if (*in) return tool->second;
        }
        return body_(point);
    }
    InsideByRays& Tool(size_t index) { return *tools_[index].first; }

private:
    InsideByRays& body_;
    std::vector<std::pair<std::unique_ptr<InsideByRays>, bool>> tools_;
};

} // namespace

std::vector<std::pair<gp_Pnt2d, gp_Pnt>> PointsSpread(const TopoDS_Face& face,
                                                      const Handle(IntTools_Context) & context) {
    std::vector<std::pair<gp_Pnt2d, gp_Pnt>> points;
    gp_Pnt inside;
    gp_Pnt2d at;
    if (BOPTools_AlgoTools3D::PointInFace(face, inside, at, context) == 0) points.emplace_back(at, inside);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const BRepAdaptor_Surface surface(face);
    // A classifier of our own, not the context's: where the kernel cannot make one for the
    // face (it throws), the context would keep the memory it took for it.
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    IntTools_FClass2d classifier(forward, BRep_Tool::Tolerance(forward));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const gp_Pnt2d uv(u0 + (u1 - u0) * i / 4, v0 + (v1 - v0) * j / 4);
            if (classifier.Perform(uv) == TopAbs_IN)
                points.emplace_back(uv, surface.Value(uv.X(), uv.Y()));
        }
    return points;
}

std::optional<gp_Pnt> BehindFace(const TopoDS_Face& face, const gp_Pnt2d& uv, const gp_Pnt& point) {
    gp_Vec normal = HsBrepUtil::SurfaceNormal(face, uv.X(), uv.Y());
    if (normal.Magnitude() <= gp::Resolution()) return std::nullopt;
    normal.Normalize();
    if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
    // Well past the classifier's tolerance, far short of any wall a row leaves.
    const double step = 10 * std::max(BRep_Tool::Tolerance(face), Precision::Confusion());
    return point.Translated(-step * normal);
}

InsideByRays::InsideByRays(const TopoDS_Shape& shape) { hits_.Load(shape, Precision::Confusion()); }

std::optional<bool> InsideByRays::operator()(const gp_Pnt& point) {
    static const gp_Dir kDirections[] = {gp_Dir(0.5377, 0.2913, 0.7913), gp_Dir(-0.3111, 0.8412, 0.4423),
                                         gp_Dir(0.7071, -0.6021, -0.3707)};
    std::optional<bool> inside;
    int told = 0;
    for (const gp_Dir& direction : kDirections) {
        hits_.Perform(gp_Lin(point, direction), 0.0, Precision::Infinite());
        if (!hits_.IsDone()) return std::nullopt;
        // A ray that meets an edge or grazes a face tells nothing (the kernel's classifier of
        // a face takes a hit as on its boundary some way off it: a hole's wall 0.02 mm under
        // its rim); the others still tell the point.
        bool clean = true;
        for (int i = 1; i <= hits_.NbPnt() && clean; ++i)
            clean = hits_.State(i) == TopAbs_IN && hits_.Transition(i) != IntCurveSurface_Tangent;
        if (!clean) continue;
        const bool in = hits_.NbPnt() % 2 == 1;
        if (inside && *inside != in) return std::nullopt;
        inside = in;
        ++told;
    }
    if (told < 2) return std::nullopt;
    return inside;
}

bool KeptInside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<TopoDS_Shape>& removals) {
    Bnd_Box bodyBox;
    BRepBndLib::Add(body, bodyBox);
    // Read once, and the body only where the made shape holds a point: in a sound cut it never does.
    InsideByRays inMade(made);
    std::unique_ptr<BRepClass3d_SolidClassifier> inBody;
    // Whether the made shape keeps material at the point; none where the point tells
    // nothing: it lies outside the removal, or on a face of the made shape or the body
    // (the rays graze it, or the body's classifier finds it on the boundary).
    const auto keptAt = [&](BRepClass3d_SolidClassifier& inRemoval, const gp_Pnt& point) -> std::optional<bool> {
        if (!StrictlyIn(inRemoval, point)) return std::nullopt;
        const std::optional<bool> inside = inMade(point);
        if (!inside || !*inside) return inside;
        if (!inBody) inBody = std::make_unique<BRepClass3d_SolidClassifier>(body);
        if (StrictlyIn(*inBody, point)) return true;
        return std::nullopt;
    };
    for (const TopoDS_Shape& removal : removals) {
        const std::optional<Bnd_Box> shared = SharedBox(bodyBox, removal);
        if (!shared) continue;
        BRepClass3d_SolidClassifier inRemoval(removal);
        // The centre, and only where it tells nothing the points off it along each axis: a
        // hole centred on a wall's inner face has its centre on that face, and a point off it
        // across the face in the wall. Off along each axis, not the centres of the box's
        // eighths: a body reaching far past the wall (a slab through it) stretches the box,
        // and its eighths then lie above and below the wall.
        const std::vector<gp_Pnt> points = CentreThenOff(*shared);
        const std::optional<bool> atCentre = keptAt(inRemoval, points.front());
        if (atCentre) {
            if (*atCentre) return true;
            continue;
        }
        for (auto point = points.begin() + 1; point != points.end(); ++point)
            if (keptAt(inRemoval, *point).value_or(false)) return true;
    }
    return false;
}

bool MakesUnion(const TopoDS_Shape& fused, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    InsideByRays inFused(fused), inBody(body), inAddition(addition);
    Handle(IntTools_Context) context = new IntTools_Context;
    try {
        // All of each argument lies in the fused shape; the fused shape's boundary is theirs,
        // the union's material behind it and none before.
        return SidesTold(body, inBody, InOneOutOfAll({&inFused}, {}), context) &&
               SidesTold(addition, inAddition, InOneOutOfAll({&inFused}, {}), context) &&
               SidesTold(fused, inFused, InOneOutOfAll({&inBody, &inAddition}, {&inBody, &inAddition}), context);
    } catch (const Standard_Failure&) {
        return false; // a face the kernel cannot classify points of tells nothing
    }
}

bool MakesRow(const TopoDS_Shape& made, const TopoDS_Shape& body, const std::vector<HsRowTool>& tools) {
    Bnd_Box near;
    for (const HsRowTool& tool : tools)
        BRepBndLib::Add(tool.shape, near);
    InsideByRays inMade(made), inBody(body);
    RowMaterialByRays inRow(inBody, tools);
    // On each side of a face, the made shape's material where the row's is, and only there.
    const auto alike = [&](const gp_Pnt& behind, const gp_Pnt& before) {
        for (const gp_Pnt& point : {behind, before}) {
            const std::optional<bool> row = inRow(point);
            if (!row || inMade(point) != *row) return false;
        }
        return true;
    };
    Handle(IntTools_Context) context = new IntTools_Context;
    try {
        if (!SidesTold(FacesNear(body, near), inBody, alike, context) ||
            !SidesTold(FacesNear(made, near), inMade, alike, context))
            return false;
        for (size_t i = 0; i < tools.size(); ++i)
            if (!SidesTold(tools[i].shape, inRow.Tool(i), alike, context)) return false;
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

} // namespace HsRowCheck
