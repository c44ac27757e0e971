#include "adapters/modKvChamfer.h"

#include "model/EnumTextTable.h"
#include "model/modFeature.h"

namespace {

template <class I> bool ReadFlag(I* data, HRESULT (I::*get)(VARIANT_BOOL*)) {
    VARIANT_BOOL flag = 0;
    (data->*get)(&flag);
    return flag != 0;
}

// *failed is set when the host could not give the distance.
double ReadDistance(IKvChamferData* data, HRESULT (IKvChamferData::*get)(LONG, double*), LONG index,
                    bool* failed) {
    double value = 0.0;
    if (FAILED((data->*get)(index, &value))) *failed = true;
    return value;
}

} // namespace

const EnumTextTable* GetChamferTypeTable() {
    return GetEnumTextTable(6);
}

const EnumTextTable* GetYesNoTable() {
    return GetEnumTextTable(83);
}

const EnumTextTable* GetDomeReferenceKindTable() {
    return GetEnumTextTable(96);
}

modKvChamfer::modKvChamfer(modFeature* owningModel)
    : modKvFeature(owningModel), chamferType(1, 3), equalDistance(false, 3), angle(0.0, 3), distance1(0.0, 3),
      distance2(0.0, 3), vertexDistance1(0.0, 3), vertexDistance2(0.0, 3), vertexDistance3(0.0, 3),
      param9(false, 3), param10(false, 3) {
    IFeature* feature = GetHostFeature();
    if (!feature) return;
    IDispatch* definition = nullptr;
    if (FAILED(feature->GetDefinition(&definition)) || !definition) return;
    definition->QueryInterface(IID_IKvChamferData, reinterpret_cast<void**>(&data));
    ReadDefinition();
    definition->Release();
}

modKvChamfer::~modKvChamfer() {
    if (data) data->Release();
}

IKvChamferDataEx* modKvChamfer::Extended() const {
    IKvChamferDataEx* ex = nullptr;
    if (data) data->QueryInterface(IID_IKvChamferDataEx, reinterpret_cast<void**>(&ex));
    return ex;
}

bool modKvChamfer::ReadDefinition() {
    sizeReadFailed = false;
    if (!data) return false;
    IKvChamferDataEx* ex = Extended();
    angle.value = distance1.value = distance2.value = 0.0;
    vertexDistance1.value = vertexDistance2.value = vertexDistance3.value = 0.0;
    LONG type = 1;
    data->GetType(&type);
    chamferType.value = type;
    auto readEqual = [&] {
        equalDistance.value = ex ? ReadFlag(ex, &IKvChamferDataEx::GetEqualDistance) : false;
    };
    switch (type) {
    case 1: {
        double a = 0.0;
        data->GetAngle(&a);
        angle.value = a;
        distance1.value = ReadDistance(data, &IKvChamferData::GetDistance, 0, &sizeReadFailed);
        break;
    }
    case 2:
        distance1.value = ReadDistance(data, &IKvChamferData::GetDistance, 0, &sizeReadFailed);
        readEqual();
        distance2.value = equalDistance.value
                              ? distance1.value
                              : ReadDistance(data, &IKvChamferData::GetDistance, 1, &sizeReadFailed);
        break;
    case 3:
        vertexDistance1.value = ReadDistance(data, &IKvChamferData::GetVertexDistance, 0, &sizeReadFailed);
        readEqual();
        if (equalDistance.value) {
            vertexDistance2.value = vertexDistance3.value = vertexDistance1.value;
        } else {
            vertexDistance2.value =
                ReadDistance(data, &IKvChamferData::GetVertexDistance, 1, &sizeReadFailed);
            vertexDistance3.value =
                ReadDistance(data, &IKvChamferData::GetVertexDistance, 2, &sizeReadFailed);
        }
        break;
    case 18:
        distance1.value = ReadDistance(data, &IKvChamferData::GetDistance, 0, &sizeReadFailed);
        break;
    case 19:
        vertexDistance1.value = ReadDistance(data, &IKvChamferData::GetVertexDistance, 0, &sizeReadFailed);
        break;
    default:
        break;
    }
    if (ex) {
        param9.value = ReadFlag(ex, &IKvChamferDataEx::GetParam9);
        param10.value = ReadFlag(ex, &IKvChamferDataEx::GetParam10);
        ex->Release();
    }
    return true;
}

bool modKvChamfer::WriteDefinition() {
    if (!data) return false;
    const int type = chamferType.value;
    if (FAILED(data->PutType(type))) return false;
    IKvChamferDataEx* ex = Extended();
    VARIANT_BOOL hostEqual = 0;
    if (ex) ex->GetEqualDistance(&hostEqual);
    const VARIANT_BOOL wantedEqual = equalDistance.value ? 1 : 0;
    auto putEqual = [&] {
        return !ex || (hostEqual != 0) == (wantedEqual != 0) || SUCCEEDED(ex->PutEqualDistance(wantedEqual));
    };
    bool put = true;
    switch (type) {
    case 1:
        put = SUCCEEDED(data->PutAngle(angle.value)) && SUCCEEDED(data->PutDistance(0, distance1.value));
        break;
    case 2:
        put = SUCCEEDED(data->PutDistance(0, distance1.value)) && putEqual() &&
              SUCCEEDED(data->PutDistance(1, distance2.value));
        break;
    case 3:
        put = SUCCEEDED(data->PutVertexDistance(0, vertexDistance1.value)) && putEqual() &&
              SUCCEEDED(data->PutVertexDistance(1, vertexDistance2.value)) &&
              SUCCEEDED(data->PutVertexDistance(2, vertexDistance3.value));
        break;
    case 18:
        put = SUCCEEDED(data->PutDistance(0, distance1.value));
        break;
    case 19:
        put = SUCCEEDED(data->PutVertexDistance(0, vertexDistance1.value));
        break;
    default:
        break;
    }
    if (put && ex)
        put = SUCCEEDED(ex->PutParam9(param9.value ? 1 : 0)) && SUCCEEDED(ex->PutParam10(param10.value ? 1 : 0));
    const bool applied = put && ApplyDefinition(data);
    if (ex) ex->Release();
    return applied;
}

void modKvChamfer::CopyParameters(modFeature* other) {
    modKvChamfer* source = other ? dynamic_cast<modKvChamfer*>(other->GetAdapter()) : nullptr;
    if (!source) return;
    if (source->chamferType.condition != 7) chamferType = source->chamferType;
    for (auto member : {&modKvChamfer::angle, &modKvChamfer::distance1, &modKvChamfer::distance2,
                        &modKvChamfer::vertexDistance1, &modKvChamfer::vertexDistance2,
                        &modKvChamfer::vertexDistance3})
        if ((source->*member).condition != 7) this->*member = source->*member;
    for (auto member : {&modKvChamfer::equalDistance, &modKvChamfer::param9, &modKvChamfer::param10})
        if ((source->*member).condition != 7) this->*member = source->*member;
}
