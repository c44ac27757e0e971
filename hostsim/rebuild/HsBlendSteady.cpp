#include "hostsim/rebuild/HsBlendSteady.h"

#include <cmath>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "hostsim/measure/HsBrepMassSums.h"
#include "hostsim/rebuild/HsBlendVoids.h"

namespace {

// An end at the corner of three planes, where the kernel's blend has one way on.
bool PlainCorner(const TopTools_IndexedDataMapOfShapeListOfShape& facesAt, const TopoDS_Vertex& end) {
    if (!facesAt.Contains(end)) return false;
    TopTools_MapOfShape faces;
    for (const TopoDS_Shape& face : facesAt.FindFromKey(end)) {
        if (BRepAdaptor_Surface(TopoDS::Face(face), false).GetType() != GeomAbs_Plane) return false;
        faces.Add(face);
    }
    return faces.Extent() == 3;
}

bool EndsOffCorners(const HsBlendOrder& order, const BRepFilletAPI_LocalOperation& made) {
    TopTools_IndexedDataMapOfShapeListOfShape facesAt;
    for (int c = 1; c <= made.NbContours(); ++c) {
        if (made.Closed(c)) continue;
        if (facesAt.IsEmpty()) TopExp::MapShapesAndAncestors(order.Shape(), TopAbs_VERTEX, TopAbs_FACE, facesAt);
        if (!PlainCorner(facesAt, made.FirstVertex(c)) || !PlainCorner(facesAt, made.LastVertex(c))) return true;
    }
    return false;
}

// The blend's answer as the step takes it: a void it left out though it blends nothing of
// it put back (HsWithVoidsKept). Whether the kernel drops such a void moves with the order
// too (a void touching a hole's wall along a line, the hole's rim rounded apart from it),
// and the step puts it back whichever order drops it.
TopoDS_Shape WithVoidsKept(const TopoDS_Shape& before, BRepFilletAPI_LocalOperation& blend) {
    return HsWithVoidsKept(before, blend.Shape(),
                           [&blend](const TopoDS_Shape& face) -> const TopTools_ListOfShape& {
                               return blend.Modified(face);
                           });
}

} // namespace

bool HsSteadyInReverse(const HsBlendOrder& order, BRepFilletAPI_LocalOperation& made,
                       const HsBlendAgain& again) {
    if (!EndsOffCorners(order, made)) return true;
    const TopoDS_Shape reversed = order.Reversed();
    const std::unique_ptr<BRepFilletAPI_LocalOperation> remade = again(reversed);
    if (!remade) return false;
    try {
        remade->Build();
    } catch (const Standard_Failure&) {
        return false;
    }
    double change = 0.0, changeAgain = 0.0;
    if (!remade->IsDone() || !HsMassChange(order.Shape(), WithVoidsKept(order.Shape(), made)).Volume(&change) ||
        !HsMassChange(reversed, WithVoidsKept(reversed, *remade)).Volume(&changeAgain))
        return false;
    // Far below what tells two parts apart; the same blend in another order measures
    // alike to the last digits.
    constexpr double kMoved = 1e-10;
    Bnd_Box bounds;
    BRepBndLib::Add(reversed, bounds, false);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    if (!bounds.IsVoid()) bounds.Get(x0, y0, z0, x1, y1, z1);
    return std::fabs(change - changeAgain) <= kMoved * (x1 - x0) * (y1 - y0) * (z1 - z0);
}
