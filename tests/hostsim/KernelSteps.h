// The reference the host's rows of tools are held against: the kernel's Boolean of each
// tool in turn, the faces named as a part's steps name them, the shape after each tool
// kept, and the kernel's own measure of a shape.
//
//   KernelSteps steps(plate, L"Base");
//   if (!steps.Apply(pocket, false, L"T1") || !steps.Apply(stud, true, L"T2")) ...;
//   VolumeOf(steps.after[1]);   // after the pocket
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include "hostsim/fixtures/HsBrepFixtures.h"

inline TopoDS_Shape BoxTool(double x0, double y0, double z0, double x1, double y1, double z1) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Shape();
}

inline int CountOf(const TopoDS_Shape& s, TopAbs_ShapeEnum type) {
    int n = 0;
    for (TopExp_Explorer e(s, type); e.More(); e.Next())
        ++n;
    return n;
}

inline double VolumeOf(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

// The twelve values of IBody2::IGetMassProperties (density 1) as the kernel measures
// the shape: centre, volume, area, mass, and the matrix of inertia about the centre.
// Integrated to a relative error of 1e-10 (the kernel's quick rule is off by some 1e-5
// on the faces of rounds), solid by solid: of a compound of solids with voids the kernel
// tells a centre off by some 1e-4 of its size.
inline std::vector<double> KernelMassOf(const TopoDS_Shape& s) {
    GProp_GProps volume, area;
    if (CountOf(s, TopAbs_SOLID) == 0) BRepGProp::VolumeProperties(s, volume, 1e-10);
    for (TopExp_Explorer solid(s, TopAbs_SOLID); solid.More(); solid.Next()) {
        GProp_GProps one;
        BRepGProp::VolumeProperties(solid.Current(), one, 1e-10);
        volume.Add(one);
    }
    BRepGProp::SurfaceProperties(s, area, 1e-10);
    const gp_Pnt centre = volume.CentreOfMass();
    const gp_Mat m = volume.MatrixOfInertia();
    return {centre.X(), centre.Y(), centre.Z(), volume.Mass(), area.Mass(), volume.Mass(),
            m(1, 1),    m(2, 2),    m(3, 3),    m(1, 2),       m(1, 3),     m(2, 3)};
}

struct KernelSteps {
    KernelSteps(const TopoDS_Shape& base, const std::wstring& feature)
        : history(base, feature), after{base} {}
    // Fuses (adds) or cuts the tool; false, with the history as it was, when the kernel
    // cannot.
    bool Apply(const TopoDS_Shape& tool, bool adds, const std::wstring& feature) {
        try {
            std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
            if (adds)
                op = std::make_unique<BRepAlgoAPI_Fuse>(history.Result().shape, tool);
            else
                op = std::make_unique<BRepAlgoAPI_Cut>(history.Result().shape, tool);
            if (!op->IsDone() || op->HasErrors()) return false;
            history.Apply(*op, feature);
        } catch (const Standard_Failure&) {
            return false;
        }
        after.push_back(history.Result().shape);
        return true;
    }
    HsBrepHistory history;
    std::vector<TopoDS_Shape> after; // after[k]: after the first k tools
};
