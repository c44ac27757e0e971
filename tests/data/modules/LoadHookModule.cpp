// A module with a load and unload hook, for the tests of LoadLibraryW and FreeLibrary:
// attaching fails while KV_REFUSE_LOAD is set; each call is appended to the file
// KV_LOAD_HOOK_LOG names.
#include "win/kvwin.h"

#include <cstdio>
#include <cstdlib>

namespace {
void Log(const char* what) {
    const char* path = std::getenv("KV_LOAD_HOOK_LOG");
    if (!path) return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs(what, file);
        std::fclose(file);
    }
}
} // namespace

extern "C" KV_EXPORT BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        Log("attach;");
        return std::getenv("KV_REFUSE_LOAD") ? FALSE : TRUE;
    }
    if (reason == DLL_PROCESS_DETACH) Log("detach;");
    return TRUE;
}
