// The kernel's cuts of a row of removals: apart from each other held to what the body
// shares with them, or, where they meet, its one cut held against its cuts in turn.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp_Face.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/rebuild/HsBlendOrder.h"
#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsKeptInside.h"
#include "hostsim/rebuild/HsRowCheck.h"
#include "hostsim/rebuild/HsVoidsBack.h"

namespace HsRowParts {

namespace {

// The tools' shapes from the first on, in the row's order: the kernel's operands.
TopTools_ListOfShape OperandsOf(const std::vector<HsRowTool>& tools, size_t first = 0) {
    TopTools_ListOfShape operands;
    for (size_t i = first; i < tools.size(); ++i)
        operands.Append(tools[i].shape);
    return operands;
}

// The kernel's Boolean of the shape with the tools, as the history's next step; false,
// with the history unchanged, where it fails, is unsound where the shape's shells touch,
// made a void that is none, or a solid that holds no material.
template <class Boolean> bool KernelBoolean(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    Boolean boolean;
    if (!HsBrepSplit::SplitBy(boolean, history.Result().shape, OperandsOf(tools)) ||
        !HsRowCheck::SoundWhereShellsTouch(boolean.Shape(), history.Result().shape) ||
        !HsRowCheck::VoidsEnclosed(history.Result().shape, boolean.Shape()) ||
        !HsRowCheck::SolidsHoldMaterial(boolean.Shape()))
        return false;
    history.Apply(boolean, *tools.back().feature, Named(tools));
    return true;
}

// How far a face's wire may stay open, in the kernel's least tolerances: its cuts leave a
// few where they merge a short edge into a vertex (5e-4 mm of a side past a hole's chord).
constexpr double kWireGapsClosed = 10;
// How far the one cut's and the cuts in turn's volumes may differ, relative, and agree.
constexpr double kCutsAgree = 1e-7;

} // namespace

bool WiresClose(const TopoDS_Shape& body, const TopoDS_Shape& made) {
    TopTools_MapOfShape before;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        before.Add(f.Current());
    const double bound = kWireGapsClosed * Precision::Confusion();
    for (TopExp_Explorer f(made, TopAbs_FACE); f.More(); f.Next())
        if (!before.Contains(f.Current()) && HsBrepMeasure::WireGaps(TopoDS::Face(f.Current())) > bound)
            return false;
    return true;
}

std::vector<TopoDS_Shape> ShapesOf(const std::vector<HsRowTool>& tools) {
    std::vector<TopoDS_Shape> shapes;
    for (const HsRowTool& tool : tools)
        shapes.push_back(tool.shape);
    return shapes;
}

std::vector<bool> MeetOthers(const std::vector<TopoDS_Shape>& shapes) {
    std::vector<Bnd_Box> boxes(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i)
        BRepBndLib::Add(shapes[i], boxes[i]);
    std::vector<bool> meets(shapes.size(), false);
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            if (!boxes[i].IsOut(boxes[j])) meets[i] = meets[j] = true;
    return meets;
}

namespace {

// Whether a face of the removal lies on the boundary of the shape the classifier was given,
// at a point of the face.
bool RemovalOnBoundary(BRepClass3d_SolidClassifier& made, const TopoDS_Shape& removal,
                       const Handle(IntTools_Context) & context) {
    for (TopExp_Explorer face(removal, TopAbs_FACE); face.More(); face.Next()) {
        const std::optional<gp_Pnt> point = HsBrepSplit::PointInside(TopoDS::Face(face.Current()), context);
        if (!point) continue;
        made.Perform(*point, Precision::Confusion());
        if (made.State() == TopAbs_ON) return true;
    }
    return false;
}

// Whether the cut took nothing of a removal that lies apart from the body's boundary, in its
// material (a hole's box inside a solid floating in a hollow): it makes a void there, whose
// faces are the removal's. The kernel's classifier may read such a removal as outside the
// material where the body holds a line of touch, and its cut, common and classifier then
// alike take nothing of it, whatever the row's other removals take. Only a removal within
// the body's box can lie so, and the rays are asked only of one none of whose faces lies on
// the made shape's boundary.
bool TookNothingOfVoid(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<TopoDS_Shape>& removals) {
    Bnd_Box bodyBox;
    BRepBndLib::Add(body, bodyBox);
    std::optional<BRepClass3d_SolidClassifier> classifier;
    Handle(IntTools_Context) context = new IntTools_Context;
    return std::any_of(removals.begin(), removals.end(), [&](const TopoDS_Shape& removal) {
        Bnd_Box box;
        BRepBndLib::Add(removal, box);
        if (box.IsVoid() || bodyBox.IsOut(box.CornerMin()) || bodyBox.IsOut(box.CornerMax())) return false;
        if (!classifier) classifier.emplace(made);
        return !RemovalOnBoundary(*classifier, removal, context) &&
               HsRowCheck::ApartInside(body, removal).value_or(false);
    });
}

// The body with a lone removal that lies apart from its boundary, in its material, put in
// as a void of the solid that holds it (HsVoidsPutBack places it), held to as many solids
// and the volume less the removal's. The faces are the body's and the removal's as they
// were, so the removal is held to the kernel's check; the kernel's check of the whole reads
// the void's shell as lying out of the solid, as its classifier reads the removal.
// False, the history unchanged, else.
bool CutAsVoid(HsBrepHistory& history, const HsRowTool& tool) {
    const TopoDS_Shape& body = history.Result().shape;
    if (!HsRowCheck::ApartInside(body, tool.shape).value_or(false)) return false;
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next())
        builder.Add(both, s.Current());
    for (TopExp_Explorer s(tool.shape, TopAbs_SOLID); s.More(); s.Next())
        builder.Add(both, s.Current().Reversed());
    const TopoDS_Shape made = HsVoidsPutBack(both);
    const double volume = HsBrepUtil::Volume(body), removed = HsBrepUtil::Volume(tool.shape);
    if (HsBrepUtil::CountOf(made, TopAbs_SOLID) != HsBrepUtil::CountOf(body, TopAbs_SOLID) ||
        std::fabs(HsBrepUtil::Volume(made) - (volume - removed)) > 1e-9 * std::fabs(volume) ||
        !BRepCheck_Analyzer(tool.shape).IsValid())
        return false;
    history.Regroup(made, *tool.feature);
    return true;
}

// How far two faces' areas may differ and one lie on the other: relative to the face's area,
// or to a unit area where the face's is smaller.
constexpr double kAreasAlike = 1e-9;

// The face's outward normal (its orientation applied), not normalised, where the point
// projects onto it; none where the kernel cannot project it or the surface has no normal there.
std::optional<gp_Vec> NormalAt(const TopoDS_Face& face, const gp_Pnt& point, const Handle(IntTools_Context) & context) {
    const std::optional<gp_Pnt2d> uv = HsBrepSplit::ProjectedOnto(face, point, context);
    if (!uv) return std::nullopt;
    gp_Pnt at;
    gp_Vec normal;
    BRepGProp_Face(face).Normal(uv->X(), uv->Y(), at, normal);
    if (normal.Magnitude() <= gp::Resolution()) return std::nullopt;
    return normal;
}

// Whether another face of the solid, of the same area, lies on the face at a point inside
// it and faces the other way: the two bound nothing between them.
bool PairedOpposite(const TopoDS_Face& face, const std::vector<TopoDS_Face>& faces,
                    const Handle(IntTools_Context) & context) {
    const std::optional<gp_Pnt> point = HsBrepSplit::PointInside(face, context);
    if (!point) return false;
    const std::optional<gp_Vec> normal = NormalAt(face, *point, context);
    if (!normal) return false;
    const double area = HsBrepUtil::Area(face);
    return std::any_of(faces.begin(), faces.end(), [&](const TopoDS_Face& other) {
        if (other.IsSame(face) ||
            std::fabs(HsBrepUtil::Area(other) - area) > kAreasAlike * std::max(area, 1.0) ||
            !context->IsValidPointForFace(*point, other, BRep_Tool::Tolerance(other) + Precision::Confusion()))
            return false;
        const std::optional<gp_Vec> across = NormalAt(other, *point, context);
        return across && normal->IsOpposite(*across, Precision::Angular());
    });
}

// Whether a solid holds no material: its volume under SolidsHoldMaterial's bound and each
// of its faces paired by another lying on it that faces the other way (a face taken twice
// by a cut, left as a solid of its own).
bool BoundsNothing(const TopoDS_Shape& solid, const Handle(IntTools_Context) & context) {
    if (HsRowCheck::SolidsHoldMaterial(solid)) return false;
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer f(solid, TopAbs_FACE); f.More(); f.Next())
        faces.push_back(TopoDS::Face(f.Current()));
    return !faces.empty() && std::all_of(faces.begin(), faces.end(), [&](const TopoDS_Face& face) {
        return PairedOpposite(face, faces, context);
    });
}

// The shape without its solids that bound nothing (BoundsNothing); none where it holds
// anything but solids, or no solid of material.
std::optional<TopoDS_Shape> WithoutEmptySolids(const TopoDS_Shape& shape) {
    Handle(IntTools_Context) context = new IntTools_Context;
    BRep_Builder builder;
    TopoDS_Compound kept;
    builder.MakeCompound(kept);
    bool any = false;
    for (TopoDS_Iterator child(shape); child.More(); child.Next()) {
        if (child.Value().ShapeType() != TopAbs_SOLID) return std::nullopt;
        if (BoundsNothing(child.Value(), context)) continue;
        builder.Add(kept, child.Value());
        any = true;
    }
    if (!any) return std::nullopt;
    return kept;
}

// The kernel's cut of the body with its shells' faces in the reverse order: which faces it
// parts how rests on the order it meets them in (an inner box cut from a bar whose material
// it fills but a film: in the host's order the cut took nothing). Its answer may hold beside
// the right one a solid of a face taken twice, bounding nothing; that is left out, and what
// is kept is held to the checks of the kernel's Boolean and to what the body shares with the
// removals: `tookShared` is TookShared of the body and the tools' shapes, KeptInside among
// it. False, the history unchanged, else.
bool CutReversed(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                 const std::function<bool(const TopoDS_Shape&)>& tookShared) {
    const TopoDS_Shape& body = history.Result().shape;
    HsBrepHistory reversed(history);
    reversed.Regroup(HsShellsReversed(body), *tools.back().feature);
    BRepAlgoAPI_Cut cut;
    try {
        if (!HsBrepSplit::SplitBy(cut, reversed.Result().shape, OperandsOf(tools))) return false;
        const std::optional<TopoDS_Shape> kept = WithoutEmptySolids(cut.Shape());
        if (!kept || !HsRowCheck::SoundWhereShellsTouch(*kept, body) || !HsRowCheck::VoidsEnclosed(body, *kept) ||
            !HsRowCheck::SolidsHoldMaterial(*kept) || !BRepCheck_Analyzer(*kept).IsValid() || !tookShared(*kept))
            return false;
        for (const HsRowTool& tool : tools)
            if (!HsRowCheck::TakesShared(*kept, body, tool.shape)) return false;
        reversed.Apply(*kept, cut, *tools.back().feature, Named(tools));
    } catch (const Standard_Failure&) {
        return false;
    }
    history = std::move(reversed);
    return true;
}

} // namespace

std::function<bool(const TopoDS_Shape&)>
TookShared(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& removals, bool keptChecked) {
    BRep_Builder builder;
    TopoDS_Compound apart; // apart from each other: what the body shares with them adds up
    builder.MakeCompound(apart);
    for (const TopoDS_Shape& removal : removals)
        builder.Add(apart, removal);
    const std::vector<bool> touch = HsRowCheck::TouchAlongLine(body, removals);
    const bool any = std::find(touch.begin(), touch.end(), true) != touch.end();
    return [body, apart, removals, any, keptChecked](const TopoDS_Shape& made) {
        try {
            if (TookNothingOfVoid(body, made, removals)) return false;
            if (!keptChecked && HsRowCheck::KeptInside(body, made, removals)) return false;
            return !any || HsRowCheck::TakesShared(made, body, apart);
        } catch (const Standard_Failure&) {
            return false;
        }
    };
}

namespace {

// The kernel's cut of removals apart from each other; where one touches the body along a
// line, held to what the body and the removals share (the kernel's common): a cylinder
// tangent to a notch's side may lose a sliver beside the line, and the shape looks sound.
// Where it took other, the kernel's cut on copies, then the cut of each solid of the body
// apart, each held alike; last, the cut on copies with the body's straight B-splines made
// lines (CutOnStraightened). False, the history unchanged, where the cut fails or none took
// what they share. `removals` are the tools' shapes.
bool CutTakingShared(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                     const std::vector<TopoDS_Shape>& removals, bool* tookOther) {
    HsBrepHistory cut(history);
    if (!KernelBoolean<BRepAlgoAPI_Cut>(cut, tools)) return false;
    const std::function<bool(const TopoDS_Shape&)> tookShared = TookShared(history.Result().shape, removals);
    const auto held = [&](const HsBrepHistory& made) { return tookShared(made.Result().shape); };
    // The cut that keeps the body as it is may take other where its own cut, on copies,
    // does not (a post on the seam of its line of touch, a removal flush on its end); the
    // cut of each solid apart parts faces otherwise than the kernel's steps, so it comes last.
    const auto madeBy = [&](bool (*way)(HsBrepHistory&, const std::vector<HsRowTool>&)) {
        cut = history;
        return way(cut, tools) && held(cut);
    };
    if (!held(cut) && !madeBy(HsRowCheck::CutOnCopies) && !madeBy(HsRowCheck::CutEachSolid)) {
        cut = history;
        if ((tools.size() != 1 || !CutAsVoid(cut, tools.front())) && !CutReversed(cut, tools, tookShared) &&
            !madeBy(HsRowCheck::CutOnStraightened)) {
            *tookOther = true;
            return false;
        }
    }
    history = std::move(cut);
    return true;
}

// The kernel's fuse of the tools (its solids overlap nowhere); none where it fails.
std::optional<TopoDS_Shape> FusedTools(const std::vector<HsRowTool>& tools) {
    try {
        BRepAlgoAPI_Fuse fused;
        if (HsBrepSplit::SplitBy(fused, tools.front().shape, OperandsOf(tools, 1))) return fused.Shape();
    } catch (const Standard_Failure&) {
    }
    return std::nullopt;
}

// Whether the cuts in turn took what the shape after the cut of the removals apart shares
// with those that meet fused, to the bound the two ways agree within, and the one cut did
// not: the one cut of a disc tangent to the front at the block's corner edge, over a disc
// crossing the front beside it, took a sliver by the corner outside both (2.8e-3 mm^3,
// under TakesShared's rounding), measured alike. The removals apart meet none of the others'
// boxes, so the one cut took of them what their own cut did; left out of the common, they
// add nothing to its error: with a disc apart tangent to the back, the common of the body
// with all three fused read 9.8e-4 mm^3 over the exact, past the bound (6e-4), where that
// of the shape after its cut with the two that meet read 3.5e-4.
bool InTurnCloserToShared(const TopoDS_Shape& shape, double oneVolume, double inTurnVolume,
                          const std::vector<HsRowTool>& meeting) {
    const std::optional<TopoDS_Shape> fused = FusedTools(meeting);
    if (!fused) return false;
    std::optional<double> shared;
    try {
        shared = HsRowCheck::CommonVolume(shape, *fused);
    } catch (const Standard_Failure&) {
    }
    if (!shared) return false;
    const double volume = HsBrepUtil::Volume(shape), bound = kCutsAgree * std::fabs(oneVolume);
    return std::fabs(volume - inTurnVolume - *shared) <= bound && std::fabs(volume - oneVolume - *shared) > bound;
}

// How many cuts in turn were made up to the first that left no solid, all of them where
// none did; shapes holds the shape before each cut and after the last.
size_t CutsUpToNothing(const std::vector<TopoDS_Shape>& shapes) {
    for (size_t i = 1; i < shapes.size(); ++i)
        if (!TopExp_Explorer(shapes[i], TopAbs_SOLID).More()) return i;
    return shapes.size() - 1;
}

// The cuts of the removals apart from all, then of each that meets another in turn, each
// of those held to what it shares with the shape before it as CutTakingShared holds it
// (with the kernel's cut on copies, then of each solid apart, where its own took other);
// shapes as RowByKernel keeps them. False where a cut fails or none of a tool's took what
// it shares.
bool CutsInTurnHeld(HsBrepHistory& made, const HsBrepHistory& history, const std::vector<HsRowTool>& apart,
                    const std::vector<HsRowTool>& inTurn, std::vector<TopoDS_Shape>* shapes) {
    HsBrepHistory cut(history);
    if (!apart.empty() && !KernelBoolean<BRepAlgoAPI_Cut>(cut, apart)) return false;
    std::vector<TopoDS_Shape> before = {cut.Result().shape};
    bool tookOther = false;
    for (const HsRowTool& tool : inTurn) {
        if (!CutTakingShared(cut, {tool}, {tool.shape}, &tookOther)) return false;
        before.push_back(cut.Result().shape);
    }
    made = std::move(cut);
    *shapes = std::move(before);
    return true;
}

// Whether the cuts in turn's faces bound one region (HsRowCheck::BoundsOneRegion: the
// host's measure about the box's middle and about a point far from it agree) and the one
// cut's do not: its volume then rests on the point it is taken about. A hole tangent to
// the front along x = 27.5 and a disc whose wall leaves the front 0.025 mm beside that
// line, the two walls crossing 1.26e-4 mm in front of it: the one cut took that crossing
// for the disc's edge on the front, its floor and ceiling open by 6.3e-5 mm, and read
// 2.8e-3 mm^3 short of the exact 5778.692188 (2.1e-3 apart about the two points), the
// kernel's common of the block and the two fused alike, measured alike, status 0.
bool OneRegionInTurnAlone(const TopoDS_Shape& oneCut, const TopoDS_Shape& inTurn) {
    return !HsRowCheck::BoundsOneRegion(oneCut) && HsRowCheck::BoundsOneRegion(inTurn);
}

// Whether the one cut and the cuts in turn differ only by the kernel's quick reading of the
// one cut (`volume`): the host's measure of each, its gaps closed, is the same, and the
// kernel reads the cuts in turn (`inTurnVolume`) as the host does but not the one cut. A hole
// tangent to the front along x = 3, a second crossing the front and meeting the first 4e-4 mm
// inside it: the one cut merged that sliver of the first's wall away, its faces closing only
// within tolerance, and read 6.7e-4 mm^3 short of the exact 5847.324455 about the origin
// (0.017 apart across its box); the host's measure of it and the cuts in turn read it exact.
bool DifferOnlyByOneCutsReading(const TopoDS_Shape& oneCut, double volume, const TopoDS_Shape& inTurn,
                                double inTurnVolume) {
    HsBrepMeasure::Moments one, turn;
    if (!HsBrepMeasure::IntegrateClosingGaps(oneCut, one) || !HsBrepMeasure::IntegrateClosingGaps(inTurn, turn))
        return false;
    const double bound = kCutsAgree * std::fabs(volume);
    return std::fabs(one.volume - turn.volume) <= bound && std::fabs(inTurnVolume - turn.volume) <= bound &&
           std::fabs(volume - one.volume) > bound;
}

} // namespace

bool RowByKernel(HsBrepHistory& history, const std::vector<HsRowTool>& tools, const RowAnswerCheck& unsure,
                 bool* eachTookShared, bool* tookOther) {
    const std::vector<TopoDS_Shape> removals = ShapesOf(tools);
    const std::vector<bool> meets = MeetOthers(removals);
    std::vector<HsRowTool> apart, inTurn;
    for (size_t i = 0; i < tools.size(); ++i)
        (meets[i] ? inTurn : apart).push_back(tools[i]);
    if (inTurn.empty()) return CutTakingShared(history, tools, removals, tookOther);
    HsBrepHistory together(history);
    // The one cut of tools that meet beside a line of touch may cut nothing and look sound
    // (a hole tangent to the side, a wider one crossing it through the side: the body kept
    // whole, the kernel's common of the two alike empty); it does not stand where it keeps
    // a point inside a removal.
    bool oneCut = KernelBoolean<BRepAlgoAPI_Cut>(together, tools) &&
                  !HsRowCheck::KeptInside(history.Result().shape, together.Result().shape, removals);
    HsBrepHistory inTurnCut(history);
    bool made = apart.empty() || KernelBoolean<BRepAlgoAPI_Cut>(inTurnCut, apart);
    std::vector<TopoDS_Shape> shapes = {inTurnCut.Result().shape}; // before each cut in turn, and after the last
    for (auto tool = inTurn.begin(); made && tool != inTurn.end(); ++tool) {
        made = KernelBoolean<BRepAlgoAPI_Cut>(inTurnCut, {*tool});
        shapes.push_back(inTurnCut.Result().shape);
    }
    // Nor where it merged crossings of the tools' boundaries into a vertex off their curves,
    // its faces left open, and the cuts in turn close them.
    const TopoDS_Shape& body = history.Result().shape;
    if (oneCut && made && !WiresClose(body, together.Result().shape) && WiresClose(body, inTurnCut.Result().shape))
        oneCut = false;
    const double volume = oneCut ? HsBrepUtil::Volume(together.Result().shape) : 0.0;
    const double inTurnVolume = oneCut && made ? HsBrepUtil::Volume(inTurnCut.Result().shape) : 0.0;
    // Where they differ only by the kernel's reading of the one cut, they agree where the
    // cuts in turn are sure of their own measure.
    const bool agree = oneCut && made &&
                       (std::fabs(inTurnVolume - volume) <= kCutsAgree * std::fabs(volume) ||
                        (DifferOnlyByOneCutsReading(together.Result().shape, volume, inTurnCut.Result().shape,
                                                    inTurnVolume) &&
                         !unsure(inTurnCut.Result().shape)));
    // Nor where, the two apart, its faces bound no one region and the cuts in turn's do:
    // it may merge where two removals' walls cross a hair outside the body into the vertex
    // where one leaves the body's face, beside the other's line of touch on that face, its
    // faces there open within that vertex's tolerance, under WiresClose's bound.
    if (oneCut && made && !agree && OneRegionInTurnAlone(together.Result().shape, inTurnCut.Result().shape))
        oneCut = false;
    // Asked only where the two ways differ: each check is a Boolean of its own.
    const auto tookShared = [&] {
        for (size_t i = 0; i < inTurn.size(); ++i)
            if (!HsRowCheck::TakesShared(shapes[i + 1], shapes[i], inTurn[i].shape)) return false;
        return true;
    };
    // The volumes of the two ways agree to the measure's accuracy when both cut alike; a
    // cut in turn that loses material at a line of touch differs by the volume of a
    // sliver, far more than a relative 1e-7. A looser bound would let such a loss stand.
    // Where the cuts in turn keep less, each took just what it shared with the shape and
    // they left no face inside a tool (the one cut of voids that meet, two of them tangent,
    // may keep one whole), the cuts in turn stand. Where they keep more, the kernel's common
    // may share their fault (a void left where it cut a wall), so the one cut stands unless
    // it alone strays from that common past the bound the two agree within.
    // Where the one cut fails (a void of voids that meet left as none), the cuts in turn
    // stand only where each took what it shares with the shape.
    // Where a cut in turn then fails or took other than it shares with the shape (a bar
    // taken whole beside a rod touching its back along a line: the kernel's cut of the two
    // solids kept both), they are made again, each held as a cut of removals apart is.
    // Where that fails too, they are made again in the reverse order, held alike: removals
    // leave one shape in any order, but the kernel's cut of one whose wall crosses an
    // earlier one's at a small angle need not (two holes of one radius, their axes 0.02 mm
    // apart, their floors flush with a pocket's top: the through hole cut last took almost
    // nothing, 8.03 mm^3 over the exact; cut first, it takes its share).
    if (!oneCut) {
        const auto heldInTurn = [&] {
            return CutsInTurnHeld(inTurnCut, history, apart, inTurn, &shapes) && tookShared();
        };
        bool held = (made && tookShared()) || heldInTurn();
        if (!held && inTurn.size() > 1) {
            std::reverse(inTurn.begin(), inTurn.end());
            held = heldInTurn();
        }
        if (!held) return false;
        if (FaceInsideTool(inTurnCut.Result().shape, tools)) return false;
        if (eachTookShared) *eachTookShared = true;
        history = std::move(inTurnCut);
        return true;
    }
    const bool keepsLess = made && inTurnVolume < volume;
    const bool inTurnSure = made && unsure(together.Result().shape) && !unsure(inTurnCut.Result().shape);
    // Against the one cut, the cuts in turn that keep less are held to the shape before
    // them and the tools fused too: where a cut in turn crosses a void an earlier one made
    // at a line of touch (a void tangent to a side), the kernel may take the void's share
    // again as material, its common with that shape alike. A cut in turn that left nothing
    // took all there was, held to its common with the shape before it; those after it have
    // nothing to take again, so they are held together only up to it: the kernel's common
    // of a bar whose void touches its back along a line with the bar and a box across it
    // fused held nothing of the bar, where its common with the bar alone holds it all.
    const size_t upTo = CutsUpToNothing(shapes);
    const auto inTurnHeld = [&] {
        return tookShared() &&
               TookSharedTogether(shapes[upTo], shapes.front(), {inTurn.begin(), inTurn.begin() + long(upTo)}) &&
               !FaceInsideTool(inTurnCut.Result().shape, tools);
    };
    // Where they keep more, they stand only where the one cut took other than the shape
    // after the cut of the removals apart shares with those that meet fused, and they are
    // held as above: a disc tangent to the front at the block's corner edge, over one
    // crossing the front beside it, and the one cut took a sliver beside the corner outside
    // both (2.8e-3 mm^3), measured alike.
    const bool oneTookOther =
        made && !agree && !keepsLess && InTurnCloserToShared(shapes.front(), volume, inTurnVolume, inTurn);
    if (agree || inTurnSure || ((keepsLess || oneTookOther) && inTurnHeld())) {
        if (eachTookShared) *eachTookShared = !agree;
        history = std::move(inTurnCut);
    } else {
        history = std::move(together);
    }
    return true;
}

bool CutsInTurnBesideSlivers(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                             std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsFallBacks* tried) {
    if (std::any_of(tools.begin(), tools.end(), [](const HsRowTool& t) { return t.adds; })) return false;
    const TopoDS_Shape& body = history.Result().shape;
    if (!MeetBesideTouch(body, ShapesOf(tools))) return false;
    // The kernel's way as MakeRow takes it (UnsureAtTouch's check for removals), so that it
    // chooses between the one cut and the cuts in turn as it did when refused.
    const RowAnswerCheck unsure = [](const TopoDS_Shape& made) { return !HsRowCheck::MeasuredAlike(made); };
    HsBrepHistory cut(history);
    bool eachTookShared = false, tookOther = false;
    if (!RowByKernel(cut, tools, unsure, &eachTookShared, &tookOther) || !eachTookShared) return false;
    const TopoDS_Shape& made = cut.Result().shape;
    if (!unsure(made) || !HsRowCheck::MeasuredAlikeBesideSlivers(made) || !CutSoundNear(body, made, tools))
        return false;
    Refuse(tried, "as given", "no way was measured alike: its cuts in turn stand, slivers set aside", tools);
    history = std::move(cut);
    if (mass) mass->reset();
    if (way) *way = HsCutWay::Kernel;
    return true;
}

// Whether the removals' cuts of the body, made in turn, took what the body shares with the
// removals fused (the kernel's fuse of them: its solids overlap nowhere, so what the body
// shares with them adds up); false where the fuse fails.
bool TookSharedTogether(const TopoDS_Shape& made, const TopoDS_Shape& body, const std::vector<HsRowTool>& tools) {
    if (tools.size() == 1) return HsRowCheck::TakesShared(made, body, tools.front().shape);
    const std::optional<TopoDS_Shape> fused = FusedTools(tools);
    try {
        return fused && HsRowCheck::TakesShared(made, body, *fused);
    } catch (const Standard_Failure&) {
        return false;
    }
}

} // namespace HsRowParts
