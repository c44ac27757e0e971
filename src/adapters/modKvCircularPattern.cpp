/*
 * Reads, writes and compares a circular pattern, building on the seed handling of the pattern base
 * class. ReadDefinition fills the members from the host and then derives the display text of the
 * skipped instances from the numbers it read. WriteDefinition puts the editable members, applies
 * them and renews the data interface, so later calls must use the member and not an older copy of
 * the pointer. The comparisons score parameters and geometry separately, with the axis counted as
 * part of the geometry.
 */
#include "adapters/modKvCircularPattern.h"

#include <vector>

#include "adapters/PatternReferences.h"
#include "adapters/PatternSkips.h"
#include "adapters/modKvAdapterOf.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

namespace {

// Leaves out numbers not above 0, so the result can be shorter than the array: 3, 0, 5 gives "(3)"
// and "(5)". Positions in the two must not be matched up.
std::vector<CString> ItemTexts(const NRFpArray<long>& instances) {
    std::vector<CString> texts;
    for (int i = 0; i < instances.GetSize(); ++i)
        if (instances.GetAt(i) > 0) texts.push_back(SkippedItemText(instances.GetAt(i)));
    return texts;
}

} // namespace

modKvCircularPattern::modKvCircularPattern(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), param4(false, 3), param5(false, 3), param6(false, 3),
      axisKind(0, 3), angle(0.0, 3), count(0, 3), skippedInstances(NRFpArray<long>(), 3),
      skippedInstancesText(CString(), 3) {
    data = Attach<IKvCircularPatternData>(IID_IKvCircularPatternData);
    if (data) ReadDefinition();
}

const EnumTextTable* modKvCircularPattern::GetEnumTextTable71() {
    return GetEnumTextTable(71);
}

bool modKvCircularPattern::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // The body counts that CompareParameters tests belong to the base class, as do the seed
    // features read near the end.
    ReadSeedCounts(true);
    param3.value = ReadFlag(data, &IKvCircularPatternData::GetParam3);
    param4.value = ReadFlag(data, &IKvCircularPatternData::GetParam4);
    param5.value = ReadFlag(data, &IKvCircularPatternData::GetParam5);
    param6.value = ReadFlag(data, &IKvCircularPatternData::GetParam6);
    axisKind.value = ReadValue(data, &IKvCircularPatternData::GetAxisKind, 0, false);
    count.value = ReadValue(data, &IKvCircularPatternData::GetCount, 0);
    ValueRead(ReadSkippedInstances(data, skippedInstances.value));
    angle.value = ReadValue(data, &IKvCircularPatternData::GetAngle, 0.0);
    ReadSeedFeatures();
    // Must follow the read of the skipped instances, from which it builds the text.
    BuildSkippedInstancesText();
    return true;
}

// Replaces the text from the current numbers, without the filter used for comparisons.
// SetSkippedInstances does not call it, so the text stays as it was until this runs again.
void modKvCircularPattern::BuildSkippedInstancesText() {
    std::vector<CString> items;
    for (int i = 0; i < skippedInstances.value.GetSize(); ++i)
        items.push_back(SkippedItemText(skippedInstances.value.GetAt(i)));
    skippedInstancesText.value = JoinSkippedTexts(items);
}

// Returns whether the puts and the modification succeeded. The axis kind is read and compared but
// not put, so setting it on the adapter does not reach the host from here.
bool modKvCircularPattern::WriteDefinition() {
    if (!data) return false;
    auto flag = [](const modParam<bool>& p) -> VARIANT_BOOL { return p.value ? 1 : 0; };
    // The chain stops at the first refused put and returns before the modify call. Earlier puts
    // have by then already reached the data interface.
    if (FAILED(data->PutParam3(flag(param3))) || FAILED(data->PutParam4(flag(param4))) ||
        FAILED(data->PutParam5(flag(param5))) || FAILED(data->PutParam6(flag(param6))) ||
        FAILED(data->PutAngle(angle.value)) || FAILED(data->PutCount(static_cast<LONG>(count.value))) ||
        FAILED(WriteSkippedInstances(data, skippedInstances.value)))
        return false;
    // The result is kept because the interface is renewed whether or not the modification
    // succeeded, and a failed renewal does not change what is returned.
    const bool applied = ApplyDefinition(data);
    // The host's definition after the modification (the base gives the old interface
    // back); the old interface is kept when the new one cannot be had.
    if (IKvCircularPatternData* renewed = Attach<IKvCircularPatternData>(IID_IKvCircularPatternData))
        data = renewed;
    else
        Reattach(data);
    return applied;
}

// Takes the four flags, the angle and the count. Axis kind, skipped instances and their text are
// left alone, so a following write puts the skipped instances this adapter already held.
void modKvCircularPattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvCircularPattern>(other);
    if (!source) return;
    CopyIfSet(param3, source->param3);
    CopyIfSet(param4, source->param4);
    CopyIfSet(param5, source->param5);
    CopyIfSet(param6, source->param6);
    CopyIfSet(angle, source->angle);
    CopyIfSet(count, source->count);
}

void modKvCircularPattern::CompareSkippedInstances(modKvCircularPattern*,
                                                   const modParam<NRFpArray<long>>& criterion,
                                                   const modParam<NRFpArray<long>>& candidate,
                                                   nrReportList* list, double* compared, double* matched) {
    // The arrays go along with their filtered texts, so numbers not above 0 do not appear among
    // the texts compared.
    CompareSkippedTexts(criterion, candidate, ItemTexts(criterion.value), ItemTexts(candidate.value), list,
                        compared, matched);
}

double modKvCircularPattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvCircularPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareSeedSteps(o, 220, 102, list, &compared, &matched);
    // Compared only when neither pattern has body seeds; one body on either side leaves this flag
    // out of the score.
    if (bodyCount.value == 0 && o->bodyCount.value == 0)
        CompareBoolParameter(94, param3, o->param3, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(95, param4, o->param4, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(96, param5, o->param5, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(97, param6, o->param6, list, &compared, &matched, -1, nullptr);
    CompareLongEnumParameter(98, axisKind, o->axisKind, list, &compared, &matched, GetEnumTextTable71(), -1);
    CompareLongParameter(99, count, o->count, list, &compared, &matched, -1, nullptr);
    CompareSkippedInstances(o, skippedInstances, o->skippedInstances, list, &compared, &matched);
    // Tag 3 marks the value as an angle, as in the chamfer comparison.
    int angleTag = 3;
    CompareDoubleParameter(101, angle, o->angle, list, &compared, &matched, -1, &angleTag);
    return ComputeMatchScore(compared, matched);
}

double modKvCircularPattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvCircularPattern>(other);
    return ComparePatternGeometry(o, {708, 709, 712, 713}, list);
}

// The axis weighs exactly one test and adds its score as a fraction, so an axis score of 0.5 adds
// 1 to compared and 0.5 to matched. Without the grant neither total changes.
void modKvCircularPattern::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                              double* compared, double* matched) {
    if (!granted) return;
    *compared += 1.0;
    *matched += CompareAxis(other->GetModel(), list);
}

// Both outputs are set before the host is asked, so a caller gets -1 and null even when the result
// is false. The adapter must have its data interface, which CompareAxis checks for both sides.
// True speaks only for the kind; the axis may still be null if the host gives none.
bool modKvCircularPattern::GetAxis(modKvCircularPattern* adapter, long* kind, IDispatch** axis) {
    *kind = -1;
    *axis = nullptr;
    LONG k = -1;
    adapter->data->GetAxisKind(&k);
    *kind = k;
    if (k < 0) return false;
    adapter->data->GetAxis(axis);
    return true;
}

// Scores 0.0 when either side lacks its data interface or the other feature is not a circular
// pattern.
double modKvCircularPattern::CompareAxis(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvCircularPattern>(other);
    if (!data || !o || !o->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    // GetAxis is static so that it can be passed here and applied to both adapters alike.
    CompareKindAndEntity(this, o, GetAxis, [&](long kind1, IDispatch* axis1, long kind2, IDispatch* axis2) {
        // Only the first pattern's kind decides whether references are compared. Kinds 0 to 2 are
        // handled, and kind 2 passes -1 in place of label 105.
        if (kind1 >= 0 && kind1 <= 2)
            CompareReferencesByKind(kind1, axis1, kind2, axis2, 104, kind1 == 2 ? -1 : 105, list, &compared,
                                    &matched);
    });
    return ComputeMatchScore(compared, matched);
}
