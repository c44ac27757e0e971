// Data interface of the linear pattern ("LPattern"): seed features, faces or bodies
// repeated along one or two directions by spacing and count. A direction reference
// is a reference axis (kind 0), a straight edge (1), a named entity (2) or a curve
// (3); edges are selected entities (inside a selection access).
#pragma once

#include "host/PatternSeedData.h"

struct IKvLinearPatternData : IKvPatternSkips {
    virtual HRESULT GetParam3(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam3(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetDirection1Kind(LONG* kind) = 0;
    virtual HRESULT GetDirection2Kind(LONG* kind) = 0;
    virtual HRESULT GetDirection1(IDispatch** reference) = 0;
    virtual HRESULT GetDirection2(IDispatch** reference) = 0;
    virtual HRESULT GetCount1(LONG* count) = 0;
    virtual HRESULT PutCount1(LONG count) = 0;
    virtual HRESULT GetCount2(LONG* count) = 0;
    virtual HRESULT PutCount2(LONG count) = 0;
    virtual HRESULT GetParam9(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam9(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam10(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam10(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetSpacing1(double* spacing) = 0;
    virtual HRESULT PutSpacing1(double spacing) = 0;
    virtual HRESULT GetSpacing2(double* spacing) = 0;
    virtual HRESULT PutSpacing2(double spacing) = 0;
    virtual HRESULT GetSecondDirection(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam22(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam22(VARIANT_BOOL flag) = 0;
};
KV_HOST_IID(IKvLinearPatternData, 0x1200);
