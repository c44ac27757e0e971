// BSTR, VARIANT and SAFEARRAY over the C++ heap, with the home platform's
// ownership rules and result codes.
#include "com/OleAuto.h"

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace {

// Counts of strings and arrays allocated and not yet freed. They change only after an allocation
// has succeeded or a block has been freed, and are atomic so that threads can allocate at the same
// time.
std::atomic<long> g_liveBstrs{0};
std::atomic<long> g_liveArrays{0};

// A BSTR points just past this header; the text is followed by a terminating zero
// that is not counted in the length. The header keeps the text 8-byte aligned.
struct BstrHeader {
    // Counts bytes, not characters, so SysStringLen has to divide by the size of OLECHAR.
    UINT byteLength;
    UINT reserved;
};

// Steps back from the text to its header. This holds only for pointers made by SysAllocStringLen;
// a null must be caught before the call, as the subtraction would turn it into a wild address.
BstrHeader* HeaderOf(BSTR text) {
    return reinterpret_cast<BstrHeader*>(text) - 1;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    // The longest text whose byte count, terminator included, still fits in a UINT. With a 4-byte
    // OLECHAR that is (4294967295 - 4) / 4 = 1073741822 characters.
    const size_t maxChars = (std::numeric_limits<UINT>::max() - sizeof(OLECHAR)) / sizeof(OLECHAR);
    if (length > maxChars) return nullptr;
    const size_t bytes = sizeof(BstrHeader) + (size_t(length) + 1) * sizeof(OLECHAR);
    auto* header = static_cast<BstrHeader*>(std::malloc(bytes));
    if (!header) return nullptr;
    header->byteLength = UINT(length * sizeof(OLECHAR));
    header->reserved = 0;
    BSTR chars = reinterpret_cast<BSTR>(header + 1);
    // Without a source text the caller gets a zero-filled string of the full length, to be filled
    // in afterwards.
    if (text)
        std::wmemcpy(chars, text, length);
    else
        std::wmemset(chars, 0, length);
    chars[length] = 0;
    ++g_liveBstrs;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    // Measures up to the first zero, so text with embedded zeros has to go through
    // SysAllocStringLen with its length.
    return SysAllocStringLen(text, UINT(std::wcslen(text)));
}

void SysFreeString(BSTR text) {
    if (!text) return;
    // The block handed out by malloc starts at the header, so that address is freed and not the
    // text's.
    std::free(HeaderOf(text));
    --g_liveBstrs;
}

UINT SysStringLen(BSTR text) {
    return text ? HeaderOf(text)->byteLength / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text) {
    return text ? HeaderOf(text)->byteLength : 0;
}

long KvLiveBstrCount() {
    return g_liveBstrs.load();
}

namespace {

// A copy with the same length (embedded zeros kept); a null BSTR copies as null.
HRESULT CopyBstr(BSTR text, BSTR* copy) {
    *copy = nullptr;
    if (!text) return S_OK;
    *copy = SysAllocStringLen(text, SysStringLen(text));
    return *copy ? S_OK : E_OUTOFMEMORY;
}

// Expects v to be initialised. The type is set last, so when memory runs out v still reads as
// empty and a later VariantClear has nothing to free.
HRESULT SetText(VARIANT& v, const std::wstring& text) {
    v.bstrVal = SysAllocStringLen(text.c_str(), UINT(text.size()));
    if (!v.bstrVal) return E_OUTOFMEMORY;
    v.vt = VT_BSTR;
    return S_OK;
}

} // namespace

// ---------------------------------------------------------------------------
// VARIANT

namespace {

// The types that can stand alone, in an array or behind a pointer. VT_EMPTY, VT_NULL and
// VT_VARIANT are left out because IsValidVariantType treats them differently with and without
// flags.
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

// Rejects unknown flag bits first, then checks the base type. VT_VARIANT is valid only with
// VT_ARRAY or VT_BYREF, since a variant does not hold another directly; VT_EMPTY and VT_NULL are
// valid only without these flags, as they have no value to point to.
bool IsValidVariantType(VARTYPE vt) {
    const VARTYPE base = vt & VT_TYPEMASK;
    if ((vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0) return false;
    if (vt & (VT_ARRAY | VT_BYREF)) return IsScalarType(base) || base == VT_VARIANT;
    return base == VT_EMPTY || base == VT_NULL || IsScalarType(base);
}

} // namespace

void VariantInit(VARIANTARG* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->wReserved1 = v->wReserved2 = v->wReserved3 = 0;
    // Zeroing the widest integer member also makes the pointer members that share its storage read
    // as null.
    v->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* v) {
    if (!v) return E_INVALIDARG;
    if (!IsValidVariantType(v->vt)) return DISP_E_BADVARTYPE;
    // A BYREF variant only borrows what it points to, so it is reset without releasing anything.
    if (!(v->vt & VT_BYREF)) {
        if (v->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(v->parray);
            // A locked array cannot be destroyed. The variant is then left as it was and still
            // owns the array.
            if (FAILED(hr)) return hr;
        } else if (v->vt == VT_BSTR) {
            SysFreeString(v->bstrVal);
        } else if (v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) {
            // Both interface types are released through punkVal, which shares its storage with
            // pdispVal.
            if (v->punkVal) v->punkVal->Release();
        }
    }
    VariantInit(v);
    return S_OK;
}

namespace {

// Copies src into dest, which holds nothing that needs releasing.
HRESULT CopyInto(VARIANTARG* dest, const VARIANTARG* src) {
    // Starts from a bitwise copy and then replaces what the source owns with a duplicate or an
    // added reference. dest is written only at the end, so a failure leaves it unchanged. A BYREF
    // source is copied as the bare pointer, and both variants then refer to the same storage.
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

} // namespace

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsValidVariantType(src->vt)) return DISP_E_BADVARTYPE;
    // Clearing dest first would destroy the value that is about to be copied.
    if (dest == src) return S_OK;
    // The old value goes before the copy is made, so if the copy then fails dest is left empty,
    // not with its former content.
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

// Only the field that matches kind holds the value: i for Signed, u for Unsigned, d for Real, text
// for Text. fromBool marks a Signed value that came from VT_BOOL, which ToUnsigned needs to tell
// True from an ordinary -1.
struct Neutral {
    enum Kind { Signed, Unsigned, Real, Text } kind = Signed;
    bool fromBool = false;
    LONGLONG i = 0;
    ULONGLONG u = 0;
    double d = 0;
    std::wstring text;
};

// The value of a scalar variant (not BYREF) as a neutral form.
HRESULT ReadNeutral(const VARIANT& v, Neutral& out) {
    switch (v.vt) {
    // An empty variant counts as the number 0; VT_NULL has no case here and ends as a type
    // mismatch.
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
        // Any nonzero boolVal becomes -1, so a boolean stored as 1 converts just like
        // VARIANT_TRUE.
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
        // The unsigned 64-bit value shares the signed field. The cast keeps the bits, so values
        // above LLONG_MAX come out right.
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
        // Currency is an integer in ten-thousandths: a stored 12345 reads as 1.2345.
        out.d = double(v.llVal) / 10000.0;
        return S_OK;
    case VT_BSTR:
        out.kind = Neutral::Text;
        // Uses the stored length and not the first zero, so embedded zeros survive; a null BSTR
        // reads as empty text.
        out.text.assign(v.bstrVal ? v.bstrVal : L"", SysStringLen(v.bstrVal));
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Moves both ends inwards past white space. For text that is all blank the two ends meet and the
// result is empty, which ParseNumber refuses.
std::wstring Trimmed(const std::wstring& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::iswspace(s[b]))
        ++b;
    while (e > b && std::iswspace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The lengths are compared first, so the loop can index both texts up to n.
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
    // Blanks on both sides are allowed, but a text with nothing else is a type mismatch and not
    // zero.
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
    // Accepted only if the whole text was used and it fits 64 bits. "1.5" stops at the point and
    // "99999999999999999999" sets ERANGE, so both go on to be read as reals.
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
    // ERANGE also reports underflow. Only an infinite result is an overflow; a tiny number is kept
    // as the small value or zero that wcstod gave.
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
        // Compared as unsigned, since a value above LLONG_MAX would turn negative if it were cast
        // first.
        if (n.u > ULONGLONG(hi)) return DISP_E_OVERFLOW;
        out = LONGLONG(n.u);
        return S_OK;
    case Neutral::Real: {
        // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        const double r = std::nearbyint(n.d);
        // The limits are -2^63 and 2^63, which a double holds exactly; LLONG_MAX itself would
        // round up to 2^63, so the upper test is strict. The test is negated so that not-a-number,
        // which fails every comparison, also ends as overflow. It must come before the cast, which
        // is undefined outside the range.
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
        // The upper limit is 2^64. A value such as -0.4 passes, because it rounds to negative
        // zero, which compares equal to 0, while -0.6 rounds to -1 and overflows.
        if (!(r >= 0.0 && r < 18446744073709551616.0)) return DISP_E_OVERFLOW;
        out = ULONGLONG(r);
        if (out > hi) return DISP_E_OVERFLOW;
        return S_OK;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Integers beyond 2^53 may lose their low digits here. Coerce parses text before any call, so the
// default case stands for Real.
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

// %G drops trailing zeros and switches to an exponent for large or very small values: with 15
// digits 0.5 gives "0.5" and 1e20 gives "1E+20".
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
        // Only a finite value that is too large counts as overflow; infinity and not-a-number pass
        // on as the float of the same kind.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
        out.fltVal = FLOAT(d);
        break;
    }
    case VT_CY: {
        // Rounded to the nearest ten-thousandth: 1.23456 becomes 12345.6 and is stored as 12346,
        // that is 1.2346. The range is tested after scaling, as that is the number to be stored.
        double scaled = std::nearbyint(ToReal(n) * 10000.0);
        if (!(scaled >= -9.2233720368547758e18 && scaled < 9.2233720368547758e18)) return DISP_E_OVERFLOW;
        out.llVal = LONGLONG(scaled);
        break;
    }
    case VT_BOOL:
        // Any value other than zero is True, so 0.5 is True as well; it is not rounded first.
        out.boolVal = IsZero(n) ? VARIANT_FALSE : VARIANT_TRUE;
        break;
    case VT_BSTR:
        // Whole numbers are written from their integer form, so all digits of a 64-bit value
        // appear where FormatReal would round to 15.
        if (n.kind == Neutral::Signed) return SetText(out, std::to_wstring(n.i));
        if (n.kind == Neutral::Unsigned) return SetText(out, std::to_wstring(n.u));
        return SetText(out, FormatReal(n.d, 15));
    default:
        return DISP_E_TYPEMISMATCH;
    }
    // Shared exit of the cases that break out of the switch; the ones with a range check inside
    // return on their own.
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
        // The object may have stored something before it failed, so out is cleared here.
        VariantClear(&out);
        return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

HRESULT Coerce(VARIANT& result, const VARIANT& src, USHORT flags, VARTYPE vt, int depth);

// Converts between the two interface types; a number or text never becomes an object. A null
// pointer stays null and just takes the new type.
HRESULT CoerceInterface(VARIANT& result, const VARIANT& src, VARTYPE vt) {
    VariantInit(&result);
    if (src.vt != VT_DISPATCH && src.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    if (!src.punkVal) {
        result.vt = vt;
        result.punkVal = nullptr;
        return S_OK;
    }
    void* found = nullptr;
    // QueryInterface is needed even for VT_UNKNOWN, and the reference it adds is the one result
    // owns, so no AddRef follows.
    HRESULT hr = src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &found);
    if (FAILED(hr)) return hr;
    result.vt = vt;
    result.punkVal = static_cast<IUnknown*>(found);
    return S_OK;
}

// Builds the converted value in result, which stays empty on failure; src is never changed. The
// order of the tests matters: same type, then the special types, then objects by way of their
// value, and numbers and text last.
HRESULT Coerce(VARIANT& result, const VARIANT& src, USHORT flags, VARTYPE vt, int depth) {
    VariantInit(&result);
    // This comes before the refusals below, so that arrays, VT_NULL and VT_ERROR can still be
    // copied to their own type.
    if (src.vt == vt) return CopyInto(&result, &src);
    if (vt == VT_EMPTY) return S_OK;
    // Elements are not converted one by one: an array of VT_I4 does not become an array of VT_R8.
    if ((vt & (VT_ARRAY | VT_BYREF)) || (src.vt & VT_ARRAY)) return DISP_E_TYPEMISMATCH;
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) return CoerceInterface(result, src, vt);
    if (src.vt == VT_NULL || vt == VT_NULL || vt == VT_ERROR || src.vt == VT_ERROR)
        return DISP_E_TYPEMISMATCH;

    if (src.vt == VT_DISPATCH) {
        // Ends a chain of objects whose value is again an object, or the object itself. The depth
        // starts at 0, so five values in a row are read and a sixth object is refused.
        if (depth > 4 || (flags & VARIANT_NOVALUEPROP)) return DISP_E_TYPEMISMATCH;
        VARIANT value;
        HRESULT hr = ReadValueProperty(src.pdispVal, value);
        if (FAILED(hr)) return hr;
        hr = Coerce(result, value, flags, vt, depth + 1);
        // The property value is ours and is cleared whether or not the inner conversion worked;
        // result holds its own copy.
        VariantClear(&value);
        return hr;
    }

    Neutral n;
    HRESULT hr = ReadNeutral(src, n);
    if (FAILED(hr)) return hr;
    if (n.kind == Neutral::Text) {
        if (vt == VT_BSTR) return CopyInto(&result, &src);
        // Replaces the Text form in n by the parsed number. The words true and false are accepted
        // only for a boolean target, so "true" to VT_I4 is a type mismatch.
        hr = ParseNumber(n.text, vt == VT_BOOL, n);
        if (FAILED(hr)) return hr;
    }
    if (vt == VT_BSTR) {
        // Without the flag a True goes on to WriteNumber and becomes "-1".
        if (src.vt == VT_BOOL && (flags & VARIANT_ALPHABOOL))
            return SetText(result, src.boolVal ? L"True" : L"False");
        // A float carries about seven digits. With 15, a stored 0.1 would show as
        // 0.100000001490116.
        if (src.vt == VT_R4) return SetText(result, FormatReal(src.fltVal, 7));
        // Without this case the empty value, read as 0, would be written as "0".
        if (src.vt == VT_EMPTY) return SetText(result, L"");
    }
    return WriteNumber(n, vt, result);
}

} // namespace

// Converts src to vt and stores it in dest, which may be the same variant. The result is built
// aside and dest is replaced last, so a failed conversion leaves dest with its former value.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsValidVariantType(src->vt)) return DISP_E_BADVARTYPE;
    if (!IsValidVariantType(vt)) return DISP_E_BADVARTYPE;

    // A BYREF source is read through its pointer; the target is never BYREF.
    VARIANT view;
    // The view holds a borrowed value: strings, arrays and objects still belong to whoever owns
    // the storage behind byref. For that reason it is never cleared.
    VariantInit(&view);
    const VARIANT* from = src;
    if (src->vt & VT_BYREF) {
        if (!src->byref) return E_INVALIDARG;
        const VARTYPE base = src->vt & ~VT_BYREF;
        if (base == VT_VARIANT) {
            from = src->pvarVal;
            // Just one level is followed, so a reference to a variant that is itself a reference
            // is refused.
            if (from->vt & VT_BYREF) return DISP_E_BADVARTYPE;
        } else {
            view.vt = base;
            if (base & VT_ARRAY) {
                // Only the array pointer is borrowed here; Coerce makes the deep copy when the
                // target is the same array type.
                view.parray = *src->pparray;
            } else {
                // Types of equal width share a read. The bits are copied unchanged and view.vt
                // tells Coerce how to take them: the byte 0xFF is -1 for VT_I1 and 255 for VT_UI1.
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

    // Not initialised here because Coerce does that first, and on failure there is nothing in it
    // to release.
    VARIANT result;
    HRESULT hr = Coerce(result, *from, flags, vt, 0);
    if (FAILED(hr)) return hr;
    // The source may be the destination (or what it points to), so it is cleared
    // only once the result is complete.
    hr = VariantClear(dest);
    if (FAILED(hr)) {
        // dest can refuse to be cleared, for instance when it holds a locked array; the finished
        // result then has no owner and is released here.
        VariantClear(&result);
        return hr;
    }
    *dest = result;
    return S_OK;
}

// ---------------------------------------------------------------------------
// SAFEARRAY

namespace {

// Bytes per element, with 0 for a type that cannot be stored in an array. AllocateDescriptor
// relies on that 0 to refuse it.
ULONG ElementSize(VARTYPE vt) {
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_I8:
    case VT_UI8:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return sizeof(IUnknown*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

// Describes the element type to readers of the descriptor. The functions here decide by kvVarType
// instead, so the two must agree.
USHORT FeaturesFor(VARTYPE vt) {
    switch (vt) {
    case VT_BSTR:
        return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_DISPATCH:
        return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN:
        return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_VARIANT:
        return FADF_HAVEVARTYPE | FADF_VARIANT;
    default:
        return FADF_HAVEVARTYPE;
    }
}

// Multiplies the dimensions and fails if the count, or the count times cb bytes, would not fit in
// size_t.
bool ElementCount(UINT cDims, const SAFEARRAYBOUND* bounds, size_t cb, size_t& count) {
    count = 1;
    for (UINT d = 0; d < cDims; ++d) {
        size_t n = bounds[d].cElements;
        // Divides before multiplying, because a wrapped product could look small and lead to a
        // short buffer. An empty dimension skips the division and makes the count 0.
        if (n != 0 && count > std::numeric_limits<size_t>::max() / n) return false;
        count *= n;
    }
    return count <= std::numeric_limits<size_t>::max() / (cb ? cb : 1);
}

// Needs no overflow test, since AllocateDescriptor checked the same product. One empty dimension
// makes the total 0.
size_t TotalElements(const SAFEARRAY* a) {
    size_t count = 1;
    for (UINT d = 0; d < a->cDims; ++d)
        count *= a->rgsabound[d].cElements;
    return count;
}

SAFEARRAY* AllocateDescriptor(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds) {
    const ULONG cb = ElementSize(vt);
    // The dimension count is stored in a USHORT, hence the limit of 0xFFFF.
    if (!cb || cDims == 0 || cDims > 0xFFFF || !bounds) return nullptr;
    size_t count = 0;
    if (!ElementCount(cDims, bounds, cb, count)) return nullptr;
    // The structure already contains one bound, so only the others are added: an array of three
    // dimensions gets room for two more.
    const size_t headerBytes = sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    auto* a = static_cast<SAFEARRAY*>(std::calloc(1, headerBytes));
    if (!a) return nullptr;
    a->cDims = USHORT(cDims);
    a->fFeatures = FeaturesFor(vt);
    a->cbElements = cb;
    a->cLocks = 0;
    // Copying and releasing pick their method from this field, so it must match what the elements
    // hold.
    a->kvVarType = vt;
    for (UINT d = 0; d < cDims; ++d)
        a->rgsabound[d] = bounds[d];
    // Zeroed storage is a valid empty value for every element type.
    a->pvData = std::calloc(count ? count : 1, cb);
    // At least one element is requested even for an empty array, so a null here means that memory
    // ran out.
    if (!a->pvData) {
        std::free(a);
        return nullptr;
    }
    ++g_liveArrays;
    return a;
}

// Leaves each owning slot null or empty but keeps the storage. A slot is set to null before its
// object is released, so code that runs during Release does not find the dying pointer in the
// array.
void ReleaseElements(SAFEARRAY* a) {
    const size_t count = TotalElements(a);
    switch (a->kvVarType) {
    case VT_BSTR: {
        auto* p = static_cast<BSTR*>(a->pvData);
        for (size_t k = 0; k < count; ++k)
            SysFreeString(std::exchange(p[k], nullptr));
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* p = static_cast<IUnknown**>(a->pvData);
        for (size_t k = 0; k < count; ++k)
            if (IUnknown* u = std::exchange(p[k], nullptr)) u->Release();
        break;
    }
    case VT_VARIANT: {
        auto* p = static_cast<VARIANT*>(a->pvData);
        for (size_t k = 0; k < count; ++k)
            VariantClear(&p[k]);
        break;
    }
    default:
        break;
    }
}

// Address of the element at the given indices (leftmost dimension first, and the
// leftmost index varies fastest in memory), or null if any index is out of range.
void* ElementAt(SAFEARRAY* a, const LONG* indices) {
    // With dimensions of 3 and 4 elements and lower bounds of 0, the indices (1, 2) give 1 + 2 * 3
    // = 7: the stride grows by the size of each dimension already passed.
    size_t offset = 0, stride = 1;
    for (UINT d = 0; d < a->cDims; ++d) {
        const SAFEARRAYBOUND& b = a->rgsabound[d];
        // Calculated in 64 bits, as an index near LONG_MAX less a negative lower bound would
        // overflow a LONG.
        const long long rel = (long long)indices[d] - b.lLbound;
        if (rel < 0 || rel >= (long long)b.cElements) return nullptr;
        offset += size_t(rel) * stride;
        stride *= b.cElements;
    }
    return static_cast<BYTE*>(a->pvData) + offset * a->cbElements;
}

} // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* bounds) {
    return AllocateDescriptor(vt, cDims, bounds);
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
    SAFEARRAYBOUND bound = {elements, lowerBound};
    return AllocateDescriptor(vt, 1, &bound);
}

// Destroying null succeeds. A locked array is refused untouched, because somebody may still hold
// the pointer from SafeArrayAccessData.
HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    // Has to come first, as it reads the elements and bounds that the next two lines free.
    ReleaseElements(array);
    std::free(array->pvData);
    std::free(array);
    --g_liveArrays;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
    if (!copy) return E_INVALIDARG;
    *copy = nullptr;
    if (!source) return S_OK;
    // Takes over the element type and the bounds, lower bounds included, but not the locks: the
    // copy starts unlocked.
    SAFEARRAY* out = AllocateDescriptor(source->kvVarType, source->cDims, source->rgsabound);
    if (!out) return E_OUTOFMEMORY;
    const size_t count = TotalElements(source);
    switch (source->kvVarType) {
    case VT_BSTR: {
        auto* from = static_cast<BSTR*>(source->pvData);
        auto* to = static_cast<BSTR*>(out->pvData);
        for (size_t k = 0; k < count; ++k) {
            if (FAILED(CopyBstr(from[k], &to[k]))) {
                // The slots not reached yet are still zero, so the partial copy can be destroyed
                // like a complete one.
                SafeArrayDestroy(out);
                return E_OUTOFMEMORY;
            }
        }
        break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* from = static_cast<IUnknown**>(source->pvData);
        auto* to = static_cast<IUnknown**>(out->pvData);
        // Objects are shared, not duplicated: both arrays hold a reference to the same ones.
        for (size_t k = 0; k < count; ++k)
            if ((to[k] = from[k])) to[k]->AddRef();
        break;
    }
    case VT_VARIANT: {
        auto* from = static_cast<VARIANT*>(source->pvData);
        auto* to = static_cast<VARIANT*>(out->pvData);
        for (size_t k = 0; k < count; ++k) {
            // VariantCopy clears its target first, which works because a zeroed slot is a valid
            // VT_EMPTY.
            HRESULT hr = VariantCopy(&to[k], &from[k]);
            if (FAILED(hr)) {
                SafeArrayDestroy(out);
                return hr;
            }
        }
        break;
    }
    default:
        std::memcpy(out->pvData, source->pvData, count * source->cbElements);
        break;
    }
    *copy = out;
    return S_OK;
}

// Stores a copy that the caller owns: a new string, an added reference or a deep variant copy. For
// strings and interfaces the old content of value is overwritten without being released.
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value) {
    if (!array || !indices || !value) return E_INVALIDARG;
    void* cell = ElementAt(array, indices);
    if (!cell) return DISP_E_BADINDEX;
    switch (array->kvVarType) {
    case VT_BSTR:
        return CopyBstr(*static_cast<BSTR*>(cell), static_cast<BSTR*>(value));
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        IUnknown* p = *static_cast<IUnknown**>(cell);
        if (p) p->AddRef();
        *static_cast<IUnknown**>(value) = p;
        return S_OK;
    }
    case VT_VARIANT: {
        // The caller's VARIANT is taken as uninitialised, as on the home platform.
        auto* out = static_cast<VARIANT*>(value);
        VariantInit(out);
        return CopyInto(out, static_cast<VARIANT*>(cell));
    }
    default:
        std::memcpy(value, cell, array->cbElements);
        return S_OK;
    }
}

// Interface and BSTR elements are passed as the pointer itself, everything else
// as a pointer to the value.
HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value) {
    if (!array || !indices) return E_INVALIDARG;
    void* cell = ElementAt(array, indices);
    if (!cell) return DISP_E_BADINDEX;
    switch (array->kvVarType) {
    case VT_BSTR: {
        BSTR copy = nullptr;
        // The new string is made before the old one is freed. A failure keeps the old element, and
        // putting an element's own string back into its slot works.
        HRESULT hr = CopyBstr(static_cast<BSTR>(value), &copy);
        if (FAILED(hr)) return hr;
        SysFreeString(std::exchange(*static_cast<BSTR*>(cell), copy));
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* p = static_cast<IUnknown*>(value);
        // The reference is added before the old one is released; if both are the same object, the
        // other order could destroy it in between.
        if (p) p->AddRef();
        if (IUnknown* old = std::exchange(*static_cast<IUnknown**>(cell), p)) old->Release();
        return S_OK;
    }
    case VT_VARIANT:
        if (!value) return E_INVALIDARG;
        return VariantCopy(static_cast<VARIANT*>(cell), static_cast<VARIANT*>(value));
    default:
        if (!value) return E_INVALIDARG;
        std::memcpy(cell, value, array->cbElements);
        return S_OK;
    }
}

// Locks are only counted and do not keep anyone from the data. Their effect is that
// SafeArrayDestroy refuses while the count is above zero, so each lock needs its unlock.
HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (!array) return E_INVALIDARG;
    if (array->cLocks >= 0xFFFF) return E_UNEXPECTED;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
    if (!array) return E_INVALIDARG;
    if (array->cLocks == 0) return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

// Gives direct access to the elements and leaves the array locked; SafeArrayUnaccessData must
// follow. On failure no lock is held and data is not written.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array || !data) return E_INVALIDARG;
    HRESULT hr = SafeArrayLock(array);
    if (FAILED(hr)) return hr;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    return SafeArrayUnlock(array);
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound) return E_INVALIDARG;
    // Dimensions are numbered from 1 here, while rgsabound is indexed from 0.
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    *bound = array->rgsabound[dimension - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound) return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    // The upper bound is inclusive: lower bound 1 with 5 elements gives 5. An empty dimension
    // gives one less than its lower bound, so a loop from lower to upper bound runs zero times.
    const SAFEARRAYBOUND& b = array->rgsabound[dimension - 1];
    *bound = LONG(b.lLbound + LONGLONG(b.cElements) - 1);
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) {
    return array ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* array) {
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
    if (!array || !vt) return E_INVALIDARG;
    *vt = array->kvVarType;
    return S_OK;
}

long KvLiveSafeArrayCount() {
    return g_liveArrays.load();
}
