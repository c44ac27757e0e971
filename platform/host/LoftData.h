// Data interface of the loft ("Blend" adds material, "BlendCut" removes it):
// queried from the feature's definition. A loft runs a solid through its profiles
// (closed back to the first when set), optionally along guide curves. Guide curves
// are edges (selection type 1), sketches (9) or curve features (23, 26). Flags are
// 16-bit, codes 16-bit unless named. Entities are handed out only inside a
// selection access; arrays come as "count, then caller storage", each entity with a
// reference.
#pragma once

#include "host/HostCommon.h"

struct IKvLoftData : IDispatch {
    // Boss (true) or cut (false).
    virtual HRESULT GetBoss(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetThin(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetClosed(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutClosed(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam6(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam6(VARIANT_BOOL flag) = 0;
    // Thin-wall type 0 to 3; thickness of the first direction (direction 1) or the second (0).
    virtual HRESULT GetThinType(SHORT* type) = 0;
    virtual HRESULT PutThinType(SHORT type) = 0;
    virtual HRESULT GetThickness(VARIANT_BOOL direction, double* thickness) = 0;
    virtual HRESULT PutThickness(VARIANT_BOOL direction, double thickness) = 0;
    // Start and end constraints: code 0 to 4; codes 1 to 4 carry a flag and a factor,
    // codes 1 and 2 an angle and its flag, any code but 0 an option.
    virtual HRESULT GetStartConstraint(SHORT* code) = 0;
    virtual HRESULT PutStartConstraint(SHORT code) = 0;
    virtual HRESULT GetStartConstraintFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutStartConstraintFlag(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetStartFactor(double* factor) = 0;
    virtual HRESULT PutStartFactor(double factor) = 0;
    virtual HRESULT GetEndConstraint(SHORT* code) = 0;
    virtual HRESULT PutEndConstraint(SHORT code) = 0;
    virtual HRESULT GetEndConstraintFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutEndConstraintFlag(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetEndFactor(double* factor) = 0;
    virtual HRESULT PutEndFactor(double factor) = 0;
    virtual HRESULT GetStartOption(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetEndOption(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetStartAngle(double* angle) = 0;
    virtual HRESULT GetEndAngle(double* angle) = 0;
    virtual HRESULT GetStartAngleFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetEndAngleFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetProfileCount(SHORT* count) = 0;
    virtual HRESULT GetGuideCurveCount(SHORT* count) = 0;
    // The constraint code of guide curve index (from 1).
    virtual HRESULT GetGuideCurveConstraint(SHORT index, SHORT* code) = 0;
    virtual HRESULT GetGuideCurveTypes(LONG count, LONG* types) = 0;
    virtual HRESULT GetGuideCurveMode(LONG* code) = 0;
    virtual HRESULT GetProfiles(LONG count, IDispatch** profiles) = 0;
    virtual HRESULT GetGuideCurves(LONG count, IDispatch** curves) = 0;
    virtual HRESULT GetStartReference(IDispatch** object) = 0;
    virtual HRESULT GetEndReference(IDispatch** object) = 0;
    virtual HRESULT GetReferenceEntity(IDispatch** entity) = 0;
    virtual HRESULT GetReferenceNumber(double* number) = 0;
    // Which bodies a multi-body result keeps.
    virtual HRESULT GetBodyOptionFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetBodyOptionCount(LONG* count) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvLoftData, 0x1320);
