/*
 * Helpers without state of their own that turn parameter values into display text, turn a
 * seed-kind choice into a parameter, and build list columns from string ids.
 */
#include "lists/nrPatternListSupport.h"

#include "addin/nrResourceGuard.h"
#include "lists/nrFeatureList.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "ui/dialogs/nrKvLengthUnit.h"

// Index 0 clears only the condition and keeps the old value; 1 to 4 store 0 to 3, so index 3 gives
// value 2. Any other index, such as -1, leaves the parameter untouched.
void ReadSeedKindIndex(int index, modParam<long>* parameter) {
    if (!parameter) return;
    if (index == 0) {
        parameter->condition = 0;
    } else if (index >= 1 && index <= 4) {
        parameter->value = index - 1;
        parameter->condition = 3;
    }
}

CString SeedKindText(long kind) {
    return GetEnumText(static_cast<int>(kind), GetSeedKindTextMap());
}

CString CountText(long value) {
    CString text;
    // The cast matches the argument to %d, which takes an int.
    text.Format(L"%d", static_cast<int>(value));
    return text;
}

CString YesNoListText(bool flag) {
    return LoadResString(flag ? 2890 : 2891);
}

CString LengthText(IKvModelDoc* document, double value) {
    nrKvLengthUnit unit(document);
    return unit.ValueToText(value, true, false);
}

void InsertTitleColumns(CListCtrl* list, const int* ids, int count) {
    nrResourceGuard guard;
    CString titles[16];
    for (int i = 0; i < count && i < 16; ++i)
        titles[i] = LoadResString(ids[i]);
    // The count is capped as in the loop, so ids past the sixteenth get no column.
    nrFeatureList::InsertColumns(list, titles, count < 16 ? count : 16);
}
