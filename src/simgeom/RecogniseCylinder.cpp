// The cylinder test: the normal lines at the middle and at a neighbour pass closest
// at the axis; the inner grid checks the distance to it.
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"
#include "simgeom/SimplifySurface.h"

bool RecogniseCylinder(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                       bool& sense) {
    return RecogniseCylinderOn(SimGeomSampler(face), root, radiusVector, axis, sense);
}

// The middle sample and one neighbour give a candidate axis, which the grid then confirms. The
// outputs are written before the last checks, so they count only when the result is true.
bool RecogniseCylinderOn(const SimGeomSampler& surface, MILPosition& root, MILVector& radiusVector,
                         MILUnitVector& axis, bool& sense) {
    if (!surface.IsValid()) return false;
    const SimGeomParPair m = surface.Mid(), high = surface.High();
    MILPosition p0, p1, p2;
    MILUnitVector n0, n1, n2;
    if (!surface.Eval(m, p0, n0)) return false;
    if (!surface.Eval(m.u + (high.u - m.u) / 2.0, m.v, p1, n1)) return false;
    if (!surface.Eval(m.u, m.v + (high.v - m.v) / 2.0, p2, n2)) return false;
    // The neighbour along which the normal turns more.
    if (std::fabs(MILCosAngle(n1, n0)) > std::fabs(MILCosAngle(n2, n0))) {
        // A step along the straight direction of a cylinder leaves the normal unchanged, and the
        // cross product below would vanish.
        p1 = p2;
        n1 = n2;
    }
    const MILVector a = MILCross(n0, n1);
    const double length = a.Length();
    if (length < MILNormalTolerance) return false;
    // t is where the first normal line passes closest to the second. With p0 (2, 0, 0), n0 along
    // x, p1 (0, 2, 0) and n1 along y, a is (0, 0, 1) and t is -2, so the root lands on the origin.
    const double t = MILDot(MILCross(MILDifference(p1, p0), n1), a) / (length * length);
    root = MILPositionPlusVector(p0, MILScale(t, n0));
    axis = MILNormalise(a);
    radiusVector = MILDifference(p0, root);
    // A negative t puts the axis behind the normal, so sense is true when the normal points away
    // from it.
    sense = t < 0.0;
    const double r = radiusVector.Length();
    if (r > SimGeomMaxRadius) return false;
    if (!SimGeomEqualRelative(SimGeomPointLineDistance(p0, root, axis), r)) return false;
    if (!SimGeomEqualRelative(SimGeomPointLineDistance(p1, root, axis), r)) return false;
    return surface.ForGrid(1, SimGeomSampler::GridSize - 1, [&](const MILPosition& q, const MILUnitVector&) {
        return SimGeomEqualRelative(SimGeomPointLineDistance(q, root, axis), r);
    });
}
