// The simulated document's further one-call operations (IKvDocCommands): commands are
// logged by name, the queries answer what a test set up. A tear-off of its document,
// which owns it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsObject.h"

// Holds the answers for queries and the record of calls in one object, so a test can prepare it,
// run the code and then inspect it.
class HsDocCommands : public HsComObject<IKvDocCommands> {
public:
    // The type is handed back unchanged by GetCustomPropertyType; nothing checks it against the
    // value.
    struct Property {
        std::wstring name, value;
        LONG type;
    };
    // An entry made by AddLight has kind 0 or 1 and ten values; one pushed by a test is not
    // checked.
    struct Light {
        LONG kind;
        std::vector<double> values;
    };

    HsDocCommands() : HsComObject("DocCommands") {}

    // The first text names the operation for HS_FAULT, the second is what lands in the log.
    HRESULT ZoomToFit() override { return Command("IKvDocCommands::ZoomToFit", L"ZoomToFit"); }
    HRESULT ClearUndoHistory() override { return Command("IKvDocCommands::ClearUndoHistory", L"ClearUndoHistory"); }
    HRESULT ShowAllBodies() override { return Command("IKvDocCommands::ShowAllBodies", L"ShowAllBodies"); }
    HRESULT ForceRebuild() override { return Command("IKvDocCommands::ForceRebuild", L"ForceRebuild"); }
    HRESULT RepaintGraphics() override { return Command("IKvDocCommands::RepaintGraphics", L"RepaintGraphics"); }
    HRESULT CountEntitiesOfType(LONG type, LONG* count) override;
    HRESULT GetLayerName(LONG index, BSTR* name) override;
    HRESULT GetLayerDescription(LONG index, BSTR* description) override;
    HRESULT IsReadOnly(LONG* answer) override;
    HRESULT IsLightweight(LONG* answer) override;
    HRESULT GetEdgeIndexCount(SHORT quality, SHORT kind, LONG* count) override;
    HRESULT GetCustomProperty(BSTR configuration, BSTR name, BSTR* value) override;
    HRESULT GetCustomPropertyType(BSTR configuration, BSTR name, LONG* type) override;
    HRESULT GetCustomPropertyCount(BSTR configuration, LONG* count) override;
    HRESULT GetCustomPropertyNames(BSTR configuration, LONG capacity, BSTR* names, LONG* filled) override;
    HRESULT GetSaveReminder(LONG* answer) override;
    HRESULT SetSaveReminder(VARIANT_BOOL value) override;
    HRESULT SetUndoLevels(LONG levels) override;
    HRESULT GetObjectId(IDispatch* object, LONG* id) override;
    HRESULT AddLight(LONG kind, LONG count, const double* values, VARIANT_BOOL* done) override;

    // What tests set up and read back.
    std::vector<std::wstring>& Log() { return log_; }
    // These accessors return the members themselves, so an edit shows in the next query without a
    // further call.
    std::map<LONG, LONG>& EntityCounts() { return entityCounts_; }
    std::vector<std::pair<std::wstring, std::wstring>>& Layers() { return layers_; }
    // Keyed by configuration name, case included. The vector's order decides which of two equal
    // names is found.
    std::map<std::wstring, std::vector<Property>>& Properties() { return properties_; }
    // Keys are raw pointers: the map takes no reference and keeps no object alive.
    std::map<IDispatch*, LONG>& ObjectIds() { return objectIds_; }
    std::vector<Light>& Lights() { return lights_; }
    void SetReadOnly(LONG answer) { readOnly_ = answer; }
    void SetLightweight(LONG answer) { lightweight_ = answer; }
    // GetEdgeIndexCount answers count for every quality and kind; the last pair asked is kept.
    void SetEdgeIndexCount(LONG count) { edgeIndexCount_ = count; }
    // Reads {0, 0} before the first query, the same as after a query for 0 and 0.
    std::pair<SHORT, SHORT> LastEdgeQuery() const { return lastEdgeQuery_; }
    // The raw value as set: -1 reads back as -1 here, but as 1 through GetSaveReminder.
    VARIANT_BOOL SaveReminder() const { return saveReminder_; }
    LONG UndoLevels() const { return undoLevels_; }

private:
    HRESULT Command(const char* op, const wchar_t* name);
    // The result points into properties_ and is valid only until that list is changed.
    const Property* FindProperty(BSTR configuration, BSTR name) const;

    std::vector<std::wstring> log_;
    std::map<LONG, LONG> entityCounts_;
    // Name first, description second; the position in the vector is the layer index.
    std::vector<std::pair<std::wstring, std::wstring>> layers_;
    std::map<std::wstring, std::vector<Property>> properties_;
    std::map<IDispatch*, LONG> objectIds_;
    std::vector<Light> lights_;
    LONG readOnly_ = 0;
    LONG lightweight_ = 0;
    LONG edgeIndexCount_ = 0;
    std::pair<SHORT, SHORT> lastEdgeQuery_{0, 0};
    VARIANT_BOOL saveReminder_ = 0;
    // Stays 20 until SetUndoLevels accepts a value.
    LONG undoLevels_ = 20;
};
