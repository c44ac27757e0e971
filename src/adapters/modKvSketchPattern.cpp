/*
 * Mirrors a sketch-driven pattern of the host in parameters, writes one flag back, and scores two
 * such patterns against each other. The constructor attaches the host definition and reads it at
 * once; without a definition the presets stay and reads and writes return false. The driving
 * sketch is not kept: it is looked up for the point count and for the geometry comparison, and the
 * reference obtained is released after use. Parameter scores come from the values last read, while
 * the geometry steps go back to both live definitions and so need data on both sides.
 */
#include "adapters/modKvSketchPattern.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "host/HostSketch.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

modKvSketchPattern::modKvSketchPattern(modFeature* owningModel)
    : modKvPattern(owningModel), sketchPointCount(0, 3), param4(false, 3), param5(0.0, 3), param6(0.0, 3),
      param7(0.0, 3), referenceKind(0, 3), referenceMode(0, 3) {
    data = Attach<IKvSketchPatternData>(IID_IKvSketchPatternData);
    if (data) ReadDefinition();
}

bool modKvSketchPattern::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    ReadSeedCounts(true);
    sketchPointCount.value = GetSketchPointCount();
    param4.value = ReadFlag(data, &IKvSketchPatternData::GetParam4);
    // The host flag is stored inverted: set gives mode 0, clear gives mode 1.
    // CompareReferenceEntities looks at the reference entity for mode 1 alone.
    referenceMode.value = ReadFlag(data, &IKvSketchPatternData::GetReferenceFlag, false) ? 0 : 1;
    referenceKind.value = ReadValue(data, &IKvSketchPatternData::GetReferenceKind, 0, false);
    ReadSeedFeatures();
    return true;
}

// Walks the sub-objects of the host feature and hands out the first one whose specific object is
// an ISketch. The out pointer is null whenever the result is false, so a caller can test either.
bool modKvSketchPattern::FindDrivingSketch(modKvSketchPattern* adapter, ISketch** sketch) {
    *sketch = nullptr;
    IFeature* feature = adapter ? adapter->GetHostFeature() : nullptr;
    if (!feature) return false;
    LONG count = 0;
    feature->GetSubObjectCount(&count);
    if (count <= 0) return false;
    // The slots start as null, so entries the host leaves unfilled are skipped by the null test in
    // the loop, which is why the filled count is not consulted.
    std::vector<IDispatch*> objects(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    feature->GetSubObjects(count, objects.data(), &filled);
    for (IDispatch* object : objects) {
        if (!object) continue;
        // After a sketch is found the loop still runs to the end, because each remaining object
        // carries a reference that has to be released. An object that yields no sketch leaves the
        // pointer null, and the next one is tried.
        if (!*sketch) {
            IKvSubObject* sub = nullptr;
            object->QueryInterface(IID_IKvSubObject, reinterpret_cast<void**>(&sub));
            IDispatch* specific = nullptr;
            if (sub) sub->GetSpecificObject(&specific);
            if (specific) {
                specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(sketch));
                specific->Release();
            }
            if (sub) sub->Release();
        }
        object->Release();
    }
    return *sketch != nullptr;
}

long modKvSketchPattern::GetSketchPointCount() {
    ISketch* sketch = nullptr;
    // A pattern without a driving sketch counts as 0 points, the same result as an empty sketch.
    if (!FindDrivingSketch(this, &sketch)) return 0;
    LONG count = 0;
    sketch->GetPointCount(&count);
    sketch->Release();
    return count;
}

bool modKvSketchPattern::WriteDefinition() {
    if (!data) return false;
    // A refused put returns before ApplyDefinition, so the definition is not applied with a stale
    // flag.
    if (FAILED(data->PutParam4(param4.value ? 1 : 0))) return false;
    return ApplyDefinition(data);
}

void modKvSketchPattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvSketchPattern>(other);
    // A source parameter with condition 7 is passed over and the target keeps its own; otherwise
    // value and condition are taken together.
    if (source && source->param4.condition != 7) param4 = source->param4;
}

double modKvSketchPattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvSketchPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareSeedSteps(o, 220, 129, list, &compared, &matched);
    CompareLongParameter(221, sketchPointCount, o->sketchPointCount, list, &compared, &matched, -1, nullptr);
    // Param4 takes part when neither side has pattern bodies; a body count above 0 on one side is
    // enough to leave it out of the score.
    if (bodyCount.value == 0 && o->bodyCount.value == 0)
        CompareBoolParameter(131, param4, o->param4, list, &compared, &matched, -1, nullptr);
    CompareIntParameter(139, referenceMode, o->referenceMode, list, &compared, &matched, GetEnumTextTable13(),
                        -1);
    return ComputeMatchScore(compared, matched);
}

double modKvSketchPattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvSketchPattern>(other);
    return ComparePatternGeometry(o, {708, 709, 712, 713}, list);
}

// Adds three points to the possible total and the three part scores to the matched one. Part
// scores of 1.0, 0.5 and 1.0 would add 2.5 out of 3.0. Without granted access both totals stay
// untouched, so the missing access does not read as a difference.
void modKvSketchPattern::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                            double* compared, double* matched) {
    if (!granted) return;
    *compared += 3.0;
    *matched += CompareDrivingSketch(other->GetModel(), list);
    *matched += CompareReferenceEntities(other->GetModel(), list);
    *matched += CompareTripleValues(other->GetModel(), list);
}

double modKvSketchPattern::CompareDrivingSketch(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvSketchPattern>(other);
    if (!data || !o || !o->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    ISketch* mine = nullptr;
    ISketch* theirs = nullptr;
    FindDrivingSketch(this, &mine);
    FindDrivingSketch(o, &theirs);
    // Both sketches are required; if one is missing, nothing is counted and the score comes from
    // two zero totals.
    if (mine && theirs)
        CompareSketchParameter(137, modParam<ISketch*>(mine, 3), modParam<ISketch*>(theirs, 3), list,
                               &compared, &matched, 138, nullptr);
    if (mine) mine->Release();
    if (theirs) theirs->Release();
    return ComputeMatchScore(compared, matched);
}

bool modKvSketchPattern::GetReferenceEntity(modKvSketchPattern* adapter, long* kind, IDispatch** entity) {
    *kind = -1;
    *entity = nullptr;
    // Starting at -1 makes a call that delivers nothing look like "no reference". The adapter's
    // data is used unchecked, so callers must test it first, as CompareReferenceEntities does.
    LONG k = -1;
    adapter->data->GetReferenceKind(&k);
    *kind = k;
    if (k < 0) return false;
    adapter->data->GetReferenceEntity(entity);
    return true;
}

double modKvSketchPattern::CompareReferenceEntities(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvSketchPattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    if (referenceMode.value == 1 && o->referenceMode.value == 1) {
        CompareLongEnumParameter(133, referenceKind, o->referenceKind, list, &compared, &matched,
                                 GetEnumTextTable72(), -1);
        if (referenceKind.value == o->referenceKind.value) {
            if (!data || !o->data) return 0.0;
            CompareKindAndEntity(this, o, GetReferenceEntity,
                                 [&](long kind1, IDispatch* entity1, long kind2, IDispatch* entity2) {
                                     // The kinds are read afresh from the definitions here, while
                                     // the test above used the stored values, which a setter may
                                     // have changed; entities are paired only if the fresh kinds
                                     // agree too.
                                     if (kind1 == kind2)
                                         CompareReferenceEntityPair(kind1, entity1, entity2, 150, 138, list,
                                                                    &compared, &matched);
                                 });
        }
    }
    return ComputeMatchScore(compared, matched);
}

double modKvSketchPattern::CompareTripleValues(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvSketchPattern>(other);
    if (!data || !o || !o->data) return 0.0;
    // Comparing changes both adapters: the three lengths are fetched into param5 to param7 on each
    // side, replacing what was there. The zeroed array gives 0.0 for values the host does not fill
    // in.
    for (modKvSketchPattern* side : {this, o}) {
        double triple[3] = {0.0, 0.0, 0.0};
        side->data->GetTriple(triple);
        side->param5.value = triple[0];
        side->param6.value = triple[1];
        side->param7.value = triple[2];
    }
    double compared = 0.0, matched = 0.0;
    int lengthTag = 1;
    CompareDoubleParameter(134, param5, o->param5, list, &compared, &matched, -1, &lengthTag);
    CompareDoubleParameter(135, param6, o->param6, list, &compared, &matched, -1, &lengthTag);
    CompareDoubleParameter(136, param7, o->param7, list, &compared, &matched, -1, &lengthTag);
    return ComputeMatchScore(compared, matched);
}
