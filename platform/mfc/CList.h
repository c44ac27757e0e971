// CList: the class library's doubly linked list, walked by POSITION. Nodes come in
// blocks of the size given to the constructor (10 by default).
//
// Misuse is safe: a null position, a position of another list or of an element
// already removed asserts in debug builds; in release builds reads give a default
// value, writes and removals do nothing and the position ends the walk (null).
// Removing the element just returned by GetNext keeps the walk valid.
#pragma once

#include "mfc/CObject.h"
#include "mfc/KvNodePool.h"
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
protected:
    struct CNode {
        CNode* pNext = nullptr;
        CNode* pPrev = nullptr;
        const void* owner = nullptr;
        TYPE data{};
        void Reset() {
            data = TYPE();
            pPrev = nullptr;
        }
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) : m_pool(nBlockSize) {}
    ~CList() override = default;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pHead ? m_pHead->data : Missing(); }
    const TYPE& GetHead() const { return m_pHead ? m_pHead->data : Missing(); }
    TYPE& GetTail() { return m_pTail ? m_pTail->data : Missing(); }
    const TYPE& GetTail() const { return m_pTail ? m_pTail->data : Missing(); }

    TYPE RemoveHead() {
        ASSERT(m_pHead);
        if (!m_pHead) return TYPE();
        TYPE value = std::move(m_pHead->data);
        Unlink(m_pHead);
        return value;
    }
    TYPE RemoveTail() {
        ASSERT(m_pTail);
        if (!m_pTail) return TYPE();
        TYPE value = std::move(m_pTail->data);
        Unlink(m_pTail);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pTail, nullptr); }
    // Copies every element of `other` (which may be this list) to the front / back.
    void AddHead(const CList* other) {
        if (!other) return;
        CList copy;
        copy.AddTail(other);
        for (CNode* n = copy.m_pTail; n; n = n->pPrev)
            AddHead(n->data);
    }
    void AddTail(const CList* other) {
        if (!other) return;
        INT_PTR count = other->m_nCount; // stops at the old end when other is this list
        CNode* n = other->m_pHead;
        for (INT_PTR i = 0; i < count && n; ++i, n = n->pNext)
            AddTail(n->data);
    }

    void RemoveAll() {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }

    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true); }
    const TYPE& GetNext(POSITION& rPosition) const { return const_cast<CList*>(this)->Step(rPosition, true); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false); }
    const TYPE& GetPrev(POSITION& rPosition) const {
        return const_cast<CList*>(this)->Step(rPosition, false);
    }

    TYPE& GetAt(POSITION position) {
        CNode* node = Checked(position);
        return node ? node->data : Missing();
    }
    const TYPE& GetAt(POSITION position) const { return const_cast<CList*>(this)->GetAt(position); }
    void SetAt(POSITION position, ARG_TYPE newElement) {
        if (CNode* node = Checked(position)) node->data = newElement;
    }
    void RemoveAt(POSITION position) {
        if (CNode* node = Checked(position)) Unlink(node);
    }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        if (!position) return AddHead(newElement);
        CNode* node = Checked(position);
        if (!node) return nullptr;
        return Link(NewNode(newElement), node->pPrev, node);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        if (!position) return AddTail(newElement);
        CNode* node = Checked(position);
        if (!node) return nullptr;
        return Link(NewNode(newElement), node, node->pNext);
    }

    // The first element equal to `searchValue` after `startAfter` (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        CNode* node = m_pHead;
        if (startAfter) {
            CNode* start = const_cast<CList*>(this)->Checked(startAfter);
            if (!start) return nullptr;
            node = start->pNext;
        }
        for (; node; node = node->pNext) {
            if (node->data == searchValue) return ToPosition(node);
        }
        return nullptr;
    }
    // Null for an index outside the list.
    POSITION FindIndex(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* node = m_pHead;
        while (nIndex-- > 0)
            node = node->pNext;
        return ToPosition(node);
    }

    INT_PTR GetBlockSize() const { return m_pool.GetBlockSize(); }

private:
    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }

    CNode* Checked(POSITION position) {
        auto* node = reinterpret_cast<CNode*>(position);
        bool valid = node && node != reinterpret_cast<CNode*>(BEFORE_START_POSITION) && node->owner == this;
        ASSERT(valid);
        return valid ? node : nullptr;
    }

    TYPE& Step(POSITION& rPosition, bool forward) {
        CNode* node = Checked(rPosition);
        if (!node) {
            rPosition = nullptr;
            return Missing();
        }
        rPosition = ToPosition(forward ? node->pNext : node->pPrev);
        return node->data;
    }

    // What a read of a missing element answers: a default value of this list's own.
    TYPE& Missing() const {
        ASSERT(!"no such element");
        m_missing = TYPE();
        return m_missing;
    }

    // Blocks never move, so `value` may be an element of this very list.
    CNode* NewNode(ARG_TYPE value) {
        CNode* node = m_pool.Allocate(this);
        node->data = value;
        return node;
    }

    POSITION Link(CNode* node, CNode* prev, CNode* next) {
        node->pPrev = prev;
        node->pNext = next;
        (prev ? prev->pNext : m_pHead) = node;
        (next ? next->pPrev : m_pTail) = node;
        ++m_nCount;
        return ToPosition(node);
    }

    void Unlink(CNode* node) {
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
        --m_nCount;
        m_pool.Free(node);
    }

    KvNodePool<CNode> m_pool;
    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
    mutable TYPE m_missing{};
};
