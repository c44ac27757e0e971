// The host objects' text helpers: a name narrowed for messages, a text and a list of
// names handed out as BSTRs the caller frees.
#pragma once

#include <string>

#include "com/kvcom.h"

inline std::string HsNarrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

inline HRESULT HsTextOut(const std::wstring& text, BSTR* out) {
    *out = SysAllocString(text.c_str());
    return S_OK;
}

// Hands out the names of items, as many as the caller's array holds.
template <class Items, class NameOf>
HRESULT HsNamesOut(const Items& items, NameOf nameOf, LONG capacity, BSTR* names, LONG* filled) {
    LONG n = 0;
    for (const auto& item : items) {
        if (n >= capacity) break;
        names[n++] = SysAllocString(nameOf(item).c_str());
    }
    *filled = n;
    return S_OK;
}
