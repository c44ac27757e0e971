// Data interface of the circular pattern ("CirPattern"): seeds repeated about an
// axis by multiples of the angle. The axis is a reference axis (kind 0), a straight
// edge (1, a selected entity) or a named entity (2).
#pragma once

#include "host/PatternSeedData.h"

struct IKvCircularPatternData : IKvPatternSkips {
    virtual HRESULT GetParam3(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam3(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam5(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam5(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam6(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam6(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetAxisKind(LONG* kind) = 0;
    virtual HRESULT GetAxis(IDispatch** axis) = 0;
    virtual HRESULT GetCount(LONG* count) = 0;
    virtual HRESULT PutCount(LONG count) = 0;
    // Radians.
    virtual HRESULT GetAngle(double* angle) = 0;
    virtual HRESULT PutAngle(double angle) = 0;
};
KV_HOST_IID(IKvCircularPatternData, 0x1201);
