// What the pattern and mirror lists share: reaching a model's adapter, the seed-kind
// choice of their find dialogs, and the texts of their rows.
#pragma once

#include <cmath>

#include "adapters/modKvAdapterOf.h"
#include "mfc/kvmfc.h"
#include "model/NRFpArray.h"
#include "model/modFeature.h"
#include "model/modParam.h"

struct IKvModelDoc;

// The replacement changes the target's value: it is set (condition other than 7)
// and differs, compared exactly (a value that is not a number differs from all).
inline bool ValuesDiffer(double a, double b) {
    return std::isnan(a) || std::isnan(b) || a != b;
}
template <class T> bool ValuesDiffer(const T& a, const T& b) {
    return a != b;
}
template <class T> bool ReplacementChanges(const modParam<T>& replacement, const modParam<T>& target) {
    return replacement.condition != 7 && ValuesDiffer(replacement.value, target.value);
}

// The target's skipped instances renumbered into the grid the target will have
// after the copy: per direction the replacement's count where it is set (the second
// only where both have a second direction), else the target's own. Stored as the
// replacement's, set.
template <class A> void CarrySkippedInstancesOf(A* replacement, A* target) {
    if (!replacement || !target) return;
    const bool second = target->GetSecondDirection().value && replacement->GetSecondDirection().value;
    const long old1 = target->GetCount1().value;
    const long old2 = target->GetCount2().value;
    const long new1 = replacement->GetCount1().condition != 7 ? replacement->GetCount1().value : old1;
    const long new2 = second && replacement->GetCount2().condition != 7 ? replacement->GetCount2().value : old2;
    NRFpArray<long> instances = target->GetSkippedInstances().value;
    A::RemapSkippedInstances(new1, new2, old1, old2, instances);
    replacement->SetSkippedInstances(modParam<NRFpArray<long>>(instances, 3));
}

// A seed-kind combo: index 0 any (condition 0, value kept), 1 to 4 the kinds 0 to 3
// (condition 3); any other index leaves the parameter as it is.
void ReadSeedKindIndex(int index, modParam<long>* parameter);

// The seed kind's text (empty for a kind outside the table).
CString SeedKindText(long kind);
// A whole number as "%d".
CString CountText(long value);
// 2890 for true, 2891 for false.
CString YesNoListText(bool flag);
// A length in the document's length unit, with its label.
CString LengthText(IKvModelDoc* document, double value);

// The column titles of the ids, as the list's columns.
void InsertTitleColumns(CListCtrl* list, const int* ids, int count);
