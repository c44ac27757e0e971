// The loosening: the edges faces near a row's tools hold INTERNAL where another face
// touches them, taken out before the row is applied.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Wire.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepCutAllImpl.h"
#include "hostsim/rebuild/HsRowCheck.h"

namespace HsRowParts {

namespace {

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

// The boxes of a row's tools. Near means near one tool, not the box of them all: a row of
// tools far apart (a stud at one end, a round's removal along the other side) spans edges
// none of them comes near, which the kernel's steps keep, and a later step parts its faces
// along them.
class ToolBoxes {
public:
    explicit ToolBoxes(const std::vector<HsRowTool>& tools) : each_(tools.size()) {
        for (size_t i = 0; i < tools.size(); ++i) {
            BRepBndLib::Add(tools[i].shape, each_[i]);
            all_.Add(each_[i]);
        }
    }
    bool Near(const TopoDS_Shape& shape) const {
        const Bnd_Box box = BoxOf(shape);
        return !all_.IsOut(box) &&
               std::any_of(each_.begin(), each_.end(), [&box](const Bnd_Box& tool) { return !tool.IsOut(box); });
    }
    // Into one tool's box: a void the tools only touch (a slot tangent to it) is cut right as it is.
    bool Reaches(const TopoDS_Shape& shape) const {
        const Bnd_Box box = BoxOf(shape);
        return Into(all_, box) &&
               std::any_of(each_.begin(), each_.end(), [&box](const Bnd_Box& tool) { return Into(tool, box); });
    }

private:
    static Bnd_Box BoxOf(const TopoDS_Shape& shape) {
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        return box;
    }
    static bool Into(const Bnd_Box& tool, const Bnd_Box& box) {
        if (tool.IsOut(box)) return false;
        double a[6], b[6];
        tool.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
        box.Get(b[0], b[1], b[2], b[3], b[4], b[5]);
        const double gap = 2 * (tool.GetGap() + box.GetGap()) + 1e-6;
        for (int i = 0; i < 3; ++i)
            if (std::min(a[i + 3], b[i + 3]) - std::max(a[i], b[i]) <= gap) return false;
        return true;
    }
    Bnd_Box all_;
    std::vector<Bnd_Box> each_;
};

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
    const ToolBoxes boxes(tools);
    TopTools_MapOfShape reached; // near the tools, or held by a face of a void near them
    for (TopTools_MapOfShape::Iterator e(internal); e.More(); e.Next())
        if (!voidsOnly && boxes.Near(e.Key())) reached.Add(e.Key());
    const TopTools_MapOfShape voids = VoidFaces(body);
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> holders;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        std::optional<bool> voidNear, faceNear; // asked once the face holds one of the edges
        TopTools_MapOfShape seen;
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (!internal.Contains(e.Current()) || !seen.Add(e.Current())) continue;
            if (!voidNear) voidNear = voids.Contains(f.Current()) && boxes.Reaches(f.Current());
            // A tool that reaches into the hole's wall away from its seam goes wrong as well.
            if (!faceNear) faceNear = !voidsOnly && boxes.Reaches(f.Current());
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

// The history with the faces of the body that hold one of the edges given without them.
HsBrepHistory WithoutTouching(const HsBrepHistory& history, const TopTools_MapOfShape& touching,
                              const std::wstring& feature) {
    const TopoDS_Shape& body = history.Result().shape;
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
        feature);
    return loose;
}

// Whether the edge runs through the inside of the face: every point along it but its ends
// inside (across it from one point of its boundary to another, or in from its boundary).
bool LiesIn(const TopoDS_Edge& edge, const TopoDS_Face& face, const Handle(IntTools_Context) & context) {
    const std::vector<bool> in = InFaceAlong(edge, face, context);
    return in.size() > 2 && std::all_of(in.begin() + 1, in.end() - 1, [](bool b) { return b; });
}

} // namespace

// Whether a line of touch the loosening took out runs in a face of the made shape the body
// does not hold (one the row made, or one the loosening left bare and the row kept), across
// it or in from its boundary. The kernel's steps keep the line's edge in the faces they make
// again: one that crosses such a face parts it there (a hole's wall tangent to a side, cut
// off where an addition fills the hole), one that ends inside it parts the edge of its
// boundary it starts from (a hole tangent to the front, filled by an addition equal to the
// block: a later bevel of the top edge then takes only its part); the row made without the
// edge leaves the face and edge whole. And they keep it in a face no tool reached while
// another face still touches it there (a hole tangent to the front, a box filling only its
// back half): without it, a later removal whose face lies on that face (one equal to the
// block) is cut as taking nothing, and the kernel's common of the two holds nothing too.
bool TouchLostAcross(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<HsRowTool>& tools,
                     bool voidsOnly) {
    const TopTools_MapOfShape touching = TouchingEdges(body, tools, voidsOnly);
    if (touching.IsEmpty()) return false;
    TopTools_MapOfShape kept;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        kept.Add(f.Current());
    std::vector<std::pair<TopoDS_Edge, Bnd_Box>> edges;
    for (TopTools_MapOfShape::Iterator e(touching); e.More(); e.Next()) {
        edges.emplace_back(TopoDS::Edge(e.Key()), Bnd_Box());
        BRepBndLib::Add(e.Key(), edges.back().second);
    }
    Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer f(made, TopAbs_FACE); f.More(); f.Next()) {
        if (kept.Contains(f.Current())) continue;
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box);
        for (const auto& [edge, edgeBox] : edges)
            if (!box.IsOut(edgeBox) && LiesIn(edge, TopoDS::Face(f.Current()), context)) return true;
    }
    return false;
}

bool PartsMore(const TopoDS_Shape& plain, const TopoDS_Shape& loose) {
    const auto faces = [](const TopoDS_Shape& shape) {
        TopTools_MapOfShape all;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
            all.Add(f.Current());
        return all.Extent();
    };
    if (faces(plain) <= faces(loose)) return false;
    const double v = HsBrepUtil::Volume(loose);
    // Far below any loss, far above the two measures' own difference.
    return std::fabs(HsBrepUtil::Volume(plain) - v) <= 1e-9 * std::fabs(v) && BRepCheck_Analyzer(plain).IsValid();
}

bool PlainInstead(HsBrepHistory& history, const std::vector<HsRowTool>& tools, const char* why,
                  const std::function<bool(const TopoDS_Shape&)>& unfit, std::shared_ptr<HsRowMass>* mass,
                  HsCutWay* way, HsLastRow* lastRow, HsFallBacks* tried) {
    HsBrepHistory plain(history);
    std::shared_ptr<HsRowMass> plainMass;
    HsCutWay plainWay = HsCutWay::Kernel;
    HsFallBacks plainTried;
    if (!MakeRowChecked(plain, tools, mass ? &plainMass : nullptr, &plainWay, lastRow,
                        tried ? &plainTried : nullptr) ||
        (unfit && unfit(plain.Result().shape)))
        return false;
    Refuse(tried, "loosened", why, tools);
    if (tried) tried->insert(tried->end(), plainTried.begin(), plainTried.end());
    history = std::move(plain);
    if (mass) *mass = std::move(plainMass);
    if (way) *way = plainWay;
    return true;
}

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

std::optional<HsBrepHistory> Loosened(const HsBrepHistory& history, const std::vector<HsRowTool>& tools,
                                      bool voidsOnly) {
    const TopTools_MapOfShape touching = TouchingEdges(history.Result().shape, tools, voidsOnly);
    if (touching.IsEmpty()) return std::nullopt;
    return WithoutTouching(history, touching, *tools.back().feature);
}

std::optional<HsBrepHistory> LoneLinesOut(const HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    const TopoDS_Shape& body = history.Result().shape;
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, facesOf);
    const ToolBoxes boxes(tools);
    TopTools_MapOfShape lone;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
        std::optional<bool> near; // asked once the face holds such an edge
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (e.Current().Orientation() != TopAbs_INTERNAL || facesOf.FindFromKey(e.Current()).Extent() != 1)
                continue;
            if (!near) near = boxes.Near(f.Current());
            if (*near) lone.Add(e.Current());
        }
    }
    if (lone.IsEmpty()) return std::nullopt;
    return WithoutTouching(history, lone, *tools.back().feature);
}

std::optional<HsBrepHistory> LoosenedAround(const HsBrepHistory& history, const TopoDS_Shape& around,
                                            const std::wstring& feature) {
    Bnd_Box reach;
    BRepBndLib::Add(around, reach);
    // Each edge a face holds INTERNAL near the shape, with the faces that hold it in any way.
    NCollection_DataMap<TopoDS_Shape, TopTools_MapOfShape, TopTools_ShapeMapHasher> holders;
    const TopoDS_Shape& body = history.Result().shape;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            if (e.Current().Orientation() != TopAbs_INTERNAL || holders.IsBound(e.Current())) continue;
            Bnd_Box box;
            BRepBndLib::Add(e.Current(), box);
            if (!reach.IsOut(box)) holders.Bind(e.Current(), TopTools_MapOfShape());
        }
    if (holders.IsEmpty()) return std::nullopt;
    for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next())
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next())
            if (TopTools_MapOfShape* faces = holders.ChangeSeek(e.Current())) faces->Add(f.Current());
    TopTools_MapOfShape touching;
    for (decltype(holders)::Iterator h(holders); h.More(); h.Next())
        if (h.Value().Extent() >= 2) touching.Add(h.Key());
    if (touching.IsEmpty()) return std::nullopt;
    return WithoutTouching(history, touching, feature);
}

namespace {

// The shape's solids, and whether two of those whose boxes meet a removal's touch along a line.
bool SolidsTouchNearRemovals(const TopoDS_Shape& shape, const std::vector<HsRowTool>& tools,
                             TopTools_ListOfShape& solids) {
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        solids.Append(s.Current());
    if (solids.Extent() < 2) return false;
    std::vector<Bnd_Box> removals;
    for (const HsRowTool& tool : tools) {
        if (tool.adds) continue;
        removals.emplace_back();
        BRepBndLib::Add(tool.shape, removals.back());
    }
    if (removals.empty()) return false;
    HsBrepSplit::BoxTree byRemoval(std::move(removals));
    std::vector<TopoDS_Shape> near;
    std::vector<Bnd_Box> nearBoxes;
    for (const TopoDS_Shape& solid : solids) {
        Bnd_Box box;
        BRepBndLib::Add(solid, box);
        if (byRemoval.Near(box).IsEmpty()) continue;
        near.push_back(solid);
        nearBoxes.push_back(box);
    }
    if (near.size() < 2) return false;
    for (const auto& [i, j] : HsBrepSplit::BoxTree(std::move(nearBoxes)).Meeting())
        if (HsRowCheck::TouchesAlongLine(near[size_t(i)], near[size_t(j)])) return true;
    return false;
}

} // namespace

void PartAtSolidsTouch(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    const TopoDS_Shape& shape = history.Result().shape;
    TopTools_ListOfShape solids;
    if (!SolidsTouchNearRemovals(shape, tools, solids)) return;
    BRepAlgoAPI_BuilderAlgo shared;
    shared.SetArguments(solids);
    shared.SetRunParallel(false);
    shared.Build();
    if (!shared.IsDone() || shared.HasErrors()) return;
    int made = 0;
    for (TopExp_Explorer s(shared.Shape(), TopAbs_SOLID); s.More(); s.Next())
        ++made;
    const double v = HsBrepUtil::Volume(shape);
    if (made != solids.Extent() || std::fabs(HsBrepUtil::Volume(shared.Shape()) - v) > 1e-9 * std::fabs(v) ||
        !BRepCheck_Analyzer(shared.Shape()).IsValid())
        return;
    history.Apply(shared, std::wstring());
}

} // namespace HsRowParts
