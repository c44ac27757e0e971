// The user's locale settings. There is no user here to choose them: the list separator
// is the English one unless a test or host sets another.
#include "win/kvwin.h"

#include <mutex>

namespace {
std::mutex localeMutex;
std::wstring listSeparator = L",";
} // namespace

void KvSetLocaleListSeparator(const std::wstring& separator) {
    std::lock_guard<std::mutex> lock(localeMutex);
    listSeparator = separator;
}

int GetLocaleInfoW(LCID, LCTYPE type, LPWSTR data, int size) {
    std::wstring value;
    if (type == LOCALE_SLIST) {
        std::lock_guard<std::mutex> lock(localeMutex);
        value = listSeparator;
    } else if (type == LOCALE_SDECIMAL) {
        value = L".";
    } else {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    const int needed = static_cast<int>(value.size()) + 1;
    if (size == 0) return needed;
    if (!data || size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    value.copy(data, value.size());
    data[value.size()] = L'\0';
    return needed;
}
