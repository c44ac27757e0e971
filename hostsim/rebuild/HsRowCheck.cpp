#include "hostsim/rebuild/HsRowCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepClass3d.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/measure/HsBrepMassSums.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsKeptInside.h"
#include "hostsim/rebuild/HsShapeTable.h"

namespace HsRowCheck {

namespace {

// How far a Boolean's volume may stray from what its arguments tell, relative to theirs,
// each measured to a relative 1e-8 (the kernel's quick rule is off by some 1e-5 on the
// faces of rounds).
constexpr double kVolumeRounding = 1e-6;

double VolumeOf(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props, 1e-8);
    return props.Mass();
}

// The kernel's common of the tool with each solid of the body apart (they share no
// volume): its common of a body of several solids, one touching the tool along a line, may
// hold none of what another shares with it. None where a Boolean fails.
std::optional<std::vector<TopoDS_Shape>> Commons(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    std::vector<TopoDS_Shape> commons;
    for (TopExp_Explorer solid(body, TopAbs_SOLID); solid.More(); solid.Next()) {
        BRepAlgoAPI_Common common(solid.Current(), tool);
        if (!common.IsDone() || common.HasErrors()) return std::nullopt;
        commons.push_back(common.Shape());
    }
    return commons;
}

// The kernel's measure of the volume of all the shapes.
double SummedVolume(const std::vector<TopoDS_Shape>& shapes) {
    double volume = 0;
    for (const TopoDS_Shape& shape : shapes)
        volume += VolumeOf(shape);
    return volume;
}

} // namespace

std::optional<double> CommonVolume(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    const std::optional<std::vector<TopoDS_Shape>> commons = Commons(body, tool);
    if (!commons) return std::nullopt;
    return SummedVolume(*commons);
}

namespace {

// The host's measure of the volume the shape's faces bound, about the middle of its box
// and about a point far from it, and whether the two agree (HsMassSums::OneRegion); false
// where the host cannot measure them.
bool MeasuredAboutTwo(const TopoDS_Shape& shape, double* volume, bool* oneRegion) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box, false);
    gp_XYZ about;
    double size = 0;
    HsBrepMeasure::Moments near, far;
    if (!HsMassSums::About(box, about, size) || !HsBrepMeasure::Integrate(shape, about, size, near) ||
        !HsBrepMeasure::Integrate(shape, HsMassSums::FarFrom(about, size), size, far))
        return false;
    *volume = near.volume;
    *oneRegion = HsMassSums::OneRegion(near.volume, far.volume, far.volumeScale);
    return true;
}

// The host's measure of the shape's volume where its faces bound one region (nothing, of a
// shape without faces); none elsewhere.
std::optional<double> HostVolume(const TopoDS_Shape& shape) {
    if (!TopExp_Explorer(shape, TopAbs_FACE).More()) return 0.0;
    double volume = 0;
    bool oneRegion = false;
    if (!MeasuredAboutTwo(shape, &volume, &oneRegion) || !oneRegion) return std::nullopt;
    return volume;
}

// The host's measure of the volume of all the shapes; none where one bounds no one region.
std::optional<double> SummedHostVolume(const std::vector<TopoDS_Shape>& shapes) {
    double sum = 0;
    for (const TopoDS_Shape& shape : shapes) {
        const std::optional<double> volume = HostVolume(shape);
        if (!volume) return std::nullopt;
        sum += *volume;
    }
    return sum;
}

// Whether the cut took what the body shares with the removal, all read by the host's own
// measure, where the kernel's quick measure of a common is not the host's (MeasuredAlike):
// of a removal a hair inside a cylinder of the body, nearly tangent to it from inside (a
// crescent 2e-4 mm deep outside the removal), the kernel read its right common 0.009 mm^3
// over. Every shape read must bound one region.
bool TakesSharedByHostMeasure(const TopoDS_Shape& cut, const TopoDS_Shape& body,
                              const std::vector<TopoDS_Shape>& commons, double rounding) {
    if (std::all_of(commons.begin(), commons.end(), MeasuredAlike)) return false;
    const std::optional<double> before = HostVolume(body), after = HostVolume(cut), shared = SummedHostVolume(commons);
    return before && after && shared && std::fabs(*before - *after - *shared) <= rounding;
}

// Whether the fuse added what the addition holds outside the body, all read by the host's
// own measure, where the kernel's reading of the fused shape (`volume`) is not the host's:
// of a boss filling a pocket whose wall it crosses 1.3e-3 mm outside the body's side, the
// kernel read the right fused shape 0.009 mm^3 short, the host's exact. Every shape read
// must bound one region.
bool AddsByHostMeasure(const TopoDS_Shape& fused, double volume, const TopoDS_Shape& body,
                       const TopoDS_Shape& addition, const std::vector<TopoDS_Shape>& commons, double rounding) {
    const std::optional<double> made = HostVolume(fused);
    if (!made || std::fabs(*made - volume) <= rounding) return false;
    const std::optional<double> a = HostVolume(body), b = HostVolume(addition), shared = SummedHostVolume(commons);
    return a && b && shared && std::fabs(*made - (*a + *b - *shared)) <= rounding;
}

// The volume the body shares with each solid of the removal grown about its box's centre
// by a millionth, and how far that may lie from what it shares with the removal (each
// face moves at most the growth times its distance from the centre): off the removal's
// faces where they touch the body's, flush or tangent, which the kernel's common may take
// for holding nothing of the body though its cut took material there. None where a
// Boolean fails.
std::optional<double> GrownCommonVolume(const TopoDS_Shape& body, const TopoDS_Shape& removal, double* reach) {
    constexpr double kGrowth = 1e-6;
    BRep_Builder builder;
    TopoDS_Compound grown;
    builder.MakeCompound(grown);
    *reach = 0;
    for (TopExp_Explorer solid(removal, TopAbs_SOLID); solid.More(); solid.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(solid.Current(), box);
        if (box.IsVoid()) continue;
        const gp_Pnt low = box.CornerMin(), high = box.CornerMax();
        gp_Trsf scale;
        scale.SetScale(gp_Pnt((low.XYZ() + high.XYZ()) / 2), 1 + kGrowth);
        builder.Add(grown, BRepBuilderAPI_Transform(solid.Current(), scale, true).Shape());
        *reach += kGrowth * low.Distance(high) / 2 * HsBrepUtil::Area(solid.Current());
    }
    return CommonVolume(body, grown);
}

// Whether the point lies in the shape's material, or where a solid's classifier cannot tell.
bool InMaterial(const TopoDS_Shape& shape, const gp_Pnt& point, const Handle(IntTools_Context) & context) {
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next())
        if (HsBrepSplit::Inside(TopoDS::Solid(solid.Current()), point, context).value_or(true)) return true;
    return false;
}

// Whether the point lies on an inner edge of the face, as near as a point behind the face
// is taken (BehindFace): on a line where the solid touches itself, another face meeting
// this one there, what lies behind the point is the other face's side as much as this one's.
bool OnInnerEdge(const TopoDS_Face& face, const gp_Pnt& point) {
    const TopoDS_Vertex at = BRepBuilderAPI_MakeVertex(point);
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        if (e.Current().Orientation() != TopAbs_INTERNAL) continue;
        const double reach = 10 * std::max(BRep_Tool::Tolerance(face), Precision::Confusion());
        BRepExtrema_DistShapeShape distance(at, e.Current());
        if (distance.IsDone() && distance.Value() <= reach) return true;
    }
    return false;
}

// The shells of the shape, as a compound: what bounds it, without the material inside.
TopoDS_Compound Boundary(const TopoDS_Shape& shape) {
    BRep_Builder builder;
    TopoDS_Compound shells;
    builder.MakeCompound(shells);
    for (TopExp_Explorer s(shape, TopAbs_SHELL); s.More(); s.Next())
        builder.Add(shells, s.Current());
    return shells;
}

// Whether the point, inside the tool, lies farther from its boundary than OnInnerEdge
// reaches about the face: nearer, a face tangent to the tool may be read inside it.
bool DeepIn(const TopoDS_Solid& tool, const TopoDS_Face& face, const gp_Pnt& point) {
    const double reach = 10 * std::max(BRep_Tool::Tolerance(face), Precision::Confusion());
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(point), Boundary(tool));
    return !distance.IsDone() || distance.Value() > reach;
}

// FaceInside, throwing the kernel's failure where it cannot classify a point of a face;
// `deepOnly`, FaceDeepInside.
bool FaceInsideOrThrow(const TopoDS_Shape& shape, HsBrepSplit::ToolSolids& near,
                       const Handle(IntTools_Context) & context, bool deepOnly) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        const TColStd_ListOfInteger& close = near.Near(box);
        if (close.IsEmpty()) continue;
        for (const auto& [uv, point] : PointsSpread(face, context))
            for (int t : close) {
                const std::optional<bool> inside = HsBrepSplit::Inside(near[t], point, context);
                if (inside.value_or(false) && (!deepOnly || DeepIn(near[t], face, point))) return true;
                if (inside || deepOnly) continue;
                // On the tool's boundary with material behind it inside the tool. A face that
                // only touches the tool along a line (a hole tangent to a side, the point on
                // that line) has the tool behind it there but no material: the tool took it.
                // Nor does a point on a line where the solid touches itself tell (a wall
                // touched along a line by a hole beside it, the hole behind the line): the
                // face's other points do.
                if (OnInnerEdge(face, point)) continue;
                const std::optional<gp_Pnt> behind = BehindFace(face, uv, point);
                if (behind && HsBrepSplit::Inside(near[t], *behind, context).value_or(false) &&
                    InMaterial(shape, *behind, context))
                    return true;
            }
    }
    return false;
}

// The unit normal of the face's surface where the point projects onto it; none where the
// projection fails or the surface has no normal there.
std::optional<gp_Dir> NormalThere(const TopoDS_Face& face, const gp_Pnt& point,
                                  const Handle(IntTools_Context) & context) {
    const std::optional<gp_Pnt2d> uv = HsBrepSplit::ProjectedOnto(face, point, context);
    if (!uv) return std::nullopt;
    const gp_Vec normal = HsBrepUtil::SurfaceNormal(face, uv->X(), uv->Y());
    if (normal.Magnitude() <= gp::Resolution()) return std::nullopt;
    return gp_Dir(normal);
}

// Whether the two faces share their tangent plane where the point projects onto them.
bool TangentThere(const TopoDS_Face& face, const TopoDS_Face& on, const gp_Pnt& point,
                  const Handle(IntTools_Context) & context) {
    const std::optional<gp_Dir> own = NormalThere(face, point, context), other = NormalThere(on, point, context);
    // Of one surface the normals agree to their rounding; faces meeting at an angle differ by far more.
    return own && other && own->IsParallel(*other, 1e-6);
}

// Whether the face lies flush on `on` at the point (one inside the face): the point lies in
// `on` and the two share their tangent plane there. A face that meets `on` at an angle may
// narrow to a cusp on their common edge, where its point inside lies within tolerance of
// `on` (a plate's top crossing the back beside a post tangent to the back, narrowing to the
// line of touch).
bool FlushAt(const TopoDS_Face& face, const gp_Pnt& point, const TopoDS_Face& on,
             const Handle(IntTools_Context) & context) {
    return context->IsValidPointForFace(point, on, BRep_Tool::Tolerance(on) + Precision::Confusion()) &&
           TangentThere(face, on, point, context);
}

// Whether the face lies on `on` all over, within their tolerances, and shares its tangent
// plane with it at the middle of one of its edges: a sliver of an addition's plane along a
// line where it touches a cylinder of the body (a box's side 1e-4 mm past a disc's axis) lies
// within 5e-9 mm of the cylinder, but their normals part by up to 1e-4 across it, its
// vertices are widened over its width, and the kernel may find no point inside so narrow a
// face. A face meeting `on` at an angle shares no tangent plane with it.
bool FlushAlong(const TopoDS_Face& face, const TopoDS_Face& on, const Handle(IntTools_Context) & context) {
    const double tolerance = BRep_Tool::Tolerance(on) + Precision::Confusion();
    for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(v.Current());
        if (!context->IsValidPointForFace(BRep_Tool::Pnt(vertex), on, tolerance + BRep_Tool::Tolerance(vertex)))
            return false;
    }
    bool tangent = false;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge)) continue;
        const BRepAdaptor_Curve curve(edge);
        const gp_Pnt middle = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
        if (!context->IsValidPointForFace(middle, on, tolerance + BRep_Tool::Tolerance(edge))) return false;
        tangent = tangent || TangentThere(face, on, middle, context);
    }
    if (!tangent) return false;
    const std::vector<std::pair<gp_Pnt2d, gp_Pnt>> spread = PointsSpread(face, context);
    return !spread.empty() && std::all_of(spread.begin(), spread.end(), [&](const auto& at) {
        return context->IsValidPointForFace(at.second, on, tolerance);
    });
}

} // namespace

bool FaceInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools) {
    HsBrepSplit::ToolSolids near(tools);
    Handle(IntTools_Context) context = new IntTools_Context;
    // A face the kernel cannot place a point in bounds nothing it can vouch for.
    try {
        return FaceInsideOrThrow(shape, near, context, false);
    } catch (const Standard_Failure&) {
        return true;
    }
}

bool FaceDeepInside(const TopoDS_Shape& shape, const std::vector<TopoDS_Solid>& tools) {
    HsBrepSplit::ToolSolids near(tools);
    Handle(IntTools_Context) context = new IntTools_Context;
    try {
        return FaceInsideOrThrow(shape, near, context, true);
    } catch (const Standard_Failure&) {
        return true;
    }
}

bool HoldsInnerEdges(const TopoDS_Shape& shape) {
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
        for (TopoDS_Iterator w(f.Current()); w.More(); w.Next())
            for (TopoDS_Iterator e(w.Value()); e.More(); e.Next())
                if (e.Value().Orientation() == TopAbs_INTERNAL) return true;
    return false;
}

OwnedFaces ChangedFaces(const HsBrepHistory& made, BRepBuilderAPI_MakeShape& fuse, const TopoDS_Shape& fused) {
    const HsBrepHistory::Owners owners = made.OwnersOfFaces();
    OwnedFaces lost;
    for (TopExp_Explorer f(fused, TopAbs_FACE); f.More(); f.Next())
        if (fuse.IsDeleted(f.Current()) || !fuse.Modified(f.Current()).IsEmpty())
            if (const std::wstring* const* owner = owners.Seek(f.Current()))
                lost.emplace_back(TopoDS::Face(f.Current()), **owner);
    return lost;
}

void ApplyKeepingOwners(HsBrepHistory& made, BRepBuilderAPI_MakeShape& boolean, const TopoDS_Shape& body,
                        bool adds, const std::wstring& feature) {
    const OwnedFaces lost = adds ? ChangedFaces(made, boolean, body) : OwnedFaces{};
    made.Apply(boolean, feature);
    OwnLostFaces(made, feature, lost);
}

void OwnLostFaces(HsBrepHistory& made, const std::wstring& feature, const OwnedFaces& lost) {
    if (lost.empty()) return;
    std::vector<Bnd_Box> boxes(lost.size());
    for (size_t i = 0; i < lost.size(); ++i)
        BRepBndLib::Add(lost[i].first, boxes[i]);
    Handle(IntTools_Context) context = new IntTools_Context;
    HsShapeTable<const std::wstring*> owners;
    for (const auto& [face, owner] : made.Result().features) {
        if (owner != feature) continue;
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        std::optional<gp_Pnt> point;
        for (size_t i = 0; i < lost.size(); ++i) {
            if (boxes[i].IsOut(box)) continue;
            if (!point) point = HsBrepSplit::PointInside(face, context);
            if ((point && FlushAt(face, *point, lost[i].first, context)) || FlushAlong(face, lost[i].first, context)) {
                owners.Bind(face, &lost[i].second);
                break;
            }
        }
    }
    made.Reown([&owners](const TopoDS_Shape& face) -> const std::wstring* {
        const std::wstring* const* owner = owners.Seek(face);
        return owner ? *owner : nullptr;
    });
}

TopoDS_Compound FacesNear(const TopoDS_Shape& shape, const Bnd_Box& near) {
    BRep_Builder builder;
    TopoDS_Compound faces;
    builder.MakeCompound(faces);
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box);
        if (!near.IsOut(box)) builder.Add(faces, f.Current());
    }
    return faces;
}

std::optional<double> SharedFaceArea(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const auto facesNear = [](const TopoDS_Shape& shape, const TopoDS_Shape& other) {
        Bnd_Box near;
        BRepBndLib::Add(other, near);
        return FacesNear(shape, near);
    };
    const TopoDS_Compound ofA = facesNear(a, b), ofB = facesNear(b, a);
    if (!TopoDS_Iterator(ofA).More() || !TopoDS_Iterator(ofB).More()) return 0.0;
    try {
        BRepAlgoAPI_Common common(ofA, ofB);
        if (!common.IsDone() || common.HasErrors()) return std::nullopt;
        return HsBrepUtil::Area(common.Shape());
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

bool SoundNear(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools) {
    Bnd_Box reach;
    for (const HsRowTool& tool : tools)
        BRepBndLib::Add(tool.shape, reach);
    return BRepCheck_Analyzer(FacesNear(shape, reach)).IsValid();
}

namespace {

// Whether two shells of one solid of the shape share an edge.
bool ShellsTouch(const TopoDS_Shape& shape) {
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        TopExp_Explorer shells(solid.Current(), TopAbs_SHELL);
        if (!shells.More() || (shells.Next(), !shells.More())) continue;
        TopTools_IndexedDataMapOfShapeListOfShape shellsOf;
        TopExp::MapShapesAndUniqueAncestors(solid.Current(), TopAbs_EDGE, TopAbs_SHELL, shellsOf);
        for (int i = 1; i <= shellsOf.Extent(); ++i)
            if (shellsOf(i).Extent() > 1) return true;
    }
    return false;
}

// Whether a little way behind each face of a shell other than its solid's outer one, into
// the material it bounds, the solid holds material: a void's faces bound material on their
// other side, not the air past the outer shell nor a face of it.
// Whether visit(face) holds for each face of the solid's shells other than `outer`: a void's.
template <class Visit> bool EachVoidFace(const TopoDS_Solid& solid, const TopoDS_Shell& outer, Visit visit) {
    for (TopExp_Explorer shell(solid, TopAbs_SHELL); shell.More(); shell.Next()) {
        if (shell.Current().IsSame(outer)) continue;
        for (TopExp_Explorer f(shell.Current(), TopAbs_FACE); f.More(); f.Next())
            if (!visit(TopoDS::Face(f.Current()))) return false;
    }
    return true;
}

bool VoidsBoundMaterial(const TopoDS_Shape& shape) {
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Solid& solid = TopoDS::Solid(s.Current());
        const bool bound = EachVoidFace(solid, BRepClass3d::OuterShell(solid), [&](const TopoDS_Face& face) {
            gp_Pnt point;
            gp_Pnt2d uv;
            if (BOPTools_AlgoTools3D::PointInFace(face, point, uv, context) != 0) return true;
            const std::optional<gp_Pnt> behind = BehindFace(face, uv, point);
            return !behind || HsBrepSplit::Inside(solid, *behind, context).value_or(false);
        });
        if (!bound) return false;
    }
    return true;
}

} // namespace

bool VoidsEnclosed(const TopoDS_Shape& body, const TopoDS_Shape& made) {
    if (HsBrepUtil::CountOf(made, TopAbs_SHELL) <= HsBrepUtil::CountOf(body, TopAbs_SHELL)) return true;
    try {
        return VoidsBoundMaterial(made);
    } catch (const Standard_Failure&) {
        return false;
    }
}

bool VoidsWithinOuterShells(const TopoDS_Shape& made) {
    try {
        Handle(IntTools_Context) context = new IntTools_Context;
        for (TopExp_Explorer s(made, TopAbs_SOLID); s.More(); s.Next()) {
            const TopoDS_Solid& solid = TopoDS::Solid(s.Current());
            if (solid.NbChildren() < 2) continue; // one shell, the outer one
            const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
            if (outer.IsNull()) return false;
            BRepClass3d_SolidClassifier inside(BRepBuilderAPI_MakeSolid(outer).Solid());
            const bool within = EachVoidFace(solid, outer, [&](const TopoDS_Face& face) {
                for (const auto& [uv, point] : PointsSpread(face, context)) {
                    inside.Perform(point, Precision::Confusion());
                    if (inside.State() == TopAbs_OUT) return false;
                }
                return true;
            });
            if (!within) return false;
        }
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

bool SolidsHoldMaterial(const TopoDS_Shape& made) {
    for (TopExp_Explorer s(made, TopAbs_SOLID); s.More(); s.Next()) {
        if (2 * std::fabs(HsBrepUtil::Volume(s.Current())) <=
            HsBrepUtil::Area(s.Current()) * Precision::Confusion())
            return false;
    }
    return true;
}

namespace {

// A point inside the shape's first face; none where it has no face or the kernel cannot
// place one.
std::optional<gp_Pnt> PointOnBoundary(const TopoDS_Shape& shape) {
    TopExp_Explorer face(shape, TopAbs_FACE);
    if (!face.More()) return std::nullopt;
    return HsBrepSplit::PointInside(TopoDS::Face(face.Current()), new IntTools_Context);
}

} // namespace

bool ToolOutside(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    const std::optional<bool> inside = ApartInside(body, tool);
    if (!inside || *inside) return false;
    // Nor may the tool hold a solid of the body (a box enclosing it): each solid's boundary
    // lies outside the tool.
    InsideByRays inTool(tool);
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
        const std::optional<gp_Pnt> point = PointOnBoundary(s.Current());
        const std::optional<bool> held = point ? inTool(*point) : std::nullopt;
        if (!held || *held) return false;
    }
    return true;
}

std::optional<bool> ApartInside(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    const double tolerance = std::max(BRep_Tool::MaxTolerance(body, TopAbs_VERTEX),
                                      BRep_Tool::MaxTolerance(tool, TopAbs_VERTEX)) +
                             Precision::Confusion();
    BRepExtrema_DistShapeShape distance(Boundary(body), Boundary(tool));
    if (!distance.IsDone() || distance.Value() <= 10 * tolerance) return std::nullopt;
    // Apart from the body's boundary, a point on the tool's tells where all of it lies.
    const std::optional<gp_Pnt> point = PointOnBoundary(tool);
    if (!point) return std::nullopt;
    return InsideByRays(body)(*point);
}

bool SoundWhereShellsTouch(const TopoDS_Shape& made, const TopoDS_Shape& body) {
    return !ShellsTouch(body) || BRepCheck_Analyzer(made).IsValid();
}

namespace {

// Whether the centre of the addition's box lies in the addition and outside the body, as
// rays tell (no Boolean of the kernel): unsure, or outside the addition, it tells nothing.
bool CentreOutside(const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    Bnd_Box box;
    BRepBndLib::Add(addition, box);
    if (box.IsVoid()) return false;
    const gp_Pnt centre = (box.CornerMin().XYZ() + box.CornerMax().XYZ()) / 2;
    const std::optional<bool> inAddition = InsideByRays(addition)(centre);
    if (!inAddition || !*inAddition) return false;
    const std::optional<bool> inBody = InsideByRays(body)(centre);
    return inBody && !*inBody;
}

} // namespace

bool AddsWhole(const TopoDS_Shape& fused, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    if (!SoundWhereShellsTouch(fused, body)) return false;
    const double volume = VolumeOf(fused), a = VolumeOf(body), b = VolumeOf(addition), rounding = kVolumeRounding * (std::fabs(a) + std::fabs(b));
    if (volume < a - rounding || volume < b - rounding || volume > a + b + rounding) return false;
    // A fuse that added nothing is right only where the addition lies within the body: the
    // kernel's fuse of a rod tangent to the block's end along its seam dropped the rod, the
    // answer the body itself, within the bounds above, and the kernel's common read the rod
    // as all inside the block.
    if (volume <= a + rounding && b > rounding && CentreOutside(body, addition)) return false;
    const bool voids = HsBrepUtil::CountOf(body, TopAbs_SHELL) > HsBrepUtil::CountOf(body, TopAbs_SOLID);
    if (!HoldsInnerEdges(body) && !voids) return true;
    // Where a line of touch (or a void's shell touching the outer one) may mislead the fuse,
    // it must add what the addition holds outside the body: its volume less their common.
    // (Not where the body is only several solids: there the kernel's common of a revolved
    // addition may tell none it has.)
    const std::optional<std::vector<TopoDS_Shape>> commons = Commons(body, addition);
    if (commons && std::fabs(volume - (a + b - SummedVolume(*commons))) <= rounding) return true;
    // A second reading, by the host's measure, where the kernel's is off.
    if (commons && AddsByHostMeasure(fused, volume, body, addition, *commons, rounding)) return true;
    // The kernel's common may take an addition apart from the body's boundary for material
    // where it lies outside: a disc standing in a pocket, tangent to the back from inside,
    // leaves its line of touch in the back, and the common of a post apart behind the back
    // held all of the post. Outside by the rays (ToolOutside), it shares nothing.
    if (std::fabs(volume - (a + b)) <= rounding && ToolOutside(body, addition)) return true;
    // The kernel's common of an addition whose faces lie on the body's outside all over
    // (one equal to the block, over blind holes) may hold none of the body: the common with
    // the addition grown a hair off those faces, within what the growth may add.
    double reach = 0;
    const std::optional<double> grown = GrownCommonVolume(body, addition, &reach);
    return grown && std::fabs(volume - (a + b - *grown)) <= rounding + reach;
}

namespace {

// Ten times the measures' own difference on a sound shape (a relative 1e-8), of the faces'
// shares summed apart: what little a removal leaves is measured with the rounding of all
// the faces about it.
constexpr double kAlike = 1e-7;

// Whether the two measures' difference (`apart`) lies on faces whose wires stay open, each
// within its reach and the shape's rounding (`alike`), and within the faces' reach in all.
// Not where a face is no region to both measures on its own: its shares differ by more
// than a measure's rounding of the face (HsMassSums::OfFace), as a face parted along a
// seam a hair outside the body does, as narrow as its wire's gaps. With `slivers`, such
// faces are set aside where their two readings together differ by no more than the shape's
// rounding: they cannot be what sets the shape's measures apart.
bool ApartByOpenWires(const TopoDS_Shape& shape, const gp_XYZ& about, double size, double apart, double alike,
                      bool slivers) {
    double reach = 0, setAside = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        HsMassSums share;
        if (!HsMassSums::OfFace(face, about, size, share)) {
            HsBrepMeasure::Moments sliver;
            if (!slivers || !HsBrepMeasure::Integrate(face, about, size, sliver)) return false;
            setAside += std::fabs(HsBrepMeasure::KernelVolume(face, about) - sliver.volume);
            continue;
        }
        const double own = HsBrepMeasure::OpenWireReach(face, about);
        if (std::fabs(HsBrepMeasure::KernelVolume(face, about) - share.volume) > alike + own) return false;
        reach += own;
    }
    return setAside <= alike && apart <= alike + reach;
}

bool Alike(const TopoDS_Shape& shape, bool slivers) {
    // Nothing left (a removal equal to the body) is read alike; a shape the host cannot
    // measure has no second measure to be held to.
    HsBrepMeasure::Moments moments;
    if (!TopExp_Explorer(shape, TopAbs_FACE).More() || !HsBrepMeasure::Integrate(shape, moments)) return true;
    // The kernel's quick measure (its adaptive one costs five times as much on a plate of
    // a thousand holes, and reads such a shape as far off), about the host's point: where
    // the faces close only within tolerance (a hole leaving a strip of a wall 2e-4 mm wide,
    // merged away) the volume rests on the point, and the kernel's own point for a shape
    // differs from the host's.
    const double apart = std::fabs(HsBrepMeasure::KernelVolume(shape, moments.about) - moments.volume),
                 alike = kAlike * moments.volumeScale;
    if (apart <= alike) return true;
    // Where a face's wire stays open within its vertices' tolerance (a hole crossing the
    // front 2.6e-4 mm from where it meets a hole tangent to the front, the strip between
    // merged into the front), the kernel's quick measure reads the face by where its
    // integration starts (the front 6.4e-4 mm^2 over the exact, where the host's closed
    // reading is 7.5e-5 over, the strip it took in): alike within what the gaps let it move.
    Bnd_Box box;
    BRepBndLib::Add(shape, box, false);
    gp_XYZ centre;
    double size = 0;
    return HsMassSums::About(box, centre, size) &&
           ApartByOpenWires(shape, moments.about, size, apart, alike, slivers);
}

} // namespace

bool MeasuredAlike(const TopoDS_Shape& shape) { return Alike(shape, false); }

bool MeasuredAlikeBesideSlivers(const TopoDS_Shape& shape) { return Alike(shape, true); }

bool BoundsOneRegion(const TopoDS_Shape& shape) {
    double volume = 0;
    bool oneRegion = false;
    return !MeasuredAboutTwo(shape, &volume, &oneRegion) || oneRegion;
}

bool TakesShared(const TopoDS_Shape& cut, const TopoDS_Shape& body, const TopoDS_Shape& removal) {
    const double a = VolumeOf(body), rounding = kVolumeRounding * std::fabs(a), taken = a - VolumeOf(cut);
    const std::optional<std::vector<TopoDS_Shape>> commons = Commons(body, removal);
    if (commons && std::fabs(taken - SummedVolume(*commons)) <= rounding) return true;
    // A second reading, off the removal's faces: the kernel's common of a box whose sides
    // are tangent to a hole's wall, in a body where two holes' walls touch along a line,
    // held nothing where its cut took the box's share right.
    double reach = 0;
    const std::optional<double> grown = GrownCommonVolume(body, removal, &reach);
    if (grown && std::fabs(taken - *grown) <= rounding + reach) return true;
    // A third, of the same commons by the host's measure, where the kernel's is off.
    return commons && TakesSharedByHostMeasure(cut, body, *commons, rounding);
}

namespace {

std::atomic<bool> doubtRows{false};

// The box of the shape's vertices: its reach where its extremes lie on vertices.
Bnd_Box VertexBox(const TopoDS_Shape& shape) {
    Bnd_Box box;
    for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next())
        box.Add(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
    return box;
}

} // namespace

bool KeepsOutside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<HsRowTool>& tools) {
    if (doubtRows) return false;
    const Bnd_Box before = VertexBox(body), after = VertexBox(made);
    if (before.IsVoid()) return true;
    // Vertices outside the tools are the body's own, so they keep their points; the margin
    // only keeps a vertex on a tool's box side from counting as outside it.
    const double margin = 10 * Precision::Confusion();
    double b[6], a[6];
    before.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
    if (!after.IsVoid()) after.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    // The sides where the made shape falls short of the body; most rows have none, and
    // the tools' boxes (costly for a round's faces) are found only where one does.
    bool shortOf[6];
    for (int k = 0; k < 3; ++k) {
        shortOf[k] = after.IsVoid() || a[k] > b[k] + margin;
        shortOf[k + 3] = after.IsVoid() || a[k + 3] < b[k + 3] - margin;
    }
    if (std::none_of(shortOf, shortOf + 6, [](bool s) { return s; })) return true;
    Bnd_Box reach;
    for (const HsRowTool& tool : tools)
        BRepBndLib::Add(tool.shape, reach);
    if (reach.IsVoid()) return false; // tools of no extent change nothing
    double t[6];
    reach.Get(t[0], t[1], t[2], t[3], t[4], t[5]);
    for (int k = 0; k < 3; ++k)
        if ((shortOf[k] && b[k] < t[k] - margin) || (shortOf[k + 3] && b[k + 3] > t[k + 3] + margin)) return false;
    return true;
}

void DoubtRows(bool doubt) { doubtRows = doubt; }

} // namespace HsRowCheck
