// A simulated model document: part, assembly or drawing, with its configurations,
// feature tree, tree position, selection, preferences, units, views and events.
//
// One class serves the three types; a query for the interface of another type
// (IKvPartDoc on an assembly, ...) answers E_NOINTERFACE. The helper objects
// (extension, feature manager, selection manager, configuration manager, second
// auxiliary interface, units, views, configurations) belong to the document and
// answer the same pointer every time.
//
// The implementation is split by concern: HsDocument.cpp (the document itself),
// HsDocConfigurations.cpp, HsDocSelection.cpp, HsDocFeatureTree.cpp,
// HsDocPreferences.cpp and HsDocViews.cpp.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/kvhost.h"
#include "hostsim/HsDocCommands.h"
#include "hostsim/HsEvents.h"
#include "hostsim/HsFeature.h"
#include "hostsim/HsMath.h"
#include "hostsim/HsObject.h"
#include "hostsim/HsPartGeometry.h"
#include "hostsim/HsPrefs.h"

class HsApplication;
class HsDocument;
class HsComponent;

class HsConfiguration : public HsComObject<IKvConfiguration> {
public:
    HsConfiguration(HsDocument* document, std::wstring name);
    std::string AuditLabel() const override;
    HRESULT GetName(BSTR* name) override;
    HRESULT GetComment(BSTR* comment) override;
    HRESULT GetAlternateName(BSTR* name) override;
    HRESULT GetDescription(BSTR* description) override;
    HRESULT GetParentName(BSTR* name) override;
    HRESULT GetRootComponent(IKvComponent** root) override;
    HRESULT GetChildCount(LONG* count) override;
    HRESULT GetChildren(LONG capacity, IKvConfiguration** children, LONG* filled) override;

    std::wstring name, comment, alternateName, description, parentName;

private:
    HsDocument* document_;
};

class HsConfigurationManager : public HsComObject<IKvConfigurationManager> {
public:
    explicit HsConfigurationManager(HsDocument* document)
        : HsComObject("ConfigurationManager"), doc_(document) {}
    HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options, BSTR parent,
                             BSTR description, IKvConfiguration** configuration) override;
    HRESULT GetActiveConfiguration(IKvConfiguration** configuration) override;
    HRESULT GetConfigurationByName(BSTR name, IKvConfiguration** configuration) override;
    HRESULT RenameConfiguration(BSTR name, BSTR newName, VARIANT_BOOL* done) override;

private:
    HsDocument* doc_;
};

class HsFeatureManager : public HsComObject<IKvFeatureManager> {
public:
    explicit HsFeatureManager(HsDocument* document) : HsComObject("FeatureManager"), doc_(document) {}
    HRESULT SetTreePosition(LONG position, BSTR name, VARIANT_BOOL* done) override;
    HRESULT GetTreePosition(BSTR* name, VARIANT_BOOL* rolledBack) override;

private:
    HsDocument* doc_;
};

class HsSelectionMgr : public HsComObject<IKvSelectionMgr> {
public:
    explicit HsSelectionMgr(HsDocument* document) : HsComObject("SelectionMgr"), doc_(document) {}
    HRESULT GetSelectedCount(LONG* count) override;
    HRESULT GetSelectedObject(LONG index, IDispatch** object) override;
    HRESULT GetSelectedType(LONG index, LONG* type) override;
    HRESULT GetSelectedMark(LONG index, LONG* mark) override;
    HRESULT GetSelectedComponent(LONG index, IKvComponent** component) override;

private:
    HsDocument* doc_;
};

class HsDocExtension : public HsComObject<IKvModelDocExtension> {
public:
    explicit HsDocExtension(HsDocument* document) : HsComObject("ModelDocExtension"), doc_(document) {}
    HRESULT GetDocument(IKvModelDoc** document) override;
    HRESULT SelectByName(BSTR name, BSTR type, double x, double y, double z, VARIANT_BOOL append, LONG mark,
                         LONG options, VARIANT_BOOL* done) override;
    HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                             IKvConfiguration** configuration) override;
    HRESULT GetConfigurationManager(IKvConfigurationManager** manager) override;
    HRESULT SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                   VARIANT_BOOL* done) override;
    HRESULT GetFeatureCount(LONG* count) override;
    HRESULT GetFirstFeature(IFeature** feature) override;

private:
    HsDocument* doc_;
};

class HsDocAux2 : public HsComObject<IKvDocAux2> {
public:
    explicit HsDocAux2(HsDocument* document) : HsComObject("DocAux2"), doc_(document) {}
    HRESULT GetMassProperties(LONG options, LONG* status, LONG capacity, double* values) override;
    HRESULT GetAttachmentCount(LONG* count) override;
    HRESULT GetAttachments(LONG capacity, VARIANT_BOOL* flags, BSTR* names, LONG* filled) override;
    HRESULT AddAttachment(BSTR path, LONG options, VARIANT_BOOL* done) override;
    HRESULT RemoveAttachment(BSTR name, VARIANT_BOOL* done) override;

private:
    HsDocument* doc_;
};

// Units of one kind, kept in the document's preferences: length code 47 and
// decimal places 49, angle code 51 and decimal places 52; a length's second unit
// code 48, display value 50 and display flag 62 (kept, not used in texts). Length
// codes: 0 mm, 1 cm, 2 m, 3 in, 4 ft, 5 feet and inches (written 1'-6.00"); angle
// codes: 0 degrees, 1 radians. Texts read "25.40mm" (the label straight after the
// number); the full name of a unit reads "millimeters".
class HsUserUnits : public HsComObject<IKvUserUnits> {
public:
    HsUserUnits(HsDocument* document, LONG kind);
    HRESULT ValueToText(double value, VARIANT_BOOL withLabel, VARIANT_BOOL reserved, BSTR* text) override;
    HRESULT TextToValue(BSTR text, double* value, VARIANT_BOOL* parsed) override;
    HRESULT GetConversionFactor(double* factor) override;
    HRESULT GetUnitLabel(VARIANT_BOOL fullName, BSTR* label) override;
    HRESULT GetDecimalPlaces(LONG* places) override;
    HRESULT SetDecimalPlaces(LONG places) override;
    HRESULT GetUnitCode(LONG* code) override;
    HRESULT SetUnitCode(LONG code) override;
    HRESULT GetUnitSystem(LONG* system) override;
    HRESULT SetSecondUnitCode(LONG code) override;
    HRESULT SetDisplayValue(SHORT value) override;
    HRESULT SetDisplayFlag(SHORT flag) override;

    std::wstring Format(double value, bool withLabel) const;

private:
    LONG Code() const;
    LONG Places() const;
    double Factor() const;
    const wchar_t* Label() const;
    // A length display setting into its preference; angles keep none.
    HRESULT SetLengthPref(const char* op, LONG id, LONG value);
    HsDocument* doc_;
    LONG kind_;
};

class HsModelView : public HsComObject<IKvModelView, IConnectionPointContainer, IProvideClassInfo2> {
public:
    HsModelView(HsDocument* document, LONG_PTR windowValue);
    HS_EVENT_SOURCE_METHODS(events_)
    HRESULT GetDocument(IKvModelDoc** document) override;
    HRESULT GetWindowValue(LONG_PTR* value) override;
    HRESULT GetOrientation(LONG capacity, double* values) override;
    HRESULT SetOrientation(LONG count, const double* values) override;
    HRESULT GetScale(double* scale) override;
    HRESULT SetScale(double scale) override;
    HRESULT GetTranslation(LONG capacity, double* values) override;
    HRESULT SetTranslation(LONG count, const double* values) override;
    HRESULT GetViewTransform(LONG capacity, double* values) override;
    HRESULT GetViewObject(IDispatch** object) override;
    HRESULT GetDisplayMode(LONG* mode) override;
    HRESULT SetDisplayMode(LONG mode, VARIANT_BOOL* done) override;
    HRESULT IsInMode(LONG index, LONG* answer) override;
    HRESULT SetModeValue1(LONG value) override;
    HRESULT SetModeValue2(LONG value) override;

    HsEventSource& Events() { return events_; }
    // What SetModeValue1 (index 0) and SetModeValue2 (index 1) were given last; 0 at first.
    LONG ModeValue(int index) const { return modeValues_[index]; }
    // Fires the transform event with the 13 values: rotation, translation, scale.
    void FireTransform();
    // The view's window changed size.
    void Resize() { events_.Fire(this, kvViewResized); }
    void SetWindowValue(LONG_PTR value) { window_ = value; }

private:
    HsDocument* doc_;
    LONG_PTR window_;
    LONG displayMode_ = 4;
    LONG modeValues_[2] = {0, 0};
    HsXform x_;
    HsEventSource events_;
};

// One view of a drawing sheet's chain.
class HsDrawingView : public HsComObject<IKvDrawingView> {
public:
    explicit HsDrawingView(std::wstring name) : HsComObject("DrawingView"), name_(std::move(name)) {}
    HRESULT GetName(BSTR* name) override;
    HRESULT GetNextView(IKvDrawingView** next) override;
    void SetNext(HsDrawingView* next) { next_ = next; }

private:
    std::wstring name_;
    HsDrawingView* next_ = nullptr;
};

struct HsSheet {
    std::wstring name;
    std::vector<HsOwned<HsDrawingView>> chain; // the sheet's own view, then its drawing views
};

class HsDrawingSubObject : public HsComObject<IKvDrawingSubObject> {
public:
    explicit HsDrawingSubObject(LONG count) : HsComObject("DrawingSubObject"), count_(count) {}
    HRESULT GetCount(LONG* count) override;

private:
    LONG count_;
};

class HsTreeItem : public HsComObject<IKvTreeItem> {
public:
    HsTreeItem(std::wstring name, bool rolledBack)
        : HsComObject("TreeItem"), name_(std::move(name)), rolledBack_(rolledBack) {}
    HRESULT GetName(BSTR* name) override;
    HRESULT GetFlag(VARIANT_BOOL* flag) override;

private:
    std::wstring name_;
    bool rolledBack_;
};

// The document option; its state is the document's boolean preference kOptionPref.
class HsDocOption : public HsComObject<IKvDocOption> {
public:
    static constexpr LONG kOptionPref = 1000;
    explicit HsDocOption(HsDocument* document) : HsComObject("DocOption"), doc_(document) {}
    HRESULT Refresh() override;
    HRESULT GetFlag(VARIANT_BOOL* flag) override;
    HRESULT SetFlag(VARIANT_BOOL flag, VARIANT_BOOL* done) override;

private:
    HsDocument* doc_;
    bool flag_ = false; // as of the last refresh
};

struct HsSelectionEntry {
    IDispatch* object;
    LONG type;
    LONG mark;
    HsComponent* component;
};

class HsDocument : public HsComObject<IKvModelDoc, IKvModelDocEx, IKvPartDoc, IKvAssemblyDoc, IKvDrawingDoc,
                                      IConnectionPointContainer, IProvideClassInfo2> {
public:
    HsDocument(HsApplication* app, KvDocType type, std::wstring title, std::wstring path);
    ~HsDocument() override;
    std::string AuditLabel() const override;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HS_EVENT_SOURCE_METHODS(events_)

    // IKvModelDoc
    HRESULT GetType(LONG* type) override;
    HRESULT GetTitle(BSTR* title) override;
    HRESULT GetPathName(BSTR* path) override;
    HRESULT GetDirty(VARIANT_BOOL* dirty) override;
    HRESULT GetVisible(VARIANT_BOOL* visible) override;
    HRESULT GetLoading(VARIANT_BOOL* loading) override;
    HRESULT GetActiveCommand(LONG* command) override;
    HRESULT GetBusy(VARIANT_BOOL* busy) override;
    HRESULT GetEditObject(IDispatch** object) override;
    HRESULT GetFirstFeature(IFeature** feature) override;
    HRESULT GetFeatureCount(LONG* count) override;
    HRESULT FindFeature(BSTR name, IFeature** feature) override;
    HRESULT GetFeatureTransform(BSTR name, LONG form, double* values, VARIANT_BOOL* found) override;
    HRESULT GetActiveConfiguration(IKvConfiguration** configuration) override;
    HRESULT GetActiveConfigurationName(BSTR* name) override;
    HRESULT GetConfigurationCount(LONG* count) override;
    HRESULT GetConfigurationNames(LONG capacity, BSTR* names, LONG* filled) override;
    HRESULT HasConfiguration(BSTR name, VARIANT_BOOL* exists) override;
    HRESULT GetUniqueConfigurationName(BSTR base, BSTR* unique) override;
    HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options, BSTR base,
                             VARIANT_BOOL* done) override;
    HRESULT ShowConfiguration(BSTR name, LONG* result) override;
    HRESULT GetSelectionMgr(IKvSelectionMgr** manager) override;
    HRESULT ClearSelection() override;
    HRESULT SelectByName(BSTR name, BSTR type, double x, double y, double z, VARIANT_BOOL* done) override;
    HRESULT SelectEntity(IDispatch* entity, VARIANT_BOOL append, VARIANT_BOOL* done) override;
    HRESULT GetLastSelected(IDispatch** object) override;
    HRESULT SuppressSelection(VARIANT_BOOL* done) override;
    HRESULT UnsuppressSelection(VARIANT_BOOL* done) override;
    HRESULT GetBoolPref(LONG id, VARIANT_BOOL* value) override;
    HRESULT SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) override;
    HRESULT GetIntPref(LONG id, LONG* value) override;
    HRESULT SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) override;
    HRESULT GetDoublePref(LONG id, double* value) override;
    HRESULT SetDoublePref(LONG id, double value, VARIANT_BOOL* done) override;
    HRESULT GetUserUnits(LONG kind, IDispatch** units) override;
    HRESULT GetActiveView(IKvModelView** view) override;
    HRESULT GetNamedViewCount(LONG* count) override;
    HRESULT GetNamedViewNames(LONG capacity, BSTR* names, LONG* filled) override;
    HRESULT GetExtension(IKvModelDocExtension** extension) override;
    HRESULT Redraw() override;
    HRESULT Update(VARIANT_BOOL* done) override;
    HRESULT RayIntersections(LONG bodyCount, IBody* const* bodies, LONG rayCount, const double* points, double dx,
                             double dy, double dz, LONG option, double radius, double offset, LONG* hits) override;
    HRESULT GetRayIntersectionsPoints(LONG capacity, double* records) override;
    HRESULT GetRayIntersectionsTopology(LONG capacity, IUnknown** entities) override;
    // IKvModelDocEx
    HRESULT GetFeatureManager(IKvFeatureManager** manager) override;
    HRESULT GetDocAux2(IKvDocAux2** aux) override;
    HRESULT Refresh(VARIANT_BOOL* done) override;
    HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                             IKvConfiguration** configuration) override;
    HRESULT GetConfigurationManager(IKvConfigurationManager** manager) override;
    HRESULT GetDocState(SHORT* state) override;
    HRESULT GetFilePath(BSTR* path) override;
    HRESULT SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                   VARIANT_BOOL* done) override;
    HRESULT GetTreeItemCount(LONG* count) override;
    HRESULT GetTreeItem(LONG index, IKvTreeItem** item) override;
    HRESULT GetOption(IKvDocOption** option) override;
    HRESULT NoteFileAttributes(VARIANT_BOOL readOnly, BSTR path, LONG options, LONG* result) override;
    HRESULT GetDocUnits(LONG kind, IKvUserUnits** units) override;
    HRESULT GetItemListLength(LONG* length) override;
    HRESULT GetItemLists(VARIANT* lists) override;
    // IKvPartDoc (FindFeature is shared with IKvModelDoc)
    HRESULT GetBodies(LONG kind, VARIANT_BOOL visibleOnly, VARIANT* bodies) override;
    HRESULT GetBodyCount(LONG kind, LONG* count) override;
    HRESULT EnumBodies(LONG kind, VARIANT_BOOL visibleOnly, IKvEnumBodies** bodies) override;
    HRESULT GetSuppressedFeatureCount(LONG* count) override;
    // IKvAssemblyDoc
    HRESULT GetComponentCount(LONG* count) override;
    HRESULT FindComponent(BSTR path, IKvComponent** component) override;
    HRESULT PrepareComponents(VARIANT_BOOL all, VARIANT_BOOL* done) override;
    HRESULT SetComponentState(LONG state, LONG options, VARIANT_BOOL recurse, VARIANT_BOOL rebuild,
                              BSTR configuration, VARIANT_BOOL keepChildren, LONG* result) override;
    // IKvDrawingDoc
    HRESULT GetSheetCount(LONG* count) override;
    HRESULT GetSheetNames(LONG capacity, BSTR* names, LONG* filled) override;
    HRESULT GetCurrentSheetName(BSTR* name) override;
    HRESULT ActivateSheet(BSTR name, VARIANT_BOOL* done) override;
    HRESULT GetFirstView(IKvDrawingView** view) override;
    HRESULT GetSubObject(IKvDrawingSubObject** object) override;

    // ---- For the simulated host, its fixtures and tests ----
    HsApplication* App() const { return app_; }
    KvDocType Type() const { return type_; }
    const std::wstring& Title() const { return title_; }
    const std::wstring& Path() const { return path_; }
    void SetPath(const std::wstring& path);
    bool Dirty() const { return dirty_; }
    void SetDirty(bool dirty) { dirty_ = dirty; }
    // State queries as tests script them.
    void SetVisible(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    void SetLoading(bool loading) { loading_ = loading; }
    void SetActiveCommand(LONG command) { activeCommand_ = command; }
    void SetBusy(bool busy) { busy_ = busy; }
    void SetEditObject(IDispatch* object) { editObject_ = object; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Configurations.
    HsConfiguration* AddConfig(const std::wstring& name, const std::wstring& base = L"");
    HsConfiguration* FindConfig(const std::wstring& name) const;
    HsConfiguration* ActiveConfig() const { return active_; }
    const std::wstring& ActiveConfigName() const { return active_->name; }
    std::vector<std::wstring> ConfigNames() const;
    // The configurations whose parent is `parent`, in the order they were added.
    std::vector<HsConfiguration*> ChildConfigs(const std::wstring& parent) const;
    // Renames a configuration, with its children's parent name and the suppression
    // states kept under its name; false when there is none of that name,
    // the new name is empty or names another configuration.
    bool RenameConfig(const std::wstring& name, const std::wstring& newName);
    bool Activate(const std::wstring& configuration);

    // Feature tree.
    HsFeature* AddFeature(const std::wstring& name, const std::wstring& typeName);
    // By name ignoring case, at any level; the first of a name in tree order wins.
    HsFeature* FindFeatureByName(const std::wstring& name) const;
    // The name index follows features as they are made and renamed.
    void AddToIndex(HsFeature* f);
    void RenameInIndex(HsFeature* f, const std::wstring& from, const std::wstring& to);
    const std::vector<HsOwned<HsFeature>>& Features() const { return features_; }
    HsFeature* FirstFeature() const { return features_.empty() ? nullptr : features_.front().get(); }
    // The top-level feature after f, or null.
    HsFeature* NextTopLevel(const HsFeature* f) const;
    // Tree position: the first rolled-back top-level feature and those after it are
    // not built; null at the end of the tree.
    bool IsRolledBack(const HsFeature* f) const;
    bool SetRollback(LONG position, const std::wstring& name);
    HsFeature* RolledBackFrom() const { return rollbackAt_; }
    // Every tree position the add-in asked for, in order (position, name).
    std::vector<std::pair<LONG, std::wstring>>& TreePositionLog() { return treeLog_; }

    // Rebuilds (geometry, when installed) and reports a regeneration event.
    bool Rebuild();
    void SetGeometry(std::unique_ptr<HsPartGeometry> geometry);
    HsPartGeometry* Geometry() const { return geometry_.get(); }
    // The first face the feature makes in a configuration of the part, with a reference;
    // null where it makes none. Another configuration than the active one is built for the
    // moment, without events, and the part then built again as it was (the features'
    // statuses too), so that reading a face changes nothing the add-in sees.
    IFace* FirstFaceIn(const HsFeature& feature, const std::wstring& configuration);

    // Selection.
    const std::vector<HsSelectionEntry>& Selection() const { return selection_; }
    // The objects the host names without holding a reference, by identity: a rebuild must
    // not free those. An assembly selects and hits its parts' entities, so these are the
    // selections and last ray hits of every document of the application, not this one's only.
    std::unordered_set<const IDispatch*> NamedObjects() const;
    // This document's own: its selection and its last ray hits.
    void AddOwnNamedObjects(std::unordered_set<const IDispatch*>& named) const;
    bool Select(IDispatch* object, bool append, LONG mark = 0, HsComponent* component = nullptr);
    bool SelectNamed(const std::wstring& name, const std::wstring& type, bool append, LONG mark);

    // Preferences.
    std::map<LONG, bool>& BoolPrefs() { return prefs_.bools; }
    std::map<LONG, LONG>& IntPrefs() { return prefs_.ints; }
    std::map<LONG, double>& DoublePrefs() { return prefs_.doubles; }
    LONG IntPref(LONG id) const { return HsPrefs::Read(prefs_.ints, id); }

    // Views.
    HsModelView* AddView();
    void CloseView(HsModelView* view);
    HsModelView* ActiveView() const { return activeView_; }
    void ActivateView(HsModelView* view);
    std::vector<std::wstring>& NamedViews() { return namedViews_; }

    // The file attributes the add-in passed last (read-only flag, path).
    const std::pair<bool, std::wstring>& NotedFileAttributes() const { return notedAttributes_; }

    // The seven-part item list (none until set) and the drawing's sub-object count (no
    // sub-object while below 0).
    std::optional<std::vector<std::array<std::wstring, 7>>>& ItemLists() { return itemLists_; }
    void SetSubObjectCount(LONG count) { subObjectCount_ = count; }

    // Attachments (IKvDocAux2).
    std::vector<std::pair<bool, std::wstring>>& Attachments() { return attachments_; }

    // Assembly: the root component (the assembly itself) of the component tree.
    HsComponent* Root() const { return root_.get(); }
    HsComponent* FindComponentByPath(const std::wstring& path) const;
    // Drawing sheets: a sheet with its drawing views.
    void AddSheet(const std::wstring& name, const std::vector<std::wstring>& views = {});
    // Takes away every sheet (a new drawing starts with an empty "Sheet1").
    void RemoveSheets() {
        sheets_.clear();
        currentSheet_ = 0;
    }
    const std::vector<HsSheet>& Sheets() const { return sheets_; }

    HsEventSource& Events() { return events_; }
    // Document events with the DISPIDs of the document's type: the destroyed event of
    // each type, and the rest by the part's numbering mapped to the type's.
    void FireDestroyed();
    void FireRegenerated();
    void FireConfigChanged();
    void FireSuppressionChanged();
    void FireFeatureChanged();
    void FireSaved();
    // Tells the document its views and sinks are closing (the application closes it).
    void Close();

    // Helper objects with stable identity.
    HsDocExtension* Extension() const { return extension_.get(); }
    HsFeatureManager* FeatureManager() const { return featureManager_.get(); }
    HsSelectionMgr* SelectionManager() const { return selectionMgr_.get(); }
    HsDocCommands* Commands() const { return commands_.get(); }

protected:
    IUnknown* QueryMore(REFIID riid) override;

private:
    bool SuppressSelected(bool suppress);

    HsApplication* app_;
    KvDocType type_;
    std::wstring title_;
    std::wstring path_;
    bool dirty_ = false;
    bool visible_ = true;
    bool loading_ = false;
    LONG activeCommand_ = 0;
    bool busy_ = false;
    bool readOnly_ = false;
    IDispatch* editObject_ = nullptr;

    std::vector<HsOwned<HsConfiguration>> configs_;
    // Lower-case name -> configuration, for the first configIndexed_ of configs_: a part
    // may hold a configuration per component of an assembly.
    mutable std::unordered_map<std::wstring, HsConfiguration*> configIndex_;
    mutable size_t configIndexed_ = 0;
    HsConfiguration* active_ = nullptr;
    std::vector<HsOwned<HsFeature>> features_;
    // Lower-case name -> features of that name, in tree order.
    std::unordered_map<std::wstring, std::vector<HsFeature*>> featureIndex_;
    HsFeature* rollbackAt_ = nullptr;
    std::vector<std::pair<LONG, std::wstring>> treeLog_;
    std::unique_ptr<HsPartGeometry> geometry_;
    std::vector<HsSelectionEntry> selection_;
    HsPrefs prefs_;
    std::vector<HsOwned<HsModelView>> views_;
    HsModelView* activeView_ = nullptr;
    LONG nextWindow_ = 1;
    std::vector<std::wstring> namedViews_;
    std::vector<std::pair<bool, std::wstring>> attachments_;
    std::pair<bool, std::wstring> notedAttributes_;
    std::vector<HsSheet> sheets_;
    std::optional<std::vector<std::array<std::wstring, 7>>> itemLists_;
    LONG subObjectCount_ = -1;
    // The last ray query's hits: the six-double record and the face hit (not owned;
    // valid while the caller keeps the bodies it passed).
    std::vector<std::pair<std::vector<double>, IFace*>> rayHits_;
    size_t currentSheet_ = 0;
    HsOwned<HsComponent> root_;

    HsOwned<HsDocExtension> extension_;
    HsOwned<HsFeatureManager> featureManager_;
    HsOwned<HsSelectionMgr> selectionMgr_;
    HsOwned<HsConfigurationManager> configManager_;
    HsOwned<HsDocAux2> aux2_;
    HsOwned<HsDocCommands> commands_;
    HsOwned<HsDocOption> option_;
    HsOwned<HsUserUnits> lengthUnits_;
    HsOwned<HsUserUnits> angleUnits_;
    HsEventSource events_;
};

// Case-insensitive text comparison of the host (names, titles, paths).
bool HsSameText(const std::wstring& a, const std::wstring& b);
std::wstring HsLower(const std::wstring& text);
// A BSTR as text ("" for null).
inline std::wstring HsText(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}
// Copies list items with a reference each into caller storage.
template <class J, class Item> LONG HsFillList(const std::vector<Item*>& items, LONG capacity, J** out) {
    LONG n = 0;
    for (Item* item : items) {
        if (n >= capacity) break;
        out[n++] = item->template Hand<J>();
    }
    return n;
}
