// The host's hole types: "SketchHole" (a round hole at its profile circle's centre)
// and "HoleWzd" (a hole of a type code 0 to 55 at its placement sketch's first
// point, with the type's counterbore or countersink). Both go from the sketch plane
// against the sketch's normal (the sketch lies on the face the hole starts from),
// blind for end condition 0 and through everything on that side of the plane
// otherwise; nothing behind the plane is cut. Their values are the
// keys each declares (a wizard hole's dimensions by their property names).
#include <algorithm>
#include <cmath>

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <gp_Ax2.hxx>

#include "host/HoleWizardData.h"
#include "host/SimpleHoleData.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsFeatureData.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/types/HsListView.h"

namespace {

// Two hole features are served from stored values: views read and write them by key for callers, a
// validator turns bad ones away with a nonzero code, and a step cuts the solid. Each step takes a
// start point and a direction from a sketch, sizes one tool or two with RoundTool and removes them
// from the context's shape. For wizard holes, MainProperties picks the keys that hold the diameter
// and depth, and validation, cutting and HoleWizardMainSizes all go through it, so they agree on
// the sizes. HsDeclareHoleTypes at the end ties views, keys, validator and step to each type name.
constexpr LONG kRefusedSize = 22;
constexpr LONG kRefusedType = 23;

// Each accessor only passes a key string on, so the strings must match SimpleHoleKeys and the ones
// BuildSimpleHole reads; the compiler cannot catch a misspelt one.
class HsSimpleHoleView : public HsDataView<IKvSimpleHoleData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetDepth(double* v) override { return Get("Depth", v); }
    HRESULT PutDepth(double v) override { return Put("Depth", v); }
    HRESULT GetDiameter(double* v) override { return Get("Diameter", v); }
    HRESULT PutDiameter(double v) override { return Put("Diameter", v); }
    HRESULT GetDraftAngle(double* v) override { return Get("DraftAngle", v); }
    HRESULT PutDraftAngle(double v) override { return Put("DraftAngle", v); }
    HRESULT GetFlag4(VARIANT_BOOL* f) override { return Get("Flag4", f); }
    HRESULT PutFlag4(VARIANT_BOOL f) override { return Put("Flag4", f); }
    HRESULT GetDraftFlag(VARIANT_BOOL* f) override { return Get("DraftFlag", f); }
    HRESULT PutDraftFlag(VARIANT_BOOL f) override { return Put("DraftFlag", f); }
    HRESULT GetEndCondition(LONG* v) override { return Get("EndCondition", v); }
    HRESULT PutEndCondition(LONG v) override { return Put("EndCondition", v); }
    HRESULT GetFlag7(VARIANT_BOOL* f) override { return Get("Flag7", f); }
    HRESULT PutFlag7(VARIANT_BOOL f) override { return Put("Flag7", f); }
};

// Registered for the same feature type as HsSimpleHoleView, so its Flag8 is declared in the same
// key list as the values of the first interface.
class HsSimpleHoleView2 : public HsDataView<IKvSimpleHoleData2> {
public:
    using HsDataView::HsDataView;
    HRESULT GetFlag8(VARIANT_BOOL* f) override { return Get("Flag8", f); }
    HRESULT PutFlag8(VARIANT_BOOL f) override { return Put("Flag8", f); }
};

// The property name serves as both the method suffix and, through stringizing, the value key.
// HoleWizardKeys expands the same dimension list, so a name added there gets its accessors and its
// key together.
#define HS_WIZARD_DIMENSION(name)                                                                            \
    HRESULT Get##name(double* v) override { return Get(#name, v); }                                          \
    HRESULT Put##name(double v) override { return Put(#name, v); }

class HsHoleWizardView : public HsDataView<IKvHoleWizardData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetType(LONG* v) override { return Get("Type", v); }
    HRESULT PutType(LONG v) override { return Put("Type", v); }
    HRESULT GetText1(BSTR* t) override { return Get("Text1", t); }
    HRESULT PutText1(BSTR t) override { return Put("Text1", t); }
    HRESULT GetText2(BSTR* t) override { return Get("Text2", t); }
    HRESULT PutText2(BSTR t) override { return Put("Text2", t); }
    HRESULT GetText3(BSTR* t) override { return Get("Text3", t); }
    HRESULT PutText3(BSTR t) override { return Put("Text3", t); }
    HRESULT GetEndCondition(LONG* v) override { return Get("EndCondition", v); }
    HRESULT PutEndCondition(LONG v) override { return Put("EndCondition", v); }
    KV_HOLE_WIZARD_DIMENSIONS(HS_WIZARD_DIMENSION)
};

class HsHoleWizardView2 : public HsDataView<IKvHoleWizardData2> {
public:
    using HsDataView::HsDataView;
    HRESULT GetCountersinkCode(LONG* v) override { return Get("CountersinkCode", v); }
    HRESULT GetTapCode(LONG* v) override { return Get("TapCode", v); }
};

// The main diameter and depth properties of a wizard type; false outside 0 to 55.
bool MainProperties(LONG type, const char** diameter, const char** depth) {
    auto in = [type](std::initializer_list<LONG> codes) {
        for (LONG c : codes)
            if (c == type) return true;
        return false;
    };
    // The range must be tested first, because the branches below lean on it: -1 would pass as
    // "type <= 9", and 60 would fall into the last branch.
    if (type < 0 || type > 55) return false;
    // Types 1 and 6 have to be picked out before the "type <= 9" branch, which would otherwise
    // give them the plain diameter.
    if (in({1, 6})) {
        *diameter = "MinorDiameter", *depth = "Depth";
    } else if (type <= 9) {
        *diameter = "Diameter", *depth = "Depth";
    } else if ((type >= 10 && type <= 13) || in({22, 23, 24, 43})) {
        *diameter = "HoleDiameter", *depth = "HoleDepth";
    } else if ((type >= 14 && type <= 21) || (type >= 25 && type <= 30) || in({44, 45})) {
        *diameter = "ThruHoleDiameter", *depth = "ThruHoleDepth";
    } else if (in({31, 32, 37, 38, 46, 47})) {
        *diameter = "TapDrillDiameter", *depth = "TapDrillDepth";
    } else {
        *diameter = "ThruTapDrillDiameter", *depth = "ThruTapDrillDepth";
    }
    // The last branch takes what the others leave: 33 to 36, 39 to 42 and 48 to 55. Both outputs
    // are set whenever true is returned and untouched when false is.
    return true;
}

// Shares no type with HasCountersink, so a wizard hole gets at most one of the two recesses.
bool HasCounterbore(LONG type) {
    return (type >= 10 && type <= 21) || type == 2 || type == 7;
}

bool HasCountersink(LONG type) {
    for (LONG c : {3L, 8L, 24L, 29L, 30L, 43L, 44L, 45L})
        if (c == type) return true;
    return false;
}

// Length that reaches from the sketch point through every part of the shape, however
// far from the shape the sketch lies.
double ThroughLength(const HsStepContext& c, const gp_Pnt& from) {
    const Bnd_Box box = c.Bounds();
    // An empty box has no corner to measure to; a positive length still lets the tool be built.
    if (box.IsVoid()) return 1.0;
    // No point of the box is farther off than its farthest corner, so this length is enough in any
    // direction. The extra 1 keeps the tool's end face from lying flush with the shape.
    return HsBrepUtil::FarthestCorner(box, from) + 1.0;
}

// A round tool from the sketch plane along into, length long: a cylinder, or a cone
// when the end radius differs. Its seam lies where that of a circle drawn about `out`
// starts, as on the cylinder an extrusion of the same circle makes: the kernel's round
// or bevel that ends near a seam may be unsound, so the same cylinder must leave the
// same faces whichever feature made it.
TopoDS_Shape RoundTool(const gp_Pnt& at, const gp_Dir& into, const gp_Dir& out, double radius, double endRadius,
                       double length) {
    // The X direction is the one the kernel picks for `out`. It is square to `into` as well, since
    // callers pass `out` parallel or opposite to it, so the axis system keeps it unchanged and the
    // seam stays put.
    const gp_Ax2 axis(at, into, gp_Ax2(at, out).XDirection());
    // The kernel's cone needs two different radii, so equal ones must go to the cylinder.
    if (std::fabs(endRadius - radius) < 1e-12) return BRepPrimAPI_MakeCylinder(axis, radius, length).Shape();
    return BRepPrimAPI_MakeCone(axis, radius, endRadius, length).Shape();
}

LONG ValidateSimpleHole(const HsValues& v) {
    if (v.Double("Diameter") <= 0) return kRefusedSize;
    // Depth matters only for a blind hole; with another end condition a zero depth is accepted, as
    // the step then works out its own length.
    if (v.Long("EndCondition") == 0 && v.Double("Depth") <= 0) return kRefusedSize;
    return 0;
}

bool BuildSimpleHole(HsStepContext& c) {
    HsSketch* sketch = c.ProfileSketch();
    if (!sketch || !c.HasShape()) return false;
    const HsCurveData* arc = nullptr;
    // The first arc in sketch order that has points decides the hole; later circles are ignored.
    // Its first point is taken as the centre below.
    for (const HsSketchCurve* curve : sketch->Curves())
        if (curve->Data().kind == kvSketchCurveArc && !curve->Data().points.empty()) {
            arc = &curve->Data();
            break;
        }
    if (!arc) return false;
    const HsValues& v = c.Values();
    const gp_Pnt centre = HsStepContext::ToModel(*sketch, arc->points[0]);
    const gp_Dir normal = HsStepContext::DirectionToModel(*sketch, arc->normal);
    const gp_Dir into = normal.Reversed();
    // This affects only where the tool's seam lies; the cut goes along `into` either way.
    const gp_Dir circle = arc->direction < 0 ? into : normal; // as the sketch's circle turns
    const bool through = v.Long("EndCondition") != 0;
    const double radius = v.Double("Diameter") / 2.0;
    const double length = through ? ThroughLength(c, centre) : v.Double("Depth");
    double endRadius = radius;
    // The radius shrinks by length times the tangent of the angle, in radians. Radius 5, length 10
    // and angle 0.1 give about 5 - 1.003 = 3.997. For a through hole the length is the whole reach
    // of the tool, so the same angle narrows it more.
    if (v.Bool("DraftFlag")) endRadius = radius - length * std::tan(v.Double("DraftAngle"));
    // A taper that would close before the tool's end fails the step before anything is cut: radius
    // 5, angle 0.1 and length 60 give about -1.02.
    if (endRadius <= 0) return false;
    return c.Remove(RoundTool(centre, into, circle, radius, endRadius, length));
}

LONG ValidateHoleWizard(const HsValues& v) {
    const char* diameter = nullptr;
    const char* depth = nullptr;
    // The type goes first because it supplies the two keys read next; they are still null when it
    // is refused.
    if (!MainProperties(v.Long("Type"), &diameter, &depth)) return kRefusedType;
    if (v.Double(diameter) <= 0) return kRefusedSize;
    if (v.Long("EndCondition") == 0 && v.Double(depth) <= 0) return kRefusedSize;
    return 0;
}

bool BuildHoleWizard(HsStepContext& c) {
    HsSketch* sketch = c.FirstSubSketch();
    if (!sketch || sketch->Points().empty() || !c.HasShape()) return false;
    const HsValues& v = c.Values();
    const LONG type = v.Long("Type");
    const char* diameterKey = nullptr;
    const char* depthKey = nullptr;
    if (!MainProperties(type, &diameterKey, &depthKey)) return false;
    const gp_Pnt at = HsStepContext::ToModel(*sketch, sketch->Points().front()->Coords());
    // The sketch's own Z axis, turned into model space, is its normal.
    const gp_Dir normal = HsStepContext::DirectionToModel(*sketch, {0, 0, 1});
    const gp_Dir into = normal.Reversed();
    const bool through = v.Long("EndCondition") != 0;
    const double radius = v.Double(diameterKey) / 2.0;
    const double length = through ? ThroughLength(c, at) : v.Double(depthKey);
    // Passing the radius twice makes a straight cylinder. The main hole is cut first, and a recess
    // is then cut on the same axis from the same point; if this cut fails, no recess is tried.
    if (!c.Remove(RoundTool(at, into, normal, radius, radius, length))) return false;
    if (HasCounterbore(type)) {
        const double r = v.Double("CBoreDiameter") / 2.0;
        const double depth = v.Double("CBoreDepth");
        // A counterbore no wider than the hole, or without depth, would remove nothing more, so
        // the plain hole stands as a success.
        if (r <= radius || depth <= 0) return true;
        return c.Remove(RoundTool(at, into, normal, r, r, depth));
    }
    if (HasCountersink(type)) {
        const double r = v.Double("CSinkDiameter") / 2.0;
        const double angle = v.Double("CSinkAngle");
        // The angle is the full one between the cone's sides. At 0 the depth below would divide by
        // zero, and at a half turn or more there is no cone to cut.
        if (r <= radius || angle <= 0 || angle >= M_PI) return true;
        // The depth at which the cone has narrowed from r to the hole's radius. With r 10, radius
        // 5 and a right angle, it is 5 / tan(45 degrees) = 5.
        const double depth = (r - radius) / std::tan(angle / 2.0);
        return c.Remove(RoundTool(at, into, normal, r, radius, depth));
    }
    return true;
}

} // namespace

bool HsKernelSteps::HoleWizardMainSizes(const HsValues& v, double* diameter, double* depth) {
    const char* diameterKey = nullptr;
    const char* depthKey = nullptr;
    // The depth handed out is the stored one even for a through hole, where BuildHoleWizard cuts
    // to a computed length instead.
    if (!MainProperties(v.Long("Type"), &diameterKey, &depthKey)) return false;
    *diameter = v.Double(diameterKey);
    *depth = v.Double(depthKey);
    return true;
}

namespace {

const char* const kHoleEnds = "0 blind, 1 through all; 2 to 6, the other end conditions, go through all here";

std::vector<HsValueKey> SimpleHoleKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    return {
        {"Depth", K::Number, length, {}, "of a blind hole"},
        {"Diameter", K::Number, length, {}, ""},
        {"DraftAngle", K::Number, HsValueUnit::Angle, {}, ""},
        {"Flag4", K::Flag, none, {}, "the draft's direction"},
        {"DraftFlag", K::Flag, none, {}, "drafted by DraftAngle"},
        {"EndCondition", K::Code, none, HsCodeRange(0, 6), kHoleEnds},
        {"Flag7", K::Flag, none, {}, "an option of end condition 5"},
        {"Flag8", K::Flag, none, {}, "a second option of end condition 5"},
    };
}

HsValueUnit DimensionUnit(const std::string& name) {
    const std::string angle = "Angle";
    // A name must be longer than the suffix, so "CSinkAngle" is an angle while "CSinkDiameter", or
    // a bare "Angle", is a length. Testing the size first also keeps the subtraction from wrapping
    // round on short names.
    const bool isAngle = name.size() > angle.size() && name.compare(name.size() - angle.size(), angle.size(), angle) == 0;
    return isAngle ? HsValueUnit::Angle : HsValueUnit::Length;
}

std::vector<HsValueKey> HoleWizardKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    std::vector<HsValueKey> keys{
        {"Type", K::Code, none, HsCodeRange(0, 55), "the hole type, which names its main diameter and depth"},
        {"Text1", K::Text, none, {}, ""},
        {"Text2", K::Text, none, {}, ""},
        {"Text3", K::Text, none, {}, ""},
        {"EndCondition", K::Code, none, HsCodeRange(0, 6), kHoleEnds},
        {"CountersinkCode", K::Code, none, {}, ""},
        {"TapCode", K::Code, none, {}, ""},
    };
// The unit comes from the name's ending alone, so a new angular dimension must end in "Angle" to
// be declared as one.
#define HS_WIZARD_DIMENSION_KEY(name) keys.push_back({#name, K::Number, DimensionUnit(#name), {}, ""});
    KV_HOLE_WIZARD_DIMENSIONS(HS_WIZARD_DIMENSION_KEY)
#undef HS_WIZARD_DIMENSION_KEY
    return keys;
}

} // namespace

void HsDeclareHoleTypes() {
    HsFeatureTypes::Declare(L"SketchHole")
        .View<HsSimpleHoleView, IKvSimpleHoleData>()
        .View<HsSimpleHoleView2, IKvSimpleHoleData2>()
        .Keys(SimpleHoleKeys())
        .Validate(ValidateSimpleHole)
        .Step(BuildSimpleHole);
    HsFeatureTypes::Declare(L"HoleWzd")
        .View<HsHoleWizardView, IKvHoleWizardData>()
        .View<HsHoleWizardView2, IKvHoleWizardData2>()
        .Keys(HoleWizardKeys())
        .Validate(ValidateHoleWizard)
        .Step(BuildHoleWizard);
}
