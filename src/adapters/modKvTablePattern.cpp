/*
 * Reads a table pattern's definition from the host, writes one flag of it back and scores it
 * against another pattern of the same type. Construction attaches the host's data interface and
 * reads the definition at once; without an interface the parameters keep their start values. The
 * parameter comparison works on the values the adapter holds, while the geometry comparison goes
 * back to the host data for the transform entities, the reference entities and the points. The
 * point list is rebuilt for each point comparison, and the adapter owns its elements.
 */
#include "adapters/modKvTablePattern.h"

#include <vector>

#include "adapters/modKvAdapterOf.h"
#include "model/CompareTransforms.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

modKvTablePattern::modKvTablePattern(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), param4(false, 3), pointCount(0, 3), referenceKind(0, 3),
      referenceMode(0, 3) {
    data = Attach<IKvTablePatternData>(IID_IKvTablePatternData);
    if (data) ReadDefinition();
}

modKvTablePattern::~modKvTablePattern() {
    ClearPoints();
}

// The list holds raw pointers that the adapter owns, so they are deleted before the list drops
// them. The null entries of an unreadable first point pass through delete without effect.
void modKvTablePattern::ClearPoints() {
    for (int i = 0; i < points.GetSize(); ++i)
        delete points.GetAt(i);
    points.RemoveAll();
}

bool modKvTablePattern::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    ReadSeedCounts(true);
    param3.value = ReadFlag(data, &IKvTablePatternData::GetParam3);
    param4.value = ReadFlag(data, &IKvTablePatternData::GetParam4, false);
    // Derived from the flag just read, so it has to follow it: a set flag gives mode 0, a clear
    // one mode 1. CompareReferenceEntities looks at reference entities only when both sides are in
    // mode 1.
    referenceMode.value = param4.value ? 0 : 1;
    referenceKind.value = ReadValue(data, &IKvTablePatternData::GetReferenceKind, 0, false);
    ReadSeedFeatures();
    const long n = ReadValue(data, &IKvTablePatternData::GetPointValueCount, 0, false);
    // The host counts coordinates, three per point, and leaves out the first point, which is read
    // on its own; hence the division and the added one. A count of 6 gives 6 / 3 + 1 = 3 points,
    // and a zero or negative count gives 1.
    pointCount.value = (n < 0 ? 0 : n) / 3 + 1;
    return true;
}

bool modKvTablePattern::WriteDefinition() {
    if (!data) return false;
    // A refused put returns before the definition is applied.
    if (FAILED(data->PutParam3(param3.value ? 1 : 0))) return false;
    return ApplyDefinition(data);
}

void modKvTablePattern::CopyParameters(modFeature* other) {
    auto* source = AdapterOf<modKvTablePattern>(other);
    if (source && source->param3.condition != 7) param3 = source->param3;
}

double modKvTablePattern::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvTablePattern>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareSeedSteps(o, 220, 140, list, &compared, &matched);
    // This flag counts only when neither side has bodies; one body on either side leaves it out of
    // the score.
    if (bodyCount.value == 0 && o->bodyCount.value == 0)
        CompareBoolParameter(142, param3, o->param3, list, &compared, &matched, -1, nullptr);
    // No report list is passed, so the flag weighs in the score without an entry of its own. The
    // mode compared next does get the list.
    CompareBoolParameter(143, param4, o->param4, nullptr, &compared, &matched, -1, nullptr);
    CompareIntParameter(139, referenceMode, o->referenceMode, list, &compared, &matched, GetEnumTextTable13(),
                        -1);
    CompareLongParameter(196, pointCount, o->pointCount, list, &compared, &matched, -1, nullptr);
    return ComputeMatchScore(compared, matched);
}

double modKvTablePattern::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvTablePattern>(other);
    return ComparePatternGeometry(o, {708, 709, 712, 713}, list);
}

// Adds three tests at once, one for each comparison below, and each adds its own score to the
// matches. Without the grant nothing is counted. The cast relies on the other side being a table
// pattern, which CompareGeometry looks up before it starts.
void modKvTablePattern::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                           double* compared, double* matched) {
    if (!granted) return;
    *compared += 3.0;
    *matched += CompareTransformEntities(static_cast<modKvTablePattern*>(other), list);
    *matched += CompareReferenceEntities(other->GetModel(), list);
    *matched += ComparePoints(other->GetModel(), list);
}

double modKvTablePattern::CompareTransformEntities(modKvTablePattern* other, nrReportList* list) {
    double compared = 0.0, matched = 0.0;
    IDispatch* mine = nullptr;
    IDispatch* theirs = nullptr;
    if (data) data->GetTransformEntity(&mine);
    if (other->data) other->data->GetTransformEntity(&theirs);
    CompareDispatchTransforms(213, modParam<IDispatch*>(mine, 3), modParam<IDispatch*>(theirs, 3), list,
                              &compared, &matched, GetModelDocument(), other->GetModelDocument());
    // The references are held until the comparison has used both entities. Each pointer starts as
    // null, so a side without data has nothing to release.
    if (mine) mine->Release();
    if (theirs) theirs->Release();
    return ComputeMatchScore(compared, matched);
}

// Uses the adapter's data unchecked, so callers must test it first, as CompareReferenceEntities
// does for both sides. The kind starts at -1, so if the host leaves it untouched the result is
// false with a null entity.
bool modKvTablePattern::GetReferenceEntity(modKvTablePattern* adapter, long* kind, IDispatch** entity) {
    *kind = -1;
    *entity = nullptr;
    LONG k = -1;
    adapter->data->GetReferenceKind(&k);
    *kind = k;
    if (k < 0) return false;
    adapter->data->GetReferenceEntity(entity);
    return true;
}

double modKvTablePattern::CompareReferenceEntities(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvTablePattern>(other);
    if (!data || !o || !o->data) return 0.0;
    double compared = 0.0, matched = 0.0;
    if (referenceMode.value == 1 && o->referenceMode.value == 1) {
        CompareLongEnumParameter(133, referenceKind, o->referenceKind, list, &compared, &matched,
                                 GetEnumTextTable72(), -1);
        // Entities are fetched only when the held kinds agree. The callback tests the kinds again
        // because GetReferenceEntity reads them anew from the host, and the held ones may have
        // been set since.
        if (referenceKind.value == o->referenceKind.value) {
            CompareKindAndEntity(this, o, GetReferenceEntity,
                                 [&](long kind1, IDispatch* entity1, long kind2, IDispatch* entity2) {
                                     if (kind1 == kind2)
                                         CompareReferenceEntityPair(kind1, entity1, entity2, 150, 149, list,
                                                                    &compared, &matched);
                                 });
        }
    }
    return ComputeMatchScore(compared, matched);
}

// Builds a flat list of coordinates with the separately read first point in front. With 6 further
// values the list has 3 + 6 = 9 entries, that is 3 points, and point i starts at entry 3 * i.
void modKvTablePattern::ReadPoints() {
    ClearPoints();
    if (!data) return;
    double first[3] = {0.0, 0.0, 0.0};
    const bool read = SUCCEEDED(data->GetFirstPoint(first));
    // The first point's third coordinate is forced to 0.0, whatever the host gave.
    first[2] = 0.0;
    for (double value : first)
        points.Add(read ? new modParam<double>(value, 3) : nullptr);
    LONG n = 0;
    data->GetPointValueCount(&n);
    if (n <= 0) return;
    std::vector<double> values(static_cast<size_t>(n), 0.0);
    data->GetPointValues(n, values.data());
    for (double value : values)
        points.Add(new modParam<double>(value, 3));
}

double modKvTablePattern::ComparePoints(modFeature* other, nrReportList* list) {
    if (!data) return 0.0;
    ReadPoints();
    auto* o = AdapterOf<modKvTablePattern>(other);
    if (!o || !o->data) return 0.0;
    // Comparing an adapter with itself needs no second read, since both sides share one list.
    if (o != this) o->ReadPoints();
    // Only points present on both sides are compared: 9 and 12 entries give 3. The surplus is not
    // counted here; the difference in number shows in the point count that CompareParameters
    // tests.
    const int p = std::min(points.GetSize(), o->points.GetSize()) / 3;
    double compared = 0.0, matched = 0.0;
    const CString name = list ? GetMessageText(756) : CString();
    int tag = 10;
    for (int i = 0; i < p; ++i) {
        auto position = [i](const NRFpArray<modParam<double>*>& side, bool* missing) {
            nrposition at;
            for (int k = 0; k < 3; ++k) {
                const modParam<double>* entry = side.GetAt(3 * i + k);
                if (!entry) *missing = true;
                at[k] = entry ? entry->value : 0.0;
            }
            return at;
        };
        bool missing = false;
        const nrposition mine = position(points, &missing), theirs = position(o->points, &missing);
        if (missing) {
            // A point missing on either side counts as one failed test. Its 0.0 placeholders are
            // never compared, so they cannot pass for a real point at the origin.
            compared += 1.0;
            continue;
        }
        CString label;
        if (list) label.Format(L"%s[%d]", name.GetString(), i);
        AddCompareInfoPosition(label, modParam<nrposition>(mine, 3), modParam<nrposition>(theirs, 3), list,
                               &compared, &matched, CString(), &tag);
    }
    return ComputeMatchScore(compared, matched);
}
