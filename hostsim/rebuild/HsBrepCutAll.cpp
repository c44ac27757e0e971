#include "hostsim/rebuild/HsBrepCutAll.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pnt2d.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepFaceRow.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsFallBack.h"
#include "hostsim/rebuild/HsRowCheck.h"

namespace {

using HsBrepSplit::Inside;
using HsBrepSplit::OnlySolids;
using HsBrepSplit::PointInside;

using HsBrepSplit::ToolFace;

enum class Side { Outside, Inside, Unknown };

// Where a piece lies from a tool, told by a piece of the tool's face on the piece's
// boundary (oriented as it bounds the piece): on one surface, a face bounds its solid
// on the side its orientation says. A face merged with one of another surface does not tell.
Side SideOf(const TopoDS_Face& onPiece, const ToolFace& tool) {
    auto plain = [](TopAbs_Orientation o) { return o == TopAbs_FORWARD || o == TopAbs_REVERSED; };
    if (!plain(onPiece.Orientation()) || !plain(tool.face.Orientation())) return Side::Unknown;
    TopLoc_Location a, b;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(onPiece, a);
    if (surface.IsNull() || surface != BRep_Tool::Surface(tool.face, b) || !a.IsEqual(b))
        return Side::Unknown;
    return onPiece.Orientation() == tool.face.Orientation() ? Side::Inside : Side::Outside;
}

// Whether the tool holds a piece whose boundary does not touch the tool's, judged at
// a point inside one of its faces; none when no such point is clear of the tool's boundary.
std::optional<bool> Holds(const TopoDS_Solid& tool, const TopoDS_Shape& piece,
                          const Handle(IntTools_Context) & context) {
    for (TopExp_Explorer e(piece, TopAbs_FACE); e.More(); e.Next())
        if (const std::optional<gp_Pnt> point = PointInside(TopoDS::Face(e.Current()), context))
            if (const std::optional<bool> inside = Inside(tool, *point, context)) return inside;
    return std::nullopt;
}

// The pieces of the split shape that lie outside every tool, as a compound; false
// when some piece cannot be placed this way.
bool KeepOutside(BRepAlgoAPI_Splitter& split, const std::vector<TopoDS_Solid>& solids, TopoDS_Shape* kept) {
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
            side = SideOf(TopoDS::Face(e.Current()), *tool);
        }
        if (side == Side::Unknown) return false;
        if (side == Side::Outside) {
            Bnd_Box box;
            BRepBndLib::Add(piece, box);
            for (int t : near.Near(box)) {
                if (touchedBy[size_t(t)] == index) continue;
                const std::optional<bool> held = Holds(near[t], piece, context);
                if (!held) return false;
                if (*held) {
                    side = Side::Inside;
                    break;
                }
            }
        }
        if (side == Side::Outside) builder.Add(out, piece);
    }
    *kept = out;
    return true;
}

// The cut as a split by the tools' boundaries; false when it cannot be made or its
// pieces cannot be placed.
bool RowByPieces(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools,
                  const std::vector<TopoDS_Solid>& solids) {
    const TopoDS_Shape& shape = history.Result().shape;
    if (!OnlySolids(shape)) return false;
    std::vector<int> all(solids.size());
    std::iota(all.begin(), all.end(), 0);
    BRepAlgoAPI_Splitter split;
    if (!HsBrepSplit::SplitBy(split, shape, HsBrepSplit::ShellsOf(solids, all)) || !OnlySolids(split.Shape()))
        return false;
    TopoDS_Shape kept;
    if (!KeepOutside(split, solids, &kept)) return false;
    history.Apply(kept, split, *tools.back().feature, tools);
    return true;
}

// The tools as the history names them.
std::vector<HsBrepHistory::Tool> Named(const std::vector<HsRowTool>& tools) {
    std::vector<HsBrepHistory::Tool> named;
    for (const HsRowTool& tool : tools)
        named.push_back({tool.shape, tool.feature});
    return named;
}

// The tools' solids, each with the index of the tool it is part of; false when a tool
// is anything else too (told by the row made before for a tool of it, when kept).
bool SolidsOf(const std::vector<HsRowTool>& tools, std::vector<TopoDS_Solid>* solids,
              std::vector<int>* toolOf, HsLastRow* kept = nullptr) {
    for (size_t i = 0; i < tools.size(); ++i) {
        if (!(kept ? kept->OnlySolids(tools[i].shape) : OnlySolids(tools[i].shape))) return false;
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

bool RowBySteps(HsBrepHistory& history, const std::vector<HsRowTool>& tools);

// The row with the tools `unsure` (some of its groups) made by steps after the others
// are made of faces: groups lie apart, so what one makes does not depend on the
// order of another's tools. False, with the history unchanged, when no group is sure
// or either part cannot be made.
bool GroupsBySteps(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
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
    if (!faces.Make(made) || !RowBySteps(made, rest)) return false;
    history = std::move(made);
    return true;
}

// The row made of faces; mass is set when its pieces were all decided, whether or not
// they make the row's shape.
std::optional<HsCutWay> RowByFaces(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                   const std::vector<TopoDS_Solid>& solids, const std::vector<int>& toolOf,
                                   std::shared_ptr<HsRowMass>* mass, HsLastRow* lastRow) {
    // Small groups: a change to one tool of a long row splits again only its group.
    // Smaller ones still cost a step on part of the row (a round among the tools) more
    // than they save: groups of 8 opened a part with rounds among its holes about a
    // quarter slower, for a little less per modify.
    HsBrepFaceRow grouped(solids, toolOf, tools, 16, lastRow);
    const bool made = grouped.Make(history);
    if (mass) *mass = grouped.Mass();
    if (made) return grouped.Grouped() ? HsCutWay::FacesInGroups : HsCutWay::Faces;
    if (!grouped.Grouped()) return std::nullopt;
    if (GroupsBySteps(history, tools, grouped.Unsure())) return HsCutWay::FacesInGroups;
    HsBrepFaceRow all(solids, toolOf, tools, solids.size());
    const bool madeAll = all.Make(history);
    if (mass && !*mass) *mass = all.Mass();
    if (!madeAll) return std::nullopt;
    return HsCutWay::Faces;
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

// The kernel's Boolean of the shape with the tools, as the history's next step.
template <class Boolean> bool KernelBoolean(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    TopTools_ListOfShape operands;
    for (const HsRowTool& tool : tools)
        operands.Append(tool.shape);
    Boolean boolean;
    if (!HsBrepSplit::SplitBy(boolean, history.Result().shape, operands)) return false;
    history.Apply(boolean, *tools.back().feature, Named(tools));
    return true;
}

// Which tools meet (touch or overlap) another tool of the row, told by their boxes.
std::vector<bool> MeetOthers(const std::vector<HsRowTool>& tools) {
    std::vector<Bnd_Box> boxes(tools.size());
    for (size_t i = 0; i < tools.size(); ++i)
        BRepBndLib::Add(tools[i].shape, boxes[i]);
    std::vector<bool> meets(tools.size(), false);
    for (size_t i = 0; i < tools.size(); ++i)
        for (size_t j = i + 1; j < tools.size(); ++j)
            if (!boxes[i].IsOut(boxes[j])) meets[i] = meets[j] = true;
    return meets;
}

// The kernel's cut of the removals. Its one cut of tools that meet each other finds
// lines where they touch (a hole tangent to a slot's wall) that its cuts one tool at a
// time may not, so those tools are cut in turn, after one cut of the tools apart from
// all. Where a cut in turn loses or keeps material next to a line of touch the one cut
// is right: the one cut stands when the volumes differ.
bool RowByKernel(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    const std::vector<bool> meets = MeetOthers(tools);
    std::vector<HsRowTool> apart, inTurn;
    for (size_t i = 0; i < tools.size(); ++i)
        (meets[i] ? inTurn : apart).push_back(tools[i]);
    if (inTurn.empty()) return KernelBoolean<BRepAlgoAPI_Cut>(history, tools);
    HsBrepHistory together(history);
    if (!KernelBoolean<BRepAlgoAPI_Cut>(together, tools)) return false;
    HsBrepHistory steps(history);
    bool made = apart.empty() || KernelBoolean<BRepAlgoAPI_Cut>(steps, apart);
    for (auto tool = inTurn.begin(); made && tool != inTurn.end(); ++tool)
        made = KernelBoolean<BRepAlgoAPI_Cut>(steps, {*tool});
    // The volumes of the two ways agree to the measure's accuracy when both cut alike; a
    // cut in turn that loses material at a line of touch differs by the volume of a
    // sliver, far more than a relative 1e-7. A looser bound would let such a loss stand.
    const double volume = HsBrepUtil::Volume(together.Result().shape);
    if (made && std::fabs(HsBrepUtil::Volume(steps.Result().shape) - volume) <= 1e-7 * std::fabs(volume))
        history = std::move(steps);
    else
        history = std::move(together);
    return true;
}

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

// The fuse of an addition with `fused` (the body, or those of its solids the addition
// shares volume with, the result then given in kept with the others beside) as the
// history's next step: a face of theirs the fuse reports taken away where a face of the
// addition takes its place keeps its owner (HsRowCheck::OwnLostFaces).
void ApplyFuse(HsBrepHistory& history, BRepAlgoAPI_Fuse& fuse, const TopoDS_Shape& fused, const HsRowTool& tool,
               const TopoDS_Shape* kept = nullptr) {
    const HsBrepHistory::Owners owners = history.OwnersOfFaces();
    HsRowCheck::OwnedFaces lost;
    for (TopExp_Explorer f(fused, TopAbs_FACE); f.More(); f.Next())
        if (fuse.IsDeleted(f.Current()))
            if (const std::wstring* const* owner = owners.Seek(f.Current()))
                lost.emplace_back(TopoDS::Face(f.Current()), **owner);
    history.Apply(kept ? *kept : fuse.Shape(), fuse, *tool.feature, Named({tool}));
    HsRowCheck::OwnLostFaces(history, *tool.feature, lost);
}

// The addition fused with the body's solids it shares volume with, the others kept
// beside them as they are: where it touches one of them only along a line (a post
// tangent to a side, holding another post) a fuse of the whole body would bound a void
// with it. False when it shares volume with all of them or none, or that fuse fails.
bool FuseWithSolidsItShares(HsBrepHistory& history, const HsRowTool& tool) {
    BRep_Builder builder;
    TopoDS_Compound shared, kept;
    builder.MakeCompound(shared);
    builder.MakeCompound(kept);
    int sharing = 0, beside = 0;
    for (TopExp_Explorer s(history.Result().shape, TopAbs_SOLID); s.More(); s.Next()) {
        const bool apart = Apart(s.Current(), tool.shape);
        builder.Add(apart ? kept : shared, s.Current());
        ++(apart ? beside : sharing);
    }
    if (sharing == 0 || beside == 0) return false;
    BRepAlgoAPI_Fuse fuse;
    TopTools_ListOfShape operands;
    operands.Append(tool.shape);
    if (!HsBrepSplit::SplitBy(fuse, shared, operands) || !SidesKept(fuse, shared, tool.shape) ||
        FaceBetweenSolids(fuse.Shape()))
        return false;
    for (TopExp_Explorer s(fuse.Shape(), TopAbs_SOLID); s.More(); s.Next())
        builder.Add(kept, s.Current());
    ApplyFuse(history, fuse, shared, tool, &kept);
    return true;
}

// The kernel's fuse of one addition. Where the addition touches the body only along a
// line (a cylinder tangent to a side), the fuse makes one shell of both in which the
// addition or the body bounds a void: then, as they share no volume, the body and the
// addition stand side by side as solids of their own, or where it shares volume with
// some of the body's solids, it is fused with those alone. Where the body holds such a
// line of touch and the fuse leaves a face near the addition unsound, it is made on
// copies (HsRowCheck::FuseOnCopies). False when the fuse fails or its result cannot be
// mended so.
bool FuseOne(HsBrepHistory& history, const HsRowTool& tool) {
    const TopoDS_Shape& body = history.Result().shape;
    BRepAlgoAPI_Fuse fuse;
    TopTools_ListOfShape operands;
    operands.Append(tool.shape);
    if (!HsBrepSplit::SplitBy(fuse, body, operands)) return false;
    if (HsRowCheck::HoldsInnerEdges(body) && !HsRowCheck::SoundNear(fuse.Shape(), {tool}))
        return HsRowCheck::FuseOnCopies(history, tool);
    if (SidesKept(fuse, body, tool.shape)) {
        // Solids that share a face the fuse did not make one: nothing to mend here.
        if (FaceBetweenSolids(fuse.Shape())) return false;
        ApplyFuse(history, fuse, body, tool);
        return true;
    }
    if (!OnlySolids(body) || !OnlySolids(tool.shape)) return false;
    if (!Apart(body, tool.shape)) return FuseWithSolidsItShares(history, tool);
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    for (const TopoDS_Shape* shape : {&body, &tool.shape})
        for (TopExp_Explorer s(*shape, TopAbs_SOLID); s.More(); s.Next())
            builder.Add(both, s.Current());
    const HsBrepHistory::Owners owners = history.OwnersOfFaces();
    history.Apply(
        both,
        [&](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = owners.Seek(face);
            return owner ? *owner : nullptr;
        },
        *tool.feature);
    return true;
}

// The row's tools as runs of one kind, in an order that makes the same shape with as
// few runs as can be. Tools of one kind commute, and so do an addition and a removal
// whose boxes do not meet: a tool joins the run of its kind unless a tool before it, not
// yet in a run, meets it. So removals that meet each other are cut together (where the
// kernel's one cut is held against its cuts in turn) though an addition apart from them
// stands between them. A tool of its own kind it meets keeps its place before it: the
// faces they share (tops of two studs in one plane) belong to the one applied first.
std::vector<std::vector<HsRowTool>> Runs(const std::vector<HsRowTool>& tools) {
    std::vector<Bnd_Box> boxes(tools.size());
    for (size_t i = 0; i < tools.size(); ++i)
        BRepBndLib::Add(tools[i].shape, boxes[i]);
    std::vector<bool> placed(tools.size(), false);
    std::vector<std::vector<HsRowTool>> runs;
    for (size_t first = 0; first < tools.size();) {
        const bool adds = tools[first].adds;
        std::vector<HsRowTool> run;
        for (size_t j = first; j < tools.size(); ++j) {
            if (placed[j] || tools[j].adds != adds) continue;
            bool free = true;
            for (size_t i = first; i < j && free; ++i)
                free = placed[i] || boxes[i].IsOut(boxes[j]);
            if (!free) continue;
            placed[j] = true;
            run.push_back(tools[j]);
        }
        runs.push_back(std::move(run));
        while (first < tools.size() && placed[first])
            ++first;
    }
    return runs;
}

// Each addition fused on its own, each run of removals cut together.
bool RowBySteps(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    HsBrepHistory steps(history);
    for (const std::vector<HsRowTool>& run : Runs(tools)) {
        if (!run.front().adds) {
            if (!HsRowAll(steps, run)) return false;
            continue;
        }
        for (const HsRowTool& tool : run)
            if (!HsRowAll(steps, {tool})) return false;
    }
    history = steps;
    return true;
}

// The face without the edges given, which it holds INTERNAL.
TopoDS_Face WithoutEdges(const TopoDS_Face& face, const TopTools_MapOfShape& edges) {
    BRep_Builder builder;
    // Built plain: the builder turns and moves what it adds by its parent's orientation
    // and place, and the wires are taken as the face holds them.
    TopoDS_Face out = TopoDS::Face(face.Located(TopLoc_Location()).Oriented(TopAbs_FORWARD).EmptyCopied());
    for (TopoDS_Iterator w(face, false, false); w.More(); w.Next()) {
        TopoDS_Wire wire;
        builder.MakeWire(wire);
        bool any = false;
        for (TopoDS_Iterator e(w.Value(), false, false); e.More(); e.Next()) {
            if (e.Value().Orientation() == TopAbs_INTERNAL && edges.Contains(e.Value())) continue;
            builder.Add(wire, e.Value());
            any = true;
        }
        if (!any) continue;
        wire.Closed(w.Value().Closed());
        wire.Orientation(w.Value().Orientation());
        builder.Add(out, wire);
    }
    out.Location(face.Location());
    out.Orientation(face.Orientation());
    return out;
}

// The faces of the body's voids: the shells of its solids but the outer ones.
TopTools_MapOfShape VoidFaces(const TopoDS_Shape& body) {
    TopTools_MapOfShape faces;
    for (TopExp_Explorer s(body, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Solid& solid = TopoDS::Solid(s.Current());
        if (solid.NbChildren() < 2) continue; // one shell, the outer one
        const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
        for (TopoDS_Iterator shell(solid); shell.More(); shell.Next())
            if (shell.Value().ShapeType() == TopAbs_SHELL && !shell.Value().IsSame(outer))
                for (TopExp_Explorer f(shell.Value(), TopAbs_FACE); f.More(); f.Next())
                    faces.Add(f.Current());
    }
    return faces;
}

// The edges that a face of the body holds INTERNAL and another face holds too (where
// that face touches it along the edge), near the tools or held by a face of a void they
// reach into: a Boolean that meets a void so joined to a side goes wrong away from the
// edge too.
// With voidsOnly, only those a void near the tools holds.
TopTools_MapOfShape TouchingEdges(const TopoDS_Shape& body, const std::vector<HsRowTool>& tools,
                                  bool voidsOnly) {
    TopTools_MapOfShape internal, touching;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
            if (e.Current().Orientation() == TopAbs_INTERNAL) internal.Add(e.Current());
    if (internal.IsEmpty()) return touching; // the common case: nor are the tools bounded
    Bnd_Box reach;
    for (const HsRowTool& tool : tools)
        BRepBndLib::Add(tool.shape, reach);
    auto near = [&reach](const TopoDS_Shape& shape) {
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        return !reach.IsOut(box);
    };
    // A void the tools only touch (a slot tangent to it) is cut right as it is.
    auto reaches = [&reach](const TopoDS_Shape& shape) {
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        if (reach.IsOut(box)) return false;
        double a[6], b[6];
        reach.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
        box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
        const double gap = 2 * (reach.GetGap() + box.GetGap()) + 1e-6;
        for (int i = 0; i < 3; ++i)
            if (std::min(a[i + 3], b[i + 3]) - std::max(a[i], b[i]) <= gap) return false;
        return true;
    };
    TopTools_MapOfShape reached; // near the tools, or held by a face of a void near them
    for (TopTools_MapOfShape::Iterator e(internal); e.More(); e.Next())
        if (!voidsOnly && near(e.Key())) reached.Add(e.Key());
    const TopTools_MapOfShape voids = VoidFaces(body);
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> holders;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        std::optional<bool> voidNear, faceNear; // asked once the face holds one of the edges
        TopTools_MapOfShape seen;
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (!internal.Contains(e.Current()) || !seen.Add(e.Current())) continue;
            if (!voidNear) voidNear = voids.Contains(f.Current()) && reaches(f.Current());
            // A tool that reaches into the hole's wall away from its seam goes wrong as well.
            if (!faceNear) faceNear = !voidsOnly && reaches(f.Current());
            if (*voidNear || *faceNear) reached.Add(e.Current());
            int* n = holders.ChangeSeek(e.Current());
            if (!n) n = holders.Bound(e.Current(), 0);
            ++*n;
        }
    }
    for (decltype(holders)::Iterator h(holders); h.More(); h.Next())
        if (h.Value() >= 2 && reached.Contains(h.Key())) touching.Add(h.Key());
    return touching;
}

// The kernel's Booleans leave an edge INTERNAL in a face where another face of the
// body touches it along that edge (a hole tangent to a side, where the edge is the
// hole's seam; studs tangent to each other). A later Boolean near such an edge, or
// meeting a void that holds it, goes wrong: it leaves the touching shell uncut (a void
// so joined to a side neither cut nor filled), or makes a wire that does not close. So
// the faces near the tools lose those edges first: the shells then touch in place
// only, which the Boolean finds for itself. None when no face near them has one.
std::optional<HsBrepHistory> Loosened(const HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                      bool voidsOnly) {
    const TopoDS_Shape& body = history.Result().shape;
    const TopTools_MapOfShape touching = TouchingEdges(body, tools, voidsOnly);
    if (touching.IsEmpty()) return std::nullopt;
    Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    NCollection_DataMap<TopoDS_Shape, TopoDS_Shape, TopTools_ShapeMapHasher> was; // each new face's old one
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        bool holds = false;
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More() && !holds; e.Next())
            holds = e.Current().Orientation() == TopAbs_INTERNAL && touching.Contains(e.Current());
        if (!holds || reshape->IsRecorded(f.Current())) continue;
        const TopoDS_Face bare = WithoutEdges(TopoDS::Face(f.Current()), touching);
        reshape->Replace(f.Current(), bare);
        was.Bind(bare, f.Current());
    }
    const HsBrepHistory::Owners owners = history.OwnersOfFaces();
    HsBrepHistory loose(history);
    loose.Apply(
        reshape->Apply(body),
        [&](const TopoDS_Shape& face) -> const std::wstring* {
            const TopoDS_Shape* old = was.Seek(face);
            const std::wstring* const* owner = owners.Seek(old ? *old : face);
            return owner ? *owner : nullptr;
        },
        *tools.back().feature);
    return loose;
}

// Whether a face of the shape lies inside one of the tools or on one's boundary with
// the shape's material inside it (HsRowCheck::FaceInside).
bool FaceInsideTool(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools) {
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    return SolidsOf(tools, &solids, &toolOf) && HsRowCheck::FaceInside(shape, solids);
}

bool MakeRow(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
             HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried);
bool MakeRowChecked(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                    std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried);

// Notes a way refused, where the caller asks for them.
void Refuse(HsFallBacks* tried, const char* way, const char* reason) {
    if (tried) tried->push_back({way, reason});
}

// The row of removals made from the body as it is, where from the loosened body it
// kept what they take: where a removal's boundary runs along the line of touch (a
// pocket's edge on the line where a stud touches the front), the kernel's cut needs
// the line's edge and without it leaves the removal uncut, or its piece a solid of
// its own. False, with nothing changed, when it cannot be made or keeps it too.
bool PlainWhereLooseKept(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                         std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow,
                         HsFallBacks* tried) {
    HsBrepHistory plain(history);
    std::shared_ptr<HsRowMass> plainMass;
    HsCutWay plainWay = HsCutWay::Kernel;
    if (!MakeRowChecked(plain, tools, mass ? &plainMass : nullptr, &plainWay, lastRow, tried) ||
        FaceInsideTool(plain.Result().shape, tools))
        return false;
    history = std::move(plain);
    if (mass) *mass = std::move(plainMass);
    if (way) *way = plainWay;
    return true;
}

// The row of removals made again by a split of the body by the tools' boundaries, of
// faces or of pieces, where the way first taken left a face inside a tool (the kernel's
// cut of a pocket that holds part of a hole cut before keeps the hole's wall there,
// bounding nothing). False, with nothing changed, when neither split is made free of it.
bool SplitWhereFaceInside(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                          std::shared_ptr<HsRowMass>* mass, HsCutWay* way) {
    std::vector<TopoDS_Solid> solids;
    std::vector<int> toolOf;
    if (!SolidsOf(tools, &solids, &toolOf)) return false;
    HsBrepHistory faces(history);
    std::shared_ptr<HsRowMass> facesMass;
    const std::optional<HsCutWay> byFaces =
        RowByFaces(faces, tools, solids, toolOf, mass ? &facesMass : nullptr, nullptr);
    if (byFaces && !FaceInsideTool(faces.Result().shape, tools)) {
        history = std::move(faces);
        if (mass) *mass = std::move(facesMass);
        if (way) *way = *byFaces;
        return true;
    }
    HsBrepHistory pieces(history);
    if (!RowByPieces(pieces, Named(tools), solids) || FaceInsideTool(pieces.Result().shape, tools)) return false;
    history = std::move(pieces);
    if (mass) mass->reset();
    if (way) *way = HsCutWay::Pieces;
    return true;
}

// The row as MakeRow makes it, a row of removals the kernel's cut made checked as a
// loosened one is: where what it leaves has a face inside a tool, a split of the body
// that does not. (The splits put their pieces together from faces the tools' boundaries
// parted, so they are not checked again: on a long row that would cost more than the
// row.)
bool MakeRowChecked(HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                    std::shared_ptr<HsRowMass>* mass, HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (std::any_of(tools.begin(), tools.end(), [](const HsRowTool& t) { return t.adds; }))
        return MakeRow(history, tools, mass, way, lastRow, tried);
    HsBrepHistory made(history);
    HsCutWay taken = HsCutWay::Kernel;
    if (!MakeRow(made, tools, mass, &taken, lastRow, tried)) return false;
    if (way) *way = taken;
    // Where the body's solids touch along a line the cut may leave a face broken too.
    TopExp_Explorer solids(history.Result().shape, TopAbs_SOLID);
    const bool several = solids.More() && (solids.Next(), solids.More());
    const bool touching = several || HsRowCheck::HoldsInnerEdges(history.Result().shape);
    const auto sound = [&](const HsBrepHistory& cut) {
        return !FaceInsideTool(cut.Result().shape, tools) &&
               (!touching || HsRowCheck::SoundNear(cut.Result().shape, tools));
    };
    if (taken == HsCutWay::Kernel && !sound(made)) {
        Refuse(tried, "kernel", "its cut left a face inside a tool, or broken");
        if (SplitWhereFaceInside(history, tools, mass, way)) return true;
        HsBrepHistory apart(history);
        if (HsRowCheck::CutEachSolid(apart, tools) && sound(apart)) {
            Refuse(tried, "splits", "neither split was made free of a face inside a tool");
            history = std::move(apart);
            if (mass) mass->reset();
            return true;
        }
    }
    history = std::move(made);
    return true;
}

} // namespace

bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools, HsCutWay* way,
              HsFallBacks* tried) {
    std::vector<HsRowTool> row;
    for (const HsBrepHistory::Tool& tool : tools)
        row.push_back({tool.shape, false, tool.feature});
    return HsRowAll(history, row, nullptr, way, nullptr, tried);
}

bool HsRowAll(HsBrepHistory& history, const std::vector<HsRowTool>& tools, std::shared_ptr<HsRowMass>* mass,
              HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    if (mass) mass->reset();
    if (tried) tried->clear();
    if (tools.empty()) return true;
    for (const HsRowTool& tool : tools)
        if (tool.shape.IsNull()) return false;
    // Additions alone are fused as the kernel fuses them, keeping the edges of touch
    // for a removal along them later, but for those that join a void to a side, which
    // the fuse would take the void's filling for. Where the loosened body's row cannot
    // be made, the kernel may still make the plain one's.
    const auto adds = [](const HsRowTool& t) { return t.adds; };
    std::optional<HsBrepHistory> loose =
        Loosened(history, tools, std::all_of(tools.begin(), tools.end(), adds));
    if (!loose || !MakeRow(*loose, tools, mass, way, lastRow, tried)) {
        if (loose) Refuse(tried, "loosened", "no way made its row");
        return MakeRowChecked(history, tools, mass, way, lastRow, tried);
    }
    if (std::none_of(tools.begin(), tools.end(), adds) && FaceInsideTool(loose->Result().shape, tools)) {
        HsFallBacks plainTried;
        if (PlainWhereLooseKept(history, tools, mass, way, lastRow, tried ? &plainTried : nullptr)) {
            Refuse(tried, "loosened", "its row left a face inside a tool");
            if (tried) tried->insert(tried->end(), plainTried.begin(), plainTried.end());
            return true;
        }
    }
    history = std::move(*loose);
    return true;
}

namespace {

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
    const bool worthSplit = tools.size() > 1 || ManyFaces(history.Result().shape);
    if (worthSplit && SolidsOf(tools, &solids, &toolOf, lastRow)) {
        if (const std::optional<HsCutWay> byFaces = RowByFaces(history, tools, solids, toolOf, mass, lastRow))
            return took(*byFaces);
        Refuse(tried, "faces", "the split's pieces did not make the row's solid");
        if (removes && RowByPieces(history, Named(tools), solids)) return took(HsCutWay::Pieces);
        if (removes) Refuse(tried, "pieces", "a piece could not be placed");
    } else {
        Refuse(tried, "faces", worthSplit ? "a tool is not solids only" : "one tool on a small body");
    }
    bool made = false;
    if (removes)
        made = RowByKernel(history, tools) && took(HsCutWay::Kernel);
    else if (tools.size() == 1)
        made = FuseOne(history, tools.front()) && took(HsCutWay::Steps);
    else
        made = RowBySteps(history, tools) && took(HsCutWay::Steps);
    if (!made) Refuse(tried, removes ? "kernel" : "steps", "the kernel's Boolean failed");
    if (!made && mass) mass->reset();
    return made;
}

} // namespace
