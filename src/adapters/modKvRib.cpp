/*
 * Carries a rib's settings between the host's data interface and a set of conditioned parameters,
 * and scores them against another rib. The constructor fetches the interface and reads at once,
 * and later writes depend on what that read or a later one could reach. Reading fills only the
 * values and leaves the conditions alone. Copying takes over the source parameters whose condition
 * is not 7, and comparing adds up compared and matched points and returns their ratio.
 */
#include "adapters/modKvRib.h"

#include "adapters/modKvAdapterOf.h"
#include "com/ComPtr.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"

modKvRib::modKvRib(modFeature* owningModel) : modKvFeature(owningModel) {
    if (FetchData(IID_IKvRibData, &data)) ReadDefinition();
}

long modKvRib::ComputeParam10() const {
    if (flags[3].value) return 2;
    return flags[4].value ? 1 : 0;
}

// The host numbers the flags from 1 and the array from 0, so flags[3] holds flag 4. Each flag
// variable starts at 0, so a call that fills in nothing leaves false.
bool modKvRib::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    for (LONG i = 0; i < 5; ++i) {
        VARIANT_BOOL flag = 0;
        ValueRead(data->GetFlag(i + 1, &flag));
        flags[i].value = flag != 0;
    }
    draftAngle.value = ReadValue(data, &IKvRibData::GetDraftAngle, 0.0);
    thickness.value = ReadValue(data, &IKvRibData::GetThickness, 0.0);
    ComPtr<IKvRibData2> second;
    data->QueryInterface(IID_IKvRibData2, reinterpret_cast<void**>(second.ReleaseAndGetAddressOf()));
    // Remembered for WriteDefinition, which leaves options 8 and 9 alone when this is false.
    secondRead = second.Get() != nullptr;
    if (second) {
        param8.value = ReadValue(second.Get(), &IKvRibData2::GetParam8, 0);
        // With any other option 8, param9 keeps its earlier value; CompareParameters ignores it
        // unless both sides have option 8 at 1.
        if (param8.value == 1) param9.value = ReadValue(second.Get(), &IKvRibData2::GetParam9, 0);
    }
    // Needs the flags just read. With flags 4 and 5 both set the result is 2, because flag 4 is
    // tested first.
    param10.value = ComputeParam10();
    return true;
}

bool modKvRib::WriteDefinition() {
    if (!data) return false;
    for (LONG i = 0; i < 5; ++i)
        if (FAILED(data->PutFlag(i + 1, flags[i].value ? 1 : 0))) return false;
    if (FAILED(data->PutDraftAngle(draftAngle.value)) || FAILED(data->PutThickness(thickness.value))) return false;
    // Options 8 and 9 only ever go back as read: without a read of them the host keeps its own.
    ComPtr<IKvRibData2> second;
    if (secondRead)
        data->QueryInterface(IID_IKvRibData2, reinterpret_cast<void**>(second.ReleaseAndGetAddressOf()));
    if (second) {
        if (FAILED(second->PutParam8(param8.value))) return false;
        // Option 9 is read only with option 8 at 1; anything else would overwrite the host's value.
        if (param8.value == 1 && FAILED(second->PutParam9(param9.value))) return false;
    }
    return ApplyDefinition(data);
}

void modKvRib::CopyParameters(modFeature* other) {
    modKvRib* s = AdapterOf<modKvRib>(other);
    if (!s) return;
    for (int i = 0; i < 5; ++i)
        if (s->flags[i].condition != 7) flags[i] = s->flags[i];
    if (s->draftAngle.condition != 7) draftAngle = s->draftAngle;
    if (s->thickness.condition != 7) thickness = s->thickness;
    // A draft angle of practically zero means no draft: a copied angle of 0.0 turns the draft flag
    // off even if the source had it on. This must follow the copies above, since it judges the
    // resulting angle.
    if (draftAngle.value > -CompareTolerance && draftAngle.value < CompareTolerance) flags[0].value = false;
}

double modKvRib::CompareParameters(modFeature* other, nrReportList* list) {
    modKvRib* c = AdapterOf<modKvRib>(other);
    if (!c) return 0.0;
    double compared = 0.0, matched = 0.0;
    int length = 1, angular = 3;
    CompareBoolParameter(79, flags[0], c->flags[0], list, &compared, &matched, -1, nullptr);
    // Angle and flag 2 count only when both ribs have draft, so an unused angle cannot lower the
    // score.
    if (flags[0].value && c->flags[0].value) {
        CompareDoubleParameter(84, draftAngle, c->draftAngle, list, &compared, &matched, -1, &angular);
        CompareBoolParameter(80, flags[1], c->flags[1], list, &compared, &matched, -1, nullptr);
    }
    CompareBoolParameter(81, flags[2], c->flags[2], list, &compared, &matched, -1, nullptr);
    CompareLongEnumParameter(1112, param10, c->param10, list, &compared, &matched, GetEnumTextTable(91), -1);
    CompareLongEnumParameter(799, param8, c->param8, list, &compared, &matched, GetEnumTextTable(89), -1);
    if (param8.value == 1 && c->param8.value == 1)
        CompareLongEnumParameter(800, param9, c->param9, list, &compared, &matched, GetEnumTextTable(90), -1);
    CompareDoubleParameter(85, thickness, c->thickness, list, &compared, &matched, -1, &length);
    // For example, 6 matched of 8 compared gives 0.75; with nothing compared the ribs count as
    // equal.
    return compared > 0 ? matched / compared : 1.0;
}
