// The host's features: the feature itself, its definition, sub-objects, textures,
// and the generic entity interface every selectable object offers.
//
// Lists come as "count, then caller storage": the caller asks the count, allocates
// that many slots and passes the count it allocated; the host fills at most that
// many slots (each object with one reference) and answers how many it filled.
#pragma once

#include "host/HostCommon.h"

// Any selectable host object: its selection type (KvSelectType).
struct IKvEntity : IDispatch {
    virtual HRESULT GetSelectionType(LONG* type) = 0;
    // A short text that names the kind of entity ("Face", "Edge", ...).
    virtual HRESULT GetDescription(BSTR* text) = 0;
    // Selects the entity in its document; append keeps the current selection.
    virtual HRESULT SelectEntity(VARIANT_BOOL append, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvEntity, 0x0030);

// An entity known by a name (features, reference planes and axes).
struct IKvNamedEntity : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
};
KV_HOST_IID(IKvNamedEntity, 0x0035);

// One node of a part's or assembly's feature tree.
struct IFeature : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT SetName(BSTR name, VARIANT_BOOL* done) = 0;
    // The host's type name ("Fillet", "Boss", "ProfileFeature", ...), compared case-sensitively.
    virtual HRESULT GetTypeName(BSTR* typeName) = 0;
    // The next feature of the tree (sub-features: the next sibling); null at the end.
    virtual HRESULT GetNextFeature(IFeature** next) = 0;
    // 0 when the feature rebuilt soundly, an error code otherwise.
    virtual HRESULT GetStatus(LONG* status) = 0;
    // A yes/no property of the feature (whether it is shown in the tree).
    virtual HRESULT GetFlag(VARIANT_BOOL* flag) = 0;

    // The definition object; the feature type's data interfaces are queried from it.
    virtual HRESULT GetDefinition(IDispatch** definition) = 0;
    // Applies the values held by a definition (or one of its data interfaces) and
    // rebuilds. document is any interface of the feature's document; component is
    // null in a part. done is false when the values are refused or the rebuild fails
    // (the feature's status then tells why).
    virtual HRESULT ApplyDefinition(IDispatch* data, IDispatch* document, IDispatch* component,
                                    VARIANT_BOOL* done) = 0;

    // Suppression in the active configuration.
    virtual HRESULT IsSuppressed(VARIANT_BOOL* suppressed) = 0;
    // Suppression per configuration: option kvConfigThis (count 1, names ignored),
    // kvConfigSpecific (count names) or kvConfigAll (count must be the document's
    // configuration count). One state per configuration into states[0..count).
    virtual HRESULT GetSuppression(LONG option, LONG count, const BSTR* names, VARIANT_BOOL* states) = 0;
    // Suppresses (kvSuppress) or unsuppresses (kvUnsuppress) in the configurations
    // chosen as for GetSuppression; the document rebuilds.
    virtual HRESULT SetSuppression(LONG action, LONG option, LONG count, const BSTR* names,
                                   VARIANT_BOOL* done) = 0;

    // Sub-features, as first/next (IFeature::GetNextSubFeature on the child) ...
    virtual HRESULT GetFirstSubFeature(IFeature** child) = 0;
    virtual HRESULT GetNextSubFeature(IFeature** sibling) = 0;
    // ... and as count/list.
    virtual HRESULT GetSubFeatureCount(LONG* count) = 0;
    virtual HRESULT GetSubFeatures(LONG capacity, IFeature** children, LONG* filled) = 0;
    // Features this one is built on, and features built on this one.
    virtual HRESULT GetParentCount(LONG* count) = 0;
    virtual HRESULT GetParents(LONG capacity, IFeature** parents, LONG* filled) = 0;
    // Features this one is related to (a pattern's seeds, a mirror's sources), in order.
    virtual HRESULT GetRelatedCount(LONG* count) = 0;
    virtual HRESULT GetRelated(LONG capacity, IFeature** features, LONG* filled) = 0;
    virtual HRESULT GetChildCount(LONG* count) = 0;
    virtual HRESULT GetChildren(LONG capacity, IFeature** children, LONG* filled) = 0;

    // The object the feature stands for (a sketch feature's sketch, a mate, ...).
    virtual HRESULT GetSpecificObject(IDispatch** object) = 0;
    // Sub-objects (IKvSubObject) of the feature.
    virtual HRESULT GetSubObjectCount(LONG* count) = 0;
    virtual HRESULT GetSubObjects(LONG capacity, IDispatch** objects, LONG* filled) = 0;

    // Faces the feature made in the current tree position.
    virtual HRESULT GetFaceCount(LONG* count) = 0;
    virtual HRESULT GetFaces(LONG capacity, IFace** faces, LONG* filled) = 0;

    // Nine material values: red, green, blue (0..1), then six lighting values.
    // status is 0 when the feature has its own material, 1 when it has none (values untouched).
    virtual HRESULT GetMaterialValues(LONG capacity, double* values, LONG* status) = 0;
    virtual HRESULT SetMaterialValues(LONG count, const double* values, VARIANT_BOOL* done) = 0;
    // The texture in a configuration (null or empty name: the active one); null when none.
    virtual HRESULT GetTexture(BSTR configuration, IKvTexture** texture) = 0;
    virtual HRESULT SetTexture(BSTR configuration, BSTR textureName, VARIANT_BOOL* done) = 0;

    // Selects the feature; append keeps the current selection; mark is kept with it.
    virtual HRESULT Select(VARIANT_BOOL append, LONG mark, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IFeature, 0x0031);

// A feature's definition. Data interfaces (one or more per feature type) are
// queried from it; each reads and writes the definition's values.
struct IKvFeatureDefinition : IDispatch {
    // The type name of the feature the definition belongs to.
    virtual HRESULT GetTypeName(BSTR* typeName) = 0;
    // Selection access that data interfaces need for their entity values; document
    // may be any interface of the owning document. Every grant is to be released.
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvFeatureDefinition, 0x0032);

struct IKvSubObject : IDispatch {
    virtual HRESULT GetFlag(VARIANT_BOOL* flag) = 0;
    // The object behind the sub-object (a sketch, a face, ...); null when none.
    virtual HRESULT GetSpecificObject(IDispatch** object) = 0;
};
KV_HOST_IID(IKvSubObject, 0x0033);

struct IKvTexture : IDispatch {
    virtual HRESULT GetName(BSTR* name) = 0;
    // Resolves a texture name to the file it stands for; found false and no text when unknown.
    virtual HRESULT LookUp(BSTR name, VARIANT_BOOL* found, BSTR* resolved) = 0;
    virtual HRESULT GetValue(double* value) = 0;
    virtual HRESULT GetAngleDegrees(double* degrees) = 0;
    virtual HRESULT GetOption(VARIANT_BOOL* option) = 0;
};
KV_HOST_IID(IKvTexture, 0x0034);
