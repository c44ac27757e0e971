// COleDispatchDriver: calls an object's IDispatch with arguments described by a VTS_
// list, as a client of automation does. The driver holds one reference on the
// dispatch interface (released by ReleaseDispatch or the destructor when
// m_bAutoRelease is set).
//
// InvokeHelper reads the variable arguments by the list: VTS_I2, VTS_I4 and VTS_BOOL
// as int, VTS_R4 and VTS_R8 as double, VTS_BSTR as LPCOLESTR (the callee gets a BSTR copy, freed after the
// call), VTS_DISPATCH and VTS_UNKNOWN as pointers (no reference is added or taken), VTS_VARIANT as const
// VARIANT*, and by-reference kinds as pointers to the caller's storage. The result is
// stored in *pvRet as vtRet (a BSTR, IDispatch* or VARIANT result belongs to the
// caller). Failures are not thrown: they answer the HRESULT, leave *pvRet untouched
// and are kept for GetLastInvokeResult.
#pragma once

#include "mfc/CCmdTarget.h"

#include <cstdarg>

class COleDispatchDriver {
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
    COleDispatchDriver(const COleDispatchDriver& other);
    COleDispatchDriver& operator=(const COleDispatchDriver& other);
    virtual ~COleDispatchDriver();

    void AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
    LPDISPATCH DetachDispatch();
    void ReleaseDispatch();
    operator LPDISPATCH() const { return m_lpDispatch; }

    HRESULT InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet, const BYTE* paramInfo, ...);
    HRESULT InvokeHelperV(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet, const BYTE* paramInfo,
                          va_list args);
    HRESULT GetProperty(DISPID dispid, VARTYPE vtProp, void* pvProp) const;
    // vtProp is a VARTYPE; it is passed as UINT because va_start needs a last named
    // parameter that default argument promotion leaves as it is.
    HRESULT SetProperty(DISPID dispid, UINT vtProp, ...);
    HRESULT GetLastInvokeResult() const { return m_lastResult; }

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;

private:
    mutable HRESULT m_lastResult = S_OK;
};
