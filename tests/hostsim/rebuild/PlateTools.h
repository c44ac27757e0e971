// The plate the rebuild's cut and row tests work on, and a hole through it.
#pragma once

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>

// A plate 30 x 20 x 10 mm with its corner at the origin.
constexpr double kPlateX = 0.03, kPlateY = 0.02, kPlateZ = 0.01;

inline TopoDS_Shape PlateShape() { return BRepPrimAPI_MakeBox(kPlateX, kPlateY, kPlateZ).Shape(); }

// Through the plate and out on both sides.
inline TopoDS_Shape ThroughTool(double x, double y, double r) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -kPlateZ), gp::DZ()), r, 3 * kPlateZ).Shape();
}
