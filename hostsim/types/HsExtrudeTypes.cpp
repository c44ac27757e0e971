// The host's extrusions ("Boss", "BossThin", "Cut", "CutThin") and revolutions
// ("Revolution", "RevolutionThin", "RevCut", "RevCutThin").
//
// Their values are the keys each declares; the kernel turns a revolution's profile
// about AxisOrigin along AxisDirection (model space, the z axis when absent).
//
// The extrusion's step sweeps its profile sketch's faces along the sketch normal
// (a cut into the material, against it) by each direction's depth; draft angles and
// the start condition play no part in the shape. A thin extrusion is the wall
// between the profile grown by ThinThickness1 and the profile (shrunk by
// ThinThickness2 for thin type 3). A thin revolution turns the whole profile.
#include <cmath>
#include <optional>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include "host/ExtrudeData.h"
#include "host/RevolveData.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/types/HsListView.h"

namespace {

// A refused depth, thickness or angle.
constexpr LONG kRefusedExtent = 23;
// A full turn in radians, used both as the default of Angle1 and as the upper bound of a
// revolution's angles.
constexpr double kTwoPi = 2 * M_PI;

// Any nonzero flag picks direction 1: Depth becomes Depth1 for a forward call and Depth2 for the
// reverse one. PerDirectionKeys declares the same two suffixes and the build steps read them, so
// the three must change together.
std::string PerDirection(const char* key, VARIANT_BOOL forward) {
    return std::string(key) + (forward ? "1" : "2");
}

// Gives the key stem for a selector, to be completed by PerDirection. An unknown selector gives
// null, which both callers turn into E_INVALIDARG before a string is built from it.
const char* DirectionFlagKey(LONG which) {
    switch (which) {
    case kvExtrudeDirectionOption:
        return "DirectionOption";
    case kvExtrudeDraftFlag:
        return "DraftFlag";
    case kvExtrudeEndOptionA:
        return "EndOptionA";
    case kvExtrudeEndOptionB:
        return "EndOptionB";
    default:
        return nullptr;
    }
}

// Builds a key from each call's arguments and reads or writes the definition's value under it.
// ValidateExtrude and BuildExtrude read values under the same keys, so a key renamed here has to
// be renamed there and in ExtrudeKeys too.
class HsExtrudeView : public HsListView<IKvExtrudeData> {
public:
    using HsListView::HsListView;
    // The number goes straight into the key, so flag 5 is the value Flag5. No range is checked
    // here; ExtrudeKeys declares Flag1 to Flag32.
    HRESULT GetFlag(LONG which, VARIANT_BOOL* f) override { return Get("Flag" + std::to_string(which), f); }
    HRESULT PutFlag(LONG which, VARIANT_BOOL f) override { return Put("Flag" + std::to_string(which), f); }
    HRESULT GetDirectionFlag(LONG which, VARIANT_BOOL forward, VARIANT_BOOL* f) override {
        const char* key = DirectionFlagKey(which);
        return key ? Get(PerDirection(key, forward), f) : E_INVALIDARG;
    }
    HRESULT PutDirectionFlag(LONG which, VARIANT_BOOL forward, VARIANT_BOOL f) override {
        const char* key = DirectionFlagKey(which);
        return key ? Put(PerDirection(key, forward), f) : E_INVALIDARG;
    }
    HRESULT GetEndCondition(VARIANT_BOOL forward, LONG* c) override {
        return Get(PerDirection("EndCondition", forward), c);
    }
    HRESULT PutEndCondition(VARIANT_BOOL forward, LONG c) override {
        return Put(PerDirection("EndCondition", forward), c);
    }
    HRESULT GetDepth(VARIANT_BOOL forward, double* d) override { return Get(PerDirection("Depth", forward), d); }
    HRESULT PutDepth(VARIANT_BOOL forward, double d) override { return Put(PerDirection("Depth", forward), d); }
    HRESULT GetDraftAngle(VARIANT_BOOL forward, double* a) override {
        return Get(PerDirection("DraftAngle", forward), a);
    }
    HRESULT PutDraftAngle(VARIANT_BOOL forward, double a) override {
        return Put(PerDirection("DraftAngle", forward), a);
    }
    HRESULT GetThinType(LONG* t) override { return Get("ThinType", t); }
    HRESULT PutThinType(LONG t) override { return Put("ThinType", t); }
    HRESULT GetThinThickness(VARIANT_BOOL forward, double* t) override {
        return Get(PerDirection("ThinThickness", forward), t);
    }
    HRESULT PutThinThickness(VARIANT_BOOL forward, double t) override {
        return Put(PerDirection("ThinThickness", forward), t);
    }
    HRESULT GetValue(LONG which, double* v) override { return Get("Value" + std::to_string(which), v); }
    HRESULT PutValue(LONG which, double v) override { return Put("Value" + std::to_string(which), v); }
    HRESULT GetStartCondition(LONG* c) override { return Get("StartCondition", c); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
    // The type is assigned only after the reference has been looked up without failure, so the two
    // results belong together.
    HRESULT GetStartReference(IDispatch** entity, LONG* type) override {
        HS_CHECK_OUT(type);
        HS_FAULT("Boss::GetStartReference");
        HRESULT hr = GetOptionalLocated("StartReference", entity);
        if (SUCCEEDED(hr)) *type = Definition().Values().Long("StartType");
        return hr;
    }
    // Both references are first collected in locals and the five results are written at the end,
    // so a caller never sees half a pair.
    HRESULT GetReferencePair(IDispatch** first, LONG* firstType, IDispatch** second, LONG* secondType,
                             LONG* count) override {
        if (!first || !firstType || !second || !secondType || !count) return E_POINTER;
        HS_FAULT("Boss::GetReferencePair");
        IDispatch* a = nullptr;
        IDispatch* b = nullptr;
        HRESULT hr = GetOptionalLocated("Reference1", &a);
        if (SUCCEEDED(hr)) hr = GetOptionalLocated("Reference2", &b);
        // If the second lookup fails, the first may already hold a reference that the caller will
        // not receive; it has to be released here or it leaks.
        if (FAILED(hr)) {
            if (a) a->Release();
            return hr;
        }
        // Presence of the key decides, not whether the located pointer is null. With only
        // Reference2 set, the count is 1, firstType is -1 and secondType is the stored
        // ReferenceType2, so a count of 1 does not mean that the first slot is the filled one.
        const HsValues& v = Definition().Values();
        *first = a;
        *second = b;
        *firstType = v.Has("Reference1") ? v.Long("ReferenceType1") : -1;
        *secondType = v.Has("Reference2") ? v.Long("ReferenceType2") : -1;
        *count = LONG(v.Has("Reference1")) + LONG(v.Has("Reference2"));
        return S_OK;
    }
    // A successful call without a stored EndKind reports the kind -1, the same mark
    // GetReferencePair uses for a missing reference.
    HRESULT GetEndReference(VARIANT_BOOL forward, LONG* kind, IDispatch** entity) override {
        HS_CHECK_OUT(kind);
        HS_FAULT("Boss::GetEndReference");
        HRESULT hr = GetOptionalLocated(PerDirection("EndReference", forward), entity);
        if (SUCCEEDED(hr)) *kind = Definition().Values().Long(PerDirection("EndKind", forward), -1);
        return hr;
    }
    HRESULT GetMultiBody(VARIANT_BOOL* flag, LONG* count) override {
        HS_CHECK_OUT(flag);
        HS_CHECK_OUT(count);
        HS_FAULT("Boss::GetMultiBody");
        *flag = Definition().Values().Bool("MultiBody") ? 1 : 0;
        *count = Definition().Values().Long("MultiBodyCount");
        return S_OK;
    }
    HRESULT GetItemCount(LONG* count) override { return Get("ItemCount", count); }
};

// The type name alone decides between adding and removing material. The search finds Cut anywhere
// in the name, so it holds for Cut, CutThin, RevCut and RevCutThin; a new type with those letters
// in its name would be built as a cut.
bool IsCut(const HsStepContext& c) {
    return c.Feature().TypeName().find(L"Cut") != std::wstring::npos;
}

// Tests the last four letters. The length check comes first because a shorter name would make the
// start position wrap around and compare would throw.
bool IsThinType(const std::wstring& type) {
    return type.size() >= 4 && type.compare(type.size() - 4, 4, L"Thin") == 0;
}

bool IsThin(const HsStepContext& c) {
    return IsThinType(c.Feature().TypeName());
}

// A value that is not set is not refused here; only a stated one at or below the limit is.
bool NotAbove(const HsValues& v, const std::string& key, double limit) {
    return v.Has(key) && v.Double(key) <= limit;
}

// A thin thickness is refused only where there is a thin wall: a solid extrusion's
// thin values play no part.
LONG ValidateExtrude(const HsValues& v, bool thin) {
    // The second direction is checked only while Flag1 is on, since BuildExtrude does not sweep it
    // otherwise. A leftover Depth2 of 0 therefore does no harm to a one-sided extrusion.
    for (const char* d : {"1", "2"}) {
        if (d[0] == '2' && !v.Bool("Flag1")) continue;
        const LONG condition = v.Long(std::string("EndCondition") + d);
        // Only blind, mid-plane and up-to-next ends have their depth checked here. Through all
        // ignores the depth, and for the remaining conditions DirectionSolid gives no solid when
        // the length is not above 0, which fails the step instead of the validation.
        if ((condition == 0 || condition == 2 || condition == 6) && NotAbove(v, std::string("Depth") + d, 0))
            return kRefusedExtent;
    }
    if (!thin) return 0;
    if (NotAbove(v, "ThinThickness1", 0)) return kRefusedExtent;
    // The second thickness matters only for thin type 3, the one case in which BuildExtrude
    // shrinks the inner profile by it.
    if (v.Long("ThinType") == 3 && NotAbove(v, "ThinThickness2", 0)) return kRefusedExtent;
    return 0;
}

// The profile grown (positive) or shrunk by an offset.
std::vector<TopoDS_Face> Offset(const std::vector<TopoDS_Face>& faces, double by) {
    std::vector<TopoDS_Face> out;
    for (const TopoDS_Face& face : faces) {
        // The arc join rounds the outer corners of a grown profile: a square grown by 2 gets
        // corner arcs of radius 2.
        BRepOffsetAPI_MakeOffset offset(face, GeomAbs_Arc);
        offset.Perform(by);
        // One face that cannot be offset empties the whole result, so the caller never gets part
        // of a profile.
        if (!offset.IsDone()) return {};
        // An offset can break into several wires, for instance when a narrow neck closes while
        // shrinking, so each wire is made into a face of its own. A wire that gives no planar face
        // is left out.
        for (TopExp_Explorer it(offset.Shape(), TopAbs_WIRE); it.More(); it.Next()) {
            BRepBuilderAPI_MakeFace made(TopoDS::Wire(it.Current()), true);
            if (made.IsDone()) out.push_back(made.Face());
        }
    }
    return out;
}

// The solid one direction sweeps: depth for blind, up-to and offset ends, through
// everything for end condition 1, half each way for mid-plane.
TopoDS_Shape DirectionSolid(const HsStepContext& c, const std::vector<TopoDS_Face>& faces, gp_Dir dir,
                            const char* d) {
    const HsValues& v = c.Values();
    const LONG condition = v.Long(std::string("EndCondition") + d);
    double length = v.Double(std::string("Depth") + d);
    double from = 0;
    // The length has to pass the whole body from wherever the sketch lies near it, so it is twice
    // the diagonal of the bounds plus 1: a diagonal of 0.5 gives 2.0. With no body yet there are
    // no bounds to measure and the length is 1.
    if (condition == 1) {
        const Bnd_Box box = c.Bounds();
        length = box.IsVoid() ? 1.0 : 2 * std::sqrt(box.SquareExtent()) + 1.0;
    } else if (condition == 2) {
        // The depth is the total of both sides: a depth of 10 starts at -5 and ends at 5 along the
        // direction.
        from = -length / 2;
    }
    // A null shape tells BuildExtrude that this direction has no solid, and the feature fails. A
    // prism of zero length would be no body.
    if (length <= 0) return TopoDS_Shape();
    return HsKernelSteps::Sweep(faces, dir, from, length);
}

// The sketch's profile faces that have a width to the kernel: twice the area over the
// perimeter (a circle's radius, about a strip's width) above its tolerance. A rectangle or
// circle of no width closes into no face, or into one whose sweep is no body.
std::vector<TopoDS_Face> WideFaces(const HsSketch& sketch) {
    std::vector<TopoDS_Face> wide;
    for (const TopoDS_Face& face : HsStepContext::ProfileFaces(sketch)) {
        GProp_GProps perimeter;
        BRepGProp::LinearProperties(face, perimeter);
        // The comparison is multiplied out, so a face without perimeter needs no division and is
        // dropped. A strip of 10 by 1e-8 has twice the area 2e-7 against 1e-7 times 20, or 2e-6,
        // and is dropped as well. The absolute value keeps the face's orientation out of the test.
        if (2 * std::fabs(HsBrepUtil::Area(face)) > Precision::Confusion() * perimeter.Mass())
            wide.push_back(face);
    }
    return wide;
}

// The profile an extrusion or revolution sweeps: none where the feature has no sketch or
// its sketch draws nothing (the part is kept as it is), no answer where it draws curves that
// close into no face of a width (the feature fails: it makes no body).
std::optional<std::vector<TopoDS_Face>> Profile(const HsSketch* sketch) {
    if (!sketch) return std::vector<TopoDS_Face>();
    std::vector<TopoDS_Face> faces = WideFaces(*sketch);
    // Faces too narrow are dropped quietly as long as one wide face remains; the failure is for a
    // sketch with curves that leaves none at all. Callers must test the optional first and the
    // empty list second, because the two mean opposite outcomes.
    if (faces.empty() && !sketch->Curves().empty()) return std::nullopt;
    return faces;
}

// Sweeps the profile once per direction, hollows each sweep for a thin type, and adds it to the
// part or removes it. Returning true without touching the part means there was nothing to do;
// false means the feature failed.
bool BuildExtrude(HsStepContext& c) {
    HsSketch* sketch = c.ProfileSketch();
    const std::optional<std::vector<TopoDS_Face>> profile = Profile(sketch);
    if (!profile) return false;
    // This return also covers a missing sketch, for which Profile gives an empty list, so the
    // sketch pointer can be dereferenced further down.
    if (profile->empty()) return true;
    std::vector<TopoDS_Face> faces = *profile;
    const HsValues& v = c.Values();
    // An extrusion given no extent keeps the part as it is.
    if (!v.Has("Depth1") && v.Long("EndCondition1") != 1) return true;
    std::vector<TopoDS_Face> inner;
    if (IsThin(c)) {
        // The inner profile must be taken before faces is replaced by the grown one. For a circle
        // of radius 10 with ThinThickness1 of 2, the wall runs from 10 to 12; with thin type 3 and
        // ThinThickness2 of 1, it runs from 9 to 12.
        inner = v.Long("ThinType") == 3 ? Offset(faces, -v.Double("ThinThickness2")) : faces;
        faces = Offset(faces, v.Double("ThinThickness1"));
        if (faces.empty()) return false;
    }
    gp_Dir dir = HsStepContext::DirectionToModel(*sketch, {0, 0, 1});
    // Reversing here turns both directions of a cut, since the second one is derived from this one
    // below.
    if (IsCut(c)) dir.Reverse();
    // The text beside each direction is the key suffix under which DirectionSolid finds that
    // direction's end condition and depth, so the two sides can end differently.
    std::vector<std::pair<gp_Dir, const char*>> directions{{dir, "1"}};
    if (v.Bool("Flag1")) directions.push_back({dir.Reversed(), "2"});
    for (const auto& [along, d] : directions) {
        TopoDS_Shape tool = DirectionSolid(c, faces, along, d);
        if (tool.IsNull()) return false;
        // The inner profile is swept with the same direction, start and length as the outer one,
        // so the wall is open at both ends. An empty inner profile, as for a solid extrusion,
        // leaves the sweep whole.
        if (!inner.empty()) {
            const TopoDS_Shape hollow = DirectionSolid(c, inner, along, d);
            BRepAlgoAPI_Cut wall(tool, hollow);
            if (hollow.IsNull() || !wall.IsDone() || wall.HasErrors()) return false;
            tool = wall.Shape();
        }
        if (!(IsCut(c) ? c.Remove(tool) : c.Add(tool))) return false;
    }
    return true;
}

// Works like HsExtrudeView, on the keys of RevolveKeys. The thin values and the axis reference can
// be read through it, but BuildRevolve uses neither; it turns the profile by the angles, Param1
// and the numeric axis.
class HsRevolveView : public HsListView<IKvRevolveData> {
public:
    using HsListView::HsListView;
    HRESULT GetParam1(LONG* c) override { return Get("Param1", c); }
    HRESULT PutParam1(LONG c) override { return Put("Param1", c); }
    // Param2 and Thin have no setters here. RevolveKeys lists a single code for each, taken from
    // the feature type.
    HRESULT GetParam2(VARIANT_BOOL* f) override { return Get("Param2", f); }
    HRESULT GetThin(VARIANT_BOOL* f) override { return Get("Thin", f); }
    HRESULT GetParam5(VARIANT_BOOL* f) override { return Get("Param5", f); }
    HRESULT PutParam5(VARIANT_BOOL f) override { return Put("Param5", f); }
    HRESULT GetParam6(VARIANT_BOOL* f) override { return Get("Param6", f); }
    HRESULT PutParam6(VARIANT_BOOL f) override { return Put("Param6", f); }
    HRESULT GetAngle(VARIANT_BOOL forward, double* a) override { return Get(PerDirection("Angle", forward), a); }
    HRESULT PutAngle(VARIANT_BOOL forward, double a) override { return Put(PerDirection("Angle", forward), a); }
    HRESULT GetThinType(LONG* t) override { return Get("ThinType", t); }
    HRESULT PutThinType(LONG t) override { return Put("ThinType", t); }
    HRESULT GetThinThickness(VARIANT_BOOL forward, double* t) override {
        return Get(PerDirection("ThinThickness", forward), t);
    }
    HRESULT PutThinThickness(VARIANT_BOOL forward, double t) override {
        return Put(PerDirection("ThinThickness", forward), t);
    }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
    HRESULT GetAxisType(LONG* t) override { return Get("AxisType", t); }
    HRESULT GetAxis(IDispatch** entity) override {
        HS_CHECK_OUT(entity);
        return GetOptionalLocated("Axis", entity);
    }
    HRESULT GetMultiBody(VARIANT_BOOL* flag, LONG* count) override {
        HS_CHECK_OUT(flag);
        HS_CHECK_OUT(count);
        HS_FAULT("Revolution::GetMultiBody");
        *flag = Definition().Values().Bool("MultiBody") ? 1 : 0;
        *count = Definition().Values().Long("MultiBodyCount");
        return S_OK;
    }
};

// An angle that is not set passes. The small allowance above a full turn keeps a value such as 360
// degrees converted to radians from being refused for a rounding error.
bool AngleRefused(const HsValues& v, const std::string& key) {
    return v.Has(key) && (v.Double(key) <= 0 || v.Double(key) > kTwoPi + 1e-12);
}

LONG ValidateRevolve(const HsValues& v) {
    if (AngleRefused(v, "Angle1")) return kRefusedExtent;
    // The reverse angle is used only when Param1 is 2, so a stale Angle2 is ignored for the other
    // kinds.
    if (v.Long("Param1") == 2 && AngleRefused(v, "Angle2")) return kRefusedExtent;
    return 0;
}

// Origin and direction fall back separately: a list without exactly three numbers is replaced, the
// other one is kept. An origin of 1, 0, 0 without a direction gives the line through that point
// parallel to z.
gp_Ax1 AxisOf(const HsValues& v) {
    std::vector<double> o = v.Doubles("AxisOrigin"), d = v.Doubles("AxisDirection");
    if (o.size() != 3) o = {0, 0, 0};
    if (d.size() != 3) d = {0, 0, 1};
    return gp_Ax1(gp_Pnt(o[0], o[1], o[2]), gp_Dir(d[0], d[1], d[2]));
}

// Turns each face to the start angle first and revolves it from there, because the revolution
// itself begins at the face. The solids come back as one compound; a single failed face gives a
// null shape, so the caller never works with part of the profile.
TopoDS_Shape Turn(const std::vector<TopoDS_Face>& faces, const gp_Ax1& axis, double start, double angle) {
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const TopoDS_Face& face : faces) {
        gp_Trsf rotate;
        rotate.SetRotation(axis, start);
        const TopoDS_Shape placed = BRepBuilderAPI_Transform(face, rotate, true).Shape();
        BRepPrimAPI_MakeRevol revol(placed, axis, angle);
        if (!revol.IsDone()) return TopoDS_Shape();
        builder.Add(all, revol.Shape());
    }
    return all;
}

bool BuildRevolve(HsStepContext& c) {
    const std::optional<std::vector<TopoDS_Face>> profile = Profile(c.ProfileSketch());
    if (!profile) return false;
    if (profile->empty()) return true;
    const std::vector<TopoDS_Face>& faces = *profile;
    const HsValues& v = c.Values();
    const gp_Ax1 axis = AxisOf(v);
    const double a1 = v.Double("Angle1", kTwoPi);
    const LONG kind = v.Long("Param1");
    std::vector<TopoDS_Shape> tools;
    if (kind == 1) {
        // The angle is the total of both sides: 90 degrees starts at -45 and ends at 45.
        tools.push_back(Turn(faces, axis, -a1 / 2, a1));
    } else {
        tools.push_back(Turn(faces, axis, 0, a1));
        // The reversed axis makes a positive Angle2 turn the other way from the same profile
        // plane. The result is a second tool of its own, added or removed after the first.
        if (kind == 2) tools.push_back(Turn(faces, axis.Reversed(), 0, v.Double("Angle2")));
    }
    const bool cut = IsCut(c);
    for (const TopoDS_Shape& tool : tools) {
        if (tool.IsNull()) return false;
        if (!(cut ? c.Remove(tool) : c.Add(tool))) return false;
    }
    return true;
}

} // namespace

namespace HsKernelSteps {

// Gives the smallest x, y, z followed by the largest, each moved outward by the margin: a span
// from 0 to 10 with a margin of 1 becomes about -1 to 11, as the kernel's box may already include
// a tolerance.
std::vector<double> Extent(const TopoDS_Shape& shape, double margin) {
    Bnd_Box bounds;
    BRepBndLib::Add(shape, bounds);
    // A shape without geometry gives six zeros and no margin, so a caller cannot tell it from a
    // box of no size at the origin.
    if (bounds.IsVoid()) return {0, 0, 0, 0, 0, 0};
    std::vector<double> e(6);
    bounds.Get(e[0], e[1], e[2], e[3], e[4], e[5]);
    for (int i = 0; i < 3; ++i) {
        e[size_t(i)] -= margin;
        e[size_t(i + 3)] += margin;
    }
    return e;
}

// Moves each face along the direction by the start distance and extrudes it from there by the
// length; a negative start is what makes a mid-plane extrusion. All prisms share one compound, and
// one failure gives a null shape for the whole set.
TopoDS_Shape Sweep(const std::vector<TopoDS_Face>& faces, const gp_Dir& dir, double from, double length) {
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const TopoDS_Face& face : faces) {
        gp_Trsf shift;
        shift.SetTranslation(gp_Vec(dir) * from);
        const TopoDS_Shape placed = BRepBuilderAPI_Transform(face, shift, true).Shape();
        BRepPrimAPI_MakePrism prism(placed, gp_Vec(dir) * length);
        if (!prism.IsDone()) return TopoDS_Shape();
        builder.Add(all, prism.Shape());
    }
    return all;
}

// Locators that find nothing, or find something other than a face, are skipped. The result can be
// shorter than the stored list, so its positions must not be matched with other lists kept per
// locator.
std::vector<TopoDS_Face> Faces(const HsStepContext& c, const std::string& key) {
    std::vector<TopoDS_Face> faces;
    for (const HsLocator& l : c.Values().Locators(key)) {
        const TopoDS_Shape s = c.Locate(l);
        if (!s.IsNull() && s.ShapeType() == TopAbs_FACE) faces.push_back(TopoDS::Face(s));
    }
    return faces;
}

} // namespace HsKernelSteps

namespace {

// Per direction: key1 for direction 1, key2 for the reverse one.
void PerDirectionKeys(std::vector<HsValueKey>& keys, const HsValueKey& key) {
    for (const char* d : {"1", "2"}) {
        HsValueKey k = key;
        k.key += d;
        keys.push_back(k);
    }
}

// The boss flag and the thin flag are the type's own.
std::vector<HsValueKey> ExtrudeKeys(bool boss, bool thin) {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, length = HsValueUnit::Length;
    std::vector<HsValueKey> keys;
    // One key per number, matching the names that GetFlag and PutFlag build.
    for (LONG flag = 1; flag <= 32; ++flag) {
        HsValueKey k{"Flag" + std::to_string(flag), K::Flag, none, {}, ""};
        if (flag == kvExtrudeSecondDirection) k.note = "a second direction (the reverse one)";
        // The single code ties this flag to the type: 1 for Boss and BossThin, 0 for Cut and
        // CutThin. The step itself goes by the type name and does not read the flag.
        if (flag == kvExtrudeParam4) k.codes = {LONG(boss)}, k.note = "boss (true) or cut";
        if (flag == kvExtrudeThin) k.codes = {LONG(thin)}, k.note = "thin";
        keys.push_back(k);
    }
    for (const char* flag : {"DirectionOption", "DraftFlag", "EndOptionA", "EndOptionB"})
        PerDirectionKeys(keys, {flag, K::Flag, none, {}, ""});
    PerDirectionKeys(keys, {"EndCondition", K::Code, none, HsCodeRange(0, 7),
                            "0 blind, 1 through all, 2 mid-plane, 3 up to vertex, 4 up to surface, 5 offset from "
                            "surface, 6 up to next, 7 up to body"});
    PerDirectionKeys(keys, {"Depth", K::Number, length, {}, "without Depth1 only a through-all extrusion changes the body"});
    PerDirectionKeys(keys, {"DraftAngle", K::Number, HsValueUnit::Angle, {}, ""});
    keys.push_back({"ThinType", K::Code, none, HsCodeRange(0, 3), "3: a thickness per side"});
    PerDirectionKeys(keys, {"ThinThickness", K::Number, length, {}, ""});
    keys.push_back({"Value" + std::to_string(kvExtrudeParam28), K::Number, length, {}, ""});
    keys.push_back({"Value" + std::to_string(kvExtrudeParam29), K::Number, length, {}, ""});
    keys.push_back({"Value" + std::to_string(kvExtrudeStartOffset), K::Number, length, {}, "the start offset"});
    keys.push_back({"StartCondition", K::Code, none, HsCodeRange(0, 3),
                    "0 sketch plane, 1 from an entity, 2 from a vertex, 3 offset"});
    keys.push_back({"StartReference", K::Reference, none, {}, ""});
    keys.push_back({"StartType", K::Code, none, {}, "the selection type of StartReference"});
    for (const char* d : {"1", "2"}) {
        keys.push_back({std::string("Reference") + d, K::Reference, none, {}, ""});
        keys.push_back({std::string("ReferenceType") + d, K::Code, none, {}, ""});
    }
    PerDirectionKeys(keys, {"EndReference", K::Reference, none, {}, ""});
    PerDirectionKeys(keys, {"EndKind", K::Code, none, {}, "the kind of EndReference"});
    keys.push_back({"MultiBody", K::Flag, none, {}, ""});
    keys.push_back({"MultiBodyCount", K::Code, none, {}, ""});
    keys.push_back({"ItemCount", K::Code, none, {}, ""});
    return keys;
}

// Declares the values of all four revolution types; boss and thin change nothing but the codes of
// Param2 and Thin.
std::vector<HsValueKey> RevolveKeys(bool boss, bool thin) {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None, angle = HsValueUnit::Angle;
    std::vector<HsValueKey> keys{
        {"Param1", K::Code, none, {0, 1, 2}, "1 turns half each way, 2 both ways (Angle2 the reverse one)"},
        {"Param2", K::Flag, none, {LONG(boss)}, "boss (true) or cut"},
        {"Thin", K::Flag, none, {LONG(thin)}, ""},
        {"Param5", K::Flag, none, {}, ""},
        {"Param6", K::Flag, none, {}, ""},
    };
    PerDirectionKeys(keys, {"Angle", K::Number, angle, {}, "without Angle1 a full turn"});
    keys.push_back({"ThinType", K::Code, none, HsCodeRange(0, 3), "3: a thickness per side"});
    PerDirectionKeys(keys, {"ThinThickness", K::Number, HsValueUnit::Length, {}, ""});
    keys.push_back({"AxisType", K::Code, none, {1, 5, 10}, "1 edge, 5 axis, 10 sketch line"});
    keys.push_back({"Axis", K::Reference, none, {}, "an edge, an axis or a sketch line"});
    // AxisOf reads this and AxisDirection. The Axis reference and AxisType serve the data view, so
    // changing them alone does not move the axis of the built shape.
    keys.push_back({"AxisOrigin", K::Numbers, HsValueUnit::Length, {}, "x, y, z of the axis the kernel turns about"});
    keys.push_back({"AxisDirection", K::Numbers, none, {}, "x, y, z; without it the z axis"});
    keys.push_back({"MultiBody", K::Flag, none, {}, ""});
    keys.push_back({"MultiBodyCount", K::Code, none, {}, ""});
    return keys;
}

} // namespace

// Ties each type name to its data view, keys, validation and build step. The names matter beyond
// the lookup, as IsCut and IsThin read them again during the build.
void HsDeclareExtrudeTypes() {
    for (const wchar_t* type : {L"Boss", L"BossThin", L"Cut", L"CutThin"}) {
        const std::wstring name = type;
        // A reverse search limited to position 0 is a prefix test, so this holds for Boss and
        // BossThin and for neither cut.
        const bool boss = name.rfind(L"Boss", 0) == 0, thin = name.find(L"Thin") != std::wstring::npos;
        HsFeatureTypes::Declare(type)
            .View<HsExtrudeView, IKvExtrudeData>()
            .Keys(ExtrudeKeys(boss, thin))
            .Validate([thin](const HsValues& v) { return ValidateExtrude(v, thin); })
            .Step(BuildExtrude);
    }
    // The revolutions share one validation, as no thin value is checked for them. Angle1 gets a
    // full turn by default, the same value BuildRevolve falls back to.
    for (const wchar_t* type : {L"Revolution", L"RevolutionThin", L"RevCut", L"RevCutThin"}) {
        const std::wstring name = type;
        const bool boss = name.rfind(L"Revolution", 0) == 0, thin = name.find(L"Thin") != std::wstring::npos;
        HsFeatureTypes::Declare(type)
            .View<HsRevolveView, IKvRevolveData>()
            .Keys(RevolveKeys(boss, thin))
            .Validate(ValidateRevolve)
            .Step(BuildRevolve)
            .Defaults({{"Angle1", kTwoPi}});
    }
}
