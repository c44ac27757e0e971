// Resource lookups in the table a module exports.
#include "win/ResourceTable.h"
#include "win/kvwin.h"

#include <cwchar>
#include <dlfcn.h>
#include <link.h>

namespace {
// Finds string, dialog and picture resources in two steps: a module handle is turned into the
// table that module exports, then the table is walked for an id. LoadStringW and
// KvLoadResourceString chain both steps, and a null table passes through as a plain miss. Nothing
// is cached, so each call asks the module again.
struct link_map* LinkMapOf(void* handle) {
    struct link_map* map = nullptr;
    return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}
} // namespace

const KvResourceTable* KvResourceTableOf(HINSTANCE module) {
    if (!module) return nullptr;
    void* handle = reinterpret_cast<void*>(module);
    void* symbol = dlsym(handle, KV_RESOURCE_TABLE_SYMBOL);
    if (!symbol) return nullptr;
    // dlsym also searches the module's dependencies; only the module's own table counts.
    Dl_info info;
    struct link_map* owner = nullptr;
    // Both sides are the loader's own link_map pointers, so comparing addresses is enough. If
    // dlinfo fails, LinkMapOf gives null, which differs from a found owner, and the module counts
    // as having no table.
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
        owner != LinkMapOf(handle))
        return nullptr;
    const KvResourceTable* table = reinterpret_cast<KvGetResourceTableProc>(symbol)();
    // The version is checked before any other field is read, so a table laid out differently is
    // not walked.
    return table && table->version == KV_RESOURCE_TABLE_VERSION ? table : nullptr;
}

const KvResourceString* KvFindResourceString(const KvResourceTable* table, UINT id) {
    if (!table) return nullptr;
    // An entry with a null text is passed over and the walk goes on, so callers may use text
    // unchecked. Among usable duplicates the first wins.
    for (std::size_t i = 0; i < table->stringCount; ++i)
        if (table->strings[i].id == id && table->strings[i].text) return &table->strings[i];
    return nullptr;
}

const KvDialogTemplate* KvFindDialogTemplate(const KvResourceTable* table, UINT id) {
    if (!table) return nullptr;
    for (std::size_t i = 0; i < table->dialogCount; ++i)
        if (table->dialogs[i].id == id) return &table->dialogs[i];
    return nullptr;
}

const KvPicture* KvFindPicture(const KvResourceTable* table, UINT kind, UINT id) {
    if (!table) return nullptr;
    for (std::size_t i = 0; i < table->pictureCount; ++i)
        if (table->pictures[i].id == id && table->pictures[i].kind == kind) return &table->pictures[i];
    return nullptr;
}

int KvCopyResourceString(const KvResourceTable* table, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0) return 0;
    buffer[0] = L'\0';
    const KvResourceString* entry = KvFindResourceString(table, id);
    if (!entry) return 0;
    std::size_t length = std::wcslen(entry->text);
    // bufferMax is at least 1 here, so this cannot wrap. A text of 10 characters with bufferMax 4
    // gives room 3: three are copied and 3 is returned.
    std::size_t room = static_cast<std::size_t>(bufferMax) - 1;
    std::size_t n = length < room ? length : room;
    std::wmemcpy(buffer, entry->text, n);
    buffer[n] = L'\0';
    return static_cast<int>(n);
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax) {
    return KvCopyResourceString(KvResourceTableOf(module), id, buffer, bufferMax);
}

bool KvLoadResourceString(HINSTANCE module, UINT id, std::wstring& text) {
    const KvResourceString* entry = KvFindResourceString(KvResourceTableOf(module), id);
    // An entry with an empty text still answers true here, while LoadStringW answers 0 for both an
    // empty and a missing string.
    text = entry ? entry->text : L"";
    return entry != nullptr;
}
