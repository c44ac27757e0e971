// Data interface of the curve-driven pattern ("CurvePattern"): seeds repeated along
// a driving curve of each direction by spacing and count. The driving curves are
// sketch curves; the selection access takes the document interface.
#pragma once

#include "host/PatternSeedData.h"

// The methods are reached through the vtable in declaration order, after those inherited from
// IKvPatternSkips, so inserting, removing or reordering one breaks callers and implementers that
// are not rebuilt together.
struct IKvCurvePatternData : IKvPatternSkips {
    // VARIANT_BOOL is a 16-bit type whose true is VARIANT_TRUE (-1), so pass that constant rather
    // than a C++ true, which converts to 1.
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam5(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam5(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam6(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam6(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam8(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam8(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam12(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam12(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam14(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam14(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam16(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam16(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetCount1(LONG* count) = 0;
    virtual HRESULT PutCount1(LONG count) = 0;
    virtual HRESULT GetCount2(LONG* count) = 0;
    virtual HRESULT PutCount2(LONG count) = 0;
    // Unlike the flags above, this is a full LONG, so it must not be narrowed to a yes/no value.
    virtual HRESULT GetParam10(LONG* code) = 0;
    virtual HRESULT PutParam10(LONG code) = 0;
    virtual HRESULT GetParam11(LONG* code) = 0;
    virtual HRESULT PutParam11(LONG code) = 0;
    virtual HRESULT GetSpacing1(double* spacing) = 0;
    virtual HRESULT PutSpacing1(double spacing) = 0;
    virtual HRESULT GetSpacing2(double* spacing) = 0;
    virtual HRESULT PutSpacing2(double spacing) = 0;
    // This interface declares no matching setter, so the flag can only be read here.
    virtual HRESULT GetSecondDirection(VARIANT_BOOL* flag) = 0;
    // By COM convention a returned curve carries a reference that the caller releases.
    virtual HRESULT GetCurve1(IDispatch** curve) = 0;
    virtual HRESULT GetCurve2(IDispatch** curve) = 0;
};
KV_HOST_IID(IKvCurvePatternData, 0x1202);
