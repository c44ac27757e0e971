// Further operations of a model document that the add-in offers one call each: view
// and history commands, layers, custom properties per configuration, light sources.
// A model document answers QueryInterface for it.
#pragma once

#include "host/HostCommon.h"

struct IKvDocCommands : IDispatch {
    virtual HRESULT ZoomToFit() = 0;
    virtual HRESULT ClearUndoHistory() = 0;
    virtual HRESULT ShowAllBodies() = 0;
    virtual HRESULT ForceRebuild() = 0;
    virtual HRESULT RepaintGraphics() = 0;
    // Entities of a selection type (KvSelectType) in the document.
    virtual HRESULT CountEntitiesOfType(LONG type, LONG* count) = 0;
    // Layers by index from 0; E_INVALIDARG past the last.
    virtual HRESULT GetLayerName(LONG index, BSTR* name) = 0;
    virtual HRESULT GetLayerDescription(LONG index, BSTR* description) = 0;
    // 1 when the document is open read-only / loaded lightweight, else 0.
    virtual HRESULT IsReadOnly(LONG* answer) = 0;
    virtual HRESULT IsLightweight(LONG* answer) = 0;
    // Vertex indexes of the edge display list at a quality and edge kind: two per segment.
    virtual HRESULT GetEdgeIndexCount(SHORT quality, SHORT kind, LONG* count) = 0;
    // Custom properties of a configuration ("" for the document's own).
    virtual HRESULT GetCustomProperty(BSTR configuration, BSTR name, BSTR* value) = 0;
    virtual HRESULT GetCustomPropertyType(BSTR configuration, BSTR name, LONG* type) = 0;
    virtual HRESULT GetCustomPropertyCount(BSTR configuration, LONG* count) = 0;
    virtual HRESULT GetCustomPropertyNames(BSTR configuration, LONG capacity, BSTR* names, LONG* filled) = 0;
    // The save-reminder flag: above 0 while set.
    virtual HRESULT GetSaveReminder(LONG* answer) = 0;
    virtual HRESULT SetSaveReminder(VARIANT_BOOL value) = 0;
    virtual HRESULT SetUndoLevels(LONG levels) = 0;
    // The document's persistent identifier of an entity or feature; E_INVALIDARG for
    // an object that has none.
    virtual HRESULT GetObjectId(IDispatch* object, LONG* id) = 0;
    // A light source of a kind (0 directional, 1 spot) from count values: colour (3),
    // ambient, diffuse, specular, position or direction (3), and spread. *done is 1
    // when the light was added.
    virtual HRESULT AddLight(LONG kind, LONG count, const double* values, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvDocCommands, 0x1350);
