/*
 * Keeps the host reference counts in step with a PtrList of untyped pointers: an item gains one
 * reference per entry on the way in and loses one on the way out. Copying and assigning work on
 * the whole list, the other changes item by item, largely through Append and Remove.
 */
#include "MIL/KV/MDL/MDLEntityList.h"

#include "MIL/KV/MDL/MDLHandle.h"

namespace {
IUnknown* AsItem(void* p) {
    return static_cast<IUnknown*>(p);
}
} // namespace

MDLEntityList::MDLEntityList(const MDLEntityList& other) : m_list(other.m_list) {
    AddRefItems();
}

MDLEntityList& MDLEntityList::operator=(const MDLEntityList& other) {
    if (this == &other) return *this;
    // The old items must be released before m_list is overwritten, as their pointers are lost
    // then. An item in both lists survives, because the other list holds its own reference.
    ReleaseItems();
    m_list = other.m_list;
    AddRefItems();
    return *this;
}

MDLEntityList::~MDLEntityList() {
    ReleaseItems();
}

void MDLEntityList::ReleaseItems() {
    for (int i = 0; i < m_list.GetCount(); ++i)
        SafeRelease(AsItem(m_list.ItemAt(i)));
}

void MDLEntityList::AddRefItems() {
    for (int i = 0; i < m_list.GetCount(); ++i)
        SafeAddRef(AsItem(m_list.ItemAt(i)));
}

IUnknown* MDLEntityList::GetAt(int i) const {
    return AsItem(m_list.ItemAt(i));
}

void MDLEntityList::Append(IUnknown* item) {
    m_list.Append(item);
    SafeAddRef(item);
}

void MDLEntityList::AppendAll(const MDLEntityList& other) {
    // The count is taken before the loop, so appending a list to itself ends: two items become
    // four.
    const int n = other.GetCount();
    for (int i = 0; i < n; ++i)
        Append(other.GetAt(i));
}

bool MDLEntityList::AppendUnique(IUnknown* item) {
    if (m_list.Find(item)) return false;
    Append(item);
    return true;
}

void MDLEntityList::AppendAllUnique(const MDLEntityList& other) {
    const int n = other.GetCount();
    for (int i = 0; i < n; ++i)
        AppendUnique(other.GetAt(i));
}

void MDLEntityList::InsertAt(IUnknown* item, int i) {
    if (m_list.InsertAt(item, i)) SafeAddRef(item);
}

bool MDLEntityList::Find(IUnknown* item, int* start) const {
    return m_list.Find(item, start);
}

bool MDLEntityList::Remove(IUnknown* item) {
    int start = 0;
    if (!m_list.Remove(item, &start)) return false;
    SafeRelease(item);
    return true;
}

bool MDLEntityList::RemoveAt(int i) {
    if (i < 0 || i >= GetCount()) return false;
    // Removal goes by pointer, not by position: with A, B, A and i = 2 the first A goes and B, A
    // remains.
    return Remove(GetAt(i));
}

void MDLEntityList::RemoveAll() {
    ReleaseItems();
    m_list.RemoveAll();
}

IUnknown* MDLEntityList::RemoveLast() {
    IUnknown* item = AsItem(m_list.RemoveLast());
    SafeRelease(item);
    return item;
}

void EntityListToArray(const MDLEntityList& list, int count, IUnknown** array) {
    // Stops at the shorter of the two; array slots beyond the list's end are not written.
    for (int i = 0; i < count && i < list.GetCount(); ++i)
        array[i] = list.GetAt(i);
}
