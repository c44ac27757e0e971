// The reference the host's rows of tools are held against: the kernel's Boolean of each
// tool in turn, the faces named as a part's steps name them, the shape after each tool
// kept, and the kernel's own measure of a shape.
//
//   KernelSteps steps(plate, L"Base");
//   if (!steps.Apply(pocket, false, L"T1") || !steps.Apply(stud, true, L"T2")) ...;
//   VolumeOf(steps.after[1]);   // after the pocket
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/fixtures/HsBrepFixtures.h"
#include "hostsim/rebuild/HsVoidsBack.h"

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
inline std::vector<double> MassValues(const GProp_GProps& volume, const TopoDS_Shape& s) {
    GProp_GProps area;
    BRepGProp::SurfaceProperties(s, area, 1e-10);
    const gp_Pnt centre = volume.CentreOfMass();
    const gp_Mat m = volume.MatrixOfInertia();
    return {centre.X(), centre.Y(), centre.Z(), volume.Mass(), area.Mass(), volume.Mass(),
            m(1, 1),    m(2, 2),    m(3, 3),    m(1, 2),       m(1, 3),     m(2, 3)};
}

inline std::vector<double> KernelMassOf(const TopoDS_Shape& s) {
    GProp_GProps volume;
    if (CountOf(s, TopAbs_SOLID) == 0) BRepGProp::VolumeProperties(s, volume, 1e-10);
    for (TopExp_Explorer solid(s, TopAbs_SOLID); solid.More(); solid.Next()) {
        GProp_GProps one;
        BRepGProp::VolumeProperties(solid.Current(), one, 1e-10);
        volume.Add(one);
    }
    return MassValues(volume, s);
}

// The kernel's share of the volume of a face (as the faces of a closed shell tell the volume
// they bound), integrated over its own region about `at`.
inline BRepGProp_Vinert KernelShareAbout(const TopoDS_Face& face, const gp_Pnt& at) {
    BRepGProp_Face surface(face);
    BRepGProp_Domain domain(face);
    BRepGProp_Vinert share;
    share.SetLocation(at);
    share.Perform(surface, domain, 1e-10);
    return share;
}

// The shares of the shape's faces added about `at`, none moved. The kernel's own measure
// takes each share about the mean of the shape's vertices and moves it to the origin
// through the share's centre, which a share of nearly no volume about that point lacks (a
// bevel's cone whose apex lies level with it): that share's inertia is then lost.
inline GProp_GProps KernelSharesAbout(const TopoDS_Shape& s, const gp_Pnt& at) {
    GProp_GProps total(at);
    for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next())
        total.Add(KernelShareAbout(TopoDS::Face(e.Current()), at));
    return total;
}

// Whether a face's share of the volume about the mean of the shape's vertices, where the
// kernel's own measure takes it, is below `least`, so that measure's inertia is off.
inline bool ShareNearNothingAboutVertices(const TopoDS_Shape& s, double least) {
    gp_XYZ sum(0, 0, 0);
    int n = 0;
    for (TopExp_Explorer v(s, TopAbs_VERTEX); v.More(); v.Next(), ++n)
        sum += BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).XYZ();
    if (n == 0) return false;
    for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next())
        if (std::fabs(KernelShareAbout(TopoDS::Face(e.Current()), gp_Pnt(sum / n)).Mass()) < least) return true;
    return false;
}

// The same solids with the faces of each shell in reverse order, the faces themselves
// kept (so a history still names them): the same shape to every measure. Where a face of an
// addition lies on a face of the body near a line of touch, the kernel's fuse parts that
// face along the addition's boundary or keeps it whole by the order of the body's faces
// alone.
inline TopoDS_Shape FacesReversed(const TopoDS_Shape& shape) {
    BRep_Builder builder;
    TopoDS_Compound solids;
    builder.MakeCompound(solids);
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        std::vector<TopoDS_Shape> shells;
        for (TopoDS_Iterator shell(s.Current()); shell.More(); shell.Next()) {
            std::vector<TopoDS_Shape> faces;
            for (TopoDS_Iterator f(shell.Value()); f.More(); f.Next())
                faces.push_back(f.Value());
            TopoDS_Shell reversed;
            builder.MakeShell(reversed);
            for (auto f = faces.rbegin(); f != faces.rend(); ++f)
                builder.Add(reversed, *f);
            reversed.Closed(shell.Value().Closed());
            shells.push_back(reversed); // the faces as they lie, their parents' orientation in them
        }
        builder.Add(solids, HsSolidOfShells(shells));
    }
    return CountOf(shape, TopAbs_SOLID) == 1 ? TopoDS_Iterator(solids).Value() : TopoDS_Shape(solids);
}

// The kernel's fuse of the body as it is and of the body with its faces in reverse order,
// whichever parts more faces (the first where they part alike).
inline std::unique_ptr<BRepAlgoAPI_Fuse> PartingFuse(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    auto fuse = std::make_unique<BRepAlgoAPI_Fuse>(body, tool);
    auto reversed = std::make_unique<BRepAlgoAPI_Fuse>(FacesReversed(body), tool);
    const auto sound = [](const BRepAlgoAPI_Fuse& f) { return f.IsDone() && !f.HasErrors(); };
    if (sound(*reversed) &&
        (!sound(*fuse) || CountOf(reversed->Shape(), TopAbs_FACE) > CountOf(fuse->Shape(), TopAbs_FACE)))
        return reversed;
    return fuse;
}

struct KernelSteps {
    KernelSteps(const TopoDS_Shape& base, const std::wstring& feature)
        : history(base, feature), after{base} {}
    // Fuses (adds) or cuts the tool; false, with the history as it was, when the kernel
    // cannot. With fusesParting, each fuse is PartingFuse.
    bool Apply(const TopoDS_Shape& tool, bool adds, const std::wstring& feature) {
        try {
            std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
            if (adds && fusesParting)
                op = PartingFuse(history.Result().shape, tool);
            else if (adds)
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
    bool fusesParting = false;
};
