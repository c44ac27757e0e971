// Data interface of the extrusions ("Boss", "BossThin", "Cut", "CutThin"), queried
// from the feature's definition. Per-direction values take forward = 1 for
// direction 1 and 0 for direction 2 (the reverse one). Numbered options are the
// host's own; references are handed out only inside a selection access.
//
// End conditions: 0 blind, 1 through all, 2 mid-plane, 3 up to vertex, 4 up to
// surface, 5 offset from surface, 6 up to next, 7 up to body. Start conditions: 0
// sketch plane, 1 from an entity, 2 from a vertex, 3 offset. Thin types 0 to 3
// (3: a thickness per side).
#pragma once

#include "host/HostCommon.h"

struct IKvExtrudeData : IDispatch {
    virtual HRESULT GetFlag(LONG which, VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag(LONG which, VARIANT_BOOL flag) = 0;
    virtual HRESULT GetDirectionFlag(LONG which, VARIANT_BOOL forward, VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutDirectionFlag(LONG which, VARIANT_BOOL forward, VARIANT_BOOL flag) = 0;
    virtual HRESULT GetEndCondition(VARIANT_BOOL forward, LONG* code) = 0;
    virtual HRESULT PutEndCondition(VARIANT_BOOL forward, LONG code) = 0;
    virtual HRESULT GetDepth(VARIANT_BOOL forward, double* depth) = 0;
    virtual HRESULT PutDepth(VARIANT_BOOL forward, double depth) = 0;
    virtual HRESULT GetDraftAngle(VARIANT_BOOL forward, double* angle) = 0;
    virtual HRESULT PutDraftAngle(VARIANT_BOOL forward, double angle) = 0;
    virtual HRESULT GetThinType(LONG* type) = 0;
    virtual HRESULT PutThinType(LONG type) = 0;
    virtual HRESULT GetThinThickness(VARIANT_BOOL forward, double* thickness) = 0;
    virtual HRESULT PutThinThickness(VARIANT_BOOL forward, double thickness) = 0;
    // Lengths 28 and 29 and the start offset (kvExtrudeValue...).
    virtual HRESULT GetValue(LONG which, double* value) = 0;
    virtual HRESULT PutValue(LONG which, double value) = 0;
    virtual HRESULT GetStartCondition(LONG* code) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
    virtual HRESULT GetStartReference(IDispatch** entity, LONG* selectionType) = 0;
    virtual HRESULT GetReferencePair(IDispatch** first, LONG* firstType, IDispatch** second, LONG* secondType,
                                     LONG* count) = 0;
    virtual HRESULT GetEndReference(VARIANT_BOOL forward, LONG* kind, IDispatch** entity) = 0;
    virtual HRESULT GetMultiBody(VARIANT_BOOL* flag, LONG* count) = 0;
    virtual HRESULT GetItemCount(LONG* count) = 0;
};
KV_HOST_IID(IKvExtrudeData, 0x1104);

// Flags of GetFlag/PutFlag, by their parameter numbers.
enum KvExtrudeFlag : LONG {
    kvExtrudeSecondDirection = 1,
    kvExtrudeParam2 = 2,
    kvExtrudeParam3 = 3,
    kvExtrudeParam4 = 4,
    kvExtrudeThin = 5,
    kvExtrudeParam6 = 6,
    kvExtrudeParam7 = 7,
    kvExtrudeParam8 = 8,
    kvExtrudeParam14 = 14,
    kvExtrudeParam32 = 32,
};
// Flags of GetDirectionFlag/PutDirectionFlag.
enum KvExtrudeDirectionFlag : LONG {
    kvExtrudeDirectionOption = 0,
    kvExtrudeDraftFlag = 1,
    kvExtrudeEndOptionA = 2,
    kvExtrudeEndOptionB = 3,
};
// Values of GetValue/PutValue.
enum KvExtrudeValue : LONG {
    kvExtrudeParam28 = 28,
    kvExtrudeParam29 = 29,
    kvExtrudeStartOffset = 31,
};

// A further query of a profile sketch: the object it answers, or S_FALSE and null.
struct IKvSketchQuery : IDispatch {
    virtual HRESULT GetQueryObject(IDispatch** object) = 0;
};
KV_HOST_IID(IKvSketchQuery, 0x1105);
