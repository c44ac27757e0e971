/*
 * Moves a chamfer's parameters between the host's data interface and the adapter's members. The
 * constructor fetches the interface and reads at once. The chamfer type decides which distances
 * ReadDefinition fills and WriteDefinition puts, so both switches must keep matching cases.
 * ReadDefinition also records whether the extended interface was reached, and WriteDefinition
 * relies on that record. CopyParameters changes members only, so a write must follow before the
 * host sees the copied values.
 */
#include "adapters/modKvChamfer.h"

#include "adapters/modKvAdapterOf.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

const EnumTextTable* GetChamferTypeTable() {
    return GetEnumTextTable(6);
}

const EnumTextTable* GetYesNoTable() {
    return GetEnumTextTable(83);
}

const EnumTextTable* GetDomeReferenceKindTable() {
    return GetEnumTextTable(96);
}

// During construction the virtual ReadDefinition resolves to this class's version, and it runs
// only once the interface has been fetched. Otherwise the members keep the defaults above.
modKvChamfer::modKvChamfer(modFeature* owningModel)
    : modKvFeature(owningModel), chamferType(1, 3), equalDistance(false, 3), angle(0.0, 3), distance1(0.0, 3),
      distance2(0.0, 3), vertexDistance1(0.0, 3), vertexDistance2(0.0, 3), vertexDistance3(0.0, 3),
      param9(false, 3), param10(false, 3) {
    if (FetchData(IID_IKvChamferData, &data)) ReadDefinition();
}

// The caller owns the returned reference and must release it. Null comes back when there is no
// data interface or the host does not offer the extended one.
IKvChamferDataEx* modKvChamfer::Extended() const {
    IKvChamferDataEx* ex = nullptr;
    if (data) data->QueryInterface(IID_IKvChamferDataEx, reinterpret_cast<void**>(&ex));
    return ex;
}

// The getter comes in as a member pointer, so plain distances and vertex distances share one path
// through SizeRead.
double modKvChamfer::ReadDistance(HRESULT (IKvChamferData::*get)(LONG, double*), LONG index) {
    double value = 0.0;
    SizeRead((data->*get)(index, &value));
    return value;
}

bool modKvChamfer::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // Equal distances and options 9 and 10 go back through the extended interface
    // when the read reached it; a host without it keeps none of them.
    IKvChamferDataEx* ex = Extended();
    extendedRead = ex != nullptr;
    // Cleared first because each type reads only some of these. Without this, an angle read while
    // the type was 1 would survive a later read that finds type 2.
    angle.value = distance1.value = distance2.value = 0.0;
    vertexDistance1.value = vertexDistance2.value = vertexDistance3.value = 0.0;
    const LONG type = ReadValue(data, &IKvChamferData::GetType, 1);
    chamferType.value = type;
    // Without the extended interface the flag keeps what it held.
    auto readEqual = [&] {
        if (ex) equalDistance.value = ReadFlag(ex, &IKvChamferDataEx::GetEqualDistance);
    };
    switch (type) {
    case 1:
        angle.value = ReadValue(data, &IKvChamferData::GetAngle, 0.0);
        distance1.value = ReadDistance(&IKvChamferData::GetDistance, 0);
        break;
    case 2:
        distance1.value = ReadDistance(&IKvChamferData::GetDistance, 0);
        // The flag must be read before distance 2 is chosen. If it is set and distance 1 is 5,
        // distance 2 becomes 5 and the host is not asked for index 1.
        readEqual();
        distance2.value = equalDistance.value ? distance1.value : ReadDistance(&IKvChamferData::GetDistance, 1);
        break;
    case 3:
        vertexDistance1.value = ReadDistance(&IKvChamferData::GetVertexDistance, 0);
        readEqual();
        if (equalDistance.value) {
            vertexDistance2.value = vertexDistance3.value = vertexDistance1.value;
        } else {
            vertexDistance2.value = ReadDistance(&IKvChamferData::GetVertexDistance, 1);
            vertexDistance3.value = ReadDistance(&IKvChamferData::GetVertexDistance, 2);
        }
        break;
    // Distance 2 is not read for this type, so it stays at the 0.0 set above.
    case 18:
        distance1.value = ReadDistance(&IKvChamferData::GetDistance, 0);
        break;
    case 19:
        vertexDistance1.value = ReadDistance(&IKvChamferData::GetVertexDistance, 0);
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
    // Null when the last read did not reach the extended interface, which turns every extended put
    // below into a no-op.
    IKvChamferDataEx* ex = extendedRead ? Extended() : nullptr;
    VARIANT_BOOL hostEqual = 0;
    if (ex) ex->GetEqualDistance(&hostEqual);
    const VARIANT_BOOL wantedEqual = equalDistance.value ? 1 : 0;
    // Puts the flag only when it differs from the host's. Both sides are compared as zero or
    // non-zero because COM's true is -1 while this code uses 1, and a direct comparison would see
    // a difference.
    auto putEqual = [&] {
        return !ex || (hostEqual != 0) == (wantedEqual != 0) || SUCCEEDED(ex->PutEqualDistance(wantedEqual));
    };
    bool put = true;
    switch (type) {
    case 1:
        put = SUCCEEDED(data->PutAngle(angle.value)) && SUCCEEDED(data->PutDistance(0, distance1.value));
        break;
    case 2:
        // The flag goes between the two distances, and the chain ends at the first failure, so
        // distance 2 is not put after a refused flag.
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
    // The short circuit skips the modify call after a refused put, while the release below still
    // runs on both outcomes.
    const bool applied = put && ApplyDefinition(data);
    if (ex) ex->Release();
    return applied;
}

// The record of having reached the extended interface is not copied, so this adapter's own last
// read still decides whether the copied flags can be written.
void modKvChamfer::CopyParameters(modFeature* other) {
    modKvChamfer* source = AdapterOf<modKvChamfer>(other);
    if (!source) return;
    if (source->chamferType.condition != 7) chamferType = source->chamferType;
    for (auto member : {&modKvChamfer::angle, &modKvChamfer::distance1, &modKvChamfer::distance2,
                        &modKvChamfer::vertexDistance1, &modKvChamfer::vertexDistance2,
                        &modKvChamfer::vertexDistance3})
        if ((source->*member).condition != 7) this->*member = source->*member;
    // A separate loop because a braced list needs one element type, and these members are bool
    // parameters, not double ones.
    for (auto member : {&modKvChamfer::equalDistance, &modKvChamfer::param9, &modKvChamfer::param10})
        if ((source->*member).condition != 7) this->*member = source->*member;
}
