/*
 * Checks a tool step by adding up masses rather than by trusting a Boolean of the whole step.
 * HeldToParts rolls both documents back to just before the step, compares them there, restores
 * their positions and picks the shape to start from. AgainstParts then sets the host's shape and
 * told mass against the figures ToolStepByParts makes from that shape and the tool. A doubt about
 * the inputs ends in a skip; a failure is reported for a differing volume or centre, or a mass the
 * host does not tell.
 */
#include "ToolStepByParts.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

#include "RandomPartMakers.h"
#include "RandomTools.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBrepPartGeometry.h"
#include "hostsim/rebuild/HsKeptInside.h"

namespace {

// The volume and first moments of the shape's solids (none: nothing).
GProp_GProps MassOf(const TopoDS_Shape& shape) {
    GProp_GProps all;
    // Loose faces and shells add nothing, so a common that only touches along a face weighs zero.
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        GProp_GProps one;
        // The last argument is the relative error asked of the integration, finer than the 1e-9
        // slack the masses are later held to.
        BRepGProp::VolumeProperties(solid.Current(), one, 1e-10);
        all.Add(one);
    }
    return all;
}

// Whether the common holds material just where the tool and the shape before both do, at
// the points of a grid over the tool's box inside the tool, off its faces, that rays tell
// of in both shapes.
bool SharesJustTheirMaterial(const TopoDS_Shape& before, const TopoDS_Shape& tool, const TopoDS_Shape& common,
                             bool commonEmpty) {
    Bnd_Box box;
    // The two flags leave out triangulation and shape tolerances, so the grid spans the tool's
    // geometry itself.
    BRepBndLib::AddOptimal(tool, box, false, false);
    if (box.IsVoid()) return false;
    const gp_XYZ low = box.CornerMin().XYZ(), high = box.CornerMax().XYZ();
    // Scales with the tool: a box 10 on each side has a diagonal of 17.3, so points within 0.0017
    // of a face are dropped.
    const double off = 1e-4 * (high - low).Modulus();
    constexpr int kAcross = 7;
    BRepClass3d_SolidClassifier inTool(tool);
    HsRowCheck::InsideByRays inBefore(before);
    // Left unset for an empty common, which then reads as no material at each point.
    std::optional<HsRowCheck::InsideByRays> inCommon;
    if (!commonEmpty) inCommon.emplace(common);
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAcross; ++j)
            for (int k = 0; k < kAcross; ++k) {
                // Cell centres, so no point falls on the box's sides: i = 0 gives 1/14 of the
                // width, i = 3 the middle.
                const gp_XYZ at((i + 0.5) / kAcross, (j + 0.5) / kAcross, (k + 0.5) / kAcross);
                const gp_Pnt point(low + (high - low).Multiplied(at));
                // With `off` as tolerance, a point near a face reads as on it, not in, and the
                // next line passes it over.
                inTool.Perform(point, off);
                if (inTool.State() != TopAbs_IN) continue;
                const std::optional<bool> material = inBefore(point);
                if (!material) continue;
                const std::optional<bool> shared = inCommon ? (*inCommon)(point) : std::optional<bool>(false);
                // The point is already inside the tool, so the common must hold it exactly when
                // the shape before does. One contrary point refuses the common; an undecided one
                // counts neither way.
                if (shared && *shared != *material) return false;
            }
    return true;
}

} // namespace

std::optional<PartsMass> ToolStepByParts(const TopoDS_Shape& before, const TopoDS_Shape& tool, bool adds) {
    if (before.IsNull() || tool.IsNull() || !SoundAsChecked(before)) return std::nullopt;
    try {
        BRepAlgoAPI_Common common(before, tool);
        if (!common.IsDone() || common.HasErrors()) return std::nullopt;
        const TopoDS_Shape shared = common.Shape();
        // Judged by solids, so a stud standing on a face shares nothing and adds its whole volume.
        const bool empty = CountOf(shared, TopAbs_SOLID) == 0;
        if (!empty && !SoundAsChecked(shared)) return std::nullopt;
        const GProp_GProps b = MassOf(before), t = MassOf(tool), s = MassOf(shared);
        const double slack = 1e-9 * (b.Mass() + t.Mass());
        // A common cannot outweigh the smaller of its two shapes, nor be negative beyond rounding.
        if (s.Mass() > std::min(b.Mass(), t.Mass()) + slack || s.Mass() < -slack) return std::nullopt;
        if (!SharesJustTheirMaterial(before, tool, shared, empty)) return std::nullopt;
        // Volume and first moments: before (+ tool) - common.
        const double sign = adds ? 1.0 : 0.0;
        PartsMass made;
        // With before 6000, tool 84 and common 50, an addition makes 6034 and a removal 5950.
        made.volume = b.Mass() + sign * t.Mass() - s.Mass();
        // Nothing is left, so there is no centre to divide out; it stays at the default, and
        // AgainstParts does not compare it.
        if (made.volume <= 0.0) return made;
        const gp_XYZ moments = b.CentreOfMass().XYZ() * b.Mass() +
                               t.CentreOfMass().XYZ() * (sign * t.Mass()) -
                               (empty ? gp_XYZ() : s.CentreOfMass().XYZ() * s.Mass());
        made.centre = gp_Pnt(moments / made.volume);
        return made;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

namespace {

// The host's shape after a tool's step and the mass it told there against the step's parts
// measured apart from the shape before it.
RandomOutcome AgainstParts(const TopoDS_Shape& before, const RandomTool& tool, const TopoDS_Shape& made,
                           const double* told, const std::string& why) {
    const std::optional<PartsMass> parts = ToolStepByParts(before, tool.Shape(1.0), tool.adds);
    if (!parts) return RandomOutcome::Skipped(why + ", after a round");
    const GProp_GProps host = MassOf(made);
    // Absolute tolerances scaled by the part's nominal size, not by the volume at hand.
    const double volume = 1e-6 * kLength * kSide * kSide, centre = 1e-6 * kLength;
    std::string off;
    if (std::fabs(host.Mass() - parts->volume) > volume || std::fabs(told[3] - parts->volume) > volume)
        off = Differs("volume", host.Mass(), parts->volume) + Differs(", told", told[3], parts->volume);
    else if (parts->volume > 0.0 && (host.CentreOfMass().Distance(parts->centre) > centre ||
                                     gp_Pnt(told[0], told[1], told[2]).Distance(parts->centre) > centre))
        off = "centre off that of its parts by " +
              std::to_string(host.CentreOfMass().Distance(parts->centre)) + ", told off by " +
              std::to_string(gp_Pnt(told[0], told[1], told[2]).Distance(parts->centre));
    // The message's first word picks the kind of failure, so a centre message must go on starting
    // with "centre". Centres are compared only once both volumes agree.
    if (!off.empty())
        return RandomOutcome::Failed(off.rfind("centre", 0) == 0 ? "centre" : "volume",
                                     why + ": against the step's parts measured apart: " + off);
    RandomOutcome held = RandomOutcome::HeldToExact(why + ", after a round; " + kHeldToParts);
    held.detail = Differs("volume", host.Mass(), parts->volume);
    return held;
}

// Whether the shapes hold the same material about the tool: their commons with its box
// grown by `reach` on each side have one volume and centre.
bool AlikeAbout(const TopoDS_Shape& a, const TopoDS_Shape& b, const TopoDS_Shape& tool, double reach) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(tool, box, false, false);
    if (box.IsVoid()) return false;
    // The corners read below include this growth.
    box.Enlarge(reach);
    try {
        const TopoDS_Shape about = BRepPrimAPI_MakeBox(box.CornerMin(), box.CornerMax()).Shape();
        BRepAlgoAPI_Common inA(a, about), inB(b, about);
        if (!inA.IsDone() || inA.HasErrors() || !inB.IsDone() || inB.HasErrors()) return false;
        const GProp_GProps ma = MassOf(inA.Shape()), mb = MassOf(inB.Shape());
        if (std::fabs(ma.Mass() - mb.Mass()) > 1e-9 * kLength * kSide * kSide) return false;
        // Without material on either side there is no centre to compare, and the shapes count as
        // alike.
        return ma.Mass() <= 0.0 || ma.CentreOfMass().Distance(mb.CentreOfMass()) <= 1e-9 * kLength;
    } catch (const Standard_Failure&) {
        return false;
    }
}

} // namespace

RandomOutcome HeldToParts(HsDocument* fast, HsDocument* whole, const std::wstring& step,
                          const RandomTool& tool, const std::string& why,
                          const std::vector<PartFeature>& features) {
    const HsFeature* inReference = whole->FindFeatureByName(step);
    const bool last = !whole->NextTopLevel(inReference) || !whole->NextTopLevel(inReference)->IsBuilt();
    const auto shapeOf = [](HsDocument* part) {
        // Returns a copy of the shape handle, so `now` and `before` outlast the rollbacks below.
        // Both documents must hold this kind of geometry.
        return dynamic_cast<HsBrepPartGeometry*>(part->Geometry())->Shape();
    };
    // The reference's own step either left its shape as before it (failed), or is its last.
    if (!inReference->IsBuilt() || (inReference->Status() == 0 && !last))
        return RandomOutcome::Skipped(why + ", after a round");
    const TopoDS_Shape now = shapeOf(whole);
    // Read before the rollback overwrites them; null stands for the end of the tree.
    HsFeature *fastAt = fast->RolledBackFrom(), *wholeAt = whole->RolledBackFrom();
    for (HsDocument* part : {fast, whole})
        part->SetRollback(kvTreeBefore, step);
    const TopoDS_Shape before = shapeOf(whole);
    double told[12] = {};
    // Must run while both parts stand before the step, since `told` is the host's mass at its
    // current position.
    const bool held = !before.IsNull() && fast->Geometry()->MassProperties(told) &&
                      MassDifference(told, KernelMassOf(before), kLength).empty();
    // Restores both parts ahead of the returns below, so a skip leaves them where they were too.
    for (auto [part, at] : {std::pair{fast, fastAt}, {whole, wholeAt}})
        at ? part->SetRollback(kvTreeBefore, at->Name()) : part->SetRollback(kvTreeEnd, L"");
    if (!held)
        return RandomOutcome::Skipped(why + ", after a round; the host's shape before the step differs");
    // Past the step, the reference's steps after it left the material about its tool as it was.
    const TopoDS_Shape base = last ? before : now;
    // Only features without a tool count: rounds of 1 and 3 beside a tool feature give a reach of
    // 3.
    double reach = 0.0;
    for (const PartFeature& f : features)
        reach = f.tool ? reach : std::max(reach, f.size);
    if (!last && !AlikeAbout(before, now, tool.Shape(1.0), reach))
        return RandomOutcome::Skipped(why +
                                      ", after a round; the steps after it change the shape about its tool");
    // Asked again at the restored position, as `told` still holds the mass from before the step.
    if (!fast->Geometry()->MassProperties(told)) return RandomOutcome::Failed("mass told", why + ": untold");
    return AgainstParts(base, tool, shapeOf(fast), told, why);
}
