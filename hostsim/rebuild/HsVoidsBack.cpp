#include "hostsim/rebuild/HsVoidsBack.h"

#include <cmath>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepClass3d.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass3d_SolidExplorer.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/brep/HsBrepUtil.h"

namespace {

// Whether the outer shell's solid holds the point a little off the face at (u, v).
bool HoldsOff(BRepClass3d_SolidClassifier& inside, const TopoDS_Face& face, double u, double v, double off) {
    gp_Pnt at;
    gp_Vec normal;
    BRepGProp_Face(face).Normal(u, v, at, normal);
    if (normal.Magnitude() <= 0.0) return false;
    inside.Perform(at.Translated(normal.Normalized() * off), 1e-7);
    return inside.State() == TopAbs_IN;
}

// Whether some of the face, at points across it, lies on the outer shell: the void is open
// there, not closed (a box cut flush on a void's top over part of it opens the void, and the
// kernel's cut kept the void's top whole as a solid of its own, the box's floor whole too).
// The points stand off the middles of a grid, so that none lies on a line where the void
// only touches the shell.
bool LiesOnShell(BRepClass3d_SolidClassifier& inside, const TopoDS_Face& face) {
    const int across = 7;
    double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const BRepAdaptor_Surface surface(face);
    BRepClass_FaceClassifier inFace;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < across; ++j) {
            const gp_Pnt2d uv(u0 + (u1 - u0) * (i + 0.37) / across, v0 + (v1 - v0) * (j + 0.41) / across);
            inFace.Perform(face, uv, 1e-7);
            if (inFace.State() != TopAbs_IN) continue;
            inside.Perform(surface.Value(uv.X(), uv.Y()), 1e-7);
            if (inside.State() == TopAbs_ON) return true;
        }
    return false;
}

// Whether the void lies inside the solid's outer shell: a point a little off each of its
// faces (off the face's plane, where the kernel's own reading went wrong) lies inside. The
// void's own region lies inside that shell too, so either side of the face will do. And
// none of its faces lies on the outer shell over a patch.
bool Holds(const TopoDS_Solid& solid, const TopoDS_Shape& inverted) {
    Bnd_Box box, reach;
    BRepBndLib::Add(inverted, box, false);
    BRepBndLib::Add(solid, reach, false);
    if (reach.IsOut(box)) return false;
    const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
    if (outer.IsNull()) return false;
    BRepClass3d_SolidClassifier inside(BRepBuilderAPI_MakeSolid(outer).Solid());
    const double off = 1e-3 * std::sqrt(box.SquareExtent());
    for (TopExp_Explorer f(inverted, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        gp_Pnt at;
        double u = 0.0, v = 0.0;
        if (!BRepClass3d_SolidExplorer::FindAPointInTheFace(face, at, u, v)) return false;
        if (!HoldsOff(inside, face, u, v, off) || LiesOnShell(inside, face)) return false;
    }
    return true;
}

} // namespace

TopoDS_Solid HsSolidOfShells(const std::vector<TopoDS_Shape>& shells) {
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    for (const TopoDS_Shape& shell : shells)
        builder.Add(solid, shell);
    return solid;
}

bool HsInsideOut(const TopoDS_Shape& solid) {
    return HsBrepUtil::Volume(solid) < 0.0;
}

TopoDS_Shape HsVoidsPutBack(const TopoDS_Shape& shape) {
    // Counted first: a shape of one solid, as most are, has none out.
    if (HsBrepUtil::CountOf(shape, TopAbs_SOLID) < 2) return shape;
    std::vector<TopoDS_Shape> material, inverted;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next())
        (HsInsideOut(s.Current()) ? inverted : material).push_back(s.Current());
    if (inverted.empty()) return shape;
    // The shells each solid of material gains; a void two of them hold is left out.
    std::vector<std::vector<TopoDS_Shape>> gains(material.size());
    std::vector<TopoDS_Shape> kept;
    for (const TopoDS_Shape& out : inverted) {
        int holder = -1, holders = 0;
        for (size_t i = 0; i < material.size(); ++i)
            if (Holds(TopoDS::Solid(material[i]), out)) holder = int(i), ++holders;
        if (holders != 1) {
            kept.push_back(out);
            continue;
        }
        for (TopoDS_Iterator shell(out); shell.More(); shell.Next())
            gains[size_t(holder)].push_back(shell.Value());
    }
    if (kept.size() == inverted.size()) return shape;
    BRep_Builder builder;
    TopoDS_Compound whole;
    builder.MakeCompound(whole);
    for (size_t i = 0; i < material.size(); ++i) {
        if (gains[i].empty()) {
            builder.Add(whole, material[i]);
            continue;
        }
        std::vector<TopoDS_Shape> shells;
        for (TopoDS_Iterator shell(material[i]); shell.More(); shell.Next())
            shells.push_back(shell.Value());
        shells.insert(shells.end(), gains[i].begin(), gains[i].end());
        builder.Add(whole, HsSolidOfShells(shells));
    }
    for (const TopoDS_Shape& out : kept)
        builder.Add(whole, out);
    // The same faces bound the same region: else the shape as it was.
    const double was = HsBrepUtil::Volume(shape);
    return std::fabs(HsBrepUtil::Volume(whole) - was) <= 1e-9 * std::fabs(was) ? whole : shape;
}

void HsVoidsPutBack(HsBrepHistory& history) {
    const TopoDS_Shape back = HsVoidsPutBack(history.Result().shape);
    if (back.IsSame(history.Result().shape)) return;
    // No face is new: the feature is never named.
    history.Regroup(back, std::wstring());
}
