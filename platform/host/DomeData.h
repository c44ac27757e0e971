// Data interfaces of the dome ("Dome"), queried from the feature's definition. The
// references and faces are handed out only inside a selection access.
#pragma once

#include "host/HostCommon.h"

struct IKvDomeData : IDispatch {
    virtual HRESULT GetParam1(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam1(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam2(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam2(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetDistance(double* distance) = 0;
    virtual HRESULT PutDistance(double distance) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvDomeData, 0x1102);

// The extended dome interface, queried from the first.
struct IKvDomeDataEx : IDispatch {
    // The edge the dome is directed by, or null.
    virtual HRESULT GetEdgeReference(IDispatch** edge) = 0;
    // A sketch or a sketch point the dome is shaped by, or null.
    virtual HRESULT GetSketchReference(IDispatch** reference) = 0;
    virtual HRESULT GetFaceCount(LONG* count) = 0;
    // count faces into caller storage, each with a reference.
    virtual HRESULT GetFaces(LONG count, IDispatch** faces) = 0;
};
KV_HOST_IID(IKvDomeDataEx, 0x1103);
