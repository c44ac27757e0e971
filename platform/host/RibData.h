// Data interfaces of the rib ("Rib"), queried from the feature's definition.
#pragma once

#include "host/HostCommon.h"

struct IKvRibData : IDispatch {
    // Flags 1 (draft) to 5.
    virtual HRESULT GetFlag(LONG which, VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag(LONG which, VARIANT_BOOL flag) = 0;
    virtual HRESULT GetDraftAngle(double* angle) = 0;
    virtual HRESULT PutDraftAngle(double angle) = 0;
    virtual HRESULT GetThickness(double* thickness) = 0;
    virtual HRESULT PutThickness(double thickness) = 0;
};
KV_HOST_IID(IKvRibData, 0x1108);

// The second rib interface, queried from the first.
struct IKvRibData2 : IDispatch {
    virtual HRESULT GetParam8(LONG* value) = 0;
    virtual HRESULT PutParam8(LONG value) = 0;
    virtual HRESULT GetParam9(LONG* value) = 0;
    virtual HRESULT PutParam9(LONG value) = 0;
};
KV_HOST_IID(IKvRibData2, 0x1109);
