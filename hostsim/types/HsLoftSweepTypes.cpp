// The host's lofts ("Blend", "BlendCut") and sweeps ("Sweep", "SweepCut").
//
// Their values are the keys each declares; guide curves of type 1 are edge locators
// (GuideEdges, in order), the others document objects (GuideEntities, in order).
//
// The steps build the solid through the profiles (closed back to the first when set
// and there are three or more) or along the path, then fuse it, or cut it for the
// cut types. Guide curves do not shape the solid.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <Standard_Failure.hxx>

#include "host/LoftData.h"
#include "host/SweepData.h"
#include "hostsim/rebuild/HsBrepStep.h"
#include "hostsim/types/HsEntityListView.h"

namespace {

// Loft and sweep features are kept as keyed values that views expose, validators check and steps
// turn into solids. Both views share HsGuidedView, which joins two separate guide curve lists into
// one numbered sequence. A loft step gathers an outer wire per profile sketch and skins them,
// while a sweep step carries a profile face along a wire made from the path sketch; FuseOrCut then
// adds or removes the result by the feature's type name. HsDeclareLoftSweepTypes registers each
// view, validator and step under a boss name and a cut name.
constexpr LONG kRefusedProfiles = 34;
// Returned for a thin feature whose needed thickness is not positive; ValidateThin serves both
// lofts and sweeps.
constexpr LONG kRefusedThickness = 35;

// Guide curve i: an edge (type 1) located by its own list, any other an object of the second list.
template <class I> class HsGuidedView : public HsEntityListView<I> {
public:
    using HsEntityListView<I>::HsEntityListView;

protected:
    // The count is read as a LONG and narrowed to the interface's SHORT only on success, so a
    // failure leaves the caller's value alone.
    HRESULT GuideCount(SHORT* count) const {
        if (!count) return E_POINTER;
        LONG n = 0;
        // A stored GuideCurveCount is reported in place of the length of GuideCurveTypes, so the
        // number given here can differ from the count that GuideTypes and GuideCurves accept.
        HRESULT hr = this->GetCount("GuideCurveCount", "GuideCurveTypes", &n);
        if (SUCCEEDED(hr)) *count = SHORT(n);
        return hr;
    }
    HRESULT GuideTypes(LONG count, LONG* types) const {
        if (!types) return E_POINTER;
        std::vector<LONG> list;
        HRESULT hr = this->Get("GuideCurveTypes", &list);
        if (FAILED(hr)) return hr;
        // Asking for fewer types than are stored is fine and gives the first ones. A negative
        // count is caught before the cast, which would turn it into a huge size.
        if (count < 0 || size_t(count) > list.size()) return E_INVALIDARG;
        std::copy(list.begin(), list.begin() + count, types);
        return S_OK;
    }
    HRESULT GuideCurves(LONG count, IDispatch** curves) const {
        std::vector<LONG> types;
        this->Get("GuideCurveTypes", &types);
        // The type list sets the limit, since it says which list each curve comes from; without
        // types, any count above zero is refused. The check also keeps the indexing below in
        // range.
        if (count > LONG(types.size())) return E_INVALIDARG;
        return this->HandOutEach(count, curves, [&](LONG i, IDispatch** out) {
            // Counts the edges before curve i, which gives its place in either list. With types 1,
            // 9, 1, curve 0 is GuideEdges 0, curve 1 is GuideEntities 1 - 1 = 0, and curve 2 is
            // GuideEdges 1. Both lists must therefore keep the order of GuideCurveTypes.
            LONG edges = 0;
            for (LONG k = 0; k < i; ++k)
                if (types[size_t(k)] == 1) ++edges;
            if (types[size_t(i)] == 1) return this->EntityAt("GuideEdges", edges, out);
            return this->EntityAt("GuideEntities", i - edges, out);
        });
    }
    HRESULT Thickness(VARIANT_BOOL direction, double* t) const {
        // Any nonzero direction means the first thickness, so VARIANT_TRUE (-1) and a plain 1 act
        // alike. SetThickness must keep the same choice, or a value would be written to one side
        // and read from the other.
        return this->Get(direction ? "Thickness1" : "Thickness2", t);
    }
    HRESULT SetThickness(VARIANT_BOOL direction, double t) {
        return this->Put(direction ? "Thickness1" : "Thickness2", t);
    }
    HRESULT Grant(IDispatch* document, VARIANT_BOOL* granted) { return this->GrantAccess(document, granted); }
};

// Properties with a getter alone, such as Boss, Thin or the angles, cannot be changed through this
// interface. The strings must match the keys in LoftKeys and GuidedKeys.
class HsLoftView : public HsGuidedView<IKvLoftData> {
public:
    using HsGuidedView::HsGuidedView;
    HRESULT GetBoss(VARIANT_BOOL* f) override { return Get("Boss", f); }
    HRESULT GetThin(VARIANT_BOOL* f) override { return Get("Thin", f); }
    HRESULT GetParam4(VARIANT_BOOL* f) override { return Get("Param4", f); }
    HRESULT PutParam4(VARIANT_BOOL f) override { return Put("Param4", f); }
    HRESULT GetClosed(VARIANT_BOOL* f) override { return Get("Closed", f); }
    HRESULT PutClosed(VARIANT_BOOL f) override { return Put("Closed", f); }
    HRESULT GetParam6(VARIANT_BOOL* f) override { return Get("Param6", f); }
    HRESULT PutParam6(VARIANT_BOOL f) override { return Put("Param6", f); }
    HRESULT GetThinType(SHORT* t) override { return GetShort("ThinType", t); }
    HRESULT PutThinType(SHORT t) override { return PutShort("ThinType", t); }
    HRESULT GetThickness(VARIANT_BOOL d, double* t) override { return Thickness(d, t); }
    HRESULT PutThickness(VARIANT_BOOL d, double t) override { return SetThickness(d, t); }
    HRESULT GetStartConstraint(SHORT* c) override { return GetShort("StartConstraint", c); }
    HRESULT PutStartConstraint(SHORT c) override { return PutShort("StartConstraint", c); }
    HRESULT GetStartConstraintFlag(VARIANT_BOOL* f) override { return Get("StartConstraintFlag", f); }
    HRESULT PutStartConstraintFlag(VARIANT_BOOL f) override { return Put("StartConstraintFlag", f); }
    HRESULT GetStartFactor(double* v) override { return Get("StartFactor", v); }
    HRESULT PutStartFactor(double v) override { return Put("StartFactor", v); }
    HRESULT GetEndConstraint(SHORT* c) override { return GetShort("EndConstraint", c); }
    HRESULT PutEndConstraint(SHORT c) override { return PutShort("EndConstraint", c); }
    HRESULT GetEndConstraintFlag(VARIANT_BOOL* f) override { return Get("EndConstraintFlag", f); }
    HRESULT PutEndConstraintFlag(VARIANT_BOOL f) override { return Put("EndConstraintFlag", f); }
    HRESULT GetEndFactor(double* v) override { return Get("EndFactor", v); }
    HRESULT PutEndFactor(double v) override { return Put("EndFactor", v); }
    HRESULT GetStartOption(VARIANT_BOOL* f) override { return Get("StartOption", f); }
    HRESULT GetEndOption(VARIANT_BOOL* f) override { return Get("EndOption", f); }
    HRESULT GetStartAngle(double* v) override { return Get("StartAngle", v); }
    HRESULT GetEndAngle(double* v) override { return Get("EndAngle", v); }
    HRESULT GetStartAngleFlag(VARIANT_BOOL* f) override { return Get("StartAngleFlag", f); }
    HRESULT GetEndAngleFlag(VARIANT_BOOL* f) override { return Get("EndAngleFlag", f); }
    HRESULT GetProfileCount(SHORT* count) override {
        if (!count) return E_POINTER;
        LONG n = 0;
        // As with guide curves, a stored ProfileCount is reported before the length of Profiles;
        // BuildLoft goes by the list itself.
        HRESULT hr = GetCount("ProfileCount", "Profiles", &n);
        if (SUCCEEDED(hr)) *count = SHORT(n);
        return hr;
    }
    HRESULT GetGuideCurveCount(SHORT* count) override { return GuideCount(count); }
    HRESULT GetGuideCurveConstraint(SHORT index, SHORT* code) override {
        HS_CHECK_OUT(code);
        HS_FAULT("Blend::GetGuideCurveConstraint");
        std::vector<LONG> codes;
        Get("GuideCurveConstraints", &codes);
        // The index counts from 1: index 1 reads codes[0], and 0 or anything past the end is
        // refused. The lower bound is tested first because a negative index would become huge in
        // the cast.
        if (index < 1 || size_t(index) > codes.size()) return E_INVALIDARG;
        *code = SHORT(codes[size_t(index) - 1]);
        return S_OK;
    }
    HRESULT GetGuideCurveTypes(LONG count, LONG* types) override { return GuideTypes(count, types); }
    HRESULT GetGuideCurveMode(LONG* code) override { return Get("GuideCurveMode", code); }
    HRESULT GetProfiles(LONG count, IDispatch** profiles) override { return HandOut("Profiles", count, profiles); }
    HRESULT GetGuideCurves(LONG count, IDispatch** curves) override { return GuideCurves(count, curves); }
    HRESULT GetStartReference(IDispatch** o) override { return OneEntity("StartReference", o); }
    HRESULT GetEndReference(IDispatch** o) override { return OneEntity("EndReference", o); }
    HRESULT GetReferenceEntity(IDispatch** o) override { return OneEntity("ReferenceEntity", o); }
    HRESULT GetReferenceNumber(double* v) override { return Get("ReferenceNumber", v); }
    HRESULT GetBodyOptionFlag(VARIANT_BOOL* f) override { return Get("BodyOptionFlag", f); }
    HRESULT GetBodyOptionCount(LONG* c) override { return Get("BodyOptionCount", c); }
    // The second object is accepted to fit the interface but not used; access depends on the
    // document alone.
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return Grant(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

// Shares the guide curve and thickness handling with the loft view, but holds a single profile and
// a single path where a loft has a list of profiles.
class HsSweepView : public HsGuidedView<IKvSweepData> {
public:
    using HsGuidedView::HsGuidedView;
    HRESULT GetGuideCurveCount(SHORT* count) override { return GuideCount(count); }
    HRESULT GetControlCode(SHORT* c) override { return GetShort("ControlCode", c); }
    HRESULT PutControlCode(SHORT c) override { return PutShort("ControlCode", c); }
    HRESULT GetControlAngle(double* v) override { return Get("ControlAngle", v); }
    HRESULT GetParam4(VARIANT_BOOL* f) override { return Get("Param4", f); }
    HRESULT PutParam4(VARIANT_BOOL f) override { return Put("Param4", f); }
    HRESULT GetParam5(VARIANT_BOOL* f) override { return Get("Param5", f); }
    HRESULT PutParam5(VARIANT_BOOL f) override { return Put("Param5", f); }
    HRESULT GetStartConstraint(SHORT* c) override { return GetShort("StartConstraint", c); }
    HRESULT PutStartConstraint(SHORT c) override { return PutShort("StartConstraint", c); }
    HRESULT GetEndConstraint(SHORT* c) override { return GetShort("EndConstraint", c); }
    HRESULT PutEndConstraint(SHORT c) override { return PutShort("EndConstraint", c); }
    HRESULT GetThin(VARIANT_BOOL* f) override { return Get("Thin", f); }
    HRESULT GetThinType(SHORT* t) override { return GetShort("ThinType", t); }
    HRESULT PutThinType(SHORT t) override { return PutShort("ThinType", t); }
    HRESULT GetThickness(VARIANT_BOOL d, double* t) override { return Thickness(d, t); }
    HRESULT PutThickness(VARIANT_BOOL d, double t) override { return SetThickness(d, t); }
    HRESULT GetParam12(VARIANT_BOOL* f) override { return Get("Param12", f); }
    HRESULT GetParam14(VARIANT_BOOL* f) override { return Get("Param14", f); }
    HRESULT PutParam14(VARIANT_BOOL f) override { return Put("Param14", f); }
    HRESULT GetParam15(VARIANT_BOOL* f) override { return Get("Param15", f); }
    HRESULT PutParam15(VARIANT_BOOL f) override { return Put("Param15", f); }
    HRESULT GetParam17(LONG* c) override { return Get("Param17", c); }
    HRESULT GetParam21(VARIANT_BOOL* f) override { return Get("Param21", f); }
    HRESULT GetParam22(LONG* c) override { return Get("Param22", c); }
    HRESULT GetProfile(IDispatch** o) override { return OneEntity("Profile", o); }
    HRESULT GetPath(IDispatch** o) override { return OneEntity("Path", o); }
    HRESULT GetGuideCurveTypes(LONG count, LONG* types) override { return GuideTypes(count, types); }
    HRESULT GetGuideCurves(LONG count, IDispatch** curves) override { return GuideCurves(count, curves); }
    HRESULT GetStartReference(IDispatch** o) override { return OneEntity("StartReference", o); }
    HRESULT GetEndReference(IDispatch** o) override { return OneEntity("EndReference", o); }
    HRESULT GetParam22Reference(LONG* kind, IDispatch** o) override {
        // Only `kind` is tested here, and it is written before the object is fetched, so a caller
        // may find it set even when the call then fails.
        if (!kind) return E_POINTER;
        *kind = Definition().Values().Long("Param22ReferenceKind");
        return OneEntity("Param22Reference", o);
    }
    HRESULT GetBodyOptionFlag(VARIANT_BOOL* f) override { return Get("BodyOptionFlag", f); }
    HRESULT GetBodyOptionCount(LONG* c) override { return Get("BodyOptionCount", c); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return Grant(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
};

LONG ValidateThin(const HsValues& v) {
    // Thicknesses of a feature that is not thin are not looked at, so leftover zeros do not block
    // it.
    if (!v.Bool("Thin")) return 0;
    if (v.Double("Thickness1") <= 0) return kRefusedThickness;
    // Only thin type 3 has a thickness per side. Thicknesses 0.002 and 0 pass for type 0 but are
    // refused with 35 for type 3.
    if (v.Long("ThinType") == 3 && v.Double("Thickness2") <= 0) return kRefusedThickness;
    return 0;
}

size_t ProfileCountOf(const HsValues& v) {
    const HsValue* p = v.Find("Profiles");
    // get_if gives null for a value of another kind instead of throwing, so an absent value and
    // one that is not a list both count as no profiles.
    const auto* list = p ? std::get_if<std::vector<IDispatch*>>(p) : nullptr;
    return list ? list->size() : 0;
}

LONG ValidateLoft(const HsValues& v) {
    // The profile count is judged first, so a loft with one profile and a bad thickness reports
    // 34, not 35.
    return ProfileCountOf(v) < 2 ? kRefusedProfiles : ValidateThin(v);
}

// The outer wire of a sketch feature's first closed profile; null when none.
TopoDS_Wire ProfileWire(IDispatch* sketchFeature) {
    const HsSketch* sketch = HsSketchOfFeature(sketchFeature);
    if (!sketch) return TopoDS_Wire();
    const std::vector<TopoDS_Face> faces = HsStepContext::ProfileFaces(*sketch);
    // Only the first face is used, and only its outer boundary: holes inside a profile do not
    // carry into the loft.
    return faces.empty() ? TopoDS_Wire() : BRepTools::OuterWire(faces.front());
}

bool FuseOrCut(HsStepContext& c, const TopoDS_Shape& tool, bool cut) {
    return cut ? c.Remove(tool) : c.Add(tool);
}

bool BuildLoft(HsStepContext& c) {
    const HsValues& v = c.Values();
    const HsValue* p = v.Find("Profiles");
    const auto* profiles = p ? std::get_if<std::vector<IDispatch*>>(p) : nullptr;
    // The same limit as in ValidateLoft, tested again because the list is about to be used
    // directly.
    if (!profiles || profiles->size() < 2) return false;
    std::vector<TopoDS_Wire> wires;
    for (IDispatch* profile : *profiles) {
        const TopoDS_Wire wire = ProfileWire(profile);
        // One profile without a closed outline fails the whole loft; leaving it out would quietly
        // join its neighbours into a different shape.
        if (wire.IsNull()) return false;
        wires.push_back(wire);
    }
    // Repeating the first wire closes the loft: profiles A, B, C become the sections A, B, C, A.
    // With two profiles the flag has no effect, as A, B, A would only run back over itself.
    if (v.Bool("Closed") && wires.size() > 2) wires.push_back(wires.front());
    // The first argument asks for a solid rather than a shell, which FuseOrCut needs; the second
    // asks for ruled faces, so the loft runs straight from section to section instead of being
    // smoothed through them.
    BRepOffsetAPI_ThruSections loft(true, true);
    for (const TopoDS_Wire& w : wires)
        loft.AddWire(w);
    // The kernel can report failure by an exception or through IsDone. Both become a plain false
    // here, before the context's shape has been touched.
    try {
        loft.Build();
    } catch (const Standard_Failure&) {
        return false;
    }
    if (!loft.IsDone()) return false;
    // One step serves both type names, and the name alone decides between adding and cutting; the
    // stored Boss flag is not consulted.
    return FuseOrCut(c, loft.Shape(), c.Feature().TypeName() == L"BlendCut");
}

// The path sketch's lines, in sketch order, as one model-space wire.
TopoDS_Wire PathWire(IDispatch* sketchFeature) {
    const HsSketch* sketch = HsSketchOfFeature(sketchFeature);
    if (!sketch) return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire;
    // The order of the sketch matters: each edge added must touch the wire built so far, so the
    // lines have to follow one another as a chain.
    for (const HsSketchCurve* curve : sketch->Curves()) {
        const HsCurveData& d = curve->Data();
        // Arcs and other curves are passed over, not approximated. If one sits between two lines,
        // the next line no longer meets the wire and the path fails below.
        if (d.kind != kvSketchCurveLine || d.points.size() < 2) continue;
        const gp_Pnt a = HsStepContext::ToModel(*sketch, d.points[0]);
        const gp_Pnt b = HsStepContext::ToModel(*sketch, d.points[1]);
        // No edge can be made from two coincident points, and asking for it would throw, so such a
        // line is dropped; it adds nothing to the path.
        if (a.Distance(b) < 1e-12) continue;
        wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
        // The wire stops being done as soon as an edge does not connect. Returning a null wire
        // here makes BuildSweep fail instead of sweeping along part of the path.
        if (!wire.IsDone()) return TopoDS_Wire();
    }
    // A sketch without usable lines never gives the builder an edge, so it is not done and the
    // result is null.
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

bool BuildSweep(HsStepContext& c) {
    const HsValues& v = c.Values();
    const HsValue* profileValue = v.Find("Profile");
    const HsValue* pathValue = v.Find("Path");
    // get_if yields a pointer to the stored object pointer, null when the value is absent or of
    // another kind. Sweeps are validated for thickness only, so a missing profile or path is first
    // noticed here.
    IDispatch* const* profile = profileValue ? std::get_if<IDispatch*>(profileValue) : nullptr;
    IDispatch* const* path = pathValue ? std::get_if<IDispatch*>(pathValue) : nullptr;
    if (!profile || !path) return false;
    const HsSketch* sketch = HsSketchOfFeature(*profile);
    // A missing sketch gives an empty list, so the single test below covers both no sketch and no
    // closed profile.
    const std::vector<TopoDS_Face> faces = sketch ? HsStepContext::ProfileFaces(*sketch) : std::vector<TopoDS_Face>();
    const TopoDS_Wire spine = PathWire(*path);
    if (faces.empty() || spine.IsNull()) return false;
    TopoDS_Shape solid;
    try {
        // Sweeping a face gives a solid, where a bare wire would give only a shell. Unlike a loft,
        // the sweep takes the whole face, inner boundaries included, so a ring-shaped profile
        // makes a tube. Only the first face is swept.
        BRepOffsetAPI_MakePipe pipe(spine, faces.front());
        pipe.Build();
        if (!pipe.IsDone()) return false;
        solid = pipe.Shape();
    } catch (const Standard_Failure&) {
        return false;
    }
    // Reached only with a finished pipe, so a kernel failure above leaves the part as it was.
    return FuseOrCut(c, solid, c.Feature().TypeName() == L"SweepCut");
}

using K = HsValueKind;
constexpr HsValueUnit kNone = HsValueUnit::None;

// What lofts and sweeps both keep, after the type's own.
std::vector<HsValueKey> GuidedKeys(std::vector<HsValueKey> own) {
    // Keys used by HsGuidedView and ValidateThin belong in this list, so that both families
    // declare them alike.
    const std::vector<HsValueKey> shared{
        HsFlagKey("Thin"),
        {"ThinType", K::Code, kNone, HsCodeRange(0, 3), "3: a thickness per side"},
        {"Thickness1", K::Number, HsValueUnit::Length, {}, "of a thin one"},
        {"Thickness2", K::Number, HsValueUnit::Length, {}, "of thin type 3"},
        {"StartReference", K::Object, kNone, {}, ""},
        {"EndReference", K::Object, kNone, {}, ""},
        HsFlagKey("BodyOptionFlag"),
        HsCodeKey("BodyOptionCount"),
        {"GuideCurveTypes", K::Codes, kNone, {}, "a selection type per guide curve (1 an edge)"},
        {"GuideEdges", K::Locators, kNone, {}, "the guide curves of type 1, in order"},
        {"GuideEntities", K::Object, kNone, {}, "the other guide curves, in order"},
        HsCodeKey("GuideCurveCount", "reported instead of the count of GuideCurveTypes"),
    };
    // The type's own keys come first and the shared ones follow; `own` is taken by value, so it
    // can be extended and returned.
    own.insert(own.end(), shared.begin(), shared.end());
    return own;
}

// `boss` fixes the one code listed for the Boss flag: 1 for "Blend" and 0 for "BlendCut".
std::vector<HsValueKey> LoftKeys(bool boss) {
    return GuidedKeys({
        {"Boss", K::Flag, kNone, {LONG(boss)}, "boss (true) or cut"},
        {"StartConstraint", K::Code, kNone, HsCodeRange(0, 4), ""},
        {"EndConstraint", K::Code, kNone, HsCodeRange(0, 4), ""},
        HsFlagKey("Param4"),
        HsFlagKey("Closed", "closed back to the first profile (three or more)"),
        HsFlagKey("Param6"),
        HsFlagKey("StartConstraintFlag"),
        {"StartFactor", K::Number, kNone, {}, ""},
        HsFlagKey("EndConstraintFlag"),
        {"EndFactor", K::Number, kNone, {}, ""},
        HsFlagKey("StartOption"),
        HsFlagKey("EndOption"),
        {"StartAngle", K::Number, HsValueUnit::Angle, {}, ""},
        {"EndAngle", K::Number, HsValueUnit::Angle, {}, ""},
        HsFlagKey("StartAngleFlag"),
        HsFlagKey("EndAngleFlag"),
        {"Profiles", K::Object, kNone, {}, "the profile sketch features, in order (two or more)"},
        HsCodeKey("ProfileCount", "reported instead of the count of Profiles"),
        {"GuideCurveConstraints", K::Codes, kNone, {}, "one per guide curve"},
        HsCodeKey("GuideCurveMode"),
        {"ReferenceEntity", K::Object, kNone, {}, ""},
        {"ReferenceNumber", K::Number, kNone, {}, ""},
    });
}

// Thin, guide curve and end reference keys come from GuidedKeys; listing one here as well would
// declare it twice.
std::vector<HsValueKey> SweepKeys() {
    return GuidedKeys({
        {"ControlCode", K::Code, kNone, {0, 1, 2, 3, 8, 9}, "the orientation; 8 and 9 with ControlAngle"},
        {"ControlAngle", K::Number, HsValueUnit::Angle, {}, ""},
        HsCodeKey("StartConstraint"),
        HsCodeKey("EndConstraint"),
        HsFlagKey("Param4"),
        HsFlagKey("Param5"),
        HsFlagKey("Param12"),
        HsFlagKey("Param14"),
        HsFlagKey("Param15"),
        HsCodeKey("Param17"),
        HsFlagKey("Param21"),
        HsCodeKey("Param22"),
        HsCodeKey("Param22ReferenceKind"),
        {"Param22Reference", K::Object, kNone, {}, "the reference of Param22"},
        {"Profile", K::Object, kNone, {}, "the profile sketch feature"},
        {"Path", K::Object, kNone, {}, "the path sketch feature (its lines joined end to end)"},
    });
}

} // namespace

void HsDeclareLoftSweepTypes() {
    // Both names share view, validator and step; only the Boss code differs. The name is wrapped
    // in a wstring so that its text is compared, not its address. Profiles starts as an empty
    // list, which ValidateLoft refuses until two are given.
    for (const wchar_t* name : {L"Blend", L"BlendCut"})
        HsFeatureTypes::Declare(name)
            .View<HsLoftView, IKvLoftData>()
            .Keys(LoftKeys(std::wstring(name) == L"Blend"))
            .Validate(ValidateLoft)
            .Step(BuildLoft)
            .Defaults({{"Profiles", std::vector<IDispatch*>()}, {"GuideEntities", std::vector<IDispatch*>()}});
    // Only GuideEntities gets a default. Profile and Path start without one, and BuildSweep
    // returns false while either is absent.
    for (const wchar_t* name : {L"Sweep", L"SweepCut"})
        HsFeatureTypes::Declare(name)
            .View<HsSweepView, IKvSweepData>()
            .Keys(SweepKeys())
            .Validate(ValidateThin)
            .Step(BuildSweep)
            .Defaults({{"GuideEntities", std::vector<IDispatch*>()}});
}
