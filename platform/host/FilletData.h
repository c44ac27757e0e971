// Data interfaces of the constant-radius fillet ("Fillet"): queried from the
// feature's definition. Items are the rounded edges; their entities are handed out
// only inside a selection access (AccessSelections ... ReleaseSelectionAccess).
// Kinds: 0 constant radius (optionally a radius per item), 1 and 3 face fillets
// without a radius of their own, 2 a fillet with a radius and an entity set.
#pragma once

#include "host/HostCommon.h"

struct IKvFilletData : IDispatch {
    virtual HRESULT GetKind(LONG* kind) = 0;
    virtual HRESULT GetRadius(double* radius) = 0;
    virtual HRESULT PutRadius(double radius) = 0;
    // A three-valued option of a kind-0 fillet (0, 1, 2).
    virtual HRESULT GetParam3(LONG* value) = 0;
    virtual HRESULT PutParam3(LONG value) = 0;
    // The items carry radii of their own.
    virtual HRESULT GetMultiRadius(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutMultiRadius(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam7(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam7(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam8(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam8(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetItemCount(LONG* count) = 0;
    // Item index (from 0): the edge it rounds. Needs a selection access.
    virtual HRESULT GetItem(LONG index, IDispatch** item) = 0;
    // The radius of an item handed out by GetItem (multi-radius fillets).
    virtual HRESULT GetItemRadius(IDispatch* item, double* radius) = 0;
    virtual HRESULT PutItemRadius(IDispatch* item, double radius) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvFilletData, 0x1000);

// The second fillet interface, queried from the first.
struct IKvFilletData2 : IDispatch {
    virtual HRESULT GetParam9(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam9(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam10(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam10(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam11(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam11(VARIANT_BOOL flag) = 0;
    // The entity count of a kind-2 fillet, and that many entities into caller storage
    // (each with a reference). Needs a selection access.
    virtual HRESULT GetParam12(LONG* count) = 0;
    virtual HRESULT GetParam12Entities(LONG count, IDispatch** entities) = 0;
    virtual HRESULT GetCountA(LONG* count) = 0;
    virtual HRESULT GetCountB(LONG* count) = 0;
    virtual HRESULT GetCountC(LONG* count) = 0;
    // The size of selection set 0 to 5.
    virtual HRESULT GetSetCount(LONG set, LONG* count) = 0;
    virtual HRESULT GetFlagE(VARIANT_BOOL* flag) = 0;
    // The vertex of a vertex fillet, or null. Needs a selection access.
    virtual HRESULT GetVertex(IDispatch** vertex) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvFilletData2, 0x1001);
