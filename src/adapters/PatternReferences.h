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

// Both objects as interface I, handed to compare when both have it; each answer is
// given back afterwards.
template <class I, class Compare> void WithBoth(IUnknown* a, IUnknown* b, Compare compare) {
    I* first = QueryHost<I>(a);
    I* second = QueryHost<I>(b);
    if (first && second) compare(first, second);
    if (first) first->Release();
    if (second) second->Release();
}
