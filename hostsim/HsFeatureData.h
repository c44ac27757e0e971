// Feature data of the simulated host: typed values, definitions, and the registry
// of feature types with their data interfaces and geometry steps.
//
// A feature keeps its committed values (HsValues). IFeature::GetDefinition hands
// out a new definition holding a copy of them; the feature type's data interfaces,
// queried from the definition, are thin typed views that read and write the
// copy; IFeature::ApplyDefinition validates the copy with the type's rule and, when
// it passes, commits it and rebuilds. On a rebuild the part runs, in tree order, the
// geometry step of every built feature on the feature's committed values.
//
// Declaring a feature type takes three pieces:
//  1. its data interfaces, one header per feature type in platform/host/ (with
//     KV_HOST_IID numbers from the type's range, and AccessSelections /
//     ReleaseSelectionAccess on every interface that hands out selected entities);
//  2. views implementing them on HsDataView (Get/Put of named values; GetLocated
//     hands out the body entity nearest to a held locator, which needs an open
//     selection access; GrantAccess/ReleaseAccess forward the grant calls);
//  3. a declaration in hostsim/types/ (listed once in HsBuiltinFeatureTypes.cpp):
//     the views, the Keys of the values they read (HsValueKey), a Validate rule (0 passes, anything else is the status a refused
//     Modify leaves) and a geometry Step (hostsim/brep/HsBrepStep.h) that reads the
//     committed values and changes the part's shape, answering false when the kernel
//     cannot build it. Steps find their edges, faces and vertices through locators
//     (HsLocator: selection kind and model-space point) and their profiles through
//     the feature's profile sketch, as model-space faces.
//
//   struct IKvTestBlendData : IDispatch {               // an interface of the test's own
//       virtual HRESULT GetRadius(double* r) = 0;
//       virtual HRESULT SetRadius(double r) = 0;
//   };
//   KV_HOST_IID(IKvTestBlendData, 0x1F00);
//   class TestBlendView : public HsDataView<IKvTestBlendData> {
//   public:
//       using HsDataView::HsDataView;
//       HRESULT GetRadius(double* r) override { return Get("Radius", r); }
//       HRESULT SetRadius(double r) override { return Put("Radius", r); }
//   };
//   HsFeatureTypes::Declare(L"Blend").View<TestBlendView, IKvTestBlendData>()
//       .Validate([](const HsValues& v) { return v.Double("Radius") > 0 ? 0 : 17; })
//       .Step([](HsStepContext& c) { return c.Round(c.Edges("Items"), c.Values().Double("Radius")); });
//
// Get and Put are fault points named "<type>::Get<key>" and "<type>::Put<key>";
// GetLocated is "<type>::Get<key>" too.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/HostFeatures.h"
#include "hostsim/HsFaults.h"
#include "hostsim/HsObject.h"

class HsFeature;
class HsFeatureDefinition;

class HsStepContext;

// A selected edge, face or vertex, held the way the host keeps selections across
// rebuilds: its selection kind (kvSelEdge, kvSelFace, kvSelVertex) and a point in
// model space on or near it. It stands for the nearest entity of that kind in the
// current body.
struct HsLocator {
    LONG kind = kvSelEdge;
    std::array<double, 3> point{0, 0, 0};
    bool operator==(const HsLocator& o) const { return kind == o.kind && point == o.point; }
};
using HsLocators = std::vector<HsLocator>;

// Entity values are host objects the document owns; values do not count references.
using HsValue = std::variant<std::monostate, bool, LONG, double, std::wstring, IDispatch*,
                             std::vector<double>, std::vector<LONG>, std::vector<IDispatch*>, HsLocator,
                             HsLocators>;

// Copies share one table until one of them changes (each definition handed out is a
// copy of its feature's values, and most are only read).
class HsValues {
public:
    HsValues() = default;
    HsValues(std::initializer_list<std::pair<const std::string, HsValue>> values)
        : values_(std::make_shared<Table>(values)) {}
    template <class T> void Set(const std::string& key, T value) { Own()[key] = HsValue(std::move(value)); }
    void Set(const std::string& key, int value) { Own()[key] = HsValue(LONG(value)); }
    void Set(const std::string& key, const wchar_t* value) { Own()[key] = HsValue(std::wstring(value)); }
    bool Has(const std::string& key) const { return All().count(key) != 0; }
    const HsValue* Find(const std::string& key) const;
    // Typed reads with a fallback for a missing or differently typed value.
    double Double(const std::string& key, double fallback = 0.0) const;
    LONG Long(const std::string& key, LONG fallback = 0) const;
    bool Bool(const std::string& key, bool fallback = false) const;
    std::wstring Text(const std::string& key) const;
    std::vector<double> Doubles(const std::string& key) const;
    // A locator list (a single locator reads as a list of one).
    HsLocators Locators(const std::string& key) const;
    const std::map<std::string, HsValue>& All() const;
    bool operator==(const HsValues& o) const { return values_ == o.values_ || All() == o.All(); }
    bool operator!=(const HsValues& o) const { return !(*this == o); }

private:
    using Table = std::map<std::string, HsValue>;
    Table& Own();
    std::shared_ptr<Table> values_; // none: no values
};

// The values a feature type keeps, declared with the type next to the views that read
// them: each key with its kind, its unit, and for codes the ones the host knows. A
// description of a feature from outside the host (a model file) is checked against it.
enum class HsValueKind {
    Flag,      // bool
    Code,      // LONG; codes: the ones the host knows (empty: any whole number)
    Number,    // double
    Numbers,   // std::vector<double>
    Codes,     // std::vector<LONG>
    Text,      // std::wstring
    Locator,   // HsLocator
    Locators,  // HsLocators
    Reference, // HsLocator or a host object
    Object,    // a host object or a list of them, which only the host itself can hold
};
enum class HsValueUnit { None, Length, Angle };

struct HsValueKey {
    std::string key;
    HsValueKind kind = HsValueKind::Number;
    HsValueUnit unit = HsValueUnit::None;
    // Code: the codes the host knows. Flag: the one value the type fixes ({0} or {1}),
    // which a feature of the type always has; empty when it may be either.
    std::vector<LONG> codes;
    // What the value means where its name does not say, and what the type does
    // without it when that is more than reading 0, false or nothing.
    std::string note;
};

// A flag or a code without a unit, as the types list most of theirs.
inline HsValueKey HsFlagKey(const char* key, const char* note = "") {
    return {key, HsValueKind::Flag, HsValueUnit::None, {}, note};
}
inline HsValueKey HsCodeKey(const char* key, const char* note = "") {
    return {key, HsValueKind::Code, HsValueUnit::None, {}, note};
}

// Codes first .. last.
std::vector<LONG> HsCodeRange(LONG first, LONG last);

// A new feature's value of a key by its kind: off (or the one value a flag the type
// fixes always has), code 0 (the first code the host knows where 0 is not one), 0, an
// empty text or list, no entity (a null object; a list of document objects is the
// type's own default).
HsValue KindDefault(const HsValueKey& key);

// A view object owned by its definition, with the interface it answers.
struct HsDataViewSlot {
    HsOwned<HsObject> object;
    IUnknown* unknown = nullptr;
};

class HsFeatureType {
public:
    using Validator = std::function<LONG(const HsValues&)>;
    // A feature's modelling step; false when the kernel cannot build it.
    using StepFn = std::function<bool(HsStepContext&)>;
    using ViewFactory = std::function<HsDataViewSlot(HsFeatureDefinition&)>;

    explicit HsFeatureType(std::wstring name) : name_(std::move(name)) {}
    // A data interface I of the type, implemented by Impl (an HsDataView<I>).
    template <class Impl, class I> HsFeatureType& View() {
        views_.push_back({KvIidOf<I>::get(), [](HsFeatureDefinition& d) {
                              Impl* v = new Impl(d);
                              return HsDataViewSlot{HsOwned<HsObject>(v), static_cast<I*>(v)};
                          }});
        return *this;
    }
    // The rule a definition's values must meet: 0 passes, anything else is the
    // status the feature gets.
    HsFeatureType& Validate(Validator rule) {
        validate_ = std::move(rule);
        return *this;
    }

    HsFeatureType& Step(StepFn step) {
        step_ = std::move(step);
        return *this;
    }
    // What a new feature of the type has in the host: a definition that leaves a value
    // out answers its default through the views (fixtures and model files list what
    // differs). Every declared key has one by its kind (KindDefault); these are the
    // values where the type's own differs, as its geometry step reads a value left out.
    HsFeatureType& Defaults(HsValues values) {
        ownDefaults_ = std::move(values);
        MergeDefaults();
        return *this;
    }
    const HsValues& DefaultValues() const { return defaults_; }
    HsFeatureType& Keys(std::vector<HsValueKey> keys) {
        keys_ = std::move(keys);
        MergeDefaults();
        return *this;
    }

    const std::wstring& Name() const { return name_; }
    // The declared values, in the order the type lists them; empty for a type that
    // declares none (it keeps no values a data interface reads).
    const std::vector<HsValueKey>& Keys() const { return keys_; }
    const HsValueKey* FindKey(const std::string& key) const;
    const StepFn& GeometryStep() const { return step_; }
    LONG Check(const HsValues& values) const { return validate_ ? validate_(values) : 0; }
    const ViewFactory* FindView(REFIID iid) const;

private:
    std::wstring name_;
    std::vector<std::pair<IID, ViewFactory>> views_;
    Validator validate_;
    StepFn step_;
    void MergeDefaults();

    HsValues ownDefaults_;
    HsValues defaults_; // the keys' defaults by kind, then the type's own
    std::vector<HsValueKey> keys_;
};

// Feature types by host type name. Declaring a name again replaces the type.
class HsFeatureTypes {
public:
    static HsFeatureType& Declare(const std::wstring& typeName);
    static const HsFeatureType* Find(const std::wstring& typeName);
    static void Forget(const std::wstring& typeName);
    // Every declared type's name, in the order of the names.
    static std::vector<std::wstring> Names();
    // Back to the host's own types (tests that replaced or forgot one).
    static void Reset();
};

// The host's own feature types (hostsim/types/), declared on first use of the registry:
// those a data interface reads, and bare the others a part may hold.
void HsDeclareBuiltinFeatureTypes();

class HsFeatureDefinition : public HsComObject<IKvFeatureDefinition> {
public:
    HsFeatureDefinition(HsFeature* feature, std::wstring typeName, HsValues values);
    ~HsFeatureDefinition() override;
    std::string AuditLabel() const override;

    HRESULT GetTypeName(BSTR* typeName) override;
    HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) override;
    HRESULT ReleaseSelectionAccess() override;

    HsFeature* Feature() const { return feature_; }
    const std::wstring& TypeName() const { return typeName_; }
    HsValues& Values() { return values_; }
    // The audit's name of this type's selection access grants.
    std::string GrantName() const;
    // A data view of the type (the definition's own queries), without a reference.
    IUnknown* ViewOf(REFIID riid) { return QueryMore(riid); }
    // Grants given and not yet released.
    int OpenGrants() const { return openGrants_; }

    // The definition behind a definition or any of its data views; null for anything else.
    static HsFeatureDefinition* From(IDispatch* object);

protected:
    IUnknown* QueryMore(REFIID riid) override;

private:
    HsFeature* feature_;
    std::wstring typeName_;
    HsValues values_;
    int openGrants_ = 0;
    std::vector<std::pair<IID, HsDataViewSlot>> views_;
};

// Base of a data view: typed access to its definition's values.
class HsDataViewCore {
public:
    explicit HsDataViewCore(HsFeatureDefinition& definition) : definition_(definition) {}
    virtual ~HsDataViewCore() = default;
    HsFeatureDefinition& Definition() const { return definition_; }

protected:
    HRESULT GetValue(const std::string& key, HsValue* out) const;
    HRESULT PutValue(const std::string& key, HsValue value);
    // The body entity nearest to locator index of a value (a locator or a list):
    // borrowed, the same pointer until the next rebuild. E_ACCESSDENIED without an
    // open selection access, E_INVALIDARG for an index outside the list, S_OK and
    // null when the part has no such entity.
    HRESULT LocateValue(const std::string& key, LONG index, IDispatch** entity) const;
    // The index of the locator of a list that stands for entity, or -1.
    LONG IndexOfLocated(const std::string& key, IDispatch* entity) const;
    LONG CountOf(const std::string& key) const;

private:
    // The fault a read of the value meets (one counted call).
    HsFault ValueFault(const std::string& key) const;
    // The value or the type's default; E_FAIL when neither exists.
    HRESULT FindValue(const std::string& key, HsValue* out) const;

    HsFeatureDefinition& definition_;
};

template <class I> class HsDataView : public HsComObject<I>, public HsDataViewCore {
public:
    explicit HsDataView(HsFeatureDefinition& definition)
        : HsComObject<I>("FeatureData"), HsDataViewCore(definition) {}

protected:
    // A data interface answers the type's other data interfaces, as the definition does.
    IUnknown* QueryMore(REFIID riid) override { return Definition().ViewOf(riid); }
    // E_FAIL when the value is missing or of another type; out untouched then.
    template <class T> HRESULT Get(const std::string& key, T* out) const {
        if (!out) return E_POINTER;
        HsValue v;
        HRESULT hr = GetValue(key, &v);
        if (FAILED(hr)) return hr;
        const T* typed = std::get_if<T>(&v);
        if (!typed) return E_FAIL;
        *out = *typed;
        return S_OK;
    }
    HRESULT Get(const std::string& key, VARIANT_BOOL* out) const {
        bool b = false;
        HRESULT hr = Get(key, &b);
        if (SUCCEEDED(hr)) *out = b ? 1 : 0;
        return hr;
    }
    HRESULT Get(const std::string& key, BSTR* out) const {
        std::wstring text;
        HRESULT hr = Get(key, &text);
        if (SUCCEEDED(hr)) *out = SysAllocString(text.c_str());
        return hr;
    }
    // An entity value handed out with a reference (null when the value holds none).
    template <class J> HRESULT GetEntity(const std::string& key, J** out) const {
        if (!out) return E_POINTER;
        IDispatch* entity = nullptr;
        HRESULT hr = Get(key, &entity);
        if (FAILED(hr)) return hr;
        if (!entity) {
            *out = nullptr;
            return S_OK;
        }
        return entity->QueryInterface(KvIidOf<J>::get(), reinterpret_cast<void**>(out));
    }
    // The entity nearest to locator index of a value, with a reference, as interface J.
    template <class J> HRESULT GetLocated(const std::string& key, LONG index, J** out) const {
        if (!out) return E_POINTER;
        IDispatch* entity = nullptr;
        HRESULT hr = LocateValue(key, index, &entity);
        if (FAILED(hr)) return hr;
        if (!entity) {
            *out = nullptr;
            return S_OK;
        }
        return entity->QueryInterface(KvIidOf<J>::get(), reinterpret_cast<void**>(out));
    }
    template <class T> HRESULT Put(const std::string& key, T value) { return PutValue(key, HsValue(value)); }
    HRESULT Put(const std::string& key, VARIANT_BOOL value) { return PutValue(key, HsValue(value != 0)); }
    // Selection access for data interfaces that offer it (see IKvFeatureDefinition).
    HRESULT GrantAccess(IDispatch* document, VARIANT_BOOL* granted) {
        return Definition().AccessSelections(document, nullptr, granted);
    }
    HRESULT ReleaseAccess() { return Definition().ReleaseSelectionAccess(); }
    HRESULT Put(const std::string& key, BSTR value) {
        return PutValue(key, HsValue(std::wstring(value ? value : L"")));
    }
};
