// VARIANT: initialising, clearing, copying, and the coercion between its types,
// with the home platform's ownership rules and result codes.
#include "com/OleAuto.h"
#include "com/OleAutoCopy.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>
#include <utility>

using kvcom::CopyBstr;
using kvcom::CopyInto;

namespace {

// Implements VARIANT lifetime and type conversion. Clearing and copying follow one ownership
// scheme: a variant without VT_BYREF owns its string, array or interface reference, while one with
// VT_BYREF merely points at storage owned elsewhere. Conversion resolves a by-reference source,
// reads the value into a Neutral, range-checks it and writes it out as the target type; interfaces
// are queried, and automation objects are first replaced by their value property. The result is
// built apart from the destination, which is cleared and overwritten once conversion has
// succeeded.
HRESULT SetText(VARIANT& v, const std::wstring& text) {
    v.bstrVal = SysAllocStringLen(text.c_str(), UINT(text.size()));
    if (!v.bstrVal) return E_OUTOFMEMORY;
    v.vt = VT_BSTR;
    return S_OK;
}

// Types that may stand alone, in an array or behind a pointer. VT_EMPTY, VT_NULL and VT_VARIANT
// are left out because IsValidVariantType allows each of them in some of those positions but not
// in others.
bool IsScalarType(VARTYPE base) {
    switch (base) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

// Splits the type into base and flags. VT_ARRAY | VT_I4 and VT_BYREF | VT_VARIANT pass; a bare
// VT_VARIANT, VT_BYREF | VT_EMPTY and any flag other than VT_ARRAY and VT_BYREF fail.
bool IsValidVariantType(VARTYPE vt) {
    const VARTYPE base = vt & VT_TYPEMASK;
    if ((vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0) return false;
    if (vt & (VT_ARRAY | VT_BYREF)) return IsScalarType(base) || base == VT_VARIANT;
    return base == VT_EMPTY || base == VT_NULL || IsScalarType(base);
}

} // namespace

// Overwrites without releasing, so it is meant for fresh storage or for a variant whose contents
// are already released or handed on.
void VariantInit(VARIANTARG* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    // Zeroes eight bytes of the union, so a narrower member written later leaves the remaining
    // bytes zero.
    v->llVal = 0;
}

// Releases what the variant owns and leaves it VT_EMPTY. The type must be set beforehand, since it
// decides what is freed.
HRESULT VariantClear(VARIANTARG* v) {
    if (!v) return E_INVALIDARG;
    if (!IsValidVariantType(v->vt)) return DISP_E_BADVARTYPE;
    if (!(v->vt & VT_BYREF)) {
        // The array flag is tested before the exact types: VT_ARRAY | VT_BSTR owns an array, not a
        // single string.
        if (v->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(v->parray);
            // The variant keeps its type and pointer when the array cannot be destroyed, so the
            // caller still holds it.
            if (FAILED(hr)) return hr;
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if (v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) {
            if (v->punkVal) v->punkVal->Release();
        }
    }
    VariantInit(v);
    return S_OK;
}

namespace kvcom {

// Duplicates strings and arrays, adds a reference for interfaces and copies a BYREF pointer as it
// is. The old contents of dest are not released, so callers pass a cleared or freshly initialised
// variant. The copy is built in a local, which leaves dest unchanged on failure.
HRESULT CopyInto(VARIANTARG* dest, const VARIANTARG* src) {
    VARIANT copy = *src;
    if (!(src->vt & VT_BYREF)) {
        if (src->vt & VT_ARRAY) {
            copy.parray = nullptr;
            HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
            if (FAILED(hr)) return hr;
        } else if (src->vt == VT_BSTR) {
            HRESULT hr = CopyBstr(src->bstrVal, &copy.bstrVal);
            if (FAILED(hr)) return hr;
        } else if (src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) {
            if (src->punkVal) src->punkVal->AddRef();
        }
    }
    *dest = copy;
    return S_OK;
}

} // namespace kvcom

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsValidVariantType(src->vt)) return DISP_E_BADVARTYPE;
    // Must come before the clear, which would otherwise destroy the very value to be copied.
    if (dest == src) return S_OK;
    // From here the old value is gone: if CopyInto then fails, dest stays VT_EMPTY.
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) return hr;
    return CopyInto(dest, src);
}

// --- Coercion ---------------------------------------------------------------
//
// A value is read from its source type into one of a few neutral forms (signed,
// unsigned, real, text, interface) and written from there into the target type,
// so that each type is handled once on each side.

namespace {

// kind tells which member holds the value: i, u, d or text. The others carry no meaning.
struct Neutral {
    enum Kind { Signed, Unsigned, Real, Text } kind = Signed;
    // Remembers that -1 came from a VT_BOOL, so ToUnsigned can tell it from an ordinary negative
    // number, which overflows.
    bool fromBool = false;
    LONGLONG i = 0;
    ULONGLONG u = 0;
    double d = 0;
    std::wstring text;
};

// The value of a scalar variant (not BYREF) as a neutral form.
HRESULT ReadNeutral(const VARIANT& v, Neutral& out) {
    switch (v.vt) {
    case VT_EMPTY:
        out.kind = Neutral::Signed;
        out.i = 0;
        return S_OK;
    case VT_I1:
        out.kind = Neutral::Signed;
        out.i = v.cVal;
        return S_OK;
    case VT_I2:
        out.kind = Neutral::Signed;
        out.i = v.iVal;
        return S_OK;
    case VT_I4:
        out.kind = Neutral::Signed;
        out.i = v.lVal;
        return S_OK;
    case VT_INT:
        out.kind = Neutral::Signed;
        out.i = v.intVal;
        return S_OK;
    case VT_I8:
        out.kind = Neutral::Signed;
        out.i = v.llVal;
        return S_OK;
    case VT_BOOL:
        out.kind = Neutral::Signed;
        // Any non-zero boolean becomes -1, the numeric value of VARIANT_TRUE.
        out.i = v.boolVal ? -1 : 0;
        out.fromBool = true;
        return S_OK;
    case VT_UI1:
        out.kind = Neutral::Unsigned;
        out.u = v.bVal;
        return S_OK;
    case VT_UI2:
        out.kind = Neutral::Unsigned;
        out.u = v.uiVal;
        return S_OK;
    case VT_UI4:
        out.kind = Neutral::Unsigned;
        out.u = v.ulVal;
        return S_OK;
    case VT_UINT:
        out.kind = Neutral::Unsigned;
        out.u = v.uintVal;
        return S_OK;
    case VT_UI8:
        out.kind = Neutral::Unsigned;
        out.u = ULONGLONG(v.llVal);
        return S_OK;
    case VT_R4:
        out.kind = Neutral::Real;
        out.d = v.fltVal;
        return S_OK;
    case VT_R8:
        out.kind = Neutral::Real;
        out.d = v.dblVal;
        return S_OK;
    case VT_DATE:
        out.kind = Neutral::Real;
        out.d = v.date;
        return S_OK;
    case VT_CY:
        out.kind = Neutral::Real;
        // Currency is a 64-bit count of ten-thousandths: a stored 12346 reads as 1.2346.
        out.d = double(v.llVal) / 10000.0;
        return S_OK;
    case VT_BSTR:
        out.kind = Neutral::Text;
        // The explicit length keeps embedded null characters; a null string reads as empty text.
        out.text.assign(v.bstrVal ? v.bstrVal : L"", SysStringLen(v.bstrVal));
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

std::wstring Trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::iswspace(s[b]))
        ++b;
    // The e > b test stops an all-blank string at an empty result instead of running below its
    // start.
    while (e > b && std::iswspace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
    size_t n = std::wcslen(b);
    if (a.size() != n) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::towlower(a[k]) != std::towlower(b[k])) return false;
    return true;
}

// Text to a number: whole numbers stay exact, anything else is read as a real;
// the words true and false only where a boolean is wanted. Parsing uses the C
// locale's decimal point, which is what the process runs with.
HRESULT ParseNumber(const std::wstring& raw, bool wordsToo, Neutral& out) {
    const std::wstring s = Trimmed(raw);
    if (s.empty()) return DISP_E_TYPEMISMATCH;
    if (wordsToo && EqualsNoCase(s, L"true")) {
        out.kind = Neutral::Signed;
        out.i = -1;
        return S_OK;
    }
    if (wordsToo && EqualsNoCase(s, L"false")) {
        out.kind = Neutral::Signed;
        out.i = 0;
        return S_OK;
    }
    wchar_t* end = nullptr;
    errno = 0;
    long long whole = std::wcstoll(s.c_str(), &end, 10);
    // The whole text must be consumed, so "12abc" and text with an embedded null fail here. An
    // integer too large for 64 bits sets errno and is retried as a real.
    if (end == s.c_str() + s.size() && errno == 0) {
        out.kind = Neutral::Signed;
        out.i = whole;
        return S_OK;
    }
    // Only plain decimal text: no hexadecimal, infinity or not-a-number spellings.
    if (s.find_first_of(L"xXnN") != std::wstring::npos) return DISP_E_TYPEMISMATCH;
    errno = 0;
    double real = std::wcstod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return DISP_E_TYPEMISMATCH;
    // ERANGE is also reported for underflow, so only an infinite result counts as overflow; a tiny
    // value such as 1e-400 is accepted.
    if (errno == ERANGE && std::isinf(real)) return DISP_E_OVERFLOW;
    out.kind = Neutral::Real;
    out.d = real;
    return S_OK;
}

// Reals round half to even when they become whole numbers.
HRESULT ToSigned(const Neutral& n, LONGLONG lo, LONGLONG hi, LONGLONG& out) {
    switch (n.kind) {
    case Neutral::Signed:
        if (n.i < lo || n.i > hi) return DISP_E_OVERFLOW;
        out = n.i;
        return S_OK;
    case Neutral::Unsigned:
        if (n.u > ULONGLONG(hi)) return DISP_E_OVERFLOW;
        out = LONGLONG(n.u);
        return S_OK;
    case Neutral::Real: {
        const double r = std::nearbyint(n.d);
        // The negated test also catches not-a-number, for which both comparisons are false. The
        // upper bound is exclusive because 2^63 does not fit a LONGLONG, and casting such a value
        // would be undefined.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return DISP_E_OVERFLOW;
        out = LONGLONG(r);
        if (out < lo || out > hi) return DISP_E_OVERFLOW;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToUnsigned(const Neutral& n, ULONGLONG hi, ULONGLONG& out) {
    switch (n.kind) {
    case Neutral::Signed:
        // True (all bits set) keeps all bits set in an unsigned type.
        if (n.fromBool && n.i == -1) {
            // For VT_UI1 true becomes 255, for VT_UI2 65535.
            out = hi;
            return S_OK;
        }
        if (n.i < 0 || ULONGLONG(n.i) > hi) return DISP_E_OVERFLOW;
        out = ULONGLONG(n.i);
        return S_OK;
    case Neutral::Unsigned:
        if (n.u > hi) return DISP_E_OVERFLOW;
        out = n.u;
        return S_OK;
    case Neutral::Real: {
        const double r = std::nearbyint(n.d);
        // -0.5 rounds to negative zero, which passes and gives 0; -0.6 rounds to -1 and overflows.
        if (!(r >= 0.0 && r < 18446744073709551616.0)) return DISP_E_OVERFLOW;
        out = ULONGLONG(r);
        if (out > hi) return DISP_E_OVERFLOW;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

double ToReal(const Neutral& n) {
    switch (n.kind) {
    case Neutral::Signed:
        return double(n.i);
    case Neutral::Unsigned:
        return double(n.u);
    default:
        return n.d;
    }
}

bool IsZero(const Neutral& n) {
    switch (n.kind) {
    case Neutral::Signed:
        return n.i == 0;
    case Neutral::Unsigned:
        return n.u == 0;
    default:
        return n.d == 0.0;
    }
}

// G drops trailing zeros and switches to an exponent for very large or small values. The digit
// count hides binary noise: the float 0.1 prints as 0.1 with 7 digits but as 0.100000001490116
// with 15.
std::wstring FormatReal(double d, int digits) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%.*G", digits, d);
    return buf;
}

// Writes a number (never text or an interface) into a variant of type vt.
HRESULT WriteNumber(const Neutral& n, VARTYPE vt, VARIANT& out) {
    VariantInit(&out);
    LONGLONG s = 0;
    ULONGLONG u = 0;
    HRESULT hr = S_OK;
    switch (vt) {
    case VT_EMPTY:
        return S_OK;
    case VT_I1:
        hr = ToSigned(n, SCHAR_MIN, SCHAR_MAX, s);
        out.cVal = CHAR(s);
        break;
    case VT_I2:
        hr = ToSigned(n, SHRT_MIN, SHRT_MAX, s);
        out.iVal = SHORT(s);
        break;
    case VT_I4:
        hr = ToSigned(n, INT32_MIN, INT32_MAX, s);
        out.lVal = LONG(s);
        break;
    case VT_INT:
        hr = ToSigned(n, INT_MIN, INT_MAX, s);
        out.intVal = INT(s);
        break;
    case VT_I8:
        hr = ToSigned(n, LLONG_MIN, LLONG_MAX, s);
        out.llVal = s;
        break;
    case VT_UI1:
        hr = ToUnsigned(n, UCHAR_MAX, u);
        out.bVal = BYTE(u);
        break;
    case VT_UI2:
        hr = ToUnsigned(n, USHRT_MAX, u);
        out.uiVal = USHORT(u);
        break;
    case VT_UI4:
        hr = ToUnsigned(n, UINT32_MAX, u);
        out.ulVal = ULONG(u);
        break;
    case VT_UINT:
        hr = ToUnsigned(n, UINT_MAX, u);
        out.uintVal = UINT(u);
        break;
    case VT_UI8:
        hr = ToUnsigned(n, ULLONG_MAX, u);
        out.llVal = LONGLONG(u);
        break;
    case VT_R8:
        out.dblVal = ToReal(n);
        break;
    case VT_DATE:
        out.date = ToReal(n);
        break;
    case VT_R4: {
        double d = ToReal(n);
        // Only finite values can overflow here; infinities and not-a-number carry over to the
        // float.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
        out.fltVal = FLOAT(d);
        break;
    }
    case VT_CY: {
        // Scales to ten-thousandths and rounds: 1.23456 becomes 12345.6, then 12346, which stands
        // for 1.2346.
        double scaled = std::nearbyint(ToReal(n) * 10000.0);
        if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) return DISP_E_OVERFLOW;
        out.llVal = LONGLONG(scaled);
        break;
    }
    case VT_BOOL:
        // The value is tested unrounded, so 0.4 is true although it would become 0 as an integer.
        out.boolVal = IsZero(n) ? VARIANT_FALSE : VARIANT_TRUE;
        break;
    case VT_BSTR:
        if (n.kind == Neutral::Signed) return SetText(out, std::to_wstring(n.i));
        if (n.kind == Neutral::Unsigned) return SetText(out, std::to_wstring(n.u));
        return SetText(out, FormatReal(n.d, 15));
    default:
        return DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr)) return hr;
    out.vt = vt;
    return S_OK;
}

// The value property (DISPID_VALUE) of an automation object.
HRESULT ReadValueProperty(IDispatch* object, VARIANT& out) {
    VariantInit(&out);
    if (!object) return DISP_E_TYPEMISMATCH;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                &out, nullptr, nullptr);
    if (FAILED(hr)) {
        VariantClear(&out);
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

HRESULT Coerce(VARIANT& result, const VARIANT& src, USHORT flags, VARTYPE vt, int depth);

HRESULT CoerceInterface(VARIANT& result, const VARIANT& src, VARTYPE vt) {
    VariantInit(&result);
    if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    // A null interface converts to a null of the requested type, without a query.
    if (!src.punkVal) {
        result.vt = vt;
        result.punkVal = nullptr;
        return S_OK;
    }
    void* found = nullptr;
    HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &found);
    if (FAILED(hr)) return hr;
    result.vt = vt;
    // The reference that QueryInterface added passes to the result, so there is no AddRef here.
    result.punkVal = static_cast<IUnknown*>(found);
    return S_OK;
}

// Builds a new value in result, whose old contents are ignored. src must already be free of
// VT_BYREF, and result shares no ownership with it.
HRESULT Coerce(VARIANT& result, const VARIANT& src, USHORT flags, VARTYPE vt, int depth) {
    VariantInit(&result);
    // Comes before the refusals below, so arrays, VT_NULL and VT_ERROR can still be copied to
    // their own type.
    if (src.vt == vt) return CopyInto(&result, &src);
    if (vt == VT_EMPTY) return S_OK;
    if ((vt & (VT_ARRAY | VT_BYREF)) || (src.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) return CoerceInterface(result, src, vt);
    if (src.vt == VT_NULL || vt == VT_NULL || vt == VT_ERROR || src.vt == VT_ERROR)
        return DISP_E_TYPEMISMATCH;

    if (src.vt == VT_DISPATCH) {
        // The value property may itself be an object, so Coerce recurses. Depths 0 to 4 each allow
        // one read, which ends a chain of objects that keep returning objects after five.
        if (depth > 4 || (flags & VARIANT_NOVALUEPROP)) return DISP_E_TYPEMISMATCH;
        VARIANT value;
        HRESULT hr = ReadValueProperty(src.pdispVal, value);
        if (FAILED(hr)) return hr;
        hr = Coerce(result, value, flags, vt, depth + 1);
        // The result holds its own copy or reference by now, so the intermediate value can go
        // whether or not the conversion worked.
        VariantClear(&value);
        return hr;
    }

    Neutral n;
    HRESULT hr = ReadNeutral(src, n);
    if (FAILED(hr)) return hr;
    if (n.kind == Neutral::Text) {
        if (vt == VT_BSTR) return CopyInto(&result, &src);
        hr = ParseNumber(n.text, vt == VT_BOOL, n);
        if (FAILED(hr)) return hr;
    }
    // These texts depend on the source type, which Neutral no longer shows: without them true
    // would print as -1, a float with 15 digits and an empty variant as 0.
    if (vt == VT_BSTR) {
        if (src.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL))
            return SetText(result, src.boolVal ? L"True" : L"False");
        if (src.vt == VT_R4) return SetText(result, FormatReal(src.fltVal, 7));
        if (src.vt == VT_EMPTY) return SetText(result, L"");
    }
    return WriteNumber(n, vt, result);
}

} // namespace

// Points from at the actual value, lets Coerce build the result and then replaces dest. If Coerce
// fails, dest keeps its old value.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsValidVariantType(src->vt)) return DISP_E_BADVARTYPE;
    if (!IsValidVariantType(vt)) return DISP_E_BADVARTYPE;

    // A BYREF source is read through its pointer; the target is never BYREF.
    VARIANT view;
    VariantInit(&view);
    const VARIANT* from = src;
    if (src->vt & VT_BYREF) {
        if (!src->byref) return E_INVALIDARG;
        const VARTYPE base = src->vt & ~VT_BYREF;
        if (base == VT_VARIANT) {
            from = src->pvarVal;
            // Just one level of indirection is followed.
            if (from->vt & VT_BYREF) return DISP_E_BADVARTYPE;
        } else {
            // view borrows the string, array or interface it is pointed at and takes no reference,
            // so it must never be cleared; Coerce makes its own copy.
            view.vt = base;
            if (base & VT_ARRAY) {
                view.parray = *src->pparray;
            } else {
                // Types of equal width share a case because the union keeps the bits: a VT_UI2 of
                // 65535 read through iVal is still 65535 in uiVal.
                switch (base) {
                case VT_I1:
                case VT_UI1:
                    view.bVal = *src->pbVal;
                    break;
                case VT_I2:
                case VT_UI2:
                    view.iVal = *src->piVal;
                    break;
                case VT_BOOL:
                    view.boolVal = *src->pboolVal;
                    break;
                case VT_R4:
                    view.fltVal = *src->pfltVal;
                    break;
                case VT_I4:
                case VT_UI4:
                case VT_INT:
                case VT_UINT:
                case VT_ERROR:
                    view.lVal = *src->plVal;
                    break;
                case VT_R8:
                case VT_DATE:
                    view.dblVal = *src->pdblVal;
                    break;
                case VT_I8:
                case VT_UI8:
                case VT_CY:
                    view.llVal = *static_cast<LONGLONG*>(src->byref);
                    break;
                case VT_BSTR:
                    view.bstrVal = *src->pbstrVal;
                    break;
                case VT_DISPATCH:
                case VT_UNKNOWN:
                    view.punkVal = *src->ppunkVal;
                    break;
                default:
                    return DISP_E_BADVARTYPE;
                }
            }
            from = &view;
        }
    }
    // Same type and not by reference: nothing to convert.
    if (src == dest && from == src && src->vt == vt) return S_OK;

    VARIANT result;
    HRESULT hr = Coerce(result, *from, flags, vt, 0);
    if (FAILED(hr)) return hr;
    // The source may be the destination (or what it points to), so it is cleared
    // only once the result is complete.
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        // dest could not be emptied, so the finished result has no owner and is released here.
        // Otherwise the plain assignment below hands its ownership to dest, and result must not be
        // cleared.
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}
