// The named steps of the part fixtures (HsBrepSteps): boxes, cubes, holes and
// rounded or bevelled corners, sized by the feature's committed values.
#include <BRep_Builder.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include "hostsim/brep/HsBrepPartGeometry.h"
#include "hostsim/types/HsListView.h"

namespace HsBrepSteps {

namespace {

// The six values are xmin, ymin, zmin, xmax, ymax, zmax, so e[2] is the bottom and e[5] the top. A
// void box has no corners to read and gives zeros.
std::vector<double> ExtentOf(const Bnd_Box& bounds) {
    std::vector<double> e(6, 0.0);
    if (!bounds.IsVoid()) bounds.Get(e[0], e[1], e[2], e[3], e[4], e[5]);
    return e;
}

// A hole's radius and blind depth (0 for through everything) from its values.
void HoleSizes(const HsValues& v, double* radius, double* depth) {
    double diameter = 0.0, blind = 0.0;
    if (v.Has("Diameter") && !v.Has("Type")) {
        diameter = v.Double("Diameter");
        blind = v.Double("Depth");
    } else if (v.Has("Type")) {
        HsKernelSteps::HoleWizardMainSizes(v, &diameter, &blind);
    }
    // With neither Diameter nor Type, or with a zero size, the caller's radius stands; a diameter
    // of 6 gives radius 3. The blind depth counts only when EndCondition is present and 0.
    if (diameter != 0.0) *radius = diameter / 2.0;
    *depth = v.Has("EndCondition") && v.Long("EndCondition") == 0 ? blind : 0.0;
}

} // namespace

HsBrepStepFn Box(double x, double y, double z) {
    return [=](HsStepContext& c) {
        // Read when the step runs, so a changed Depth1 resizes the box, while x and y stay as
        // captured.
        const double height = c.Values().Double("Depth1", z);
        if (x <= 0 || y <= 0 || height <= 0) return false;
        c.History() = std::make_unique<HsBrepHistory>(BRepPrimAPI_MakeBox(x, y, height).Shape(), c.Name());
        return true;
    };
}

HsBrepStepFn Cubes(const std::vector<double>& edges) {
    return [=](HsStepContext& c) {
        BRep_Builder builder;
        TopoDS_Compound cubes;
        builder.MakeCompound(cubes);
        double x = 0.0;
        for (double edge : edges) {
            if (edge <= 0) return false;
            builder.Add(cubes, BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), edge, edge, edge).Shape());
            // Leaves a gap of one unit so that the cubes stay apart: edges 2 and 3 give cubes over
            // x = 0 to 2 and 3 to 6.
            x += edge + 1.0;
        }
        c.History() = std::make_unique<HsBrepHistory>(cubes, c.Name());
        return true;
    };
}

HsBrepStepFn Hole(double x, double y, double radius) {
    return [=](HsStepContext& c) {
        double r = radius, depth = 0.0;
        HoleSizes(c.Values(), &r, &depth);
        if (!c.HasShape() || r <= 0 || depth < 0) return false;
        const std::vector<double> e = ExtentOf(c.Bounds());
        // The depth counts down from the top of the bounding box. For a part from z = 0 to 10,
        // depth 4 gives a tool from 6 to 11 and depth 0 one from -1 to 11; the extra unit keeps
        // the tool's end faces off the part's own.
        const double from = depth > 0 ? e[5] - depth : e[2] - 1.0;
        BRepPrimAPI_MakeCylinder tool(gp_Ax2(gp_Pnt(x, y, from), gp::DZ()), r, e[5] + 1.0 - from);
        return c.Remove(tool.Shape());
    };
}

namespace {

// Rounds or bevels the vertical corner edges; Maker is the kernel's fillet or chamfer
// builder, which take a size per edge alike.
template <class Maker> HsBrepStepFn CornerEdgesAlongZ(const char* key, double fallback) {
    return [=](HsStepContext& c) {
        const double size = c.Values().Double(key, fallback);
        if (!c.HasShape() || size <= 0) return false;
        Maker maker(c.Shape());
        for (const TopoDS_Edge& e : HsBrepFixtures::EdgesAlongZAtCorners(c.Shape()))
            maker.Add(size, e);
        // Without an accepted edge the step fails here, before the history could record a feature
        // that changed nothing.
        if (maker.NbContours() == 0) return false;
        maker.Build();
        if (!maker.IsDone()) return false;
        c.History()->Apply(maker, c.Name());
        return true;
    };
}

} // namespace

HsBrepStepFn FilletEdgesAlongZ(double radius) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeFillet>("Radius", radius);
}

// One distance per edge, so the bevel is set back equally on both adjoining faces.
HsBrepStepFn ChamferEdgesAlongZ(double distance) {
    return CornerEdgesAlongZ<BRepFilletAPI_MakeChamfer>("Distance0", distance);
}

} // namespace HsBrepSteps
