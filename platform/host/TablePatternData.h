// Data interface of the table-driven pattern ("TablePattern"): seeds repeated from
// the first point to each point of the table (x, y, z per point). The reference
// entity is an edge (kind 0), a sketch point (1) or a vertex (2), a selected entity;
// the transform entity is a feature whose placement the document knows.
#pragma once

#include "host/PatternSeedData.h"

struct IKvTablePatternData : IKvPatternSeeds {
    virtual HRESULT GetParam3(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam3(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam4(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetReferenceKind(LONG* kind) = 0;
    virtual HRESULT GetReferenceEntity(IDispatch** entity) = 0;
    virtual HRESULT GetTransformEntity(IDispatch** entity) = 0;
    // Three doubles into caller storage.
    virtual HRESULT GetFirstPoint(double* point) = 0;
    virtual HRESULT GetPointValueCount(LONG* count) = 0;
    virtual HRESULT GetPointValues(LONG count, double* values) = 0;
};
KV_HOST_IID(IKvTablePatternData, 0x1204);
