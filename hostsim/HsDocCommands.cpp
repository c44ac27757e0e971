/*
 * Answers the document's one-call operations from plain members that a test fills through the
 * accessors. Commands only append their name to the log, and setters store a value for the test to
 * read back. Queries look their answer up in maps and vectors, and differ in how they treat a
 * missing entry: counts answer zero, while lookups of a single item fail with E_INVALIDARG.
 */
#include "hostsim/HsDocCommands.h"

#include "hostsim/HsFaults.h"
#include "hostsim/HsText.h"

namespace {
// A null BSTR reads as empty text, so a null configuration and an empty one reach the same
// properties.
std::wstring BstrText(BSTR text) {
    return text ? std::wstring(text) : std::wstring();
}
} // namespace

HRESULT HsDocCommands::Command(const char* op, const wchar_t* name) {
    HS_FAULT(op);
    log_.push_back(name);
    return S_OK;
}

HRESULT HsDocCommands::CountEntitiesOfType(LONG type, LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDocCommands::CountEntitiesOfType");
    // A type the test did not set up counts as zero and is no error.
    const auto found = entityCounts_.find(type);
    *count = found == entityCounts_.end() ? 0 : found->second;
    return S_OK;
}

HRESULT HsDocCommands::GetLayerName(LONG index, BSTR* name) {
    HS_CHECK_OUT(name);
    HS_FAULT("IKvDocCommands::GetLayerName");
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With
    // three layers, 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<LONG>(layers_.size())) return E_INVALIDARG;
    return HsTextOut(layers_[static_cast<size_t>(index)].first, name);
}

HRESULT HsDocCommands::GetLayerDescription(LONG index, BSTR* description) {
    HS_CHECK_OUT(description);
    HS_FAULT("IKvDocCommands::GetLayerDescription");
    if (index < 0 || index >= static_cast<LONG>(layers_.size())) return E_INVALIDARG;
    return HsTextOut(layers_[static_cast<size_t>(index)].second, description);
}

HRESULT HsDocCommands::IsReadOnly(LONG* answer) {
    HS_CHECK_OUT(answer);
    HS_FAULT("IKvDocCommands::IsReadOnly");
    *answer = readOnly_;
    return S_OK;
}

HRESULT HsDocCommands::IsLightweight(LONG* answer) {
    HS_CHECK_OUT(answer);
    HS_FAULT("IKvDocCommands::IsLightweight");
    *answer = lightweight_;
    return S_OK;
}

HRESULT HsDocCommands::GetEdgeIndexCount(SHORT quality, SHORT kind, LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDocCommands::GetEdgeIndexCount");
    // The pair is only recorded; it has no influence on the count answered.
    lastEdgeQuery_ = {quality, kind};
    *count = edgeIndexCount_;
    return S_OK;
}

// Names are compared exactly, case included, and the first match in the vector wins. Null means
// either an unknown configuration or a missing name, and callers do not tell the two apart.
const HsDocCommands::Property* HsDocCommands::FindProperty(BSTR configuration, BSTR name) const {
    const auto found = properties_.find(BstrText(configuration));
    if (found == properties_.end()) return nullptr;
    for (const Property& p : found->second)
        if (p.name == BstrText(name)) return &p;
    return nullptr;
}

HRESULT HsDocCommands::GetCustomProperty(BSTR configuration, BSTR name, BSTR* value) {
    HS_CHECK_OUT(value);
    HS_FAULT("IKvDocCommands::GetCustomProperty");
    const Property* p = FindProperty(configuration, name);
    if (!p) return E_INVALIDARG;
    return HsTextOut(p->value, value);
}

HRESULT HsDocCommands::GetCustomPropertyType(BSTR configuration, BSTR name, LONG* type) {
    HS_CHECK_OUT(type);
    HS_FAULT("IKvDocCommands::GetCustomPropertyType");
    const Property* p = FindProperty(configuration, name);
    if (!p) return E_INVALIDARG;
    *type = p->type;
    return S_OK;
}

HRESULT HsDocCommands::GetCustomPropertyCount(BSTR configuration, LONG* count) {
    HS_CHECK_OUT(count);
    HS_FAULT("IKvDocCommands::GetCustomPropertyCount");
    // An unknown configuration has zero properties here, whereas asking for one of its values is
    // E_INVALIDARG.
    const auto found = properties_.find(BstrText(configuration));
    *count = found == properties_.end() ? 0 : static_cast<LONG>(found->second.size());
    return S_OK;
}

HRESULT HsDocCommands::GetCustomPropertyNames(BSTR configuration, LONG capacity, BSTR* names, LONG* filled) {
    HS_CHECK_OUT(names);
    HS_CHECK_OUT(filled);
    HS_FAULT("IKvDocCommands::GetCustomPropertyNames");
    // A lasting empty vector lets both branches below yield a reference, so the property list is
    // not copied.
    static const std::vector<Property> none;
    const auto found = properties_.find(BstrText(configuration));
    return HsNamesOut(
        found == properties_.end() ? none : found->second,
        [](const Property& p) -> const std::wstring& { return p.name; }, capacity, names, filled);
}

// Any non-zero stored value becomes 1, so VARIANT_TRUE, which is -1, is answered as 1.
HRESULT HsDocCommands::GetSaveReminder(LONG* answer) {
    HS_CHECK_OUT(answer);
    HS_FAULT("IKvDocCommands::GetSaveReminder");
    *answer = saveReminder_ ? 1 : 0;
    return S_OK;
}

HRESULT HsDocCommands::SetSaveReminder(VARIANT_BOOL value) {
    HS_FAULT("IKvDocCommands::SetSaveReminder");
    saveReminder_ = value;
    return S_OK;
}

HRESULT HsDocCommands::SetUndoLevels(LONG levels) {
    HS_FAULT("IKvDocCommands::SetUndoLevels");
    // Zero is accepted; a negative number leaves the previous level in place.
    if (levels < 0) return E_INVALIDARG;
    undoLevels_ = levels;
    return S_OK;
}

HRESULT HsDocCommands::GetObjectId(IDispatch* object, LONG* id) {
    HS_CHECK_OUT(id);
    HS_FAULT("IKvDocCommands::GetObjectId");
    // Found by pointer identity alone. A null object is refused even if the map should hold a null
    // key.
    const auto found = objectIds_.find(object);
    if (!object || found == objectIds_.end()) return E_INVALIDARG;
    *id = found->second;
    return S_OK;
}

HRESULT HsDocCommands::AddLight(LONG kind, LONG count, const double* values, VARIANT_BOOL* done) {
    HS_CHECK_OUT(done);
    HS_FAULT("IKvDocCommands::AddLight");
    // A refused light is reported through done with S_OK, not through the HRESULT. Only kinds 0
    // and 1 with exactly ten values are taken.
    if (!values || count != 10 || kind < 0 || kind > 1) {
        *done = 0;
        return S_OK;
    }
    // The values are copied, so the caller's array may go after the call.
    lights_.push_back({kind, std::vector<double>(values, values + count)});
    *done = 1;
    return S_OK;
}
