/*
 * Carries a linear pattern's values between the adapter and the host's data interface, and scores
 * how well two patterns agree. A read stores counts, spacings, flags and skipped instances, then
 * derives the skipped-instance text from them; a write puts the values back and applies them in
 * one step. Copying and parameter comparison use the stored values. Direction references are not
 * stored, so the geometry comparison asks the host for them each time. The second-direction flag
 * decides in reading, writing and copying whether count 2 and spacing 2 take part.
 */
#include "adapters/modKvLinearPattern.h"

#include <vector>

#include "adapters/PatternReferences.h"
#include "adapters/PatternSkips.h"
#include "adapters/modKvAdapterOf.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

// Both counts start at 1, so until a second direction is read the grid is a single column wide.
modKvLinearPattern::modKvLinearPattern(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), param4(false, 3), secondDirection(false, 3),
      skippedInstances(NRFpArray<long>(), 3), count1(1, 3), count2(1, 3), param9(false, 3), param10(false, 3),
      direction1KindText(CString(), 3), direction2KindText(CString(), 3), spacing1(0.0, 3), spacing2(0.0, 3),
      skippedInstancesText(CString(), 3), param22(false, 3) {
    data = Attach<IKvLinearPatternData>(IID_IKvLinearPatternData);
    // Without data the defaults above remain, and WriteDefinition refuses to run.
    if (data) ReadDefinition();
}

// The result is a number for GetMessageText. ReadDefinition tests it before use, so kind 2 sets
// the text of message 721, while an unknown kind such as 7 leaves the stored text alone.
int modKvLinearPattern::DirectionKindMessage(long kind) {
    switch (kind) {
    case 0:
        return 200;
    case 1:
        return 199;
    case 2:
        return 721;
    case 3:
        return 867;
    default:
        return 0;
    }
}

bool modKvLinearPattern::ReadDefinition() {
    BeginRead();
    // Returns with the stored values untouched; unlike the hole adapter, nothing is reset here.
    if (!data) return false;
    ReadSeedCounts(true);
    ReadSeedFeatures();
    param3.value = ReadFlag(data, &IKvLinearPatternData::GetParam3);
    param4.value = ReadFlag(data, &IKvLinearPatternData::GetParam4);
    ValueRead(ReadSkippedInstances(data, skippedInstances.value));
    if (int message = DirectionKindMessage(ReadValue(data, &IKvLinearPatternData::GetDirection1Kind, 0, false)))
        direction1KindText.value = GetMessageText(message);
    count1.value = ReadValue(data, &IKvLinearPatternData::GetCount1, 0);
    param9.value = ReadFlag(data, &IKvLinearPatternData::GetParam9);
    spacing1.value = ReadValue(data, &IKvLinearPatternData::GetSpacing1, 0.0);
    // Starts at a kind that DirectionKindMessage does not know. If the host leaves it unset, no
    // text is chosen, whereas a start of 0 would pass for a real kind.
    LONG kind2 = -1;
    data->GetDirection2Kind(&kind2);
    secondDirection.value = ReadFlag(data, &IKvLinearPatternData::GetSecondDirection, false);
    // With the flag off, the values in this block are not refreshed and say nothing about the
    // host. Writing and copying therefore check the flag before they use them.
    if (secondDirection.value) {
        if (int message = DirectionKindMessage(kind2)) direction2KindText.value = GetMessageText(message);
        count2.value = ReadValue(data, &IKvLinearPatternData::GetCount2, 0);
        param10.value = ReadFlag(data, &IKvLinearPatternData::GetParam10);
        spacing2.value = ReadValue(data, &IKvLinearPatternData::GetSpacing2, 0.0);
        param22.value = ReadFlag(data, &IKvLinearPatternData::GetParam22);
    }
    // Comes last because the text depends on both the skipped instances and count 2.
    BuildSkippedInstancesText();
    return true;
}

void modKvLinearPattern::BuildSkippedInstancesText() {
    std::vector<CString> items;
    // The column count decides where a row of the grid ends, so the same instance number names
    // another cell once count 2 changes.
    for (int i = 0; i < skippedInstances.value.GetSize(); ++i)
        items.push_back(SkippedGridText(skippedInstances.value.GetAt(i), count2.value));
    skippedInstancesText.value = JoinSkippedTexts(items);
}

bool modKvLinearPattern::WriteDefinition() {
    if (!data) return false;
    auto flag = [](const modParam<bool>& p) -> VARIANT_BOOL { return p.value ? 1 : 0; };
    // Evaluation ends at the first refused put. Earlier puts stay in the data object, but without
    // ApplyDefinition the feature is not modified.
    if (FAILED(data->PutParam3(flag(param3))) || FAILED(data->PutParam4(flag(param4))) ||
        FAILED(data->PutParam9(flag(param9))) || FAILED(data->PutSpacing1(spacing1.value)) ||
        FAILED(data->PutCount1(static_cast<LONG>(count1.value))))
        return false;
    if (secondDirection.value &&
        (FAILED(data->PutParam10(flag(param10))) || FAILED(data->PutSpacing2(spacing2.value)) ||
         FAILED(data->PutCount2(static_cast<LONG>(count2.value))) || FAILED(data->PutParam22(flag(param22)))))
        return false;
    // The instance numbers refer to the grid, so they are written after the counts that define it.
    if (FAILED(WriteSkippedInstances(data, skippedInstances.value))) return false;
    return ApplyDefinition(data);
}

void modKvLinearPattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvLinearPattern>(other);
    if (!source) return;
    CopyIfSet(param3, source->param3);
    CopyIfSet(param4, source->param4);
    // Must be copied before the test further down, which looks at this adapter's flag after the
    // copy. If the flag is off here and a set, switched-on flag arrives from the source, both are
    // on by then and the direction-2 values follow. If the flag is not taken over, they are left
    // out.
    CopyIfSet(secondDirection, source->secondDirection);
    CopyIfSet(param9, source->param9);
    CopyIfSet(count1, source->count1);
    CopyIfSet(spacing1, source->spacing1);
    if (secondDirection.value && source->secondDirection.value) {
        CopyIfSet(param10, source->param10);
        CopyIfSet(spacing2, source->spacing2);
        CopyIfSet(count2, source->count2);
        CopyIfSet(param22, source->param22);
    }
    CopyIfSet(skippedInstances, source->skippedInstances);
}

void modKvLinearPattern::CompareSkippedInstances(modKvLinearPattern* other,
                                                 const modParam<NRFpArray<long>>& criterion,
                                                 const modParam<NRFpArray<long>>& candidate,
                                                 nrReportList* list, double* compared, double* matched) {
    // Each pattern is laid out with its own column count. A pattern without a second direction
    // uses 1, even if its stored count 2 is 4, because that number is not in force.
    const long mine = secondDirection.value ? count2.value : 1;
    const long theirs = other->secondDirection.value ? other->count2.value : 1;
    CompareSkippedTexts(criterion, candidate, SkippedGridTexts(criterion.value, mine),
                        SkippedGridTexts(candidate.value, theirs), list, compared, matched);
}

double modKvLinearPattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvLinearPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareSeedSteps(o, 220, 116, list, &compared, &matched);
    // This flag is compared only when neither pattern has a body count; one body on either side
    // leaves it out of the score.
    if (bodyCount.value == 0 && o->bodyCount.value == 0)
        CompareBoolParameter(106, param3, o->param3, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(107, param4, o->param4, list, &compared, &matched, -1, nullptr);
    int lengthTag = 1;
    CompareLongParameter(110, count1, o->count1, list, &compared, &matched, 109, nullptr);
    CompareBoolParameter(111, param9, o->param9, list, &compared, &matched, 109, nullptr);
    CompareTextParameter(112, direction1KindText, o->direction1KindText, list, &compared, &matched, 109,
                         nullptr);
    CompareDoubleParameter(113, spacing1, o->spacing1, list, &compared, &matched, 109, &lengthTag);
    CompareSkippedInstances(o, skippedInstances, o->skippedInstances, list, &compared, &matched);
    CompareBoolParameter(114, secondDirection, o->secondDirection, list, &compared, &matched, -1, nullptr);
    // Both patterns need the second direction switched on with a condition other than 0. If only
    // one has it on, its count and spacing are not held against the other, and the difference
    // counts through the flag comparison above.
    if (secondDirection.value && secondDirection.condition != 0 && o->secondDirection.value &&
        o->secondDirection.condition != 0) {
        // Messages 110 to 113 serve both directions. The argument 115 here, against 109 above, is
        // what tells the rows of the two directions apart.
        CompareLongParameter(110, count2, o->count2, list, &compared, &matched, 115, nullptr);
        CompareBoolParameter(111, param10, o->param10, list, &compared, &matched, 115, nullptr);
        CompareTextParameter(112, direction2KindText, o->direction2KindText, list, &compared, &matched, 115,
                             nullptr);
        CompareDoubleParameter(113, spacing2, o->spacing2, list, &compared, &matched, 115, &lengthTag);
    }
    CompareBoolParameter(441, param22, o->param22, list, &compared, &matched, -1, nullptr);
    return ComputeMatchScore(compared, matched);
}

double modKvLinearPattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvLinearPattern>(other);
    return ComparePatternGeometry(o, {708, 709, 712, 713}, list);
}

void modKvLinearPattern::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                            double* compared, double* matched) {
    // Adding to neither total leaves the caller's ratio as it was, instead of counting the
    // directions as a mismatch.
    if (!granted) return;
    *compared += 1.0;
    *matched += CompareDirections(other->GetModel(), list);
}

// The adapter's data must not be null, as it is used unchecked; CompareDirections tests both
// adapters first. The reference is cleared before the host is asked, and kind keeps its incoming
// value if the host does not set it. Any index other than 0 selects the second direction.
bool modKvLinearPattern::GetDirection(modKvLinearPattern* adapter, long* kind, IDispatch** reference,
                                      int direction) {
    *reference = nullptr;
    LONG k = *kind;
    if (direction == 0) {
        adapter->data->GetDirection1(reference);
        adapter->data->GetDirection1Kind(&k);
    } else {
        adapter->data->GetDirection2(reference);
        adapter->data->GetDirection2Kind(&k);
    }
    *kind = k;
    return true;
}

double modKvLinearPattern::CompareDirections(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvLinearPattern>(other);
    // This also guards GetDirection, which the reader below calls on both adapters.
    if (!data || !o || !o->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    for (int d = 0; d < 2; ++d) {
        // The second direction is compared only if both patterns use it; otherwise the score comes
        // from the first direction alone.
        if (d == 1 && !(secondDirection.value && o->secondDirection.value)) continue;
        // Wraps GetDirection for the current index, so that the same routine can fetch kind and
        // reference from either pattern.
        auto read = [d](modKvLinearPattern* adapter, long* kind, IDispatch** reference) {
            GetDirection(adapter, kind, reference, d);
        };
        CompareKindAndEntity(this, o, read, [&](long kind1, IDispatch* ref1, long kind2, IDispatch* ref2) {
            // Chosen from this pattern's kind alone: kind 1 against kind 2 gets 119, while kind 2
            // against kind 1 gets -1. The first direction is labelled with 597 and the second with
            // 599.
            const int suffix = kind1 == 0 || kind1 == 1 ? 119 : -1;
            CompareReferencesByKind(kind1, ref1, kind2, ref2, d == 0 ? 597 : 599, suffix, list, &compared,
                                    &matched);
        });
    }
    return ComputeMatchScore(compared, matched);
}

// Changes the passed list in place and touches no adapter. The caller has to store the result
// itself, for instance through SetSkippedInstances.
void modKvLinearPattern::RemapSkippedInstances(long newCount1, long newCount2, long oldCount1, long oldCount2,
                                               NRFpArray<long>& instances) {
    RemapGridInstances(newCount1, newCount2, oldCount1, oldCount2, instances);
}
