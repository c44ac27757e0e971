// Small geometric helpers shared by the B-rep entities.
#pragma once

#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

namespace HsBrepUtil {

// Corners of the tight box of a shape (six doubles); false for an empty shape.
bool TightBox(const TopoDS_Shape& shape, double* box);

// A compound with nothing in it: the shape of a body that has lost all its faces.
TopoDS_Shape EmptyCompound();

inline void Put(const gp_XYZ& v, double* out) { out[0] = v.X(), out[1] = v.Y(), out[2] = v.Z(); }
inline gp_Pnt Point(const double* p) { return gp_Pnt(p[0], p[1], p[2]); }

} // namespace HsBrepUtil
