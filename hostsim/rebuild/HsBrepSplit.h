// What the one-Boolean ways of a row of tools share (HsBrepCutAll, HsBrepFaceRow):
// the tools' solids looked up by box, splits of a shape by the tools' boundaries, and
// the tests of points, pieces and shells those ways decide with.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <BOPTools_BoxTree.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_IncAllocator.hxx>
#include <TColStd_ListOfInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopAbs.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>

namespace HsBrepSplit {

// A face of a tool solid, as it bounds the solid.
struct ToolFace {
    int solid;
    TopoDS_Face face;
};

// Solids and nothing else: no shell, face, edge or vertex outside one.
bool OnlySolids(const TopoDS_Shape& shape);

// The single solid of a shape that is one solid bounded by one shell.
bool OneSolidOneShell(const TopoDS_Shape& shape, TopoDS_Solid* solid, TopoDS_Shell* shell);

// Whether the faces close up into one connected shell, each edge bounding one face on
// one side and one on the other. Given the body a row made the shell from, an edge the
// body holds inside a face or more than once each way (a line where it touches itself)
// may be used so again, the faces on it paired as the kernel's check of a shell pairs
// them: a hole tangent to the block's side touches it along a line that the kernel's cut
// leaves an edge of the side's two faces and the hole's two, or, where the hole's seam
// lies on it, an edge inside the side's face; a row far from it keeps it.
bool OneClosedShell(const TopoDS_Shell& shell, const TopoDS_Shape& body = TopoDS_Shape());

// Calls fn(edge, orientation) for each use of an edge by a face's child (a wire, or an
// edge the face holds itself) oriented `way` in a shell; stops at the first call that
// answers false, and then answers false.
template <class Fn> bool ForEachEdgeUseOf(const TopoDS_Shape& child, TopAbs_Orientation way, Fn&& fn) {
    if (child.ShapeType() == TopAbs_EDGE) return fn(child, way);
    if (child.ShapeType() != TopAbs_WIRE) return true;
    for (TopoDS_Iterator e(child, false, !child.Location().IsIdentity()); e.More(); e.Next())
        if (e.Value().ShapeType() == TopAbs_EDGE && !fn(e.Value(), TopAbs::Compose(e.Value().Orientation(), way)))
            return false;
    return true;
}

// The same for each use of an edge by the face, as its wires (or the face itself) hold
// it, oriented as in a shell that holds the face oriented `way`. Children are read as
// stored and their orientations composed here: composing locations as well copies each
// child's, and only a moved shape has one to compose.
template <class Fn> bool ForEachEdgeUse(const TopoDS_Shape& face, TopAbs_Orientation way, Fn&& fn) {
    for (TopoDS_Iterator w(face, false, !face.Location().IsIdentity()); w.More(); w.Next())
        if (!ForEachEdgeUseOf(w.Value(), TopAbs::Compose(w.Value().Orientation(), way), fn)) return false;
    return true;
}

// A point inside the face, away from its boundary; none when the kernel finds none.
std::optional<gp_Pnt> PointInside(const TopoDS_Face& face, const Handle(IntTools_Context) & context);

// The parameters on the face's surface of the point's nearest projection onto it; none
// when the kernel cannot project it.
std::optional<gp_Pnt2d> ProjectedOnto(const TopoDS_Face& face, const gp_Pnt& point,
                                      const Handle(IntTools_Context) & context);

// Whether the point lies inside the solid; none when it lies on its boundary.
std::optional<bool> Inside(const TopoDS_Solid& solid, const gp_Pnt& point,
                           const Handle(IntTools_Context) & context);

// The solids' boxes, measured.
std::vector<Bnd_Box> BoxesOf(const std::vector<TopoDS_Solid>& solids);

// Boxes looked up by a box.
class BoxTree {
public:
    explicit BoxTree(std::vector<Bnd_Box> boxes);
    BoxTree(const BoxTree&) = delete;
    BoxTree& operator=(const BoxTree&) = delete;
    const Bnd_Box& Box(int i) const { return boxes_[size_t(i)]; }
    int Count() const { return int(boxes_.size()); }
    // The indices of the boxes that meet the box, until the next call.
    const TColStd_ListOfInteger& Near(const Bnd_Box& box);
    // Each pair of boxes that meet, once (a box with itself not).
    std::vector<std::pair<int, int>> Meeting() const;

private:
    // A selector whose answers' nodes come from the memory given.
    class Selector : public BOPTools_BoxTreeSelector {
    public:
        void AnswerIn(const Handle(NCollection_BaseAllocator) & memory) { myIndices.Clear(memory); }
    };
    std::vector<Bnd_Box> boxes_;
    BOPTools_BoxTree tree_;
    Selector selector_;
    Handle(NCollection_IncAllocator) nearMemory_;
};

// The tools' solids, looked up by box.
class ToolSolids {
public:
    explicit ToolSolids(const std::vector<TopoDS_Solid>& solids);
    // boxes: each solid's box (one kept of it, or BoxesOf).
    ToolSolids(const std::vector<TopoDS_Solid>& solids, std::vector<Bnd_Box> boxes);
    ToolSolids(const ToolSolids&) = delete;
    ToolSolids& operator=(const ToolSolids&) = delete;
    const Bnd_Box& Box(int i) const { return boxes_.Box(i); }
    const TopoDS_Solid& operator[](int i) const { return solids_[size_t(i)]; }
    const std::vector<TopoDS_Solid>& All() const { return solids_; }
    int Count() const { return int(solids_.size()); }
    // The tools whose boxes meet the box, until the next call.
    const TColStd_ListOfInteger& Near(const Bnd_Box& box) { return boxes_.Near(box); }
    // Each pair of tools whose boxes meet, once (a tool with itself not).
    std::vector<std::pair<int, int>> Meeting() const { return boxes_.Meeting(); }

private:
    const std::vector<TopoDS_Solid>& solids_;
    BoxTree boxes_;
};

// The shells of the solids `which`: the boundaries a split cuts along.
TopTools_ListOfShape ShellsOf(const std::vector<TopoDS_Solid>& solids, const std::vector<int>& which);

// Splits the argument by the bounds (or makes a Boolean of it with them as tools),
// leaving the argument as it was; false when the kernel cannot.
template <class Operation>
bool SplitBy(Operation& split, const TopoDS_Shape& argument, const TopTools_ListOfShape& bounds) {
    TopTools_ListOfShape arguments;
    arguments.Append(argument);
    split.SetArguments(arguments);
    split.SetTools(bounds);
    split.SetNonDestructive(true);
    split.Build();
    return split.IsDone() && !split.HasErrors();
}

// Tools in groups of neighbours: tools whose boxes meet are in one group, and the
// tools' box is halved, cell by cell along a curve that fills it, until each cell holds
// at most size tools (or tools that all meet), so that a group's tools lie near each
// other and a change within one cell regroups no other. frame, when given, is the box
// filled for the row before: it is filled again while it still serves, so that a tool
// changed at the row's edge does not regroup, and so split again, every group; else
// it is set to the tools' box.
std::vector<std::vector<int>> GroupsApart(const ToolSolids& tools, size_t size, Bnd_Box* frame = nullptr);

// The edge's range trimmed to its vertices, where it is a line that runs past one of them,
// by more than a hundredth of that vertex's tolerance and no more than the tolerance; none
// where it does not. The kernel's split bounds the line where two planes meet by a face's
// box, and keeps it so where the vertex the line meets an edge at lies within tolerance
// of that end (a plane 0.02 mm from a cylinder's axis, across the cylinder's cap: the
// chord runs 5e-5 mm past its vertex to the cap's box). The faces then close only within
// tolerance, and the kernel's measure of the shape rests on it.
std::optional<std::pair<double, double>> LineToVertices(const TopoDS_Edge& edge);

// Whether the piece has every one of the edges; whether every edge of the wire is one of them.
bool HasAllEdges(const TopoDS_Shape& piece, const TopTools_IndexedMapOfShape& edges);
bool AllEdgesIn(const TopoDS_Shape& wire, const TopTools_IndexedMapOfShape& edges);

} // namespace HsBrepSplit
