// The host's model documents (part, assembly, drawing) and what hangs off them:
// the extension and extended interfaces, the feature manager (tree position), the
// selection manager, configurations, model views and user units.
#pragma once

#include "host/HostCommon.h"

struct IKvModelDoc : IDispatch {
    virtual HRESULT GetType(LONG* type) = 0; // KvDocType
    virtual HRESULT GetTitle(BSTR* title) = 0;
    // Full path; "" while the document was never saved.
    virtual HRESULT GetPathName(BSTR* path) = 0;
    // Unsaved changes.
    virtual HRESULT GetDirty(VARIANT_BOOL* dirty) = 0;

    // State queries: visible (shown in a window) and loading (still being opened).
    virtual HRESULT GetVisible(VARIANT_BOOL* visible) = 0;
    virtual HRESULT GetLoading(VARIANT_BOOL* loading) = 0;
    // The running command (0 none) and whether a rebuild or command is in progress.
    virtual HRESULT GetActiveCommand(LONG* command) = 0;
    virtual HRESULT GetBusy(VARIANT_BOOL* busy) = 0;
    // The object under edit (a sketch or part in context); null when none.
    virtual HRESULT GetEditObject(IDispatch** object) = 0;

    // Feature tree.
    virtual HRESULT GetFirstFeature(IFeature** feature) = 0;
    virtual HRESULT GetFeatureCount(LONG* count) = 0;
    // The feature of that name (ignoring case), searched through sub-features too; null when none.
    virtual HRESULT FindFeature(BSTR name, IFeature** feature) = 0;
    // Placement of the sketch feature of that name: form 16 gives the 4x4 model-to-sketch
    // matrix row by row, form 13 the rotation (9), translation (3) and scale (1).
    virtual HRESULT GetFeatureTransform(BSTR name, LONG form, double* values, VARIANT_BOOL* found) = 0;

    // Configurations.
    virtual HRESULT GetActiveConfiguration(IKvConfiguration** configuration) = 0;
    virtual HRESULT GetActiveConfigurationName(BSTR* name) = 0;
    virtual HRESULT GetConfigurationCount(LONG* count) = 0;
    virtual HRESULT GetConfigurationNames(LONG capacity, BSTR* names, LONG* filled) = 0;
    virtual HRESULT HasConfiguration(BSTR name, VARIANT_BOOL* exists) = 0;
    // A name not used by any configuration, made from base.
    virtual HRESULT GetUniqueConfigurationName(BSTR base, BSTR* unique) = 0;
    // Adds a configuration derived from base (empty: the active one) and makes it active.
    virtual HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options, BSTR base,
                                     VARIANT_BOOL* done) = 0;
    // Activates a configuration; result 1 when shown, 0 when unknown.
    virtual HRESULT ShowConfiguration(BSTR name, LONG* result) = 0;

    // Selection.
    virtual HRESULT GetSelectionMgr(IKvSelectionMgr** manager) = 0;
    virtual HRESULT ClearSelection() = 0;
    // Replaces the selection with the object of that name and type ("BODYFEATURE",
    // "COMPONENT", ...); the point is a pick position and is not used.
    virtual HRESULT SelectByName(BSTR name, BSTR type, double x, double y, double z, VARIANT_BOOL* done) = 0;
    virtual HRESULT SelectEntity(IDispatch* entity, VARIANT_BOOL append, VARIANT_BOOL* done) = 0;
    // The object selected last; null when the selection is empty.
    virtual HRESULT GetLastSelected(IDispatch** object) = 0;
    // Suppress or unsuppress the selected features in the active configuration.
    virtual HRESULT SuppressSelection(VARIANT_BOOL* done) = 0;
    virtual HRESULT UnsuppressSelection(VARIANT_BOOL* done) = 0;

    // Document preferences by id.
    virtual HRESULT GetBoolPref(LONG id, VARIANT_BOOL* value) = 0;
    virtual HRESULT SetBoolPref(LONG id, VARIANT_BOOL value, VARIANT_BOOL* done) = 0;
    virtual HRESULT GetIntPref(LONG id, LONG* value) = 0;
    virtual HRESULT SetIntPref(LONG id, LONG value, VARIANT_BOOL* done) = 0;
    virtual HRESULT GetDoublePref(LONG id, double* value) = 0;
    virtual HRESULT SetDoublePref(LONG id, double value, VARIANT_BOOL* done) = 0;
    // Units of the document: kind 0 length, 1 angle; query the answer for IKvUserUnits.
    virtual HRESULT GetUserUnits(LONG kind, IDispatch** units) = 0;

    // Views.
    virtual HRESULT GetActiveView(IKvModelView** view) = 0;
    virtual HRESULT GetNamedViewCount(LONG* count) = 0;
    virtual HRESULT GetNamedViewNames(LONG capacity, BSTR* names, LONG* filled) = 0;

    virtual HRESULT GetExtension(IKvModelDocExtension** extension) = 0;
    // Redraws the document's views.
    virtual HRESULT Redraw() = 0;
    // Applies pending changes (rebuilds what needs it).
    virtual HRESULT Update(VARIANT_BOOL* done) = 0;

    // Fires rayCount rays, from the points (three doubles each) along (dx, dy, dz), at
    // the bodies; hits within radius of a ray count, beyond offset along it. *hits is
    // the number of hits, ray by ray and along each ray nearest first; option 2 asks for
    // every hit of every ray, option 1 for each ray's nearest hit only (other options
    // and a negative radius are refused). The two queries after it read the last
    // query's hits, in the same order.
    virtual HRESULT RayIntersections(LONG bodyCount, IBody* const* bodies, LONG rayCount, const double* points,
                                     double dx, double dy, double dz, LONG option, double radius, double offset,
                                     LONG* hits) = 0;
    // Six doubles per hit: body index, ray index, hit type (1 a face), the hit point.
    virtual HRESULT GetRayIntersectionsPoints(LONG capacity, double* records) = 0;
    // The entity hit (the face), one reference each.
    virtual HRESULT GetRayIntersectionsTopology(LONG capacity, IUnknown** entities) = 0;
};
KV_HOST_IID(IKvModelDoc, 0x0010);

// Further document operations.
struct IKvModelDocExtension : IDispatch {
    virtual HRESULT GetDocument(IKvModelDoc** document) = 0;
    // Selects the object of that name and type; append keeps the current selection;
    // mark is kept with the selection; options are not used.
    virtual HRESULT SelectByName(BSTR name, BSTR type, double x, double y, double z, VARIANT_BOOL append,
                                 LONG mark, LONG options, VARIANT_BOOL* done) = 0;
    virtual HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                                     IKvConfiguration** configuration) = 0;
    virtual HRESULT GetConfigurationManager(IKvConfigurationManager** manager) = 0;
    // Saves under a new path; errors and warnings are 0 on success.
    virtual HRESULT SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                           VARIANT_BOOL* done) = 0;
    virtual HRESULT GetFeatureCount(LONG* count) = 0;
    virtual HRESULT GetFirstFeature(IFeature** feature) = 0;
};
KV_HOST_IID(IKvModelDocExtension, 0x0011);

// The extended document interface, queried from the model document.
struct IKvModelDocEx : IDispatch {
    virtual HRESULT GetFeatureManager(IKvFeatureManager** manager) = 0;
    virtual HRESULT GetDocAux2(IKvDocAux2** aux) = 0;
    virtual HRESULT Refresh(VARIANT_BOOL* done) = 0;
    virtual HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options,
                                     IKvConfiguration** configuration) = 0;
    virtual HRESULT GetConfigurationManager(IKvConfigurationManager** manager) = 0;
    // The document's state: 0 editable, 1 read-only.
    virtual HRESULT GetDocState(SHORT* state) = 0;
    virtual HRESULT GetFilePath(BSTR* path) = 0;
    virtual HRESULT SaveAs(BSTR path, LONG version, LONG options, LONG* errors, LONG* warnings,
                           VARIANT_BOOL* done) = 0;
    // The tree items from the end of the tree backwards, each flagged when rolled back.
    virtual HRESULT GetTreeItemCount(LONG* count) = 0;
    virtual HRESULT GetTreeItem(LONG index, IKvTreeItem** item) = 0;
    // The document option that asks before a change of state is applied.
    virtual HRESULT GetOption(IKvDocOption** option) = 0;
    // Tells the document the attributes of the file it was loaded from. result 0 when taken.
    virtual HRESULT NoteFileAttributes(VARIANT_BOOL readOnly, BSTR path, LONG options, LONG* result) = 0;
    // Units of the document: kind 0 length, 1 angle.
    virtual HRESULT GetDocUnits(LONG kind, IKvUserUnits** units) = 0;
    // The document's seven-part item list: seven parallel lists of one length (-1 when
    // the document keeps none), handed out as seven VARIANTs that each hold a SAFEARRAY
    // of VT_BSTR with the entries in list order.
    virtual HRESULT GetItemListLength(LONG* length) = 0;
    virtual HRESULT GetItemLists(VARIANT* lists) = 0;
};
KV_HOST_IID(IKvModelDocEx, 0x0012);

struct IKvTreeItem : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
    // 1 when the item is rolled back.
    virtual HRESULT GetFlag(VARIANT_BOOL* flag) = 0;
};
KV_HOST_IID(IKvTreeItem, 0x001C);

struct IKvDocOption : IDispatch {
    // Reads the option's state from the document again.
    virtual HRESULT Refresh() = 0;
    virtual HRESULT GetFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT SetFlag(VARIANT_BOOL flag, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvDocOption, 0x001D);

// Bodies one at a time (see the B-rep enumerations for the protocol).
struct IKvEnumBodies : IDispatch {
    virtual HRESULT Next(ULONG count, IBody2** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IKvEnumBodies** copy) = 0;
};
KV_HOST_IID(IKvEnumBodies, 0x001E);

// The feature tree's position: features after it are rolled back (not built).
struct IKvFeatureManager : IDispatch {
    // position: KvTreePosition; name: the feature for kvTreeBefore/kvTreeAfter.
    virtual HRESULT SetTreePosition(LONG position, BSTR name, VARIANT_BOOL* done) = 0;
    // The first feature after the position ("" at the end) and whether the tree is rolled back.
    virtual HRESULT GetTreePosition(BSTR* name, VARIANT_BOOL* rolledBack) = 0;
};
KV_HOST_IID(IKvFeatureManager, 0x0013);

// Mass properties and files attached to the document.
struct IKvDocAux2 : IDispatch {
    // 12 values: centre (3), volume at [3], area, mass, moments (6). status 0 read, 2 no solid body.
    virtual HRESULT GetMassProperties(LONG options, LONG* status, LONG capacity, double* values) = 0;
    virtual HRESULT GetAttachmentCount(LONG* count) = 0;
    // Entries: a flag (1 for a file kept inside the document) and the full name.
    virtual HRESULT GetAttachments(LONG capacity, VARIANT_BOOL* flags, BSTR* names, LONG* filled) = 0;
    virtual HRESULT AddAttachment(BSTR path, LONG options, VARIANT_BOOL* done) = 0;
    virtual HRESULT RemoveAttachment(BSTR name, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvDocAux2, 0x0014);

struct IKvSelectionMgr : IDispatch {
    virtual HRESULT GetSelectedCount(LONG* count) = 0;
    // 1-based index.
    virtual HRESULT GetSelectedObject(LONG index, IDispatch** object) = 0;
    virtual HRESULT GetSelectedType(LONG index, LONG* type) = 0;
    virtual HRESULT GetSelectedMark(LONG index, LONG* mark) = 0;
    // The component the selected object belongs to (the object itself for a component); null in a part.
    virtual HRESULT GetSelectedComponent(LONG index, IKvComponent** component) = 0;
};
KV_HOST_IID(IKvSelectionMgr, 0x0015);

struct IKvConfiguration : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT GetComment(BSTR* comment) = 0;
    virtual HRESULT GetAlternateName(BSTR* name) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    // Parent configuration's name; "" for a top-level one.
    virtual HRESULT GetParentName(BSTR* name) = 0;
    // An assembly configuration's root component; null in a part.
    virtual HRESULT GetRootComponent(IKvComponent** root) = 0;
    // The configurations whose parent this one is, in the host's order; one reference each.
    virtual HRESULT GetChildCount(LONG* count) = 0;
    virtual HRESULT GetChildren(LONG capacity, IKvConfiguration** children, LONG* filled) = 0;
};
KV_HOST_IID(IKvConfiguration, 0x0016);

struct IKvConfigurationManager : IDispatch {
    virtual HRESULT AddConfiguration(BSTR name, BSTR comment, BSTR alternateName, LONG options, BSTR parent,
                                     BSTR description, IKvConfiguration** configuration) = 0;
    virtual HRESULT GetActiveConfiguration(IKvConfiguration** configuration) = 0;
    // The configuration of that name (ignoring case); null when there is none.
    virtual HRESULT GetConfigurationByName(BSTR name, IKvConfiguration** configuration) = 0;
    // Renames the configuration of that name; refused (done 0) when there is none, the
    // new name is empty or another configuration bears it (ignoring case).
    virtual HRESULT RenameConfiguration(BSTR name, BSTR newName, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvConfigurationManager, 0x0017);

// Units of one kind (length or angle) of a document. Values are in system units
// (metres, radians); texts in the document's unit.
struct IKvUserUnits : IDispatch {
    // The value as text with the current decimal places; withLabel appends the unit label.
    virtual HRESULT ValueToText(double value, VARIANT_BOOL withLabel, VARIANT_BOOL reserved, BSTR* text) = 0;
    // Parses a number in the document's unit, optionally followed by a unit label.
    virtual HRESULT TextToValue(BSTR text, double* value, VARIANT_BOOL* parsed) = 0;
    // Document units per system unit.
    virtual HRESULT GetConversionFactor(double* factor) = 0;
    // fullName asks for the unit's name rather than its short label.
    virtual HRESULT GetUnitLabel(VARIANT_BOOL fullName, BSTR* label) = 0;
    virtual HRESULT GetDecimalPlaces(LONG* places) = 0;
    virtual HRESULT SetDecimalPlaces(LONG places) = 0;
    virtual HRESULT GetUnitCode(LONG* code) = 0;
    virtual HRESULT SetUnitCode(LONG code) = 0;
    // 1 metric, 0 imperial (length); 1 for angles.
    virtual HRESULT GetUnitSystem(LONG* system) = 0;
    // The further display settings of lengths (angles have none: E_NOTIMPL): the
    // unit of a second, dual display, a display value and a display flag, kept as
    // the document preferences of the same meaning.
    virtual HRESULT SetSecondUnitCode(LONG code) = 0;
    virtual HRESULT SetDisplayValue(SHORT value) = 0;
    virtual HRESULT SetDisplayFlag(SHORT flag) = 0;
};
KV_HOST_IID(IKvUserUnits, 0x0018);

// A part document: its bodies and its features by name.
struct IKvPartDoc : IDispatch {
    virtual HRESULT FindFeature(BSTR name, IFeature** feature) = 0;
    // Bodies of a kind (0 solid, 1 sheet) as a VARIANT holding a SAFEARRAY of VT_DISPATCH
    // (IBody2); visibleOnly skips hidden bodies. VT_EMPTY when there is none.
    virtual HRESULT GetBodies(LONG kind, VARIANT_BOOL visibleOnly, VARIANT* bodies) = 0;
    virtual HRESULT GetBodyCount(LONG kind, LONG* count) = 0;
    // Bodies of a kind (-1: every kind) one at a time.
    virtual HRESULT EnumBodies(LONG kind, VARIANT_BOOL visibleOnly, IKvEnumBodies** bodies) = 0;
    virtual HRESULT GetSuppressedFeatureCount(LONG* count) = 0;
};
KV_HOST_IID(IKvPartDoc, 0x0019);

struct IKvDrawingDoc : IDispatch {
    virtual HRESULT GetSheetCount(LONG* count) = 0;
    virtual HRESULT GetSheetNames(LONG capacity, BSTR* names, LONG* filled) = 0;
    virtual HRESULT GetCurrentSheetName(BSTR* name) = 0;
    virtual HRESULT ActivateSheet(BSTR name, VARIANT_BOOL* done) = 0;
    // The current sheet's view chain: the sheet itself first, then its drawing views.
    virtual HRESULT GetFirstView(IKvDrawingView** view) = 0;
    // The drawing's sub-object; null when it has none.
    virtual HRESULT GetSubObject(IKvDrawingSubObject** object) = 0;
};

struct IKvDrawingSubObject : IDispatch {
    virtual HRESULT GetCount(LONG* count) = 0;
};
KV_HOST_IID(IKvDrawingSubObject, 0x0020);
KV_HOST_IID(IKvDrawingDoc, 0x001A);

struct IKvDrawingView : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
    // Null after the last view of the sheet.
    virtual HRESULT GetNextView(IKvDrawingView** next) = 0;
};
KV_HOST_IID(IKvDrawingView, 0x001F);

// A window onto a document. Its orientation is a 4x4 matrix row by row (the
// rotation in the upper left), its scale one value, its translation three.
struct IKvModelView : IDispatch {
    virtual HRESULT GetDocument(IKvModelDoc** document) = 0;
    // A value that identifies the view's window (pointer-sized, as a window handle is).
    virtual HRESULT GetWindowValue(LONG_PTR* value) = 0;
    virtual HRESULT GetOrientation(LONG capacity, double* values) = 0;
    virtual HRESULT SetOrientation(LONG count, const double* values) = 0;
    virtual HRESULT GetScale(double* scale) = 0;
    virtual HRESULT SetScale(double scale) = 0;
    virtual HRESULT GetTranslation(LONG capacity, double* values) = 0;
    virtual HRESULT SetTranslation(LONG count, const double* values) = 0;
    // The whole view transform, 16 values as IKvMathTransform::GetData.
    virtual HRESULT GetViewTransform(LONG capacity, double* values) = 0;
    // The view transform as an IKvMathTransform.
    virtual HRESULT GetViewObject(IDispatch** object) = 0;
    // Display mode: 1 wireframe, 2 hidden lines, 3 hidden lines greyed, 4 shaded, 5 shaded with edges.
    virtual HRESULT GetDisplayMode(LONG* mode) = 0;
    virtual HRESULT SetDisplayMode(LONG mode, VARIANT_BOOL* done) = 0;
    // 1 when the view shows in the mode of that index (1-5), else 0.
    virtual HRESULT IsInMode(LONG index, LONG* answer) = 0;
    // The two values of the view's wireframe display, each kept by the view.
    virtual HRESULT SetModeValue1(LONG value) = 0;
    virtual HRESULT SetModeValue2(LONG value) = 0;
};
KV_HOST_IID(IKvModelView, 0x001B);
