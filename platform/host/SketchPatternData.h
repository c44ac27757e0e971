// Data interface of the sketch-driven pattern ("SketchPattern"): seeds repeated from
// the driving sketch's first point to each of its other points. The driving sketch
// is the specific object of one of the feature's sub-objects. The reference entity
// is an edge (kind 0), a sketch point (1) or a vertex (2), a selected entity.
#pragma once

#include "host/PatternSeedData.h"

struct IKvSketchPatternData : IKvPatternSeeds {
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam4(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetReferenceFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetReferenceKind(LONG* kind) = 0;
    virtual HRESULT GetReferenceEntity(IDispatch** entity) = 0;
    // Three lengths into caller storage of three doubles.
    virtual HRESULT GetTriple(double* values) = 0;
};
KV_HOST_IID(IKvSketchPatternData, 0x1203);
