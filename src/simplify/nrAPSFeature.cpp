/*
 * Turns a tested feature into a candidate record with a display text for its type. Each builder
 * picks that text from string resources, by adapter data or by type code, and passes it with the
 * caption, value and limit to Append, which creates the record and adds it to the caller's array.
 * The constructor has by then read the host's own feature name and type name, so a builder's text
 * replaces the type name and a null text keeps it.
 */
#include "simplify/nrAPSFeature.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvChamfer.h"
#include "adapters/modKvFillet.h"
#include "adapters/modKvWzdHole.h"
#include "addin/CKvFeatureWalk.h"
#include "mfc/KvFormatChecked.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

nrAPSFeature::nrAPSFeature(modFeature* model) : m_model(model) {
    // Without a host feature both texts stay empty, but the record still keeps its model pointer.
    if (!model || !model->GetHostFeature()) return;
    m_featureName = model->GetName();
    BSTR type = nullptr;
    if (SUCCEEDED(model->GetHostFeature()->GetTypeName(&type)))
        m_typeText = TakeHostText(type);
    else
        SysFreeString(type);
}

nrAPSFeature::~nrAPSFeature() = default;

namespace {

// A null typeText keeps the host's type name; a pointer to an empty string overwrites it.
void Append(const CString& caption, double value, double limit, modFeature* model, nrAPSFeatureArray* records,
            const CString* typeText) {
    auto* record = new nrAPSFeature(model);
    record->SetCaption(caption);
    record->SetValue(value);
    record->SetLimit(limit);
    if (typeText) record->SetTypeText(*typeText);
    // With no array nobody would hold the record, so it is deleted here; its model is left alone.
    if (records)
        records->Add(record);
    else
        delete record;
}

// Pairs codes with ids by position: for extrusions, code 11 sits at index 2 and gives string 3024.
// A null model becomes -1, which is in neither caller's table, and no match gives an empty text
// that replaces the host's type name.
CString ByTypeCode(modFeature* model, const int (&codes)[4], const int (&ids)[4]) {
    const int code = model ? model->GetFeatureType() : -1;
    for (int i = 0; i < 4; ++i)
        if (codes[i] == code) return LoadResString(ids[i]);
    return CString();
}

} // namespace

void BuildHoleAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                         nrAPSFeatureArray* records) {
    const CString text = LoadResString(3013);
    Append(caption, value, limit, model, records, &text);
}

void BuildWizardHoleAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                               nrAPSFeatureArray* records) {
    const CString text = GetWizardHoleTypeText(AdapterOf<modKvWzdHole>(model));
    Append(caption, value, limit, model, records, &text);
}

void BuildFilletAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                           nrAPSFeatureArray* records) {
    CString text;
    if (modKvFillet* fillet = AdapterOf<modKvFillet>(model)) {
        // Several radii win over the fillet type: only a fillet without them is asked for its
        // type, where 2 gives string 2769.
        if (fillet->GetMultiRadius().value)
            text = LoadResString(3019);
        else
            text = LoadResString(fillet->GetFilletType().value == 2 ? 2769 : 3020);
    } else {
        text = LoadResString(3020);
    }
    Append(caption, value, limit, model, records, &text);
}

void BuildVariableFilletAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                                   nrAPSFeatureArray* records) {
    const CString text = LoadResString(3021);
    Append(caption, value, limit, model, records, &text);
}

void BuildChamferAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records) {
    modKvChamfer* chamfer = AdapterOf<modKvChamfer>(model);
    // A missing adapter counts as kind 0 and so takes the default branch.
    const int kind = chamfer ? chamfer->GetChamferType().value : 0;
    CString text;
    switch (kind) {
    case 1:
    case 2:
        // 2927 is the break corner list's "Fillet"; the chamfer word is 2926.
        text = LoadResString(kind == 1 ? 2735 : 2736) + L" " + LoadResString(2926);
        break;
    case 3:
        text = LoadResString(2737);
        break;
    default:
        // Other kinds keep the host's type name.
        Append(caption, value, limit, model, records, nullptr);
        return;
    }
    Append(caption, value, limit, model, records, &text);
}

void BuildExtrudeAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records) {
    const CString text = ByTypeCode(model, {9, 10, 11, 12}, {3022, 3023, 3024, 3025});
    Append(caption, value, limit, model, records, &text);
}

void BuildRevolveAPSFeature(const CString& caption, double value, double limit, modFeature* model,
                            nrAPSFeatureArray* records) {
    // The codes are not in ascending order; each must keep its place against its id, as 14 goes
    // with 3063.
    const CString text = ByTypeCode(model, {16, 17, 14, 15}, {3061, 3062, 3063, 3064});
    Append(caption, value, limit, model, records, &text);
}

CString GetWizardHoleTypeText(modKvWzdHole* adapter) {
    if (!adapter) return CString();
    static const int kKindTexts[] = {3026, 664, 665, 632, 667, 668};
    const int kind = adapter->GetHoleKind();
    // The range check guards the table index: kind 3 gives string 632, while kind 6 gives an empty
    // kind text that still goes into string 3014.
    const CString kindText = kind >= 0 && kind <= 5 ? LoadResString(kKindTexts[kind]) : CString();
    CString text;
    KvFormatChecked(text, LoadResString(3014), L"s", kindText);
    return text;
}
