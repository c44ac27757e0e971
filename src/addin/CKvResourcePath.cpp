/*
 * Assembles resource names and folders by joining the application's name, the module's folder and
 * the host's language. Nothing is cached, so a changed language shows in the next call, and no
 * path is checked for existence. Folders further up are found by cutting the module's folder at a
 * marker.
 */
#include "addin/CKvResourcePath.h"

#include "addin/CKvApp.h"
#include "host/kvhost.h"
#include "model/FilePath.h"
#include "win/kvwin.h"

#include <cwctype>

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Index of the first occurrence of `marker` in `path`, letters compared without case
// and either separator matching a separator of the marker; -1 when there is none.
int FindFolderMarker(const CString& path, const wchar_t* marker) {
    const int markerLength = static_cast<int>(wcslen(marker));
    for (int start = 0; start + markerLength <= path.GetLength(); ++start) {
        int i = 0;
        for (; i < markerLength; ++i) {
            const wchar_t a = path.GetAt(start + i);
            const wchar_t b = marker[i];
            // A separator in the marker accepts either kind, so "/i386" matches "\I386".
            if (IsSeparator(b) ? !IsSeparator(a) : std::towupper(a) != std::towupper(b)) break;
        }
        if (i == markerLength) return start;
    }
    return -1;
}

} // namespace

CString CKvResourcePath::GetBuildSuffix() {
    return L"u";
}

// An application named "Abc" gives "Abcu"; without an application only the suffix is left.
CString CKvResourcePath::GetModuleName() {
    const CString appName = m_app ? m_app->GetAppName() : CString();
    return appName + GetBuildSuffix();
}

CString CKvResourcePath::GetModuleFolder() {
    wchar_t path[1000] = {0};
    const HMODULE module = GetModuleHandleW(GetModuleName() + L".dll");
    // The buffer is zeroed and one character longer than the limit passed, so the path stays
    // terminated.
    GetModuleFileNameW(module, path, 999);
    return FilePath(path).GetFolder();
}

CString CKvResourcePath::GetResourceDllName() {
    const CString appName = m_app ? m_app->GetAppName() : CString();
    return appName + L"Res" + GetBuildSuffix() + L".dll";
}

CString CKvResourcePath::GetHostLanguage() {
    IKvApp* host = m_app ? m_app->GetHostApp() : nullptr;
    if (!host) return CString();
    BSTR name = nullptr;
    host->GetLanguageName(&name);
    const CString language(name);
    SysFreeString(name);
    return language;
}

CString CKvResourcePath::GetResourceDllPath() {
    // The module folder already ends in a separator. "C:\Tools\", "english" and "Abc" give
    // "C:\Tools\lang\english\AbcResu.dll".
    return GetModuleFolder() + L"lang\\" + GetHostLanguage() + L"\\" + GetResourceDllName();
}

CString CKvResourcePath::GetLanguageFolder() {
    return LanguageFolderOf(GetModuleFolder(), GetHostLanguage());
}

CString CKvResourcePath::GetInstallRoot() {
    const CString folder = GetModuleFolder();
    const int marker = FindFolderMarker(folder, L"\\I386");
    // The cut falls before the marker's separator: "C:\Setup\i386\Bin\" gives "C:\Setup". Without
    // the marker the result is empty.
    return marker < 0 ? CString() : folder.Left(marker);
}

// For example, "C:\Kv\krvutils\Bin\" and "german" give "C:\Kv\lang\german\".
CString CKvResourcePath::LanguageFolderOf(const CString& moduleFolder, const CString& language) {
    const int marker = FindFolderMarker(moduleFolder, L"\\KRVUTILS\\");
    const CString root = marker < 0 ? CString() : moduleFolder.Left(marker);
    return root + L"\\lang\\" + language + L"\\";
}
