#include "hostsim/brep/HsBrepCutAll.h"

#include <optional>

#include <BOPTools_AlgoTools3D.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_BoundSortBox.hxx>
#include <Bnd_Box.hxx>
#include <Bnd_HArray1OfBox.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

namespace {

// Solids and nothing else: no shell, face, edge or vertex outside one.
bool OnlySolids(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SOLID).More() &&
           !TopExp_Explorer(shape, TopAbs_SHELL, TopAbs_SOLID).More() &&
           !TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More() &&
           !TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() &&
           !TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More();
}

// A face of a tool solid, as it bounds the solid.
struct ToolFace {
    int solid;
    TopoDS_Face face;
};

enum class Side { Outside, Inside, Unknown };

// Where a piece lies from a tool, told by a piece of the tool's face on the piece's
// boundary (oriented as it bounds the piece): on one surface, a face bounds its solid
// on the side its orientation says. A face merged with one of another surface does not tell.
Side SideOf(const TopoDS_Face& onPiece, const ToolFace& tool) {
    auto plain = [](TopAbs_Orientation o) { return o == TopAbs_FORWARD || o == TopAbs_REVERSED; };
    if (!plain(onPiece.Orientation()) || !plain(tool.face.Orientation())) return Side::Unknown;
    TopLoc_Location a, b;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(onPiece, a);
    if (surface.IsNull() || surface != BRep_Tool::Surface(tool.face, b) || !a.IsEqual(b)) return Side::Unknown;
    return onPiece.Orientation() == tool.face.Orientation() ? Side::Inside : Side::Outside;
}

// Whether the tool holds a piece whose boundary does not touch the tool's, judged at
// a point inside one of its faces; none when no such point is clear of the tool's boundary.
std::optional<bool> Holds(const TopoDS_Solid& tool, const TopoDS_Shape& piece, const Handle(IntTools_Context)& context) {
    for (TopExp_Explorer e(piece, TopAbs_FACE); e.More(); e.Next()) {
        gp_Pnt point;
        gp_Pnt2d uv;
        if (BOPTools_AlgoTools3D::PointInFace(TopoDS::Face(e.Current()), point, uv, context) != 0) continue;
        BRepClass3d_SolidClassifier& classifier = context->SolidClassifier(tool);
        classifier.Perform(point, Precision::Confusion());
        if (classifier.State() == TopAbs_IN) return true;
        if (classifier.State() == TopAbs_OUT) return false;
    }
    return std::nullopt;
}

// The pieces of the split shape that lie outside every tool, as a compound; false
// when some piece cannot be placed this way.
bool KeepOutside(BRepAlgoAPI_Splitter& split, const std::vector<TopoDS_Solid>& solids, TopoDS_Shape* kept) {
    const int n = int(solids.size());
    NCollection_DataMap<TopoDS_Shape, ToolFace, TopTools_ShapeMapHasher> toolFaces;
    Handle(Bnd_HArray1OfBox) boxes = new Bnd_HArray1OfBox(1, n);
    Bnd_Box all;
    for (int i = 0; i < n; ++i) {
        for (TopExp_Explorer e(solids[size_t(i)], TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face face = TopoDS::Face(e.Current());
            const TopTools_ListOfShape& pieces = split.Modified(face);
            if (pieces.IsEmpty() && !toolFaces.IsBound(face)) toolFaces.Bind(face, {i, face});
            for (const TopoDS_Shape& piece : pieces)
                if (!toolFaces.IsBound(piece)) toolFaces.Bind(piece, {i, face});
        }
        Bnd_Box box;
        BRepBndLib::Add(solids[size_t(i)], box);
        boxes->SetValue(i + 1, box);
        all.Add(box);
    }
    Bnd_BoundSortBox near;
    near.Initialize(all, boxes);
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
            for (int near1 : near.Compare(box)) {
                const int t = near1 - 1;
                if (touchedBy[size_t(t)] == index) continue;
                const std::optional<bool> held = Holds(solids[size_t(t)], piece, context);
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
bool SplitAndKeep(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools) {
    const TopoDS_Shape& shape = history.Result().shape;
    if (!OnlySolids(shape)) return false;
    std::vector<TopoDS_Solid> solids;
    TopTools_ListOfShape arguments, bounds;
    arguments.Append(shape);
    for (const HsBrepHistory::Tool& tool : tools) {
        if (!OnlySolids(tool.shape)) return false;
        for (TopExp_Explorer s(tool.shape, TopAbs_SOLID); s.More(); s.Next()) {
            solids.push_back(TopoDS::Solid(s.Current()));
            for (TopExp_Explorer shell(s.Current(), TopAbs_SHELL); shell.More(); shell.Next())
                bounds.Append(shell.Current());
        }
    }
    BRepAlgoAPI_Splitter split;
    split.SetArguments(arguments);
    split.SetTools(bounds);
    split.SetNonDestructive(true);
    split.Build();
    if (!split.IsDone() || split.HasErrors() || !OnlySolids(split.Shape())) return false;
    TopoDS_Shape kept;
    if (!KeepOutside(split, solids, &kept)) return false;
    history.Apply(kept, split, *tools.back().feature, tools);
    return true;
}

} // namespace

bool HsCutAll(HsBrepHistory& history, const std::vector<HsBrepHistory::Tool>& tools) {
    if (tools.empty()) return true;
    for (const HsBrepHistory::Tool& tool : tools)
        if (tool.shape.IsNull()) return false;
    // One tool costs the kernel's cut no more than the split.
    if (tools.size() > 1 && SplitAndKeep(history, tools)) return true;
    TopTools_ListOfShape arguments, cutters;
    arguments.Append(history.Result().shape);
    for (const HsBrepHistory::Tool& tool : tools)
        cutters.Append(tool.shape);
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(arguments);
    cut.SetTools(cutters);
    cut.SetNonDestructive(true);
    cut.Build();
    if (!cut.IsDone() || cut.HasErrors()) return false;
    history.Apply(cut, *tools.back().feature, tools);
    return true;
}
