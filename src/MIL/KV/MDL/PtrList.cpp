/*
 * Implements the pointer list as a thin layer over ListCore, which holds the nodes, cursor,
 * reversed flag and optional hash index. An item's key is its own address, passed along on append,
 * insertion and removal. A Find without a start position builds the index when there is none;
 * positional searches scan instead. Copying goes through AppendItemsOf, so a copy gets its own
 * nodes for the same pointers.
 */
#include "MIL/KV/MDL/PtrList.h"

#include <utility>

PtrList::PtrList(const void* first, int count, int stride, bool reversed) {
    m_core.SetReversed(reversed);
    if (!first) return;
    const char* p = static_cast<const char*>(first);
    for (int i = 0; i < count; ++i)
        Append(const_cast<char*>(p + static_cast<std::ptrdiff_t>(i) * stride));
}

PtrList::PtrList(const PtrList& other) {
    m_core.SetReversed(other.IsReversed());
    AppendItemsOf(other);
}

PtrList& PtrList::operator=(const PtrList& other) {
    // Without this check the source's nodes would be freed before they are read.
    if (this == &other) return *this;
    m_core.FreeNodes();
    m_core.SetIndex(nullptr);
    m_core.SetReversed(other.IsReversed());
    AppendItemsOf(other);
    return *this;
}

PtrList::~PtrList() = default;

void PtrList::AppendItemsOf(const PtrList& other) {
    // The other list's cursor moves while it is read; its contents do not change.
    PtrList& source = const_cast<PtrList&>(other);
    // Read once, so that a list of 3 items appended to itself stops at 6 instead of chasing its
    // own growing end.
    const int n = source.GetCount();
    for (int i = 0; i < n; ++i)
        Append(source.ItemAt(i));
}

void PtrList::Append(void* item) {
    m_core.Append(item, Key(item));
}

bool PtrList::InsertAt(void* item, int i) {
    return m_core.InsertAt(item, Key(item), i);
}

void PtrList::BuildIndex() {
    auto index = std::make_unique<HashIndex<PtrListNode>>(static_cast<unsigned>(GetCount()));
    m_core.ForEachPhysical([&](PtrListNode* node) { index->Insert(node, Key(node->item)); });
    m_core.SetIndex(std::move(index));
}

bool PtrList::Find(void* item, int* start) {
    if (start) {
        const int found = m_core.Scan(item, *start);
        if (found < 0) return false;
        *start = found;
        return true;
    }
    if (!m_core.Index()) BuildIndex();
    return m_core.Index()->Lookup(Key(item)) != nullptr;
}

bool PtrList::FindIf(const void* value, int (*compare)(const void*, const void*), int* start) {
    for (int i = start && *start > 0 ? *start : 0; i < GetCount(); ++i) {
        if (compare(ItemAt(i), value) != 0) continue;
        if (start) *start = i;
        return true;
    }
    return false;
}

bool PtrList::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) return false;
    m_core.RemoveAt(i, Key(ItemAt(i)));
    return true;
}

bool PtrList::Remove(void* item, int* start) {
    if (GetCount() == 0) return false;
    const int found = m_core.Scan(item, start ? *start : 0);
    return found >= 0 && RemoveAt(found);
}

void* PtrList::RemoveLast() {
    const int n = GetCount();
    if (n == 0) return nullptr;
    void* item = ItemAt(n - 1);
    m_core.RemoveAt(n - 1, Key(item));
    return item;
}

void PtrList::Swap(int i, int j) {
    PtrListNode* a = m_core.Seek(i);
    PtrListNode* b = m_core.Seek(j);
    std::swap(a->item, b->item);
    // The index maps each item to a node that holds it.
    if (HashIndex<PtrListNode>* index = m_core.Index()) {
        index->Insert(a, Key(a->item));
        index->Insert(b, Key(b->item));
    }
}

void PtrList::Sort(int (*compare)(const void*, const void*), int first, int last) {
    // For an empty list the default gives last = -1 and SortRange returns at once. The recursion
    // calls SortRange, not Sort, because its m - 1 can be -1, which here would mean the whole
    // list.
    SortRange(compare, first, last == -1 ? GetCount() - 1 : last);
}

// compare gets the stored pointers themselves, pivot first, and a negative answer moves the item
// ahead of the pivot. With a comparison that answers a - b on the pointed-to numbers, 1, 3, 2 ends
// as 3, 2, 1.
void PtrList::SortRange(int (*compare)(const void*, const void*), int first, int last) {
    if (first >= last) return;
    Swap(first, (first + last) / 2);
    int m = first;
    // The pivot waits at first while first + 1 to m hold the items that go before it; the swap
    // after the loop puts it at m, its final place.
    for (int j = first + 1; j <= last; ++j)
        if (compare(ItemAt(first), ItemAt(j)) < 0) Swap(++m, j);
    Swap(first, m);
    SortRange(compare, first, m - 1);
    SortRange(compare, m + 1, last);
}

void PtrList::AppendAll(const PtrList& other) {
    AppendItemsOf(other);
}

void PtrList::AppendUnique(void* item) {
    if (!Find(item)) Append(item);
}

void PtrList::AppendAllUnique(const PtrList& other) {
    PtrList& source = const_cast<PtrList&>(other);
    // Items repeated within the other list are added once too.
    for (int i = 0; i < source.GetCount(); ++i)
        AppendUnique(source.ItemAt(i));
}

void PtrList::RemoveAll() {
    m_core.FreeNodes();
    m_core.SetIndex(nullptr);
}

bool PtrList::Clear() {
    m_core.FreeNodes();
    if (m_core.Index()) m_core.Index()->Clear();
    return true;
}

void PtrList::CopyFrom(const PtrList& other) {
    if (this == &other) return;
    m_core.FreeNodes();
    // Emptied together with the nodes, since its entries refer to them.
    if (m_core.Index()) m_core.Index()->Clear();
    m_core.SetReversed(other.IsReversed());
    AppendItemsOf(other);
}

unsigned PtrList::IndexCapacity() const {
    return m_core.Index() ? m_core.Index()->Capacity() : 0;
}
