/*
 * Decides whether two axes share one line and whether two planar faces share one plane. Both tests
 * first compare the directions by the cosine of their angle, in either sense, and then check that
 * the offset between the two points fits the shared line or plane.
 */
#include "MIL/Common/KMIL/MILFaceRelations.h"

#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

namespace {

bool NearUnitCosine(double c) {
    const double a = std::fabs(c);
    return 1.0 - MILPositionTolerance < a && a < 1.0 + MILPositionTolerance;
}

}  // namespace

bool MILAxesCoincide(const MILVector& d1, const MILPosition& p1, const MILVector& d2, const MILPosition& p2) {
    if (!NearUnitCosine(MILCosAngle(d2, d1))) return false;
    const MILUnitVector u = MILNormalise(MILPositionDifference(p2, p1));
    if (NearUnitCosine(MILCosAngle(u, d1))) return true;
    // Equal points leave no offset whose direction could be compared, so parallel axes through one
    // point are accepted here.
    return p2 == p1;
}

bool MILFacesCoplanar(const MOD_FACE& f, const MOD_FACE& g) {
    if (f.is_null() || g.is_null()) return false;
    const MILUnitVector nf = f.plane_normal();
    const MILUnitVector ng = g.plane_normal();
    if (MILSamePosition(nf, MILZeroUnitVector) || MILSamePosition(ng, MILZeroUnitVector)) return false;
    const MILPosition pf = f.face_point();
    const MILPosition pg = g.face_point();
    // The limit of 0.000101 applies to cosines, not to angles: 0.9999 passes as parallel, 0.9998
    // does not.
    const double t = 1e-6 + 1e-4;
    const double c = MILCosAngle(nf, ng);
    if (!(std::fabs(c - 1.0) <= t || std::fabs(c + 1.0) <= t)) return false;
    const MILVector diff = MILPositionDifference(pg, pf);
    if (diff.X() == 0.0 && diff.Y() == 0.0 && diff.Z() == 0.0) return true;
    // An offset that lies in the plane is perpendicular to the normal, so its cosine has to be
    // near 0.
    return std::fabs(MILCosAngle(nf, MILNormalise(diff))) <= t;
}
