// Assemblies: the assembly document, its components and mates.
#pragma once

#include "host/HostCommon.h"

struct IKvAssemblyDoc : IDispatch {
    // Components at every level of the active configuration's tree.
    virtual HRESULT GetComponentCount(LONG* count) = 0;
    // A component by its path from the top: "Sub-1/Part-1" or "Part-1@Top/..."-style
    // names with the owner after '@'; null when there is none.
    virtual HRESULT FindComponent(BSTR path, IKvComponent** component) = 0;
    // Asks the host to prepare the components for a change of state.
    virtual HRESULT PrepareComponents(VARIANT_BOOL all, VARIANT_BOOL* done) = 0;
    // Sets the state value of the selected components in a configuration ("" the active
    // one): suppressed (2) or resolved (0) changes their suppression there alone. result 0
    // when done.
    virtual HRESULT SetComponentState(LONG state, LONG options, VARIANT_BOOL recurse, VARIANT_BOOL rebuild,
                                      BSTR configuration, VARIANT_BOOL keepChildren, LONG* result) = 0;
};
KV_HOST_IID(IKvAssemblyDoc, 0x0020);

struct IKvComponent : IDispatch {
    // "Part-1"; the full name gives the path from the top ("Sub-1/Part-1").
    virtual HRESULT GetName(BSTR* name) = 0;
    virtual HRESULT GetFullName(BSTR* name) = 0;
    // Path of the document the component shows.
    virtual HRESULT GetPathName(BSTR* path) = 0;
    virtual HRESULT GetReferencedConfiguration(BSTR* configuration) = 0;
    virtual HRESULT SetReferencedConfiguration(BSTR configuration, VARIANT_BOOL* done) = 0;
    virtual HRESULT GetModelDoc(IKvModelDoc** document) = 0;
    virtual HRESULT GetChildCount(LONG* count) = 0;
    virtual HRESULT GetChildren(LONG capacity, IKvComponent** children, LONG* filled) = 0;
    // Whether the component is left out (suppressed or excluded) in the active configuration.
    virtual HRESULT GetSkipped(VARIANT_BOOL* skipped) = 0;
    // Placement in the assembly, 16 values as IKvMathTransform::GetData.
    virtual HRESULT GetTransform(LONG capacity, double* values) = 0;
    // A feature of the component's document by name; null when none.
    virtual HRESULT FindFeature(BSTR name, IFeature** feature) = 0;
    virtual HRESULT Select(VARIANT_BOOL append, VARIANT_BOOL* done) = 0;
};
KV_HOST_IID(IKvComponent, 0x0021);

// Further component state, queried from the component.
struct IKvComponentEx : IDispatch {
    // Whether the component is resolved (fully loaded).
    virtual HRESULT GetStateFlag(VARIANT_BOOL* resolved) = 0;
    virtual HRESULT GetModelDoc(IKvModelDoc** document) = 0;
    virtual HRESULT GetFirstFeature(IFeature** feature) = 0;
    // 0..4: resolved, lightweight, suppressed, hidden, excluded.
    virtual HRESULT GetStateValue(LONG* state) = 0;
    virtual HRESULT GetEnvelope(VARIANT_BOOL* envelope) = 0;
    virtual HRESULT Prepare(LONG first, LONG second, VARIANT_BOOL* done) = 0;
    virtual HRESULT FollowUp(VARIANT_BOOL* done) = 0;
    // The bodies of the component's model: kind 0 solid, 1 sheet, -1 both; an empty
    // enumeration when the model has none or cannot be had.
    virtual HRESULT EnumBodies(LONG kind, IKvEnumBodies** bodies) = 0;
};
KV_HOST_IID(IKvComponentEx, 0x0022);

// A mate: the specific object of a mate feature.
struct IKvMate : IDispatch {
    virtual HRESULT GetEntityCount(LONG* count) = 0;
    // 0-based.
    virtual HRESULT GetEntity(LONG index, IKvMateEntity** entity) = 0;
};
KV_HOST_IID(IKvMate, 0x0023);

struct IKvMateEntity : IDispatch {
    // The face, edge, vertex or axis mated.
    virtual HRESULT GetReference(IDispatch** entity) = 0;
    virtual HRESULT GetComponent(IKvComponent** component) = 0;
    // KvSelectType of the reference.
    virtual HRESULT GetSelectionType(LONG* type) = 0;
};
KV_HOST_IID(IKvMateEntity, 0x0024);
