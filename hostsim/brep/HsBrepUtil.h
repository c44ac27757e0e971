// Small geometric helpers shared by the B-rep entities.
#pragma once

#include <cstdint>
#include <cstring>

#include <Bnd_Box.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Surface.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <vector>

#include "com/OleAuto.h"
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

namespace HsBrepUtil {

// Corners of the tight box of a shape (six doubles); false for an empty shape or one
// whose curves or surfaces the kernel cannot bound.
bool TightBox(const TopoDS_Shape& shape, double* box);

// The distance from a point to the farthest corner of a box (not void): a line that long
// from the point reaches through everything in the box.
double FarthestCorner(const Bnd_Box& box, const gp_Pnt& from);

// The volume a shape encloses (its solids').
double Volume(const TopoDS_Shape& shape);
// The area of a shape's faces, as the kernel integrates it.
double Area(const TopoDS_Shape& shape);

// How many sub-shapes of the kind the shape holds (as it explores them: a shared one each time).
int CountOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind);

// The normal of the face's surface at (u, v): du x dv, in the surface's own sense (the
// face's orientation not applied), not normalised; zero where the surface has none.
gp_Vec SurfaceNormal(const TopoDS_Face& face, double u, double v);
// The same where the edge, at its parameter t, lies on the face; zero where the edge has
// no curve on the face.
gp_Vec SurfaceNormalOnEdge(const TopoDS_Face& face, const TopoDS_Edge& edge, double t);

// A compound with nothing in it: the shape of a body that has lost all its faces.
TopoDS_Shape EmptyCompound();

// Has the kernel take a fault inside its own operations (a read through a null face on a
// corner its round cannot close) as the failure it reports for what it cannot make, not as
// the end of the process: its operations catch such faults once its handlers are set,
// which this does once per process. A fault outside the kernel still ends the process.
void CatchKernelFaults();

// A double whose eight bytes hold two 32-bit integers, the first in the low half.
double Pack(int32_t low, int32_t high);
void Unpack(double packed, int32_t& low, int32_t& high);

// A non-periodic B-spline copy of the surface (converted over the range when it is
// of another kind); null when the kernel cannot convert it.
Handle(Geom_BSplineSurface)
    ToBSplineSurface(const Handle(Geom_Surface) & surface, double u0, double u1, double v0, double v1);
// The surface under any trims.
Handle(Geom_Surface) Untrimmed(Handle(Geom_Surface) surface);

// The circle about the axis through centre whose parameter 0 lies towards start, and
// the parameter of end on it (a full turn when end is start). radius <= 0 takes the
// distance of start from the axis. Null for a zero axis or a start on the axis.
Handle(Geom_Circle) MakeArc(const gp_Pnt& centre, const gp_Vec& axis, double radius, const gp_Pnt& start,
                            const gp_Pnt& end, double& last);

// A VT_ARRAY | VT_R8 VARIANT holding the values.
HRESULT DoublesVariant(const std::vector<double>& values, VARIANT* out);
// The first n doubles of a VT_ARRAY | VT_R8 VARIANT; false when it holds fewer.
bool ReadDoubles(const VARIANT& in, size_t n, double* out);

// An integer carried in the upper 32 bits of a double's bit pattern (lower bits 0),
// as the host packs integers into its value arrays.
inline double PackHigh(int32_t value) {
    const uint64_t bits = uint64_t(uint32_t(value)) << 32;
    double out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

inline void Put(const gp_XYZ& v, double* out) {
    out[0] = v.X(), out[1] = v.Y(), out[2] = v.Z();
}
inline gp_Pnt Point(const double* p) {
    return gp_Pnt(p[0], p[1], p[2]);
}

} // namespace HsBrepUtil
