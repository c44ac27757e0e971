/*
 * Keeps a feature's identity and passes most operations to the adapter that a derived constructor
 * installs; with no adapter they fall back to results such as false or 0.0. Names and colour are
 * answered from the model's own fields, and the suppression comparison is built here on states
 * read through the adapters. The component methods find their target by selecting one path level
 * after another in the host, so the selection changes while they run and is put back through the
 * walk.
 */
#include "model/modFeature.h"

#include "adapters/modKvFeature.h"
#include "model/ComponentPathWalk.h"
#include "model/TextLookup.h"

namespace {

// Selects every level of the walk's path but the last, stopping at one that cannot be
// selected: the walk's name is then the path's selection name, or ends at that level.
void SelectUpToLastLevel(ComponentPathWalk& walk) {
    // Each level arrives with a reference that is given back at once, since only the walk's
    // position and name matter here. The null check also ends the loop when the walk can go no
    // further.
    while (!walk.AtLastLevel()) {
        IKvComponent* level = walk.Next();
        if (!level) return;
        level->Release();
    }
}

} // namespace

modFeature::modFeature(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, nullptr, document) {}

// The initial colour has every bit set, which GetColor reports as white: 255 / 255.0 = 1.0 in each
// channel. Only the host feature gets a reference; the document and owner pointers are just
// stored.
modFeature::modFeature(IFeature* feature, modFeature* ownerModel, IKvModelDoc* doc)
    : colour(0xFFFFFFFFu, 3), hasOwnMaterial(false, 3), hostFeature(feature), document(doc),
      owner(ownerModel) {
    if (hostFeature) hostFeature->AddRef();
}

modFeature::~modFeature() {
    // The adapter was built with a pointer to this model, so it goes first, while the host feature
    // is still referenced.
    delete adapter;
    adapter = nullptr;
    if (hostFeature) hostFeature->Release();
    hostFeature = nullptr;
}

void modFeature::SetHostFeature(IFeature* feature) {
    // Adding the new reference before releasing the old one matters when both are the same object:
    // the reverse order could destroy it in between.
    if (feature) feature->AddRef();
    if (hostFeature) hostFeature->Release();
    hostFeature = feature;
}

bool modFeature::ReservedFlag() {
    return adapter ? adapter->ReservedFlag() : false;
}

void modFeature::ReservedAction() {}

bool modFeature::ReadDefinition() {
    return adapter ? adapter->ReadDefinition() : false;
}

bool modFeature::WriteDefinition() {
    return adapter ? adapter->WriteDefinition() : false;
}

double modFeature::CompareParameters(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareParameters(other, list) : 0.0;
}

double modFeature::CompareHoleType(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareHoleType(other, list) : 0.0;
}

double modFeature::CompareGeometry(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareGeometry(other, list) : 0.0;
}

// Scores 1.0 when both models have the same suppression state, else 0.0. A model without an
// adapter reads as not suppressed. If this one is suppressed and the other is not, the score is
// 0.0 and the list gets messages 4 and 5 under label 6.
double modFeature::CompareSuppression(modFeature* other, nrReportList* list) {
    if (!other) return 0.0;
    bool mine = false;
    bool theirs = false;
    IsSuppressed(&mine);
    other->IsSuppressed(&theirs);
    const double score = mine == theirs ? 1.0 : 0.0;
    // The score is exactly 0.0 or 1.0, so only a mismatch is reported; a null list asks for the
    // score alone.
    if (list && score < 1.0 - CompareTolerance) {
        auto* entry =
            new nrTplCompareStringInfo(GetMessageText(mine ? 4 : 5), GetMessageText(theirs ? 4 : 5));
        entry->label = GetMessageText(6);
        list->Add(entry);
    }
    return score;
}

double modFeature::CompareAppearance(modFeature* other, nrReportList* list) {
    return adapter ? adapter->CompareAppearance(other, list) : 0.0;
}

void modFeature::CopyParameters(modFeature* other) {
    if (adapter) adapter->CopyParameters(other);
}

double modFeature::QuickCompare(modFeature* other) {
    return adapter ? adapter->QuickCompare(other) : 0.0;
}

CString modFeature::GetName() {
    return name;
}

double modFeature::CompareName(modFeature* other) {
    if (!other) return 0.0;
    // GetName is virtual, so an override's name is the one compared. Two empty names count as
    // equal.
    return GetName().CompareNoCase(other->GetName()) == 0 ? 1.0 : 0.0;
}

int modFeature::GetStatusCode() {
    return adapter ? adapter->GetStatusCode() : -1;
}

bool modFeature::ReservedTest(void*) {
    return false;
}

int modFeature::IsSuppressed(bool* suppressed) {
    if (adapter) return adapter->IsSuppressed(suppressed);
    // The flag is written even on failure, so CompareSuppression, which looks only at the flag,
    // has a defined value.
    if (suppressed) *suppressed = false;
    return E_FAIL;
}

bool modFeature::Suppress() {
    return adapter ? adapter->Suppress() : false;
}

bool modFeature::Unsuppress() {
    return adapter ? adapter->Unsuppress() : false;
}

bool modFeature::GetColor(double* rgb) {
    if (!rgb) return false;
    // A packed value of 0x0000FF80 gives red 128 / 255.0, about 0.502, green 1.0 and blue 0.0.
    // Bits 24-31 are ignored.
    rgb[0] = (colour.value & 0xFF) / 255.0;
    rgb[1] = ((colour.value >> 8) & 0xFF) / 255.0;
    rgb[2] = ((colour.value >> 16) & 0xFF) / 255.0;
    return true;
}

void modFeature::QueryHostFlag() {
    if (!hostFeature) return;
    VARIANT_BOOL flag = 0;
    hostFeature->GetFlag(&flag);
}

CString modFeature::GetComponentSelectionName(const CString& componentPath) {
    ComponentPathWalk walk(componentPath);
    if (!walk.Ready()) return CString();
    SelectUpToLastLevel(walk);
    walk.RestoreSelection();
    return walk.Name();
}

IKvComponent* modFeature::GetComponentByPath(const CString& componentPath) {
    ComponentPathWalk walk(componentPath);
    if (!walk.Ready()) return nullptr;
    SelectUpToLastLevel(walk);
    walk.RestoreSelection();
    // The walk above only builds the selection name; the component itself comes from selecting
    // that name. This selects again, hence the second restore, and the returned reference passes
    // to the caller.
    IKvComponent* component = walk.SelectName();
    walk.RestoreSelection();
    return component;
}

IFeature* modFeature::GetFeatureInComponent(const CString& componentPath) {
    IKvComponent* component = GetComponentByPath(componentPath);
    if (!component) return nullptr;
    BSTR featureName = SysAllocString(name.GetString());
    // Starts null, so a search that writes nothing returns null. The name string and the component
    // reference are given back here on either outcome.
    IFeature* feature = nullptr;
    component->FindFeature(featureName, &feature);
    SysFreeString(featureName);
    component->Release();
    return feature;
}
