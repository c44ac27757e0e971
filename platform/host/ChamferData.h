// Data interfaces of the chamfer ("Chamfer"), queried from the feature's definition.
// Types: 1 angle-distance, 2 distance-distance, 3 vertex, 18 distance-distance given
// by one distance, 19 vertex given by one distance. Selected entities (the vertex,
// selection lists A to C) are handed out only inside a selection access.
#pragma once

#include "host/HostCommon.h"

struct IKvChamferData : IDispatch {
    virtual HRESULT GetType(LONG* type) = 0;
    virtual HRESULT PutType(LONG type) = 0;
    virtual HRESULT GetAngle(double* angle) = 0;
    virtual HRESULT PutAngle(double angle) = 0;
    // index 0 or 1.
    virtual HRESULT GetDistance(LONG index, double* distance) = 0;
    virtual HRESULT PutDistance(LONG index, double distance) = 0;
    // index 0 to 2.
    virtual HRESULT GetVertexDistance(LONG index, double* distance) = 0;
    virtual HRESULT PutVertexDistance(LONG index, double distance) = 0;
};
KV_HOST_IID(IKvChamferData, 0x1100);

// The extended chamfer interface, queried from the first.
struct IKvChamferDataEx : IDispatch {
    virtual HRESULT GetEqualDistance(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutEqualDistance(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam9(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam9(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetParam10(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutParam10(VARIANT_BOOL flag) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
    // The chamfered vertex of a vertex chamfer, or null. Needs a selection access.
    virtual HRESULT GetVertex(IDispatch** vertex) = 0;
    // Selection list 0 (A), 1 (B) or 2 (C): its count, and that many entities into
    // caller storage (each with a reference; needs a selection access).
    virtual HRESULT GetListCount(LONG list, LONG* count) = 0;
    virtual HRESULT GetList(LONG list, LONG count, IDispatch** entities) = 0;
    // The yes/no value of an entity of a list.
    virtual HRESULT GetEntityFlag(IDispatch* entity, SHORT* flag) = 0;
};
KV_HOST_IID(IKvChamferDataEx, 0x1101);
