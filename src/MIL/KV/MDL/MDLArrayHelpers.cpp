/*
 * Copies host safe arrays out into vectors and packs dispatch pointers into a new array. Both
 * readers ask ElementsOf first, which settles type and length from the array itself, and copy
 * while the data is held by SafeArrayAccessData. That hold is given back before
 * DestroyVariantArray runs, because a locked array cannot be destroyed.
 */
#include "MIL/KV/MDL/MDLArrayHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

// Elements of a one-dimensional array of the given type; -1 when it is not one.
LONG ElementsOf(SAFEARRAY* array, VARTYPE type, ULONG size) {
    VARTYPE vt = VT_EMPTY;
    if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetVartype(array, &vt) != S_OK) return -1;
    if (vt != type || SafeArrayGetElemsize(array) != size) return -1;
    // These starting bounds count as no elements should a bound call fail. Bounds 1 to 5 give 5.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    return high >= low ? high - low + 1 : 0;
}

} // namespace

std::vector<double> SafeArrayToDoubles(SAFEARRAY* array, int n) {
    const LONG length = ElementsOf(array, VT_R8, sizeof(double));
    // The minimum lets a -1 from ElementsOf or a negative n through to the test below, which
    // answers empty.
    const int count = std::min<LONG>(std::min(n, MDLMaxArrayDoubles), length);
    if (count < 1) return {};
    void* data = nullptr;
    if (SafeArrayAccessData(array, &data) != S_OK) return {};
    std::vector<double> values(static_cast<const double*>(data), static_cast<const double*>(data) + count);
    SafeArrayUnaccessData(array);
    return values;
}

std::vector<double> SafeArrayToDoublesAndDestroy(VARIANT* variant, int n) {
    if (!(V_VT(variant) & VT_ARRAY)) return {};
    std::vector<double> values = SafeArrayToDoubles(V_ARRAY(variant), n);
    DestroyVariantArray(variant);
    return values;
}

std::vector<LONG> SafeArrayToNewArray(VARIANT* variant, int& count) {
    count = 0;
    if (V_VT(variant) == VT_EMPTY || !(V_VT(variant) & VT_ARRAY)) return {};
    SAFEARRAY* array = V_ARRAY(variant);
    LONG length = ElementsOf(array, VT_I4, sizeof(LONG));
    // Unsigned elements have the same size and are copied bit for bit, so 4294967295 arrives as
    // -1.
    if (length < 0) length = ElementsOf(array, VT_UI4, sizeof(LONG));
    std::vector<LONG> values;
    void* data = nullptr;
    if (length > 0 && SafeArrayAccessData(array, &data) == S_OK) {
        values.resize(static_cast<size_t>(length));
        std::memcpy(values.data(), data, values.size() * sizeof(LONG));
        SafeArrayUnaccessData(array);
    }
    DestroyVariantArray(variant);
    count = static_cast<int>(values.size());
    return values;
}

VARIANT MakeDispatchArrayVariant(VARIANT* out, IDispatch* const* items, int n) {
    VariantInit(out);
    SAFEARRAYBOUND bound = {static_cast<ULONG>(n > 0 ? n : 0), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_DISPATCH, 1, &bound);
    if (!array) return *out;
    // Each put takes the array's own reference; the caller still owns the pointers in items.
    for (LONG i = 0; i < n; ++i)
        SafeArrayPutElement(array, &i, items[i]);
    V_VT(out) = VT_ARRAY | VT_DISPATCH;
    V_ARRAY(out) = array;
    return *out;
}

bool DestroyVariantArray(VARIANT* variant) {
    if (!(V_VT(variant) & VT_ARRAY) || !V_ARRAY(variant)) return true;
    HRESULT hr = SafeArrayDestroy(V_ARRAY(variant));
    if (hr == DISP_E_ARRAYISLOCKED) {
        SafeArrayUnlock(V_ARRAY(variant));
        hr = SafeArrayDestroy(V_ARRAY(variant));
    }
    if (hr != S_OK) return false;
    // The array is already gone, so the VARIANT is reset, not cleared, which would destroy it
    // twice.
    VariantInit(variant);
    return true;
}
