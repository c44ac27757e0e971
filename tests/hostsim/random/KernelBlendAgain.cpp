/*
 * Runs a step's usual geometry and, where that returns false and the caller's test agrees, blends
 * the edges again with the kernel's own fillet or chamfer. The shape is first split into bodies
 * without voids and voids as solids; the blend runs on whichever holds the edges, and a Boolean
 * cut puts the voids back. A result that passes the checks gets a new history, its face owners
 * followed through the blend and then the cut.
 */
#include "KernelBlendAgain.h"

#include <cmath>
#include <memory>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include "hostsim/HsFeatureData.h"
#include "RandomTools.h"
#include "hostsim/KernelSteps.h"

namespace {

// The shape's solids each without its voids, and the voids as solids of their own.
struct Voids {
    std::vector<TopoDS_Shape> bodies; // each solid's outer shell as a solid
    std::vector<TopoDS_Shape> voids;  // each inner shell as a solid of positive volume
};

// The new solids share faces and edges with the shape, which is how Holds finds the step's edges
// in them and KernelBlend looks up owners by face.
Voids VoidsApart(const TopoDS_Shape& shape) {
    Voids parts;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Solid solid = TopoDS::Solid(s.Current());
        const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
        for (TopoDS_Iterator shell(solid); shell.More(); shell.Next()) {
            if (shell.Value().ShapeType() != TopAbs_SHELL) continue;
            TopoDS_Solid alone = BRepBuilderAPI_MakeSolid(TopoDS::Shell(shell.Value())).Solid();
            // An inner shell has its material outside, so a solid made of it alone can be inside
            // out; turned to enclose a finite volume, it can be blended and cut like a body.
            BRepLib::OrientClosedSolid(alone);
            (shell.Value().IsSame(outer) ? parts.bodies : parts.voids).push_back(alone);
        }
    }
    return parts;
}

TopoDS_Shape Together(const std::vector<TopoDS_Shape>& shapes) {
    if (shapes.size() == 1) return shapes.front();
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const TopoDS_Shape& s : shapes)
        builder.Add(all, s);
    return all;
}

bool Holds(const TopoDS_Shape& shape, const std::vector<TopoDS_Edge>& edges) {
    TopTools_IndexedMapOfShape own;
    TopExp::MapShapes(shape, TopAbs_EDGE, own);
    for (const TopoDS_Edge& e : edges)
        if (!own.Contains(e)) return false;
    return true;
}

// What the operation made of a shape: its images, itself where it kept it.
std::vector<TopoDS_Shape> Images(BRepBuilderAPI_MakeShape& operation, const TopoDS_Shape& shape) {
    const TopTools_ListOfShape& modified = operation.Modified(shape);
    if (!modified.IsEmpty()) return {modified.begin(), modified.end()};
    if (operation.IsDeleted(shape)) return {};
    return {shape};
}

// The kernel's blend of the edges on the shape it holds them in.
std::unique_ptr<BRepFilletAPI_LocalOperation> Blended(const TopoDS_Shape& target, const std::vector<TopoDS_Edge>& edges,
                                                      bool round, double size) {
    if (round) {
        auto maker = std::make_unique<BRepFilletAPI_MakeFillet>(target);
        for (const TopoDS_Edge& e : edges)
            maker->Add(size, e);
        maker->Build();
        return maker;
    }
    auto maker = std::make_unique<BRepFilletAPI_MakeChamfer>(target);
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(target, TopAbs_EDGE, TopAbs_FACE, faces);
    // With equal distances it makes no difference which face the chamfer measures from.
    // FindFromKey throws for an unknown edge, so KernelBlend has Holds confirm them first.
    for (const TopoDS_Edge& e : edges)
        maker->Add(size, size, e, TopoDS::Face(faces.FindFromKey(e).First()));
    maker->Build();
    return maker;
}

bool KernelBlend(HsStepContext& c, bool round) {
    const std::vector<TopoDS_Edge> edges = c.Edges(round ? "Items" : "ListA");
    const double size = c.Values().Double(round ? "Radius" : "Distance0");
    const TopoDS_Shape before = c.Shape();
    if (edges.empty() || before.IsNull() || size <= 0) return false;
    const Voids parts = VoidsApart(before);
    // The edges on a body: it is blended, the voids cut back. On a void: that void is
    // blended, and it and the others cut from the bodies.
    TopoDS_Shape target = parts.voids.empty() ? before : Together(parts.bodies);
    std::vector<TopoDS_Shape> cutBack = parts.voids;
    bool onVoid = false;
    // The edges must lie together on the bodies or on one void; a selection spread over a body and
    // a void, or over two voids, ends in false.
    if (!Holds(target, edges)) {
        auto on = parts.voids.begin();
        while (on != parts.voids.end() && !Holds(*on, edges))
            ++on;
        if (on == parts.voids.end()) return false;
        target = *on;
        // The offset found in parts.voids serves in its copy. With edges on the second of three
        // voids it is 1: the first and third stay, and the blended second joins them below.
        cutBack.erase(cutBack.begin() + (on - parts.voids.begin()));
        onVoid = true;
    }
    std::unique_ptr<BRepFilletAPI_LocalOperation> maker = Blended(target, edges, round, size);
    if (!maker->IsDone()) return false;
    // Bounds the volume the blend may add or take by length times size squared. For a straight
    // right-angled edge 10 long and size 2 that is 40, where a bevel takes 20 and a round about
    // 8.6.
    double most = 0.0;
    for (int i = 1; i <= maker->NbContours(); ++i)
        most += std::fabs(maker->Length(i)) * size * size;
    std::unique_ptr<BRepAlgoAPI_Cut> cut;
    TopoDS_Shape after = maker->Shape();
    if (onVoid) {
        cutBack.push_back(after);
        cut = std::make_unique<BRepAlgoAPI_Cut>(Together(parts.bodies), Together(cutBack));
    } else if (!cutBack.empty()) {
        cut = std::make_unique<BRepAlgoAPI_Cut>(after, Together(cutBack));
    }
    if (cut) {
        if (!cut->IsDone() || cut->HasErrors()) return false;
        after = cut->Shape();
    }
    // The counts catch a void swallowed or opened and solids split or lost, which can still leave
    // a valid shape.
    if ((!BRepCheck_Analyzer(after).IsValid() && !OnlyVoidsMisread(after)) || CountOf(after, TopAbs_SOLID) != CountOf(before, TopAbs_SOLID) ||
        CountOf(after, TopAbs_SHELL) != CountOf(before, TopAbs_SHELL) ||
        std::fabs(VolumeOf(after) - VolumeOf(before)) > most)
        return false;
    // Each face keeps its feature through the blend and the cut; the faces the blend made
    // are the step's.
    const HsFaceFeatureNames owners = c.History()->Result().features;
    TopTools_IndexedMapOfShape blended;
    TopExp::MapShapes(target, TopAbs_FACE, blended);
    // Holds pointers into owners, so that map must outlive the Reown call below.
    HsShapeTable<const std::wstring*> ownerOf;
    for (const auto& [face, owner] : owners) {
        // Faces outside the blended target, such as those of the other voids, skip the maker and
        // go to the cut as they are.
        const std::vector<TopoDS_Shape> made =
            blended.Contains(face) ? Images(*maker, face) : std::vector<TopoDS_Shape>{face};
        for (const TopoDS_Shape& m : made)
            for (const TopoDS_Shape& f : cut ? Images(*cut, m) : std::vector<TopoDS_Shape>{m})
                ownerOf.Bind(f, &owner);
    }
    auto history = std::make_unique<HsBrepHistory>(after, c.Name());
    history->Reown([&](const TopoDS_Shape& face) -> const std::wstring* {
        const std::wstring* const* owner = ownerOf.Seek(face);
        return owner ? *owner : nullptr;
    });
    // Set last, so a false return above leaves the history untouched.
    c.History() = std::move(history);
    return true;
}

} // namespace

HsBrepStepFn StepOrKernelBlend(const std::wstring& type, const std::function<bool()>& again) {
    return [type, again](HsStepContext& c) {
        if (c.Shape().IsNull()) return false;
        const HsBrepHistory before = *c.History();
        if (HsFeatureTypes::Find(type)->GeometryStep()(c)) return true;
        if (!again()) return false;
        // The failed step may have changed the history, so the blend starts from the copy taken
        // before it.
        c.History() = std::make_unique<HsBrepHistory>(before);
        try {
            return KernelBlend(c, type == L"Fillet");
        } catch (const Standard_Failure&) {
            c.History() = std::make_unique<HsBrepHistory>(before);
            return false;
        }
    };
}
