// The fusing of one addition with the body, or with those of its solids it shares volume with.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass3d_SolidExplorer.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBlendOrder.h"
#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsKeptInside.h"
#include "hostsim/rebuild/HsRowCheck.h"
#include "hostsim/rebuild/HsVoidsBack.h"
#include "hostsim/rebuild/HsVoidsFilled.h"

namespace HsRowParts {

namespace {

// Whether every face of the body and the addition that the fuse kept bounds the result
// on the side it bounded its own shape: a fuse never turns material into a void.
bool SidesKept(BRepAlgoAPI_Fuse& fuse, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    NCollection_DataMap<TopoDS_Shape, TopoDS_Face, TopTools_ShapeMapHasher> was; // each kept face's own
    for (const TopoDS_Shape* shape : {&body, &addition})
        for (TopExp_Explorer e(*shape, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            const TopTools_ListOfShape& images = fuse.Modified(face);
            if (images.IsEmpty() && !fuse.IsDeleted(face)) was.Bind(face, face);
            for (const TopoDS_Shape& image : images)
                was.Bind(image, face);
        }
    for (TopExp_Explorer f(fuse.Shape(), TopAbs_FACE); f.More(); f.Next())
        if (const TopoDS_Face* own = was.Seek(f.Current()))
            if (SideOf(TopoDS::Face(f.Current()), {0, *own}) == Side::Outside) return false;
    return true;
}

// Whether the face lies on the solid's boundary, judged at a point inside it and at one
// near each of its edges: a line where the solid is only tangent to the face does not
// pass through them all.
bool OnBoundary(const TopoDS_Face& face, const TopoDS_Solid& solid,
                const Handle(IntTools_Context) & context) {
    const std::optional<gp_Pnt> inside = PointInside(face, context);
    if (!inside || Inside(solid, *inside, context)) return false;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        const TopAbs_Orientation o = edge.Orientation();
        if (BRep_Tool::Degenerated(edge) || (o != TopAbs_FORWARD && o != TopAbs_REVERSED)) continue;
        gp_Pnt2d uv;
        gp_Pnt near;
        if (BOPTools_AlgoTools3D::PointNearEdge(edge, face, uv, near, context) != 0 ||
            Inside(solid, near, context))
            return false;
    }
    return true;
}

// Whether a face of one of the shape's solids lies on another of them: a fuse makes one
// solid of solids that share a face.
bool FaceBetweenSolids(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Solid> solids;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(TopoDS::Solid(s.Current()));
    if (solids.size() < 2) return false;
    HsBrepSplit::ToolSolids near(solids);
    Handle(IntTools_Context) context = new IntTools_Context;
    for (int i = 0; i < near.Count(); ++i)
        for (TopExp_Explorer f(near[i], TopAbs_FACE); f.More(); f.Next()) {
            Bnd_Box box;
            BRepBndLib::Add(f.Current(), box);
            for (int j : near.Near(box))
                if (j != i && OnBoundary(TopoDS::Face(f.Current()), near[j], context)) return true;
        }
    return false;
}

// Whether the two shapes share no volume (they may touch).
bool Apart(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepAlgoAPI_Common common(a, b);
    if (!common.IsDone()) return false;
    // Shapes that touch along a line or a face may leave the kernel's common a sliver of
    // rounding size: a relative 1e-9 of b's volume takes that as none, while any overlap a
    // feature makes is many orders larger.
    return std::fabs(HsBrepUtil::Volume(common.Shape())) <= 1e-9 * std::fabs(HsBrepUtil::Volume(b));
}

// Whether the solid and the addition share a patch of face, not only lines or points: the
// kernel's common of their faces holds an area (a relative 1e-9 of the addition's, a sliver
// of rounding size, taken as none). True too where that common fails, so that a way resting
// on their lying apart is not taken on a guess.
bool SharesFace(const TopoDS_Shape& solid, const TopoDS_Shape& addition) {
    const std::optional<double> shared = HsRowCheck::SharedFaceArea(solid, addition);
    if (!shared) return true;
    return *shared > 1e-9 * HsBrepUtil::Area(addition);
}

// The solids of the shape whose boxes meet the addition's.
std::vector<TopoDS_Shape> SolidsNear(const TopoDS_Shape& shape, const TopoDS_Shape& addition) {
    Bnd_Box near;
    BRepBndLib::Add(addition, near);
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(s.Current(), box);
        if (!near.IsOut(box)) solids.push_back(s.Current());
    }
    return solids;
}

// Whether the addition shares no volume and no patch of face with the body: then the
// kernel's fuse keeps it a solid beside the body's, which it may touch along lines or
// at points.
bool LiesBeside(const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    if (!Apart(body, addition)) return false;
    for (const TopoDS_Shape& solid : SolidsNear(body, addition))
        if (SharesFace(solid, addition)) return false;
    return true;
}

// Whether a vertex of the addition, or the middle of one of its edges, lies in the solid's
// material, off its boundary, as both the solid's classifier and the rays tell (no Boolean
// of the kernel): then they share volume about it, whatever the kernel's common reads. Its
// common and cut of a post through a tray's wall read the post as sharing nothing.
bool AdditionPointInside(const TopoDS_Shape& solid, const TopoDS_Shape& addition) {
    std::vector<gp_Pnt> points;
    for (TopExp_Explorer v(addition, TopAbs_VERTEX); v.More(); v.Next())
        points.push_back(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
    for (TopExp_Explorer e(addition, TopAbs_EDGE); e.More(); e.Next()) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(e.Current()))) continue;
        const BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        points.push_back(curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2));
    }
    BRepClass3d_SolidClassifier classifier(solid);
    HsRowCheck::InsideByRays rays(solid);
    for (const gp_Pnt& point : points) {
        classifier.Perform(point, 10 * Precision::Confusion());
        if (classifier.State() != TopAbs_IN) continue;
        const std::optional<bool> in = rays(point);
        if (in && *in) return true;
    }
    return false;
}

// How many solids of material the kernel's fuse of the addition with the body makes: one of
// the addition with every solid of the body it shares volume or a patch of face with, and
// the others as they are (where a Boolean fails, the solid is taken as fused). A solid the
// kernel's common reads as sharing nothing still counts as fused where a point of the
// addition lies in its material (AdditionPointInside).
int SolidsFused(const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    Bnd_Box box;
    BRepBndLib::Add(addition, box);
    int count = 1;
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
        if (HsInsideOut(s.Current())) continue;
        Bnd_Box solidBox;
        BRepBndLib::Add(s.Current(), solidBox);
        // The solid stays as it is where the addition shares nothing with it: their boxes
        // apart, the addition beside it with no point in its material, or apart from its
        // boundary and outside it, whatever the kernel's common reads (LostApartAddition).
        const auto beside = [&] {
            return LiesBeside(s.Current(), addition) && !AdditionPointInside(s.Current(), addition);
        };
        if (box.IsOut(solidBox) || beside() || HsRowCheck::ToolOutside(s.Current(), addition)) ++count;
    }
    return count;
}

// The plane the face lies on, where it is one.
std::optional<gp_Pln> PlaneOf(const TopoDS_Face& face) {
    TopLoc_Location at;
    const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face, at));
    if (plane.IsNull()) return std::nullopt;
    return plane->Pln().Transformed(at.Transformation());
}

// Whether the edge runs through the inside of the face (not along its boundary), judged
// at points spread along it.
bool RunsInside(const TopoDS_Edge& edge, const TopoDS_Face& face, const Handle(IntTools_Context) & context) {
    const std::vector<bool> in = InFaceAlong(edge, face, context);
    return in.size() > 2 && std::find(in.begin() + 1, in.end() - 1, true) != in.end() - 1;
}

// A face of the fused shape on the plane of a face of the addition that the boundary of
// that face runs through, when there is one. A fuse parts a face of the body that an
// addition's face lies on along the addition's boundary; where the body holds a line of
// touch, the kernel's may keep such a face whole, as the order of the body's faces
// alone decides. A void's face is left as it is: there the kernel's fuse keeps it whole
// whatever the order.
std::optional<TopoDS_Face> FaceLeftWhole(const TopoDS_Shape& fused, const TopoDS_Shape& addition) {
    Handle(IntTools_Context) context = new IntTools_Context;
    const TopTools_MapOfShape voids = VoidFaces(fused);
    for (TopExp_Explorer a(addition, TopAbs_FACE); a.More(); a.Next()) {
        const TopoDS_Face& face = TopoDS::Face(a.Current());
        const std::optional<gp_Pln> plane = PlaneOf(face);
        if (!plane) continue;
        Bnd_Box box;
        BRepBndLib::Add(face, box);
        for (TopExp_Explorer f(fused, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& on = TopoDS::Face(f.Current());
            if (voids.Contains(on)) continue;
            Bnd_Box onBox;
            BRepBndLib::Add(on, onBox);
            if (box.IsOut(onBox)) continue;
            const std::optional<gp_Pln> onPlane = PlaneOf(on);
            const double tolerance = BRep_Tool::Tolerance(on) + Precision::Confusion();
            if (!onPlane || !onPlane->Axis().IsParallel(plane->Axis(), Precision::Angular()) ||
                onPlane->Distance(plane->Location()) > tolerance)
                continue;
            for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
                if (RunsInside(TopoDS::Edge(e.Current()), on, context)) return on;
        }
    }
    return std::nullopt;
}

// The fuse of an addition with `fused` (the body, or those of its solids the addition
// shares volume with, the result then given in kept with the others beside) as the
// history's next step: a face of theirs the fuse reports taken away or changed where a face of the
// addition takes its place keeps its owner (HsRowCheck::OwnLostFaces).
void ApplyFuse(HsBrepHistory& history, BRepAlgoAPI_Fuse& fuse, const TopoDS_Shape& fused,
               const HsRowTool& tool, const TopoDS_Shape* kept = nullptr) {
    const HsRowCheck::OwnedFaces lost = HsRowCheck::ChangedFaces(history, fuse, fused);
    history.Apply(kept ? *kept : fuse.Shape(), fuse, *tool.feature, Named({tool}));
    HsRowCheck::OwnLostFaces(history, *tool.feature, lost);
}

// The body's solids the addition shares volume with (or, with `faces`, a patch of face as
// well), and the others; false where it shares so with all of them or none.
bool PartedBySharing(const TopoDS_Shape& body, const TopoDS_Shape& addition, TopoDS_Compound& shared,
                     TopoDS_Compound& apart, bool faces = false) {
    BRep_Builder builder;
    builder.MakeCompound(shared);
    builder.MakeCompound(apart);
    int sharing = 0, beside = 0;
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
        const bool off = faces ? LiesBeside(s.Current(), addition) : Apart(s.Current(), addition);
        builder.Add(off ? apart : shared, s.Current());
        ++(off ? beside : sharing);
    }
    return sharing > 0 && beside > 0;
}

// The addition fused with the body's solids it shares volume or a patch of face with, the
// others kept beside them as they are: where it touches one of them only along a line (a
// post tangent to a side, holding another post) a fuse of the whole body would bound a void
// with it. One sharing only a patch of face is fused too, as the kernel's fuse makes one
// solid of them (a box standing under the bar's bottom, the bar added again). False when it
// shares so with all of them or none, or that fuse fails.
bool FuseWithSolidsItShares(HsBrepHistory& history, const HsRowTool& tool) {
    BRep_Builder builder;
    TopoDS_Compound shared, kept;
    if (!PartedBySharing(history.Result().shape, tool.shape, shared, kept, true)) return false;
    BRepAlgoAPI_Fuse fuse;
    TopTools_ListOfShape operands;
    operands.Append(tool.shape);
    if (!HsBrepSplit::SplitBy(fuse, shared, operands) || !SidesKept(fuse, shared, tool.shape) ||
        FaceBetweenSolids(fuse.Shape()))
        return false;
    for (TopExp_Explorer s(fuse.Shape(), TopAbs_SOLID); s.More(); s.Next())
        builder.Add(kept, s.Current());
    if (!HsRowCheck::AddsWhole(kept, history.Result().shape, tool.shape)) return false;
    ApplyFuse(history, fuse, shared, tool, &kept);
    return true;
}

// FuseWithSolidsItShares held as the fuse on copies is: where the body holds a line of touch
// and both of the kernel's fuses leave an unsound shape (an addition equal to a post that
// stands beside the body along a line, fused over coincident faces everywhere), the fuse
// with that post alone is sound, the others kept as they are. False, the history
// unchanged, where it is not sound near the addition or does not keep all of both.
bool FuseSharedAlone(HsBrepHistory& history, const HsRowTool& tool) {
    HsBrepHistory made(history);
    if (!FuseWithSolidsItShares(made, tool) || !BRepCheck_Analyzer(made.Result().shape).IsValid() ||
        !HsRowCheck::SoundNear(made.Result().shape, {tool}) ||
        !HsRowCheck::AddsWhole(made.Result().shape, history.Result().shape, tool.shape))
        return false;
    history = std::move(made);
    return true;
}

// The addition fused with the body's solids it shares volume with, then what that made
// fused with the others, held to AddsWhole against the body: where the addition shares
// volume with one solid and lies on a face of another (a box on the block's end overlapping
// a post tangent to that end), the kernel's fuse of the whole body may keep the post apart,
// overlapping the box. False, with the history unchanged, where the addition shares
// volume with all of the body's solids or none, or where that fails.
bool FuseSharedFirst(HsBrepHistory& history, const HsRowTool& tool) {
    BRep_Builder builder;
    TopoDS_Compound shared, rest, kept;
    if (!PartedBySharing(history.Result().shape, tool.shape, shared, rest)) return false;
    BRepAlgoAPI_Fuse first, second;
    TopTools_ListOfShape addition, firstMade;
    addition.Append(tool.shape);
    if (!HsBrepSplit::SplitBy(first, shared, addition)) return false;
    firstMade.Append(first.Shape());
    if (!HsBrepSplit::SplitBy(second, rest, firstMade) || !BRepCheck_Analyzer(second.Shape()).IsValid() ||
        !HsRowCheck::AddsWhole(second.Shape(), history.Result().shape, tool.shape))
        return false;
    builder.MakeCompound(kept);
    for (const TopoDS_Shape* solids : {static_cast<const TopoDS_Shape*>(&rest), &first.Shape()})
        for (TopExp_Explorer s(*solids, TopAbs_SOLID); s.More(); s.Next())
            builder.Add(kept, s.Current());
    HsBrepHistory made(history);
    ApplyFuse(made, first, shared, tool, &kept);
    made.Apply(second, *tool.feature);
    history = std::move(made);
    return true;
}

// The fuse made again on the body without the lines of touch that reach the face the
// kernel's fuse left whole: without them it parts the face. False, with the history
// unchanged, where there are none or the face is still left whole.
bool FuseLoosenedAround(HsBrepHistory& history, const HsRowTool& tool, const TopoDS_Face& whole) {
    std::optional<HsBrepHistory> loose = LoosenedAround(history, whole, *tool.feature);
    if (!loose || !FuseOne(*loose, tool) || FaceLeftWhole(loose->Result().shape, tool.shape)) return false;
    // The loosened body holds no line of touch, so its fuse was held to the bounds of
    // AddsWhole alone; the body it stands for holds one, and may mislead the fuse there
    // as well (an addition filling a hole tangent to a pocket taken as wholly in material).
    if (!HsRowCheck::AddsWhole(loose->Result().shape, history.Result().shape, tool.shape)) return false;
    history = std::move(*loose);
    return true;
}

} // namespace

std::vector<bool> InFaceAlong(const TopoDS_Edge& edge, const TopoDS_Face& face,
                              const Handle(IntTools_Context) & context) {
    if (BRep_Tool::Degenerated(edge)) return {};
    const BRepAdaptor_Curve curve(edge);
    const double tolerance = BRep_Tool::Tolerance(face) + Precision::Confusion();
    constexpr int kParts = 16;
    std::vector<bool> in;
    for (int i = 0; i <= kParts; ++i) {
        const double t =
            curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / kParts;
        in.push_back(context->IsPointInFace(curve.Value(t), face, tolerance));
    }
    return in;
}

namespace {

// The faces of the shape's voids: those of its solids' inner shells and of its solids put
// out inside out.
TopTools_MapOfShape VoidsOf(const TopoDS_Shape& shape) {
    TopTools_MapOfShape faces = VoidFaces(shape);
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        if (HsInsideOut(s.Current()))
            for (TopExp_Explorer f(s.Current(), TopAbs_FACE); f.More(); f.Next())
                faces.Add(f.Current());
    return faces;
}

// Whether the solid inside out bounds a void of the union: a little off each of its faces,
// on the void's side neither the body nor the addition holds material, on the other one of
// them does. Such a void the addition closes (a blind hole under a boss whose circle holds
// the hole's, tangent to it inside, the hole touching a pocket along a line), and the
// kernel's fuse may put it out on its own.
bool VoidTheAdditionCloses(const TopoDS_Shape& out, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    const Handle(IntTools_Context) context = new IntTools_Context;
    // None where a solid's classifier cannot tell (the point on its boundary).
    const auto inMaterial = [&context](const TopoDS_Shape& shape, const gp_Pnt& point) -> std::optional<bool> {
        for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
            const std::optional<bool> in = HsBrepSplit::Inside(TopoDS::Solid(s.Current()), point, context);
            if (!in || *in) return in;
        }
        return false;
    };
    const auto inEither = [&](const gp_Pnt& point) -> std::optional<bool> {
        const std::optional<bool> inBody = inMaterial(body, point);
        if (inBody && *inBody) return true;
        const std::optional<bool> inAddition = inMaterial(addition, point);
        if (!inBody || !inAddition) return std::nullopt;
        return *inAddition;
    };
    Bnd_Box box;
    BRepBndLib::Add(out, box);
    const double off = 1e-3 * std::sqrt(box.SquareExtent());
    for (TopExp_Explorer f(out, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        gp_Pnt at;
        gp_Vec normal;
        double u = 0.0, v = 0.0;
        if (!BRepClass3d_SolidExplorer::FindAPointInTheFace(face, at, u, v)) return false;
        BRepGProp_Face(face).Normal(u, v, at, normal);
        if (normal.Magnitude() <= 0.0) return false;
        const gp_Vec step = normal.Normalized() * off;
        if (inEither(at.Translated(step)) != false || inEither(at.Translated(-step)) != true) return false;
    }
    return true;
}

// How many solids of material a fuse's answer holds, where each other solid is a void put
// out on its own, inside out: one of the body with its faces as they were (the kernel's
// fuse of an addition far from a void it misreads, HsVoidsBack.h, so keeps the void, as its
// steps do), or one the addition closes. -1 where a solid inside out is neither.
int SolidsOfMaterial(const TopoDS_Shape& made, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    const int solids = HsBrepUtil::CountOf(made, TopAbs_SOLID);
    if (solids < 2) return solids;
    std::optional<TopTools_MapOfShape> voids;
    int count = 0;
    for (TopExp_Explorer s(made, TopAbs_SOLID); s.More(); s.Next()) {
        if (!HsInsideOut(s.Current())) {
            ++count;
            continue;
        }
        if (!voids) voids = VoidsOf(body);
        bool ofBody = true;
        for (TopExp_Explorer f(s.Current(), TopAbs_FACE); f.More() && ofBody; f.Next())
            ofBody = voids->Contains(f.Current());
        if (!ofBody && !VoidTheAdditionCloses(s.Current(), body, addition)) return -1;
    }
    return count;
}

// Whether two of the body's solids that the addition's box meets touch each other along a
// line (a post kept beside the block, tangent to its side): a line of touch no edge of the
// body holds, where the kernel's fuse may put a solid together of faces that close nothing
// (an addition equal to that post: its wall twice, one end) and the volumes still fit.
bool SolidsTouchNear(const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    const std::vector<TopoDS_Shape> solids = SolidsNear(body, addition);
    std::vector<Bnd_Box> boxes(solids.size());
    for (size_t i = 0; i < solids.size(); ++i)
        BRepBndLib::Add(solids[i], boxes[i]);
    for (size_t i = 0; i < solids.size(); ++i)
        for (size_t j = i + 1; j < solids.size(); ++j)
            if (!boxes[i].IsOut(boxes[j]) && HsRowCheck::TouchesAlongLine(solids[i], solids[j])) return true;
    return false;
}

// Whether every solid of the fused shape that the addition's box meets passes the kernel's
// check: each closes up on its own.
bool SolidsSoundNear(const TopoDS_Shape& fused, const TopoDS_Shape& addition) {
    for (const TopoDS_Shape& solid : SolidsNear(fused, addition))
        if (!BRepCheck_Analyzer(solid).IsValid()) return false;
    return true;
}

// The addition kept beside the body as a solid of its own, the body's solids as they are.
void KeepBeside(HsBrepHistory& history, const HsRowTool& tool) {
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    for (const TopoDS_Shape* shape : {&history.Result().shape, &tool.shape})
        for (TopExp_Explorer s(*shape, TopAbs_SOLID); s.More(); s.Next())
            builder.Add(both, s.Current());
    history.Regroup(both, *tool.feature);
}

// Whether the fuse lost some of an addition that lies apart from the body, outside its
// material (a rod floating in a pocket): it adds all of itself there. The kernel's fuse and
// its common alike read such an addition as in material where the pocket's seam lies on a
// line of touch, and AddsWhole, holding the one to the other, let the loss stand.
bool LostApartAddition(const TopoDS_Shape& fused, const TopoDS_Shape& body, const TopoDS_Shape& addition) {
    const double a = HsBrepUtil::Volume(body), b = HsBrepUtil::Volume(addition);
    return HsBrepUtil::Volume(fused) < a + b - 1e-6 * (std::fabs(a) + std::fabs(b)) &&
           HsRowCheck::ToolOutside(body, addition);
}

bool FuseFirstStanding(HsBrepHistory& history, const HsRowTool& tool, bool inGeometryOrder = false);

// The addition fused with the body handed over with its faces and their wires in the order
// of their geometry (HsBlendOrder), by the first way that stands there, the faces the fuse
// kept put back as the body's own, each with its owner. Where the addition shares a patch
// of face with the body, the kernel's fuse may keep it a solid of its own as the edge a
// wire of that face starts at alone decides (a box on the top over a blind hole whose rim
// touches a pocket's corner there: with the hole cut first, apart; with the pocket cut
// first, or in this order, one solid). False, the history unchanged, where no way stands.
bool FuseInGeometryOrder(HsBrepHistory& history, const HsRowTool& tool) {
    const HsBlendOrder order(history.Result().shape);
    const HsBrepHistory::Owners was = history.OwnersOfFaces();
    const auto ownerOf = [&was](const TopoDS_Shape& face) -> const std::wstring* {
        const std::wstring* const* owner = was.Seek(face);
        return owner ? *owner : nullptr;
    };
    HsBrepHistory made(history);
    made.Apply(
        order.Shape(), [&](const TopoDS_Shape& face) { return ownerOf(order.Restored(face)); }, *tool.feature);
    if (!FuseFirstStanding(made, tool, true)) return false;
    const HsBrepHistory::Owners fused = made.OwnersOfFaces();
    made.Apply(
        order.Restored(made.Result().shape),
        [&](const TopoDS_Shape& face) {
            const std::wstring* const* owner = fused.Seek(face);
            return owner ? *owner : ownerOf(face);
        },
        *tool.feature);
    history = std::move(made);
    return true;
}

// The addition fused by the first way that stands on its own checks; FuseOne holds the
// answer to the count of solids after. inGeometryOrder: the body is handed over so already.
bool FuseFirstStanding(HsBrepHistory& history, const HsRowTool& tool, bool inGeometryOrder) {
    const TopoDS_Shape& body = history.Result().shape;
    BRepAlgoAPI_Fuse fuse;
    TopTools_ListOfShape operands;
    operands.Append(tool.shape);
    // The kernel's fuse that keeps its arguments as they are may fail where its own fuse,
    // which may change them as it goes, does not (a box touching a post along a line).
    if (!HsBrepSplit::SplitBy(fuse, body, operands)) return HsRowCheck::FuseOnCopies(history, tool);
    if (OnlySolids(body) && OnlySolids(tool.shape) && LostApartAddition(fuse.Shape(), body, tool.shape)) {
        KeepBeside(history, tool);
        return true;
    }
    const bool touches = HsRowCheck::HoldsInnerEdges(body);
    if ((touches && !HsRowCheck::SoundNear(fuse.Shape(), {tool})) ||
        (!touches && SolidsTouchNear(body, tool.shape) && !SolidsSoundNear(fuse.Shape(), tool.shape)))
        return HsRowCheck::FuseOnCopies(history, tool) || FuseSharedAlone(history, tool);
    if (touches)
        if (const std::optional<TopoDS_Face> whole = FaceLeftWhole(fuse.Shape(), tool.shape))
            if (FuseLoosenedAround(history, tool, *whole)) return true;
    if (SidesKept(fuse, body, tool.shape)) {
        // Solids that share a face the fuse did not make one: the body in the order of
        // its geometry may be fused into one.
        if (FaceBetweenSolids(fuse.Shape())) return !inGeometryOrder && FuseInGeometryOrder(history, tool);
        // The fuse that keeps its arguments as they are may lose a solid the addition
        // touches along a line the body holds: the kernel's own fuse on copies then.
        if (!HsRowCheck::AddsWhole(fuse.Shape(), body, tool.shape))
            return HsRowCheck::FuseOnCopies(history, tool) || FuseSharedFirst(history, tool);
        ApplyFuse(history, fuse, body, tool);
        return true;
    }
    if (!OnlySolids(body) || !OnlySolids(tool.shape)) return false;
    // A face turned around far from an addition the body holds whole (a blind hole's wall
    // holding the line where it touches a pocket) is the fuse's own fault, not the
    // addition's: where no solid can be left out of the fuse, the kernel's own fuse on
    // copies, held to AddsWhole and the kernel's check.
    if (!Apart(body, tool.shape))
        return FuseWithSolidsItShares(history, tool) || HsRowCheck::FuseOnCopies(history, tool);
    // Kept beside the body only where it touches the body along lines or at points: one
    // sharing a patch of face with it is fused into one solid, by the kernel's own fuse.
    if (!LiesBeside(body, tool.shape)) return HsRowCheck::FuseOnCopies(history, tool);
    KeepBeside(history, tool);
    return true;
}

// FuseOne on the body as it is.
bool FuseAsItIs(HsBrepHistory& history, const HsRowTool& tool) {
    HsBrepHistory made(history);
    if (!FuseFirstStanding(made, tool)) return false;
    // Whatever way made it, the answer holds as many solids of material as the kernel's fuse
    // makes: none of its ways may leave the addition beside a solid it shares a face with.
    const TopoDS_Shape& body = history.Result().shape;
    const int first = SolidsOfMaterial(made.Result().shape, body, tool.shape);
    const int expected = first < 2 ? 1 : SolidsFused(body, tool.shape);
    const auto asFused = [&](const HsBrepHistory& h) {
        const int solids = SolidsOfMaterial(h.Result().shape, body, tool.shape);
        return solids >= 0 && (solids < 2 || solids == expected);
    };
    // Nor may it leave a face near the addition broken where the body's were sound: the
    // kernel's fuse merging the addition's face with the body's about a small face that
    // touches the merged face's rim along an edge may keep that face as a hole in it.
    std::optional<bool> bodySound;
    const auto sound = [&](const HsBrepHistory& h) {
        if (HsRowCheck::SoundNear(h.Result().shape, {tool})) return true;
        if (!bodySound) bodySound = HsRowCheck::SoundNear(body, {tool});
        return !*bodySound;
    };
    const bool broken = !sound(made);
    if (!broken && asFused(made)) {
        history = std::move(made);
        return true;
    }
    HsBrepHistory plain(history);
    if (HsRowCheck::FuseOnCopies(plain, tool) && asFused(plain)) {
        history = std::move(plain);
        return true;
    }
    // Which faces the kernel's fuse merges how rests on the order it meets the body's faces
    // in: with them in the reverse order it may put the same faces together soundly.
    if (!broken) return false;
    HsBrepHistory reversed(history);
    reversed.Regroup(HsShellsReversed(body), *tool.feature);
    if (!FuseFirstStanding(reversed, tool) || !asFused(reversed) || !sound(reversed)) return false;
    history = std::move(reversed);
    return true;
}

// The body with the voids whose boxes keep off the addition's taken out of their solids,
// and those voids, each a solid of its own, inside out. Empty where there is none, or the
// body is not solids only.
std::optional<TopoDS_Compound> VoidsApartTaken(const TopoDS_Shape& body, const TopoDS_Shape& addition,
                                               std::vector<TopoDS_Shape>& voids) {
    if (!OnlySolids(body)) return std::nullopt;
    Bnd_Box near;
    BRepBndLib::Add(addition, near);
    BRep_Builder builder;
    TopoDS_Compound without;
    builder.MakeCompound(without);
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Solid& solid = TopoDS::Solid(s.Current());
        const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
        if (solid.NbChildren() < 2 || outer.IsNull()) {
            builder.Add(without, solid);
            continue;
        }
        std::vector<TopoDS_Shape> kept;
        for (TopoDS_Iterator shell(solid); shell.More(); shell.Next()) {
            Bnd_Box box;
            BRepBndLib::Add(shell.Value(), box);
            if (shell.Value().ShapeType() != TopAbs_SHELL || shell.Value().IsSame(outer) || !near.IsOut(box)) {
                kept.push_back(shell.Value());
                continue;
            }
            const TopoDS_Solid out = HsSolidOfShells({shell.Value()});
            if (!HsInsideOut(out)) return std::nullopt;
            voids.push_back(out);
        }
        builder.Add(without, HsSolidOfShells(kept));
    }
    if (voids.empty()) return std::nullopt;
    return without;
}

// The addition fused with the body less its voids apart from it, those voids then put back
// into the solid that holds each, held to AddsWhole against the body and to the kernel's
// check: where a hole touches a void along a line, the kernel's fuse of an addition far
// from both may bring the void back as material. False, the history unchanged, where the
// body has no such void or that fails.
bool FuseWithVoidsApartBack(HsBrepHistory& history, const HsRowTool& tool) {
    const TopoDS_Shape& body = history.Result().shape;
    std::vector<TopoDS_Shape> voids;
    const std::optional<TopoDS_Compound> without = VoidsApartTaken(body, tool.shape, voids);
    if (!without) return false;
    HsBrepHistory made(history);
    made.Regroup(*without, *tool.feature);
    if (!FuseAsItIs(made, tool)) return false;
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    for (TopExp_Explorer s(made.Result().shape, TopAbs_SOLID); s.More(); s.Next())
        builder.Add(both, s.Current());
    for (const TopoDS_Shape& out : voids)
        builder.Add(both, out);
    const TopoDS_Shape back = HsVoidsPutBack(both);
    if (HsBrepUtil::CountOf(back, TopAbs_SOLID) != HsBrepUtil::CountOf(made.Result().shape, TopAbs_SOLID) ||
        !BRepCheck_Analyzer(back).IsValid() || !HsRowCheck::AddsWhole(back, body, tool.shape))
        return false;
    // The voids' faces are the body's: each keeps its owner.
    const HsBrepHistory::Owners was = history.OwnersOfFaces(), fused = made.OwnersOfFaces();
    made.Apply(
        back,
        [&](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = fused.Seek(face);
            if (!owner) owner = was.Seek(face);
            return owner ? *owner : nullptr;
        },
        *tool.feature);
    history = std::move(made);
    return true;
}

// The fuse made on the body without its lines of touch near the addition, held to the union
// of the body and the addition by rays (HsRowCheck::MakesUnion) and to the kernel's check:
// where the body's faces lie on the addition's nearly all over and a line of touch lies on
// one of them (a thin open box, a hole through its back wall tangent to the outside, a boss
// through that wall, the block added again), the kernel's fuse, common and cut of the body
// as it is alike take the two for sharing nothing, and every reading of AddsWhole with
// them. False, the history unchanged, where the body holds no such line or that fails.
bool FuseLoosenedToUnion(HsBrepHistory& history, const HsRowTool& tool) {
    if (!HsRowCheck::HoldsInnerEdges(history.Result().shape)) return false;
    std::optional<HsBrepHistory> loose = LoosenedAround(history, tool.shape, *tool.feature);
    if (!loose || !FuseOne(*loose, tool) || !BRepCheck_Analyzer(loose->Result().shape).IsValid() ||
        !HsRowCheck::MakesUnion(loose->Result().shape, history.Result().shape, tool.shape))
        return false;
    history = std::move(*loose);
    return true;
}

// The union of the body and the addition made of the kernel's cuts alone: a box holding
// both less what of it the body leaves and the addition does not fill. Held to the kernel's
// check, to AddsWhole, to the union by rays (HsRowCheck::MakesUnion) and to the count of
// solids the kernel's fuse makes (SolidsFused): where the body's boundary touches itself
// along a line (a hollow opened by a hole tangent to its inner face, or left a void that
// touches the outside there), the kernel's fuse of an addition near it (a post through the
// hollow's wall) puts its faces together into a shell turned the wrong way, while its cuts
// there are right, as those that made the body were. False, the history unchanged, where a
// cut fails or that does not hold.
bool FuseByCuts(HsBrepHistory& history, const HsRowTool& tool) {
    const TopoDS_Shape& body = history.Result().shape;
    Bnd_Box box;
    BRepBndLib::Add(body, box);
    BRepBndLib::Add(tool.shape, box);
    if (box.IsVoid()) return false;
    box.Enlarge(1e-3 * std::sqrt(box.SquareExtent()));
    const TopoDS_Shape hull = BRepPrimAPI_MakeBox(box.CornerMin(), box.CornerMax()).Shape();
    BRepAlgoAPI_Cut outside(hull, body);
    if (!outside.IsDone() || outside.HasErrors()) return false;
    BRepAlgoAPI_Cut unfilled(outside.Shape(), tool.shape);
    if (!unfilled.IsDone() || unfilled.HasErrors()) return false;
    BRepAlgoAPI_Cut fused(hull, unfilled.Shape());
    if (!fused.IsDone() || fused.HasErrors() || !BRepCheck_Analyzer(fused.Shape()).IsValid() ||
        !HsRowCheck::AddsWhole(fused.Shape(), body, tool.shape) ||
        !HsRowCheck::MakesUnion(fused.Shape(), body, tool.shape))
        return false;
    // As many solids as the kernel's fuse makes, as every way's answer (FuseAsItIs), and no
    // face of one lying on another, as FuseFirstStanding holds the kernel's fuse: where a box
    // stands on the top 1e-4 mm beside a pocket's corner over a hole, the kernel's common of
    // the faces reads no patch shared, so SolidsFused counts two, and the cuts kept the box a
    // solid of its own on the top, its footprint two lines inside the top's face.
    const int solids = HsBrepUtil::CountOf(fused.Shape(), TopAbs_SOLID);
    if (solids > 1 && (solids != SolidsFused(body, tool.shape) || FaceBetweenSolids(fused.Shape()))) return false;
    // Each face of the body and the addition, and what each cut made of it, keeps its owner.
    const std::array<BRepAlgoAPI_Cut*, 3> cuts{&outside, &unfilled, &fused};
    HsBrepHistory::Owners owners;
    const std::function<void(const TopoDS_Shape&, const std::wstring*, size_t)> own =
        [&](const TopoDS_Shape& face, const std::wstring* by, size_t from) {
            owners.Bind(face, by);
            for (size_t i = from; i < cuts.size(); ++i)
                for (const TopoDS_Shape& piece : cuts[i]->Modified(face))
                    own(piece, by, i + 1);
        };
    const HsBrepHistory::Owners was = history.OwnersOfFaces();
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        if (const std::wstring* const* owner = was.Seek(f.Current())) own(f.Current(), *owner, 0);
    for (TopExp_Explorer f(tool.shape, TopAbs_FACE); f.More(); f.Next())
        own(f.Current(), tool.feature, 0);
    history.Apply(
        fused.Shape(),
        [&owners](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : nullptr;
        },
        *tool.feature);
    return true;
}

} // namespace

bool FuseOne(HsBrepHistory& history, const HsRowTool& tool) {
    // A void the addition holds whole is filled first: the kernel's fuse may keep it. Where
    // the fuse fails on the body so filled, the body as it is, held to its voids (AddsWhole).
    if (const TopoDS_Shape filled = HsVoidsFilledBy(history.Result().shape, tool.shape);
        !filled.IsSame(history.Result().shape)) {
        HsBrepHistory made(history);
        made.Regroup(filled, std::wstring());
        if (FuseOne(made, tool)) {
            history = std::move(made);
            return true;
        }
    }
    return FuseAsItIs(history, tool) || FuseWithVoidsApartBack(history, tool) || FuseLoosenedToUnion(history, tool) ||
           FuseByCuts(history, tool);
}

} // namespace HsRowParts
