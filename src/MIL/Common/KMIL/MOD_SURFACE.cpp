/*
 * Classifies a surface and evaluates points, unit derivatives, closest points and parameter curves
 * through the common-level handle. Derivatives are normalised, so their direction survives but
 * their magnitude is lost.
 */
#include "MIL/Common/KMIL/MOD_SURFACE.h"

#include "MIL/Common/KMIL/MILVectorMath.h"

int MOD_SURFACE::kind() const {
    // The result of GetType is ignored, so 7 is what gets classified if the call leaves k alone.
    int k = 7;
    m_surface.GetType(k);
    return MILSurfaceKindClass(k);
}

bool MOD_SURFACE::point_normal_at(const MILParPos& uv, MILPosition& point, MILUnitVector& normal) const {
    // Evaluating into locals leaves the caller's point and normal unchanged on failure.
    MILPosition p;
    MILUnitVector n;
    if (!evaluate(uv.u.Value(), uv.v.Value(), 0, 0, p, nullptr, n)) return false;
    point = p;
    normal = MILNormalise(n);
    return true;
}

bool MOD_SURFACE::unit_derivs_at_uv(double u, double v, MILPosition& point, MILUnitVector& du,
                                    MILUnitVector& dv, MILUnitVector& normal) const {
    MILVector a, b;
    const MILResult<bool> r = m_surface.EvalAtUVParamWithDerivs(u, v, a, b, point, normal);
    // The outputs are written even when the call fails, so check the return value before using
    // them.
    du = MILNormalise(a);
    dv = MILNormalise(b);
    return r.GetValue();
}

bool MOD_SURFACE::unit_du_at_uv(double u, double v, MILPosition& point, MILUnitVector& du,
                                MILUnitVector& normal) const {
    MILVector a;
    const MDLSurface s = m_surface;
    const MILResult<bool> r = s.EvalAtUVParamDerivU(u, v, a, point, normal);
    du = MILNormalise(a);
    return r.GetValue();
}

bool MOD_SURFACE::unit_dv_at_uv(double u, double v, MILPosition& point, MILUnitVector& dv,
                                MILUnitVector& normal) const {
    MILVector b;
    const MDLSurface s = m_surface;
    const MILResult<bool> r = s.EvalAtUVParamDerivV(u, v, b, point, normal);
    dv = MILNormalise(b);
    return r.GetValue();
}

bool MOD_SURFACE::closest_point(const MILPosition& point, MILPosition& closest) const {
    const MDLSurface s = m_surface;
    return s.GetClosestPoint(point, closest).GetValue();
}

MOD_CURVE MOD_SURFACE::iso_curve(int direction, double parameter) const {
    // Only the two parameter directions, 0 and 1, reach the host; any other value gives a null
    // curve.
    if (direction != 0 && direction != 1) return MOD_CURVE();
    const MDLSurface s = m_surface;
    MDLCurve curve;
    s.GetParamCurve(direction, parameter, curve);
    return MOD_CURVE(MILCurve(curve));
}
