// Small helpers the comparison files share: the tolerance test, stepping through a
// host enumeration one item at a time, walking two enumerations in step, and the
// report of two list lengths that differ.
#pragma once

#include "com/ComPtr.h"
#include "model/CompareParameter.h"

// b - CompareTolerance < a < b + CompareTolerance.
inline bool WithinCompareTolerance(double a, double b) {
    return b - CompareTolerance < a && a < b + CompareTolerance;
}

inline bool AllWithinCompareTolerance(const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!WithinCompareTolerance(a[i], b[i])) return false;
    return true;
}

// The next item of a host enumeration, or null at its end (or without one).
template <class Item, class Enum> ComPtr<Item> NextEnumItem(Enum* items) {
    ComPtr<Item> item;
    if (!items) return item;
    ULONG fetched = 0;
    items->Next(1, item.ReleaseAndGetAddressOf(), &fetched);
    if (fetched != 1) item.Reset();
    return item;
}

// Two enumerations walked in step: one presence test (both present or both absent)
// per step and one test per pair, added to tests and matches.
template <class Item, class Enum, class Same>
void WalkInStep(Enum* items1, Enum* items2, Same same, int& tests, int& matches) {
    ComPtr<Item> a = NextEnumItem<Item>(items1);
    ComPtr<Item> b = NextEnumItem<Item>(items2);
    ++tests;
    matches += bool(a) == bool(b);
    while (a && b) {
        ++tests;
        matches += same(a.Get(), b.Get()) ? 1 : 0;
        a = NextEnumItem<Item>(items1);
        b = NextEnumItem<Item>(items2);
        ++tests;
        matches += bool(a) == bool(b);
    }
}

// Reports two list lengths that differ under the label followed by message 152; the
// entry is counted nowhere.
void ReportLengthDifference(const CString& label, int length1, int length2, nrReportList* list);
