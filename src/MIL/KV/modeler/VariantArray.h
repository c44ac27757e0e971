// A one-dimensional automation array inside a VARIANT, for handing arrays to host
// calls and reading the arrays they hand back.
//
// An owner (made with an element count) creates the array and keeps it in its own
// VARIANT, which it clears when it goes; Detach ends the data access and gives a copy
// of that VARIANT to pass by value (the host does not free it). A borrower (made from
// a VARIANT) reads the caller's array and frees nothing. Elements are indexed from 0
// whatever the array's lower bound; the element size follows the type (a dispatch
// pointer is pointer-sized). A dispatch element written through operator[] must carry
// a reference of its own, which the array releases with itself.
#pragma once

#include "com/kvcom.h"

template <class T> struct VariantArrayType;
template <> struct VariantArrayType<double> { static constexpr VARTYPE vt = VT_R8; };
template <> struct VariantArrayType<IDispatch*> { static constexpr VARTYPE vt = VT_DISPATCH; };

template <class T> class VariantArray {
public:
    explicit VariantArray(ULONG count) : m_owner(true), m_variant(&m_own) {
        VariantInit(&m_own);
        if (count == 0) return;
        m_array = SafeArrayCreateVector(VariantArrayType<T>::vt, 0, count);
        if (!m_array) return;
        m_own.vt = VT_ARRAY | VariantArrayType<T>::vt;
        m_own.parray = m_array;
        m_count = LONG(count);
        Access();
        if (!m_accessed) {
            SafeArrayDestroy(m_array);
            m_array = nullptr;
            m_count = 0;
            VariantInit(&m_own);
        }
    }
    explicit VariantArray(const VARIANT& variant) : m_variant(nullptr) {
        VariantInit(&m_own);
        VARTYPE element = VT_EMPTY;
        if (!(variant.vt & VT_ARRAY) || (variant.vt & VT_BYREF) || !variant.parray) return;
        if (FAILED(SafeArrayGetVartype(variant.parray, &element)) || element != VariantArrayType<T>::vt ||
            SafeArrayGetDim(variant.parray) != 1 || SafeArrayGetElemsize(variant.parray) != sizeof(T))
            return;
        LONG low = 0, high = -1;
        SafeArrayGetLBound(variant.parray, 1, &low);
        SafeArrayGetUBound(variant.parray, 1, &high);
        m_array = variant.parray;
        m_count = high >= low ? high - low + 1 : 0;
        Access();
    }
    VariantArray(const VariantArray&) = delete;
    VariantArray& operator=(const VariantArray&) = delete;
    ~VariantArray() {
        Unaccess();
        if (m_owner) VariantClear(&m_own);
    }

    bool IsAccessed() const { return m_accessed; }
    T* Data() const { return m_data; }
    LONG Count() const { return m_accessed ? m_count : 0; }
    // Element i from the first; the caller keeps i below Count().
    T& operator[](LONG i) { return m_data[i]; }
    HRESULT Status() const { return m_status; }
    void Unaccess() {
        if (!m_accessed) return;
        m_status = SafeArrayUnaccessData(m_array);
        m_accessed = false;
        m_data = nullptr;
    }
    VARIANT Detach() {
        Unaccess();
        VARIANT copy;
        VariantInit(&copy);
        if (m_owner) copy = m_own;
        return copy;
    }

private:
    void Access() {
        void* data = nullptr;
        m_status = SafeArrayAccessData(m_array, &data);
        m_accessed = SUCCEEDED(m_status) && data;
        m_data = m_accessed ? static_cast<T*>(data) : nullptr;
    }

    bool m_owner = false;
    bool m_accessed = false;
    VARIANT* m_variant;
    VARIANT m_own;
    T* m_data = nullptr;
    SAFEARRAY* m_array = nullptr;
    LONG m_count = 0;
    HRESULT m_status = S_OK;
};
