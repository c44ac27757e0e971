/*
 * Holds the settings of a sweep in parameters, writes part of them back to the host, copies them
 * between adapters and scores two sweeps against each other. Reading runs in a fixed order,
 * because the guide-curve count, the host feature's flag and code 17 decide which later values are
 * read. The parameter comparison works on those stored values. The geometry comparison uses the
 * stored profile sketch, then asks both live definitions for path, guide curves and references
 * while selection access is granted. The comparison steps share one pair of running totals,
 * compared and matched, from which the score is made.
 */
#include "adapters/modKvSweep.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvProfileCompare.h"
#include "adapters/modKvSelectionAccess.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "model/nrEntityRef.h"

modKvSweep::modKvSweep(modFeature* owningModel)
    : modKvFeature(owningModel), Profile(nullptr, 3), GuideCurveCount(0, 3), ControlCode(0, 3), Param4(false, 3),
      Param5(false, 3), StartConstraint(0, 3), EndConstraint(0, 3), Thin(false, 3), ThinType(0, 3),
      Thickness1(0.0, 3), Thickness2(0.0, 3), Param12(true, 3), HostFeatureFlag(true, 3), Param14(false, 3),
      Param15(false, 3), ThinTypeOneFlag(false, 3), Param17(0, 3), Param18(false, 3), Param19(false, 3),
      Param20(false, 3), Param21(false, 3), Param22(0, 3), ControlAngle(0.0, 3) {
    // If no definition can be fetched the presets remain, and methods that talk to the host test
    // FeatureData before using it.
    if (FetchData(IID_IKvSweepData, &FeatureData)) ReadDefinition();
}

modKvSweep::~modKvSweep() {
    if (Profile.value) Profile.value->Release();
    Profile.value = nullptr;
}

const EnumTextTable* modKvSweep::GetEnumTextTable3() {
    return GetEnumTextTable(3);
}
const EnumTextTable* modKvSweep::GetEnumTextTable11() {
    return GetEnumTextTable(11);
}
const EnumTextTable* modKvSweep::GetEnumTextTable51() {
    return GetEnumTextTable(51);
}
const EnumTextTable* modKvSweep::GetEnumTextTable93() {
    return GetEnumTextTable(93);
}

// Follows the chain from profile entity to feature to specific object to sketch. If the host
// delivers no entity, the profile already held is kept; if the chain breaks later, the profile
// becomes null.
void modKvSweep::ReadProfile() {
    if (!FeatureData) return;
    IDispatch* entity = nullptr;
    if (FAILED(FeatureData->GetProfile(&entity)) || !entity) return;
    IFeature* feature = nullptr;
    IDispatch* specific = nullptr;
    ISketch* sketch = nullptr;
    entity->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature));
    if (feature) feature->GetSpecificObject(&specific);
    if (specific) specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch));
    // The old sketch is released after the new reference has been obtained, so a sketch that is
    // the same object as before is not given up in between.
    if (Profile.value) Profile.value->Release();
    // The reference from QueryInterface passes to Profile here, which is why sketch is missing
    // from the releases that follow.
    Profile.value = sketch;
    if (specific) specific->Release();
    if (feature) feature->Release();
    entity->Release();
}

bool modKvSweep::ReadDefinition() {
    BeginRead();
    if (!FeatureData) return false;
    IKvSweepData* d = FeatureData;
    ReadProfile();
    // The guide curves and code 17 decide whether flag 15 is read; it is written
    // either way, so a failed read among them would put its preset back.
    const short guides = ReadValue(d, &IKvSweepData::GetGuideCurveCount, -1);
    // Not delivered (or below 0): no guide curves.
    GuideCurveCount.value = guides > 0 ? guides : 0;
    ControlCode.value = ReadValue(d, &IKvSweepData::GetControlCode, -1);
    Param4.value = ReadFlag(d, &IKvSweepData::GetParam4);
    // The angle goes with codes 8 and 9. CompareParameters uses the same pair of codes, so the two
    // places must change together.
    if (ControlCode.value == 8 || ControlCode.value == 9)
        ControlAngle.value = ReadValue(d, &IKvSweepData::GetControlAngle, 0.0, false);
    // Has to come before Param22, Param19 and Param5, whose reads depend on it.
    HostFeatureFlag.value = QueryHostFeatureFlag();
    if (!HostFeatureFlag.value) Param22.value = ReadValue(d, &IKvSweepData::GetParam22, 0, false);
    // Param19 marks that Param5 applies: the host flag is clear and there are no guide curves.
    // With 0 curves Param5 is read; with 2 curves this line does not set Param19, and Param21 is
    // read instead.
    if (!HostFeatureFlag.value && GuideCurveCount.value == 0) Param19.value = true;
    if (Param19.value) Param5.value = ReadFlag(d, &IKvSweepData::GetParam5);
    if (GuideCurveCount.value > 0) Param21.value = ReadFlag(d, &IKvSweepData::GetParam21, false);
    StartConstraint.value = ReadValue(d, &IKvSweepData::GetStartConstraint, -1);
    EndConstraint.value = ReadValue(d, &IKvSweepData::GetEndConstraint, -1);
    // Without the thin state nothing of the thin wall is read or written.
    Thin.value = ReadFlag(d, &IKvSweepData::GetThin, false);
    Param12.value = ReadFlag(d, &IKvSweepData::GetParam12, false);
    Param14.value = ReadFlag(d, &IKvSweepData::GetParam14);
    Param17.value = ReadValue(d, &IKvSweepData::GetParam17, 0);
    bool edgeGuide = false;
    // A single guide curve of type 1 is enough. Types 0, 1, 0 set edgeGuide, which sets Param18,
    // which in turn lets Param15 be read. The list is sized from the count read above, so that
    // count must be settled first.
    if (GuideCurveCount.value > 0) {
        std::vector<LONG> types(size_t(GuideCurveCount.value), 0);
        ValueRead(d->GetGuideCurveTypes(LONG(types.size()), types.data()));
        for (LONG type : types)
            edgeGuide = edgeGuide || type == 1;
    }
    if (Param17.value == 1 || edgeGuide) Param18.value = true;
    if (Param18.value) Param15.value = ReadFlag(d, &IKvSweepData::GetParam15);
    if (Thin.value) ThinWall().Read(d, -1, ValueReadNote());
    return true;
}

// Binds the four host calls for the thin wall to this adapter's own parameters. Reading, writing
// and copying all go through this one binding, so they work on the same set of values. The call
// table is static because it is the same for all sweeps.
modKvThinWall<IKvSweepData, SHORT, short> modKvSweep::ThinWall() {
    static const modKvThinWallCalls<IKvSweepData, SHORT> calls = {&IKvSweepData::GetThinType,
                                                                 &IKvSweepData::PutThinType,
                                                                 &IKvSweepData::GetThickness,
                                                                 &IKvSweepData::PutThickness};
    return {calls, ThinType, Thickness1, Thickness2, &ThinTypeOneFlag};
}

// Sends the writable settings one at a time and applies the definition once all puts are accepted.
// Thin, Param12, Param17 and the guide-curve count have no put of their own here; Thin merely
// decides whether the thin-wall values are sent.
bool modKvSweep::WriteDefinition() {
    if (!FeatureData) return false;
    IKvSweepData* d = FeatureData;
    if (FAILED(d->PutControlCode(ControlCode.value)) || FAILED(d->PutParam4(Param4.value ? 1 : 0))) return false;
    // Param5 is sent whenever the host flag is clear, even with guide curves present, although
    // reading it also requires that there are none.
    if (!HostFeatureFlag.value && FAILED(d->PutParam5(Param5.value ? 1 : 0))) return false;
    if (FAILED(d->PutStartConstraint(StartConstraint.value)) || FAILED(d->PutEndConstraint(EndConstraint.value)) ||
        FAILED(d->PutParam15(Param15.value ? 1 : 0)) || FAILED(d->PutParam14(Param14.value ? 1 : 0)))
        return false;
    if (Thin.value && !ThinWall().Put(d)) return false;
    return ApplyDefinition(d);
}

void modKvSweep::CopyParameters(modFeature* other) {
    modKvSweep* s = AdapterOf<modKvSweep>(other);
    if (!s) return;
    CopyIfSet(Thin, s->Thin);
    CopyIfSet(Param12, s->Param12);
    CopyIfSet(ControlCode, s->ControlCode);
    CopyIfSet(Param4, s->Param4);
    CopyIfSet(Param5, s->Param5);
    CopyIfSet(StartConstraint, s->StartConstraint);
    CopyIfSet(EndConstraint, s->EndConstraint);
    // The source's thin state decides, not the target's: from a sweep without a thin wall the
    // target keeps its own type and thicknesses.
    if (s->Thin.value) ThinWall().TakeSet(s->ThinWall());
    if (Param17.value == 1 || s->Param17.value == 1) CopyIfSet(Param15, s->Param15);
    CopyIfSet(Param14, s->Param14);
}

// Both outputs are assigned in all cases; without a definition they are false and 0. The flag is
// tested against 0 because a true VARIANT_BOOL is -1, not 1.
void modKvSweep::ReadBodyOptions(bool* flag, long* count) {
    VARIANT_BOOL f = 0;
    LONG n = 0;
    if (FeatureData) {
        FeatureData->GetBodyOptionFlag(&f);
        FeatureData->GetBodyOptionCount(&n);
    }
    *flag = f != 0;
    *count = n;
}

// Counts each setting into the two totals, and leaves out values that have a meaning on one side
// alone, since the difference in the setting that governs them is already counted.
double modKvSweep::CompareParameters(modFeature* other, nrReportList* list) {
    modKvSweep* c = AdapterOf<modKvSweep>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    double* t = &compared;
    double* m = &matched;
    int angleTag = 3, lengthTag = 1;
    CompareBoolParameter(233, Param12, c->Param12, list, t, m, -1, nullptr);
    CompareBoolParameter(230, Thin, c->Thin, list, t, m, -1, nullptr);
    CompareShortParameter(223, GuideCurveCount, c->GuideCurveCount, list, t, m, -1, nullptr);
    CompareShortEnumParameter(224, ControlCode, c->ControlCode, list, t, m, GetEnumTextTable3(), -1);
    auto carriesAngle = [](short code) { return code == 8 || code == 9; };
    // Both codes must carry an angle, though they need not be equal: 8 against 9 compares the
    // angles, 8 against 3 does not.
    if (carriesAngle(ControlCode.value) && carriesAngle(c->ControlCode.value))
        CompareDoubleParameter(1170, ControlAngle, c->ControlAngle, list, t, m, -1, &angleTag);
    CompareLongEnumParameter(1150, Param22, c->Param22, list, t, m, GetEnumTextTable93(), -1);
    CompareBoolParameter(225, Param4, c->Param4, list, t, m, -1, nullptr);
    // Param19 is compared without a list, so it affects the score but has no list to report to.
    // Label 227 is reported through Param5 on the next line, when it applies to both sides.
    // Param18 and Param15 share label 417 in the same way.
    CompareBoolParameter(227, Param19, c->Param19, nullptr, t, m, -1, nullptr);
    if (Param19.value && c->Param19.value) CompareBoolParameter(227, Param5, c->Param5, list, t, m, -1, nullptr);
    CompareLongEnumParameter(858, Param17, c->Param17, nullptr, t, m, GetEnumTextTable51(), -1);
    CompareBoolParameter(417, Param18, c->Param18, nullptr, t, m, -1, nullptr);
    if (Param18.value && c->Param18.value) CompareBoolParameter(417, Param15, c->Param15, list, t, m, -1, nullptr);
    CompareBoolParameter(857, Param14, c->Param14, list, t, m, -1, nullptr);
    if (GuideCurveCount.value > 0 && c->GuideCurveCount.value > 0)
        CompareBoolParameter(792, Param21, c->Param21, list, t, m, -1, nullptr);
    CompareShortEnumParameter(228, StartConstraint, c->StartConstraint, list, t, m, GetEnumTextTable11(), -1);
    CompareShortEnumParameter(229, EndConstraint, c->EndConstraint, list, t, m, GetEnumTextTable11(), -1);
    // When one side alone is thin, the Thin comparison above has counted that difference, and the
    // wall values are left out.
    if (Thin.value && c->Thin.value) {
        CompareShortEnumParameter(231, ThinType, c->ThinType, list, t, m, GetEnumTextTable(2), -1);
        if (ThinType.value == 0 && c->ThinType.value == 0)
            CompareBoolParameter(856, ThinTypeOneFlag, c->ThinTypeOneFlag, list, t, m, -1, nullptr);
        // The two thicknesses enter as one combined value per side, worked out with the side's own
        // type, so they count once in the score.
        CompareDoubleParameter(232, TotalThinThickness(Thickness1, Thickness2.value, ThinType.value),
                               TotalThinThickness(c->Thickness1, c->Thickness2.value, c->ThinType.value), list, t,
                               m, -1, &lengthTag);
    }
    return ComputeMatchScore(compared, matched);
}

double modKvSweep::CompareGeometry(modFeature* other, nrReportList* list) {
    modKvSweep* c = AdapterOf<modKvSweep>(other);
    // A flagged sub-object on either side ends the comparison with a full score, before any
    // geometry is touched. This comes ahead of the test for a missing adapter, so c is checked
    // inside the condition.
    if (HasFlaggedSubObject() || (c && c->HasFlaggedSubObject())) return 1.0;
    double compared = 0.0, matched = 0.0;
    if (!c) return ComputeMatchScore(compared, matched);
    int tag = 0;
    // The profile needs no selection access, since ReadProfile has already stored the sketch; it
    // therefore counts even when access is refused below.
    CompareSketchParameter(238, Profile, c->Profile, list, &compared, &matched, 39, &tag);
    if (FeatureData && c->FeatureData) {
        IKvModelDocEx* myDoc = ExtendedDocument(GetModelDocument());
        IKvModelDocEx* theirDoc = ExtendedDocument(c->GetModelDocument());
        {
            // The inner block makes both access objects end before the documents they were given
            // are released.
            modKvSelectionAccess<IKvSweepData> mine(FeatureData, myDoc);
            modKvSelectionAccess<IKvSweepData> theirs(c->FeatureData, theirDoc);
            // Access is needed on both sides; with one refused, none of the live comparisons run
            // and the totals keep just the profile's share.
            if (mine.Granted() && theirs.Granted()) {
                ComparePathEntity(other, list, &compared, &matched);
                CompareGuideCurves(other, list, &compared, &matched);
                for (int which = 0; which < 3; ++which)
                    CompareEndReference(other, list, &compared, &matched, which);
                CompareBodyOptions(c, list, &compared, &matched);
            }
        }
        if (myDoc) myDoc->Release();
        if (theirDoc) theirDoc->Release();
    }
    return ComputeMatchScore(compared, matched);
}

void modKvSweep::ComparePathEntity(modFeature* other, nrReportList* list, double* compared, double* matched) {
    modKvSweep* c = AdapterOf<modKvSweep>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    IDispatch* a = nullptr;
    IDispatch* b = nullptr;
    FeatureData->GetPath(&a);
    c->FeatureData->GetPath(&b);
    const nrEntityRef mine(a), theirs(b);
    // The amount still unmatched before the path is compared; the test below uses it to see
    // whether the path added a difference.
    const double open = *compared - *matched;
    mine.AddEntityCompareInfo(theirs, 236, list, compared, matched);
    // An unchanged gap means that the entity comparison found no difference, so the sketch
    // positions are compared as well. Say the totals are 5.0 and 4.0: a match making them 6.0 and
    // 5.0 keeps the gap at 1.0 and goes on, while 6.0 and 4.0 widens it to 2.0 and stops, so one
    // path is not marked down twice.
    if (*compared - *matched == open)
        mine.CompareSketchTransforms(theirs, list ? GetMessageText(236) : CString(), list, compared, matched);
    if (a) a->Release();
    if (b) b->Release();
}

void modKvSweep::CompareGuideCurves(modFeature* other, nrReportList* list, double* compared, double* matched) {
    modKvSweep* c = AdapterOf<modKvSweep>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    IKvSweepData* a = FeatureData;
    IKvSweepData* b = c->FeatureData;
    // Each side is asked for as many curves as its own last read stored, so the two arrays may
    // differ in length. The fetched entities are held until the comparison is done and then
    // released.
    std::vector<IDispatch*> mine = FetchEntityArray(
        GuideCurveCount.value, [a](LONG n, IDispatch** out) { return a->GetGuideCurves(n, out); });
    std::vector<IDispatch*> theirs = FetchEntityArray(
        c->GuideCurveCount.value, [b](LONG n, IDispatch** out) { return b->GetGuideCurves(n, out); });
    CompareEntityArrays(mine, theirs, 239, false, list, compared, matched);
    ReleaseEntityArray(mine);
    ReleaseEntityArray(theirs);
}

// Gives the caller a reference to release, or null if the call fails. Starting from E_FAIL makes
// any which outside 0 to 2 end as null too. FeatureData must be checked by the caller.
IDispatch* modKvSweep::ReadReference(int which) const {
    IDispatch* entity = nullptr;
    HRESULT hr = E_FAIL;
    if (which == 0) hr = FeatureData->GetStartReference(&entity);
    if (which == 1) hr = FeatureData->GetEndReference(&entity);
    if (which == 2) {
        LONG kind = 0;
        // The kind is required by the call but dropped; CompareEndReference relies on the stored
        // Param22 instead.
        hr = FeatureData->GetParam22Reference(&kind, &entity);
    }
    return SUCCEEDED(hr) ? entity : nullptr;
}

void modKvSweep::CompareEndReference(modFeature* other, nrReportList* list, double* compared, double* matched,
                                     int which) {
    modKvSweep* c = AdapterOf<modKvSweep>(other);
    if (!FeatureData || !c || !c->FeatureData) return;
    static const int kLabels[3] = {240, 241, 1152};
    if (which < 0 || which > 2) return;
    // A reference is compared when the governing code is 2 on both sides. With a start constraint
    // of 2 against 0 nothing is counted here, because CompareParameters has already counted the
    // differing codes.
    const bool both2 = which == 0   ? StartConstraint.value == 2 && c->StartConstraint.value == 2
                       : which == 1 ? EndConstraint.value == 2 && c->EndConstraint.value == 2
                                    : Param22.value == 2 && c->Param22.value == 2;
    if (!both2) return;
    IDispatch* a = ReadReference(which);
    IDispatch* b = c->ReadReference(which);
    // If either side delivers no entity the pair adds nothing to the totals, and the one that was
    // delivered is still released.
    if (a && b) nrEntityRef(a).AddEntityCompareInfo(nrEntityRef(b), kLabels[which], list, compared, matched);
    if (a) a->Release();
    if (b) b->Release();
}

void modKvSweep::CompareBodyOptions(modKvSweep* other, nrReportList* list, double* compared, double* matched) {
    if (!other || !FeatureData || !other->FeatureData) return;
    // Body options are left out as soon as the host flag is set on one side.
    if (HostFeatureFlag.value || other->HostFeatureFlag.value) return;
    // Two situations qualify: Param12 and Param14 set on both sides, or Param12 clear on both,
    // where Param14 does not matter. Param12 set on both with Param14 set on one side fits
    // neither, and nothing is compared.
    const bool bothSet = Param12.value && other->Param12.value && Param14.value && other->Param14.value;
    const bool bothClear = !Param12.value && !other->Param12.value;
    if (!bothSet && !bothClear) return;
    // The callback picks the adapter by side, 0 for this one and otherwise the other, matching the
    // order in which the two documents are passed.
    CompareBodyOptionsOfParts(
        GetModelDocument(), other->GetModelDocument(),
        [&](int side, bool* flag, long* count) { (side == 0 ? this : other)->ReadBodyOptions(flag, count); }, this,
        list, compared, matched);
}
