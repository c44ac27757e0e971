/*
 * Gives edges, faces, reference planes and reference axes a comparison that takes text ids instead
 * of finished labels. Each function names the accumulation for its type and leaves the rest to
 * EntityFront, which looks up the texts and passes everything else through unchanged. The totals
 * and the report entry are the accumulation's work.
 */
#include "model/CompareEntityParameters.h"

#include "model/TextLookup.h"

namespace {

// Without a list both labels stay empty and no message is looked up, but the accumulation still
// runs, because the totals are needed with or without a report.
template <class T, class Accumulation>
void EntityFront(Accumulation accumulate, int labelId, const modParam<T>& criterion,
                 const modParam<T>& candidate, nrReportList* list, double* compared, double* matched,
                 int suffixId, int* tag) {
    CString label, label2;
    if (list) {
        label = GetMessageText(labelId);
        if (suffixId > 0) label2 = GetMessageText(suffixId);
    }
    accumulate(label, criterion, candidate, list, compared, matched, label2, tag);
}

} // namespace

void CompareEdgeParameter(int labelId, const modParam<IEdge*>& criterion, const modParam<IEdge*>& candidate,
                          nrReportList* list, double* compared, double* matched, int suffixId, int* tag) {
    EntityFront(AddCompareInfoEdge, labelId, criterion, candidate, list, compared, matched, suffixId, tag);
}

void CompareFaceParameter(int labelId, const modParam<IFace*>& criterion, const modParam<IFace*>& candidate,
                          nrReportList* list, double* compared, double* matched, int suffixId, int* tag) {
    EntityFront(AddCompareInfoFace, labelId, criterion, candidate, list, compared, matched, suffixId, tag);
}

// The plane pointers are only passed on; no reference is added or released at this level.
void CompareRefPlaneParameter(int labelId, const modParam<IRefPlane*>& criterion,
                              const modParam<IRefPlane*>& candidate, nrReportList* list, double* compared,
                              double* matched, int suffixId, int* tag) {
    EntityFront(AddCompareInfoRefPlane, labelId, criterion, candidate, list, compared, matched, suffixId,
                tag);
}

void CompareRefAxisParameter(int labelId, const modParam<IRefAxis*>& criterion,
                             const modParam<IRefAxis*>& candidate, nrReportList* list, double* compared,
                             double* matched, int suffixId, int* tag) {
    EntityFront(AddCompareInfoRefAxis, labelId, criterion, candidate, list, compared, matched, suffixId, tag);
}
