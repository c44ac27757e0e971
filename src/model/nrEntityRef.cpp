/*
 * Compares two entities that a feature refers to, adding to the caller's running totals and, when
 * a list is given, to a report. AddEntityCompareInfo resolves the label and calls
 * AddEntityCompareInfoEntry, which tests the selection types and passes equal ones to
 * CompareEntityByType. From there the work goes to a routine for edges, faces and other typed
 * entities, for sketches, for reference curves or for the faces of a feature, while a plain
 * feature is compared by name. CompareSketchTransforms is not part of that chain and must be
 * called separately. Each object holds one reference on its entity.
 */
#include "model/nrEntityRef.h"

#include "com/ComPtr.h"
#include "host/BrepInterfaces.h"
#include "model/CompareTransforms.h"
#include "model/TextLookup.h"
#include "addin/EntityCompareHelpers.h"

#include <vector>

namespace {

const wchar_t kNoRefValue[] = L"-";

// Takes ownership of the BSTR: the text is copied and the string freed, so the caller must not use
// it afterwards. Null gives empty text.
CString TakeRefText(BSTR text) {
    CString out(text);
    SysFreeString(text);
    return out;
}

ComPtr<IFeature> AsFeature(IDispatch* entity) {
    return ComPtr<IDispatch>(entity).As<IFeature>();
}

// The object behind an entity: the entity itself when it answers I, else the object
// the feature stands for (a sketch feature's sketch), queried for I.
template <class I> ComPtr<I> SpecificObjectAs(IDispatch* entity) {
    if (ComPtr<I> direct = ComPtr<IDispatch>(entity).As<I>()) return direct;
    ComPtr<IFeature> feature = AsFeature(entity);
    if (!feature) return ComPtr<I>();
    ComPtr<IDispatch> object;
    feature->GetSpecificObject(object.ReleaseAndGetAddressOf());
    return object.As<I>();
}

template <class I, class Builder>
void CompareAs(IDispatch* a, IDispatch* b, Builder build, const CString& label, nrReportList* list,
               double* compared, double* matched, const CString& label2) {
    ComPtr<I> first = ComPtr<IDispatch>(a).As<I>();
    ComPtr<I> second = ComPtr<IDispatch>(b).As<I>();
    // Without the interface on both sides no test is added; the totals keep only what was counted
    // before.
    if (!first || !second) return;
    // build receives raw pointers; first and second keep the objects alive until it returns.
    build(label, modParam<I*>(first.Get(), 3), modParam<I*>(second.Get(), 3), list, compared, matched, label2,
          nullptr);
}

// The faces a feature made, each with a reference.
std::vector<IFace*> FeatureFaces(IFeature* feature) {
    // Stays 0 if the call writes nothing, which gives an empty list.
    LONG count = 0;
    feature->GetFaceCount(&count);
    if (count <= 0) return {};
    // Slots start as null so that one the host does not fill can be recognized when the faces are
    // released.
    std::vector<IFace*> faces(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    feature->GetFaces(count, faces.data(), &filled);
    // Keeps the size within what was allocated and filled: with a count of 4, a filled value of 2
    // gives 2 faces, 6 gives 4 and -1 gives none.
    faces.resize(filled < 0 ? 0 : static_cast<size_t>(filled < count ? filled : count));
    return faces;
}

void AppendStringEntry(nrReportList* list, const CString& text0, const CString& text1, const CString& label,
                       const CString& label2) {
    auto* entry = new nrTplCompareStringInfo(text0, text1);
    entry->label = label;
    entry->label2 = label2;
    entry->SetTagValue(0);
    list->Add(entry);
}

} // namespace

// Takes its own reference on the entity. The selection type stays 0 for a null entity, one without
// IKvEntity, or a query that does not return S_OK, so two such references agree on type.
nrEntityRef::nrEntityRef(IDispatch* held) : selectionType(0), entity(held) {
    if (!entity) return;
    entity->AddRef();
    if (ComPtr<IKvEntity> generic = ComPtr<IDispatch>(entity).As<IKvEntity>()) {
        LONG type = 0;
        if (generic->GetSelectionType(&type) == S_OK) selectionType = type;
    }
}

nrEntityRef::nrEntityRef(const nrEntityRef& other)
    : selectionType(other.selectionType), entity(other.entity) {
    if (entity) entity->AddRef();
}

nrEntityRef& nrEntityRef::operator=(const nrEntityRef& other) {
    // Adding the new reference first keeps the entity alive on self-assignment, where releasing
    // first could drop its last reference.
    if (other.entity) other.entity->AddRef();
    if (entity) entity->Release();
    entity = other.entity;
    selectionType = other.selectionType;
    return *this;
}

nrEntityRef::~nrEntityRef() {
    if (entity) entity->Release();
}

IDispatch* nrEntityRef::GetEntity() const {
    if (entity) entity->AddRef();
    return entity;
}

CString nrEntityRef::GetTypeText() const {
    switch (selectionType) {
    case kvSelEdge:
        return GetMessageText(199);
    case kvSelFace:
        return GetMessageText(197);
    case kvSelVertex:
        return GetMessageText(201);
    case kvSelRefPlane:
        return GetMessageText(198);
    case kvSelRefAxis:
        return GetMessageText(244);
    case kvSelSketch:
        return GetMessageText(242);
    case kvSelDimension:
        return GetMessageText(1147);
    case kvSelFeature:
        return GetMessageText(245);
    case kvSelReferenceCurve:
        // Reference curves share one selection type, so their text comes from the host's type
        // name. One that is not in that table reads as empty text, not as a dash.
        return GetCurveKindText();
    case kvSelFeatureWithFaces:
        return GetMessageText(430);
    default:
        return kNoRefValue;
    }
}

CString nrEntityRef::GetFeatureName() const {
    // An entity that is not a feature has an empty name, and so does one whose GetName leaves the
    // string null.
    ComPtr<IFeature> feature = AsFeature(entity);
    if (!feature) return CString();
    BSTR name = nullptr;
    feature->GetName(&name);
    return TakeRefText(name);
}

CString nrEntityRef::GetCurveKindText() const {
    ComPtr<IFeature> feature = AsFeature(entity);
    if (!feature) return CString();
    BSTR typeName = nullptr;
    feature->GetTypeName(&typeName);
    const CString type = TakeRefText(typeName);
    // Matched without regard to case, so "HELIX" also gives message 415. A new curve type needs a
    // row here to be told apart from other unlisted ones.
    static const struct {
        const wchar_t* typeName;
        int message;
    } kinds[] = {{L"CompositeCurve", 413}, {L"3DSplineCurve", 414}, {L"Helix", 415}, {L"CurveInFile", 416}};
    for (const auto& kind : kinds)
        if (type.CompareNoCase(kind.typeName) == 0) return GetMessageText(kind.message);
    return CString();
}

ISketch* nrEntityRef::GetSketch() const {
    // Detach passes the reference on to the caller, who must release it. The result is null when
    // the entity neither is a sketch nor stands for one.
    return SpecificObjectAs<ISketch>(entity).Detach();
}

void nrEntityRef::AddEntityCompareInfo(const nrEntityRef& candidate, int labelId, nrReportList* list,
                                       double* compared, double* matched) const {
    // Without a list the label would go unused, so the message lookup is skipped.
    AddEntityCompareInfoEntry(candidate, list ? GetMessageText(labelId) : CString(), list, compared, matched);
}

void nrEntityRef::AddEntityCompareInfoEntry(const nrEntityRef& candidate, const CString& label,
                                            nrReportList* list, double* compared, double* matched) const {
    *compared += 1.0;
    // Equal types add 1 to both totals before the finer tests add their own. An edge against a
    // face adds 1 to compared only, and the entry shows the two type texts.
    if (selectionType == candidate.selectionType) {
        *matched += 1.0;
        CompareEntityByType(candidate, label, list, compared, matched);
        return;
    }
    if (list) AppendStringEntry(list, GetTypeText(), candidate.GetTypeText(), label, CString());
}

void nrEntityRef::CompareEntityByType(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                      double* compared, double* matched) const {
    switch (selectionType) {
    case kvSelEdge:
    case kvSelFace:
    case kvSelVertex:
    case kvSelRefPlane:
    case kvSelRefAxis:
        CompareTypedEntities(candidate, label, list, compared, matched);
        break;
    case kvSelSketch:
        CompareSketchEntities(candidate, label, list, compared, matched);
        break;
    case kvSelFeature:
        // A plain feature is compared through its name alone; its geometry is looked at only under
        // kvSelFeatureWithFaces.
        AddCompareInfoText(label, modParam<CString>(GetFeatureName(), 3),
                           modParam<CString>(candidate.GetFeatureName(), 3), list, compared, matched,
                           CString(), nullptr);
        break;
    case kvSelReferenceCurve:
        CompareReferenceCurveEntities(candidate, label, list, compared, matched);
        break;
    case kvSelFeatureWithFaces:
        CompareFeatureEntities(candidate, label, list, compared, matched);
        break;
    // Other types, such as kvSelDimension, add nothing beyond the type test already counted.
    default:
        break;
    }
}

void nrEntityRef::CompareTypedEntities(const nrEntityRef& candidate, const CString& label, nrReportList* list,
                                       double* compared, double* matched) const {
    const CString label2 = list ? GetMessageText(39) : CString();
    IDispatch* other = candidate.entity;
    // Only this object's type is looked at. On the way from AddEntityCompareInfoEntry the
    // candidate's type is already known to be equal, and CompareAs still checks that both entities
    // answer the interface.
    switch (selectionType) {
    case kvSelEdge:
        CompareAs<IEdge>(entity, other, AddCompareInfoEdge, label, list, compared, matched, label2);
        break;
    case kvSelFace:
        CompareAs<IFace>(entity, other, AddCompareInfoFace, label, list, compared, matched, label2);
        break;
    case kvSelVertex:
        CompareAs<IVertex>(entity, other, AddCompareInfoVertex, label, list, compared, matched, label2);
        break;
    case kvSelRefPlane:
        CompareAs<IRefPlane>(entity, other, AddCompareInfoRefPlane, label, list, compared, matched, label2);
        break;
    case kvSelRefAxis:
        CompareAs<IRefAxis>(entity, other, AddCompareInfoRefAxis, label, list, compared, matched, label2);
        break;
    default:
        break;
    }
}

void nrEntityRef::CompareSketchEntities(const nrEntityRef& candidate, const CString& label,
                                        nrReportList* list, double* compared, double* matched) const {
    const CString label2 = list ? GetMessageText(39) : CString();
    // Attach takes over the reference that GetSketch hands out, so each sketch is released once
    // when these locals go out of scope.
    ComPtr<ISketch> first = ComPtr<ISketch>::Attach(GetSketch());
    ComPtr<ISketch> second = ComPtr<ISketch>::Attach(candidate.GetSketch());
    if (!first || !second) return;
    AddCompareInfoSketch(label, modParam<ISketch*>(first.Get(), 3), modParam<ISketch*>(second.Get(), 3), list,
                         compared, matched, label2, nullptr);
}

void nrEntityRef::CompareReferenceCurveEntities(const nrEntityRef& candidate, const CString& label,
                                                nrReportList* list, double* compared, double* matched) const {
    // The kind test below makes sense only for reference curves, so another type leaves the totals
    // alone.
    if (selectionType != kvSelReferenceCurve) return;
    *compared += 1.0;
    const CString kind = GetCurveKindText();
    const CString otherKind = candidate.GetCurveKindText();
    // This is a second test on top of the type test: a helix against a composite curve ends with
    // compared up by 2 and matched by 1. Two curves of unlisted types both read as empty text and
    // so count as the same kind.
    if (kind.CompareNoCase(otherKind) == 0) {
        *matched += 1.0;
        CompareReferenceCurves(candidate, label, list, compared, matched);
        return;
    }
    if (list) AppendStringEntry(list, kind, otherKind, label, CString());
}

void nrEntityRef::CompareReferenceCurves(const nrEntityRef& candidate, const CString& label,
                                         nrReportList* list, double* compared, double* matched) const {
    // Repeats the caller's check without counting it, so that a direct call does not compare
    // curves of different kinds.
    if (GetCurveKindText().CompareNoCase(candidate.GetCurveKindText()) != 0) return;
    // The entity may be the curve itself or a feature standing for it; SpecificObjectAs handles
    // both.
    ComPtr<IReferenceCurve> first = SpecificObjectAs<IReferenceCurve>(entity);
    ComPtr<IReferenceCurve> second = SpecificObjectAs<IReferenceCurve>(candidate.entity);
    if (!first || !second) return;
    AddCompareInfoReferenceCurve(label, modParam<IReferenceCurve*>(first.Get(), 3),
                                 modParam<IReferenceCurve*>(second.Get(), 3), list, compared, matched,
                                 list ? GetMessageText(39) : CString(), nullptr);
}

void nrEntityRef::CompareFeatureEntities(const nrEntityRef& candidate, const CString& label,
                                         nrReportList* list, double* compared, double* matched) const {
    if (selectionType != kvSelFeatureWithFaces) return;
    ComPtr<IFeature> first = AsFeature(entity);
    ComPtr<IFeature> second = AsFeature(candidate.entity);
    // This return comes before the faces are fetched, so it leaves no references to release.
    if (!first || !second) return;
    std::vector<IFace*> faces1 = FeatureFaces(first.Get());
    std::vector<IFace*> faces2 = FeatureFaces(second.Get());
    *compared += 1.0;
    // The two face sets count as one test, whatever their sizes. The sizes go along with the
    // arrays because data() of an empty vector may be null.
    if (CompareFaceArrays(static_cast<LONG>(faces1.size()), faces1.data(), static_cast<LONG>(faces2.size()),
                          faces2.data()))
        *matched += 1.0;
    else if (list)
        AppendStringEntry(list, kNoRefValue, kNoRefValue, label, GetMessageText(39));
    // FeatureFaces returned raw pointers that each carry a reference, so they are released by hand
    // once the comparison is done. A return added above this point would leak them.
    for (IFace* face : faces1)
        if (face) face->Release();
    for (IFace* face : faces2)
        if (face) face->Release();
}

void nrEntityRef::CompareSketchTransforms(const nrEntityRef& candidate, const CString& label,
                                          nrReportList* list, double* compared, double* matched) const {
    // Both sides are checked because this method does not run behind the type test of
    // AddEntityCompareInfoEntry. Nothing is counted if either is not a sketch.
    if (selectionType != kvSelSketch || candidate.selectionType != kvSelSketch) return;
    ComPtr<ISketch> first = ComPtr<ISketch>::Attach(GetSketch());
    ComPtr<ISketch> second = ComPtr<ISketch>::Attach(candidate.GetSketch());
    if (!first || !second) return;
    // The array sizes must keep pace with the 13 passed to GetTransform. Zero filling leaves
    // defined values to compare if a call writes nothing.
    double t1[13] = {};
    double t2[13] = {};
    first->GetTransform(13, 13, t1);
    second->GetTransform(13, 13, t2);
    CompareTransforms(t1, t2, label, list, compared, matched);
}
