// The host's draft ("Draft") and rib ("Rib") types, with the values each declares; the
// rib's line is the first line of its first sub-feature's sketch.
#include <cmath>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>
#include <gp_Pln.hxx>

#include "host/DraftData.h"
#include "host/RibData.h"
#include "hostsim/HsSketch.h"
#include "hostsim/brep/HsBrepUtil.h"
#include "hostsim/types/HsListView.h"

namespace {

constexpr LONG kRefusedDraft = 24;

class HsDraftView : public HsListView<IKvDraftData> {
public:
    using HsListView::HsListView;
    HRESULT GetKind(LONG* k) override { return Get("Kind", k); }
    HRESULT GetKind3Option(SHORT* o) override { return GetShort("Kind3Option", o); }
    HRESULT PutKind3Option(SHORT o) override { return Put("Kind3Option", LONG(o)); }
    HRESULT GetKind1Flag(VARIANT_BOOL* f) override { return Get("Kind1Flag", f); }
    HRESULT GetOption(SHORT* o) override { return GetShort("Option", o); }
    HRESULT PutOption(SHORT o) override { return Put("Option", LONG(o)); }
    HRESULT GetFlag(VARIANT_BOOL* f) override { return Get("Flag", f); }
    HRESULT PutFlag(VARIANT_BOOL f) override { return Put("Flag", f); }
    HRESULT GetAngle(double* a) override { return Get("Angle", a); }
    HRESULT PutAngle(double a) override { return Put("Angle", a); }
    HRESULT AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) override {
        return GrantAccess(document, granted);
    }
    HRESULT ReleaseSelectionAccess() override { return ReleaseAccess(); }
    HRESULT GetFaceCount(SHORT* count) override { return ShortCount("Draft::GetFaceCount", "Faces", count); }
    HRESULT GetFaces(SHORT count, IDispatch** faces) override { return GetLocatedList("Faces", count, faces); }
    HRESULT GetNeutralReference(IDispatch** e) override { return GetOptionalLocated("NeutralReference", e); }
    HRESULT GetPartingReference(IDispatch** e) override { return GetOptionalLocated("PartingReference", e); }
    HRESULT GetEdgeCount(SHORT* count) override { return ShortCount("Draft::GetEdgeCount", "Edges", count); }
    HRESULT GetEdges(SHORT count, IDispatch** edges) override { return GetLocatedList("Edges", count, edges); }
    HRESULT GetEdgeOption(SHORT index, SHORT* option) override {
        HS_CHECK_OUT(option);
        HS_FAULT("Draft::GetEdgeOption");
        std::vector<LONG> options;
        Get("EdgeOptions", &options);
        if (index < 0 || size_t(index) >= options.size()) return E_INVALIDARG;
        *option = SHORT(options[size_t(index)]);
        return S_OK;
    }

private:
    HRESULT GetShort(const std::string& key, SHORT* out) const {
        HS_CHECK_OUT(out);
        LONG value = 0;
        HRESULT hr = Get(key, &value);
        if (SUCCEEDED(hr)) *out = SHORT(value);
        return hr;
    }
    HRESULT ShortCount(const char* op, const std::string& key, SHORT* count) const {
        HS_CHECK_OUT(count);
        LONG n = 0;
        HRESULT hr = GetSelectionCount(op, key, &n);
        if (SUCCEEDED(hr)) *count = SHORT(n);
        return hr;
    }
};

LONG ValidateDraft(const HsValues& v) {
    return v.Has("Angle") && std::fabs(v.Double("Angle")) >= M_PI / 2 ? kRefusedDraft : 0;
}

// Kind 0 tilts its faces about the neutral plane, pulling along the plane's normal;
// the other kinds leave the body as it is.
bool BuildDraft(HsStepContext& c) {
    const HsValues& v = c.Values();
    if (v.Long("Kind") != 0 || !c.HasShape() || !v.Has("NeutralReference")) return true;
    const TopoDS_Shape neutral = c.Locate(v.Locators("NeutralReference").front());
    if (neutral.IsNull() || neutral.ShapeType() != TopAbs_FACE) return true;
    BRepAdaptor_Surface surface(TopoDS::Face(neutral));
    if (surface.GetType() != GeomAbs_Plane) return false;
    const gp_Pln plane = surface.Plane();
    gp_Dir pull = plane.Axis().Direction();
    if (neutral.Orientation() == TopAbs_REVERSED) pull.Reverse();
    const std::vector<TopoDS_Face> faces = HsKernelSteps::Faces(c, "Faces");
    if (faces.empty()) return true;
    BRepOffsetAPI_DraftAngle draft(c.Shape());
    for (const TopoDS_Face& face : faces) {
        draft.Add(face, pull, v.Double("Angle"), plane);
        if (!draft.AddDone()) return false;
    }
    draft.Build();
    if (!draft.IsDone()) return false;
    c.History()->Apply(draft, c.Name());
    return true;
}

class HsRibView : public HsDataView<IKvRibData> {
public:
    using HsDataView::HsDataView;
    HRESULT GetFlag(LONG which, VARIANT_BOOL* f) override {
        return which < 1 || which > 5 ? E_INVALIDARG : Get("Flag" + std::to_string(which), f);
    }
    HRESULT PutFlag(LONG which, VARIANT_BOOL f) override {
        return which < 1 || which > 5 ? E_INVALIDARG : Put("Flag" + std::to_string(which), f);
    }
    HRESULT GetDraftAngle(double* a) override { return Get("DraftAngle", a); }
    HRESULT PutDraftAngle(double a) override { return Put("DraftAngle", a); }
    HRESULT GetThickness(double* t) override { return Get("Thickness", t); }
    HRESULT PutThickness(double t) override { return Put("Thickness", t); }
};

class HsRibView2 : public HsDataView<IKvRibData2> {
public:
    using HsDataView::HsDataView;
    HRESULT GetParam8(LONG* v) override { return Get("Param8", v); }
    HRESULT PutParam8(LONG v) override { return Put("Param8", v); }
    HRESULT GetParam9(LONG* v) override { return Get("Param9", v); }
    HRESULT PutParam9(LONG v) override { return Put("Param9", v); }
};

LONG ValidateRib(const HsValues& v) {
    return v.Has("Thickness") && v.Double("Thickness") <= 0 ? kRefusedDraft : 0;
}

// The slab of thickness t centred on the plane through a with the given normal, from
// a along `along` for length, across from a by from to to.
TopoDS_Shape Slab(const gp_Pnt& a, const gp_Dir& normal, const gp_Dir& along, double length, double from,
                  double to, double t) {
    const gp_Dir across = normal.Crossed(along);
    const gp_Pnt corner = a.Translated(gp_Vec(normal) * (-t / 2) + gp_Vec(across) * from);
    return BRepPrimAPI_MakeBox(gp_Ax2(corner, normal, along), length, to - from, t).Shape();
}

// How far across the wall's plane (from its line, in the wall's frame) the part's
// material in the slab reaches. Material the slab only touches counts: a rib flush
// with a face stands against it. False when the slab meets no material.
bool MaterialAcross(const TopoDS_Shape& body, const TopoDS_Shape& slab, const gp_Ax3& frame, double* from,
                    double* to) {
    BRepAlgoAPI_Common inside(body, slab);
    if (!inside.IsDone() || inside.HasErrors()) return false;
    TopoDS_Shape material = inside.Shape();
    if (!TopExp_Explorer(material, TopAbs_SOLID).More()) {
        BRepAlgoAPI_Section touching(body, slab);
        if (!touching.IsDone() || touching.HasErrors()) return false;
        material = touching.Shape();
    }
    gp_Trsf toFrame;
    toFrame.SetTransformation(frame);
    double m[6];
    if (!HsBrepUtil::TightBox(material.Moved(TopLoc_Location(toFrame)), m)) return false;
    *from = m[1];
    *to = m[4];
    return *to - *from > Precision::Confusion();
}

// A wall of the thickness across the sketch plane along the sketch's first line,
// reaching across the plane as far as the part's material in the wall's plane does:
// a rib in a shelled box stands as high as the walls round it, not as the box round
// the part. A rib whose plane meets no material fails, and so does one the kernel
// cannot add without losing material.
bool BuildRib(HsStepContext& c) {
    HsSketch* sketch = c.FirstSubSketch();
    if (!sketch || !c.HasShape()) return true;
    const HsCurveData* line = nullptr;
    for (const HsSketchCurve* curve : sketch->Curves())
        if (curve->Data().kind == kvSketchCurveLine && curve->Data().points.size() >= 2) {
            line = &curve->Data();
            break;
        }
    if (!line) return true;
    const double t = c.Values().Double("Thickness");
    if (t <= 0) return false;
    const gp_Pnt a = HsStepContext::ToModel(*sketch, line->points[0]);
    const gp_Pnt b = HsStepContext::ToModel(*sketch, line->points[1]);
    const double length = a.Distance(b);
    if (length < 1e-12) return false;
    const gp_Dir normal = HsStepContext::DirectionToModel(*sketch, {0, 0, 1});
    const gp_Dir along(gp_Vec(a, b));
    const TopoDS_Shape body = c.Shape();
    const std::vector<double> e = HsKernelSteps::Extent(body, 0.0);
    const double reach = 2 * std::hypot(e[3] - e[0], e[4] - e[1], e[5] - e[2]) + 1.0;
    // The part's material in the wall's plane along the line, and half the wall's
    // thickness past each end, so that the walls its ends meet count but nothing beyond
    // them (a post outside the wall a rib ends at).
    const gp_Pnt before = a.Translated(gp_Vec(along) * (-t / 2));
    const TopoDS_Shape plane = Slab(before, normal, along, length + t, -reach, reach, t);
    double from = 0, to = 0;
    if (!MaterialAcross(body, plane, gp_Ax3(a, normal, along), &from, &to)) return false;
    const double volume = HsBrepUtil::Volume(body);
    if (!c.Add(Slab(a, normal, along, length, from, to, t))) return false;
    // A rib only adds material.
    return HsBrepUtil::Volume(c.Shape()) >= volume * (1 - 1e-9);
}

std::vector<HsValueKey> DraftKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    return {
        {"Kind", K::Code, none, {0, 1, 2, 3},
         "0 neutral plane, 1 parting line, 2, 3 step draft; only kind 0 changes the body"},
        {"Kind3Option", K::Code, none, {}, ""},
        {"Kind1Flag", K::Flag, none, {}, ""},
        {"Option", K::Code, none, {}, ""},
        {"Flag", K::Flag, none, {}, ""},
        {"Angle", K::Number, HsValueUnit::Angle, {}, ""},
        {"Faces", K::Locators, none, {}, "the drafted faces"},
        {"NeutralReference", K::Reference, none, {}, "the neutral plane of kind 0 (a planar face)"},
        {"PartingReference", K::Reference, none, {}, "the reference of kinds 1 and 3"},
        {"Edges", K::Locators, none, {}, ""},
        {"EdgeOptions", K::Codes, none, {}, "one per edge"},
    };
}

std::vector<HsValueKey> RibKeys() {
    using K = HsValueKind;
    constexpr HsValueUnit none = HsValueUnit::None;
    std::vector<HsValueKey> keys;
    for (int flag = 1; flag <= 5; ++flag)
        keys.push_back({"Flag" + std::to_string(flag), K::Flag, none, {}, flag == 1 ? "draft" : ""});
    keys.push_back({"DraftAngle", K::Number, HsValueUnit::Angle, {}, ""});
    keys.push_back({"Thickness", K::Number, HsValueUnit::Length, {}, ""});
    keys.push_back({"Param8", K::Code, none, {}, ""});
    keys.push_back({"Param9", K::Code, none, {}, ""});
    return keys;
}

} // namespace

void HsDeclareDraftTypes() {
    HsFeatureTypes::Declare(L"Draft")
        .View<HsDraftView, IKvDraftData>()
        .Keys(DraftKeys())
        .Validate(ValidateDraft)
        .Step(BuildDraft);
    HsFeatureTypes::Declare(L"Rib")
        .View<HsRibView, IKvRibData>()
        .View<HsRibView2, IKvRibData2>()
        .Keys(RibKeys())
        .Validate(ValidateRib)
        .Step(BuildRib);
}
