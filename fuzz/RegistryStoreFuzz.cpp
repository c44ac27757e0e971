// The registry store file as read at the start of every registry call: any content
// is either read or set aside, and a store that was read is written back in a form
// that reads again with the value just set.
#include "FuzzSupport.h"

#include <vector>

#include "win/kvwin.h"

namespace {

void ReadSomeValues(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (const wchar_t* name : {L"", L"Name", L"Category to find"}) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) continue;
        std::vector<BYTE> data(size);
        RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    }
    DWORD number = 0;
    KvRegQueryDword(key, L"Name", number);
    std::wstring text;
    KvRegQueryString(key, L"Name", text);
    RegCloseKey(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path store = [] {
        const std::filesystem::path file = fuzz::ScratchFolder() / "registry.kvreg";
        setenv("KV_REGISTRY_FILE", file.c_str(), 1);
        return file;
    }();
    fuzz::EmptyFolder(fuzz::ScratchFolder());
    fuzz::WriteFile(store, data, size);

    for (const wchar_t* path : {L"", L"Software", L"Software\\Korvane", L"a"})
        ReadSomeValues(path);

    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return 0;
    const DWORD written = 0x2a;
    if (RegSetValueExW(key, L"Set", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written), sizeof written) ==
        ERROR_SUCCESS) {
        DWORD read = 0;
        fuzz::Require(KvRegQueryDword(key, L"Set", read) && read == written,
                      "a store written back reads again with the value just set");
    }
    RegCloseKey(key);
    return 0;
}
