// The plane test: the grid of samples must lie in one plane; the middle sample gives
// the root and the normal.
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"
#include "simgeom/SimplifySurface.h"

namespace {

// True when four grid points already rule out a plane: if every point lay within the
// angular tolerance of one plane through the first grid point, the volume the other
// three span from it would be below three times that tolerance times their distances.
// Saves sampling the whole grid of a surface that is clearly curved.
bool ClearlyNotFlat(const SimGeomSampler& surface) {
    const double du = surface.UStep(), dv = surface.VStep();
    const SimGeomParPair low = surface.Low();
    const int last = SimGeomSampler::GridSize - 1, middle = last / 2;
    const int at[5][2] = {{0, 0}, {last, 0}, {0, last}, {middle, middle}, {last, last}};
    MILPosition p[5];
    MILUnitVector n;
    for (int k = 0; k < 5; ++k)
        if (!surface.Eval(low.u + at[k][0] * du, low.v + at[k][1] * dv, p[k], n)) return false;
    const MILVector d1 = MILDifference(p[1], p[0]), d2 = MILDifference(p[2], p[0]);
    for (int k = 3; k < 5; ++k) {
        const MILVector d3 = MILDifference(p[k], p[0]);
        const double lengths = d1.Length() * d2.Length() * d3.Length();
        if (lengths == 0.0) continue;
        if (!SimGeomIsZeroFine(MILDot(MILCross(d1, d2), d3) / (4.0 * lengths))) return true;
    }
    return false;
}

} // namespace

bool RecognisePlane(const MILFace& face, MILPosition& root, MILUnitVector& normal) {
    return RecognisePlaneOn(SimGeomSampler(face), root, normal);
}

bool RecognisePlaneOn(const SimGeomSampler& surface, MILPosition& root, MILUnitVector& normal) {
    if (!surface.IsValid()) return false;
    if (ClearlyNotFlat(surface)) return false;
    MILPosition points[SimGeomSampler::GridCount];
    if (surface.SampleGrid(0, SimGeomSampler::GridSize - 1, points, nullptr) != SimGeomSampler::GridCount)
        return false;
    if (!PointsOnPlane(points, SimGeomSampler::GridCount, root, normal)) return false;
    MILPosition midPoint;
    MILUnitVector midNormal;
    if (!surface.Eval(surface.Mid(), midPoint, midNormal)) return false;
    root = midPoint;
    normal = midNormal;
    // A degenerate point of the surface gives no normal, and a plane needs one.
    return normal.Length() != 0.0;
}
