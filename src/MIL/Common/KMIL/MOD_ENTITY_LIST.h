// The user level's name for the host-level entity list: host pointers of any kind,
// duplicates allowed, one reference per item.
#pragma once

#include "MIL/KV/MDL/MDLEntityList.h"

class MOD_ENTITY_LIST : public MDLEntityList {
public:
    MOD_ENTITY_LIST() = default;
    MOD_ENTITY_LIST(const MDLEntityList& other) : MDLEntityList(other) {}

    int count() const { return GetCount(); }
    IUnknown* operator[](int i) const { return GetAt(i); }
    IUnknown* item_at(int i) const { return GetAt(i); }
    void append(IUnknown* item) { Append(item); }
    bool append_unique(IUnknown* item) { return AppendUnique(item); }
    void append_all(const MDLEntityList& other) { AppendAll(other); }
    void append_all_unique(const MDLEntityList& other) { AppendAllUnique(other); }
    void insert_at(IUnknown* item, int i) { InsertAt(item, i); }
    bool find(IUnknown* item, int* start = nullptr) const { return Find(item, start); }
    bool remove(IUnknown* item) { return Remove(item); }
    bool remove_at(int i) { return RemoveAt(i); }
    void remove_all() { RemoveAll(); }
};
