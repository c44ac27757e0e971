// IAutoPartSimp: the early-bound interface of the simplification automation object.
// After IDispatch's seven operations: CollectSimplifiedFeatures runs the driver on the
// work part (S_OK when its error is 0, else S_FALSE); CopySimplifiedFeatures copies the
// last run's features into the caller's array of *count slots (see
// nrAutoPartSimpInterface for the reference protocol).
#pragma once

#include "com/OleAuto.h"

struct IAutoPartSimp : IDispatch {
    virtual HRESULT CollectSimplifiedFeatures(double filletFactor, double chamferFactor, double holeFactor,
                                              double extrusionFactor, VARIANT_BOOL extrusionFlag, LONG* error,
                                              LONG* count) = 0;
    virtual HRESULT CopySimplifiedFeatures(LONG* error, LONG* count, IDispatch** features) = 0;
};

KV_DEFINE_GUID(IID_IAutoPartSimp, 0xFBA9ACE9, 0x962D, 0x4FC2, 0x80, 0xA6, 0xB1, 0x95, 0x88, 0x35, 0x73, 0x50);
KV_INTERFACE_IID(IAutoPartSimp, IID_IAutoPartSimp);
