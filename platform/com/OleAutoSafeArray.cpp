// SAFEARRAY over the C heap: descriptors, element ownership by type, and a live
// count for leak checks.
#include "com/OleAuto.h"
#include "com/OleAutoCopy.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

using kvcom::CopyBstr;
using kvcom::CopyInto;

namespace {

// Builds typed, multi-dimensional arrays on the C heap and owns what their elements hold. Both
// create functions go through AllocateDescriptor, which makes a descriptor and a separate zeroed
// data block. From then on kvVarType decides how elements are copied, stored and released: strings
// are duplicated, interface pointers are counted, VARIANTs go through the VARIANT functions and
// other types are copied as bytes. Element reads and writes find their cell through ElementAt and
// ignore the lock count, which only holds off SafeArrayDestroy. This counter follows descriptors
// from creation to destruction.
std::atomic<long> g_liveArrays{0};

// Returns 0 for a type that cannot be an element, including a type combined with VT_ARRAY or
// VT_BYREF; AllocateDescriptor takes that as a refusal.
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

// The flags only describe the element type to readers of the descriptor. Copying and releasing
// here switch on kvVarType instead, so a new owning type needs a case in those switches too.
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

// Multiplies the dimension sizes, testing by division before each step so that the product cannot
// wrap. A dimension of zero elements is allowed and makes the count 0.
bool ElementCount(UINT cDims, const SAFEARRAYBOUND* bounds, size_t cb, size_t& count) {
    count = 1;
    for (UINT d = 0; d < cDims; ++d) {
        size_t n = bounds[d].cElements;
        if (n != 0 && count > std::numeric_limits<size_t>::max() / n) return false;
        count *= n;
    }
    // The byte size must fit as well, since ElementAt and SafeArrayCopy multiply by the element
    // size without checking.
    return count <= std::numeric_limits<size_t>::max() / (cb ? cb : 1);
}

// Needs no overflow test because ElementCount accepted the same bounds at creation; changing
// rgsabound afterwards would break that.
size_t TotalElements(const SAFEARRAY* a) {
    size_t count = 1;
    for (UINT d = 0; d < a->cDims; ++d)
        count *= a->rgsabound[d].cElements;
    return count;
}

SAFEARRAY* AllocateDescriptor(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds) {
    const ULONG cb = ElementSize(vt);
    // cDims is stored in a USHORT, so a larger value would be cut short. Refusing zero also keeps
    // cDims - 1 below from wrapping.
    if (!cb || cDims == 0 || cDims > 0xFFFF || !bounds) return nullptr;
    size_t count = 0;
    if (!ElementCount(cDims, bounds, cb, count)) return nullptr;
    // SAFEARRAY already contains one bound, so only the others are added: three dimensions need
    // room for two more.
    const size_t headerBytes = sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    auto* a = static_cast<SAFEARRAY*>(std::calloc(1, headerBytes));
    if (!a) return nullptr;
    a->cDims = USHORT(cDims);
    a->fFeatures = FeaturesFor(vt);
    a->cbElements = cb;
    a->cLocks = 0;
    a->kvVarType = vt;
    for (UINT d = 0; d < cDims; ++d)
        a->rgsabound[d] = bounds[d];
    // Zeroed storage is a valid empty value for every element type.
    a->pvData = std::calloc(count ? count : 1, cb);
    // An array with no elements still gets room for one, because calloc may return null for a zero
    // size and that would look like a failed allocation here.
    if (!a->pvData) {
        std::free(a);
        return nullptr;
    }
    ++g_liveArrays;
    return a;
}

// Releases what the elements own but keeps the data block. String and pointer cells are set to
// null before their old value is let go, so no cell is left pointing at something already
// released.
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
    // With bounds of 3 elements from 0 and 4 elements from 1, indices {2, 3} give 2 * 1 + 2 * 3 =
    // element 8, which is byte 32 for 4-byte elements.
    size_t offset = 0, stride = 1;
    for (UINT d = 0; d < a->cDims; ++d) {
        const SAFEARRAYBOUND& b = a->rgsabound[d];
        // Widened before subtracting, as an index of 2147483647 with a lower bound of -1 would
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

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array) return S_OK;
    // A locked array is refused before anything is released, so it stays whole and the caller can
    // unlock it and try again.
    if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
    ReleaseElements(array);
    std::free(array->pvData);
    std::free(array);
    --g_liveArrays;
    return S_OK;
}

// Makes a deep copy with the same type and bounds. The copy starts with no locks, whatever the
// source has, and *copy stays null on failure. A null source succeeds with a null copy.
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
    if (!copy) return E_INVALIDARG;
    *copy = nullptr;
    if (!source) return S_OK;
    SAFEARRAY* out = AllocateDescriptor(source->kvVarType, source->cDims, source->rgsabound);
    if (!out) return E_OUTOFMEMORY;
    const size_t count = TotalElements(source);
    switch (source->kvVarType) {
    case VT_BSTR: {
        auto* from = static_cast<BSTR*>(source->pvData);
        auto* to = static_cast<BSTR*>(out->pvData);
        for (size_t k = 0; k < count; ++k) {
            if (FAILED(CopyBstr(from[k], &to[k]))) {
                // Cells not yet reached are still zero, so destroying the partial copy releases
                // just the elements copied so far.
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
        for (size_t k = 0; k < count; ++k)
            if ((to[k] = from[k])) to[k]->AddRef();
        break;
    }
    case VT_VARIANT: {
        auto* from = static_cast<VARIANT*>(source->pvData);
        auto* to = static_cast<VARIANT*>(out->pvData);
        for (size_t k = 0; k < count; ++k) {
            HRESULT hr = VariantCopy(&to[k], &from[k]);
            if (FAILED(hr)) {
                SafeArrayDestroy(out);
                return hr;
            }
        }
        break;
    }
    default:
        // These types own nothing, so the whole block can be copied as bytes.
        std::memcpy(out->pvData, source->pvData, count * source->cbElements);
        break;
    }
    *copy = out;
    return S_OK;
}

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
        // The caller receives its own reference and must release it.
        if (p) p->AddRef();
        *static_cast<IUnknown**>(value) = p;
        return S_OK;
    }
    case VT_VARIANT: {
        // The caller's VARIANT is taken as uninitialised, as on the home platform.
        auto* out = static_cast<VARIANT*>(value);
        // CopyInto needs a destination that holds nothing to release. If the copy fails, the
        // caller is left with this empty VARIANT.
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
        // The copy is made before the old string is freed, so running out of memory leaves the
        // element unchanged, and passing the element's own string works. A null value is stored as
        // null.
        HRESULT hr = CopyBstr(static_cast<BSTR>(value), &copy);
        if (FAILED(hr)) return hr;
        SysFreeString(std::exchange(*static_cast<BSTR*>(cell), copy));
        return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        auto* p = static_cast<IUnknown*>(value);
        // The new reference is taken before the old one is released; otherwise storing the pointer
        // already in the cell could destroy the object in between.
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

HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (!array) return E_INVALIDARG;
    // Locks nest, and each successful one needs its own unlock. Past 65535 the call fails and the
    // count stays as it is.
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

// The pointer handed out is the array's own storage, not a copy. Pair each success with
// SafeArrayUnaccessData, or SafeArrayDestroy will keep refusing the array. On failure no lock is
// held and *data is not written.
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
    // Dimensions are numbered from 1, the leftmost first, while rgsabound starts at 0.
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    *bound = array->rgsabound[dimension - 1].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound) return E_INVALIDARG;
    if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
    // The upper bound is inclusive: 5 elements from 1 give 5, and an empty dimension from 0 gives
    // -1, one below its lower bound. The sum is done in 64 bits because cElements is unsigned.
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
