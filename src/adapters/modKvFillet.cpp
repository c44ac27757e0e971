#include "adapters/modKvFillet.h"

#include <memory>

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSelectionAccess.h"
#include "addin/CKvModelDocExPtr.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

modKvFillet::modKvFillet(modFeature* owningModel)
    : modKvFeature(owningModel), filletType(0, 3), radiusCount(0, 3), param3(-1, 3), radius(0.0, 3),
      radiusList(NRFpArray<double>(), 3), multiRadius(false, 3), param7(false, 3), param8(false, 3),
      param9(false, 3), param10(false, 3), param11(false, 3), param12(0, 3) {
    if (FetchData(IID_IKvFilletData, &data)) ReadDefinition();
}

const EnumTextTable* modKvFillet::GetFilletTypeTextMap() {
    return GetEnumTextTable(12);
}

const EnumTextTable* modKvFillet::GetFilletParam3TextMap() {
    return GetEnumTextTable(4);
}

IKvFilletData2* modKvFillet::SecondInterface() const {
    IKvFilletData2* second = nullptr;
    if (data) data->QueryInterface(IID_IKvFilletData2, reinterpret_cast<void**>(&second));
    return second;
}

modParam<double> modKvFillet::GetRadiusAt(int index) const {
    if (index < 0 || index >= radiusList.value.GetSize()) return modParam<double>(-1.0, 3);
    return modParam<double>(radiusList.value.GetAt(index), 3);
}

void modKvFillet::SetRadiusAt(int index, modParam<double> value) {
    if (index < 0 || index >= radiusCount.value || index >= radiusList.value.GetSize()) return;
    *radiusList.value.ElementAt(index) = value.value;
}

bool modKvFillet::ReadDefinition() {
    BeginRead();
    if (!data) {
        filletType.value = radiusCount.value = param3.value = 0;
        radius.value = 10.0;
        multiRadius.value = param7.value = param8.value = false;
        return false;
    }
    // The kind is not written, but it decides what is: a kind-3 fillet read as kind 0
    // would have a radius put into it.
    const LONG kind = ReadValue(data, &IKvFilletData::GetKind, 0);
    filletType.value = kind;
    param7.value = ReadFlag(data, &IKvFilletData::GetParam7);
    // Options 9 to 11 go back through the second interface when the read reached it;
    // option 12 behind it decides whether a kind-2 radius goes back at all.
    IKvFilletData2* second = SecondInterface();
    secondRead = InterfaceRead(second, kind == 2);
    if (kind == 0) {
        param3.value = ReadValue(data, &IKvFilletData::GetParam3, 0);
        param8.value = ReadFlag(data, &IKvFilletData::GetParam8);
        multiRadius.value = ReadFlag(data, &IKvFilletData::GetMultiRadius);
        double r = 10.0;
        SizeRead(data->GetRadius(&r));
        radius.value = r;
        radiusCount.value = 0;
        // A re-read replaces the list.
        radiusList.value.RemoveAll();
        if (multiRadius.value) {
            LONG count = 0;
            ValueRead(data->GetItemCount(&count));
            radiusCount.value = count;
            if (count > 0 && !HasFlaggedSubObject()) {
                modKvSelectionAccess<IKvFilletData> access(data, GetModelDocument());
                // Refused, no item radius is read: a write would put back none of them.
                if (!access.Granted()) valueReadFailed = true;
                // A radius that cannot be read keeps its item's place with the previous
                // item's radius; the lost read marks the feature.
                double itemRadius = -1.0;
                for (LONG i = 0; access.Granted() && i < count; ++i) {
                    IDispatch* item = nullptr;
                    // An item the host hands back empty, error or not, loses its radius.
                    if (!ValueRead(data->GetItem(i, &item)) || !item) {
                        valueReadFailed = true;
                        continue;
                    }
                    SizeRead(data->GetItemRadius(item, &itemRadius));
                    radiusList.value.Add(itemRadius);
                    item->Release();
                }
            }
        }
    } else if (kind == 2) {
        double r = 10.0;
        SizeRead(data->GetRadius(&r));
        radius.value = r;
        if (second) {
            modKvSelectionAccess<IKvFilletData> access(data, GetModelDocument());
            param10.value = ReadFlag(second, &IKvFilletData2::GetParam10);
            param11.value = ReadFlag(second, &IKvFilletData2::GetParam11);
            // Not written, but above 0 it keeps the radius from being written.
            param12.value = ReadValue(second, &IKvFilletData2::GetParam12, 0);
        }
    }
    // The write puts these whatever the kind: the model holds the host's values, so a
    // write (and a rollback's restore) gives back what it was not asked to change.
    if (kind != 0) {
        param8.value = ReadFlag(data, &IKvFilletData::GetParam8);
        multiRadius.value = ReadFlag(data, &IKvFilletData::GetMultiRadius);
    }
    if (second) {
        param9.value = ReadFlag(second, &IKvFilletData2::GetParam9);
        if (kind != 2) {
            modKvSelectionAccess<IKvFilletData> access(data, GetModelDocument());
            param10.value = ReadFlag(second, &IKvFilletData2::GetParam10);
            param11.value = ReadFlag(second, &IKvFilletData2::GetParam11);
        }
    }
    if (second) second->Release();
    return true;
}

bool modKvFillet::WriteDefinition() {
    if (!data || HasFlaggedSubObject()) return false;
    const int kind = filletType.value;
    // Only what the kind reads goes back: face fillets have no radius of their own.
    if (param12.value == 0) {
        if (kind == 0 && FAILED(data->PutParam3(param3.value))) return false;
        if ((kind == 0 || kind == 2) && FAILED(data->PutRadius(radius.value))) return false;
    }
    // Both accesses stay open into the modify call and are given back after it.
    std::unique_ptr<modKvSelectionAccess<IKvFilletData>> itemAccess;
    if (multiRadius.value) {
        LONG n = 0;
        if (FAILED(data->GetItemCount(&n))) return false;
        if (n > 0 && radiusList.value.GetSize() == n) {
            itemAccess = std::make_unique<modKvSelectionAccess<IKvFilletData>>(data, GetModelDocument());
            for (LONG i = 0; itemAccess->Granted() && i < n; ++i) {
                IDispatch* item = nullptr;
                if (FAILED(data->GetItem(i, &item)) || !item) return false;
                const HRESULT hr = data->PutItemRadius(item, radiusList.value.GetAt(i));
                item->Release();
                if (FAILED(hr)) return false;
            }
        }
    }
    if (FAILED(data->PutMultiRadius(multiRadius.value ? 1 : 0)) || FAILED(data->PutParam7(param7.value ? 1 : 0)) ||
        FAILED(data->PutParam8(param8.value ? 1 : 0)))
        return false;
    IKvFilletData2* second = secondRead ? SecondInterface() : nullptr;
    std::unique_ptr<modKvSelectionAccess<IKvFilletData2>> secondAccess;
    if (second) {
        bool put = SUCCEEDED(second->PutParam9(param9.value ? 1 : 0)) &&
                   SUCCEEDED(second->PutParam10(param10.value ? 1 : 0));
        if (put) {
            CKvModelDocExPtr extended(GetModelDocument());
            secondAccess = std::make_unique<modKvSelectionAccess<IKvFilletData2>>(second, extended.Get());
            if (secondAccess->Granted()) put = SUCCEEDED(second->PutParam11(param11.value ? 1 : 0));
        }
        if (!put) {
            secondAccess.reset();
            second->Release();
            return false;
        }
    }
    const bool applied = ApplyDefinition(data);
    secondAccess.reset();
    if (second) second->Release();
    return applied;
}

void modKvFillet::CopyParameters(modFeature* other) {
    modKvFillet* source = AdapterOf<modKvFillet>(other);
    if (!source) return;
    if (source->radiusCount.condition != 7) radiusCount = source->radiusCount;
    if (source->param3.condition != 7) param3 = source->param3;
    if (source->radius.condition != 7) radius = source->radius;
    NRFpArray<double>& mine = radiusList.value;
    const NRFpArray<double>& theirs = source->radiusList.value;
    if (mine.GetSize() > 0) {
        if (source->radiusList.condition != 7)
            for (int i = 0; i < mine.GetSize() && i < theirs.GetSize(); ++i)
                *mine.ElementAt(i) = theirs.GetAt(i);
    } else {
        mine.Append(theirs);
    }
    for (auto member : {&modKvFillet::multiRadius, &modKvFillet::param7, &modKvFillet::param8,
                        &modKvFillet::param9, &modKvFillet::param10, &modKvFillet::param11})
        if ((source->*member).condition != 7) this->*member = source->*member;
}

int CountRadiiMeetingCondition(const modParam<double>& radius, const modParam<NRFpArray<double>>& radii) {
    int count = 0;
    for (int i = 0; i < radii.value.GetSize(); ++i)
        if (TestConditionDouble(radius, modParam<double>(radii.value.GetAt(i), 3)) != 0) ++count;
    return count;
}
