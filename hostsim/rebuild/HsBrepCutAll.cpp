#include "hostsim/rebuild/HsBrepCutAll.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsBrepFaceRow.h"
#include "hostsim/rebuild/HsKeptInside.h"
#include "hostsim/rebuild/HsRowCheck.h"
#include "hostsim/rebuild/HsSeamJoined.h"
#include "hostsim/rebuild/HsSeamTurned.h"
#include "hostsim/rebuild/HsVoidsBack.h"

namespace HsRowParts {

namespace {

// Why a split's answer was refused by the check of what lies outside the tools.
constexpr const char* kLostOutside = "its row lost what lies outside the tools";
// Why a way's answer was refused by the check of a row beside a line of touch.
constexpr const char* kUnsureAtTouch = "its row at a line of touch is not measured alike";
// Why a split's answer was refused where removals touch each other along a line.
constexpr const char* kPartedAtTouch = "its row parted two vertices at a line where removals touch";
// Why a split's answer was refused by the check of its faces' wires (WiresClose).
constexpr const char* kWiresOpen = "its row left a face whose wires stay open";
// Why a cut or split of removals was refused by the check of what the body shares with them.
constexpr const char* kTookOther = "its cut took other than the body shares with the tools";
// Why a split's answer was refused where a removal touches the body along a line.
constexpr const char* kWidenedAtTouch = "its row widened a vertex where a removal touches the body along a line";

// The tools whose boxes hold a vertex of the shape wider than `width`.
std::vector<TopoDS_Shape> ToolsHoldingWideVertices(const TopoDS_Shape& shape, double width,
                                                   const std::vector<HsRowTool>& tools) {
    std::vector<Bnd_Box> boxes(tools.size());
    for (size_t i = 0; i < tools.size(); ++i)
        BRepBndLib::Add(tools[i].shape, boxes[i]);
    HsBrepSplit::BoxTree sorted(std::move(boxes));
    std::vector<bool> taken(tools.size(), false);
    std::vector<TopoDS_Shape> holding;
    TopTools_MapOfShape seen;
    for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(v.Current());
        if (!seen.Add(vertex) || BRep_Tool::Tolerance(vertex) <= width) continue;
        Bnd_Box at;
        at.Add(BRep_Tool::Pnt(vertex));
        at.Enlarge(BRep_Tool::Tolerance(vertex));
        for (const int i : sorted.Near(at))
            if (!taken[size_t(i)]) taken[size_t(i)] = true, holding.push_back(tools[size_t(i)].shape);
    }
    return holding;
}

// Whether a split of removals left a vertex wider than any of the body's or the tools'
// where a removal touches the body along a line: the split widens the ends of that line
// where the kernel's cut keeps them tight, and a later Boolean along the line (the
// addition touching the removal's wall there, added again) reaches an edge past its
// vertex within that width and measures the face beside it off. Only the tools whose
// boxes hold a widened vertex are asked whether they touch: a round's tool touches the
// body along its lines by its making, and a vertex widened by a hair far from it (the
// floor of a hole in a row of a thousand) is no end of its lines.
bool WidenedAtTouch(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<HsRowTool>& tools) {
    double inputs = BRep_Tool::MaxTolerance(body, TopAbs_VERTEX);
    for (const HsRowTool& tool : tools)
        inputs = std::max(inputs, BRep_Tool::MaxTolerance(tool.shape, TopAbs_VERTEX));
    if (BRep_Tool::MaxTolerance(made, TopAbs_VERTEX) <= inputs) return false;
    const std::vector<TopoDS_Shape> holding = ToolsHoldingWideVertices(made, inputs, tools);
    const std::vector<bool> touch = HsRowCheck::TouchAlongLine(body, holding);
    return std::find(touch.begin(), touch.end(), true) != touch.end();
}

// How far the volumes of a split's pieces may stray from the body's, relative to it.
constexpr double kPiecesRounding = 1e-9;

// Whether the tool holds a piece whose boundary does not touch the tool's, judged at
// a point inside one of its faces; none when no such point is clear of the tool's boundary.
std::optional<bool> Holds(const TopoDS_Solid& tool, const TopoDS_Shape& piece,
                          const Handle(IntTools_Context) & context) {
    for (TopExp_Explorer e(piece, TopAbs_FACE); e.More(); e.Next())
        if (const std::optional<gp_Pnt> point = PointInside(TopoDS::Face(e.Current()), context))
            if (const std::optional<bool> inside = Inside(tool, *point, context)) return inside;
    return std::nullopt;
}

// Whether every vertex of a piece placed inside a tool lies in or on one of the tools near
// it. The placing rests on the split parting the body along every tool's boundary; where
// the kernel's split misses a crossing, the piece inside a tool holds a sliver of the body
// beside it too, which dropping the piece loses (a hole through a round the kernel made as
// a B-spline surface, crossing the front and a slot's wall: the hole's line on the front
// beside that wall was left out, and the corner between them went with the hole).
bool VerticesWithinTools(const TopoDS_Shape& piece, HsBrepSplit::ToolSolids& tools,
                         const Handle(IntTools_Context) & context) {
    Bnd_Box box;
    BRepBndLib::Add(piece, box);
    const TColStd_ListOfInteger& near = tools.Near(box);
    TopTools_MapOfShape seen;
    for (TopExp_Explorer v(piece, TopAbs_VERTEX); v.More(); v.Next()) {
        if (!seen.Add(v.Current())) continue;
        const TopoDS_Vertex& vertex = TopoDS::Vertex(v.Current());
        const gp_Pnt point = BRep_Tool::Pnt(vertex);
        const double tolerance = std::max(BRep_Tool::Tolerance(vertex), Precision::Confusion());
        const bool within = std::any_of(near.begin(), near.end(), [&](int t) {
            BRepClass3d_SolidClassifier& classifier = context->SolidClassifier(tools[t]);
            classifier.Perform(point, tolerance);
            return classifier.State() == TopAbs_IN || classifier.State() == TopAbs_ON;
        });
        if (!within) return false;
    }
    return true;
}

// The pieces of the split shape that lie outside every tool, as a compound; false
// when some piece cannot be placed this way, or one placed inside a tool reaches outside
// them all (VerticesWithinTools), unplaced then set to the solid it could not be placed
// from.
bool KeepOutside(BRepAlgoAPI_Splitter& split, const std::vector<TopoDS_Solid>& solids, TopoDS_Shape* kept,
                 int* unplaced) {
    const int n = int(solids.size());
    NCollection_DataMap<TopoDS_Shape, ToolFace, TopTools_ShapeMapHasher> toolFaces;
    for (int i = 0; i < n; ++i) {
        for (TopExp_Explorer e(solids[size_t(i)], TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            const TopTools_ListOfShape& pieces = split.Modified(face);
            if (pieces.IsEmpty() && !toolFaces.IsBound(face)) toolFaces.Bind(face, {i, face});
            for (const TopoDS_Shape& piece : pieces)
                if (!toolFaces.IsBound(piece)) toolFaces.Bind(piece, {i, face});
        }
    }
    HsBrepSplit::ToolSolids near(solids);
    Handle(IntTools_Context) context = new IntTools_Context;
    std::vector<int> touchedBy(size_t(n), -1); // the last piece whose boundary touched each tool
    BRep_Builder builder;
    TopoDS_Compound out;
    builder.MakeCompound(out);
    int index = 0;
    for (TopExp_Explorer p(split.Shape(), TopAbs_SOLID); p.More(); p.Next(), ++index) {
        const TopoDS_Shape& piece = p.Current();
        Side side = Side::Outside;
        for (TopExp_Explorer e(piece, TopAbs_FACE); e.More() && side == Side::Outside; e.Next()) {
            const ToolFace* tool = toolFaces.Seek(e.Current());
            if (!tool) continue;
            touchedBy[size_t(tool->solid)] = index;
            *unplaced = tool->solid;
            side = SideOf(TopoDS::Face(e.Current()), *tool);
        }
        if (side == Side::Unknown) return false;
        if (side == Side::Outside) {
            Bnd_Box box;
            BRepBndLib::Add(piece, box);
            for (int t : near.Near(box)) {
                if (touchedBy[size_t(t)] == index) continue;
                const std::optional<bool> held = Holds(near[t], piece, context);
                if (!held) {
                    *unplaced = t;
                    return false;
                }
                if (*held) {
                    *unplaced = t;
                    side = Side::Inside;
                    break;
                }
            }
        }
        if (side == Side::Inside && !VerticesWithinTools(piece, near, context)) return false;
        if (side == Side::Outside) builder.Add(out, piece);
    }
    *kept = out;
    return true;
}

// Whether every face of what the split kept that its history traces to no face of the
// body, so to a tool's alone, lies inside the body's material, in one of its solids: a
// face a removal makes. One that lies on the body's boundary is a part of a body's face
// the tool's face lies on: the kernel's split may part the body's face again along an
// edge it holds INTERNAL (a hole's line of touch left where a removal lies flush with the
// face) and name for it only the face unparted, so the parts would go to the tool's
// feature. One outside every solid bounds material the body never had: the split may take
// a removal lying wholly in a hole for one in material and keep its boundary as a void's
// (a thinner hole inside a blind hole whose seam lies on the end it is tangent to).
bool TracesBodyFaces(BRepAlgoAPI_Splitter& split, const TopoDS_Shape& body, const TopoDS_Shape& kept) {
    TopTools_MapOfShape ofBody;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        ofBody.Add(f.Current());
        for (const TopoDS_Shape& image : split.Modified(f.Current()))
            ofBody.Add(image);
    }
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer f(kept, TopAbs_FACE); f.More(); f.Next()) {
        if (ofBody.Contains(f.Current())) continue;
        const std::optional<gp_Pnt> point = PointInside(TopoDS::Face(f.Current()), context);
        if (!point) continue;
        bool inMaterial = false;
        for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
            const std::optional<bool> inside = Inside(TopoDS::Solid(s.Current()), *point, context);
            if (!inside) return false;
            inMaterial = inMaterial || *inside;
        }
        if (!inMaterial) return false;
    }
    return true;
}

// The row with the tools `unsure` (some of its groups) made one by one after the others
// are made of faces: groups lie apart, so what one makes does not depend on the
// order of another's tools. False, with the history unchanged, when no group is sure
// or either part cannot be made.
bool GroupsOneByOne(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                    const std::vector<size_t>& unsure) {
    if (unsure.empty() || unsure.size() == tools.size()) return false;
    std::vector<HsRowTool> sure, rest;
    for (size_t i = 0, u = 0; i < tools.size(); ++i) {
        const bool isUnsure = u < unsure.size() && unsure[u] == i;
        (isUnsure ? rest : sure).push_back(tools[i]);
        u += isUnsure;
    }
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    if (!SolidsOf(sure, &solids, &toolOf)) return false;
    HsBrepHistory made(history);
    // Groups of 64, not RowByFaces' 16: these groups are made once, with nothing kept
    // for a next row, so small groups would buy no cheaper modify; larger ones part
    // fewer faces of the skin between groups, at the cost of larger splits.
    HsBrepFaceRow faces(solids, toolOf, sure, 64);
    if (!faces.Make(made) || !RowOneByOne(made, rest)) return false;
    history = std::move(made);
    return true;
}

// Whether shape has more faces than a kernel Boolean handles at the cost of a split:
// the Boolean costs with the whole body, a split with the faces near its tools.
bool ManyFaces(const TopoDS_Shape& shape) {
    constexpr int kFaces = 256;
    int faces = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More() && faces <= kFaces; f.Next())
        ++faces;
    return faces > kFaces;
}

// Whether the volumes of the split's pieces add up to the body's to within kPiecesRounding:
// on faces of planes and cylinders the kernel's quick measure is exact to a relative 1e-14,
// a sliver the split dropped beside a line of touch some 1e-8 of the body. On a round's
// faces it reads some 1e-5 off: such a row is then refused where asked, never let stand.
bool PiecesMakeUp(const TopoDS_Shape& pieces, const TopoDS_Shape& body) {
    double sum = 0.0;
    for (TopExp_Explorer p(pieces, TopAbs_SOLID); p.More(); p.Next())
        sum += HsBrepUtil::Volume(p.Current());
    const double whole = HsBrepUtil::Volume(body);
    return std::fabs(sum - whole) <= kPiecesRounding * std::fabs(whole);
}

// Whether no two of the split's pieces lie on one side of a face: the body's solids lie
// apart, so its pieces do too, each face bounding one piece, or two from either side.
// The kernel's split may take one solid of the body for lying inside another's material
// (a post standing free in a pocket whose seam lies on the end it is tangent to) and hand
// the post out twice, once as its own and once as a piece of the block, the block holding
// it as a void: the volumes add up, and every piece lies outside the tools.
bool PiecesApart(const TopoDS_Shape& pieces) {
    TopTools_MapOfShape forward, reversed;
    for (TopExp_Explorer p(pieces, TopAbs_SOLID); p.More(); p.Next())
        for (TopExp_Explorer f(p.Current(), TopAbs_FACE); f.More(); f.Next()) {
            const TopAbs_Orientation o = f.Current().Orientation();
            if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;
            if (!(o == TopAbs_FORWARD ? forward : reversed).Add(f.Current())) return false;
        }
    return true;
}

} // namespace

Side SideOf(const TopoDS_Face& onPiece, const ToolFace& tool) {
    auto plain = [](TopAbs_Orientation o) { return o == TopAbs_FORWARD || o == TopAbs_REVERSED; };
    if (!plain(onPiece.Orientation()) || !plain(tool.face.Orientation())) return Side::Unknown;
    TopLoc_Location a, b;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(onPiece, a);
    if (surface.IsNull() || surface != BRep_Tool::Surface(tool.face, b) || !a.IsEqual(b))
        return Side::Unknown;
    return onPiece.Orientation() == tool.face.Orientation() ? Side::Inside : Side::Outside;
}

bool MeetBesideTouch(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& removals,
                     const std::vector<TopoDS_Shape>& additions) {
    std::vector<TopoDS_Shape> all = removals;
    all.insert(all.end(), additions.begin(), additions.end());
    const std::vector<bool> meets = MeetOthers(all);
    std::vector<TopoDS_Shape> meeting;
    for (size_t i = 0; i < removals.size(); ++i)
        if (meets[i]) meeting.push_back(removals[i]);
    const std::vector<bool> touch = meeting.empty() ? std::vector<bool>{} : HsRowCheck::TouchAlongLine(body, meeting);
    return std::any_of(touch.begin(), touch.end(), [](bool t) { return t; });
}

bool RowByPieces(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                 const std::vector<TopoDS_Solid>& solids, int* unplaced, bool* untraced, bool* tookOther,
                 bool* overlapping) {
    const TopoDS_Shape& shape = history.Result().shape;
    if (!OnlySolids(shape)) return false;
    std::vector<int> all(solids.size());
    std::iota(all.begin(), all.end(), 0);
    BRepAlgoAPI_Splitter split;
    if (!HsBrepSplit::SplitBy(split, shape, HsBrepSplit::ShellsOf(solids, all)) || !OnlySolids(split.Shape()))
        return false;
    if (!PiecesApart(split.Shape())) {
        if (overlapping) *overlapping = true;
        return false;
    }
    TopoDS_Shape kept;
    int solid = -1;
    if (!KeepOutside(split, solids, &kept, &solid)) {
        if (unplaced) *unplaced = solid;
        return false;
    }
    if (!TracesBodyFaces(split, shape, kept)) {
        if (untraced) *untraced = true;
        return false;
    }
    // The pieces are placed on the premise that the split parted the body along every
    // tool's boundary. Where tools meet beside a line of touch it may part nothing (a hole
    // tangent to the front, a wider one crossing it through the front: one piece, the body
    // whole, outside both tools by a point of its face), so what is kept must hold no
    // point inside a removal.
    const std::vector<TopoDS_Shape> removals = ShapesOf(tools);
    // Nor may the split drop a piece: beside a line of touch where removals meet it may
    // leave out a sliver outside every tool (between the front, a hole tangent to it and a
    // wider one crossing the front, touching the body along the line alone), so there its
    // pieces must make up the body's volume. Told by the volumes first, so that the line of
    // touch is asked for only where they fall short.
    if (HsRowCheck::KeptInside(shape, kept, removals) ||
        (!PiecesMakeUp(split.Shape(), shape) && MeetBesideTouch(shape, removals))) {
        if (tookOther) *tookOther = true;
        return false;
    }
    history.Apply(kept, split, *tools.back().feature, Named(tools));
    return true;
}

std::vector<HsBrepHistory::Tool> Named(const std::vector<HsRowTool>& tools) {
    std::vector<HsBrepHistory::Tool> named;
    for (const HsRowTool& tool : tools)
        named.push_back({tool.shape, tool.feature});
    return named;
}

RowAnswerCheck UnsureAtTouch(const TopoDS_Shape& body, const std::vector<HsRowTool>& tools, RowAnswerCheck* split) {
    std::vector<TopoDS_Shape> removals, additions;
    for (const HsRowTool& tool : tools)
        (tool.adds ? additions : removals).push_back(tool.shape);
    if (!MeetBesideTouch(body, removals, additions)) {
        const RowAnswerCheck never = [](const TopoDS_Shape&) { return false; };
        if (split) *split = never;
        return never;
    }
    if (split)
        *split = [](const TopoDS_Shape& made) {
            return !HsRowCheck::MeasuredAlike(made) || !HsRowCheck::BoundsOneRegion(made);
        };
    return [](const TopoDS_Shape& made) { return !HsRowCheck::MeasuredAlike(made); };
}

bool SolidsOf(const std::vector<HsRowTool>& tools, std::vector<TopoDS_Solid>* solids,
              std::vector<int>* toolOf, HsLastRow* kept, int* notSolids) {
    for (size_t i = 0; i < tools.size(); ++i) {
        if (!(kept ? kept->OnlySolids(tools[i].shape) : OnlySolids(tools[i].shape))) {
            if (notSolids) *notSolids = int(i);
            return false;
        }
        if (tools[i].shape.ShapeType() == TopAbs_SOLID) { // most tools: no walk to find it
            solids->push_back(TopoDS::Solid(tools[i].shape));
            toolOf->push_back(int(i));
            continue;
        }
        for (TopExp_Explorer s(tools[i].shape, TopAbs_SOLID); s.More(); s.Next()) {
            solids->push_back(TopoDS::Solid(s.Current()));
            toolOf->push_back(int(i));
        }
    }
    return true;
}

std::optional<HsCutWay> RowByFaces(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                   const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                                   std::shared_ptr<HsRowMass>* mass, HsLastRow* lastRow) {
    // Small groups: a change to one tool of a long row splits again only its group. A
    // hole's split with the round of its rim is costly (the round's faces touch the
    // hole's and the top's), so groups of 8 took a fifth off a Modify All of such holes
    // at 100 and a third at 400 against groups of 16, and opened the part as fast;
    // groups of 4 saved little more and opened it slower.
    HsBrepFaceRow grouped(solids, toolOf, tools, 8, lastRow);
    const bool made = grouped.Make(history);
    if (mass) *mass = grouped.Mass();
    if (made) return grouped.Grouped() ? HsCutWay::FacesInGroups : HsCutWay::Faces;
    if (!grouped.Grouped()) return std::nullopt;
    if (GroupsOneByOne(history, tools, grouped.Unsure())) return HsCutWay::FacesInGroups;
    HsBrepFaceRow all(solids, toolOf, tools, solids.size());
    const bool madeAll = all.Make(history);
    if (mass && !*mass) *mass = all.Mass();
    if (!madeAll) return std::nullopt;
    return HsCutWay::Faces;
}

bool MakeRow(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
             HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    auto took = [way](HsCutWay w) {
        if (way) *way = w;
        return true;
    };
    const bool removes = std::none_of(tools.begin(), tools.end(), [](const HsRowTool& t) { return t.adds; });
    // One tool on a small body costs the kernel's Boolean no more than a split.
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    // Nor where a seam of the body runs along another of its faces: the kernel's Boolean
    // may take the tool as wholly in material there, which the split's pieces tell.
    const bool worthSplit =
        tools.size() > 1 || ManyFaces(history.Result().shape) || HsSeamAlongOwnFace(history.Result().shape);
    RowAnswerCheck unsureSplit;
    const RowAnswerCheck unsure = UnsureAtTouch(history.Result().shape, tools, &unsureSplit);
    int notSolids = -1;
    // What the pieces of a row the faces did not make tell, to hold the other ways to: the
    // kernel's Booleans may lose what an addition fills at a line of touch, and their
    // answer looks sound.
    std::shared_ptr<HsRowMass> pieces;
    std::optional<HsBrepHistory> before;
    const auto told = [&](const char* refused) {
        if (!pieces) return true;
        // Pieces a share of which cannot be told hold the way to nothing and tell no mass:
        // the part measures the shape the way made instead.
        if (!pieces->Measurable()) {
            if (mass) mass->reset();
            return true;
        }
        if (pieces->Holds(tools.size(), history.Result().shape)) {
            // Pieces that bound no one region hold the way's volume within their spread,
            // but tell no mass: the part measures the way's answer.
            if (mass && *mass && !(*mass)->Tells()) mass->reset();
            return true;
        }
        Refuse(tried, refused, "its volume is not the one the row's pieces tell", tools);
        history = *before;
        return false;
    };
    if (worthSplit && SolidsOf(tools, &solids, &toolOf, lastRow, &notSolids)) {
        // A split's answer stands where it keeps what lies outside the tools; else the
        // next way makes the row from the body as it was.
        HsBrepHistory split(history);
        // Removals touching each other along a line: the split's answer is held to the
        // vertices the kernel's cuts in turn make there.
        const std::vector<HsRowCheck::HsTouchLine> touchLines =
            removes ? HsRowCheck::LinesOfTouch(solids) : std::vector<HsRowCheck::HsTouchLine>{};
        const std::optional<HsCutWay> byFaces = RowByFaces(split, tools, solids, toolOf, &pieces, lastRow);
        // Why a split's answer is refused: none where it stands.
        const auto refused = [&](const HsBrepHistory& made) -> const char* {
            if (!HsRowCheck::KeepsOutside(history.Result().shape, made.Result().shape, tools)) return kLostOutside;
            if (!WiresClose(history.Result().shape, made.Result().shape)) return kWiresOpen;
            if (HsRowCheck::PartedAtTouch(made.Result().shape, touchLines)) return kPartedAtTouch;
            if (removes && WidenedAtTouch(history.Result().shape, made.Result().shape, tools)) return kWidenedAtTouch;
            return unsureSplit(made.Result().shape) ? kUnsureAtTouch : nullptr;
        };
        const char* facesRefused = byFaces ? refused(split) : "the split's pieces did not make the row's solid";
        if (!facesRefused) {
            // Whether the pieces tell a mass is decided when one is asked (HsRowAll).
            if (mass) *mass = pieces;
            history = std::move(split);
            return took(*byFaces);
        }
        Refuse(tried, "faces", facesRefused, tools);
        if (byFaces) pieces.reset(); // the refused row's mass; a row not put together keeps its pieces'
        if (mass) *mass = pieces;
        if (pieces) before.emplace(history);
        int unplaced = -1;
        HsBrepHistory placed(history);
        bool untraced = false, tookOther = false, overlapping = false;
        const bool byPieces =
            removes && RowByPieces(placed, tools, solids, &unplaced, &untraced, &tookOther, &overlapping);
        const char* piecesRefused = byPieces      ? refused(placed)
                                    : untraced    ? "its split tells no owner of a face it kept"
                                    : tookOther   ? kTookOther
                                    : overlapping ? "its split's pieces overlap"
                                                  : "a piece could not be placed";
        // The body's split at a line of touch loses what the kernel's cut there loses: held
        // alike where the removals lie apart (what the body shares with them adds up); that
        // it keeps nothing inside a removal RowByPieces has checked.
        if (byPieces && !piecesRefused) {
            const std::vector<TopoDS_Shape> removals = ShapesOf(tools);
            const std::vector<bool> meets = MeetOthers(removals);
            if (std::find(meets.begin(), meets.end(), true) == meets.end() &&
                !TookShared(history.Result().shape, removals, true)(placed.Result().shape))
                piecesRefused = kTookOther;
        }
        // Held as a kernel's cut is (MakeRowChecked): beside a line of touch the split may
        // keep a face inside a tool and lose material by it (a box through the side flush
        // under the end of a post tangent to that side: 2.09 mm^3 short).
        if (byPieces && !piecesRefused && !CutSoundNear(history.Result().shape, placed.Result().shape, tools))
            piecesRefused = kCutUnsound;
        if (byPieces && !piecesRefused) {
            history = std::move(placed);
            if (told("pieces")) return took(HsCutWay::Pieces);
        } else if (removes) {
            Refuse(tried, "pieces", piecesRefused, tools, byPieces || unplaced < 0 ? -1 : toolOf[size_t(unplaced)]);
        }
    } else if (worthSplit) {
        Refuse(tried, "faces", "a tool is not solids only", tools, notSolids);
    } else {
        Refuse(tried, "faces", "one tool on a small body", tools, 0);
    }
    bool made = false;
    bool eachTookShared = false;
    bool tookOther = false;
    bool unsureAtTouch = false;
    if (removes) {
        HsBrepHistory cut(history);
        made = RowByKernel(cut, tools, unsure, &eachTookShared, &tookOther);
        unsureAtTouch = made && unsure(cut.Result().shape);
        made = made && !unsureAtTouch;
        if (made) history = std::move(cut);
        // A lone removal outside the body, whose cut the kernel made a void of (one that
        // bounds no material, refused), takes nothing.
        else if (!unsureAtTouch && tools.size() == 1 &&
                 HsRowCheck::ToolOutside(history.Result().shape, tools.front().shape))
            made = true;
    } else if (tools.size() == 1)
        made = FuseOne(history, tools.front());
    else
        made = RowOneByOne(history, tools);
    if (!made)
        Refuse(tried, removes ? "kernel" : "steps",
               tookOther       ? kTookOther
               : unsureAtTouch ? kUnsureAtTouch
                               : "the kernel's Boolean failed",
               tools, tools.size() == 1 ? 0 : -1);
    // Refused by the pieces, the row keeps what they tell: the part holds its features'
    // tools applied alone to it (HsBrepPartRows.cpp).
    // Cuts in turn each held to the kernel's common stand against the pieces, whose
    // decisions the faces could not put together; their mass is then not the row's.
    // The runs may have moved a removal before an addition apart from it, and the kernel's
    // fuse of that addition then lose what it fills of a void (a post through a hollow's
    // wall, after a hole at the far end): the tools in their own order, held alike; then
    // each tool on its own.
    else if (!eachTookShared && !told(removes ? "kernel" : "steps") &&
             (removes || tools.size() == 1 ||
              ((!RowInOwnOrder(history, tools) || !told("steps")) &&
               (!RowToolByTool(history, tools) || !told("steps")))))
        return false;
    if ((!made || eachTookShared) && mass) mass->reset();
    return made && took(removes ? HsCutWay::Kernel : HsCutWay::OneByOne);
}

} // namespace HsRowParts

bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools, HsCutWay* way,
              HsFallBacks* tried) {
    std::vector<HsRowTool> row;
    for (const HsBrepHistory::Tool& tool : tools)
        row.push_back({tool.shape, false, tool.feature});
    return HsRowAll(history, row, nullptr, way, nullptr, tried);
}

namespace {

bool RowAllAsGiven(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
                   HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (mass) mass->reset();
    if (tried) tried->clear();
    // Additions alone are fused as the kernel fuses them, keeping the edges of touch
    // for a removal along them later, but for those that join a void to a side, which
    // the fuse would take the void's filling for. Where the loosened body's row cannot
    // be made, the kernel may still make the plain one's.
    const auto adds = [](const HsRowTool& t) { return t.adds; };
    const bool voidsOnly = std::all_of(tools.begin(), tools.end(), adds);
    std::optional<HsBrepHistory> loose = HsRowParts::Loosened(history, tools, voidsOnly);
    if (!loose || !HsRowParts::MakeRow(*loose, tools, mass, way, lastRow, tried)) {
        if (loose) HsRowParts::Refuse(tried, "loosened", "no way made its row", tools);
        return HsRowParts::MakeRowChecked(history, tools, mass, way, lastRow, tried);
    }
    // The loosened row is checked against what the kernel's cut of the body as it is
    // keeps: a line of touch across a face it made (the kernel parts that face there) or
    // in a face it left bare (the kernel keeps the line's edge there), a face left inside a
    // removal (where a removal's boundary runs along the line, the
    // kernel's cut needs the line's edge, and without it leaves the removal uncut).
    if (HsRowParts::TouchLostAcross(history.Result().shape, loose->Result().shape, tools,
                                    voidsOnly)) {
        // The plain body's row stands in for the edges it keeps only where it makes the
        // same solid: the kernel's Booleans at a line of touch may lose or keep material.
        // Where the two differ, rays decide: the loosened body's fuse is held to the bounds
        // alone and may take part of what an addition fills for material (a void touching a
        // bevel of the outside along a line, opened, then filled: the strip of the bevel the
        // addition fills was kept), so the plain row stands where it is the row's material
        // by rays and the loosened one is not.
        const TopoDS_Shape& body = history.Result().shape;
        const double looseVolume = HsBrepUtil::Volume(loose->Result().shape);
        const auto otherSolid = [&](const TopoDS_Shape& made) {
            return std::fabs(HsBrepUtil::Volume(made) - looseVolume) > 1e-7 * std::fabs(looseVolume) &&
                   (!HsRowCheck::MakesRow(made, body, tools) ||
                    HsRowCheck::MakesRow(loose->Result().shape, body, tools));
        };
        if (HsRowParts::PlainInstead(history, tools, "its row left a line of touch across a face it made",
                                     otherSolid, mass, way, lastRow, tried))
            return true;
    }
    // Of a row with additions, the removals none after them meets: the one-by-one way cuts
    // them on the loosened body as it is, where the face-inside check has no plain body to
    // turn to (a box cut over a hole tangent to the back kept a sliver beside the line,
    // the box's back face over it, where a post far from it was added in the row).
    const std::vector<HsRowTool> emptied = HsRowParts::RemovalsLeftEmpty(tools);
    const auto faceInside = [&](const TopoDS_Shape& made) { return HsRowParts::FaceInsideTool(made, emptied); };
    if (!emptied.empty() && faceInside(loose->Result().shape)) {
        if (HsRowParts::PlainInstead(history, tools, "its row left a face inside a tool", faceInside, mass, way,
                                     lastRow, tried))
            return true;
        // With no plain row to turn to, the face inside stands but for a void the cut left
        // poking out of its solid: the kernel crossed the void's wall with no tool's (a hole
        // through the top beside a blind one, their floors flush: the lens the two share
        // taken twice), and the row fails; nor where the face lies deep inside a tool, no
        // tangent read (a hole through the front crossing the wall of a blind hole tangent to
        // the front: both walls kept across the other's hole, the lens taken twice).
        if (!HsRowCheck::VoidsWithinOuterShells(loose->Result().shape)) {
            HsRowParts::Refuse(tried, "loosened", "its cut left a void poking out of its solid", tools);
            return false;
        }
        if (HsRowParts::FaceDeepInsideTool(loose->Result().shape, emptied)) {
            HsRowParts::Refuse(tried, "loosened", "its cut left a face deep inside a tool", tools);
            return false;
        }
    }
    // Removals flush with a face the loosening took a line of touch out of: the body's own
    // row parts that face along their outline, as the kernel's steps do.
    const auto partsNoMore = [&](const TopoDS_Shape& plain) {
        return !HsRowParts::PartsMore(plain, loose->Result().shape) ||
               (std::none_of(tools.begin(), tools.end(), adds) && faceInside(plain));
    };
    if (!voidsOnly && HsRowParts::PlainInstead(history, tools, "its row left whole a face the body's own row parts",
                                               partsNoMore, mass, way, lastRow, tried))
        return true;
    history = std::move(*loose);
    return true;
}

} // namespace

namespace {

// The row made again with its cylinders turned about their axes where `turn` turns them,
// by the same ways and held to the same checks; the records gain "as given": why. False,
// the history unchanged, where `turn` turns none or no way makes the row so.
bool RowWithTurned(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                   const std::function<std::optional<TopoDS_Shape>(const TopoDS_Shape&)>& turn, const char* why,
                   std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsFallBacks* tried) {
    std::vector<HsRowTool> turned = tools;
    std::vector<TopoDS_Shape> turnedShapes;
    for (HsRowTool& tool : turned)
        if (const std::optional<TopoDS_Shape> shape = turn(tool.shape)) {
            tool.shape = *shape;
            turnedShapes.push_back(*shape);
        }
    if (turnedShapes.empty()) return false;
    // Refused again, the records tell why the row as given was.
    HsFallBacks again;
    if (!RowAllAsGiven(history, turned, mass, way, nullptr, tried ? &again : nullptr)) return false;
    // A face only a turned seam parts (a wall equal to a post's) is whole as given; where
    // the join is not sound the row keeps the part, whole, with that edge.
    HsSeamJoined(history, turnedShapes, *tools.back().feature);
    HsRowParts::Refuse(tried, "as given", why, tools);
    if (tried) tried->insert(tried->end(), again.begin(), again.end());
    return true;
}

bool RowAllTurning(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
                   HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (RowAllAsGiven(history, tools, mass, way, lastRow, tried)) return true;
    const TopoDS_Shape body = history.Result().shape;
    // The kernel's Booleans may fail every way where a cylinder's seam lies along the line
    // where it touches the body (a hole tangent to the side filled again): the same row
    // with those cylinders turned about their axes, each the same solid with its seam
    // elsewhere.
    const auto off = [&body](const TopoDS_Shape& tool) -> std::optional<TopoDS_Shape> {
        return HsSeamOnBoundary(tool, body) ? HsSeamTurned(tool) : std::nullopt;
    };
    if (RowWithTurned(history, tools, off, "a seam lies on the body's boundary: its cylinders turned", mass, way,
                      tried))
        return true;
    // And where a cylinder's wall touches a face of the body along a line its seam does
    // not run on (a post tangent to a box's side, reaching past the side's bottom edge): the
    // kernel may lose the wall there, and finds the line as an edge, the seam turned onto it.
    const auto onto = [&body](const TopoDS_Shape& tool) { return HsSeamOntoTouch(tool, body); };
    return RowWithTurned(history, tools, onto, "a cylinder touches a face along a line: its seam turned onto it",
                         mass, way, tried);
}

bool RowAll(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
            HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    for (const HsRowTool& tool : tools)
        if (tool.shape.IsNull()) return false;
    if (RowAllTurning(history, tools, mass, way, lastRow, tried)) return true;
    // Beside a line of touch, the kernel's cuts in turn may leave a sliver of a face the
    // exact shape holds too, as narrow as its wire's gaps and no region to both measures on
    // its own: held alike with it set aside, asked only here, where no way made the row.
    const auto slivers = [&] { return HsRowParts::CutsInTurnBesideSlivers(history, tools, mass, way, tried); };
    // The kernel's Booleans may go wrong on a face holding a line no other face touches,
    // far from it: the same row on the body without such lines near the tools, its
    // material the same, by the same ways and held to the same checks.
    std::optional<HsBrepHistory> bare = HsRowParts::LoneLinesOut(history, tools);
    if (!bare) return slivers();
    HsFallBacks again;
    if (!RowAllTurning(*bare, tools, mass, way, nullptr, tried ? &again : nullptr)) return slivers();
    history = std::move(*bare);
    HsRowParts::Refuse(tried, "as given", "a face near the tools holds a line no other face touches: taken out",
                       tools);
    if (tried) tried->insert(tried->end(), again.begin(), again.end());
    return true;
}

} // namespace

bool HsRowAllUnmeasured(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                        std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (mass) mass->reset();
    if (tried) tried->clear();
    if (tools.empty()) return true;
    if (!RowAll(history, tools, mass, way, lastRow, tried)) return false;
    // Whatever way made it, a void the kernel put out inside out goes back into its solid.
    HsVoidsPutBack(history);
    // And its faces are parted where two of its solids touch along a line, as the kernel's
    // steps part them: its ways take the body's solids together, not one against another.
    HsRowParts::PartAtSolidsTouch(history, tools);
    return true;
}

bool HsRowAll(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
              HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (!HsRowAllUnmeasured(history, tools, mass, way, lastRow, tried)) return false;
    // Pieces that tell no mass are handed out as none: the caller measures the shape.
    if (mass && *mass && !(*mass)->Tells()) mass->reset();
    return true;
}
