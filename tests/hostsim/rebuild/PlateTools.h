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

// In mm: a box from corner to corner, and a cylinder of radius r along z from z0 to z1.
inline TopoDS_Shape BoxMm(double x0, double y0, double z0, double x1, double y1, double z1) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0 * 1e-3, y0 * 1e-3, z0 * 1e-3), gp_Pnt(x1 * 1e-3, y1 * 1e-3, z1 * 1e-3))
        .Shape();
}
inline TopoDS_Shape CylinderMm(double x, double y, double r, double z0, double z1) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x * 1e-3, y * 1e-3, z0 * 1e-3), gp::DZ()), r * 1e-3,
                                    (z1 - z0) * 1e-3)
        .Shape();
}
