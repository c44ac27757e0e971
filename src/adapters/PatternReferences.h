// Comparison of two pattern references (directions, axes) by their kind: 0 reference
// axes, 1 edges, 2 named entities by their names, 3 curves. References of different
// kinds, or a side without one, count nothing. The references stay the caller's.
#pragma once

#include "host/kvhost.h"
#include "model/CompareParameter.h"

void CompareReferencesByKind(long kind1, IDispatch* reference1, long kind2, IDispatch* reference2,
                             int labelId, int suffixId, nrReportList* list, double* compared,
                             double* matched);

// The interface I of an object, with a reference; null when it has none.
template <class I> I* QueryHost(IUnknown* object) {
    I* answer = nullptr;
    if (object) object->QueryInterface(KvIidOf<I>::get(), reinterpret_cast<void**>(&answer));
    return answer;
}
