// Data interface of the variable-radius fillet ("VarFillet"). Each item is a rounded
// edge with an entity (a vertex) at each end where the definition holds a radius;
// separate entries hold further radii. Entities are handed out only inside a
// selection access.
#pragma once

#include "host/HostCommon.h"

struct IKvVarFilletItem : IDispatch {
    virtual HRESULT GetFirstEntity(IDispatch** entity) = 0;
    virtual HRESULT GetSecondEntity(IDispatch** entity) = 0;
};
KV_HOST_IID(IKvVarFilletItem, 0x1011);

struct IKvVarFilletData : IDispatch {
    virtual HRESULT GetParam2(LONG* value) = 0;
    virtual HRESULT PutParam2(LONG value) = 0;
    virtual HRESULT GetParam3(LONG* value) = 0;
    virtual HRESULT PutParam3(LONG value) = 0;
    virtual HRESULT GetParam7(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam7(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetItemCount(LONG* count) = 0;
    virtual HRESULT GetItem(LONG index, IKvVarFilletItem** item) = 0;
    // The radius at an item's entity.
    virtual HRESULT GetRadiusAt(IDispatch* entity, double* radius) = 0;
    virtual HRESULT PutRadiusAt(IDispatch* entity, double radius) = 0;
    // Separate entries: a value, an entity (or null) and a radius each.
    virtual HRESULT GetValueCount(LONG* count) = 0;
    virtual HRESULT GetValueEntry(LONG index, double* value, IDispatch** entity, double* radius) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvVarFilletData, 0x1010);
