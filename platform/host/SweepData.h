// Data interface of the sweep ("Sweep" adds material, "SweepCut" removes it):
// queried from the feature's definition. A sweep moves its profile sketch along its
// path, optionally along guide curves (edges, selection type 1, or other entities).
// Flags are 16-bit, codes 16-bit unless named. Entities are handed out only inside
// a selection access; arrays come as "count, then caller storage", each entity with
// a reference.
#pragma once

#include "host/HostCommon.h"

struct IKvSweepData : IDispatch {
    virtual HRESULT GetGuideCurveCount(SHORT* count) = 0;
    // Orientation code 0 to 3, 8 or 9; 8 and 9 carry an angle.
    virtual HRESULT GetControlCode(SHORT* code) = 0;
    virtual HRESULT PutControlCode(SHORT code) = 0;
    virtual HRESULT GetControlAngle(double* angle) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam5(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam5(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetStartConstraint(SHORT* code) = 0;
    virtual HRESULT PutStartConstraint(SHORT code) = 0;
    virtual HRESULT GetEndConstraint(SHORT* code) = 0;
    virtual HRESULT PutEndConstraint(SHORT code) = 0;
    virtual HRESULT GetThin(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetThinType(SHORT* type) = 0;
    virtual HRESULT PutThinType(SHORT type) = 0;
    // Thickness of the first direction (direction 1) or the second (0).
    virtual HRESULT GetThickness(VARIANT_BOOL direction, double* thickness) = 0;
    virtual HRESULT PutThickness(VARIANT_BOOL direction, double thickness) = 0;
    virtual HRESULT GetParam12(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam14(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam14(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam15(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam15(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam17(LONG* code) = 0;
    virtual HRESULT GetParam21(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam22(LONG* code) = 0;
    // The profile (a sketch feature) and the path, each with a reference.
    virtual HRESULT GetProfile(IDispatch** entity) = 0;
    virtual HRESULT GetPath(IDispatch** entity) = 0;
    virtual HRESULT GetGuideCurveTypes(LONG count, LONG* types) = 0;
    virtual HRESULT GetGuideCurves(LONG count, IDispatch** curves) = 0;
    virtual HRESULT GetStartReference(IDispatch** entity) = 0;
    virtual HRESULT GetEndReference(IDispatch** entity) = 0;
    // The reference of code 22: a kind value first, then the entity.
    virtual HRESULT GetParam22Reference(LONG* kind, IDispatch** entity) = 0;
    virtual HRESULT GetBodyOptionFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetBodyOptionCount(LONG* count) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvSweepData, 0x1330);
