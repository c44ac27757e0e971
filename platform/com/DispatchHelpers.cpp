/*
 * Turns a plain argument list into an IDispatch call and, on the receiving side, a DISPPARAMS
 * entry back into a typed value. The makers build VARIANTs that own what they hold, KvInvoke
 * passes them on and clears them, and KvGetArg gives an implementer a converted copy of its own.
 */
#include "com/DispatchHelpers.h"

#include <algorithm>

HRESULT KvInvoke(IDispatch* target, DISPID id, WORD flags, std::vector<VARIANT> argsInOrder,
                 VARIANT* result) {
    std::reverse(argsInOrder.begin(), argsInOrder.end());
    HRESULT hr = E_POINTER;
    if (target) {
        // For a put, the arguments (index, value) become rgvarg {value, index} after the reversal.
        // Named arguments come first in rgvarg, so the single name belongs to the value.
        DISPID putId = DISPID_PROPERTYPUT;
        const bool isPut =
            (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0 && !argsInOrder.empty();
        DISPPARAMS params = {argsInOrder.empty() ? nullptr : argsInOrder.data(), isPut ? &putId : nullptr,
                             UINT(argsInOrder.size()), isPut ? 1u : 0u};
        EXCEPINFO excep = {};
        UINT argErr = 0;
        hr = target->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &excep, &argErr);
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrHelpFile);
    }
    // Runs for a null target too, since the arguments are taken over in either case.
    for (VARIANT& v : argsInOrder)
        VariantClear(&v);
    return hr;
}

namespace {

VARIANT Typed(VARTYPE vt) {
    VARIANT v;
    VariantInit(&v);
    v.vt = vt;
    return v;
}

} // namespace

VARIANT KvVariantLong(LONG value) {
    VARIANT v = Typed(VT_I4);
    v.lVal = value;
    return v;
}

VARIANT KvVariantDouble(double value) {
    VARIANT v = Typed(VT_R8);
    v.dblVal = value;
    return v;
}

VARIANT KvVariantBool(bool value) {
    VARIANT v = Typed(VT_BOOL);
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT KvVariantBstr(const wchar_t* text) {
    VARIANT v = Typed(VT_BSTR);
    v.bstrVal = SysAllocString(text);
    return v;
}

VARIANT KvVariantDispatch(IDispatch* object) {
    VARIANT v = Typed(VT_DISPATCH);
    if ((v.pdispVal = object)) object->AddRef();
    return v;
}

VARIANT KvVariantUnknown(IUnknown* object) {
    VARIANT v = Typed(VT_UNKNOWN);
    if ((v.punkVal = object)) object->AddRef();
    return v;
}

HRESULT KvGetArg(DISPPARAMS* params, UINT position, VARTYPE vt, VARIANT* out) {
    if (!params || !out) return E_INVALIDARG;
    VariantInit(out);
    if (position >= params->cArgs || !params->rgvarg) return DISP_E_PARAMNOTFOUND;
    // With three arguments, position 0 reads rgvarg[2] and position 2 reads rgvarg[0].
    return VariantChangeType(out, &params->rgvarg[params->cArgs - 1 - position], 0, vt);
}
