// Typed keyed lists: the list of PtrList with an item type, a key object that gives
// each item's key and a hash index kept from construction on. With AddRefItems 1 the
// list holds one host reference per item (taken by Append, given back on removal);
// with 0 it holds plain pointers. Flag is carried for the instances and read by no
// operation.
#pragma once

#include <cstdint>

#include "MIL/KV/MDL/ListCore.h"

template <class T> class basekey {
public:
    virtual ~basekey() = default;
    virtual std::uintptr_t Key(T item) const = 0;
};

// The key of an item is the item itself.
template <class T> class voidkey : public basekey<T> {
public:
    std::uintptr_t Key(T item) const override { return reinterpret_cast<std::uintptr_t>(item); }
};

template <class T> using PXDListNode = ListNode<T>;

template <class T, int AddRefItems, int Flag, class Key> class PXDList {
public:
    PXDList() { m_core.SetIndex(std::make_unique<HashIndex<PXDListNode<T>>>(0)); }
    PXDList(const PXDList&) = delete;
    PXDList& operator=(const PXDList&) = delete;
    virtual ~PXDList() { RemoveAll(); }

    // Adds at the logical end without taking a reference.
    virtual void Insert(T item) { m_core.Append(item, m_key.Key(item)); }
    virtual void AppendAll(PXDList& other) {
        // Counted first, so that appending a list to itself doubles it once.
        const int n = other.GetCount();
        for (int i = 0; i < n; ++i)
            Append(other.ItemAt(i));
    }
    // Takes the list's reference (counting instances), then inserts.
    virtual void Append(T item) {
        if constexpr (AddRefItems == 1)
            if (item) item->AddRef();
        Insert(item);
    }

    int GetCount() const { return m_core.Count(); }
    T& ItemAt(int i) { return m_core.Seek(i)->item; }
    void SeekCursor(int i) { m_core.Seek(i); }
    void Reverse() { m_core.ToggleReversed(); }

    bool Find(T item, int* start = nullptr) {
        if (!start) return m_core.Index()->Lookup(m_key.Key(item)) != nullptr;
        const int found = m_core.Scan(item, *start);
        if (found < 0) return false;
        *start = found;
        return true;
    }

    bool RemoveAt(int i) {
        if (i < 0 || i >= GetCount()) return false;
        Drop(i);
        return true;
    }
    bool Remove(T item, int* start = nullptr) {
        if (GetCount() == 0) return false;
        int found = -1;
        if (start) {
            found = m_core.Scan(item, *start);
        } else if (Find(item)) {
            found = m_core.Scan(item, 0);
        }
        return found >= 0 && RemoveAt(found);
    }
    // Remove the logical first or last item and answer it; null for an empty list.
    // The list's reference goes with the item: the caller may use it only while it
    // holds a reference of its own.
    T RemoveFirst() { return GetCount() == 0 ? T() : Drop(0); }
    T RemoveLast() { return GetCount() == 0 ? T() : Drop(GetCount() - 1); }

    void RemoveAll() {
        if constexpr (AddRefItems == 1)
            m_core.ForEachPhysical([](PXDListNode<T>* node) {
                if (node->item) node->item->Release();
            });
        m_core.FreeNodes();
        m_core.Index()->Clear();
    }

private:
    T Drop(int i) {
        T item = m_core.RemoveAt(i, m_key.Key(ItemAt(i)));
        if constexpr (AddRefItems == 1)
            if (item) item->Release();
        return item;
    }

    Key m_key;
    ListCore<T> m_core;
};
