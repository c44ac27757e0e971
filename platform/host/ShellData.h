// Data interface of the shell ("Shell"): queried from the feature's definition. A
// shell hollows the body by one thickness, removes the faces of its first list, and
// gives the faces of its second list a thickness of their own (one value per face,
// by index). Faces are handed out only inside a selection access.
#pragma once

#include "host/HostCommon.h"

struct IKvShellData : IDispatch {
    virtual HRESULT GetThickness(double* thickness) = 0;
    virtual HRESULT PutThickness(double thickness) = 0;
    // A 32-bit option flag (nonzero is set).
    virtual HRESULT GetParam2(LONG* value) = 0;
    virtual HRESULT PutParam2(LONG value) = 0;
    // The removed faces: their count, then that many into caller storage (each with a
    // reference). Needs a selection access.
    virtual HRESULT GetFaceCount(LONG* count) = 0;
    virtual HRESULT GetFaces(LONG count, IDispatch** faces) = 0;
    // The faces with a thickness of their own, the same way.
    virtual HRESULT GetThicknessFaceCount(LONG* count) = 0;
    virtual HRESULT GetThicknessFaces(LONG count, IDispatch** faces) = 0;
    // The thickness of face index (from 0) of the second list.
    virtual HRESULT GetFaceThickness(LONG index, double* thickness) = 0;
    virtual HRESULT PutFaceThickness(LONG index, double thickness) = 0;
    virtual HRESULT AccessSelections(IDispatch* document, IDispatch* component, VARIANT_BOOL* granted) = 0;
    virtual HRESULT ReleaseSelectionAccess() = 0;
};
KV_HOST_IID(IKvShellData, 0x1300);
