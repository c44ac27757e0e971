// nrAutoPartSimpInterface: the one automation object through which other programs run
// the simplification on the work part. GetAutoPartSimplification (exported) hands out
// its dispatch interface.
//
// Late binding: DISPID 1 "GetSimplifiedFeaturesCount" answers the candidate count (-1
// on errors 25 and 19); DISPID 2 "GetSimplifiedFeatures" a SAFEARRAY of VT_DISPATCH (one
// reference per element, in the driver's order), VT_EMPTY when there is none. Both give
// back their run's references before returning. A true extrusion flag reaches the
// driver as 1.
//
// Early binding (IAutoPartSimp): CollectSimplifiedFeatures runs the driver and keeps
// the features; the first CopySimplifiedFeatures after a run passes their references to
// the caller, every further copy adds one per feature; a new run first gives back the
// references of results never copied out. CopySimplifiedFeatures sets error 0 on
// success, 1 before any run, 2 (count 0) when the caller's array is too small.
//
// The object keeps its creation reference; its final release (and the add-in's
// shut-down) gives back results never handed out and deletes the records and models.
#pragma once

#include "mfc/kvmfc.h"
#include "simplify/IAutoPartSimp.h"

class nrAutoPartSimpInterface : public CCmdTarget {
    DECLARE_DYNCREATE(nrAutoPartSimpInterface)
public:
    nrAutoPartSimpInterface();
    ~nrAutoPartSimpInterface() override;

    static void ClearRecords();
    void OnFinalRelease() override;

    LONG GetSimplifiedFeaturesCount(double filletFactor, double chamferFactor, double holeFactor,
                                    double extrusionFactor, BOOL extrusionFlag, LONG* error);
    VARIANT GetSimplifiedFeatures(double filletFactor, double chamferFactor, double holeFactor,
                                  double extrusionFactor, BOOL extrusionFlag, LONG* error);

    HRESULT CollectSimplifiedFeatures(double filletFactor, double chamferFactor, double holeFactor,
                                      double extrusionFactor, VARIANT_BOOL extrusionFlag, LONG* error, LONG* count);
    HRESULT CopySimplifiedFeatures(LONG* error, LONG* count, IDispatch** features);

    BEGIN_INTERFACE_PART(Dispatch, IAutoPartSimp)
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excepInfo, UINT* argErr) override;
    HRESULT CollectSimplifiedFeatures(double filletFactor, double chamferFactor, double holeFactor,
                                      double extrusionFactor, VARIANT_BOOL extrusionFlag, LONG* error,
                                      LONG* count) override;
    HRESULT CopySimplifiedFeatures(LONG* error, LONG* count, IDispatch** features) override;
    END_INTERFACE_PART(Dispatch)

    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()
};

nrAutoPartSimpInterface* GetAutoPartSimpInstance();
// True when the instance exists and someone besides its creator holds it.
bool IsAutoPartSimpInUse();
// The add-in's shut-down: gives back the results never handed out and the records.
void ShutDownAutoPartSimplification();
// A SAFEARRAY of n VT_DISPATCH elements, lower bound 0; null for n <= 0.
SAFEARRAY* CreateFeatureSafeArray(int n);
