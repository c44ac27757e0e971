#include "hostsim/rebuild/HsBlendVoids.h"

#include <vector>

#include <BRepBndLib.hxx>
#include <BRepClass3d.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/brep/HsBrepUtil.h"

namespace {

// The one solid of a shape, or null.
TopoDS_Shape OnlySolid(const TopoDS_Shape& shape) {
    TopExp_Explorer e(shape, TopAbs_SOLID);
    if (!e.More()) return {};
    const TopoDS_Shape solid = e.Current();
    e.Next();
    return e.More() ? TopoDS_Shape() : solid;
}

// Whether the box of each face the blend made (of no face of before) keeps off shell's box.
bool MadeApart(const TopoDS_Shape& shell, const TopTools_IndexedMapOfShape& old, const TopoDS_Shape& made) {
    Bnd_Box reach;
    BRepBndLib::Add(shell, reach, false);
    reach.Enlarge(Precision::Confusion());
    for (TopExp_Explorer f(made, TopAbs_FACE); f.More(); f.Next()) {
        if (old.Contains(f.Current())) continue;
        Bnd_Box box;
        BRepBndLib::Add(f.Current(), box, false);
        if (!reach.IsOut(box)) return false;
    }
    return true;
}

} // namespace

TopoDS_Shape HsWithVoidsKept(const TopoDS_Shape& before, const TopoDS_Shape& made,
                             const std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>& modified) {
    // Counted first: the faces of a part of many holes are not mapped for each blend.
    if (HsBrepUtil::CountOf(made, TopAbs_SHELL) >= HsBrepUtil::CountOf(before, TopAbs_SHELL)) return made;
    const TopoDS_Shape was = OnlySolid(before), is = OnlySolid(made);
    if (was.IsNull() || is.IsNull()) return made;
    TopTools_IndexedMapOfShape old, kept;
    TopExp::MapShapes(before, TopAbs_FACE, old);
    TopExp::MapShapes(made, TopAbs_FACE, kept);
    // What the blend made of a face of before is of that face, not the blend's own.
    for (int i = 1, n = old.Extent(); i <= n; ++i)
        for (const TopoDS_Shape& face : modified(old(i)))
            old.Add(face);
    const TopoDS_Shell outer = BRepClass3d::OuterShell(TopoDS::Solid(was));
    std::vector<TopoDS_Shape> lost;
    for (TopExp_Explorer s(was, TopAbs_SHELL); s.More(); s.Next()) {
        if (s.Current().IsSame(outer)) continue;
        int held = 0, faces = 0;
        for (TopExp_Explorer f(s.Current(), TopAbs_FACE); f.More(); f.Next(), ++faces) {
            if (!modified(f.Current()).IsEmpty()) return made;
            held += kept.Contains(f.Current()) ? 1 : 0;
        }
        if (held == faces) continue;
        if (held != 0 || !MadeApart(s.Current(), old, made)) return made;
        lost.push_back(s.Current());
    }
    if (lost.empty()) return made;
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    for (TopExp_Explorer s(is, TopAbs_SHELL); s.More(); s.Next())
        builder.Add(solid, s.Current());
    for (const TopoDS_Shape& shell : lost)
        builder.Add(solid, shell);
    if (made.ShapeType() == TopAbs_SOLID) return solid;
    TopoDS_Compound whole;
    builder.MakeCompound(whole);
    builder.Add(whole, solid);
    return whole;
}
