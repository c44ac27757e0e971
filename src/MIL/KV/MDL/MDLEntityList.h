// A list of host interface pointers (faces, edges, loops, coedges, vertices, bodies)
// that holds one host reference for every item it contains, an item held twice
// holding two. Items are stored untyped; the code that filled a list knows their
// kind and turns them back into handles with the raw-pointer constructors.
#pragma once

#include "com/kvcom.h"
#include "MIL/KV/MDL/PtrList.h"

class MDLEntityList {
public:
    MDLEntityList() = default;
    MDLEntityList(const MDLEntityList& other);
    MDLEntityList& operator=(const MDLEntityList& other);
    ~MDLEntityList();

    int GetCount() const { return m_list.GetCount(); }
    bool IsReversed() const { return m_list.IsReversed(); }
    // The pointer at i (0 to count - 1), without a reference.
    IUnknown* GetAt(int i) const;

    void Append(IUnknown* item);
    void AppendAll(const MDLEntityList& other);
    // False, and nothing added, when the item is already in the list.
    bool AppendUnique(IUnknown* item);
    void AppendAllUnique(const MDLEntityList& other);
    // Nothing inserted and no reference taken outside 0 to count.
    void InsertAt(IUnknown* item, int i);
    bool Find(IUnknown* item, int* start = nullptr) const;
    // Removes the first occurrence and releases it.
    bool Remove(IUnknown* item);
    // Removes the first occurrence of the pointer found at i.
    bool RemoveAt(int i);
    void RemoveAll();
    // The list's reference goes with the item: use it only while holding one of your own.
    IUnknown* RemoveLast();
    void Reverse() { m_list.Reverse(); }

private:
    void ReleaseItems();
    void AddRefItems();

    // Seeking moves the cursor, which readers of a const list may do.
    mutable PtrList m_list;
};

// Writes the first count pointers of the list into array, without references.
void EntityListToArray(const MDLEntityList& list, int count, IUnknown** array);
