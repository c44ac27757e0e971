// The members every B-rep entity shares: selection, description, string attributes.
#include "hostsim/brep/HsBrep.h"

namespace {

class HsBrepAttributeDef : public HsComObject<IKvAttributeDef> {
public:
    explicit HsBrepAttributeDef(std::wstring name) : HsComObject("IKvAttributeDef"), name_(std::move(name)) {}
    HRESULT GetName(BSTR* name) override {
        HS_CHECK_OUT(name);
        HS_FAULT("IKvAttributeDef::GetName");
        *name = SysAllocString(name_.c_str());
        return S_OK;
    }
    std::string AuditLabel() const override { return std::string(name_.begin(), name_.end()); }

private:
    std::wstring name_;
};

// A null BSTR is a valid way to pass an empty string, so it becomes one here. The length comes
// from SysStringLen, not from a search for a terminator.
std::wstring FromBstr(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

} // namespace

// One table serves all entities, so a definition created through a face can be used for values on
// an edge.
HsBrepAttributeTable& HsBrepAttributeTable::Instance() {
    static HsBrepAttributeTable table;
    return table;
}

// Returns null for a name already taken. owned_ keeps the object alive, while byName_ only points
// to it, so both must be filled and emptied together.
IKvAttributeDef* HsBrepAttributeTable::Create(const std::wstring& name) {
    if (byName_.count(name)) return nullptr;
    auto* def = new HsBrepAttributeDef(name);
    owned_.emplace_back(def);
    byName_[name] = def;
    return def;
}

// Compares addresses only and does not read through the pointer, so a forgotten or foreign
// definition is simply unknown, as is null. The setter, getter and remover all ask this before
// they touch their values.
bool HsBrepAttributeTable::Knows(const IKvAttributeDef* definition) const {
    for (const auto& entry : byName_)
        if (entry.second == definition) return true;
    return false;
}

void HsBrepAttributeTable::Reset() {
    // Forgotten definitions stay allocated, so that no new definition takes the address
    // of one that values on entities still name.
    byName_.clear();
    // Moving leaves emptied holders in owned_, which the clear below drops. From here on Knows
    // refuses the old definitions, and their names are free again.
    for (auto& def : owned_)
        retired_.push_back(std::move(def));
    owned_.clear();
}

template <class I> HRESULT HsBrepEntity<I>::GetSelectionType(LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT(Op("GetSelectionType").c_str());
    *type = selectionType_;
    return S_OK;
}

template <class I> HRESULT HsBrepEntity<I>::GetDescription(BSTR* text) {
    HS_CHECK_OUT(text);
    HS_FAULT(Op("GetDescription").c_str());
    // For example "IFace" gives "Face" and "IBody2" gives "Body2".
    std::string kind = this->Kind() + 1; // without the interface's "I"
    *text = SysAllocString(std::wstring(kind.begin(), kind.end()).c_str());
    return S_OK;
}

// Selection is kept by the body, so an entity made without one, such as a copied surface or curve,
// answers E_FAIL.
template <class I> HRESULT HsBrepEntity<I>::SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT(Op("SelectEntity").c_str());
    if (!body_ || !body_->Select(this->AsDispatch(), append != 0)) return E_FAIL;
    *done = 1;
    return S_OK;
}

// An empty name and a name already in the table are both refused with E_INVALIDARG. The definition
// goes into the shared table, not onto this entity.
template <class I>
HRESULT HsBrepEntity<I>::ICreateStringAttributeDef(BSTR name, IKvAttributeDef** definition) {
    HS_CHECK_OUT(definition);
    HS_FAULT_OBJ(Op("ICreateStringAttributeDef").c_str(), definition);
    const std::wstring text = FromBstr(name);
    if (text.empty()) return E_INVALIDARG;
    IKvAttributeDef* made = HsBrepAttributeTable::Instance().Create(text);
    if (!made) return E_INVALIDARG;
    *definition = made; // the table keeps it; no reference for the caller
    return S_OK;
}

// Replaces an earlier value. A null value is stored as an empty string, which the getter can still
// tell from no value.
template <class I>
HRESULT HsBrepEntity<I>::ISetStringAttribute(IKvAttributeDef* definition, BSTR value, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT(Op("ISetStringAttribute").c_str());
    if (!HsBrepAttributeTable::Instance().Knows(definition)) return E_INVALIDARG;
    AttributeValues()[definition] = FromBstr(value);
    *done = 1;
    return S_OK;
}

// A known definition without a value here is no error: the result is S_OK with a null string.
// Otherwise the caller gets a newly allocated string.
template <class I> HRESULT HsBrepEntity<I>::IGetStringAttribute(IKvAttributeDef* definition, BSTR* value) {
    HS_CHECK_OUT(value);
    HS_FAULT(Op("IGetStringAttribute").c_str());
    if (!HsBrepAttributeTable::Instance().Knows(definition)) return E_INVALIDARG;
    auto found = AttributeValues().find(definition);
    *value = found == AttributeValues().end() ? nullptr : SysAllocString(found->second.c_str());
    return S_OK;
}

// Removing a value that was not set still succeeds, with removed at 0.
template <class I>
HRESULT HsBrepEntity<I>::IRemoveStringAttribute(IKvAttributeDef* definition, VARIANT_BOOL* removed) {
    HS_CHECK_OUT(removed);
    HS_FAULT(Op("IRemoveStringAttribute").c_str());
    if (!HsBrepAttributeTable::Instance().Knows(definition)) return E_INVALIDARG;
    *removed = AttributeValues().erase(definition) ? 1 : 0;
    return S_OK;
}

// Follows the COM identity rule: two interface pointers belong to one object when their IUnknown
// pointers are equal. A null other is answered as not the same, with S_OK.
template <class I> HRESULT HsBrepEntity<I>::IsSame(IDispatch* other, VARIANT_BOOL* same) {
    HS_CHECK_OUT(same);
    HS_FAULT(Op("IsSame").c_str());
    IUnknown* identity = nullptr;
    if (other) other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
    *same = identity && identity == static_cast<IUnknown*>(this->AsDispatch()) ? 1 : 0;
    // QueryInterface added a reference, which was needed only for the comparison.
    if (identity) identity->Release();
    return S_OK;
}

template <class I> IUnknown* HsBrepEntity<I>::QueryMore(REFIID riid) {
    I* self = this;
    if (riid == IID_IKvAttributedEntity) return static_cast<IKvAttributedEntity*>(self);
    if (riid == IID_IKvEntity) return static_cast<IKvEntity*>(self);
    return nullptr;
}

// The member templates are defined in this source file, so each interface that other sources use
// must be instantiated here, or linking fails.
template class HsBrepEntity<IBody2>;
template class HsBrepEntity<IFace>;
template class HsBrepEntity<ILoop>;
template class HsBrepEntity<ICoEdge>;
template class HsBrepEntity<IEdge>;
template class HsBrepEntity<IVertex>;
template class HsBrepEntity<ISurface>;
template class HsBrepEntity<ICurve>;
