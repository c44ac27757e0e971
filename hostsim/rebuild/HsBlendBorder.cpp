#include "hostsim/rebuild/HsBlendBorder.h"

#include <algorithm>
#include <cmath>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>

namespace {

// Whether the axis runs along the line through the point in the direction given.
bool OnAxis(const gp_Ax1& axis, const gp_Pnt& at, const gp_Dir& along) {
    return along.IsParallel(axis.Direction(), Precision::Angular()) &&
           gp_Lin(axis).Distance(at) <= Precision::Confusion();
}

} // namespace

bool HsBorderOnArc(const TopTools_IndexedDataMapOfShapeListOfShape& facesOf, const TopoDS_Edge& edge,
                   const std::vector<double>& widths) {
    if (widths.empty() || !facesOf.Contains(edge)) return false;
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() != GeomAbs_Circle) return false;
    const gp_Circ rim = curve.Circle();
    const gp_Ax1 axis = rim.Axis();
    for (const TopoDS_Shape& f : facesOf.FindFromKey(edge)) {
        const BRepAdaptor_Surface surface(TopoDS::Face(f), false);
        const bool wall = surface.GetType() == GeomAbs_Cylinder &&
                          OnAxis(axis, surface.Cylinder().Location(), surface.Cylinder().Axis().Direction());
        const bool across = surface.GetType() == GeomAbs_Plane &&
                            surface.Plane().Axis().Direction().IsParallel(axis.Direction(), Precision::Angular());
        if (!wall && !across) return false; // not the corner of a wall and a floor
        for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) {
            if (e.Current().IsSame(edge)) continue;
            const BRepAdaptor_Curve other(TopoDS::Edge(e.Current()));
            if (other.GetType() != GeomAbs_Circle) continue;
            const gp_Circ arc = other.Circle();
            if (!OnAxis(axis, arc.Location(), arc.Axis().Direction())) continue;
            const double apart = wall ? std::fabs(gp_Vec(rim.Location(), arc.Location()).Dot(gp_Vec(axis.Direction())))
                                      : std::fabs(arc.Radius() - rim.Radius());
            for (double w : widths)
                if (std::fabs(apart - w) <= Precision::Confusion() * std::max(1.0, w)) return true;
        }
    }
    return false;
}
