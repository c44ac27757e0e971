// Data interface of the revolutions ("Revolution", "RevolutionThin", "RevCut",
// "RevCutThin"), queried from the feature's definition. Per-direction values take
// forward = 1 for direction 1, 0 for direction 2. Param1 2 turns both ways.
#pragma once

#include "host/HostCommon.h"

struct IKvRevolveData : IDispatch {
    virtual HRESULT GetParam1(LONG* code) = 0;
    virtual HRESULT PutParam1(LONG code) = 0;
    virtual HRESULT GetParam2(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetThin(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam5(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam5(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam6(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam6(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetAngle(VARIANT_BOOL forward, double* angle) = 0;
    virtual HRESULT PutAngle(VARIANT_BOOL forward, double angle) = 0;
    virtual HRESULT GetThinType(LONG* type) = 0;
    virtual HRESULT PutThinType(LONG type) = 0;
    virtual HRESULT GetThinThickness(VARIANT_BOOL forward, double* thickness) = 0;
    virtual HRESULT PutThinThickness(VARIANT_BOOL forward, double thickness) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
    // The axis: its selection type (1 edge, 5 axis, 10 sketch line) and entity.
    virtual HRESULT GetAxisType(LONG* type) = 0;
    virtual HRESULT GetAxis(IDispatch** entity) = 0;
    virtual HRESULT GetMultiBody(VARIANT_BOOL* flag, LONG* count) = 0;
};
KV_HOST_IID(IKvRevolveData, 0x1106);
