// Upkeep of a list control's index of rows by first text.
#include "mfc/KvListTextIndexOps.h"

#include <algorithm>
#include <cwctype>

namespace {
// The first text as the index keys it: folded as _wcsicmp compares, up to a NUL.
std::wstring FoldedKey(const wchar_t* text) {
    std::wstring key;
    for (; text && *text; ++text)
        key.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(*text))));
    return key;
}

const KvListTextIndex& TextIndex(KvWndState* s) {
    // Built on the first search after a drop. Rows are visited in ascending order, so each key's
    // row numbers come out sorted, which the binary search in KvListIndexFind needs.
    if (!s->rowIndex.valid) {
        s->rowIndex.rows.clear();
        for (int i = 0; i < static_cast<int>(s->rows.size()); ++i)
            s->rowIndex.rows[FoldedKey(s->rows[i].texts[0].c_str())].push_back(i);
        s->rowIndex.valid = true;
    }
    return s->rowIndex;
}
} // namespace

void KvListIndexDrop(KvWndState* s) {
    s->rowIndex.valid = false;
    s->rowIndex.rows.clear();
}

void KvListIndexBeforeInsert(KvWndState* s, int at, const wchar_t* firstText) {
    // The row is not in yet, so size() is the number it will get. As the highest number it can go
    // at the end of its key's list; an insert further up would shift the numbers of later rows.
    if (at == static_cast<int>(s->rows.size()) && s->rowIndex.valid)
        s->rowIndex.rows[FoldedKey(firstText)].push_back(at);
    else
        KvListIndexDrop(s);
}

void KvListIndexBeforeDelete(KvWndState* s, int item) {
    if (item + 1 == static_cast<int>(s->rows.size()) && s->rowIndex.valid) {
        auto it = s->rowIndex.rows.find(FoldedKey(s->rows[item].texts[0].c_str()));
        // Checks that the index really has this row last under its key; otherwise the index is
        // dropped.
        if (it != s->rowIndex.rows.end() && !it->second.empty() && it->second.back() == item) {
            it->second.pop_back();
            return;
        }
    }
    KvListIndexDrop(s);
}

int KvListIndexFind(KvWndState* s, const wchar_t* text, int first, bool wrap) {
    const KvListTextIndex& index = TextIndex(s);
    auto it = index.rows.find(FoldedKey(text));
    if (it == index.rows.end() || it->second.empty()) return -1;
    const std::vector<int>& at = it->second;
    // With rows 2, 5 and 9 under the key, first 6 gives 9; first 10 gives 2 with wrap and -1
    // without.
    auto next = std::lower_bound(at.begin(), at.end(), first);
    if (next != at.end()) return *next;
    return wrap ? at.front() : -1;
}
