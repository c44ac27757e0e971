// The sphere test: two normal lines meet at the centre; the grid checks the radius.
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"
#include "simgeom/SimplifySurface.h"

bool RecogniseSphere(const MILFace& face, MILPosition& centre, double& radius, bool& sense) {
    return RecogniseSphereOn(SimGeomSampler(face), centre, radius, sense);
}

bool RecogniseSphereOn(const SimGeomSampler& surface, MILPosition& centre, double& radius, bool& sense) {
    if (!surface.IsValid()) return false;
    const SimGeomParPair m = surface.Mid(), high = surface.High();
    MILPosition p0, p1;
    MILUnitVector n0, n1;
    if (!surface.Eval(m, p0, n0)) return false;
    if (!surface.Eval(m.u + (high.u - m.u) / 2.0, m.v, p1, n1)) return false;
    // Parallel normals have no single centre.
    if (MILCross(n0, n1).Length() < MILNormalTolerance) return false;
    // The two normal lines must lie in one plane to meet.
    if (!SimGeomIsZeroFine(MILDot(MILCross(MILNormalise(MILDifference(p0, p1)), n0), n1))) return false;
    if (!SimGeomIntersectLines(p0, p1, n0, n1, centre)) return false;
    const double r0 = MILDistance(centre, p0), r1 = MILDistance(centre, p1);
    const double s = MILDot(MILDifference(p0, centre), n0);
    if (!SimGeomIsZero(r0 - r1)) return false;
    radius = r1;
    if (radius > SimGeomMaxRadius) return false;
    sense = s > 0.0;
    return surface.ForGrid(0, SimGeomSampler::GridSize - 1, [&](const MILPosition& q, const MILUnitVector&) {
        return SimGeomEqualRelative(MILDistance(centre, q), radius);
    });
}
