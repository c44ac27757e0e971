// Data interface of the scale feature ("Scale"): queried from the feature's
// definition. The body is scaled by one factor (uniform) or three, about the point
// that the scale-about code names: 0 the body's centroid, 1 the origin, 2 a
// reference entity.
#pragma once

#include "host/HostCommon.h"

struct IKvScaleData : IDispatch {
    // The three factors and the uniform flag in one call; a uniform scale reports its
    // factor first and whatever it keeps as second and third.
    virtual HRESULT GetFactors(double* factor1, double* factor2, double* factor3, VARIANT_BOOL* uniform) = 0;
    virtual HRESULT PutFactors(double factor1, double factor2, double factor3, VARIANT_BOOL uniform) = 0;
    virtual HRESULT GetScaleAbout(LONG* code) = 0;
    virtual HRESULT PutScaleAbout(LONG code) = 0;
    // The reference entity of code 2, with a reference; null when none.
    virtual HRESULT GetReference(IDispatch** entity) = 0;
};
KV_HOST_IID(IKvScaleData, 0x1310);
