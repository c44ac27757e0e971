/*
 * Compares lists by sorting private copies, cancelling equal pairs with RemoveCommon and treating
 * what is left as the difference. Feature lists are first turned into lists of names and then take
 * the text path. Each comparison counts its tests and matches locally, adds them to the caller's
 * totals at the end and derives its answer from the same two numbers.
 */
#include "model/CompareListParams.h"

#include "model/CompareSupport.h"
#include "model/TextLookup.h"

namespace {

// Removes the pairs of equal elements, one pair at a time, until no pair is left.
template <class T, class Comparator> void RemoveCommon(NRFpArray<T>& a, NRFpArray<T>& b, Comparator compare) {
    // A removal shifts the later indexes, so both loops stop and the search starts again from the
    // front. One element cancels one partner: {1, 1, 2} against {1, 2, 3} leaves {1} and {3}.
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 0; i < a.GetSize() && !removed; ++i) {
            for (int j = 0; j < b.GetSize(); ++j) {
                if (compare(a.ElementAt(i), b.ElementAt(j)) != 0) continue;
                a.RemoveAt(i);
                b.RemoveAt(j);
                removed = true;
                break;
            }
        }
    }
}

// The count test that the compare-counts flag adds: reported, counted only here.
void CompareCounts(const CString& label, int size1, int size2, nrReportList* list, int& tests, int& matches) {
    ++tests;
    if (size1 == size2)
        ++matches;
    else
        ReportLengthDifference(label, size1, size2, list);
}

void AppendTextEntry(nrReportList* list, const CString& label, const CString& side0, const CString& side1) {
    // Both sides start as empty texts with condition 3 and are filled afterwards. Nothing here
    // frees the entry once it is in the list.
    auto* entry =
        new nrTplCompareInfo<CString>(modParam<CString>(CString(), 3), modParam<CString>(CString(), 3));
    entry->side0.value = side0;
    entry->side1.value = side1;
    entry->label = label;
    entry->SetTagValue(0);
    list->Add(entry);
}

CString JoinTexts(NRFpArray<wchar_t*>& texts) {
    // The dash marks a side with nothing left over, so it does not look blank in the report.
    if (texts.GetSize() == 0) return L"-";
    CString joined;
    for (int i = 0; i < texts.GetSize(); ++i) {
        if (i > 0) joined += L", ";
        joined += texts.GetAt(i);
    }
    return joined;
}

CString LongText(long value) {
    CString text;
    text.Format(L"%ld", value);
    return text;
}

} // namespace

// A null text orders like an empty one, and the answer is reduced to -1, 0 or 1.
int CompareTextsNoCase(wchar_t* const* a, wchar_t* const* b) {
    const int order = CString(*a).CompareNoCase(*b ? *b : L"");
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Compares instead of subtracting, since the difference of two longs can overflow.
int CompareLongs(const long* a, const long* b) {
    if (*a < *b) return -1;
    return *a > *b ? 1 : 0;
}

int CompareFeatureListParams(int labelId, const modParam<NRFpArray<IFeature*>>& criterion,
                             const modParam<NRFpArray<IFeature*>>& candidate, nrReportList* list,
                             double* compared, double* matched) {
    if (criterion.condition != 3) return -1;
    NRFpArray<wchar_t*> names1, names2;
    const struct {
        const NRFpArray<IFeature*>& features;
        NRFpArray<wchar_t*>& names;
    } sides[] = {{criterion.value, names1}, {candidate.value, names2}};
    for (const auto& side : sides) {
        for (int i = 0; i < side.features.GetSize(); ++i) {
            IFeature* feature = side.features.GetAt(i);
            BSTR name = nullptr;
            // GetName hands over a string that the caller must free, which happens after the
            // comparison.
            if (feature) feature->GetName(&name);
            if (name) side.names.Add(name);
        }
    }
    const int result =
        CompareTextListParams(labelId, modParam<NRFpArray<wchar_t*>>(names1, 3),
                              modParam<NRFpArray<wchar_t*>>(names2, 3), list, compared, matched, false);
    // Freed only now, because the copies given to the comparison point at the same strings. Those
    // copies were shrunk, but names1 and names2 still hold every string.
    for (NRFpArray<wchar_t*>* names : {&names1, &names2})
        for (int i = 0; i < names->GetSize(); ++i)
            SysFreeString(names->GetAt(i));
    return result;
}

int CompareTextListParams(int labelId, modParam<NRFpArray<wchar_t*>> criterion,
                          modParam<NRFpArray<wchar_t*>> candidate, nrReportList* list, double* compared,
                          double* matched, bool compareCounts) {
    if (criterion.condition != 3) return -1;
    int tests = 0, matches = 0;
    const CString label = list ? GetMessageText(labelId) : CString();
    NRFpArray<wchar_t*>& a = criterion.value;
    NRFpArray<wchar_t*>& b = candidate.value;
    // The lengths have to be compared before RemoveCommon shrinks both lists.
    if (compareCounts) CompareCounts(label, a.GetSize(), b.GetSize(), list, tests, matches);
    a.Sort(CompareTextsNoCase);
    b.Sort(CompareTextsNoCase);
    RemoveCommon(a, b, CompareTextsNoCase);
    // The leftovers count as one test however many there are, and share one entry with the texts
    // of each side joined.
    ++tests;
    if (a.GetSize() == 0 && b.GetSize() == 0)
        ++matches;
    else if (list)
        AppendTextEntry(list, label, JoinTexts(a), JoinTexts(b));
    *matched += matches;
    *compared += tests;
    return matches == tests ? 1 : 0;
}

int CompareLongListParams(int labelId, modParam<NRFpArray<long>> criterion,
                          modParam<NRFpArray<long>> candidate, nrReportList* list, double* compared,
                          double* matched, bool compareCounts) {
    if (criterion.condition != 3) return -1;
    int tests = 0, matches = 0;
    const CString label = list ? GetMessageText(labelId) : CString();
    NRFpArray<long>& a = criterion.value;
    NRFpArray<long>& b = candidate.value;
    if (compareCounts) CompareCounts(label, a.GetSize(), b.GetSize(), list, tests, matches);
    a.Sort(CompareLongs);
    b.Sort(CompareLongs);
    RemoveCommon(a, b, CompareLongs);
    // With the count test, {1, 2} against {1, 3} gives two tests and one match, so the answer is
    // 0.
    ++tests;
    if (a.GetSize() == 0 && b.GetSize() == 0) {
        ++matches;
    } else if (list) {
        // Each leftover gets an entry of its own with the other side blank, so one failed test can
        // leave several entries.
        for (int i = 0; i < a.GetSize(); ++i)
            AppendTextEntry(list, label, LongText(a.GetAt(i)), CString());
        for (int i = 0; i < b.GetSize(); ++i)
            AppendTextEntry(list, label, CString(), LongText(b.GetAt(i)));
    }
    *matched += matches;
    *compared += tests;
    return matches == tests ? 1 : 0;
}
