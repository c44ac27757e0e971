// Data interfaces of the simple hole ("SketchHole"): a round hole at the centre of
// its profile sketch's circle, blind (end condition 0) or through everything.
// Lengths in metres, angles in radians.
#pragma once

#include "host/HostCommon.h"

struct IKvSimpleHoleData : IDispatch {
    virtual HRESULT GetDepth(double* depth) = 0;
    virtual HRESULT PutDepth(double depth) = 0;
    virtual HRESULT GetDiameter(double* diameter) = 0;
    virtual HRESULT PutDiameter(double diameter) = 0;
    virtual HRESULT GetDraftAngle(double* angle) = 0;
    virtual HRESULT PutDraftAngle(double angle) = 0;
    // An option of the draft.
    virtual HRESULT GetFlag4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetDraftFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutDraftFlag(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetEndCondition(LONG* code) = 0;
    virtual HRESULT PutEndCondition(LONG code) = 0;
    // An option of end condition 5.
    virtual HRESULT GetFlag7(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag7(VARIANT_BOOL flag) = 0;
};
KV_HOST_IID(IKvSimpleHoleData, 0x1020);

// The second simple-hole interface: a second option of end condition 5.
struct IKvSimpleHoleData2 : IDispatch {
    virtual HRESULT GetFlag8(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag8(VARIANT_BOOL flag) = 0;
};
KV_HOST_IID(IKvSimpleHoleData2, 0x1021);
