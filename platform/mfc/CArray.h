// CArray: the class library's growable array of TYPE, passed in as ARG_TYPE.
// Elements are default-constructed when the array grows (SetSize, SetAtGrow,
// InsertAt past the end) and reset to default when it shrinks.
//
// An index outside the array asserts in debug builds. In release builds a read
// answers a default value (a reference to a scratch element of this array, never
// to memory outside it), SetAt and RemoveAt do nothing; nothing is ever written
// outside the elements.
#pragma once

#include "mfc/CObject.h"
#include <algorithm>
#include <memory>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    ~CArray() override = default;

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // A negative size empties the array; nGrowBy (when not -1) sets how many
    // elements each later growth adds at least.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        ASSERT(nNewSize >= 0);
        if (nNewSize < 0) nNewSize = 0;
        if (nNewSize > m_nMaxSize) Reserve(nNewSize);
        for (INT_PTR i = nNewSize; i < m_nSize; ++i)
            m_pData[i] = TYPE();
        m_nSize = nNewSize;
    }
    void FreeExtra() {
        if (m_nSize < m_nMaxSize) Reallocate(m_nSize);
    }
    void RemoveAll() { SetSize(0); }

    const TYPE& GetAt(INT_PTR nIndex) const { return const_cast<CArray*>(this)->ElementAt(nIndex); }
    TYPE& GetAt(INT_PTR nIndex) { return ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
        bool inside = nIndex >= 0 && nIndex < m_nSize;
        ASSERT(inside);
        if (inside) m_pData[nIndex] = newElement;
    }
    TYPE& ElementAt(INT_PTR nIndex) {
        bool inside = nIndex >= 0 && nIndex < m_nSize;
        ASSERT(inside);
        if (inside) return m_pData[nIndex];
        m_missing = TYPE();
        return m_missing;
    }
    const TYPE& ElementAt(INT_PTR nIndex) const { return const_cast<CArray*>(this)->ElementAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return ElementAt(nIndex); }

    const TYPE* GetData() const { return m_pData.get(); }
    TYPE* GetData() { return m_pData.get(); }

    // Grows the array as needed; a negative index does nothing.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        ASSERT(nIndex >= 0);
        if (nIndex < 0) return;
        TYPE copy(newElement); // may be an element of this array, which growing moves
        if (nIndex >= m_nSize) SetSize(nIndex + 1);
        m_pData[nIndex] = std::move(copy);
    }
    INT_PTR Add(ARG_TYPE newElement) {
        INT_PTR index = m_nSize;
        SetAtGrow(index, newElement);
        return index;
    }
    // Answers the index of the first element appended.
    INT_PTR Append(const CArray& src) {
        INT_PTR old = m_nSize;
        INT_PTR count = src.m_nSize; // src may be this array
        SetSize(old + count);
        for (INT_PTR i = 0; i < count; ++i)
            m_pData[old + i] = src.m_pData[i];
        return old;
    }
    void Copy(const CArray& src) {
        if (&src == this) return;
        SetSize(src.m_nSize);
        std::copy(src.m_pData.get(), src.m_pData.get() + src.m_nSize, m_pData.get());
    }

    // Inserting past the end grows the array up to the index first.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        ASSERT(nIndex >= 0 && nCount >= 0);
        if (nIndex < 0 || nCount <= 0) return;
        TYPE copy(newElement);
        INT_PTR old = m_nSize;
        if (nIndex >= old) {
            SetSize(nIndex + nCount);
        } else {
            SetSize(old + nCount);
            std::move_backward(m_pData.get() + nIndex, m_pData.get() + old, m_pData.get() + old + nCount);
        }
        std::fill(m_pData.get() + nIndex, m_pData.get() + nIndex + nCount, copy);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
        ASSERT(pNewArray && nStartIndex >= 0);
        if (!pNewArray || nStartIndex < 0 || pNewArray->m_nSize == 0) return;
        CArray copy;
        copy.Copy(*pNewArray);
        InsertAt(nStartIndex, copy.m_pData[0], copy.m_nSize);
        for (INT_PTR i = 1; i < copy.m_nSize; ++i)
            m_pData[nStartIndex + i] = copy.m_pData[i];
    }
    // The part of the range outside the array is ignored.
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
        if (nIndex < 0 || nIndex >= m_nSize || nCount <= 0) return;
        nCount = std::min(nCount, m_nSize - nIndex);
        std::move(m_pData.get() + nIndex + nCount, m_pData.get() + m_nSize, m_pData.get() + nIndex);
        SetSize(m_nSize - nCount);
    }

private:
    void Reserve(INT_PTR nNeeded) {
        INT_PTR grow = m_nGrowBy;
        if (grow < 0) grow = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
        Reallocate(std::max(nNeeded, m_nMaxSize + grow));
    }
    void Reallocate(INT_PTR capacity) {
        std::unique_ptr<TYPE[]> data(capacity > 0 ? new TYPE[static_cast<std::size_t>(capacity)]() : nullptr);
        std::move(m_pData.get(), m_pData.get() + std::min(m_nSize, capacity), data.get());
        m_pData = std::move(data);
        m_nMaxSize = capacity;
    }

    std::unique_ptr<TYPE[]> m_pData;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = -1;
    mutable TYPE m_missing{};
};
