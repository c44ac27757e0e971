// The kernel's Booleans of a row on copies of the body and the tools, and its cut of each
// solid of the body apart: ways taken where its Boolean that keeps its arguments as they are
// fails or takes other than its share.
#include "hostsim/rebuild/HsRowCheck.h"

#include <cmath>
#include <utility>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <NCollection_DataMap.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"

namespace HsRowCheck {

namespace {

// How far a line's length may differ from its parameter's span, relative, and the line be
// the curve point for point.
constexpr double kSameParameter = 1e-12;

// The history with its shape copied, each face of the copy owned as its original: a
// Boolean on copies may change the body's edges and vertices as it goes.
HsBrepHistory OnCopy(const HsBrepHistory& history, const std::wstring& feature) {
    BRepBuilderAPI_Copy body(history.Result().shape, false);
    const HsBrepHistory::Owners owners = history.OwnersOfFaces();
    HsBrepHistory::Owners copied;
    for (TopExp_Explorer f(history.Result().shape, TopAbs_FACE); f.More(); f.Next())
        if (const std::wstring* const* owner = owners.Seek(f.Current()))
            copied.Bind(body.ModifiedShape(f.Current()), *owner);
    HsBrepHistory made(history);
    made.Apply(
        body.Shape(),
        [&](const TopoDS_Shape& face) -> const std::wstring* {
            const std::wstring* const* owner = copied.Seek(face);
            return owner ? *owner : nullptr;
        },
        feature);
    return made;
}

// The kernel's Boolean of the copied body with copies of the tools, in its own default
// mode (it may change its arguments); the tools' copies named in `named`.
template <class Boolean>
bool OnCopies(Boolean& boolean, const HsBrepHistory& made, const std::vector<HsRowTool>& tools,
              std::vector<HsBrepHistory::Tool>* named) {
    TopTools_ListOfShape arguments, operands;
    arguments.Append(made.Result().shape);
    for (const HsRowTool& tool : tools) {
        const TopoDS_Shape copy = BRepBuilderAPI_Copy(tool.shape, false).Shape();
        operands.Append(copy);
        named->push_back({copy, tool.feature});
    }
    boolean.SetArguments(arguments);
    boolean.SetTools(operands);
    boolean.Build();
    return boolean.IsDone() && !boolean.HasErrors() && BRepCheck_Analyzer(boolean.Shape()).IsValid();
}

// The kernel's cut of the body's copy `made` (OnCopy) by copies of the tools, as the
// history's next step; false, the history unchanged, when it fails or is not sound.
bool CutCopied(HsBrepHistory& history, HsBrepHistory made, const std::vector<HsRowTool>& tools) {
    std::vector<HsBrepHistory::Tool> named;
    BRepAlgoAPI_Cut boolean;
    if (!OnCopies(boolean, made, tools, &named) || !VoidsEnclosed(made.Result().shape, boolean.Shape()))
        return false;
    made.Apply(boolean, *tools.back().feature, named);
    history = std::move(made);
    return true;
}

// The line a curve is, point for point at each parameter: a B-spline of one span of degree
// one, not rational, whose parameter runs as its length (a blend's straight border); null
// for any other curve.
Handle(Geom_Line) SameLine(const Handle(Geom_Curve) & curve) {
    const Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve);
    if (spline.IsNull() || spline->Degree() != 1 || spline->NbPoles() != 2 || spline->IsRational()) return {};
    const gp_Pnt start = spline->Pole(1), end = spline->Pole(2);
    const double first = spline->FirstParameter(), span = spline->LastParameter() - first;
    const double length = start.Distance(end);
    if (length <= Precision::Confusion() || std::fabs(length - span) > kSameParameter * span) return {};
    const gp_Dir along(gp_Vec(start, end));
    return new Geom_Line(start.Translated(gp_Vec(along) * -first), along);
}

// Each edge of the shape whose curve is the same line as a B-spline given that line instead,
// in place: its points, parameters, curves on faces and vertices stay as they were.
void StraightenLines(const TopoDS_Shape& shape) {
    BRep_Builder builder;
    TopTools_MapOfShape seen;
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (!seen.Add(edge)) continue;
        TopLoc_Location location;
        double first = 0.0, last = 0.0;
        const Handle(Geom_Line) line = SameLine(BRep_Tool::Curve(edge, location, first, last));
        if (!line.IsNull()) builder.UpdateEdge(edge, line, location, BRep_Tool::Tolerance(edge));
    }
}

} // namespace

bool FuseOnCopies(HsBrepHistory& history, const HsRowTool& tool) {
    HsBrepHistory made = OnCopy(history, *tool.feature);
    std::vector<HsBrepHistory::Tool> named;
    BRepAlgoAPI_Fuse boolean;
    if (!OnCopies(boolean, made, {tool}, &named) ||
        !AddsWhole(boolean.Shape(), made.Result().shape, named.front().shape))
        return false;
    made.Apply(boolean, *tool.feature, named);
    history = std::move(made);
    return true;
}

bool CutOnCopies(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    return CutCopied(history, OnCopy(history, *tools.back().feature), tools);
}

bool CutOnStraightened(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    HsBrepHistory made = OnCopy(history, *tools.back().feature);
    StraightenLines(made.Result().shape);
    return CutCopied(history, std::move(made), tools);
}

bool CutEachSolid(HsBrepHistory& history, const std::vector<HsRowTool>& tools) {
    std::vector<TopoDS_Shape> solids;
    for (TopExp_Explorer s(history.Result().shape, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(s.Current());
    if (solids.size() < 2 || !HsBrepSplit::OnlySolids(history.Result().shape)) return false;
    TopTools_ListOfShape operands;
    std::vector<HsBrepHistory::Tool> named;
    for (const HsRowTool& tool : tools) {
        operands.Append(tool.shape);
        named.push_back({tool.shape, tool.feature});
    }
    // What the cuts made of each face of the body and of the tools, together.
    NCollection_DataMap<TopoDS_Shape, TopTools_ListOfShape, TopTools_ShapeMapHasher> images;
    BRep_Builder builder;
    TopoDS_Compound kept;
    builder.MakeCompound(kept);
    for (const TopoDS_Shape& solid : solids) {
        BRepAlgoAPI_Cut cut;
        if (!HsBrepSplit::SplitBy(cut, solid, operands)) return false;
        for (TopExp_Explorer s(cut.Shape(), TopAbs_SOLID); s.More(); s.Next())
            builder.Add(kept, s.Current());
        const auto note = [&](const TopoDS_Shape& shape) {
            for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
                TopTools_ListOfShape* list = images.ChangeSeek(f.Current());
                if (!list) list = images.Bound(f.Current(), TopTools_ListOfShape());
                for (const TopoDS_Shape& image : cut.Modified(f.Current()))
                    list->Append(image);
            }
        };
        note(solid);
        for (const HsRowTool& tool : tools)
            note(tool.shape);
    }
    static const TopTools_ListOfShape none;
    history.Apply(
        kept,
        [&](const TopoDS_Shape& face) -> const TopTools_ListOfShape& {
            const TopTools_ListOfShape* list = images.Seek(face);
            return list ? *list : none;
        },
        *tools.back().feature, named);
    return true;
}

} // namespace HsRowCheck
