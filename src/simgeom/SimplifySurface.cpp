#include "simgeom/SimplifySurface.h"

#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SimGeomPointSets.h"
#include "simgeom/SimGeomRecognisers.h"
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
    const SimGeomSampler surface(face);
    if (RecognisePlaneOn(surface, root, direction)) {
        code = SIMGEOM_SURFACE_PLANE;
        if (build == 1) made = new CSimGeomPlanarSurface(root, direction);
    } else if (RecogniseConeOn(surface, root, radiusVector, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_CONE;
        if (build == 1)
            made = new CSimGeomConicalSurface(root, radiusVector, direction, first, second, sense);
    } else if (RecogniseCylinderOn(surface, root, radiusVector, direction, sense)) {
        code = SIMGEOM_SURFACE_CYLINDER;
        if (build == 1) made = new CSimGeomCylindricalSurface(root, radiusVector, direction, sense);
    } else if (RecogniseTorusOn(surface, root, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_TORUS;
        if (build == 1) made = new CSimGeomToroidalSurface(root, direction, first, second, sense);
    } else if (RecogniseSphereOn(surface, root, first, sense)) {
        code = SIMGEOM_SURFACE_SPHERE;
        if (build == 1) made = new CSimGeomSphericalSurface(root, first, sense);
    }
    *out = made;
    return code;
}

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

bool RecogniseCylinder(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                       bool& sense) {
    return RecogniseCylinderOn(SimGeomSampler(face), root, radiusVector, axis, sense);
}

bool RecogniseCone(const MILFace& face, MILPosition& root, MILVector& radiusVector, MILUnitVector& axis,
                   double& sineTerm, double& cosineTerm, bool& sense) {
    return RecogniseConeOn(SimGeomSampler(face), root, radiusVector, axis, sineTerm, cosineTerm, sense);
}

bool RecogniseTorus(const MILFace& face, MILPosition& centre, MILUnitVector& axis, double& firstRadius,
                    double& secondRadius, bool& sense) {
    return RecogniseTorusOn(SimGeomSampler(face), centre, axis, firstRadius, secondRadius, sense);
}

bool RecogniseSphere(const MILFace& face, MILPosition& centre, double& radius, bool& sense) {
    return RecogniseSphereOn(SimGeomSampler(face), centre, radius, sense);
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
    return surface.ForGrid(1, SimGeomSampler::GridSize - 1, [&](const MILPosition& q, const MILUnitVector&) {
        return SimGeomEqualRelative(SimGeomPointLineDistance(q, root, axis), r);
    });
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
