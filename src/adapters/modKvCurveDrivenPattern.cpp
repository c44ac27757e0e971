/*
 * Keeps a curve-driven pattern's definition in parameter fields, moves it to and from the host's
 * data interface, and scores it against another pattern. Construction attaches the interface and
 * reads at once, so the other methods start from filled fields, or from defaults when nothing was
 * attached. CompareParameters works on those fields alone, while the driving curves are fetched
 * from the host again each time CompareOwnGeometry runs. The second-direction flag decides in
 * reading, writing, copying and both comparisons whether the second half of the fields takes part,
 * so it has to be settled before they are touched.
 */
#include "adapters/modKvCurveDrivenPattern.h"

#include <vector>

#include "adapters/PatternReferences.h"
#include "adapters/PatternSkips.h"
#include "adapters/modKvAdapterOf.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrCurveRef.h"
#include "model/nrEntityRef.h"

// Fields hold usable defaults before anything is read: one instance per direction, zero spacing,
// flags off. With no data interface these defaults stay, the object still exists, and
// ReadDefinition and WriteDefinition return false. The call to ReadDefinition runs this class's
// version even while a derived object is being built.
modKvCurveDrivenPattern::modKvCurveDrivenPattern(modFeature* owningModel)
    : modKvPattern(owningModel), skippedInstances(NRFpArray<long>(), 3), param4(false, 3), param5(false, 3),
      param6(false, 3), count1(1, 3), param8(false, 3), spacing1(0.0, 3), param10(0, 3), param11(0, 3),
      param12(false, 3), count2(1, 3), param14(false, 3), spacing2(0.0, 3), param16(false, 3),
      secondDirection(false, 3), skippedInstancesText(CString(), 3) {
    data = Attach<IKvCurvePatternData>(IID_IKvCurvePatternData);
    if (data) ReadDefinition();
}

// Names the values of param10 when CompareParameters reports them.
const EnumTextTable* modKvCurveDrivenPattern::GetEnumTextTable14() {
    return GetEnumTextTable(14);
}

// Names the values of param11 when CompareParameters reports them.
const EnumTextTable* modKvCurveDrivenPattern::GetEnumTextTable15() {
    return GetEnumTextTable(15);
}

// Shared by param6 and param12, the same option for direction 1 and direction 2.
const EnumTextTable* modKvCurveDrivenPattern::GetEnumTextTable16() {
    return GetEnumTextTable(16);
}

bool modKvCurveDrivenPattern::ReadDefinition() {
    // Runs ahead of the null test, so it takes effect even when the read then returns false.
    BeginRead();
    if (!data) return false;
    using D = IKvCurvePatternData;
    ReadSeedCounts(true);
    ReadSeedFeatures();
    param4.value = ReadFlag(data, &D::GetParam4);
    param5.value = ReadFlag(data, &D::GetParam5);
    ValueRead(ReadSkippedInstances(data, skippedInstances.value));
    count1.value = ReadValue(data, &D::GetCount1, 0);
    param6.value = ReadFlag(data, &D::GetParam6);
    param8.value = ReadFlag(data, &D::GetParam8);
    // With param8 on, spacing1 keeps its earlier value, 0.0 after construction, so code using
    // spacing1 has to test param8 first.
    if (!param8.value) spacing1.value = ReadValue(data, &D::GetSpacing1, 0.0);
    param10.value = ReadValue(data, &D::GetParam10, 0);
    param11.value = ReadValue(data, &D::GetParam11, 0);
    secondDirection.value = ReadFlag(data, &D::GetSecondDirection, false);
    // When the flag is off the five fields inside keep what they held. After construction that
    // means count2 stays 1, and the text built below uses that 1.
    if (secondDirection.value) {
        param12.value = ReadFlag(data, &D::GetParam12);
        count2.value = ReadValue(data, &D::GetCount2, 0);
        param14.value = ReadFlag(data, &D::GetParam14);
        if (!param14.value) spacing2.value = ReadValue(data, &D::GetSpacing2, 0.0);
        param16.value = ReadFlag(data, &D::GetParam16);
    }
    // Has to follow the reads of both the skipped instances and count2, because each instance
    // number is turned into a grid position with count2.
    BuildSkippedInstancesText();
    return true;
}

// Makes one text per skipped number, in list order, and joins them. It replaces the previous text,
// and an empty list passes no items to the join.
void modKvCurveDrivenPattern::BuildSkippedInstancesText() {
    std::vector<CString> items;
    for (int i = 0; i < skippedInstances.value.GetSize(); ++i)
        items.push_back(SkippedGridText(skippedInstances.value.GetAt(i), count2.value));
    skippedInstancesText.value = JoinSkippedTexts(items);
}

bool modKvCurveDrivenPattern::WriteDefinition() {
    if (!data) return false;
    auto flag = [](const modParam<bool>& p) -> VARIANT_BOOL { return p.value ? 1 : 0; };
    // The chain stops at the first refused put, so the puts before it have already reached the
    // data interface although ApplyDefinition is not called. With param8 on, the spacing term is
    // false without a call, so leaving the spacing out does not count as a refusal.
    if (FAILED(data->PutParam4(flag(param4))) || FAILED(data->PutParam5(flag(param5))) ||
        FAILED(data->PutParam6(flag(param6))) || FAILED(data->PutCount1(static_cast<LONG>(count1.value))) ||
        FAILED(data->PutParam8(flag(param8))) ||
        (!param8.value && FAILED(data->PutSpacing1(spacing1.value))) ||
        FAILED(data->PutParam10(static_cast<LONG>(param10.value))) ||
        FAILED(data->PutParam11(static_cast<LONG>(param11.value))))
        return false;
    // Same scheme for direction 2: with param14 on, spacing2 is passed over and param16 is put
    // next.
    if (secondDirection.value && (FAILED(data->PutParam12(flag(param12))) ||
                                  FAILED(data->PutCount2(static_cast<LONG>(count2.value))) ||
                                  FAILED(data->PutParam14(flag(param14))) ||
                                  (!param14.value && FAILED(data->PutSpacing2(spacing2.value))) ||
                                  FAILED(data->PutParam16(flag(param16)))))
        return false;
    if (FAILED(WriteSkippedInstances(data, skippedInstances.value))) return false;
    return ApplyDefinition(data);
}

// Changes only the fields of this object; WriteDefinition has to follow for the host to see them.
// An object that is not a curve-driven pattern leaves everything as it was.
void modKvCurveDrivenPattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvCurveDrivenPattern>(other);
    if (!source) return;
    CopyIfSet(param4, source->param4);
    CopyIfSet(param5, source->param5);
    CopyIfSet(param6, source->param6);
    CopyIfSet(count1, source->count1);
    CopyIfSet(param8, source->param8);
    CopyIfSet(spacing1, source->spacing1);
    CopyIfSet(param10, source->param10);
    CopyIfSet(param11, source->param11);
    CopyIfSet(secondDirection, source->secondDirection);
    // The flag is copied just above, so this tests its new value. If this pattern had one
    // direction and takes over the source's true, the second-direction fields follow in the same
    // call; if its own false stays, none of them are touched.
    if (secondDirection.value && source->secondDirection.value) {
        CopyIfSet(param12, source->param12);
        CopyIfSet(count2, source->count2);
        CopyIfSet(param14, source->param14);
        CopyIfSet(spacing2, source->spacing2);
        CopyIfSet(param16, source->param16);
    }
    CopyIfSet(skippedInstances, source->skippedInstances);
}

void modKvCurveDrivenPattern::CompareSkippedInstances(modKvCurveDrivenPattern* other,
                                                      const modParam<NRFpArray<long>>& criterion,
                                                      const modParam<NRFpArray<long>>& candidate,
                                                      nrReportList* list, double* compared, double* matched) {
    // Each list is converted with the count2 of its own pattern, because the same instance number
    // can mean another row and column when the second count differs. Mixing the counts would
    // compare wrong positions.
    CompareSkippedTexts(criterion, candidate, SkippedGridTexts(criterion.value, count2.value),
                        SkippedGridTexts(candidate.value, other->count2.value), list, compared, matched);
}

// Rewrites instances in place for a changed grid. The new counts come before the old ones, and
// since all four are long, swapped arguments would still compile.
void modKvCurveDrivenPattern::RemapSkippedInstances(long newCount1, long newCount2, long oldCount1,
                                                    long oldCount2, NRFpArray<long>& instances) {
    RemapGridInstances(newCount1, newCount2, oldCount1, oldCount2, instances);
}

// Each call below adds to the compared and matched totals, from which the score is made at the
// end. An object of another kind scores 0.0 with nothing reported.
double modKvCurveDrivenPattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvCurveDrivenPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    int lengthTag = 1;
    CompareSeedSteps(o, 434, 442, list, &compared, &matched);
    CompareSkippedInstances(o, skippedInstances, o->skippedInstances, list, &compared, &matched);
    // param4 counts only when bodyCount is 0 on both sides. With 0 here and 2 on the other, it is
    // neither reported nor scored.
    if (bodyCount.value == 0 && o->bodyCount.value == 0)
        CompareBoolParameter(432, param4, o->param4, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(433, param5, o->param5, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(446, secondDirection, o->secondDirection, list, &compared, &matched, -1, nullptr);
    // Both directions use the same label numbers, such as 436 for the count; 444 here and 445
    // further down tell their entries apart.
    CompareBoolEnumParameter(437, param6, o->param6, list, &compared, &matched, GetEnumTextTable16(), 444);
    CompareLongParameter(436, count1, o->count1, list, &compared, &matched, 444, nullptr);
    CompareBoolParameter(435, param8, o->param8, list, &compared, &matched, 444, nullptr);
    // Spacing is compared only if both sides use it. If one side has param8 on, the difference
    // shows up once, in the flag comparison above, and not again as a spacing that was never read.
    if (!param8.value && !o->param8.value)
        CompareDoubleParameter(438, spacing1, o->spacing1, list, &compared, &matched, 444, &lengthTag);
    CompareLongEnumParameter(439, param10, o->param10, list, &compared, &matched, GetEnumTextTable14(), -1);
    CompareLongEnumParameter(440, param11, o->param11, list, &compared, &matched, GetEnumTextTable15(), -1);
    // Second-direction details count only if both patterns have that direction and neither flag
    // has condition 0. One direction against two is scored by the flag comparison above alone.
    if (secondDirection.value && secondDirection.condition != 0 && o->secondDirection.value &&
        o->secondDirection.condition != 0) {
        CompareBoolEnumParameter(437, param12, o->param12, list, &compared, &matched, GetEnumTextTable16(),
                                 445);
        CompareLongParameter(436, count2, o->count2, list, &compared, &matched, 445, nullptr);
        CompareBoolParameter(435, param14, o->param14, list, &compared, &matched, 445, nullptr);
        if (!param14.value && !o->param14.value)
            CompareDoubleParameter(438, spacing2, o->spacing2, list, &compared, &matched, 445, &lengthTag);
        CompareBoolParameter(441, param16, o->param16, list, &compared, &matched, -1, nullptr);
    }
    return ComputeMatchScore(compared, matched);
}

double modKvCurveDrivenPattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvCurveDrivenPattern>(other);
    return ComparePatternGeometry(o, {587, 600, 712, 713, true}, list);
}

void modKvCurveDrivenPattern::CompareOwnGeometry(modKvPattern* other, bool, nrReportList* list,
                                                 double* compared, double* matched) {
    // The driving curves count whether or not the selection accesses were granted.
    auto* o = static_cast<modKvCurveDrivenPattern*>(other);
    *compared += 1.0;
    *matched += CompareDrivingCurve(o->GetModel(), list, 1);
    if (secondDirection.value && o->secondDirection.value) {
        *compared += 1.0;
        *matched += CompareDrivingCurve(o->GetModel(), list, 2);
    }
}

namespace {

// One side's driving curve: the text that names it and what it is.
struct DrivingCurve {
    // The three pointers are owned and released by the destructor. A copy would release them
    // twice, so keep these as locals and pass them by reference, as Describe does.
    IDispatch* object = nullptr;
    IKvEntity* entity = nullptr;
    IKvSketchCurve* curve = nullptr;
    CString text = L"-";
    ~DrivingCurve() {
        if (entity) entity->Release();
        if (curve) curve->Release();
        if (object) object->Release();
    }
};

// Fills in at most one of entity and curve, trying the entity first. With no object, or one that
// is neither, the text stays "-" and both pointers stay null.
void Describe(DrivingCurve& side) {
    if (!side.object) return;
    side.entity = QueryHost<IKvEntity>(side.object);
    if (side.entity) {
        side.text = nrEntityRef(side.entity).GetTypeText();
        return;
    }
    side.curve = QueryHost<IKvSketchCurve>(side.object);
    if (side.curve) side.text = nrCurveRef(side.curve).GetKindText();
}

// Gives the part before the first '@': "A@B" becomes "A", and a text without '@' becomes empty.
CString BeforeAt(const CString& text) {
    const int at = text.Find(L'@');
    return at < 0 ? CString() : text.Left(at);
}

} // namespace

double modKvCurveDrivenPattern::CompareDrivingCurve(modFeature* other, nrReportList* list, int direction) {
    auto* o = AdapterOf<modKvCurveDrivenPattern>(other);
    // A side without data scores 0.0. CompareOwnGeometry has already counted the direction as
    // compared, so this lowers the total.
    if (!data || !o || !o->data) return 0.0;
    DrivingCurve mine, theirs;
    if (direction == 1) {
        data->GetCurve1(&mine.object);
        o->data->GetCurve1(&theirs.object);
    } else {
        data->GetCurve2(&mine.object);
        o->data->GetCurve2(&theirs.object);
    }
    Describe(mine);
    Describe(theirs);
    double compared = 0.0, matched = 0.0;
    const int label = direction == 1 ? 597 : 599;
    // Two sketch curves are compared in detail if their texts agree up to the '@'; what follows it
    // is ignored.
    if (mine.curve && theirs.curve && StringsEqual(BeforeAt(mine.text), BeforeAt(theirs.text))) {
        nrCurveRef(mine.curve)
            .AddCurveCompareInfo(nrCurveRef(theirs.curve), label, list, &compared, &matched);
    } else {
        // Takes the remaining cases: entities, sketch curves of unlike kind, a mix of both, or a
        // side without a curve, which appears as "-".
        CompareTextParameter(598, modParam<CString>(mine.text, 3), modParam<CString>(theirs.text, 3), list,
                             &compared, &matched, direction == 1 ? 444 : 445, nullptr);
        // Entity details are added only under equal texts, since the text comparison has already
        // recorded entities of different types.
        if (StringsEqual(mine.text, theirs.text) && mine.entity && theirs.entity)
            nrEntityRef(mine.entity)
                .AddEntityCompareInfo(nrEntityRef(theirs.entity), label, list, &compared, &matched);
    }
    return ComputeMatchScore(compared, matched);
}
