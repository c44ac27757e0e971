#include "adapters/modKvMirrorSolid.h"

#include "adapters/PatternReferences.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"
#include "model/nrEntityRef.h"

modKvMirrorSolid::modKvMirrorSolid(modFeature* owningModel)
    : modKvPattern(owningModel), param3(false, 3), param4(false, 3) {
    seedType.value = 3;
    data = Attach<IKvMirrorSolidData>(IID_IKvMirrorSolidData);
    if (data) ReadDefinition();
}

modKvMirrorSolid::~modKvMirrorSolid() {
    if (data) data->Release();
    data = nullptr;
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
    auto* o = other ? dynamic_cast<modKvMirrorSolid*>(other->GetAdapter()) : nullptr;
    if (!o) return 0.0;
    double compared = 0.0, matched = 0.0;
    CompareBoolParameter(722, param3, o->param3, list, &compared, &matched, -1, nullptr);
    CompareBoolParameter(723, param4, o->param4, list, &compared, &matched, -1, nullptr);
    return ComputeMatchScore(compared, matched);
}

double modKvMirrorSolid::CompareGeometry(modFeature* other, nrReportList* list) {
    auto* o = other ? dynamic_cast<modKvMirrorSolid*>(other->GetAdapter()) : nullptr;
    if (auto early = GeometryEarlyAnswer(o)) return *early;
    double compared = 0.0, matched = 0.0;
    GeometryScope scope(this, o);
    CompareBodies(o, scope.BothGranted(), 715, 714, list, &compared, &matched);
    if (scope.BothGranted()) {
        IDispatch* object1 = nullptr;
        IDispatch* object2 = nullptr;
        long type1 = -1, type2 = -1;
        GetMirrorReference(this, &object1, &type1);
        GetMirrorReference(o, &object2, &type2);
        CompareLongEnumParameter(127, modParam<long>(type1, 3), modParam<long>(type2, 3), list, &compared,
                                 &matched, GetEnumTextTable51(), -1);
        if (object1 && object2 && type1 == type2) {
            IKvEntity* a = QueryHost<IKvEntity>(object1);
            IKvEntity* b = QueryHost<IKvEntity>(object2);
            if (a && b) nrEntityRef(a).AddEntityCompareInfo(nrEntityRef(b), 127, list, &compared, &matched);
            if (a) a->Release();
            if (b) b->Release();
        }
        if (object1) object1->Release();
        if (object2) object2->Release();
    }
    return ComputeMatchScore(compared, matched);
}

bool modKvMirrorSolid::GetMirrorReference(modKvMirrorSolid* adapter, IDispatch** object,
                                          long* selectionType) {
    *object = nullptr;
    adapter->data->GetMirrorReference(object);
    *selectionType = -1;
    IKvEntity* entity = QueryHost<IKvEntity>(*object);
    if (!entity) return false;
    LONG type = -1;
    entity->GetSelectionType(&type);
    *selectionType = type;
    entity->Release();
    return true;
}
