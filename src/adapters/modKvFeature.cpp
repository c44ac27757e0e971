/*
 * Loads a host feature's name, colour, lighting and texture into the model and the adapter at
 * construction, and later passes suppression, status and definition calls on to the host. The host
 * feature is reached through the model on each call, so the methods test it for null before using
 * it. Colour and lighting come from the feature when it has material values, otherwise from
 * preferences of the document's wrapper. Out-parameters start from a preset, so a host call that
 * leaves them alone still gives a defined answer.
 */
#include "adapters/modKvFeature.h"

#include <vector>

#include "addin/CKvModelDoc.h"
#include "addin/nrqoxApp.h"
#include "host/BrepInterfaces.h"
#include "model/EnumTextTable.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {

// Takes over the host's string: the caller must neither use nor free text afterwards.
CString TakeText(BSTR text) {
    CString copy(text);
    SysFreeString(text);
    return copy;
}

// Truncates rather than rounds: 1.0 gives 255 and 0.5 gives 127 (from 127.5). The mask keeps an
// out-of-range fraction from spilling into the neighbouring colour bytes: 1.1 gives 280, which is
// cut to 24.
uint32_t PackColourComponent(double fraction) {
    return static_cast<uint32_t>(static_cast<int>(fraction * 255.0)) & 0xFF;
}

// The six lighting preferences of a document, in the order of a feature's values.
const int kLightPreferences[6] = {73, 74, 75, 76, 77, 78};
const int kDefaultColourPreference = 185;

} // namespace

CKvModelDoc* modKvFeature::FindDocWrapper(IKvModelDoc* document) {
    nrqoxApp* app = GetAddinApp();
    return app ? app->FindDocByModel(document) : nullptr;
}

modKvFeature::modKvFeature(modFeature* owningModel)
    : model(owningModel), lightValues(modFeatLightProp(), 3), texture(modFeatTextureProp(), 3) {
    if (!model || !model->hostFeature) return;
    BSTR name = nullptr;
    if (SUCCEEDED(model->hostFeature->GetName(&name))) model->name = TakeText(name);
    // The owner's name must already be complete here, since it is copied: "Cut1" under "Part1"
    // becomes "Cut1@Part1".
    if (model->owner) model->name += L"@" + model->owner->name;
    ReadColourAndLight(model);
    ReadTexture(model);
}

// The model is only forgotten, not deleted, because it owns this adapter.
modKvFeature::~modKvFeature() {
    if (heldData) heldData->Release();
    heldData = nullptr;
    model = nullptr;
    delete[] ownFaceIndex;
    ownFaceIndex = nullptr;
    ownFaceCount = 0;
}

// Takes over the caller's reference without adding one. FetchData has already queried the new
// interface, so releasing the old one first is harmless even when both are the same object.
void modKvFeature::HoldData(IUnknown* data) {
    if (heldData) heldData->Release();
    heldData = data;
}

bool modKvFeature::ApplyDefinition(IDispatch* data) {
    IFeature* feature = GetHostFeature();
    if (!feature || !data) return false;
    VARIANT_BOOL done = 0;
    // Both answers are needed: a success code other than S_OK, such as S_FALSE, also counts as not
    // applied.
    return feature->ApplyDefinition(data, GetModelDocument(), nullptr, &done) == S_OK && done != 0;
}

IKvModelDoc* modKvFeature::GetModelDocument() const {
    return model ? model->document : nullptr;
}

IFeature* modKvFeature::GetHostFeature() const {
    return model ? model->hostFeature : nullptr;
}

void modKvFeature::ReadColourAndLight(modFeature* owningModel) {
    IFeature* feature = owningModel ? owningModel->hostFeature : nullptr;
    if (!feature) return;
    double values[9] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // Preset to a non-zero status, so a call that writes nothing falls through to the document's
    // preferences.
    LONG status = 1;
    feature->GetMaterialValues(9, values, &status);
    if (status == 0) {
        // The first component goes into the lowest byte: 1.0, 0.5, 0.0 pack as 255 + 127 * 256 =
        // 32767.
        owningModel->colour.value = PackColourComponent(values[0]) | PackColourComponent(values[1]) << 8 |
                                    PackColourComponent(values[2]) << 16;
        owningModel->hasOwnMaterial.value = true;
        // Entries 0 to 2 are the colour, so the lighting is entries 3 to 8 of the array.
        for (int i = 0; i < 6; ++i)
            lightValues.value.values[i] = values[3 + i];
        lightValues.value.isSet = true;
        return;
    }
    // Without material values the document's defaults stand in. hasOwnMaterial is left as it was,
    // and isSet records that the lighting is not the feature's own.
    CKvModelDoc* wrapper = FindDocWrapper(owningModel->document);
    if (!wrapper) return;
    owningModel->colour.value = static_cast<uint32_t>(wrapper->GetIntPreference(kDefaultColourPreference));
    for (int i = 0; i < 6; ++i)
        lightValues.value.values[i] = wrapper->GetDoublePreference(kLightPreferences[i]);
    lightValues.value.isSet = false;
}

void modKvFeature::ReadTexture(modFeature* owningModel) {
    IFeature* feature = owningModel ? owningModel->hostFeature : nullptr;
    if (!feature) return;
    CKvModelDoc* wrapper = FindDocWrapper(owningModel->document);
    if (!wrapper) return;
    BSTR configuration = SysAllocString(wrapper->GetActiveConfigName().GetString());
    IKvTexture* hostTexture = nullptr;
    feature->GetTexture(configuration, &hostTexture);
    SysFreeString(configuration);
    if (!hostTexture) return;

    // Filled as a local and stored in one step at the end, so the early returns above leave the
    // earlier texture as it was.
    modFeatTextureProp t;
    t.Present = true;
    BSTR name = nullptr;
    hostTexture->GetName(&name);
    t.Name = CString(name);
    VARIANT_BOOL found = 0;
    BSTR resolved = nullptr;
    hostTexture->LookUp(name, &found, &resolved);
    // Freed only now because the look-up above still needed it.
    SysFreeString(name);
    const CString resolvedText = TakeText(resolved);
    t.ResolvedName = resolvedText.IsEmpty() ? t.Name : resolvedText;
    hostTexture->GetValue(&t.Value);
    double degrees = 0.0;
    hostTexture->GetAngleDegrees(&degrees);
    // Degrees to radians: 90 becomes about 1.5708.
    t.Angle = degrees * 0.017453292519943295;
    VARIANT_BOOL option = 0;
    hostTexture->GetOption(&option);
    t.Option = option != 0;
    hostTexture->Release();
    texture.value = t;
}

// Codes 0 to 6 map to messages 41 to 47 and code 7 to message 790; a code outside 0 to 7 gives an
// empty text.
CString modKvFeature::EndConditionText(int code) {
    static const int kMessages[8] = {41, 42, 43, 44, 45, 46, 47, 790};
    if (code < 0 || code > 7) return CString();
    return GetMessageText(kMessages[code]);
}

bool modKvFeature::QueryHostFeatureFlag() {
    IFeature* feature = GetHostFeature();
    VARIANT_BOOL flag = 0;
    if (feature) feature->GetFlag(&flag);
    return flag != 0;
}

double modKvFeature::CompareParameters(modFeature*, nrReportList*) {
    return -1.0;
}

double modKvFeature::CompareHoleType(modFeature*, nrReportList*) {
    return -1.0;
}

double modKvFeature::IsSameHoleType(modFeature*) {
    return -1.0;
}

// Calls the virtual CompareParameters, so a subclass's override supplies the score; the null list
// means no report entries are wanted.
double modKvFeature::QuickCompare(modFeature* other) {
    return CompareParameters(other, nullptr);
}

bool modKvFeature::ReservedFlag() {
    return false;
}

int modKvFeature::IsSuppressed(bool* suppressed) {
    if (suppressed) *suppressed = false;
    IFeature* feature = GetHostFeature();
    if (!feature) return E_FAIL;
    const bool named = !model->configurationName.IsEmpty();
    // Without a configuration name the single entry stays null and kvConfigThis selects the
    // configuration; SysFreeString accepts the null.
    BSTR names[1] = {named ? SysAllocString(model->configurationName.GetString()) : nullptr};
    VARIANT_BOOL state = 0;
    const HRESULT hr = feature->GetSuppression(named ? kvConfigSpecific : kvConfigThis, 1, names, &state);
    SysFreeString(names[0]);
    if (suppressed) *suppressed = state != 0;
    return hr;
}

namespace {

// Sets the suppression in the configuration IsSuppressed asks about.
bool SetSuppression(IFeature* feature, const CString& configurationName, LONG action) {
    const bool named = !configurationName.IsEmpty();
    BSTR names[1] = {named ? SysAllocString(configurationName.GetString()) : nullptr};
    VARIANT_BOOL done = 0;
    const HRESULT hr =
        feature->SetSuppression(action, named ? kvConfigSpecific : kvConfigThis, 1, names, &done);
    SysFreeString(names[0]);
    return hr >= 0 && done != 0;
}

} // namespace

bool modKvFeature::Suppress() {
    IFeature* feature = GetHostFeature();
    bool suppressed = false;
    if (!feature) return false;
    // A state the host does not give reads as not suppressed, so the request still goes out here,
    // while Unsuppress stops in the same case.
    IsSuppressed(&suppressed);
    if (suppressed) return false;
    return SetSuppression(feature, model->configurationName, kvSuppress);
}

bool modKvFeature::Unsuppress() {
    IFeature* feature = GetHostFeature();
    bool suppressed = false;
    if (!feature) return false;
    IsSuppressed(&suppressed);
    if (!suppressed) return false;
    return SetSuppression(feature, model->configurationName, kvUnsuppress);
}

int modKvFeature::GetStatusCode() {
    LONG status = -1;
    if (IFeature* feature = GetHostFeature()) feature->GetStatus(&status);
    return status;
}

bool modKvFeature::HasFlaggedSubObject() {
    IFeature* feature = GetHostFeature();
    if (!feature) return false;
    LONG count = 0;
    feature->GetSubObjectCount(&count);
    if (count <= 0) return false;
    std::vector<IDispatch*> objects(static_cast<size_t>(count), nullptr);
    LONG filled = 0;
    feature->GetSubObjects(count, objects.data(), &filled);
    // Clamped to the buffer's size, since the loop below indexes with this count.
    if (filled < 0) filled = 0;
    if (filled > count) filled = count;
    bool flagged = false;
    bool scanning = true; // a null entry ends the scan; the rest are only given back
    for (LONG i = 0; i < filled; ++i) {
        IDispatch* object = objects[static_cast<size_t>(i)];
        if (!object) {
            scanning = false;
            continue;
        }
        if (scanning) {
            IKvSubObject* subObject = nullptr;
            object->QueryInterface(IID_IKvSubObject, reinterpret_cast<void**>(&subObject));
            // Preset to 1, so an object that does not offer IKvSubObject, or whose flag is not
            // written, counts as flagged.
            VARIANT_BOOL flag = 1;
            if (subObject) {
                subObject->GetFlag(&flag);
                subObject->Release();
            }
            if (flag) flagged = true;
        }
        // Each non-null entry carries a reference, so the loop runs on after the answer is known.
        object->Release();
    }
    return flagged;
}
