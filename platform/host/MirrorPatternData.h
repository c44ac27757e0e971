// Data interface of the mirror pattern ("MirrorPattern"): seed features or faces
// mirrored about a planar face (kind 0, a selected entity) or a reference plane
// (kind 1). It copies no bodies (a body count of 0).
#pragma once

#include "host/PatternSeedData.h"

struct IKvMirrorPatternData : IKvPatternSeeds {
    virtual HRESULT GetParam3(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam3(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetMirrorReferenceKind(LONG* kind) = 0;
    virtual HRESULT GetMirrorReference(IDispatch** reference) = 0;
};
KV_HOST_IID(IKvMirrorPatternData, 0x1205);
