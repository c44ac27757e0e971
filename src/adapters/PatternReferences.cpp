/*
 * Compares two pattern references by asking both objects for the interface that their common kind
 * calls for and passing the pair to the matching parameter comparison. The results go into the
 * caller's report list and its compared and matched totals. WithBoth holds the interface
 * references only while the comparison runs.
 */
#include "adapters/PatternReferences.h"

#include "com/ComPtr.h"
#include "host/BrepInterfaces.h"
#include "model/CompareEntityParameters.h"
#include "model/nrCurveRef.h"

namespace {

// Copies the name into a CString and frees the host's string; a null name becomes empty text, and
// SysFreeString accepts null.
CString NameOf(IKvNamedEntity* entity) {
    BSTR name = nullptr;
    entity->GetName(&name);
    CString text(name ? name : L"");
    SysFreeString(name);
    return text;
}

} // namespace

void CompareReferencesByKind(long kind1, IDispatch* reference1, long kind2, IDispatch* reference2,
                             int labelId, int suffixId, nrReportList* list, double* compared,
                             double* matched) {
    // Returning here leaves both totals untouched, so an absent reference neither raises nor
    // lowers the score.
    if (!reference1 || !reference2 || kind1 != kind2) return;
    switch (kind1) {
    case 0:
        WithBoth<IRefAxis>(reference1, reference2, [&](IRefAxis* a, IRefAxis* b) {
            CompareRefAxisParameter(labelId, modParam<IRefAxis*>(a, 3), modParam<IRefAxis*>(b, 3), list,
                                    compared, matched, suffixId, nullptr);
        });
        break;
    case 1:
        WithBoth<IEdge>(reference1, reference2, [&](IEdge* a, IEdge* b) {
            CompareEdgeParameter(labelId, modParam<IEdge*>(a, 3), modParam<IEdge*>(b, 3), list, compared,
                                 matched, suffixId, nullptr);
        });
        break;
    case 2:
        WithBoth<IKvNamedEntity>(reference1, reference2, [&](IKvNamedEntity* a, IKvNamedEntity* b) {
            // Names are compared as text, with -1 in place of suffixId.
            CompareTextParameter(labelId, modParam<CString>(NameOf(a), 3), modParam<CString>(NameOf(b), 3),
                                 list, compared, matched, -1, nullptr);
        });
        break;
    case 3:
        WithBoth<IKvSketchCurve>(reference1, reference2, [&](IKvSketchCurve* a, IKvSketchCurve* b) {
            nrCurveRef(a).AddCurveCompareInfo(nrCurveRef(b), labelId, list, compared, matched);
        });
        break;
    default:
        break;
    }
}
