// Sketches and reference geometry of the simulated host.
//
// A sketch is the specific object of its sketch feature ("ProfileFeature",
// "3DProfileFeature") and owns its points and curves. A curve answers the
// interface of its kind only. Edges (kind-4 curves, reference-curve segments) are
// B-rep entities owned by the part's geometry; they are kept without a reference.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/BrepInterfaces.h"
#include "host/kvhost.h"
#include "host/ExtrudeData.h"
#include "hostsim/HsMath.h"
#include "hostsim/HsObject.h"

class HsFeature;
class HsSketch;

class HsSketchPoint : public HsComObject<ISketchPoint, IKvEntity> {
public:
    // sketch: the sketch the point belongs to (null for a loose point).
    explicit HsSketchPoint(const std::array<double, 3>& xyz, HsSketch* sketch = nullptr)
        : HsComObject("SketchPoint"), p_(xyz), sketch_(sketch) {}
    HRESULT GetCoords(double* xyz) override;
    HRESULT GetSketch(ISketch** sketch) override;
    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;
    const std::array<double, 3>& Coords() const { return p_; }

private:
    std::array<double, 3> p_;
    HsSketch* sketch_;
};

// Values of a curve by kind: the points (in the order of the kind's point
// queries), and for an arc the radius, direction, closed flag and normal.
struct HsCurveData {
    LONG kind = kvSketchCurveLine;
    std::vector<std::array<double, 3>> points;
    double radius = 0.0;
    LONG direction = 1;
    LONG closed = 0;
    std::array<double, 3> normal{0, 0, 1};
    std::vector<IEdge*> edges; // kind 4
};

class HsSketchCurve : public HsComObject<IKvSketchCurve, IKvSketchLine, IKvSketchArc, IKvSketchEllipse,
                                         IKvSketchSpline, IKvSketchEdgeCurve, IKvSketchParabola> {
public:
    HsSketchCurve(HsFeature* owner, HsCurveData data, HsSketch* sketch = nullptr);
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT GetKind(LONG* kind) override;
    HRESULT GetOwner(IDispatch** owner) override;
    // Point queries of all kinds; each answers the point of its slot.
    HRESULT GetStartPoint(ISketchPoint** point) override;
    HRESULT GetEndPoint(ISketchPoint** point) override;
    HRESULT GetCenterPoint(ISketchPoint** point) override;
    HRESULT GetRadius(double* radius) override;
    HRESULT GetDirection(LONG* direction) override;
    HRESULT GetClosed(LONG* closed) override;
    HRESULT GetNormal(double* xyz) override;
    HRESULT GetMajorPoint(ISketchPoint** point) override;
    HRESULT GetMinorPoint(ISketchPoint** point) override;
    HRESULT EnumPoints(IKvEnumSketchPoints** points) override;
    HRESULT EnumEdges(IEnumEdges** edges) override;
    HRESULT GetFocalPoint(ISketchPoint** point) override;
    HRESULT GetApexPoint(ISketchPoint** point) override;

    const HsCurveData& Data() const { return data_; }

private:
    HRESULT PointAt(const char* op, int slot, ISketchPoint** point);
    HsFeature* owner_;
    HsCurveData data_;
    std::vector<HsOwned<HsSketchPoint>> points_;
};

class HsSketch : public HsComObject<ISketch, IKvEntity, IKvSketchQuery> {
public:
    explicit HsSketch(HsFeature* feature);
    std::string AuditLabel() const override;
    HRESULT GetSketchKind(SHORT* kind) override;
    HRESULT GetEntityCount(LONG kind, LONG* count) override;
    HRESULT GetEntityData(LONG kind, LONG capacity, double* values, LONG* filled) override;
    HRESULT EnumCurves(IKvEnumSketchCurves** curves) override;
    HRESULT EnumProfileCurves(IKvEnumSketchCurves** curves) override;
    HRESULT GetPointCount(LONG* count) override;
    HRESULT EnumPoints(IKvEnumSketchPoints** points) override;
    HRESULT GetTransform(LONG form, LONG capacity, double* values) override;
    HRESULT GetFeature(IFeature** feature) override;
    HRESULT GetItemCounts(LONG kind, LONG* first, LONG* second, LONG* third) override;
    // The further query an extrusion asks of its profile: S_FALSE and null without an object.
    HRESULT GetQueryObject(IDispatch** object) override;
    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;

    // ---- For fixtures and tests ----
    void SetKind(SHORT kind) { kind_ = kind; }
    // Counts of an item kind; a kind never set counts 0, 0, 0.
    void SetItemCounts(LONG kind, const std::array<LONG, 3>& counts) { itemCounts_[kind] = counts; }
    // The object the further query answers (an entity the document owns), or null.
    void SetQueryObject(IDispatch* object) { queryObject_ = object; }
    // Entity data of a kind, stride values per entity (see KvSketchDataStride).
    void SetEntityData(LONG kind, std::vector<double> values) { data_[kind] = std::move(values); }
    HsSketchPoint* AddPoint(const std::array<double, 3>& xyz);
    HsSketchCurve* AddCurve(HsCurveData data);
    std::vector<HsSketchCurve*> Curves() const;
    std::vector<HsSketchPoint*> Points() const;
    // The same read in place, for readers that only look (a rebuild reads every sketch).
    template <class Fn> void ForEachCurve(Fn&& fn) const {
        for (const auto& c : curves_)
            fn(*c);
    }
    template <class Fn> void ForEachPoint(Fn&& fn) const {
        for (const auto& p : points_)
            fn(*p);
    }
    // Profile order as indexes into the curves; creation order when never set.
    void SetProfileOrder(std::vector<size_t> order) { profileOrder_ = std::move(order); }
    // Model-to-sketch placement.
    void SetTransform(const HsXform& x) { transform_ = x; }
    const HsXform& Transform() const { return transform_; }

private:
    HsFeature* feature_;
    std::string label_; // the feature's name when made, for audit reports
    SHORT kind_ = 0;
    std::map<LONG, std::vector<double>> data_;
    std::map<LONG, std::array<LONG, 3>> itemCounts_;
    std::vector<HsOwned<HsSketchPoint>> points_;
    std::vector<HsOwned<HsSketchCurve>> curves_;
    std::vector<size_t> profileOrder_;
    HsXform transform_;
    IDispatch* queryObject_ = nullptr;
};

// Enumeration over items the host owns; items are handed out with a reference.
template <class Enum, class Item, class Impl> class HsEnumerator : public HsComObject<Enum> {
public:
    explicit HsEnumerator(std::vector<Impl*> items)
        : HsComObject<Enum>("Enumerator"), items_(std::move(items)) {}
    HRESULT Next(ULONG count, Item** out, ULONG* fetched) override {
        if (!out) return E_POINTER;
        ULONG n = 0;
        while (n < count && next_ < items_.size())
            out[n++] = items_[next_++]->template Hand<Item>();
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }

private:
    std::vector<Impl*> items_;
    size_t next_ = 0;
};
using HsEnumSketchCurves = HsEnumerator<IKvEnumSketchCurves, IKvSketchCurve, HsSketchCurve>;
using HsEnumSketchPoints = HsEnumerator<IKvEnumSketchPoints, ISketchPoint, HsSketchPoint>;

// A reference plane (9 values: origin, normal, in-plane direction) or axis (6
// values: two points) with its name.
template <class I, size_t N, LONG SelectionType>
class HsRefGeometry : public HsComObject<I, IKvEntity, IKvNamedEntity> {
public:
    HsRefGeometry(std::wstring name, const std::array<double, N>& geometry)
        : HsComObject<I, IKvEntity, IKvNamedEntity>(SelectionType == kvSelRefPlane ? "RefPlane" : "RefAxis"),
          name_(std::move(name)), g_(geometry) {}
    HRESULT GetGeometry(LONG capacity, double* values) override {
        HS_CHECK_OUT(values);
        if (capacity < LONG(N)) return E_INVALIDARG;
        HS_FAULT(SelectionType == kvSelRefPlane ? "IRefPlane::GetGeometry" : "IRefAxis::GetGeometry");
        std::copy(g_.begin(), g_.end(), values);
        return S_OK;
    }
    HRESULT GetName(BSTR* name) override {
        HS_CHECK_OUT(name);
        HS_FAULT("IKvNamedEntity::GetName");
        *name = SysAllocString(name_.c_str());
        return S_OK;
    }
    HRESULT GetSelectionType(LONG* type) override {
        HS_CHECK_OUT(type);
        *type = SelectionType;
        return S_OK;
    }
    HRESULT GetDescription(BSTR* text) override {
        HS_CHECK_OUT(text);
        *text = SysAllocString(SelectionType == kvSelRefPlane ? L"Plane" : L"Axis");
        return S_OK;
    }
    // Reference geometry is selected through its feature.
    HRESULT SelectEntity(VARIANT_BOOL, VARIANT_BOOL* done) override {
        HS_CHECK_OUT(done);
        *done = 0;
        return S_OK;
    }

private:
    std::wstring name_;
    std::array<double, N> g_;
};
using HsRefPlane = HsRefGeometry<IRefPlane, 9, kvSelRefPlane>;
using HsRefAxis = HsRefGeometry<IRefAxis, 6, kvSelRefAxis>;

struct HsClosureData {
    double startWeight = 0.0, endWeight = 0.0;
    SHORT closed = 0, periodic = 0, reversed = 0;
};

// Also the specific object of a curve feature, with its closure data. Its segments stay
// valid through the rebuilds of their part while the curve lasts.
class HsReferenceCurve : public HsComObject<IReferenceCurve, IKvEntity, IKvCurveFeature> {
public:
    explicit HsReferenceCurve(std::vector<IEdge*> segments);
    HRESULT GetSegmentCount(LONG* count) override;
    HRESULT GetFirstSegment(IEdge** segment) override;
    HRESULT GetNextSegment(IEdge* after, IEdge** segment) override;
    HRESULT GetClosureData(double* startWeight, double* endWeight, SHORT* closed, SHORT* periodic,
                           SHORT* reversed) override;
    HRESULT GetSelectionType(LONG* type) override;
    HRESULT GetDescription(BSTR* text) override;
    HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) override;

    void SetClosure(const HsClosureData& closure) { closure_ = closure; }

private:
    std::vector<IEdge*> segments_;
    std::vector<std::shared_ptr<const void>> keep_; // HsBrepKeepEntity of each segment
    HsClosureData closure_;
};

class HsTextFormat : public HsComObject<ITextFormat> {
public:
    HsTextFormat();
    HRESULT GetShort(LONG property, SHORT* value) override;
    HRESULT GetLong(LONG property, LONG* value) override;
    HRESULT GetDouble(LONG property, double* value) override;
    HRESULT GetText(LONG property, BSTR* value) override;

    std::map<LONG, SHORT> shorts;
    std::map<LONG, LONG> longs;
    std::map<LONG, double> doubles;
    std::map<LONG, std::wstring> texts;
};
