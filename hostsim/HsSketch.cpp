/*
 * Answers the host's COM-style queries on sketches, their points and curves, reference curves and
 * text formats from values that fixtures put in beforehand. A sketch owns its points and curves,
 * and a curve makes its own point objects from its data, which the point queries find through a
 * table indexed by curve kind. Methods generally check the output pointer, then pass a named fault
 * point, then write the result, so a fault leaves the stored state alone. Enumerations work on a
 * list of plain pointers taken at the time of the call, and objects gain a reference when handed
 * out.
 */
#include "hostsim/HsSketch.h"

#include <algorithm>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/brep/HsBrep.h"
#include "hostsim/brep/HsBrepEnum.h"

// Gives the caller a newly allocated string, which the caller frees with SysFreeString.
static HRESULT DescriptionOut(const wchar_t* text, BSTR* out) {
    HS_CHECK_OUT(out);
    *out = SysAllocString(text);
    return S_OK;
}

// Entities not in a feature tree are selected as they are, without a document.
static HRESULT NotSelectable(VARIANT_BOOL* done) {
    // The refusal is told through done being 0 while the call itself succeeds, so callers have to
    // look at both.
    HS_CHECK_OUT(done);
    *done = 0;
    return S_OK;
}

// ---- HsSketchPoint ----

HRESULT HsSketchPoint::GetCoords(double* xyz) {
    HS_CHECK_OUT(xyz);
    HS_FAULT("ISketchPoint::GetCoords");
    // Writes three doubles, so the caller's buffer must have room for x, y and z.
    std::copy(p_.begin(), p_.end(), xyz);
    return S_OK;
}

HRESULT HsSketchPoint::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    *type = kvSelSketchPoint;
    return S_OK;
}

HRESULT HsSketchPoint::GetDescription(BSTR* text) {
    return DescriptionOut(L"Sketch point", text);
}
HRESULT HsSketchPoint::SelectEntity(VARIANT_BOOL, VARIANT_BOOL* done) {
    return NotSelectable(done);
}

// ---- HsSketchCurve ----

// Points per kind, and which slot each point query reads (-1: the kind has no such point).
namespace {
// Each member is an index into a curve's points_, used through a pointer to member so that one
// lookup serves all the point queries.
struct Slots {
    int start, end, center, major, minor, focal, apex;
};
// The row number is the curve kind, and the numbers in a row fix the order in which
// HsCurveData::points must be filled. An arc's points are centre, start, end: its row has start 1,
// end 2 and center 0. A new kind needs a row here, an entry in kKindIid and a wider range in both
// SlotOf and QueryInterface.
const Slots kSlots[] = {
    {0, 1, -1, -1, -1, -1, -1},   // line
    {1, 2, 0, -1, -1, -1, -1},    // arc: centre, start, end
    {3, 4, 0, 1, 2, -1, -1},      // ellipse: centre, major, minor, start, end
    {-1, -1, -1, -1, -1, -1, -1}, // spline: points by enumeration
    {-1, -1, -1, -1, -1, -1, -1}, // edges
    {2, 3, -1, -1, -1, 0, 1},     // parabola: focal, apex, start, end
};
// Indexed by kind in the same order as kSlots, as QueryInterface compares the index with the
// curve's kind.
const IID* const kKindIid[] = {&IID_IKvSketchLine,   &IID_IKvSketchArc,       &IID_IKvSketchEllipse,
                               &IID_IKvSketchSpline, &IID_IKvSketchEdgeCurve, &IID_IKvSketchParabola};
} // namespace

HsSketchCurve::HsSketchCurve(HsFeature* owner, HsCurveData data, HsSketch* sketch)
    : HsComObject("SketchCurve"), owner_(owner), data_(std::move(data)) {
    // Reads the member data_, since the parameter has already been moved from. The point objects
    // keep the order of the data, which the slots rely on.
    for (const auto& p : data_.points)
        points_.push_back(HsMakeOwned<HsSketchPoint>(p, sketch));
}

// The class inherits the interfaces of all six kinds, so the base class alone would answer any of
// them. This filter refuses those of the other kinds first, which lets a caller learn the kind by
// asking for an interface.
HRESULT HsSketchCurve::QueryInterface(REFIID riid, void** ppv) {
    if (!ppv) return E_POINTER;
    // For an ellipse (kind 2), a request for IID_IKvSketchArc matches at k = 1, differs from 2 and
    // gets null with E_NOINTERFACE. A request for IID_IKvSketchEllipse matches at k = 2 and goes
    // on to the base class, as do interfaces not in the table.
    for (LONG k = 0; k < 6; ++k)
        if (riid == *kKindIid[k] && k != data_.kind) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
    return HsComObject::QueryInterface(riid, ppv);
}

HRESULT HsSketchCurve::GetKind(LONG* kind) {
    HS_CHECK_OUT(kind);
    HS_FAULT("IKvSketchCurve::GetKind");
    *kind = data_.kind;
    return S_OK;
}

HRESULT HsSketchCurve::GetOwner(IDispatch** owner) {
    HS_CHECK_OUT(owner);
    // A curve made without an owner answers null with S_OK, so success alone doesn't mean there is
    // an object.
    HS_FAULT_OBJ("IKvSketchCurve::GetOwner", owner);
    *owner = owner_ ? owner_->Hand<IFeature>() : nullptr;
    return S_OK;
}

// The slot a point query reads for the curve's kind; -1 when the kind has no such point.
static int SlotOf(LONG kind, int Slots::*member) {
    // The range check keeps a kind set to some other number from reading outside the table; such a
    // curve has no point for any query.
    return kind >= 0 && kind <= 5 ? kSlots[kind].*member : -1;
}

// Shared by all the point queries. The slot comes from SlotOf, and the point goes out with a
// reference for the caller to release.
HRESULT HsSketchCurve::PointAt(const char* op, int slot, ISketchPoint** point) {
    HS_CHECK_OUT(point);
    // The negative test comes first because -1 cast to size_t would be a huge index. The size test
    // covers a curve given fewer points than its kind has: an arc with just a centre has one
    // point, so its start slot 1 fails with E_FAIL. Both refusals come before the fault point.
    if (slot < 0 || size_t(slot) >= points_.size()) return E_FAIL;
    HS_FAULT_OBJ(op, point);
    *point = points_[size_t(slot)]->Hand<ISketchPoint>();
    return S_OK;
}

HRESULT HsSketchCurve::GetStartPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetStartPoint", SlotOf(data_.kind, &Slots::start), point);
}
HRESULT HsSketchCurve::GetEndPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetEndPoint", SlotOf(data_.kind, &Slots::end), point);
}
HRESULT HsSketchCurve::GetCenterPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetCenterPoint", SlotOf(data_.kind, &Slots::center), point);
}
HRESULT HsSketchCurve::GetMajorPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetMajorPoint", SlotOf(data_.kind, &Slots::major), point);
}
HRESULT HsSketchCurve::GetMinorPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetMinorPoint", SlotOf(data_.kind, &Slots::minor), point);
}
HRESULT HsSketchCurve::GetFocalPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetFocalPoint", SlotOf(data_.kind, &Slots::focal), point);
}
HRESULT HsSketchCurve::GetApexPoint(ISketchPoint** point) {
    return PointAt("IKvSketchCurve::GetApexPoint", SlotOf(data_.kind, &Slots::apex), point);
}

HRESULT HsSketchCurve::GetRadius(double* radius) {
    HS_CHECK_OUT(radius);
    // The kind isn't checked here: a curve whose data never set a radius answers the default 0.0.
    // The direction, closed flag and normal are read the same way.
    HS_FAULT("IKvSketchArc::GetRadius");
    *radius = data_.radius;
    return S_OK;
}

HRESULT HsSketchCurve::GetDirection(LONG* direction) {
    HS_CHECK_OUT(direction);
    HS_FAULT("IKvSketchArc::GetDirection");
    *direction = data_.direction;
    return S_OK;
}

HRESULT HsSketchCurve::GetClosed(LONG* closed) {
    HS_CHECK_OUT(closed);
    HS_FAULT("IKvSketchArc::GetClosed");
    *closed = data_.closed;
    return S_OK;
}

HRESULT HsSketchCurve::GetNormal(double* xyz) {
    HS_CHECK_OUT(xyz);
    HS_FAULT("IKvSketchArc::GetNormal");
    // Copies the three components as stored, without normalising them.
    std::copy(data_.normal.begin(), data_.normal.end(), xyz);
    return S_OK;
}

HRESULT HsSketchCurve::EnumPoints(IKvEnumSketchPoints** points) {
    HS_CHECK_OUT(points);
    HS_FAULT_OBJ("IKvSketchSpline::EnumPoints", points);
    std::vector<HsSketchPoint*> list;
    // The list follows the order of the curve's data and holds no references; Next takes one for
    // each point it hands out. The kind isn't checked, so a line would list its two end points.
    for (const auto& p : points_)
        list.push_back(p.get());
    *points = HsMakeTransient<HsEnumSketchPoints>(std::move(list));
    return S_OK;
}

HRESULT HsSketchCurve::EnumEdges(IEnumEdges** edges) {
    HS_CHECK_OUT(edges);
    // The kind decides, not the edge list: an edge curve without edges passes this test, while
    // another kind fails even if its data holds edges.
    if (data_.kind != kvSketchCurveEdges) return E_FAIL;
    HS_FAULT_OBJ("IKvSketchEdgeCurve::EnumEdges", edges);
    return HsBrepEnum<IEnumEdges, IEdge>::HandOut("IEnumEdges", data_.edges, edges);
}

// ---- HsSketch ----

HsSketch::HsSketch(HsFeature* feature) : HsComObject("Sketch"), feature_(feature) {
    // The name is copied character by character without an encoding conversion. Without a feature
    // the label stays empty.
    if (feature) label_ = std::string(feature->Name().begin(), feature->Name().end());
}

std::string HsSketch::AuditLabel() const {
    return label_;
}

HRESULT HsSketch::GetSketchKind(SHORT* kind) {
    HS_CHECK_OUT(kind);
    HS_FAULT("ISketch::GetSketchKind");
    *kind = kind_;
    return S_OK;
}

HRESULT HsSketch::GetEntityCount(LONG kind, LONG* count) {
    HS_CHECK_OUT(count);
    const LONG stride = KvSketchDataStride(kind);
    // A stride of 0 marks a kind without entity data and is an error, while a valid kind with
    // nothing set counts 0. The test also guards the division below.
    if (stride == 0) return E_INVALIDARG;
    HS_FAULT("ISketch::GetEntityCount");
    auto it = data_.find(kind);
    *count = it == data_.end() ? 0 : LONG(it->second.size() / size_t(stride));
    return S_OK;
}

// The capacity and the filled count are numbers of doubles, not of entities, so a caller
// multiplies the result of GetEntityCount by the stride to size its buffer.
HRESULT HsSketch::GetEntityData(LONG kind, LONG capacity, double* values, LONG* filled) {
    HS_CHECK_OUT(values);
    HS_CHECK_OUT(filled);
    const LONG stride = KvSketchDataStride(kind);
    // A negative capacity has to be refused here, as the cast to size_t below would turn it into a
    // very large one.
    if (stride == 0 || capacity < 0) return E_INVALIDARG;
    HS_FAULT("ISketch::GetEntityData");
    auto it = data_.find(kind);
    // Dividing and multiplying by the stride drops an incomplete last entity. With a stride of 6
    // and 14 stored values, 14 / 6 * 6 gives 12.
    const size_t available = it == data_.end() ? 0 : it->second.size() / size_t(stride) * size_t(stride);
    // A small buffer can cut an entity short: with 12 values available and a capacity of 8, 8 are
    // copied and filled is 8.
    const size_t n = std::min(available, size_t(capacity));
    // When the kind has no data, it is the end iterator and n is 0, so this test also keeps it
    // from being dereferenced.
    if (n > 0) std::copy(it->second.begin(), it->second.begin() + n, values);
    *filled = LONG(n);
    return S_OK;
}

HRESULT HsSketch::EnumCurves(IKvEnumSketchCurves** curves) {
    HS_CHECK_OUT(curves);
    HS_FAULT_OBJ("ISketch::EnumCurves", curves);
    std::vector<HsSketchCurve*> list;
    for (const auto& c : curves_)
        list.push_back(c.get());
    *curves = HsMakeTransient<HsEnumSketchCurves>(std::move(list));
    return S_OK;
}

HRESULT HsSketch::EnumProfileCurves(IKvEnumSketchCurves** curves) {
    HS_CHECK_OUT(curves);
    HS_FAULT_OBJ("ISketch::EnumProfileCurves", curves);
    std::vector<HsSketchCurve*> list;
    // An empty order stands for creation order, so setting an empty order is the same as never
    // setting one.
    if (profileOrder_.empty())
        for (const auto& c : curves_)
            list.push_back(c.get());
    // Indexes are checked now rather than when the order is set, so the order may be given before
    // the curves are added. With three curves, the order 2, 0, 5 lists curve 2, then curve 0, and
    // skips 5; a curve left out of the order isn't listed, and a repeated index is listed again.
    for (size_t i : profileOrder_)
        if (i < curves_.size()) list.push_back(curves_[i].get());
    *curves = HsMakeTransient<HsEnumSketchCurves>(std::move(list));
    return S_OK;
}

HRESULT HsSketch::GetPointCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("ISketch::GetPointCount");
    *count = LONG(points_.size());
    return S_OK;
}

HRESULT HsSketch::EnumPoints(IKvEnumSketchPoints** points) {
    HS_CHECK_OUT(points);
    HS_FAULT_OBJ("ISketch::EnumPoints", points);
    std::vector<HsSketchPoint*> list;
    for (const auto& p : points_)
        list.push_back(p.get());
    *points = HsMakeTransient<HsEnumSketchPoints>(std::move(list));
    return S_OK;
}

HRESULT HsSketch::GetTransform(LONG form, LONG capacity, double* values) {
    HS_CHECK_OUT(values);
    // The form is compared with the capacity as a count of doubles: form 16 with room for 13 is
    // refused before anything is written.
    if ((form != 13 && form != 16) || capacity < form) return E_INVALIDARG;
    HS_FAULT("ISketch::GetTransform");
    transform_.ToData(values, form);
    return S_OK;
}

HRESULT HsSketch::GetFeature(IFeature** feature) {
    HS_CHECK_OUT(feature);
    HS_FAULT_OBJ("ISketch::GetFeature", feature);
    return HsHandOut<IFeature>(feature_, feature);
}

HRESULT HsSketch::GetItemCounts(LONG kind, LONG* first, LONG* second, LONG* third) {
    HS_CHECK_OUT(first);
    HS_CHECK_OUT(second);
    HS_CHECK_OUT(third);
    HS_FAULT("ISketch::GetItemCounts");
    auto it = itemCounts_.find(kind);
    const std::array<LONG, 3> counts = it == itemCounts_.end() ? std::array<LONG, 3>{} : it->second;
    *first = counts[0];
    *second = counts[1];
    *third = counts[2];
    return S_OK;
}

HRESULT HsSketch::GetQueryObject(IDispatch** object) {
    HS_CHECK_OUT(object);
    HS_FAULT_OBJ("ISketch::GetQueryObject", object);
    // The sketch holds a plain pointer, so this reference is the caller's own to release.
    if (queryObject_) queryObject_->AddRef();
    *object = queryObject_;
    return queryObject_ ? S_OK : S_FALSE;
}

HRESULT HsSketch::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvEntity::GetSelectionType");
    *type = kvSelSketch;
    return S_OK;
}

HRESULT HsSketch::GetDescription(BSTR* text) {
    return DescriptionOut(L"Sketch", text);
}

HRESULT HsSketch::SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) {
    // A sketch is selected through its feature; one made without a feature can't be selected and
    // reports 0.
    if (!feature_) return NotSelectable(done);
    return feature_->Select(append, 0, done);
}

HsSketchPoint* HsSketch::AddPoint(const std::array<double, 3>& xyz) {
    // Passing this lets the point's GetSketch lead back here. The returned pointer is borrowed, as
    // the sketch stays the owner.
    points_.push_back(HsMakeOwned<HsSketchPoint>(xyz, this));
    return points_.back().get();
}

HsSketchCurve* HsSketch::AddCurve(HsCurveData data) {
    // The curve gets the feature as its owner and passes the sketch on to the points it makes.
    curves_.push_back(HsMakeOwned<HsSketchCurve>(feature_, std::move(data), this));
    return curves_.back().get();
}

std::vector<HsSketchCurve*> HsSketch::Curves() const {
    std::vector<HsSketchCurve*> out;
    for (const auto& c : curves_)
        out.push_back(c.get());
    return out;
}

std::vector<HsSketchPoint*> HsSketch::Points() const {
    std::vector<HsSketchPoint*> out;
    for (const auto& p : points_)
        out.push_back(p.get());
    return out;
}

HRESULT HsSketchPoint::GetSketch(ISketch** sketch) {
    HS_CHECK_OUT(sketch);
    HS_FAULT_OBJ("ISketchPoint::GetSketch", sketch);
    return HsHandOut<ISketch>(sketch_, sketch);
}

// ---- reference curves ----

static HRESULT SegmentOut(IEdge* segment, IEdge** out) {
    // The new reference belongs to the caller. A null segment is a valid answer, meaning there is
    // none, and still returns S_OK.
    if (segment) segment->AddRef();
    *out = segment;
    return S_OK;
}

HsReferenceCurve::HsReferenceCurve(std::vector<IEdge*> segments)
    : HsComObject("ReferenceCurve"), segments_(std::move(segments)) {
    // One keep-alive handle per segment, held as long as the curve. It reads segments_ because the
    // parameter has been moved from.
    for (IEdge* segment : segments_) keep_.push_back(HsBrepKeepEntity(segment));
}

HRESULT HsReferenceCurve::GetSegmentCount(LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IReferenceCurve::GetSegmentCount");
    *count = LONG(segments_.size());
    return S_OK;
}

HRESULT HsReferenceCurve::GetFirstSegment(IEdge** segment) {
    HS_CHECK_OUT(segment);
    HS_FAULT_OBJ("IReferenceCurve::GetFirstSegment", segment);
    return SegmentOut(segments_.empty() ? nullptr : segments_.front(), segment);
}

HRESULT HsReferenceCurve::GetNextSegment(IEdge* after, IEdge** segment) {
    HS_CHECK_OUT(segment);
    // Segments are found by pointer identity, so after must be a pointer this curve handed out.
    // For segments A, B, C, passing A gives B, and passing C gives null with S_OK, which ends the
    // walk. The search stops at the first match, so the segments must be distinct for a walk to
    // get past a repeated one.
    auto it = std::find(segments_.begin(), segments_.end(), after);
    if (it == segments_.end()) return E_INVALIDARG;
    HS_FAULT_OBJ("IReferenceCurve::GetNextSegment", segment);
    ++it;
    return SegmentOut(it == segments_.end() ? nullptr : *it, segment);
}

HRESULT HsReferenceCurve::GetClosureData(double* startWeight, double* endWeight, SHORT* closed,
                                         SHORT* periodic, SHORT* reversed) {
    // All five pointers are checked before the first write, so a failed call leaves no output half
    // filled.
    if (!startWeight || !endWeight || !closed || !periodic || !reversed) return E_POINTER;
    HS_FAULT("IKvCurveFeature::GetClosureData");
    *startWeight = closure_.startWeight;
    *endWeight = closure_.endWeight;
    *closed = closure_.closed;
    *periodic = closure_.periodic;
    *reversed = closure_.reversed;
    return S_OK;
}

HRESULT HsReferenceCurve::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    *type = kvSelReferenceCurve;
    return S_OK;
}

HRESULT HsReferenceCurve::GetDescription(BSTR* text) {
    return DescriptionOut(L"Curve", text);
}
HRESULT HsReferenceCurve::SelectEntity(VARIANT_BOOL, VARIANT_BOOL* done) {
    return NotSelectable(done);
}

// ---- text format ----

HsTextFormat::HsTextFormat() : HsComObject("TextFormat") {
    // The keys present here decide which properties the getters accept; the values are defaults
    // that a fixture can replace through the public maps.
    shorts = {{kvTextBold, 0},     {kvTextItalic, 0},   {kvTextUnderline, 0},  {kvTextStrikeout, 0},
              {kvTextVertical, 0}, {kvTextBackward, 0}, {kvTextUpsideDown, 0}, {kvTextMode, 0}};
    doubles = {{kvTextHeight, 0.005},      {kvTextWidthFactor, 1.0}, {kvTextObliqueAngle, 0.0},
               {kvTextLineSpacing, 0.001}, {kvTextCharSpacing, 0.0}, {kvTextLineLength, 0.0}};
    longs = {{kvTextPoints, 10}};
    texts = {{kvTextFont, L"Century Gothic"}};
}

template <class Map, class T> static HRESULT Property(const Map& map, LONG property, T* value) {
    auto it = map.find(property);
    // A property absent from the map is an error and leaves value unwritten, unlike preferences,
    // where a missing id reads as zero.
    if (it == map.end()) return E_INVALIDARG;
    *value = it->second;
    return S_OK;
}

HRESULT HsTextFormat::GetShort(LONG property, SHORT* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("ITextFormat::GetShort");
    // Each getter looks just in the map for its own type, so a property has to be asked for with
    // the getter that matches it.
    return Property(shorts, property, value);
}

HRESULT HsTextFormat::GetLong(LONG property, LONG* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("ITextFormat::GetLong");
    return Property(longs, property, value);
}

HRESULT HsTextFormat::GetDouble(LONG property, double* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("ITextFormat::GetDouble");
    return Property(doubles, property, value);
}

HRESULT HsTextFormat::GetText(LONG property, BSTR* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("ITextFormat::GetText");
    auto it = texts.find(property);
    if (it == texts.end()) return E_INVALIDARG;
    *value = SysAllocString(it->second.c_str());
    return S_OK;
}
