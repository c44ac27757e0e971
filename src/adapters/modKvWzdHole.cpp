/*
 * Turns a host hole definition into numeric entries and back, steered by text rows of labels. The
 * type code is the key to it all: it selects the row, the row gives the labels, a label's place
 * gives the entry, and kLabels gives the host getter and setter. Construction creates the entries
 * and then reads through the host interface; WriteDefinition takes the same path outwards and ends
 * by applying the definition. The type must therefore be set before a dimension is looked up,
 * since the same entries carry different labels under another type.
 */
#include "adapters/modKvWzdHole.h"

#include <cwctype>

#include "adapters/HoleTypeTable.h"
#include "adapters/modKvAdapterOf.h"
#include "model/EnumTextTable.h"
#include "model/modFeature.h"
#include "model/nrStrtok.h"

namespace {

// Joins a label's spelling to its report message and to member pointers for the host's getter and
// setter, so the read and write loops need no branch per label.
struct LabelProperty {
    const wchar_t* label;
    int messageId;
    modKvWzdHole::DimensionGetter get;
    modKvWzdHole::DimensionSetter set;
};

// Pastes the name into both Get and Put, so a row cannot read one property and write another. Two
// spellings may share a property: "C-Bore Diameter" (157) and "C'Bore Dia." (167) both reach
// CBoreDiameter.
#define KV_WZD_LABEL(text, id, name) {text, id, &IKvHoleWizardData::Get##name, &IKvHoleWizardData::Put##name}

// The 34 labels: their report message and the host property each names.
const LabelProperty kLabels[] = {
    KV_WZD_LABEL(L"Diameter", 153, Diameter),
    KV_WZD_LABEL(L"Depth", 154, Depth),
    KV_WZD_LABEL(L"Minor Diameter", 155, MinorDiameter),
    KV_WZD_LABEL(L"Major Diameter", 156, MajorDiameter),
    KV_WZD_LABEL(L"C-Bore Diameter", 157, CBoreDiameter),
    KV_WZD_LABEL(L"C-Bore Depth", 158, CBoreDepth),
    KV_WZD_LABEL(L"C-Sink Angle", 159, CSinkAngle),
    KV_WZD_LABEL(L"C-Sink Diameter", 160, CSinkDiameter),
    KV_WZD_LABEL(L"C-Drill Diameter", 161, CDrillDiameter),
    KV_WZD_LABEL(L"C-Drill Depth", 162, CDrillDepth),
    KV_WZD_LABEL(L"C-Drill Angle", 163, CDrillAngle),
    KV_WZD_LABEL(L"Drill Angle", 164, DrillAngle),
    KV_WZD_LABEL(L"Hole Dia.", 165, HoleDiameter),
    KV_WZD_LABEL(L"Hole Depth", 166, HoleDepth),
    KV_WZD_LABEL(L"C'Bore Dia.", 167, CBoreDiameter),
    KV_WZD_LABEL(L"C'Bore Depth", 168, CBoreDepth),
    KV_WZD_LABEL(L"Mid C'Sink Dia.", 169, MidCSinkDiameter),
    KV_WZD_LABEL(L"Mid C'Sink Angle", 170, MidCSinkAngle),
    KV_WZD_LABEL(L"Near C'Sink Dia.", 171, NearCSinkDiameter),
    KV_WZD_LABEL(L"Near C'Sink Angle", 172, NearCSinkAngle),
    KV_WZD_LABEL(L"Thru Hole Dia.", 173, ThruHoleDiameter),
    KV_WZD_LABEL(L"Thru Hole Depth", 174, ThruHoleDepth),
    KV_WZD_LABEL(L"Far C'Sink Dia.", 175, FarCSinkDiameter),
    KV_WZD_LABEL(L"Far C'Sink Angle", 176, FarCSinkAngle),
    KV_WZD_LABEL(L"C'Sink Dia.", 177, CSinkDiameter),
    KV_WZD_LABEL(L"C'Sink Angle", 178, CSinkAngle),
    KV_WZD_LABEL(L"Head Clearance", 179, HeadClearance),
    KV_WZD_LABEL(L"Tap Drill Dia.", 180, TapDrillDiameter),
    KV_WZD_LABEL(L"Tap Drill Depth", 181, TapDrillDepth),
    KV_WZD_LABEL(L"Thread Dia.", 182, ThreadDiameter),
    KV_WZD_LABEL(L"Thread Depth", 183, ThreadDepth),
    KV_WZD_LABEL(L"Thru Tap Drill Dia.", 184, ThruTapDrillDiameter),
    KV_WZD_LABEL(L"Thru Tap Drill Depth", 185, ThruTapDrillDepth),
    KV_WZD_LABEL(L"Thread Angle", 186, ThreadAngle),
};

// Matches the exact spelling, without synonyms. A row's leading code token is no label and gives
// null, which lets loops over whole rows start at token 0.
const LabelProperty* FindLabel(const CString& label) {
    for (const LabelProperty& l : kLabels)
        if (label == l.label) return &l;
    return nullptr;
}

// Fixed for every type, whatever the length of its row; GetDimension answers null for a label
// whose index falls outside.
constexpr int kDimensionEntries = 15;

// Takes over the host's string: the text is copied before it is freed, and the caller must not use
// the BSTR afterwards.
CString TakeWizardText(BSTR text) {
    CString copy(text);
    SysFreeString(text);
    return copy;
}

// Reads one text property; an absent text leaves the member as it is. The host's status.
HRESULT ReadText(IKvHoleWizardData* data, HRESULT (IKvHoleWizardData::*get)(BSTR*), modParam<CString>& member) {
    BSTR text = nullptr;
    const HRESULT hr = (data->*get)(&text);
    // Success with a null text keeps the old member value, and the status still goes back so that
    // the caller can record it.
    if (SUCCEEDED(hr) && text) member.value = TakeWizardText(text);
    return hr;
}

// The BSTR belongs to this function for the whole call, so it is freed whether or not the host
// accepts the text.
bool WriteText(IKvHoleWizardData* data, HRESULT (IKvHoleWizardData::*put)(BSTR), const modParam<CString>& member) {
    BSTR text = SysAllocString(member.value.GetString());
    const HRESULT hr = (data->*put)(text);
    SysFreeString(text);
    return SUCCEEDED(hr);
}

} // namespace

modKvWzdHole::modKvWzdHole(modFeature* owningModel)
    : modKvFeature(owningModel), holeType(0, 3), endCondition(0, 3), text1(CString(), 3), text2(CString(), 3),
      text3(CString(), 3), countersinkCode(0, 3), tapCode(0, 3), face(nullptr, 3), vertex(nullptr, 3) {
    // The entries must exist before ReadDefinition runs: ReadDimension stores through
    // GetDimension, which would find an empty array and drop the values.
    for (int i = 0; i < kDimensionEntries; ++i)
        dimensions.Add(new modParam<double>(0.0, 3));
    // Called from a constructor, the virtual ReadDefinition resolves to this class's version.
    // Without host data the initial values stay.
    if (FetchData(IID_IKvHoleWizardData, &data)) ReadDefinition();
}

modKvWzdHole::~modKvWzdHole() {
    // The array holds plain pointers, so the entries made in the constructor are deleted one by
    // one before it is emptied.
    for (int i = 0; i < dimensions.GetSize(); ++i)
        delete dimensions.GetAt(i);
    dimensions.RemoveAll();
}

// ---- table lookups ----

int modKvWzdHole::GetHoleKindOf(int code) {
    // Kind 0 is what remains: codes 0 to 9, negative codes and codes above 55. The kind decides
    // which members are exchanged with the host: texts for all but kind 0, the countersink code
    // for kind 2, the tap code for kinds 4 and 5.
    if (code >= 10 && code <= 21) return 1;
    switch (code) {
    case 24: case 29: case 30: case 43: case 44: case 45:
        return 2;
    case 22: case 23: case 25: case 26: case 27: case 28:
        return 3;
    default:
        break;
    }
    if ((code >= 31 && code <= 36) || (code >= 46 && code <= 55)) return 4;
    if (code >= 37 && code <= 42) return 5;
    return 0;
}

CString modKvWzdHole::FindTypeRow(int code) {
    CString key;
    // Codes are padded to two digits, so 7 is searched as "07". The first row containing the key
    // wins; with no such row the result is empty, and the callers then see no labels.
    key.Format(L"%02d", code);
    for (const wchar_t* row : HoleTypeTable)
        if (CString(row).Find(key) >= 0) return CString(row);
    return CString();
}

int modKvWzdHole::GetLabelIndex(int code, const CString& label) {
    nrStrtok tokens(FindTypeRow(code), L",");
    for (int i = 0; i < tokens.GetCount(); ++i) {
        const CString token = tokens.GetAt(i);
        // Token 0 is the code, so the entry index is one less than the token index: a label at
        // token 3 belongs to entry 2. An unknown label or type gives -1.
        if (token == label || AreSynonyms(label, token)) return i - 1;
    }
    return -1;
}

// Both texts must occur in the same group; membership is not chained from one group to another. A
// label that is in no group is not even a synonym of itself, which is why callers test equality
// first.
bool modKvWzdHole::AreSynonyms(const CString& a, const CString& b) {
    for (int g = 0; g < kHoleLabelSynonymGroups; ++g) {
        nrStrtok members(HoleLabelSynonyms[g], L",");
        bool hasA = false, hasB = false;
        for (int i = 0; i < members.GetCount(); ++i) {
            const CString m = members.GetAt(i);
            hasA = hasA || m == a;
            hasB = hasB || m == b;
        }
        if (hasA && hasB) return true;
    }
    return false;
}

bool modKvWzdHole::IsAngleLabel(const CString& label) {
    // Works on a lowered copy, so the capital in "Drill Angle" does not matter and the caller's
    // label stays unchanged.
    CString lower = label;
    lower.MakeLower();
    return lower.Find(L"angle") >= 0;
}

int modKvWzdHole::GetLabelCode(const CString& label) {
    const LabelProperty* l = FindLabel(label);
    return l ? l->messageId : -1;
}

CString modKvWzdHole::GetDiameterLabel(int code) {
    if (code < 0 || code >= kHoleTypeCount) return CString();
    nrStrtok tokens(FindTypeRow(code), L",");
    // Token 1, the first label after the code, is taken as the type's main diameter, whatever its
    // text says.
    return tokens.GetAt(1);
}

// Both arguments need a leading code token, because counting starts at token 1. The break lets a
// label of the first row count once at most, even if several labels of the second row match it.
int modKvWzdHole::CountCommonLabels(const CString& rowA, const CString& rowB) {
    nrStrtok a(rowA, L","), b(rowB, L",");
    int common = 0;
    for (int i = 1; i < a.GetCount(); ++i) {
        const CString label = a.GetAt(i);
        for (int j = 1; j < b.GetCount(); ++j) {
            const CString other = b.GetAt(j);
            if (label == other || AreSynonyms(label, other)) {
                ++common;
                break;
            }
        }
    }
    return common;
}

int modKvWzdHole::CountCommonLabelsOfTypes(int typeA, int typeB) {
    return CountCommonLabels(FindTypeRow(typeA), FindTypeRow(typeB));
}

int modKvWzdHole::LabelDifference(int typeA, int typeB) {
    nrStrtok a(FindTypeRow(typeA), L","), b(FindTypeRow(typeB), L",");
    // The 2 stands for the two code tokens. Rows with 5 and 4 labels have 6 + 5 - 2 = 9 labels; if
    // 3 are common, 9 - 2 * 3 = 3 are unshared. Against a type without a row, 5 labels give 6 + 0
    // - 2 + 1 = 5.
    const int labels = a.GetCount() + b.GetCount() - 2;
    // A type without a row has no code token either.
    const int missingCodes = (a.GetCount() == 0) + (b.GetCount() == 0);
    return labels + missingCodes - 2 * CountCommonLabelsOfTypes(typeA, typeB);
}

void modKvWzdHole::CommonLabels(int typeA, int typeB, NRFpArray<CString*>& labels) {
    nrStrtok a(FindTypeRow(typeA), L","), b(FindTypeRow(typeB), L",");
    for (int i = 1; i < a.GetCount(); ++i) {
        const CString label = a.GetAt(i);
        for (int j = 1; j < b.GetCount(); ++j) {
            const CString other = b.GetAt(j);
            if (label == other || AreSynonyms(label, other)) {
                // The spelling comes from the first type's row. GetDimension on a hole of the
                // second type still finds its entry through the synonyms.
                labels.Add(new CString(label));
                break;
            }
        }
    }
}

void modKvWzdHole::DeleteLabels(NRFpArray<CString*>& labels) {
    for (int i = 0; i < labels.GetSize(); ++i)
        delete labels.GetAt(i);
    labels.RemoveAll();
}

// Unlike a row, the list carries no code token, hence the comparison with the row's count less
// one. Order is ignored but spelling must be exact, without synonyms. The first fitting table
// index is returned as the code.
int modKvWzdHole::FindTypeCodeByLabels(const CString& labelList) {
    nrStrtok wanted(labelList, L",");
    for (int code = 0; code < kHoleTypeCount; ++code) {
        nrStrtok row(HoleTypeTable[code], L",");
        if (row.GetCount() - 1 != wanted.GetCount()) continue;
        bool all = true;
        for (int i = 0; i < wanted.GetCount() && all; ++i) {
            const CString label = wanted.GetAt(i);
            bool found = false;
            for (int j = 1; j < row.GetCount() && !found; ++j)
                found = row.GetAt(j) == label;
            all = found;
        }
        if (all) return code;
    }
    return -1;
}

modKvWzdHole::DimensionGetter modKvWzdHole::GetDimensionGetter(const CString& label) {
    const LabelProperty* l = FindLabel(label);
    return l ? l->get : nullptr;
}

modKvWzdHole::DimensionSetter modKvWzdHole::GetDimensionSetter(const CString& label) {
    const LabelProperty* l = FindLabel(label);
    return l ? l->set : nullptr;
}

const EnumTextTable* modKvWzdHole::GetHoleTypeTextTable() {
    return GetEnumTextTable(10);
}

const EnumTextTable* modKvWzdHole::GetCountersinkCodeTextTable() {
    return GetEnumTextTable(87);
}

const EnumTextTable* modKvWzdHole::GetTapCodeTextTable() {
    return GetEnumTextTable(88);
}

// ---- dimensions ----

modParam<double>* modKvWzdHole::GetDimension(const CString& label) {
    const int i = GetLabelIndex(holeType.value, label);
    // The upper bound matters as well as -1, since the index comes from the row's length and not
    // from the array.
    return i >= 0 && i < dimensions.GetSize() ? dimensions.GetAt(i) : nullptr;
}

void modKvWzdHole::SetDimension(const CString& label, modParam<double> value) {
    if (modParam<double>* entry = GetDimension(label)) *entry = value;
}

double modKvWzdHole::GetMainDiameter() {
    const CString label = GetDiameterLabel(holeType.value);
    if (label.IsEmpty()) return -1.0;
    // The diameter label is the row's first, so this lookup normally lands on entry 0.
    modParam<double>* entry = GetDimension(label);
    return entry ? entry->value : -1.0;
}

void modKvWzdHole::ReadDimension(const CString& label, DimensionGetter getter) {
    if (!data || !getter) return;
    double v = 0.0;
    const HRESULT hr = (data->*getter)(&v);
    modParam<double>* entry = GetDimension(label);
    // The main diameter reports its status through SizeRead, the other dimensions through
    // ValueRead. A label without an entry reports nothing unless it is the main diameter's.
    if (label == GetDiameterLabel(holeType.value))
        SizeRead(hr);
    else if (entry)
        ValueRead(hr);
    // Stored whatever the status; v starts at 0.0, so a getter that writes nothing leaves zero
    // here and not the previous value.
    if (entry) entry->value = v;
}

bool modKvWzdHole::WriteDimension(const CString& label, DimensionSetter setter) {
    modParam<double>* entry = GetDimension(label);
    // Nothing to write counts as success, because WriteDefinition treats false as a refusal and
    // stops.
    if (!data || !setter || !entry) return true;
    return SUCCEEDED((data->*setter)(entry->value));
}

// ---- read, write, copy ----

bool modKvWzdHole::ReadDefinition() {
    BeginRead();
    if (!data) return false;
    // The type has to be read first: the kind tests and the row lookup below both depend on it.
    holeType.value = ReadValue(data, &IKvHoleWizardData::GetType, -1);
    if (GetHoleKind() != 0) {
        ValueRead(ReadText(data, &IKvHoleWizardData::GetText1, text1));
        ValueRead(ReadText(data, &IKvHoleWizardData::GetText2, text2));
        ValueRead(ReadText(data, &IKvHoleWizardData::GetText3, text3));
    }
    endCondition.value = ReadValue(data, &IKvHoleWizardData::GetEndCondition, -1);
    IKvHoleWizardData2* second = nullptr;
    data->QueryInterface(IID_IKvHoleWizardData2, reinterpret_cast<void**>(&second));
    // The second interface is optional. Without it the countersink and tap codes keep their
    // present values and the rest of the read goes on.
    if (second) {
        const int kind = GetHoleKind();
        LONG code = countersinkCode.value;
        if (kind == 2 && SUCCEEDED(second->GetCountersinkCode(&code))) countersinkCode.value = code;
        code = tapCode.value;
        if ((kind == 4 || kind == 5) && SUCCEEDED(second->GetTapCode(&code))) tapCode.value = code;
        second->Release();
    }
    nrStrtok tokens(FindTypeRow(holeType.value), L",");
    for (int i = 0; i < tokens.GetCount(); ++i) {
        const CString label = tokens.GetAt(i);
        if (DimensionGetter getter = GetDimensionGetter(label)) ReadDimension(label, getter);
    }
    return true;
}

bool modKvWzdHole::WriteDefinition() {
    if (!data) return false;
    if (FAILED(data->PutType(holeType.value))) return false;
    // The texts go back under the predicate they were read under.
    if (GetHoleKind() != 0) {
        if (!WriteText(data, &IKvHoleWizardData::PutText1, text1) ||
            !WriteText(data, &IKvHoleWizardData::PutText2, text2) ||
            !WriteText(data, &IKvHoleWizardData::PutText3, text3))
            return false;
    }
    if (FAILED(data->PutEndCondition(endCondition.value))) return false;
    nrStrtok tokens(FindTypeRow(holeType.value), L",");
    for (int i = 0; i < tokens.GetCount(); ++i) {
        const CString label = tokens.GetAt(i);
        // The code token and unknown labels have no setter and are passed over.
        DimensionSetter setter = GetDimensionSetter(label);
        if (setter && !WriteDimension(label, setter)) return false;
    }
    return ApplyDefinition(data);
}

void modKvWzdHole::CopyParameters(modFeature* other) {
    modKvWzdHole* source = AdapterOf<modKvWzdHole>(other);
    if (!source) return;
    // Entries with condition 7 in the source leave this hole's own entry untouched. The three
    // texts and the countersink and tap codes are not copied, and nothing reaches the host until
    // WriteDefinition.
    for (int i = 0; i < dimensions.GetSize() && i < source->dimensions.GetSize(); ++i)
        if (source->dimensions.GetAt(i)->condition != 7) *dimensions.GetAt(i) = *source->dimensions.GetAt(i);
    // Entries are positional per type, so the type travels with them.
    holeType = source->holeType;
    endCondition = source->endCondition;
    face = source->face;
    vertex = source->vertex;
}

ISketch* modKvWzdHole::GetPlacementSketch(modFeature* model) {
    IFeature* feature = model ? model->GetHostFeature() : nullptr;
    if (!feature) return nullptr;
    // Starting at -1 makes a count call that writes nothing end in the same early return as a
    // feature without sub-features.
    LONG count = -1;
    feature->GetSubFeatureCount(&count);
    if (count <= 0) return nullptr;
    std::vector<IFeature*> subs(size_t(count), nullptr);
    LONG filled = 0;
    feature->GetSubFeatures(count, subs.data(), &filled);
    ISketch* sketch = nullptr;
    if (filled > 0 && subs[0]) {
        IDispatch* specific = nullptr;
        subs[0]->GetSpecificObject(&specific);
        if (specific) {
            // The query gives the sketch its own reference, so the dispatch pointer and the
            // sub-features can be released here. The caller must release the returned sketch.
            specific->QueryInterface(IID_ISketch, reinterpret_cast<void**>(&sketch));
            specific->Release();
        }
    }
    // Each sub-feature handed over holds a reference, including those after the first that are not
    // looked at. Both bounds keep the loop inside the array.
    for (LONG i = 0; i < filled && i < count; ++i)
        if (subs[size_t(i)]) subs[size_t(i)]->Release();
    return sketch;
}
