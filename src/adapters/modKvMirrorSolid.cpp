/*
 * Reads two flags and the body count of a mirror of bodies and scores them against another such
 * mirror. The constructor attaches the data interface and reads at once, and the base class
 * reaches the bodies through that same interface. Parameter comparison uses the stored values
 * alone, while geometry comparison runs the base skeleton, which compares the bodies and then
 * calls back into CompareOwnGeometry for the mirror reference.
 */
#include "adapters/modKvMirrorSolid.h"

#include "adapters/PatternReferences.h"
#include "adapters/modKvAdapterOf.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"
#include "model/nrEntityRef.h"

modKvMirrorSolid::modKvMirrorSolid(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), param4(false, 3) {
    // Set before the attach, so the type is 3 even when there is no interface and the read is not
    // run.
    seedType.value = 3;
    data = Attach<IKvMirrorSolidData>(IID_IKvMirrorSolidData);
    if (data) ReadDefinition();
}

const EnumTextTable* modKvMirrorSolid::GetEnumTextTable51() {
    return GetEnumTextTable(51);
}

bool modKvMirrorSolid::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    const long n = ReadValue<IKvPatternSeeds, LONG>(data, &IKvPatternSeeds::GetBodyCount, 0, false);
    bodyCount.value = n < 0 ? 0 : n;
    param3.value = ReadFlag(data, &IKvMirrorSolidData::GetParam3, false);
    param4.value = ReadFlag(data, &IKvMirrorSolidData::GetParam4, false);
    seedType.value = 3;
    return true;
}

double modKvMirrorSolid::CompareParameters(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvMirrorSolid>(other);
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareBoolParameter(722, param3, o->param3, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(723, param4, o->param4, list, &compared, &matched, -1, nullptr);
    return ComputeMatchScore(compared, matched);
}

double modKvMirrorSolid::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = AdapterOf<modKvMirrorSolid>(other);
    // The two zeros switch off the seed-face step; 715 labels the body count and 714 the entry for
    // differing bodies.
    return ComparePatternGeometry(o, {0, 0, 715, 714}, list);
}

void modKvMirrorSolid::CompareOwnGeometry(modKvPattern* other, bool granted, nrReportList* list,
                                          double* compared, double* matched) {
    if (!granted) return;
    auto read = [](modKvMirrorSolid* adapter, long* type, IDispatch** object) {
        GetMirrorReference(adapter, object, type);
    };
    auto entities = [&](IKvEntity* a, IKvEntity* b) {
        nrEntityRef(a).AddEntityCompareInfo(nrEntityRef(b), 127, list, compared, matched);
    };
    auto compare = [&](long type1, IDispatch* object1, long type2, IDispatch* object2) {
        CompareLongEnumParameter(127, modParam<long>(type1, 3), modParam<long>(type2, 3), list, compared,
                                 matched, GetEnumTextTable51(), -1);
        // Entities are compared only for equal types; a difference in type is left to the
        // comparison above.
        if (type1 == type2) WithBoth<IKvEntity>(object1, object2, entities);
    };
    // The downcast holds because CompareGeometry passes on only what AdapterOf gave for this
    // class.
    CompareKindAndEntity(this, static_cast<modKvMirrorSolid*>(other), read, compare);
}

bool modKvMirrorSolid::GetMirrorReference(modKvMirrorSolid* adapter, IDispatch** object,
                                          long* selectionType) {
    *object = nullptr;
    adapter->data->GetMirrorReference(object);
    *selectionType = -1;
    // The object stays with the caller even when it is no IKvEntity and the answer is false; only
    // the queried pointer is released here.
    IKvEntity* entity = QueryHost<IKvEntity>(*object);
    if (!entity) return false;
    LONG type = -1;
    entity->GetSelectionType(&type);
    *selectionType = type;
    entity->Release();
    return true;
}
