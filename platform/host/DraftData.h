// Data interface of the draft ("Draft"), queried from the feature's definition.
// Kinds: 0 neutral plane (faces tilted about it), 1 parting line, 2, 3 step draft.
// References, faces and edges are handed out only inside a selection access.
#pragma once

#include "host/HostCommon.h"

struct IKvDraftData : IDispatch {
    virtual HRESULT GetKind(LONG* kind) = 0;
    virtual HRESULT GetKind3Option(SHORT* option) = 0;
    virtual HRESULT PutKind3Option(SHORT option) = 0;
    virtual HRESULT GetKind1Flag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT GetOption(SHORT* option) = 0;
    virtual HRESULT PutOption(SHORT option) = 0;
    virtual HRESULT GetFlag(VARIANT_BOOL* flag) = 0;
    virtual HRESULT PutFlag(VARIANT_BOOL flag) = 0;
    virtual HRESULT GetAngle(double* angle) = 0;
    virtual HRESULT PutAngle(double angle) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
    virtual HRESULT GetFaceCount(SHORT* count) = 0;
    virtual HRESULT GetFaces(SHORT count, IDispatch** faces) = 0;
    // The neutral plane of kind 0; the reference of kinds 1 and 3.
    virtual HRESULT GetNeutralReference(IDispatch** entity) = 0;
    virtual HRESULT GetPartingReference(IDispatch** entity) = 0;
    virtual HRESULT GetEdgeCount(SHORT* count) = 0;
    virtual HRESULT GetEdges(SHORT count, IDispatch** edges) = 0;
    virtual HRESULT GetEdgeOption(SHORT index, SHORT* option) = 0;
};
KV_HOST_IID(IKvDraftData, 0x1107);
