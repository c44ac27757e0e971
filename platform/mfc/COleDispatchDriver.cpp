// Late-bound calls through IDispatch with VTS_ argument lists.
#include "mfc/COleDispatchDriver.h"

#include <cstdarg>
#include <cstring>
#include <vector>

COleDispatchDriver::COleDispatchDriver() = default;

// Takes over the caller's reference without an AddRef; with autoRelease FALSE the driver only
// borrows the pointer and does not release it.
COleDispatchDriver::COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

// The copy adds a reference of its own, so it releases automatically even when the source merely
// borrows its pointer.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(TRUE) {
    if (m_lpDispatch) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other) {
    if (this == &other) return *this;
    LPDISPATCH next = other.m_lpDispatch;
    // The new reference is taken before the old one is dropped: if both drivers hold the same
    // object, releasing first could destroy it.
    if (next) next->AddRef();
    ReleaseDispatch();
    m_lpDispatch = next;
    m_bAutoRelease = TRUE;
    return *this;
}

COleDispatchDriver::~COleDispatchDriver() {
    ReleaseDispatch();
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

// Hands over the pointer with its reference count unchanged, so a reference the driver owned is
// now the caller's to release.
LPDISPATCH COleDispatchDriver::DetachDispatch() {
    LPDISPATCH d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
}

void COleDispatchDriver::ReleaseDispatch() {
    // The member is cleared before Release runs, so code reached from the object's teardown finds
    // no stale pointer here, and a second ReleaseDispatch does nothing.
    LPDISPATCH d = DetachDispatch();
    if (d && m_bAutoRelease) d->Release();
}

namespace {
// Fills one argument from the variable list; the VARIANT does not own what it points at.
bool ReadArgument(BYTE vts, va_list* args, VARIANT& v) {
    VariantInit(&v);
    const VARTYPE vt = static_cast<VARTYPE>(vts & ~KV_VTS_BYREF);
    if (vts & KV_VTS_BYREF) {
        v.vt = static_cast<VARTYPE>(vt | VT_BYREF);
        v.byref = va_arg(*args, void*);
        return vt != VT_EMPTY;
    }
    v.vt = vt;
    switch (vt) {
    case VT_I2:
        // Default argument promotion passes short as int and float as double, so va_arg must name
        // the promoted type before the value is narrowed.
        v.iVal = static_cast<SHORT>(va_arg(*args, int));
        return true;
    case VT_I4:
        v.lVal = static_cast<LONG>(va_arg(*args, int));
        return true;
    case VT_BOOL:
        v.boolVal = va_arg(*args, int) ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case VT_R4:
        v.fltVal = static_cast<FLOAT>(va_arg(*args, double));
        return true;
    case VT_R8:
        v.dblVal = va_arg(*args, double);
        return true;
    case VT_ERROR:
        v.scode = static_cast<SCODE>(va_arg(*args, int));
        return true;
    case VT_BSTR: {
        // The caller passes plain text; the callee gets a real BSTR, freed after the call.
        LPCOLESTR text = va_arg(*args, LPCOLESTR);
        v.bstrVal = SysAllocString(text ? text : L"");
        return true;
    }
    case VT_DISPATCH:
        v.pdispVal = va_arg(*args, IDispatch*);
        return true;
    case VT_UNKNOWN:
        v.punkVal = va_arg(*args, IUnknown*);
        return true;
    case VT_VARIANT: {
        // Passed by reference to the caller's variant, which keeps its value.
        v.vt = VT_VARIANT | VT_BYREF;
        v.pvarVal = const_cast<VARIANT*>(va_arg(*args, const VARIANT*));
        return v.pvarVal != nullptr;
    }
    default:
        // An unknown kind has an unknown size, so the arguments after it could not be located;
        // InvokeHelperV stops reading at the first false.
        return false;
    }
}

// The BSTR copies ReadArgument made; nothing else in the arguments is owned.
void FreeCopies(std::vector<VARIANT>& arguments) {
    for (VARIANT& v : arguments) {
        // By-reference strings carry VT_BYREF in vt and do not match, so they stay the caller's.
        // Clearing an interface argument would drop a reference that was never taken.
        if (v.vt == VT_BSTR) VariantClear(&v);
    }
}

// Consumes the VARIANT that Invoke filled: it is either cleared or passed to the caller. If the
// callee answers VT_I2 5 and vtRet is VT_I4, it is converted and LONG 5 is written.
HRESULT StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
    if (vtRet == VT_EMPTY) {
        VariantClear(&result);
        return S_OK;
    }
    if (!pvRet) {
        VariantClear(&result);
        return S_OK;
    }
    if (vtRet == VT_VARIANT) {
        *static_cast<VARIANT*>(pvRet) = result; // handed over as it came
        return S_OK;
    }
    VARIANT converted;
    VariantInit(&converted);
    HRESULT hr = VariantChangeType(&converted, &result, 0, vtRet);
    VariantClear(&result);
    if (FAILED(hr)) return hr;
    switch (vtRet) {
    case VT_I2:
        *static_cast<SHORT*>(pvRet) = converted.iVal;
        break;
    case VT_I4:
        *static_cast<LONG*>(pvRet) = converted.lVal;
        break;
    case VT_BOOL:
        *static_cast<BOOL*>(pvRet) = converted.boolVal ? TRUE : FALSE;
        break;
    case VT_R4:
        *static_cast<FLOAT*>(pvRet) = converted.fltVal;
        break;
    case VT_R8:
        *static_cast<DOUBLE*>(pvRet) = converted.dblVal;
        break;
    // Returning here skips the VariantClear below, which would free the string just given to the
    // caller; the interface cases do likewise.
    case VT_BSTR:
        *static_cast<BSTR*>(pvRet) = converted.bstrVal;
        return S_OK;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(pvRet) = converted.pdispVal;
        return S_OK;
    case VT_UNKNOWN:
        *static_cast<IUnknown**>(pvRet) = converted.punkVal;
        return S_OK;
    default:
        VariantClear(&converted);
        return DISP_E_BADVARTYPE;
    }
    VariantClear(&converted);
    return S_OK;
}
} // namespace

HRESULT COleDispatchDriver::InvokeHelperV(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet,
                                          const BYTE* paramInfo, va_list args) {
    if (!m_lpDispatch) return m_lastResult = E_POINTER;
    const size_t count = paramInfo ? std::strlen(reinterpret_cast<const char*>(paramInfo)) : 0;
    std::vector<VARIANT> natural(count);
    // Reading through a copy leaves the caller's args where they were. It is also a true va_list
    // whose address can be passed, where a parameter may have decayed to a pointer.
    va_list local;
    va_copy(local, args);
    bool readable = true;
    for (size_t i = 0; i < count && readable; ++i)
        readable = ReadArgument(paramInfo[i], &local, natural[i]);
    va_end(local);
    if (!readable) {
        FreeCopies(natural);
        return m_lastResult = DISP_E_BADVARTYPE;
    }
    // DISPPARAMS holds the arguments last first.
    std::vector<VARIANT> reversed(natural.rbegin(), natural.rend());
    DISPID putId = DISPID_PROPERTYPUT;
    // params points into reversed, whose VARIANTs are plain copies of those in natural. Only
    // natural is freed, or each BSTR would be freed twice.
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(count), 0};
    // A property put marks its new value with DISPID_PROPERTYPUT. The value is passed last, so the
    // reversal makes it element 0, the one the single named id applies to: index, value becomes
    // value, index.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT argErr = 0;
    HRESULT hr = m_lpDispatch->Invoke(dispid, IID_NULL, 0, flags, &params,
                                      vtRet == VT_EMPTY ? nullptr : &result, &exception, &argErr);
    FreeCopies(natural);
    // The caller of Invoke frees the exception strings; unfilled ones are null, which
    // SysFreeString accepts.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(hr)) {
        VariantClear(&result);
        return m_lastResult = hr;
    }
    return m_lastResult = StoreResult(result, vtRet, pvRet);
}

HRESULT COleDispatchDriver::InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet,
                                         const BYTE* paramInfo, ...) {
    va_list args;
    va_start(args, paramInfo);
    const HRESULT hr = InvokeHelperV(dispid, flags, vtRet, pvRet, paramInfo, args);
    va_end(args);
    return hr;
}

HRESULT COleDispatchDriver::GetProperty(DISPID dispid, VARTYPE vtProp, void* pvProp) const {
    return const_cast<COleDispatchDriver*>(this)->InvokeHelper(dispid, DISPATCH_PROPERTYGET, vtProp, pvProp,
                                                               nullptr);
}

HRESULT COleDispatchDriver::SetProperty(DISPID dispid, UINT vtProp, ...) {
    // InvokeHelperV measures the list with strlen, so the one type byte needs a zero after it.
    const BYTE params[2] = {static_cast<BYTE>(vtProp), 0};
    va_list args;
    va_start(args, vtProp);
    const HRESULT hr = InvokeHelperV(dispid, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, args);
    va_end(args);
    return hr;
}
