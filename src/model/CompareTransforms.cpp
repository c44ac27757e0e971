/*
 * Compares two placements as one counted test with at most one report entry. For dispatch objects,
 * the placements are first read by feature name, each from its own document, into local buffers;
 * these then go through the same comparison, and its counts are added to the caller's totals.
 */
#include "model/CompareTransforms.h"

#include "com/ComPtr.h"
#include "model/CompareSupport.h"
#include "model/TextLookup.h"

int CompareTransforms(const double* a, const double* b, const CString& label, nrReportList* list,
                      double* compared, double* matched) {
    *compared += 1.0;
    CString detail, rotation, translation, scale;
    if (list) {
        detail = GetMessageText(422);
        rotation = GetMessageText(423);
        translation = GetMessageText(424);
        scale = GetMessageText(425);
    }
    bool equal = true;
    // Half-open index ranges: {9, 12} covers elements 9, 10 and 11. Elements 13 to 15 of a
    // sixteen-value buffer are not compared.
    const struct {
        int from, to;
        const CString& text;
    } parts[] = {{0, 9, rotation}, {9, 12, translation}, {12, 13, scale}};
    for (const auto& part : parts) {
        if (AllWithinCompareTolerance(a + part.from, b + part.from, part.to - part.from)) continue;
        // Here equal still tells whether an earlier part differed, so rotation and scale differing
        // gives text 422, a space, text 423, a comma, text 425.
        detail += equal ? L" " : L", ";
        detail += part.text;
        equal = false;
    }
    if (equal) {
        *matched += 1.0;
        return 1;
    }
    if (list) {
        auto* entry = new nrTplCompareStringInfo(L"-", L"-");
        entry->label = label;
        entry->label2 = detail;
        entry->SetTagValue(0);
        list->Add(entry);
    }
    return 0;
}

bool GetDispatchTransform(IDispatch* object, IKvModelDoc* document, double* transform) {
    if (!object || !document || !transform) return false;
    ComPtr<IFeature> feature = ComPtr<IDispatch>(object).As<IFeature>();
    if (!feature) return false;
    BSTR name = nullptr;
    feature->GetName(&name);
    if (!name) return false;
    VARIANT_BOOL found = 0;
    const HRESULT hr = document->GetFeatureTransform(name, 13, transform, &found);
    SysFreeString(name);
    return hr == S_OK && found != 0;
}

int CompareDispatchTransforms(int labelId, modParam<IDispatch*> criterion, modParam<IDispatch*> candidate,
                              nrReportList* list, double* compared, double* matched,
                              IKvModelDoc* criterionDoc, IKvModelDoc* candidateDoc) {
    if (criterion.condition != 3) return -1;
    // Separate counters keep earlier tests out of the result: incoming totals of 5 and 3 would
    // otherwise read as a difference. If either placement cannot be read, both stay 0 and the
    // final equality gives 1.
    double ownCompared = 0.0, ownMatched = 0.0;
    double t1[16] = {};
    double t2[16] = {};
    if (GetDispatchTransform(criterion.value, criterionDoc, t1) &&
        GetDispatchTransform(candidate.value, candidateDoc, t2))
        CompareTransforms(t1, t2, list ? GetMessageText(labelId) : CString(), list, &ownCompared,
                          &ownMatched);
    *compared += ownCompared;
    *matched += ownMatched;
    return ownCompared == ownMatched ? 1 : 0;
}
