// Base services of modKvFeature that no adapter calls: tree and sub-feature walks,
// writing the lighting and texture back, and edge comparisons.
#include <vector>

#include "adapters/modKvFeature.h"
#include "addin/CKvModelDoc.h"
#include "addin/EntityCompareHelpers.h"
#include "host/BrepInterfaces.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

// Works on the host feature that GetHostFeature returns; the services that need it stop early when
// there is none, and they never release it. One template walks the host's chain of sub-features
// and hands each match to a callback, which then has to keep or release the reference. The edge
// comparisons differ in how they take their input and label a pair, but all end in CountEdgePair.
// That adds to running totals owned by the caller, so several calls can build up one score, and it
// reports a mismatch only when a list is given.
int modKvFeature::GetNextHostFeature(IFeature** next) {
    if (next) *next = nullptr;
    IFeature* feature = GetHostFeature();
    if (!feature || !next) return 1;
    return feature->GetNextFeature(next);
}

namespace {

// Calls visit for each sub-feature of the given type; visit takes over the reference.
template <class Visit> void ForEachSubFeatureOfType(IFeature* feature, const CString& typeName, Visit visit) {
    if (!feature) return;
    IFeature* sub = nullptr;
    feature->GetFirstSubFeature(&sub);
    while (sub) {
        BSTR type = nullptr;
        // A sub-feature whose type cannot be read counts as not wanted and is released below;
        // SysFreeString accepts the null that this leaves.
        const bool wanted = SUCCEEDED(sub->GetTypeName(&type)) && type && CString(type) == typeName;
        SysFreeString(type);
        IFeature* next = nullptr;
        // The next sub-feature is fetched while this one is still held, because the visit or the
        // Release below may end its life.
        sub->GetNextSubFeature(&next);
        if (wanted)
            visit(sub);
        else
            sub->Release();
        sub = next;
    }
}

} // namespace

// The array receives the references themselves, so the caller must release each added sub-feature.
// Earlier contents stay, as nothing is cleared first.
void modKvFeature::CollectSubFeaturesByType(const CString& typeName, NRFpArray<IFeature*>& features) {
    ForEachSubFeatureOfType(GetHostFeature(), typeName, [&](IFeature* sub) { features.Add(sub); });
}

// Keeps only the names and releases each match itself. A match whose name cannot be read is left
// out, so there can be fewer names than matches.
void modKvFeature::CollectSubFeatureNamesByType(const CString& typeName, std::vector<CString>& names) {
    ForEachSubFeatureOfType(GetHostFeature(), typeName, [&](IFeature* sub) {
        BSTR name = nullptr;
        if (SUCCEEDED(sub->GetName(&name)) && name) names.push_back(CString(name));
        SysFreeString(name);
        sub->Release();
    });
}

HRESULT modKvFeature::ApplyLight() {
    IFeature* feature = GetHostFeature();
    if (!feature) return E_FAIL;
    double values[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    LONG status = 1;
    // The host takes all nine values at once, so the current ones are read first: 0 to 2 go back
    // as read, while 3 to 8 are replaced by the six stored light values.
    feature->GetMaterialValues(9, values, &status);
    for (int i = 0; i < 6; ++i)
        values[3 + i] = lightValues.value.values[i];
    VARIANT_BOOL done = 0;
    return feature->SetMaterialValues(9, values, &done);
}

bool modKvFeature::ApplyTexture() {
    IFeature* feature = GetHostFeature();
    CKvModelDoc* wrapper = feature ? FindDocWrapper(GetModelDocument()) : nullptr;
    if (!wrapper) return false;
    BSTR configuration = SysAllocString(wrapper->GetActiveConfigName().GetString());
    BSTR name = SysAllocString(texture.value.Name.GetString());
    VARIANT_BOOL done = 0;
    const HRESULT hr = feature->SetTexture(configuration, name, &done);
    SysFreeString(name);
    SysFreeString(configuration);
    // The call can succeed while the host reports the texture as not set, so both answers must be
    // good.
    return SUCCEEDED(hr) && done != 0;
}

bool modKvFeature::IsTypeCode46To62() {
    if (!model) return false;
    const int code = model->GetFeatureType();
    return code >= 46 && code <= 62;
}

namespace {

bool CountEdgePair(IEdge* edge1, IEdge* edge2, const CString& label, nrReportList* list, double* compared,
                   double* matched) {
    // The pair is added to the compared total whether or not it matches; only a match raises the
    // second total.
    const bool same = CompareEntityParamArrays(edge1, edge2);
    *compared += 1.0;
    if (same) {
        *matched += 1.0;
    } else if (list) {
        auto* entry = new nrTplCompareStringInfo(L"-", L"-");
        entry->label = label;
        entry->label2 = GetMessageText(39);
        list->Add(entry);
    }
    return same;
}

// Gives the caller a reference of its own to release, or null when the object is null or not an
// edge.
IEdge* EdgeOf(IDispatch* object) {
    IEdge* edge = nullptr;
    if (object) object->QueryInterface(IID_IEdge, reinterpret_cast<void**>(&edge));
    return edge;
}

} // namespace

bool modKvFeature::CompareEdges(IEdge* edge1, IEdge* edge2, nrReportList* list, double* compared,
                                double* matched) {
    // The label is used only in a report entry, so the text lookup is skipped without a list.
    return CountEdgePair(edge1, edge2, list ? GetMessageText(199) : CString(), list, compared, matched);
}

bool modKvFeature::CompareEdgeObjects(IDispatch* object1, IDispatch* object2, nrReportList* list,
                                      double* compared, double* matched) {
    IEdge* edge1 = EdgeOf(object1);
    IEdge* edge2 = EdgeOf(object2);
    const bool same = CompareEdges(edge1, edge2, list, compared, matched);
    if (edge1) edge1->Release();
    if (edge2) edge2->Release();
    return same;
}

bool modKvFeature::CompareEdgesAt(IEdge* edge1, IEdge* edge2, int number, nrReportList* list, double* compared,
                                  double* matched) {
    CString label;
    // The number tells the pairs of one report apart: 3 gives the message text followed by <3>.
    if (list) label.Format(L"%s<%d>", GetMessageText(199).GetString(), number);
    return CountEdgePair(edge1, edge2, label, list, compared, matched);
}

bool modKvFeature::CompareEdgeObjectArrays(LONG count1, IDispatch** objects1, LONG count2, IDispatch** objects2,
                                           nrReportList* list, double* compared, double* matched) {
    bool all = true;
    // Only positions present in both arrays are compared: counts of 3 and 5 give three pairs. With
    // a null array or a zero count nothing is compared and the result is true.
    for (LONG i = 0; objects1 && objects2 && i < count1 && i < count2; ++i) {
        IEdge* edge1 = EdgeOf(objects1[i]);
        IEdge* edge2 = EdgeOf(objects2[i]);
        // The comparison stands before the && so that it still runs, counts and reports after an
        // earlier pair has failed.
        all = CompareEdgesAt(edge1, edge2, int(i + 1), list, compared, matched) && all;
        if (edge1) edge1->Release();
        if (edge2) edge2->Release();
    }
    return all;
}

// The caller owns the returned vertex and must release it; null means that no face edge gave one.
IVertex* modKvFeature::FindFirstFaceVertex(IFeature* feature) {
    if (!feature) return nullptr;
    LONG faceCount = 0;
    feature->GetFaceCount(&faceCount);
    if (faceCount <= 0) return nullptr;
    std::vector<IFace*> faces(size_t(faceCount), nullptr);
    LONG filled = 0;
    feature->GetFaces(faceCount, faces.data(), &filled);
    IVertex* found = nullptr;
    for (IFace* face : faces) {
        if (!face) continue;
        LONG edgeCount = 0;
        // Once a vertex is found the count stays 0, so later faces are only released and their
        // edges are not fetched.
        if (!found) face->GetEdgeCount(&edgeCount);
        if (edgeCount > 0) {
            std::vector<IEdge*> edges(size_t(edgeCount), nullptr);
            LONG written = 0;
            face->GetEdges(edgeCount, edges.data(), &written);
            for (IEdge* edge : edges) {
                if (!edge) continue;
                // The loop goes on after a find because each fetched edge still has to be
                // released.
                if (!found) edge->IGetStartVertex(&found);
                if (!found) edge->IGetEndVertex(&found);
                edge->Release();
            }
        }
        face->Release();
    }
    return found;
}
