#include "hostsim/rebuild/HsVoidsFilled.h"

#include <cmath>
#include <optional>
#include <vector>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntTools_Context.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepSplit.h"
#include "hostsim/rebuild/HsVoidsBack.h"

namespace {

// Whether the point lies in one of the solids or on its boundary (or where a classifier
// cannot tell: the common held to the region's volume decides then).
bool InOrOn(const std::vector<TopoDS_Solid>& solids, const gp_Pnt& point,
            const Handle(IntTools_Context) & context) {
    for (const TopoDS_Solid& solid : solids)
        if (HsBrepSplit::Inside(solid, point, context).value_or(true)) return true;
    return false;
}

// The region the void's shell bounds, as a solid of positive volume; none where it bounds none.
std::optional<TopoDS_Solid> RegionOf(const TopoDS_Shape& shell) {
    for (const TopoDS_Shape& turned : {shell.Reversed(), shell}) {
        const TopoDS_Solid region = HsSolidOfShells({turned});
        if (HsBrepUtil::Volume(region) > 0) return region;
    }
    return std::nullopt;
}

// Whether the addition holds the region the void's shell bounds whole (HsVoidsFilledBy).
bool HoldsWhole(const TopoDS_Shape& shell, const TopoDS_Shape& addition,
                const std::vector<TopoDS_Solid>& solids, const Handle(IntTools_Context) & context) {
    Bnd_Box reach, box;
    BRepBndLib::Add(addition, reach);
    BRepBndLib::Add(shell, box);
    if (reach.IsOut(box)) return false;
    for (TopExp_Explorer v(shell, TopAbs_VERTEX); v.More(); v.Next())
        if (!InOrOn(solids, BRep_Tool::Pnt(TopoDS::Vertex(v.Current())), context)) return false;
    for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next()) {
        const std::optional<gp_Pnt> point = HsBrepSplit::PointInside(TopoDS::Face(f.Current()), context);
        if (!point || !InOrOn(solids, *point, context)) return false;
    }
    const std::optional<TopoDS_Solid> region = RegionOf(shell);
    if (!region) return false;
    BRepAlgoAPI_Common common(*region, addition);
    if (!common.IsDone() || common.HasErrors()) return false;
    // Within the rounding of the kernel's measure of a Boolean's answer.
    const double whole = HsBrepUtil::Volume(*region);
    return std::fabs(HsBrepUtil::Volume(common.Shape()) - whole) <= 1e-6 * whole;
}

// The solid without the voids the addition holds whole; the solid itself where it holds none.
TopoDS_Shape Filled(const TopoDS_Solid& solid, const TopoDS_Shape& addition,
                    const std::vector<TopoDS_Solid>& solids, const Handle(IntTools_Context) & context) {
    const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
    if (outer.IsNull()) return solid;
    std::vector<TopoDS_Shape> kept;
    bool filled = false;
    for (TopoDS_Iterator shell(solid); shell.More(); shell.Next()) {
        const bool fill =
            !shell.Value().IsSame(outer) && HoldsWhole(shell.Value(), addition, solids, context);
        filled = filled || fill;
        if (!fill) kept.push_back(shell.Value());
    }
    if (!filled) return solid;
    return HsSolidOfShells(kept);
}

} // namespace

TopoDS_Shape HsVoidsFilledBy(const TopoDS_Shape& shape, const TopoDS_Shape& addition) {
    // Counted first: most bodies hold no void.
    if (HsBrepUtil::CountOf(shape, TopAbs_SHELL) <= HsBrepUtil::CountOf(shape, TopAbs_SOLID) ||
        !HsBrepSplit::OnlySolids(shape))
        return shape;
    std::vector<TopoDS_Solid> solids;
    for (TopExp_Explorer s(addition, TopAbs_SOLID); s.More(); s.Next())
        solids.push_back(TopoDS::Solid(s.Current()));
    Handle(IntTools_Context) context = new IntTools_Context;
    BRep_Builder builder;
    TopoDS_Compound whole;
    builder.MakeCompound(whole);
    bool filled = false;
    try {
        if (shape.ShapeType() == TopAbs_SOLID) return Filled(TopoDS::Solid(shape), addition, solids, context);
        for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
            const TopoDS_Shape made = Filled(TopoDS::Solid(s.Current()), addition, solids, context);
            filled = filled || !made.IsSame(s.Current());
            builder.Add(whole, made);
        }
    } catch (const Standard_Failure&) {
        return shape; // a void the kernel cannot read is left for the fuse and its checks
    }
    return filled ? TopoDS_Shape(whole) : shape;
}
