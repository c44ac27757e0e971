#include "KernelStepAgain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass3d.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <IntTools_Context.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include "BlendBand.h"
#include "hostsim/HsFeatureData.h"
#include "RandomTools.h"
#include "SharedPatches.h"
#include "hostsim/KernelSteps.h"
#include "hostsim/rebuild/HsBlendBorder.h"
#include "hostsim/rebuild/HsKeptInside.h"

namespace {

// The shape's solids each without its voids, and the voids as solids of their own.
struct Voids {
    std::vector<TopoDS_Shape> bodies; // each solid's outer shell as a solid
    std::vector<TopoDS_Shape> voids;  // each inner shell as a solid of positive volume
};

Voids VoidsApart(const TopoDS_Shape& shape) {
    Voids parts;
    for (TopExp_Explorer s(shape, TopAbs_SOLID); s.More(); s.Next()) {
        const TopoDS_Solid solid = TopoDS::Solid(s.Current());
        const TopoDS_Shell outer = BRepClass3d::OuterShell(solid);
        for (TopoDS_Iterator shell(solid); shell.More(); shell.Next()) {
            if (shell.Value().ShapeType() != TopAbs_SHELL) continue;
            const bool body = shell.Value().IsSame(outer);
            // A void's shell faces into it: reversed, it bounds a solid of its own.
            const TopoDS_Shell bounds = TopoDS::Shell(body ? shell.Value() : shell.Value().Reversed());
            (body ? parts.bodies : parts.voids).push_back(BRepBuilderAPI_MakeSolid(bounds).Solid());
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

// Whether every edge is one of the shape's.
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
std::unique_ptr<BRepFilletAPI_LocalOperation>
Blended(const TopoDS_Shape& target, const std::vector<TopoDS_Edge>& edges, bool round, double size) {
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
    for (const TopoDS_Edge& e : edges)
        maker->Add(size, size, e, TopoDS::Face(faces.FindFromKey(e).First()));
    maker->Build();
    return maker;
}

// The edges a round or bevel names and its size (radius, or the bevel's distance).
struct BlendAsked {
    BlendAsked(HsStepContext& c, bool round)
        : edges(c.Edges(round ? "Items" : "ListA")), size(c.Values().Double(round ? "Radius" : "Distance0")) {
    }
    std::vector<TopoDS_Edge> edges;
    double size;
};

// Whether a blend's answer may stand for the shape before it: sound, with its solids and
// shells, and a volume within `most` of it.
bool Stands(const TopoDS_Shape& before, const TopoDS_Shape& after, double most) {
    return SoundAsChecked(after) && CountOf(after, TopAbs_SOLID) == CountOf(before, TopAbs_SOLID) &&
           CountOf(after, TopAbs_SHELL) == CountOf(before, TopAbs_SHELL) &&
           std::fabs(VolumeOf(after) - VolumeOf(before)) <= most;
}

// The blend of one edge made as the kernel's Boolean of its band (BlendBand) with the shape.
bool BandBlend(HsStepContext& c, bool round) {
    const BlendAsked asked(c, round);
    const TopoDS_Shape before = c.Shape();
    if (asked.edges.size() != 1 || before.IsNull() || asked.size <= 0) return false;
    bool adds = false;
    double length = 0.0;
    const TopoDS_Shape band = BlendBand(before, asked.edges.front(), round, asked.size, &adds, &length);
    if (band.IsNull()) return false;
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
    if (adds)
        op = std::make_unique<BRepAlgoAPI_Fuse>(before, band);
    else
        op = std::make_unique<BRepAlgoAPI_Cut>(before, band);
    if (!op->IsDone() || op->HasErrors() || !Stands(before, op->Shape(), length * asked.size * asked.size))
        return false;
    c.History()->Apply(*op, c.Name());
    return true;
}

// The shape the kernel blends the edges on, and what is cut back or from it after.
struct BlendTarget {
    TopoDS_Shape shape;
    std::vector<TopoDS_Shape> cutBack; // the voids, cut from the blended shape
    TopoDS_Shape bodies;               // where the edges lie on a void: what it is cut from
};

// The edges on a body: the solids without their voids, which are cut back. On a void: that
// void's solid, cut with the others from the solids without their voids.
bool TargetOf(const TopoDS_Shape& before, const std::vector<TopoDS_Edge>& edges, BlendTarget* target) {
    const Voids parts = VoidsApart(before);
    target->shape = parts.voids.empty() ? before : Together(parts.bodies);
    target->cutBack = parts.voids;
    if (Holds(target->shape, edges)) return true;
    for (size_t i = 0; i < parts.voids.size(); ++i) {
        if (!Holds(parts.voids[i], edges)) continue;
        target->bodies = target->shape;
        target->shape = parts.voids[i];
        target->cutBack.erase(target->cutBack.begin() + long(i));
        return true;
    }
    return false;
}

// The history of the blend's answer: each face keeps its feature through the blend and the
// cut; the faces the blend made are the step's.
std::unique_ptr<HsBrepHistory> Reowned(HsStepContext& c, const TopoDS_Shape& after,
                                       const TopoDS_Shape& blended, BRepBuilderAPI_MakeShape& maker,
                                       BRepAlgoAPI_Cut* cut) {
    const HsFaceFeatureNames owners = c.History()->Result().features;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(blended, TopAbs_FACE, faces);
    HsShapeTable<const std::wstring*> ownerOf;
    for (const auto& [face, owner] : owners)
        for (const TopoDS_Shape& m :
             faces.Contains(face) ? Images(maker, face) : std::vector<TopoDS_Shape>{face})
            for (const TopoDS_Shape& f : cut ? Images(*cut, m) : std::vector<TopoDS_Shape>{m})
                ownerOf.Bind(f, &owner);
    auto history = std::make_unique<HsBrepHistory>(after, c.Name());
    history->Reown([&](const TopoDS_Shape& face) -> const std::wstring* {
        const std::wstring* const* owner = ownerOf.Seek(face);
        return owner ? *owner : nullptr;
    });
    return history;
}

bool KernelBlend(HsStepContext& c, bool round) {
    const BlendAsked asked(c, round);
    const TopoDS_Shape before = c.Shape();
    BlendTarget target;
    if (asked.edges.empty() || before.IsNull() || asked.size <= 0 || !TargetOf(before, asked.edges, &target))
        return false;
    // Where the band borders on an edge, or a face beside it is narrower than the band up to
    // the contour's end, the kernel's blend may end the process: no step.
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(target.shape, TopAbs_EDGE, TopAbs_FACE, facesOf);
    const std::vector<TopoDS_Edge> contours = HsContourEdges(target.shape, asked.edges);
    if (HsKernelBlendRefused(facesOf, contours, {asked.size}, round)) return false;
    std::unique_ptr<BRepFilletAPI_LocalOperation> maker =
        Blended(target.shape, asked.edges, round, asked.size);
    if (!maker->IsDone()) return false;
    double most = 0.0;
    for (int i = 1; i <= maker->NbContours(); ++i)
        most += std::fabs(maker->Length(i)) * asked.size * asked.size;
    std::unique_ptr<BRepAlgoAPI_Cut> cut;
    TopoDS_Shape after = maker->Shape();
    if (!target.bodies.IsNull()) {
        target.cutBack.push_back(after);
        cut = std::make_unique<BRepAlgoAPI_Cut>(target.bodies, Together(target.cutBack));
    } else if (!target.cutBack.empty()) {
        cut = std::make_unique<BRepAlgoAPI_Cut>(after, Together(target.cutBack));
    }
    if (cut) {
        if (!cut->IsDone() || cut->HasErrors()) return false;
        after = cut->Shape();
    }
    if (!Stands(before, after, most)) return false;
    c.History() = Reowned(c, after, target.shape, *maker, cut.get());
    return true;
}

// The removal grown past the body's box on each side where it reaches that box's face (a
// cylinder only along its axis): what it gains lies outside the body, so it takes the same,
// and its faces no longer lie on the body's there (a box cut flush with the back across a
// hole tangent to the back, the hole's floor rounded: the kernel's cut of it takes nothing,
// grown past the back it takes the box's share). None where it reaches no side.
std::optional<RandomTool> GrownPast(const RandomTool& removal, const TopoDS_Shape& body) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(body, box, false, false);
    if (box.IsVoid()) return std::nullopt;
    const gp_XYZ low = box.CornerMin().XYZ(), high = box.CornerMax().XYZ();
    constexpr double kPast = 1.0;
    RandomTool grown = removal;
    bool reaches = false;
    // The tool's least and greatest value along each axis it may grow on.
    const auto grow = [&](int axis, double* least, double* greatest) {
        if (*least <= low.Coord(axis) + Precision::Confusion())
            *least = std::min(*least, low.Coord(axis) - kPast), reaches = true;
        if (*greatest >= high.Coord(axis) - Precision::Confusion())
            *greatest = std::max(*greatest, high.Coord(axis) + kPast), reaches = true;
    };
    if (grown.box)
        for (int axis = 1; axis <= 3; ++axis)
            grow(axis, &grown.v[axis - 1], &grown.v[axis + 2]);
    else
        grow(3, &grown.v[3], &grown.v[4]);
    return reaches ? std::optional<RandomTool>(grown) : std::nullopt;
}

// Whether the Boolean's answer keeps two faces of one solid on one patch, a wall of no
// thickness, where the body before it held none: what a Boolean makes never does (a box cut
// flush with the back through a hole's line of touch with it keeps the back over the box,
// both its sides, and a bevel of the box's floor edge ending there fails on the edges between
// four faces).
bool KeptWall(const TopoDS_Shape& before, const TopoDS_Shape& after) {
    return FacesShareAPatch(after) && !FacesShareAPatch(before);
}

// The kernel's Boolean of the tool again: with the body's faces in reverse order (a cylinder
// cut, its floor's rim rounded, and added back the same: the kernel's fuse adds nothing, with
// the faces reversed it fills the hole), then with
// a fuzzy tolerance, then leaving its arguments as they are (it copies what it would change in
// them, as the tolerance of an edge it grows, which on a bevel's edges the tool's face lies on
// leaves its answer unsound), then a removal grown past the body's box (GrownPast). It stands
// where sound, changing the volume by no more than the tool's, not losing the tool (ToolLost)
// and keeping no wall of no thickness (KeptWall).
bool BooleanAgain(HsStepContext& c, const RandomTool& drawn, double seam) {
    const TopoDS_Shape before = c.Shape();
    const TopoDS_Shape tool = drawn.Shape(1.0, seam);
    const bool adds = drawn.adds;
    struct Form {
        bool reversed;
        double fuzzy;
        bool keepsArguments;
        bool grown;
    };
    for (const Form form : {Form{true, 0.0, false, false}, Form{false, 1e-6, false, false},
                            Form{false, 1e-5, false, false}, Form{false, 0.0, true, false},
                            Form{false, 0.0, false, true}}) {
        TopoDS_Shape operand = tool;
        if (form.grown) {
            const std::optional<RandomTool> grown = adds ? std::nullopt : GrownPast(drawn, before);
            if (!grown) continue;
            operand = grown->Shape(1.0, seam);
        }
        std::unique_ptr<BRepAlgoAPI_BooleanOperation> op;
        if (adds)
            op = std::make_unique<BRepAlgoAPI_Fuse>();
        else
            op = std::make_unique<BRepAlgoAPI_Cut>();
        TopTools_ListOfShape arguments, tools;
        arguments.Append(form.reversed ? FacesReversed(before) : before);
        tools.Append(operand);
        op->SetArguments(arguments);
        op->SetTools(tools);
        if (form.fuzzy > 0.0) op->SetFuzzyValue(form.fuzzy);
        op->SetNonDestructive(form.keepsArguments);
        op->Build();
        if (!op->IsDone() || op->HasErrors()) continue;
        const TopoDS_Shape after = op->Shape();
        if (!SoundAsChecked(after) || std::fabs(VolumeOf(after) - VolumeOf(before)) > VolumeOf(tool) * (1 + 1e-9) ||
            ToolLost(after, tool, adds) || KeptWall(before, after))
            continue;
        c.History()->Apply(*op, c.Name());
        return true;
    }
    return false;
}

using Way = std::function<bool(HsStepContext&)>;

// Whether the step's answer, sound, is still worth making again (the shape before, after).
using Wanting = std::function<bool(const TopoDS_Shape&, const TopoDS_Shape&)>;

// The step, and where it fails or leaves an unsound shape (or one wanting tells of) and again()
// tells so, the ways in turn on the shape before it: the first that stands, else the step's
// own answer.
HsBrepStepFn StepOrAgain(const HsBrepStepFn& step, const std::vector<Way>& ways,
                         const std::function<bool()>& again, const Wanting& wanting = nullptr) {
    return [=](HsStepContext& c) {
        if (c.Shape().IsNull()) return false;
        const HsBrepHistory before = *c.History();
        const bool made = step(c);
        if (!again()) return made;
        if (made && SoundAsChecked(c.Shape()) && !(wanting && wanting(before.Result().shape, c.Shape())))
            return made;
        const HsBrepHistory own = *c.History();
        for (const Way& way : ways) {
            c.History() = std::make_unique<HsBrepHistory>(before);
            try {
                if (way(c)) return true;
            } catch (const Standard_Failure&) {
            }
        }
        c.History() = std::make_unique<HsBrepHistory>(made ? own : before);
        return made;
    };
}

} // namespace

HsBrepStepFn StepOrKernelBoolean(const HsBrepStepFn& step, const std::function<RandomTool(const HsStepContext&)>& toolOf,
                                 double seam, const std::function<bool()>& again) {
    // A cut that keeps material inside its tool, or a fuse that lacks it there, lost the tool.
    const HsBrepStepFn taking = [step, toolOf, seam](HsStepContext& c) {
        if (!step(c)) return false;
        const RandomTool tool = toolOf(c);
        return !ToolLost(c.Shape(), tool.Shape(1.0, seam), tool.adds);
    };
    // A Boolean that kept a wall of no thickness is made again, but stands where no other way does.
    return StepOrAgain(taking, {[toolOf, seam](HsStepContext& c) { return BooleanAgain(c, toolOf(c), seam); }},
                       again, KeptWall);
}

namespace {

// Whether a face of the shape passes strictly inside the tool, more than off within it: the
// boundary of what a cut leaves or a fuse makes never does (a cut of a box across a hole's
// end, after a blend, left the hole's walls and floor standing in the void it cut, their
// volume taken twice, and looked sound).
bool FaceInsideTool(const TopoDS_Shape& shape, const TopoDS_Shape& tool, const Bnd_Box& toolBox, double off) {
    BRepClass3d_SolidClassifier inTool(tool);
    const Handle(IntTools_Context) context = new IntTools_Context;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face face = TopoDS::Face(e.Current());
        Bnd_Box faceBox;
        BRepBndLib::Add(face, faceBox);
        if (toolBox.IsOut(faceBox)) continue;
        for (const auto& [uv, point] : HsRowCheck::PointsSpread(face, context)) {
            inTool.Perform(point, off);
            if (inTool.State() == TopAbs_IN) return true;
        }
    }
    return false;
}

} // namespace

bool ToolLost(const TopoDS_Shape& shape, const TopoDS_Shape& tool, bool adds) {
    if (tool.IsNull()) return false;
    // What a fuse makes holds the whole tool, so it is never empty nor less than the tool's volume.
    if (adds && (shape.IsNull() || VolumeOf(shape) < VolumeOf(tool) * (1 - 1e-6))) return true;
    if (shape.IsNull()) return false;
    Bnd_Box toolBox, shapeBox;
    BRepBndLib::AddOptimal(tool, toolBox, false, false);
    BRepBndLib::AddOptimal(shape, shapeBox, false, false);
    if (toolBox.IsVoid() || shapeBox.IsVoid() || toolBox.IsOut(shapeBox)) return false;
    const gp_XYZ low = toolBox.CornerMin().XYZ(), high = toolBox.CornerMax().XYZ();
    // Off the tool's faces by a part of its size, well past any tolerance.
    const double off = 1e-4 * (high - low).Modulus();
    constexpr int kAcross = 6;
    BRepClass3d_SolidClassifier inTool(tool);
    HsRowCheck::InsideByRays inShape(shape);
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kAcross; ++j)
            for (int k = 0; k < kAcross; ++k) {
                const gp_XYZ at((i + 0.5) / kAcross, (j + 0.5) / kAcross, (k + 0.5) / kAcross);
                const gp_Pnt point(low + (high - low).Multiplied(at));
                if (shapeBox.IsOut(point)) continue;
                inTool.Perform(point, off);
                if (inTool.State() != TopAbs_IN) continue;
                const std::optional<bool> material = inShape(point);
                if (material && *material != adds) return true;
            }
    return FaceInsideTool(shape, tool, toolBox, off);
}

HsBrepStepFn StepOrKernelBlend(const std::wstring& type, const std::function<bool()>& again) {
    const bool round = type == L"Fillet";
    return StepOrAgain(HsFeatureTypes::Find(type)->GeometryStep(),
                       {[round](HsStepContext& c) { return KernelBlend(c, round); },
                        [round](HsStepContext& c) { return BandBlend(c, round); }},
                       again);
}

HsBrepStepFn BandOrOwnBlend(const std::wstring& type) {
    const bool round = type == L"Fillet";
    return [type, round](HsStepContext& c) {
        if (c.Shape().IsNull()) return false;
        const HsBrepHistory before = *c.History();
        try {
            if (BandBlend(c, round)) return true;
        } catch (const Standard_Failure&) {
        }
        c.History() = std::make_unique<HsBrepHistory>(before);
        return HsFeatureTypes::Find(type)->GeometryStep()(c);
    };
}
