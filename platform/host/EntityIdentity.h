// The host's identity test of its entities: whether another object stands for the
// same entity. A host may hand out two objects for one face, so entities are compared
// with it rather than by pointer.
#pragma once

#include "host/HostCommon.h"

struct IKvSameEntity : IDispatch {
    virtual HRESULT IsSame(IDispatch* other, VARIANT_BOOL* same) = 0;
};
KV_HOST_IID(IKvSameEntity, 0x0301);
