/*
 * Supplies steps for comparing features built from several entities: arrays are fetched, compared
 * pair by pair and given back, and body options are compared through a reader the caller passes
 * in. A fetched array has to go through ReleaseEntityArray, because the vector does not release
 * its pointers by itself.
 */
#include "adapters/modKvProfileCompare.h"

#include "adapters/modKvFeature.h"
#include "addin/CKvPartDoc.h"
#include "model/TextLookup.h"
#include "model/nrEntityRef.h"

std::vector<IDispatch*> FetchEntityArray(long count, const EntityFetch& fetch) {
    std::vector<IDispatch*> entities(size_t(count > 0 ? count : 0), nullptr);
    // A failed fetch nulls the slots again, so a later release cannot touch half-filled pointers;
    // the array keeps its size.
    if (!entities.empty() && FAILED(fetch(LONG(count), entities.data())))
        std::fill(entities.begin(), entities.end(), nullptr);
    return entities;
}

void ReleaseEntityArray(std::vector<IDispatch*>& entities) {
    for (IDispatch* e : entities)
        if (e) e->Release();
    entities.clear();
}

void CompareEntityArrays(const std::vector<IDispatch*>& criterion, const std::vector<IDispatch*>& candidate,
                         int labelId, bool skipType22, nrReportList* list, double* compared, double* matched) {
    const CString text = list ? GetMessageText(labelId) : CString();
    for (size_t i = 0; i < criterion.size() && i < candidate.size(); ++i) {
        const nrEntityRef mine(criterion[i]);
        const nrEntityRef theirs(candidate[i]);
        CString label;
        if (list) label.Format(L"%s [%d]", text.GetString(), int(i + 1));
        const double open = *compared - *matched;
        if (skipType22 && mine.GetType() == 22 && theirs.GetType() == 22) continue;
        mine.AddEntityCompareInfoEntry(theirs, label, list, compared, matched);
        // An unchanged gap means the entities did not differ. From 5 compared and 4 matched, a
        // match gives 6 and 5, so the transforms are compared as well; a mismatch gives 6 and 4,
        // and they are not.
        if (*compared - *matched == open) mine.CompareSketchTransforms(theirs, label, list, compared, matched);
    }
}

void CompareBodyOptionsOfParts(IKvModelDoc* criterionDoc, IKvModelDoc* candidateDoc,
                               const std::function<void(int, bool*, long*)>& read, modKvFeature* criterion,
                               nrReportList* list, double* compared, double* matched) {
    // The wrappers give back a reference each.
    if (criterionDoc) criterionDoc->AddRef();
    if (candidateDoc) candidateDoc->AddRef();
    CKvPartDoc mine(criterionDoc);
    CKvPartDoc theirs(candidateDoc);
    if (mine.GetBodyCount() <= 1 || theirs.GetBodyCount() <= 1) return;
    bool flag1 = false, flag2 = false;
    long count1 = 0, count2 = 0;
    read(0, &flag1, &count1);
    read(1, &flag2, &count2);
    criterion->CompareFlagWithCount(flag1, flag2, count1, count2, list, compared, matched);
}

modParam<double> TotalThinThickness(const modParam<double>& thickness1, double thickness2, short thinType) {
    // Thicknesses 2.0 and 1.5 give 3.5 for type 3 and 2.0 for another type.
    return modParam<double>(thickness1.value + (thinType == 3 ? thickness2 : 0.0), thickness1.condition);
}

IKvModelDocEx* ExtendedDocument(IKvModelDoc* document) {
    IKvModelDocEx* extended = nullptr;
    if (document) document->QueryInterface(IID_IKvModelDocEx, reinterpret_cast<void**>(&extended));
    return extended;
}
