#include "hostsim/rebuild/HsBlendVoids.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Standard_Failure.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Solid.hxx>

#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBlendBorder.h"
#include "hostsim/rebuild/HsBlendOrder.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/rebuild/HsSeamTurned.h"
#include "hostsim/rebuild/HsVoidsBack.h"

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

// The void of before whose faces hold every edge: its solid and the inner shell, both null
// where there is none.
std::pair<TopoDS_Shape, TopoDS_Shape> VoidHolding(const TopoDS_Shape& before,
                                                  const std::vector<std::pair<double, TopoDS_Edge>>& edges) {
    for (TopExp_Explorer s(before, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Shell outer = BRepClass3d::OuterShell(TopoDS::Solid(s.Current()));
        for (TopExp_Explorer v(s.Current(), TopAbs_SHELL); v.More(); v.Next()) {
            if (v.Current().IsSame(outer)) continue;
            TopTools_IndexedMapOfShape held;
            TopExp::MapShapes(v.Current(), TopAbs_EDGE, held);
            bool all = true;
            for (const auto& edge : edges)
                all = all && held.Contains(edge.second);
            if (all) return {s.Current(), v.Current()};
        }
    }
    return {};
}

// Before with the void's shell taken out of its solid, the void filled.
TopoDS_Shape Filled(const TopoDS_Shape& before, const TopoDS_Shape& solid, const TopoDS_Shape& shell) {
    std::vector<TopoDS_Shape> kept;
    for (TopExp_Explorer s(solid, TopAbs_SHELL); s.More(); s.Next())
        if (!s.Current().IsSame(shell)) kept.push_back(s.Current());
    const TopoDS_Solid filled = HsSolidOfShells(kept);
    if (before.ShapeType() == TopAbs_SOLID) return filled;
    BRep_Builder builder;
    TopoDS_Compound whole;
    builder.MakeCompound(whole);
    for (TopExp_Explorer s(before, TopAbs_SOLID); s.More(); s.Next())
        builder.Add(whole, s.Current().IsSame(solid) ? TopoDS_Shape(filled) : s.Current());
    return whole;
}

// What the cut made of a face it was handed: the face itself where it kept it as it was.
void AddCutOf(BRepAlgoAPI_Cut& cut, const TopoDS_Shape& face, TopTools_ListOfShape* into) {
    const TopTools_ListOfShape& made = cut.Modified(face);
    if (made.IsEmpty() && !cut.IsDeleted(face)) into->Append(face);
    for (const TopoDS_Shape& m : made)
        into->Append(m);
}

// A void's own solid: its shell turned outward, and where a seam of its cylinders lies on the
// boundary of the solid it is cut from (a hole tangent to the side along its seam), turned
// about their axis too, as the kernel's cut and the Booleans after it fail such a seam.
struct VoidSolid {
    static std::optional<VoidSolid> Of(const TopoDS_Shape& shell, const TopoDS_Shape& filled) {
        // The void's shell faces into it: reversed, it bounds a solid of its own.
        BRepBuilderAPI_MakeSolid own(TopoDS::Shell(shell.Reversed()));
        if (!own.IsDone()) return std::nullopt;
        if (HsBrepUtil::Volume(own.Solid()) <= 0.0) return std::nullopt;
        VoidSolid made{own.Solid(), nullptr};
        const std::optional<gp_Trsf> turn = HsSeamTurn(made.shape);
        if (!turn || !HsSeamOnBoundary(made.shape, filled)) return made;
        made.turned = std::make_shared<BRepBuilderAPI_Transform>(made.shape, *turn, true);
        if (!made.turned->IsDone()) return std::nullopt;
        made.shape = made.turned->Shape();
        return made;
    }
    // The sub-shape of shape that stands for one of the void's shell.
    TopoDS_Shape Moved(const TopoDS_Shape& part) const { return turned ? turned->ModifiedShape(part) : part; }

    TopoDS_Shape shape;
    std::shared_ptr<BRepBuilderAPI_Transform> turned;
};

// What the round of the void's solid and the cut after it made of each face of before.
TopTools_DataMapOfShapeListOfShape WhatCameOf(const TopoDS_Shape& before, const TopoDS_Shape& shell,
                                              const VoidSolid& own, const HsBlendOrder& order,
                                              BRepFilletAPI_MakeFillet& maker, BRepAlgoAPI_Cut& cut) {
    TopTools_IndexedMapOfShape onVoid;
    TopExp::MapShapes(shell, TopAbs_FACE, onVoid);
    TopTools_DataMapOfShapeListOfShape cameOf;
    for (TopExp_Explorer f(before, TopAbs_FACE); f.More(); f.Next()) {
        TopTools_ListOfShape made;
        if (!onVoid.Contains(f.Current())) {
            AddCutOf(cut, f.Current(), &made);
        } else {
            const TopoDS_Shape face = own.Moved(f.Current());
            const TopoDS_Face handed = order.FaceOf(TopoDS::Face(face));
            const TopTools_ListOfShape& blended = maker.Modified(handed);
            if (blended.IsEmpty() && !maker.IsDeleted(handed)) AddCutOf(cut, face, &made);
            for (const TopoDS_Shape& b : blended)
                AddCutOf(cut, b, &made);
        }
        cameOf.Bind(f.Current(), made);
    }
    return cameOf;
}

} // namespace

std::optional<HsVoidRound> HsRoundOnVoid(const TopoDS_Shape& before,
                                         const std::vector<std::pair<double, TopoDS_Edge>>& edges) {
    const auto [solid, shell] = VoidHolding(before, edges);
    if (edges.empty() || shell.IsNull()) return std::nullopt;
    try {
        const TopoDS_Shape filled = Filled(before, solid, shell);
        const std::optional<VoidSolid> own = VoidSolid::Of(shell, filled);
        if (!own) return std::nullopt;
        const HsBlendOrder order(own->shape);
        BRepFilletAPI_MakeFillet maker(order.Shape());
        std::vector<std::pair<double, TopoDS_Edge>> moved;
        double largest = 0.0;
        for (const auto& [radius, edge] : edges) {
            moved.emplace_back(radius, TopoDS::Edge(own->Moved(edge)));
            maker.Add(radius, moved.back().second);
            largest = std::max(largest, radius);
        }
        if (HsBandPastCentre(maker, order.Shape(), moved) || HsEndOnNarrowerBand(maker, order.Shape(), moved))
            return std::nullopt;
        maker.Build();
        if (!maker.IsDone()) return std::nullopt;
        BRepAlgoAPI_Cut cut(filled, order.Restored(maker.Shape()));
        if (!cut.IsDone() || cut.HasErrors()) return std::nullopt;
        return HsVoidRound{cut.Shape(), WhatCameOf(before, shell, *own, order, maker, cut),
                           HsStepContext::BlendMost(maker, largest)};
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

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
    std::vector<TopoDS_Shape> shells;
    for (TopExp_Explorer s(is, TopAbs_SHELL); s.More(); s.Next())
        shells.push_back(s.Current());
    shells.insert(shells.end(), lost.begin(), lost.end());
    const TopoDS_Solid solid = HsSolidOfShells(shells);
    if (made.ShapeType() == TopAbs_SOLID) return solid;
    BRep_Builder builder;
    TopoDS_Compound whole;
    builder.MakeCompound(whole);
    builder.Add(whole, solid);
    return whole;
}

bool HsStepContext::RoundOnVoid(const std::vector<TopoDS_Edge>& edges, const std::vector<double>& r1,
                                const std::vector<double>& r2) {
    std::vector<std::pair<double, TopoDS_Edge>> radii;
    for (size_t i = 0; i < edges.size(); ++i) {
        if (r1[i] != r2[i] || r1[i] <= 0) return false;
        radii.emplace_back(r1[i], edges[i]);
    }
    if (!Blendable(edges, {r1.begin(), r1.begin() + std::ptrdiff_t(edges.size())}, true)) return false;
    const TopoDS_Shape before = Shape();
    const std::optional<HsVoidRound> round = HsRoundOnVoid(before, radii);
    if (!round) return false;
    const auto modified = [&round](const TopoDS_Shape& face) -> const TopTools_ListOfShape& {
        static const TopTools_ListOfShape none;
        const TopTools_ListOfShape* made = round->modified.Seek(face);
        return made ? *made : none;
    };
    History()->Apply(round->shape, modified, Name(), {});
    double largest = 0.0;
    for (const auto& [radius, edge] : radii)
        largest = std::max(largest, radius);
    return BlendKept(before, round->most, largest);
}
