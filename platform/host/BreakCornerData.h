// Data interface of the break corner ("BreakCornerFeat"): queried from the
// feature's definition. It bevels (type 1) or rounds (type 2) the edges it acts on
// by one size; its entities are edges and faces, handed out only inside a selection
// access.
#pragma once

#include "host/HostCommon.h"

struct IKvBreakCornerData : IDispatch {
    virtual HRESULT GetEntityCount(LONG* count) = 0;
    // That many entities into caller storage, each with a reference.
    virtual HRESULT GetEntities(LONG count, IDispatch** entities) = 0;
    virtual HRESULT GetCornerType(LONG* type) = 0;
    virtual HRESULT PutCornerType(LONG type) = 0;
    virtual HRESULT GetSize(double* size) = 0;
    virtual HRESULT PutSize(double size) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvBreakCornerData, 0x1340);
