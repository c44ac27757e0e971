/*
 * Moves skipped pattern instances between the host's numbering from 0 and the adapters' numbering
 * from 1, renders them as text, renumbers them when a grid changes size and compares two sets of
 * them. The grid functions share one rule: with c columns, instance n lies in row (n - 1) / c + 1
 * and column (n - 1) % c + 1.
 */
#include "adapters/PatternSkips.h"

#include "model/CompareListParams.h"

HRESULT ReadSkippedInstances(IKvPatternSkips* data, NRFpArray<long>& instances) {
    instances.RemoveAll();
    LONG count = 0;
    HRESULT hr = data->GetSkippedCount(&count);
    // No skipped instances is a success with an empty array, and the early return also keeps a
    // negative count from being cast to a huge size.
    if (FAILED(hr) || count <= 0) return hr;
    std::vector<LONG> storage(static_cast<size_t>(count), 0);
    hr = data->GetSkipped(count, storage.data());
    if (FAILED(hr)) return hr;
    for (LONG index : storage)
        instances.Add(static_cast<long>(index) + 1);
    return hr;
}

HRESULT WriteSkippedInstances(IKvPatternSkips* data, const NRFpArray<long>& instances) {
    std::vector<LONG> storage;
    for (int i = 0; i < instances.GetSize(); ++i)
        storage.push_back(static_cast<LONG>(instances.GetAt(i) - 1));
    // An empty set is still put, as count 0 with a null pointer.
    return data->PutSkipped(static_cast<LONG>(storage.size()), storage.empty() ? nullptr : storage.data());
}

CString SkippedItemText(long instance) {
    CString text;
    text.Format(L"(%ld)", instance);
    return text;
}

CString SkippedGridText(long instance, long columns) {
    CString text;
    // Instance 7 in 3 columns gives 6 / 3 + 1 and 6 % 3 + 1, so "(3, 1)".
    if (columns != 0) text.Format(L"(%ld, %ld)", (instance - 1) / columns + 1, (instance - 1) % columns + 1);
    return text;
}

std::vector<CString> SkippedGridTexts(const NRFpArray<long>& instances, long columns) {
    std::vector<CString> texts;
    if (columns == 0) return texts;
    for (int i = 0; i < instances.GetSize(); ++i) {
        const long n = instances.GetAt(i);
        // Division truncates toward zero, so instance 0 in 3 columns gives row 1 but column 0 and
        // is left out.
        if ((n - 1) / columns + 1 > 0 && (n - 1) % columns + 1 > 0)
            texts.push_back(SkippedGridText(n, columns));
    }
    return texts;
}

void RemapGridInstances(long newCount1, long newCount2, long, long oldCount2, NRFpArray<long>& instances) {
    NRFpArray<long> kept;
    for (int i = 0; i < instances.GetSize(); ++i) {
        const long n = instances.GetAt(i);
        if (oldCount2 == 0) continue;
        // Instance 5 of a 3-column grid is row 2, column 2; with 4 new columns it becomes 1 * 4 +
        // 2 = 6.
        const long row = (n - 1) / oldCount2 + 1, column = (n - 1) % oldCount2 + 1;
        if (row <= newCount1 && column <= newCount2) kept.Add((row - 1) * newCount2 + column);
    }
    instances = kept;
}

CString JoinSkippedTexts(const std::vector<CString>& items) {
    CString text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += L",";
        text += items[i];
    }
    return text;
}

void CompareSkippedTexts(const modParam<NRFpArray<long>>& criterion,
                         const modParam<NRFpArray<long>>& candidate,
                         const std::vector<CString>& criterionTexts,
                         const std::vector<CString>& candidateTexts, nrReportList* list, double* compared,
                         double* matched) {
    if (criterion.condition != 3) return;
    CompareIntValueParameter(700, modParam<int>(criterion.value.GetSize(), 3),
                             modParam<int>(candidate.value.GetSize(), 3), list, compared, matched, -1,
                             nullptr);
    // GetString gives the CString's own buffer, so the text vectors must outlive the comparison.
    auto asList = [](const std::vector<CString>& texts) {
        NRFpArray<wchar_t*> items;
        for (const CString& t : texts)
            items.Add(const_cast<wchar_t*>(t.GetString()));
        return modParam<NRFpArray<wchar_t*>>(items, 3);
    };
    CompareTextListParams(443, asList(criterionTexts), asList(candidateTexts), list, compared, matched,
                          false);
}
