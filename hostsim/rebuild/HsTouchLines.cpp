#include "hostsim/rebuild/HsRowCheck.h"

#include <cmath>
#include <optional>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

#include "hostsim/rebuild/HsBrepSplit.h"

// Lines of touch: where a cylinder of one shape lies tangent to a plane or cylinder of
// another (HsRowCheck.h).

namespace HsRowCheck {

namespace {

// A plane or cylinder face with its box.
struct Surface {
    GeomAbs_SurfaceType type;
    gp_Pln plane;
    gp_Cylinder cylinder;
    Bnd_Box box;
};

// The plane and cylinder faces of the shape whose boxes meet `near`.
std::vector<Surface> PlanesAndCylinders(const TopoDS_Shape& shape, const Bnd_Box& near) {
    std::vector<Surface> out;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const BRepAdaptor_Surface surface(TopoDS::Face(f.Current()), false);
        const GeomAbs_SurfaceType type = surface.GetType();
        if (type != GeomAbs_Plane && type != GeomAbs_Cylinder) continue;
        Surface s{type, {}, {}, {}};
        BRepBndLib::Add(f.Current(), s.box);
        if (near.IsOut(s.box)) continue;
        if (type == GeomAbs_Plane)
            s.plane = surface.Plane();
        else
            s.cylinder = surface.Cylinder();
        out.push_back(s);
    }
    return out;
}

// Where a cylinder touches a plane or another cylinder along a line: that line, and how
// fast the two part from it (the difference of their curvatures across it, their sum
// where one lies outside the other).
struct Touch {
    gp_Lin line;
    double parting;
};

std::optional<Touch> TouchOf(const gp_Cylinder& c, const Surface& other) {
    // Within a micrometre: tools placed off a touch by a few hundredths of a millimetre
    // are cut right; those that touch within the kernel's own precision are not.
    constexpr double kNear = 1e-6, kParallel = 1e-9;
    const gp_Ax1 axis = c.Axis();
    const gp_Lin own(axis);
    const double r = c.Radius();
    if (other.type == GeomAbs_Plane) {
        const gp_Pln& p = other.plane;
        if (std::fabs(axis.Direction().Dot(p.Axis().Direction())) >= kParallel ||
            std::fabs(p.Distance(axis.Location()) - r) >= kNear)
            return std::nullopt;
        const gp_Vec normal(p.Axis().Direction());
        const double height = gp_Vec(p.Location(), axis.Location()).Dot(normal);
        return Touch{gp_Lin(axis.Location().Translated(normal * -height), axis.Direction()), 1 / r};
    }
    const gp_Ax1 otherAxis = other.cylinder.Axis();
    if (!axis.IsParallel(otherAxis, kParallel)) return std::nullopt;
    const double d = own.Distance(otherAxis.Location()), q = other.cylinder.Radius();
    const bool outside = std::fabs(d - (r + q)) < kNear, inside = std::fabs(d - std::fabs(r - q)) < kNear;
    if (d <= kNear || (!outside && !inside)) return std::nullopt;
    // From the own axis toward the other's: the line lies that way but where the own
    // cylinder lies inside the other.
    gp_Vec toward(axis.Location(), otherAxis.Location());
    toward -= gp_Vec(axis.Direction()) * toward.Dot(gp_Vec(axis.Direction()));
    toward.Normalize();
    const double side = outside || r > q ? r : -r;
    return Touch{gp_Lin(axis.Location().Translated(toward * side), axis.Direction()),
                 outside ? 1 / r + 1 / q : std::fabs(1 / r - 1 / q)};
}

bool Tangent(const gp_Cylinder& c, const Surface& other) { return TouchOf(c, other).has_value(); }

// Whether a cylinder of the tool and a plane or cylinder among the body's (or the other way
// round) lie tangent where their faces' boxes meet.
bool TangentToAny(const std::vector<Surface>& body, const Bnd_Box& bodyBox, const TopoDS_Shape& tool) {
    Bnd_Box toolBox;
    BRepBndLib::Add(tool, toolBox);
    const std::vector<Surface> b = PlanesAndCylinders(tool, bodyBox);
    for (const Surface& x : body) {
        if (x.box.IsOut(toolBox)) continue;
        for (const Surface& y : b) {
            if (x.box.IsOut(y.box)) continue;
            if ((y.type == GeomAbs_Cylinder && Tangent(y.cylinder, x)) ||
                (x.type == GeomAbs_Cylinder && Tangent(x.cylinder, y)))
                return true;
        }
    }
    return false;
}

} // namespace

bool TouchesAlongLine(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    Bnd_Box toolBox, bodyBox;
    BRepBndLib::Add(tool, toolBox);
    BRepBndLib::Add(body, bodyBox);
    return TangentToAny(PlanesAndCylinders(body, toolBox), bodyBox, tool);
}

std::vector<bool> TouchAlongLine(const TopoDS_Shape& body, const std::vector<TopoDS_Shape>& tools) {
    Bnd_Box near, bodyBox;
    for (const TopoDS_Shape& tool : tools)
        BRepBndLib::Add(tool, near);
    BRepBndLib::Add(body, bodyBox);
    const std::vector<Surface> faces = PlanesAndCylinders(body, near);
    std::vector<bool> touch(tools.size(), false);
    for (size_t i = 0; i < tools.size(); ++i)
        touch[i] = TangentToAny(faces, bodyBox, tools[i]);
    return touch;
}

namespace {

// How far apart two faces touching along a line may lie and still be taken for one by a
// split: ten times the kernel's precision.
constexpr double kPartedWithin = 1e-6;

} // namespace

std::vector<HsTouchLine> LinesOfTouch(const std::vector<TopoDS_Solid>& removals) {
    std::vector<HsTouchLine> lines;
    if (removals.size() < 2) return lines;
    const auto add = [&lines](const std::optional<Touch>& touch) {
        if (touch) lines.push_back({touch->line, std::sqrt(2 * kPartedWithin / touch->parting)});
    };
    // A sweep of the boxes: a long row of removals apart costs little more than reading them.
    const HsBrepSplit::ToolSolids solids(removals);
    for (const auto& [i, j] : solids.Meeting()) {
        const std::vector<Surface> a = PlanesAndCylinders(solids[i], solids.Box(j));
        const std::vector<Surface> b = PlanesAndCylinders(solids[j], solids.Box(i));
        for (const Surface& x : a)
            for (const Surface& y : b) {
                if (x.box.IsOut(y.box)) continue;
                if (x.type == GeomAbs_Cylinder)
                    add(TouchOf(x.cylinder, y));
                else if (y.type == GeomAbs_Cylinder)
                    add(TouchOf(y.cylinder, x));
            }
    }
    return lines;
}

bool PartedAtTouch(const TopoDS_Shape& made, const std::vector<HsTouchLine>& lines) {
    if (lines.empty()) return false;
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(made, TopAbs_EDGE, edges);
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        TopoDS_Vertex first, last;
        TopExp::Vertices(edge, first, last);
        if (first.IsNull() || last.IsNull() || first.IsSame(last) || BRep_Tool::Degenerated(edge)) continue;
        const gp_Pnt a = BRep_Tool::Pnt(first), b = BRep_Tool::Pnt(last);
        for (const HsTouchLine& touch : lines)
            if (a.Distance(b) < touch.span && touch.line.Distance(a) < touch.span &&
                touch.line.Distance(b) < touch.span)
                return true;
    }
    return false;
}

} // namespace HsRowCheck
