// A comparison report list that deletes its entries, with readers for the texts a
// test checks: each side's value, the labels, or a whole entry at once.
#pragma once

#include <string>
#include <vector>

#include "model/CompareParameter.h"

struct OwnedReport {
    nrReportList list;
    ~OwnedReport() { Clear(); }
    void Clear() {
        for (int i = 0; i < list.GetSize(); ++i)
            delete list.GetAt(i);
        list.RemoveAll();
    }
    int Size() const { return list.GetSize(); }
    nrCompareInfo* At(int i) const { return list.GetAt(i); }
    std::wstring Side(int i, int side) const {
        CString text;
        list.GetAt(i)->GetValueText(text, side);
        return text.GetString();
    }
    std::wstring Label(int i) const { return list.GetAt(i)->label.GetString(); }
    std::wstring Label2(int i) const { return list.GetAt(i)->label2.GetString(); }
    // Entry i as {side 0, side 1, label, second label}.
    std::vector<std::wstring> Entry(int i) const { return {Side(i, 0), Side(i, 1), Label(i), Label2(i)}; }
};
