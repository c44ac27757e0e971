// Modules over the dynamic loader. A module handle is the loader's handle; the main
// program's is the handle of dlopen(nullptr).
#include "win/kvwin.h"
#include "win/WinText.h"

#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <mutex>
#include <vector>

namespace {
// Loads, finds and frees modules through the dynamic loader, answering in Win32 terms with null,
// zero or FALSE plus a last-error code. LoadLibraryW counts its loads per loader handle, and
// FreeLibrary counts them down, so a module's DllMain runs on the first load and the last free.
// The lookup functions instead go through HandleOfLoaded, which takes no lasting reference, so
// their handles stay good just as long as someone else keeps the module loaded. Names are matched
// without regard to case, and a ".dll" name can also stand for the ".so" beside it.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

std::string Basename(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The add-in names its libraries as at home; the same library here ends in ".so".
std::string LocalLibraryName(const std::string& name) {
    // A name without the ending passes through unchanged; otherwise its last four characters are
    // swapped, so "Tool.DLL" becomes "Tool.so" with the case of the stem kept.
    if (!EndsWithNoCase(name, ".dll")) return name;
    return name.substr(0, name.size() - 4) + ".so";
}

std::string MainProgramPath() {
    std::vector<char> buffer(PATH_MAX);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty path, which callers must check.
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// The file of a module handle; empty for the main program.
std::string ModulePath(HMODULE module) {
    struct link_map* map = nullptr;
    if (dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return std::string();
    return map->l_name;
}

// The handle of a module that is loaded already, without keeping a reference.
HMODULE HandleOfLoaded(const char* path) {
    // RTLD_NOLOAD makes dlopen answer null for a library that is not loaded, but on success it
    // still adds a reference, which the dlclose gives back. A null path yields the main program's
    // handle.
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return reinterpret_cast<HMODULE>(handle);
}

struct ModuleSearch {
    std::string wanted;
    bool byPath;
    std::string found;
};

// Callback for dl_iterate_phdr: returning 0 goes on to the next object, while 1 ends the walk and
// becomes its result, which is how GetModuleHandleW tells a hit from a miss.
int MatchLoadedModule(struct dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<ModuleSearch*>(data);
    if (!info->dlpi_name || !info->dlpi_name[0]) return 0;
    std::string name = info->dlpi_name;
    bool match = false;
    if (search->byPath) {
        char resolved[PATH_MAX];
        // The wanted path was resolved by the caller, so the loaded name must be resolved too, or
        // a symbolic link would hide a match.
        match = realpath(name.c_str(), resolved) && search->wanted == resolved;
    } else {
        std::string base = Basename(name);
        match = strcasecmp(base.c_str(), search->wanted.c_str()) == 0 ||
                strcasecmp(base.c_str(), LocalLibraryName(search->wanted).c_str()) == 0;
    }
    if (!match) return 0;
    search->found = name;
    return 1;
}
// Loads made through LoadLibraryW per module, so that DllMain sees the first load and
// the last free only, as at home.
std::mutex& LoadCountLock() {
    // Built on first use, so a load made during static initialisation elsewhere finds the lock
    // ready.
    static std::mutex lock;
    return lock;
}
std::map<void*, int>& LoadCounts() {
    static std::map<void*, int> counts;
    return counts;
}

// The module's own DllMain; a symbol of that name in one of its dependencies is not it.
KvDllMainProc OwnDllMain(void* handle) {
    // dlsym on a handle also searches the module's dependencies, so the symbol's link map is
    // compared with the module's own; a mismatch counts as having no DllMain.
    void* symbol = dlsym(handle, "DllMain");
    if (!symbol) return nullptr;
    struct link_map* moduleMap = nullptr;
    struct link_map* symbolMap = nullptr;
    Dl_info info;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &moduleMap) != 0 ||
        !dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) || symbolMap != moduleMap)
        return nullptr;
    return reinterpret_cast<KvDllMainProc>(symbol);
}
} // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
    if (!path || !path[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string native = KvNativePath(path);
    struct stat st;
    // A ".dll" file that really exists is loaded under its own name; the ".so" name is tried just
    // when stat finds nothing.
    if (EndsWithNoCase(native, ".dll") && stat(native.c_str(), &st) != 0) native = LocalLibraryName(native);
    void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    bool first = false;
    {
        std::lock_guard<std::mutex> hold(LoadCountLock());
        // The loader returns the same handle for a library loaded again, so the handle serves as
        // the key. A new entry starts at 0 and becomes 1 on the first load; a second load makes it
        // 2 and skips DllMain.
        first = ++LoadCounts()[handle] == 1;
    }
    if (!first) return reinterpret_cast<HMODULE>(handle);
    KvDllMainProc dllMain = OwnDllMain(handle);
    // DllMain is called with the lock released, since it may itself load or free modules and
    // std::mutex cannot be taken twice by one thread.
    if (dllMain && !dllMain(reinterpret_cast<HINSTANCE>(handle), DLL_PROCESS_ATTACH, nullptr)) {
        {
            std::lock_guard<std::mutex> hold(LoadCountLock());
            // A refused attach drops the entry, so the next load counts as a first one and calls
            // DllMain again.
            LoadCounts().erase(handle);
        }
        dlclose(handle);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // An ordinal arrives as a small number in place of the name pointer and must not be read as
    // text. Ordinal 12 is looked up as the symbol "KvOrdinal12".
    std::string symbol =
        IS_INTRESOURCE(name)
            ? "KvOrdinal" + std::to_string(static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)))
            : std::string(name);
    void* address = dlsym(reinterpret_cast<void*>(module), symbol.c_str());
    if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module) {
    void* handle = reinterpret_cast<void*>(module);
    bool last = false;
    if (handle) {
        std::lock_guard<std::mutex> hold(LoadCountLock());
        auto it = LoadCounts().find(handle);
        // A handle without an entry, such as one from GetModuleHandleW for a library loaded by
        // other means, skips DllMain and goes straight to dlclose.
        if (it != LoadCounts().end() && --it->second == 0) {
            LoadCounts().erase(it);
            last = true;
        }
    }
    // The detach call has to come before dlclose, which may unmap the code it runs.
    if (last)
        if (KvDllMainProc dllMain = OwnDllMain(handle))
            dllMain(reinterpret_cast<HINSTANCE>(handle), DLL_PROCESS_DETACH, nullptr);
    if (!handle || dlclose(handle) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    std::string path = module ? ModulePath(module) : std::string();
    if (path.empty()) {
        path = MainProgramPath();
    } else {
        char resolved[PATH_MAX];
        // If the path cannot be resolved, the loader's own name for the module is kept.
        if (realpath(path.c_str(), resolved)) path = resolved;
    }
    if (path.empty() || !buffer || size == 0) {
        SetLastError(path.empty() ? ERROR_MOD_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wstring wide = kvwin::Utf8ToWide(path);
    // Like the original: a path that does not fit is cut, zero-terminated, and the
    // answer is the buffer size.
    if (wide.size() >= size) {
        // For a path of 5 characters, a size of 5 stores 4 and a zero and returns 5. A size of 6
        // holds it whole and also returns 5, so a caller detects a cut by the result being equal
        // to the size.
        wide.copy(buffer, size - 1);
        buffer[size - 1] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    wide.copy(buffer, wide.size());
    buffer[wide.size()] = L'\0';
    return static_cast<DWORD>(wide.size());
}

HMODULE KvModuleFromAddress(const void* address) {
    Dl_info info;
    struct link_map* map = nullptr;
    if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
        return nullptr;
    // The loader lists the main program under an empty name, so it is fetched through the null
    // path.
    if (!map->l_name || !map->l_name[0]) return HandleOfLoaded(nullptr);
    return HandleOfLoaded(map->l_name);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return HandleOfLoaded(nullptr);
    ModuleSearch search;
    search.wanted = KvNativePath(name);
    // A name with a slash is compared as a full resolved path, a bare name by its file name alone.
    search.byPath = search.wanted.find('/') != std::string::npos;
    if (search.byPath) {
        char resolved[PATH_MAX];
        std::string local = search.wanted;
        if (!realpath(local.c_str(), resolved)) {
            local = LocalLibraryName(local);
            if (!realpath(local.c_str(), resolved)) {
                SetLastError(ERROR_MOD_NOT_FOUND);
                return nullptr;
            }
        }
        search.wanted = resolved;
    }
    if (!dl_iterate_phdr(MatchLoadedModule, &search)) {
        // The main program does not appear by name among the loaded objects.
        std::string self = MainProgramPath();
        // The ".so" swap is not applied here: a bare name must equal the program's file name apart
        // from case.
        bool isSelf = search.byPath ? search.wanted == self
                                    : strcasecmp(Basename(self).c_str(), search.wanted.c_str()) == 0;
        if (isSelf) return HandleOfLoaded(nullptr);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE handle = HandleOfLoaded(search.found.c_str());
    if (!handle) SetLastError(ERROR_MOD_NOT_FOUND);
    return handle;
}
