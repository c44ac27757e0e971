#include "simgeom/SimplifySurface.h"

#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomSampler.h"

int SimplifySurface(const MILFace& face, unsigned char build, CSimGeomSurface** out) {
    *out = nullptr;
    MILPosition root;
    MILVector radiusVector;
    MILUnitVector direction;
    double first = 0.0, second = 0.0;
    bool sense = false;
    int code = SIMGEOM_SURFACE_NONE;
    CSimGeomSurface* made = nullptr;
    if (RecognisePlane(face, root, direction)) {
        code = SIMGEOM_SURFACE_PLANE;
        if (build == 1) made = new CSimGeomPlanarSurface(root, direction);
    } else if (RecogniseCone(face, root, radiusVector, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_CONE;
        if (build == 1) made = new CSimGeomConicalSurface(root, radiusVector, direction, first, second, sense);
    } else if (RecogniseCylinder(face, root, radiusVector, direction, sense)) {
        code = SIMGEOM_SURFACE_CYLINDER;
        if (build == 1) made = new CSimGeomCylindricalSurface(root, radiusVector, direction, sense);
    } else if (RecogniseTorus(face, root, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_TORUS;
        if (build == 1) made = new CSimGeomToroidalSurface(root, direction, first, second, sense);
    } else if (RecogniseSphere(face, root, first, sense)) {
        code = SIMGEOM_SURFACE_SPHERE;
        if (build == 1) made = new CSimGeomSphericalSurface(root, first, sense);
    }
    *out = made;
    return code;
}

bool RecognisePlane(const MILFace& face, MILPosition& root, MILUnitVector& normal) {
    const SimGeomSampler surface(face);
    if (!surface.IsValid()) return false;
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

bool RecogniseCylinder(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                       bool& sense) {
    const SimGeomSampler surface(face);
    if (!surface.IsValid()) return false;
    const SimGeomParPair m = surface.Mid(), high = surface.High();
    MILPosition p0, p1, p2;
    MILUnitVector n0, n1, n2;
    if (!surface.Eval(m, p0, n0)) return false;
    if (!surface.Eval(m.u + (high.u - m.u) / 2.0, m.v, p1, n1)) return false;
    if (!surface.Eval(m.u, m.v + (high.v - m.v) / 2.0, p2, n2)) return false;
    // The neighbour along which the normal turns more.
    if (std::fabs(MILCosAngle(n1, n0)) > std::fabs(MILCosAngle(n2, n0))) {
        p1 = p2;
        n1 = n2;
    }
    const MILVector a = MILCross(n0, n1);
    const double length = a.Length();
    if (length < MILNormalTolerance) return false;
    const double t = MILDot(MILCross(MILDifference(p1, p0), n1), a) / (length * length);
    root = MILPositionPlusVector(p0, MILScale(t, n0));
    axis = MILNormalise(a);
    radiusVector = MILDifference(p0, root);
    sense = t < 0.0;
    const double r = radiusVector.Length();
    if (r > SimGeomMaxRadius) return false;
    if (!SimGeomEqualRelative(SimGeomPointLineDistance(p0, root, axis), r)) return false;
    if (!SimGeomEqualRelative(SimGeomPointLineDistance(p1, root, axis), r)) return false;
    MILPosition points[SimGeomSampler::GridCount];
    const int inner = (SimGeomSampler::GridSize - 1) * (SimGeomSampler::GridSize - 1);
    if (surface.SampleGrid(1, SimGeomSampler::GridSize - 1, points, nullptr) != inner) return false;
    for (int i = 0; i < inner; ++i)
        if (!SimGeomEqualRelative(SimGeomPointLineDistance(points[i], root, axis), r)) return false;
    return true;
}

bool RecogniseSphere(const MILFace& face, MILPosition& centre, double& radius, bool& sense) {
    const SimGeomSampler surface(face);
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
    MILPosition points[SimGeomSampler::GridCount];
    if (surface.SampleGrid(0, SimGeomSampler::GridSize - 1, points, nullptr) != SimGeomSampler::GridCount)
        return false;
    for (const MILPosition& q : points)
        if (!SimGeomEqualRelative(MILDistance(centre, q), radius)) return false;
    return true;
}
