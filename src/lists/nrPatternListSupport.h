// What the pattern and mirror lists share: reaching a model's adapter, the seed-kind
// choice of their find dialogs, and the texts of their rows.
#pragma once

#include "mfc/kvmfc.h"
#include "model/modFeature.h"
#include "model/modParam.h"

class IKvModelDoc;

// The model's adapter as A, or null (no model, no adapter, another kind).
template <class A> A* AdapterAs(modFeature* model) {
    return model ? dynamic_cast<A*>(model->GetAdapter()) : nullptr;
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
