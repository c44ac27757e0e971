/*
 * Reads, writes and compares a mirror pattern: its seeds, one flag and the face or plane it
 * mirrors about. Seed handling and the frame of the geometry comparison come from the base class.
 * The mirror reference is treated twice: as a text for its kind among the parameters, and as an
 * actual entity in the geometry score, through CompareOwnGeometry and CompareMirrorReferences.
 */
#include "adapters/modKvMirrorPattern.h"

#include "adapters/PatternReferences.h"
#include "adapters/modKvAdapterOf.h"
#include "host/BrepInterfaces.h"
#include "model/CompareEntityParameters.h"
#include "model/CompareListParams.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

modKvMirrorPattern::modKvMirrorPattern(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), mirrorReferenceText(CString(), 3) {
    data = Attach<IKvMirrorPatternData>(IID_IKvMirrorPatternData);
    if (data) ReadDefinition();
}

bool modKvMirrorPattern::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    ReadSeedCounts(false);
    param3.value = ReadFlag(data, &IKvMirrorPatternData::GetParam3);
    // Kinds 0 and 1 are the two with a text. They are the same kinds that CompareMirrorReferences
    // treats as face and reference plane.
    const long kind = ReadValue(data, &IKvMirrorPatternData::GetMirrorReferenceKind, 0, false);
    if (kind == 0) mirrorReferenceText.value = GetMessageText(197);
    if (kind == 1) mirrorReferenceText.value = GetMessageText(198);
    ReadSeedFeatures();
    return true;
}

// Only param3 goes back to the host; the seeds and the mirror reference are read but not put here.
bool modKvMirrorPattern::WriteDefinition() {
    if (!data) return false;
    if (FAILED(data->PutParam3(param3.value ? 1 : 0))) return false;
    return ApplyDefinition(data);
}

void modKvMirrorPattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvMirrorPattern>(other);
    // A source flag with condition 7 is left out. Otherwise value and condition are both taken
    // over.
    if (source && source->param3.condition != 7) param3 = source->param3;
}

double modKvMirrorPattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvMirrorPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareLongEnumParameter(719, seedType, o->seedType, list, &compared, &matched, GetSeedKindTextMap(), -1);
    // The seed count and the list are compared only if both patterns have seed features; 2 against
    // 0 adds nothing here.
    if (seedFeatureCount.value != 0 && o->seedFeatureCount.value != 0) {
        CompareLongParameter(720, seedFeatureCount, o->seedFeatureCount, list, &compared, &matched, -1,
                             nullptr);
        CompareFeatureListParams(120, seedFeatures, o->seedFeatures, list, &compared, &matched);
    }
    CompareBoolParameter(122, param3, o->param3, list, &compared, &matched, -1, nullptr);
    CompareTextParameter(123, mirrorReferenceText, o->mirrorReferenceText, list, &compared, &matched, -1,
                         nullptr);
    return ComputeMatchScore(compared, matched);
}

double modKvMirrorPattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvMirrorPattern>(other);
    return ComparePatternGeometry(o, {711, 710, 0, 0}, list);
}

// The mirror reference weighs one point in the geometry totals, however its own score comes about:
// a score of 0.5 adds 1 to compared and 0.5 to matched. Without granted access it is not counted
// at all.
void modKvMirrorPattern::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                            double* compared, double* matched) {
    if (!granted) return;
    *compared += 1.0;
    *matched += CompareMirrorReferences(other->GetModel(), list);
}

// Needs an adapter whose data is not null, which CompareMirrorReferences checks beforehand. The
// kind starts at -1, so a call that leaves it unset counts as no reference. True means that the
// kind is known; the entity may still be null.
bool modKvMirrorPattern::GetMirrorReference(modKvMirrorPattern* adapter, long* kind, IDispatch** entity) {
    *kind = -1;
    *entity = nullptr;
    LONG k = -1;
    adapter->data->GetMirrorReferenceKind(&k);
    *kind = k;
    if (k < 0) return false;
    adapter->data->GetMirrorReference(entity);
    return true;
}

double modKvMirrorPattern::CompareMirrorReferences(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvMirrorPattern>(other);
    if (!data || !o || !o->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    auto faces = [&](IFace* a, IFace* b) {
        CompareFaceParameter(124, modParam<IFace*>(a, 3), modParam<IFace*>(b, 3), list, &compared, &matched,
                             126, nullptr);
    };
    auto planes = [&](IRefPlane* a, IRefPlane* b) {
        CompareRefPlaneParameter(125, modParam<IRefPlane*>(a, 3), modParam<IRefPlane*>(b, 3), list, &compared,
                                 &matched, 126, nullptr);
    };
    // Entities of different kinds are not compared, as a face has no counterpart in a plane. That
    // difference appears in CompareParameters through the reference text.
    auto compare = [&](long kind1, IDispatch* entity1, long kind2, IDispatch* entity2) {
        if (kind1 != kind2) return;
        if (kind1 == 0) WithBoth<IFace>(entity1, entity2, faces);
        if (kind1 == 1) WithBoth<IRefPlane>(entity1, entity2, planes);
    };
    // Uses GetMirrorReference for both patterns and passes the results to compare, which adds to
    // the local totals through the captured references.
    CompareKindAndEntity(this, o, GetMirrorReference, compare);
    return ComputeMatchScore(compared, matched);
}
