// An untyped list of pointers: doubly linked, with a cursor that makes walking by
// index cheap, a reversed flag that reverses the logical order without touching a
// node, and a hash index built on the first keyed lookup. It never owns what its
// items point to. Every index is logical (counted from the front as the reversed
// flag defines it); ItemAt and Swap take indexes within 0 to count - 1.
#pragma once

#include <cstdint>

#include "MIL/KV/MDL/ListCore.h"

using PtrListNode = ListNode<void*>;

class PtrList {
public:
    // Items first, first + stride, ... (count of them); empty without a first address.
    explicit PtrList(const void* first = nullptr, int count = 0, int stride = 0, bool reversed = false);
    PtrList(const PtrList& other);
    PtrList& operator=(const PtrList& other);
    ~PtrList();

    int GetCount() const { return m_core.Count(); }
    bool IsReversed() const { return m_core.Reversed(); }
    void*& ItemAt(int i) { return m_core.Seek(i)->item; }
    void*& operator[](int i) { return ItemAt(i); }
    void SeekCursor(int i) { m_core.Seek(i); }

    void Append(void* item);
    // Before index i; i = count appends, i = 0 puts the item first; nothing outside 0 to count.
    bool InsertAt(void* item, int i);
    // With a start position: scans from it and writes the index found. Without one:
    // asks the hash index, building it on first use.
    bool Find(void* item, int* start = nullptr);
    // Scans from the start position (or 0) for the first item with compare(item, value) == 0.
    bool FindIf(const void* value, int (*compare)(const void* item, const void* value), int* start = nullptr);
    bool RemoveAt(int i);
    // Removes the first equal item from the start position (or 0) on.
    bool Remove(void* item, int* start = nullptr);
    // Removes and answers the logical last item; null for an empty list.
    void* RemoveLast();
    void Swap(int i, int j);
    void Reverse() { m_core.ToggleReversed(); }
    // Quicksort between two indexes (last -1: count - 1); items whose comparison with
    // the pivot is negative come before it.
    void Sort(int (*compare)(const void* a, const void* b), int first = 0, int last = -1);
    void AppendAll(const PtrList& other);
    void AppendUnique(void* item);
    void AppendAllUnique(const PtrList& other);

    // Frees every node and drops the index; the reversed flag stays.
    void RemoveAll();
    // Frees every node and empties the index but keeps it.
    bool Clear();
    // Fills this list from another without dropping the index.
    void CopyFrom(const PtrList& other);

    // Slots of the hash index, 0 while there is none.
    unsigned IndexCapacity() const;

private:
    static std::uintptr_t Key(const void* item) { return reinterpret_cast<std::uintptr_t>(item); }
    void BuildIndex();
    void SortRange(int (*compare)(const void*, const void*), int first, int last);
    void AppendItemsOf(const PtrList& other);

    ListCore<void*> m_core;
};
