// Data interface of the mirror of bodies ("MirrorSolid"): the bodies (selected
// entities) fused with their mirror image about a planar face or a reference plane.
// It has no seed features or faces (counts of 0).
#pragma once

#include "host/PatternSeedData.h"

struct IKvMirrorSolidData : IKvPatternSeeds {
    virtual HRESULT GetParam3(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    // A planar face (a selected entity) or a reference plane.
    virtual HRESULT GetMirrorReference(IDispatch** reference) = 0;
};
KV_HOST_IID(IKvMirrorSolidData, 0x1206);
