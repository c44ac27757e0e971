/*
 * Holds feature values by key, the table of declared feature types, and the definitions through
 * which values are edited. A definition carries its own set of values; its views, made on demand
 * by the type's factories, read and write that set and fall back on the type's defaults for keys
 * it lacks. Entities behind locators can be fetched only between AccessSelections and
 * ReleaseSelectionAccess. Value reads and writes through a view pass a fault point named after
 * type and key. The type table fills itself with the built-in types on first use.
 */
#include "hostsim/HsFeatureData.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "hostsim/HsDocument.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsPartGeometry.h"
#include "hostsim/HsText.h"

// Returns a reference, so the case without a table needs an empty one that outlives the call; the
// static serves all of them.
const std::map<std::string, HsValue>& HsValues::All() const {
    static const Table none;
    return values_ ? *values_ : none;
}

// Gives a table that this object alone holds, ready for writing. If two value sets share one
// table, the use count is 2, so the writer gets a copy and the other set keeps seeing the old
// values. With a count of 1 the table is used in place.
HsValues::Table& HsValues::Own() {
    if (!values_)
        values_ = std::make_shared<Table>();
    else if (values_.use_count() > 1)
        values_ = std::make_shared<Table>(*values_);
    return *values_;
}

const HsValue* HsValues::Find(const std::string& key) const {
    const Table& table = All();
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

double HsValues::Double(const std::string& key, double fallback) const {
    const HsValue* v = Find(key);
    if (!v) return fallback;
    if (const double* d = std::get_if<double>(v)) return *d;
    // Whole numbers widen: a stored LONG 3 reads as 3.0. Other kinds, a bool among them, give the
    // fallback.
    if (const LONG* l = std::get_if<LONG>(v)) return *l;
    return fallback;
}

LONG HsValues::Long(const std::string& key, LONG fallback) const {
    const HsValue* v = Find(key);
    if (!v) return fallback;
    if (const LONG* l = std::get_if<LONG>(v)) return *l;
    // A bool reads as 1 or 0, but a double is not cut down to a LONG: a stored 2.5 gives the
    // fallback.
    if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return fallback;
}

bool HsValues::Bool(const std::string& key, bool fallback) const {
    const HsValue* v = Find(key);
    if (!v) return fallback;
    if (const bool* b = std::get_if<bool>(v)) return *b;
    if (const LONG* l = std::get_if<LONG>(v)) return *l != 0;
    return fallback;
}

std::wstring HsValues::Text(const std::string& key) const {
    const HsValue* v = Find(key);
    // A missing key and a value of another kind both read as empty text; Find tells them apart.
    const std::wstring* t = v ? std::get_if<std::wstring>(v) : nullptr;
    return t ? *t : std::wstring();
}

std::vector<double> HsValues::Doubles(const std::string& key) const {
    const HsValue* v = Find(key);
    const std::vector<double>* d = v ? std::get_if<std::vector<double>>(v) : nullptr;
    return d ? *d : std::vector<double>();
}

HsLocators HsValues::Locators(const std::string& key) const {
    const HsValue* v = Find(key);
    if (!v) return {};
    // A single locator is given as a list of one, so callers can count and index both kinds in the
    // same way.
    if (const HsLocator* one = std::get_if<HsLocator>(v)) return {*one};
    if (const HsLocators* many = std::get_if<HsLocators>(v)) return *many;
    return {};
}

const HsFeatureType::ViewFactory* HsFeatureType::FindView(REFIID iid) const {
    for (const auto& v : views_)
        if (v.first == iid) return &v.second;
    return nullptr;
}

const HsValueKey* HsFeatureType::FindKey(const std::string& key) const {
    for (const HsValueKey& k : keys_)
        if (k.key == key) return &k;
    return nullptr;
}

// Both ends are included: 2 and 4 give 2, 3, 4. A first above last gives an empty list.
std::vector<LONG> HsCodeRange(LONG first, LONG last) {
    std::vector<LONG> codes;
    for (LONG c = first; c <= last; ++c) codes.push_back(c);
    return codes;
}

HsValue KindDefault(const HsValueKey& key) {
    switch (key.kind) {
    case HsValueKind::Flag:
        // A flag starts true only when its sole allowed code is nonzero: codes {1} give true,
        // while {0, 1} or no codes give false.
        return key.codes.size() == 1 && key.codes.front() != 0;
    case HsValueKind::Code: {
        // Zero is the default where the key allows it or lists no codes; otherwise the first
        // listed code is used. So {0, 1, 2} gives 0, and {3, 4} gives 3.
        const bool knowsZero = key.codes.empty() || std::find(key.codes.begin(), key.codes.end(), 0) != key.codes.end();
        return knowsZero ? LONG(0) : key.codes.front();
    }
    case HsValueKind::Number:
        return 0.0;
    case HsValueKind::Numbers:
        return std::vector<double>();
    case HsValueKind::Codes:
        return std::vector<LONG>();
    case HsValueKind::Text:
        return std::wstring();
    case HsValueKind::Locators:
        return HsLocators();
    case HsValueKind::Locator:
    case HsValueKind::Reference:
    case HsValueKind::Object:
        break;
    }
    return static_cast<IDispatch*>(nullptr);
}

void HsFeatureType::MergeDefaults() {
    // Builds the defaults from nothing on each call. The defaults by kind go in first, so that the
    // type's own ones overwrite them; an own default whose key is not among keys_ is kept as well.
    HsValues merged;
    for (const HsValueKey& key : keys_)
        merged.Set(key.key, KindDefault(key));
    for (const auto& [key, own] : ownDefaults_.All()) merged.Set(key, own);
    defaults_ = merged;
}

// A static inside the function is created on first call, so the table is ready even when another
// static's initialiser asks for it.
static std::map<std::wstring, HsFeatureType>& RawTypeTable() {
    static std::map<std::wstring, HsFeatureType> table;
    return table;
}

// The host's own types are there before anyone looks (declaring them goes through
// Declare, which sees the table as installed by then).
static std::map<std::wstring, HsFeatureType>& TypeTable() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        HsDeclareBuiltinFeatureTypes();
    }
    return RawTypeTable();
}

HsFeatureType& HsFeatureTypes::Declare(const std::wstring& typeName) {
    auto& table = TypeTable();
    // emplace would leave an existing entry in place, so the old one is erased first and declaring
    // again starts from a fresh type. Pointers to the old type go bad here; those to other types
    // stay good, as map entries don't move.
    table.erase(typeName);
    return table.emplace(typeName, HsFeatureType(typeName)).first->second;
}

const HsFeatureType* HsFeatureTypes::Find(const std::wstring& typeName) {
    auto& table = TypeTable();
    auto it = table.find(typeName);
    return it == table.end() ? nullptr : &it->second;
}

void HsFeatureTypes::Forget(const std::wstring& typeName) {
    TypeTable().erase(typeName);
}

std::vector<std::wstring> HsFeatureTypes::Names() {
    std::vector<std::wstring> names;
    for (const auto& entry : TypeTable())
        names.push_back(entry.first);
    return names;
}

void HsFeatureTypes::Reset() {
    TypeTable().clear();
    // The installed flag in TypeTable stays set after the clear, so the built-in types must be
    // declared again here. Types declared by others are gone, and so are pointers that Find gave
    // out before.
    HsDeclareBuiltinFeatureTypes();
}

HsFeatureDefinition::HsFeatureDefinition(HsFeature* feature, std::wstring typeName, HsValues values)
    : HsComObject("FeatureDefinition"), feature_(feature), typeName_(std::move(typeName)),
      values_(std::move(values)) {}

HsFeatureDefinition::~HsFeatureDefinition() = default;

std::string HsFeatureDefinition::AuditLabel() const {
    return std::string(typeName_.begin(), typeName_.end());
}

HRESULT HsFeatureDefinition::GetTypeName(BSTR* typeName) {
    HS_CHECK_OUT(typeName);
    HS_FAULT("IKvFeatureDefinition::GetTypeName");
    *typeName = SysAllocString(typeName_.c_str());
    return S_OK;
}

HRESULT HsFeatureDefinition::AccessSelections(IDispatch* document, IDispatch*, VARIANT_BOOL* granted) {
    HS_CHECK_OUT(granted);
    HS_FAULT("IKvFeatureDefinition::AccessSelections");
    // Any interface of the document will do; the host only needs to know one was given.
    if (!document) {
        *granted = 0;
        return S_OK;
    }
    HsAudit::Instance().Open(GrantName());
    // Grants are counted, not just noted: two accesses need two releases before the count is back
    // at zero and LocateValue refuses again.
    ++openGrants_;
    *granted = 1;
    return S_OK;
}

HRESULT HsFeatureDefinition::ReleaseSelectionAccess() {
    HS_FAULT("IKvFeatureDefinition::ReleaseSelectionAccess");
    if (!HsAudit::Instance().Close(GrantName())) return E_UNEXPECTED;
    // The audit name depends on the type alone, so definitions of one type share it. The test
    // keeps this definition's count from going below zero when it holds no grant itself.
    if (openGrants_ > 0) --openGrants_;
    return S_OK;
}

std::string HsFeatureDefinition::GrantName() const {
    return "selection access " + HsNarrow(typeName_);
}

IUnknown* HsFeatureDefinition::QueryMore(REFIID riid) {
    // A view is made once per interface and kept, so asking again gives the same pointer. An
    // interface the type has no factory for, or a type no longer declared, gives null.
    for (auto& v : views_)
        if (v.first == riid) return v.second.unknown;
    const HsFeatureType* type = HsFeatureTypes::Find(typeName_);
    const HsFeatureType::ViewFactory* factory = type ? type->FindView(riid) : nullptr;
    if (!factory) return nullptr;
    views_.emplace_back(riid, (*factory)(*this));
    return views_.back().second.unknown;
}

// Brings a definition or any of its views back to the definition, which lets ApplyDefinition take
// either one. Null and foreign objects give null.
HsFeatureDefinition* HsFeatureDefinition::From(IDispatch* object) {
    if (!object) return nullptr;
    if (auto* d = dynamic_cast<HsFeatureDefinition*>(object)) return d;
    if (auto* v = dynamic_cast<HsDataViewCore*>(object)) return &v->Definition();
    return nullptr;
}

// The fault point of reading (or writing) a value of a type, "Chamfer::GetDistance0":
// one text per name for the run, so that the fault table meets each name at one
// address instead of a new one at every call.
static const char* ValueOpName(const std::wstring& type, bool put, const std::string& key) {
    // The transparent comparison lets the look-up use references, without copying the strings on
    // each call. Map entries stay where they are as others are added, so the returned text keeps
    // its address.
    static std::map<std::tuple<std::wstring, bool, std::string>, std::string, std::less<>> names;
    auto it = names.find(std::forward_as_tuple(type, put, key));
    if (it == names.end())
        it = names.emplace(std::make_tuple(type, put, key), HsNarrow(type) + (put ? "::Put" : "::Get") + key)
                 .first;
    return it->second.c_str();
}

HsFault HsDataViewCore::ValueFault(const std::string& key) const {
    return HsFaults::Instance().Hit(ValueOpName(definition_.TypeName(), false, key));
}

HRESULT HsDataViewCore::GetValue(const std::string& key, HsValue* out) const {
    // Any fault fails a plain read, NullObject included; only LocateValue treats that one
    // differently.
    if (ValueFault(key) != HsFault::None) return E_FAIL;
    return FindValue(key, out);
}

HRESULT HsDataViewCore::FindValue(const std::string& key, HsValue* out) const {
    const HsValue* v = definition_.Values().Find(key);
    // The definition's own value wins; the type's default serves only a key the definition lacks.
    // With neither, the call fails and out is left as it was.
    if (!v)
        if (const HsFeatureType* type = HsFeatureTypes::Find(definition_.TypeName()))
            v = type->DefaultValues().Find(key);
    if (!v) return E_FAIL;
    *out = *v;
    return S_OK;
}

HRESULT HsDataViewCore::PutValue(const std::string& key, HsValue value) {
    if (HsFaults::Instance().Hit(ValueOpName(definition_.TypeName(), true, key)) != HsFault::None) return E_FAIL;
    // Changes the definition's values only, and tests neither key nor kind. The type's check sees
    // the result when ApplyDefinition runs.
    definition_.Values().Set(key, std::move(value));
    return S_OK;
}

HRESULT HsDataViewCore::LocateValue(const std::string& key, LONG index, IDispatch** entity) const {
    // A NullObject fault hands back no entity without an error, as a host may.
    const HsFault fault = ValueFault(key);
    if (fault == HsFault::NullObject) {
        *entity = nullptr;
        return S_OK;
    }
    if (fault != HsFault::None) return E_FAIL;
    HsValue v;
    // Uses FindValue and not GetValue, since the fault point was already passed above and must not
    // count twice for one read.
    HRESULT hr = FindValue(key, &v);
    if (FAILED(hr)) return hr;
    // The order settles which error is seen: an unknown key gives E_FAIL, a known key without
    // access E_ACCESSDENIED, and only then does a bad index give E_INVALIDARG.
    if (definition_.OpenGrants() == 0) return E_ACCESSDENIED;
    const HsLocators list = definition_.Values().Locators(key);
    if (index < 0 || index >= LONG(list.size())) return E_INVALIDARG;
    // Without geometry the entity is null and the call still succeeds, so callers must test the
    // pointer.
    HsPartGeometry* geometry = definition_.Feature()->Document()->Geometry();
    *entity = geometry ? geometry->Locate(list[size_t(index)]) : nullptr;
    return S_OK;
}

LONG HsDataViewCore::IndexOfLocated(const std::string& key, IDispatch* entity) const {
    HsObject* wanted = dynamic_cast<HsObject*>(entity);
    HsPartGeometry* geometry = definition_.Feature()->Document()->Geometry();
    if (!wanted || !geometry) return -1;
    const HsLocators list = definition_.Values().Locators(key);
    for (size_t i = 0; i < list.size(); ++i) {
        HsObject* found = dynamic_cast<HsObject*>(geometry->Locate(list[i]));
        // Compares host identities and not pointers, so two objects standing for the same entity
        // match. The first match wins; no match, a null or foreign entity, or no geometry gives
        // -1.
        if (found && found->HostIdentity() == wanted->HostIdentity()) return LONG(i);
    }
    return -1;
}

LONG HsDataViewCore::CountOf(const std::string& key) const {
    // A missing key counts 0 and a single locator counts 1. Type defaults are not consulted, in
    // line with the list that LocateValue indexes.
    return LONG(definition_.Values().Locators(key).size());
}
