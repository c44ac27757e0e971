/*
 * Carries a variable fillet's settings and radii between the host and the adapter's lists, and
 * scores them against another fillet. A read empties the lists first, then takes the plain
 * settings, and only with selection access does it walk the items and separate entries. A write
 * puts the radii back item by item, but only when both radius lists match the host's present item
 * count. Comparison has two paths chosen by the condition of the item count: a search for one
 * matching radius pair, or an element-by-element comparison of the lists. Elements are heap
 * objects owned by the lists, so whatever empties a list must go through Clear.
 */
#include "adapters/modKvVariableFillet.h"

#include <memory>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvFillet.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

void Append(nrRadiusList& list, double value) {
    list.Add(new modParam<double>(value, 3));
}

// Copies source elements into list: element by element when the list has some
// (skipping condition 7), else a new element per source element.
void CopyList(nrRadiusList& list, const nrRadiusList& source) {
    if (list.GetSize() == 0) {
        for (int i = 0; i < source.GetSize(); ++i)
            list.Add(new modParam<double>(*source.GetAt(i)));
        return;
    }
    // Copying stops at the shorter list: with 3 elements here and 5 in the source, the first 3 are
    // updated and no element is added. Only the empty-list path above takes over elements of
    // condition 7.
    for (int i = 0; i < list.GetSize() && i < source.GetSize(); ++i)
        if (source.GetAt(i)->condition != 7) *list.GetAt(i) = *source.GetAt(i);
}

} // namespace

modKvVariableFillet::modKvVariableFillet(modFeature* owningModel)
    : modKvFeature(owningModel), param1(0, 3), param2(0, 3), param3(0, 3), param7(false, 3), param8(0, 3) {
    if (FetchData(IID_IKvVarFilletData, &data)) ReadDefinition();
}

modKvVariableFillet::~modKvVariableFillet() {
    Clear(list4);
    Clear(list5);
    Clear(list6);
}

void modKvVariableFillet::Clear(nrRadiusList& list) {
    for (int i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);
    list.RemoveAll();
}

const EnumTextTable* modKvVariableFillet::GetVariableFilletParam3TextMap() {
    return GetEnumTextTable(5);
}

// Both limits are needed because the item count can exceed the list, as unreadable radii are left
// out. With a count of 4 and a list of 3, index 3 gives (-1.0, 3) instead of reaching past the
// end. SetElement ignores such an index.
modParam<double> modKvVariableFillet::ElementOf(const nrRadiusList& list, int index) const {
    if (index < 0 || index >= param1.value || index >= list.GetSize()) return modParam<double>(-1.0, 3);
    return *list.GetAt(index);
}

void modKvVariableFillet::SetElement(nrRadiusList& list, int index, const modParam<double>& value) {
    if (index < 0 || index >= param1.value || index >= list.GetSize()) return;
    *list.GetAt(index) = value;
}

// Bounded by the list alone, since the separate entries do not depend on the item count.
modParam<double> modKvVariableFillet::GetValueAt(int index) const {
    if (index < 0 || index >= list6.GetSize()) return modParam<double>(-1.0, 3);
    return *list6.GetAt(index);
}

// Existing radii are discarded, not carried over. A zero or negative count leaves both lists
// empty, yet the count is stored as given. The separate entries stay untouched.
void modKvVariableFillet::SetRadiusPointCount(modParam<int> count) {
    Clear(list4);
    Clear(list5);
    for (int i = 0; i < count.value; ++i) {
        Append(list4, 0.0);
        Append(list5, 0.0);
    }
    param1 = count;
}

bool modKvVariableFillet::ReadDefinition() {
    // A re-read replaces the lists.
    Clear(list4);
    Clear(list5);
    Clear(list6);
    BeginRead();
    if (!data) {
        param1.value = param2.value = param3.value = 0;
        param7.value = false;
        return false;
    }
    param2.value = ReadValue(data, &IKvVarFilletData::GetParam2, 0);
    param3.value = ReadValue(data, &IKvVarFilletData::GetParam3, 0);
    // The counts only size the lists, which leave out what they cannot read.
    param8.value = ReadValue(data, &IKvVarFilletData::GetValueCount, 0, false);
    param7.value = ReadFlag(data, &IKvVarFilletData::GetParam7);
    param1.value = ReadValue(data, &IKvVarFilletData::GetItemCount, 0, false);
    // The plain settings are already read, so this still counts as success, with all three lists
    // empty. The separate entries are skipped too, even when their count is above zero. The same
    // holds when access is not granted below.
    if (param1.value <= 0 || HasFlaggedSubObject()) return true;
    CKvModelDocExPtr extended(GetModelDocument());
    modKvSelectionAccess<IKvVarFilletData> access(data, extended.Get());
    if (!access.Granted()) return true;
    for (LONG i = 0; i < param1.value; ++i) {
        IKvVarFilletItem* item = nullptr;
        data->GetItem(i, &item);
        if (!item) continue;
        for (int end = 0; end < 2; ++end) {
            IDispatch* entity = nullptr;
            if (end == 0)
                item->GetFirstEntity(&entity);
            else
                item->GetSecondEntity(&entity);
            // A missing entity adds nothing to its list, so the two lists can end up with
            // different lengths. The pair matching and the write both check the lengths before
            // they use equal indexes.
            if (!entity) continue;
            double r = 0.0;
            // An unreadable radius is left out rather than taken from the item before.
            if (SUCCEEDED(data->GetRadiusAt(entity, &r))) Append(end == 0 ? list4 : list5, r);
            entity->Release();
        }
        item->Release();
    }
    for (long j = 0; j < param8.value; ++j) {
        double first = 0.0, r = 0.0;
        IDispatch* object = nullptr;
        // An entry that fails is skipped, so later ones move up: if entry 1 of 3 fails, the list
        // holds entries 0 and 2 at indexes 0 and 1. Only the radius is kept; the first value is
        // read and dropped.
        if (FAILED(data->GetValueEntry(LONG(j), &first, &object, &r))) continue;
        Append(list6, r);
        if (object) object->Release();
    }
    return true;
}

bool modKvVariableFillet::WriteDefinition() {
    if (!data || HasFlaggedSubObject()) return false;
    if (FAILED(data->PutParam2(param2.value)) || FAILED(data->PutParam3(param3.value))) return false;
    LONG n = 0;
    // The count is asked of the host again because the lists are indexed by the host's items. If
    // the host has 4 items and one list only 3 radii, no radius is put, but the other settings are
    // still written and applied.
    data->GetItemCount(&n);
    // The access stays open into the modify call and is given back after it.
    CKvModelDocExPtr extended(GetModelDocument());
    // Declared outside the block so that it lives until the function returns, after
    // ApplyDefinition has run. It is also destroyed before the extended document object it was
    // built with, which is declared earlier.
    std::unique_ptr<modKvSelectionAccess<IKvVarFilletData>> access;
    if (n > 0 && list4.GetSize() == n && list5.GetSize() == n) {
        access = std::make_unique<modKvSelectionAccess<IKvVarFilletData>>(data, extended.Get());
        // Without a grant the loop does not run, and the write goes on with the remaining
        // settings.
        for (LONG i = 0; access->Granted() && i < n; ++i) {
            IKvVarFilletItem* item = nullptr;
            if (FAILED(data->GetItem(i, &item)) || !item) return false;
            // A refused put is remembered instead of returned at once, so that the entity and the
            // item are released first.
            bool put = true;
            for (int end = 0; end < 2 && put; ++end) {
                IDispatch* entity = nullptr;
                if (end == 0)
                    item->GetFirstEntity(&entity);
                else
                    item->GetSecondEntity(&entity);
                if (!entity) continue;
                put = SUCCEEDED(data->PutRadiusAt(entity, (end == 0 ? list4 : list5).GetAt(i)->value));
                entity->Release();
            }
            item->Release();
            if (!put) return false;
        }
    }
    if (FAILED(data->PutParam7(param7.value ? 1 : 0))) return false;
    return ApplyDefinition(data);
}

// The separate entries and their count are not taken over, in line with the write, which does not
// put them.
void modKvVariableFillet::CopyParameters(modFeature* other) {
    modKvVariableFillet* source = AdapterOf<modKvVariableFillet>(other);
    if (!source) return;
    if (source->param1.condition != 7) param1 = source->param1;
    if (source->param2.condition != 7) param2 = source->param2;
    if (source->param3.condition != 7) param3 = source->param3;
    CopyList(list4, source->list4);
    CopyList(list5, source->list5);
    if (source->param7.condition != 7) param7 = source->param7;
}

// Item order does not matter, as each candidate pair is sorted larger first: radii 2 and 5 are
// tested as 5 and 2. The sort works on copies, so the candidate's lists stay as they are. The
// criterion pair is not sorted, so radius1 has to be the one meant for the larger radius. Lists of
// different lengths give 0, because their indexes no longer name the same item.
int modKvVariableFillet::CountItemsMatchingPair(const modParam<double>& radius1, const modParam<double>& radius2,
                                                const nrRadiusList& candidate4, const nrRadiusList& candidate5) {
    if (candidate4.GetSize() != candidate5.GetSize()) return 0;
    int count = 0;
    for (int k = 0; k < candidate4.GetSize(); ++k) {
        modParam<double> x = *candidate4.GetAt(k), y = *candidate5.GetAt(k);
        if (y.value > x.value) std::swap(x, y);
        if (TestConditionDouble(radius1, x) == 1 && TestConditionDouble(radius2, y) == 1) ++count;
    }
    return count;
}

// Sums over the criterion pairs, so an item that meets two of them counts twice and the result can
// exceed the number of items. CompareParameters only asks whether it is above zero.
int modKvVariableFillet::CountPairMatches(const nrRadiusList& criterion4, const nrRadiusList& criterion5,
                                          const nrRadiusList& candidate4, const nrRadiusList& candidate5) {
    if (criterion4.GetSize() != criterion5.GetSize()) return 0;
    int sum = 0;
    for (int i = 0; i < criterion4.GetSize(); ++i)
        sum += CountItemsMatchingPair(*criterion4.GetAt(i), *criterion5.GetAt(i), candidate4, candidate5);
    return sum;
}

double modKvVariableFillet::CompareParameters(modFeature* other, nrReportList* list) {
    modKvVariableFillet* candidate = AdapterOf<modKvVariableFillet>(other);
    if (!candidate) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareIntValueParameter(86, param1, candidate->param1, list, &compared, &matched, -1, nullptr);
    CompareIntParameter(87, param2, candidate->param2, list, &compared, &matched,
                        modKvFillet::GetFilletParam3TextMap(), -1);
    CompareIntParameter(204, param3, candidate->param3, list, &compared, &matched, GetVariableFilletParam3TextMap(),
                        -1);
    CompareBoolParameter(88, param7, candidate->param7, list, &compared, &matched, -1, nullptr);
    CompareLongParameter(1124, param8, candidate->param8, list, &compared, &matched, -1, nullptr);
    int tag1 = 1;
    if (param1.condition == 0) {
        // With no criterion pair, or with either candidate list empty, the radii are left out of
        // the score altogether instead of counting as a failed test.
        if (param1.value > 0 && candidate->list4.GetSize() > 0 && candidate->list5.GetSize() > 0) {
            // The whole search is one test, however many items match, and it adds no report entry.
            compared += 1.0;
            if (CountPairMatches(list4, list5, candidate->list4, candidate->list5) > 0) matched += 1.0;
        }
    } else {
        CompareDoubleListParameter(90, list4, candidate->list4, list, &compared, &matched, -1, &tag1);
        CompareDoubleListParameter(91, list5, candidate->list5, list, &compared, &matched, -1, &tag1);
    }
    // Nothing counted is no match here.
    return compared > 0 ? matched / compared : 0.0;
}

// Message texts are looked up only for a report. A label2Id of zero or less, such as the -1 passed
// above, leaves the second label empty.
void CompareDoubleListParameter(int labelId, const nrRadiusList& a, const nrRadiusList& b, nrReportList* list,
                                double* compared, double* matched, int label2Id, int* tag) {
    CString label, label2;
    if (list) {
        label = GetMessageText(labelId);
        if (label2Id > 0) label2 = GetMessageText(label2Id);
    }
    AccumulateDoubleListCompare(label, a, b, list, compared, matched, label2, tag);
}

void AccumulateDoubleListCompare(const CString& label, const nrRadiusList& a, const nrRadiusList& b,
                                 nrReportList* list, double* compared, double* matched, const CString& label2,
                                 int* tag) {
    const int p = a.GetSize(), q = b.GetSize();
    const int n = p < q ? p : q;
    for (int i = 0; i < n; ++i)
        AccumulateDoubleCompare(label, *a.GetAt(i), *b.GetAt(i), list, compared, matched, label2, tag);
    if (p == q) return;
    // The surplus counts with or without a report, so Find and the report agree.
    *compared += p > q ? p - q : q - p;
    if (!list) return;
    // The report entry shows the two lengths, not the surplus elements themselves, and gets tag 0
    // instead of the running tag.
    auto* entry = new nrTplCompareInfo<int>(modParam<int>(p, 3), modParam<int>(q, 3));
    entry->label = GetMessageText(3) + label;
    entry->label2 = label2;
    entry->SetTagValue(0);
    list->Add(entry);
}
