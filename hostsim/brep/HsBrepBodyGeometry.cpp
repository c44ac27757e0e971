// Bodies: scratch geometry made through a body (curves through points, lines, arcs,
// planes, offset surfaces). The results belong to no body.
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <GeomAPI_Interpolate.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_HArray1OfPnt.hxx>

// Builds free curves and surfaces from the arguments alone, without reading or changing the body's
// shape. Each method rejects unusable input, has the kernel or a helper make the geometry, and
// wraps it in a transient object with no owner. Curves also get a parameter range, which is what
// bounds an otherwise endless line or a full circle.
HRESULT HsBrepBody::ICreateCurveThroughPoints(LONG count, const double* points, ICurve** curve) {
    HS_CHECK_OUT(curve);
    if (count > 0 && !points) return E_POINTER;
    HS_FAULT_OBJ("IBody2::ICreateCurveThroughPoints", curve);
    if (count < 2) return E_INVALIDARG;
    // The kernel array runs from 1 to count, the input from 0: point i is read at 3i, 3i + 1 and
    // 3i + 2.
    Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, count);
    for (LONG i = 0; i < count; ++i)
        pts->SetValue(i + 1, gp_Pnt(points[3 * i], points[3 * i + 1], points[3 * i + 2]));
    try {
        // The curve is open, not periodic. Neighbouring points closer than 1e-9 make the kernel
        // raise an exception, which ends as E_FAIL.
        GeomAPI_Interpolate interpolate(pts, false, 1e-9);
        interpolate.Perform();
        if (!interpolate.IsDone()) return E_FAIL;
        Handle(Geom_Curve) c(interpolate.Curve());
        *curve = HsMakeTransient<HsBrepCurve>(nullptr, c, c->FirstParameter(), c->LastParameter());
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepBody::ICreateLine(double x, double y, double z, double dx, double dy, double dz,
                                ICurve** line) {
    HS_CHECK_OUT(line);
    HS_FAULT_OBJ("IBody::ICreateLine", line);
    const gp_Vec d(dx, dy, dz);
    // Tested here because gp_Dir raises on a zero vector and this method catches nothing.
    if (d.Magnitude() < 1e-12) return E_INVALIDARG;
    // The direction is normalised, so the parameter is a length: (3, 4, 0) gives the range 0 to 5,
    // ending at the start point plus the given vector.
    Handle(Geom_Curve) c = new Geom_Line(gp_Pnt(x, y, z), gp_Dir(d));
    *line = HsMakeTransient<HsBrepCurve>(nullptr, c, 0.0, d.Magnitude());
    return S_OK;
}

HRESULT HsBrepBody::ICreateArc(double cx, double cy, double cz, double ax, double ay, double az,
                               double radius, double sx, double sy, double sz, double ex, double ey,
                               double ez, ICurve** arc) {
    HS_CHECK_OUT(arc);
    HS_FAULT_OBJ("IBody::ICreateArc", arc);
    if (radius <= 0) return E_INVALIDARG;
    try {
        // MakeArc fills in the end parameter; the arc's range begins at 0.
        double last = 0;
        Handle(Geom_Circle) circle = HsBrepUtil::MakeArc(gp_Pnt(cx, cy, cz), gp_Vec(ax, ay, az), radius,
                                                         gp_Pnt(sx, sy, sz), gp_Pnt(ex, ey, ez), last);
        if (circle.IsNull()) return E_INVALIDARG;
        *arc = HsMakeTransient<HsBrepCurve>(nullptr, circle, 0.0, last);
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}

HRESULT HsBrepBody::ICreatePlane(double x, double y, double z, double nx, double ny, double nz,
                                 ISurface** plane) {
    HS_CHECK_OUT(plane);
    HS_FAULT_OBJ("IBody::ICreatePlane", plane);
    return HsBrepSurface::HandPlane(x, y, z, nx, ny, nz, plane);
}

HRESULT HsBrepBody::IGetOffsetSurface(ISurface* surface, double distance, ISurface** offset) {
    HS_CHECK_OUT(offset);
    HS_FAULT_OBJ("IBody::IGetOffsetSurface", offset);
    HsBrepSurface* base = HsBrepSurfaceOf(surface);
    if (!base) return E_INVALIDARG;
    try {
        // The distance runs along the surface normal, so a negative one goes to the other side.
        // The kernel raises for a base surface that is not smooth enough.
        Handle(Geom_Surface) s = new Geom_OffsetSurface(base->Geometry(), distance);
        auto* made = HsMakeTransient<HsBrepSurface>(nullptr, s, nullptr);
        *offset = made;
        return S_OK;
    } catch (const Standard_Failure&) {
        return E_FAIL;
    }
}
