// BSTR over the C heap: a counted header before the text, with a live count for
// leak checks.
#include "com/OleAuto.h"
#include "com/OleAutoCopy.h"

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <limits>

namespace {

std::atomic<long> g_liveBstrs{0};

// A BSTR points just past this header; the text is followed by a terminating zero
// that is not counted in the length. The header keeps the text 8-byte aligned.
struct BstrHeader {
    UINT byteLength;
    UINT reserved;
};

BstrHeader* HeaderOf(BSTR text) {
    return reinterpret_cast<BstrHeader*>(text) - 1;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    const size_t maxChars = (std::numeric_limits<UINT>::max() - sizeof(OLECHAR)) / sizeof(OLECHAR);
    if (length > maxChars) return nullptr;
    const size_t bytes = sizeof(BstrHeader) + (size_t(length) + 1) * sizeof(OLECHAR);
    auto* header = static_cast<BstrHeader*>(std::malloc(bytes));
    if (!header) return nullptr;
    header->byteLength = UINT(length * sizeof(OLECHAR));
    header->reserved = 0;
    BSTR chars = reinterpret_cast<BSTR>(header + 1);
    if (text)
        std::wmemcpy(chars, text, length);
    else
        std::wmemset(chars, 0, length);
    chars[length] = 0;
    ++g_liveBstrs;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    return SysAllocStringLen(text, UINT(std::wcslen(text)));
}

void SysFreeString(BSTR text) {
    if (!text) return;
    std::free(HeaderOf(text));
    --g_liveBstrs;
}

UINT SysStringLen(BSTR text) {
    return text ? HeaderOf(text)->byteLength / sizeof(OLECHAR) : 0;
}

UINT SysStringByteLen(BSTR text) {
    return text ? HeaderOf(text)->byteLength : 0;
}

long KvLiveBstrCount() {
    return g_liveBstrs.load();
}

namespace kvcom {

HRESULT CopyBstr(BSTR text, BSTR* copy) {
    *copy = nullptr;
    if (!text) return S_OK;
    *copy = SysAllocStringLen(text, SysStringLen(text));
    return *copy ? S_OK : E_OUTOFMEMORY;
}

} // namespace kvcom
