#include "hostsim/rebuild/HsKeptInside.h"

#include <algorithm>
#include <memory>

#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>

namespace HsRowCheck {

namespace {

// The centre of the box the two shapes' boxes share; none where they share none.
std::optional<gp_Pnt> SharedBoxCentre(const Bnd_Box& a, const TopoDS_Shape& shape) {
    Bnd_Box b;
    BRepBndLib::Add(shape, b);
    if (a.IsVoid() || b.IsVoid() || a.IsOut(b)) return std::nullopt;
    const gp_XYZ low = a.CornerMin().XYZ(), high = a.CornerMax().XYZ();
    const gp_XYZ otherLow = b.CornerMin().XYZ(), otherHigh = b.CornerMax().XYZ();
    gp_XYZ centre;
    for (int k = 1; k <= 3; ++k)
        centre.SetCoord(k, (std::max(low.Coord(k), otherLow.Coord(k)) + std::min(high.Coord(k), otherHigh.Coord(k))) / 2);
    return gp_Pnt(centre);
}

bool StrictlyIn(BRepClass3d_SolidClassifier& classifier, const gp_Pnt& point) {
    classifier.Perform(point, Precision::Confusion());
    return classifier.State() == TopAbs_IN;
}

} // namespace

InsideByRays::InsideByRays(const TopoDS_Shape& shape) { hits_.Load(shape, Precision::Confusion()); }

std::optional<bool> InsideByRays::operator()(const gp_Pnt& point) {
    static const gp_Dir kDirections[] = {gp_Dir(0.5377, 0.2913, 0.7913), gp_Dir(-0.3111, 0.8412, 0.4423),
                                         gp_Dir(0.7071, -0.6021, -0.3707)};
    std::optional<bool> inside;
    for (const gp_Dir& direction : kDirections) {
        hits_.Perform(gp_Lin(point, direction), 0.0, Precision::Infinite());
        if (!hits_.IsDone()) return std::nullopt;
        for (int i = 1; i <= hits_.NbPnt(); ++i)
            if (hits_.State(i) != TopAbs_IN || hits_.Transition(i) == IntCurveSurface_Tangent) return std::nullopt;
        const bool in = hits_.NbPnt() % 2 == 1;
        if (inside && *inside != in) return std::nullopt;
        inside = in;
    }
    return inside;
}

bool KeptInside(const TopoDS_Shape& body, const TopoDS_Shape& made, const std::vector<TopoDS_Shape>& removals) {
    Bnd_Box bodyBox;
    BRepBndLib::Add(body, bodyBox);
    // Read once, and the body only where the made shape holds a point: in a sound cut it never does.
    InsideByRays inMade(made);
    std::unique_ptr<BRepClass3d_SolidClassifier> inBody;
    for (const TopoDS_Shape& removal : removals) {
        const std::optional<gp_Pnt> centre = SharedBoxCentre(bodyBox, removal);
        if (!centre) continue;
        BRepClass3d_SolidClassifier inRemoval(removal);
        if (!StrictlyIn(inRemoval, *centre) || !inMade(*centre).value_or(false)) continue;
        if (!inBody) inBody = std::make_unique<BRepClass3d_SolidClassifier>(body);
        if (StrictlyIn(*inBody, *centre)) return true;
    }
    return false;
}

} // namespace HsRowCheck
