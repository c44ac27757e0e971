// The Windows services the add-in uses: registry, modules and resources, files and
// folders, message boxes. Everything lives in the current process; message boxes go
// through the UI driver hook so that tests script and observe them.
#pragma once

#include "win/WinTypes.h"
#include <string>

// --- Errors ---
// The error of the last failed call on this thread.
DWORD GetLastError();
void SetLastError(DWORD error);

// --- Text and paths ---
// A path as the file system takes it: UTF-8, every '\' turned into '/'.
std::string KvNativePath(LPCWSTR path);

// Splits a path into drive ("C:"), folder (with its separators), name and extension
// (with its dot). Both separators count. Any out argument may be null; each piece is
// cut to its _MAX_ limit, terminating zero included.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);

// --- Files and folders ---
// The temporary folder ($TMPDIR, else /tmp) with a trailing separator. Answers the
// length copied, or the size needed (zero included) when the buffer is too small.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// Fails with ERROR_ALREADY_EXISTS for an existing file or folder, ERROR_PATH_NOT_FOUND
// when the parent is missing.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryW(LPCWSTR path);
// INVALID_FILE_ATTRIBUTES when nothing of that name exists.
DWORD GetFileAttributesW(LPCWSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (the owner's write permission).
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);
// The copy keeps the source's permissions, read-only included; an existing target is
// replaced only when it is complete.
BOOL CopyFileW(LPCWSTR existingPath, LPCWSTR newPath, BOOL failIfExists);
BOOL DeleteFileW(LPCWSTR path);

// Searches a folder: the pattern is folder + separator + a mask of '*' and '?' (case
// ignored; "*.*" matches every name, "." and ".." included). Entries come in name order,
// case ignored. No match: INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND; the end of
// the search: FALSE with ERROR_NO_MORE_FILES.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);

// --- Modules (dlopen underneath) ---
// Paths accept '\' and '/'. A name ending in ".dll" that does not exist as such is
// looked up with the local shared-library suffix instead. The first load of a module
// calls its own exported DllMain (extern "C") with DLL_PROCESS_ATTACH; when that
// answers FALSE the module is closed again and the load fails with
// ERROR_DLL_INIT_FAILED. The FreeLibrary that gives back the last load calls it with
// DLL_PROCESS_DETACH before the module is closed.
HMODULE LoadLibraryW(LPCWSTR path);
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
typedef BOOL (*KvDllMainProc)(HINSTANCE module, DWORD reason, LPVOID reserved);
// A name given as MAKEINTRESOURCEA(n) asks for export ordinal n, which a module
// provides as the symbol KvOrdinal<n> (KV_ORDINAL_EXPORT).
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
#define KV_ORDINAL_EXPORT(n) KvOrdinal##n
BOOL FreeLibrary(HMODULE module);
// Null module: the main program. Answers the length copied, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// The module that holds the given address (for code that asks for its own module).
HMODULE KvModuleFromAddress(const void* address);
// An already loaded module by file name (".dll" also finds ".so", case ignored) or by
// full path; null name: the main program. Adds no reference.
HMODULE GetModuleHandleW(LPCWSTR name);

// --- Resources of a module (the language resource library) ---
// Copies the text of string `id` of `module` into `buffer` (at most bufferMax - 1
// characters and a terminating zero); answers the characters copied, 0 when the
// module has no such string.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);
// The whole text of string `id`, of any length; false when the module has none.
bool KvLoadResourceString(HINSTANCE module, UINT id, std::wstring& text);

// --- Locale ---
// LOCALE_SLIST (the list separator) and LOCALE_SDECIMAL of the user's settings, for
// any locale id. Answers the characters copied, zero included; with size 0 the size
// needed; 0 when the buffer is too small or the type is not known.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int size);
// The list separator LOCALE_SLIST answers: "," until set; tests set others (also "").
void KvSetLocaleListSeparator(const std::wstring& separator);

// --- Message boxes and help (through the UI driver, win/UiDriver.h) ---
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// No help window exists: the request goes to the UI driver; answers no window.
HWND HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data);
BOOL WinHelpW(HWND owner, LPCWSTR file, UINT command, ULONG_PTR data);

// --- Registry of the current user (a file-backed store, win/RegistryStore.h) ---
// Only HKEY_CURRENT_USER and keys opened below it are valid roots. Key and value names
// ignore case; '\' separates key names.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                        REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
// Null data asks for the size only; a buffer smaller than the value gives
// ERROR_MORE_DATA with the size needed in *dataSize. Texts (REG_SZ) are WCHAR arrays,
// so their sizes count sizeof(WCHAR) bytes per character.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize);
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Fails with ERROR_ACCESS_DENIED while the key has sub-keys.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// Typed reads: a value of another type or size reads as absent (false, the out
// argument untouched).
bool KvRegQueryDword(HKEY key, LPCWSTR valueName, DWORD& value);
bool KvRegQueryBinary(HKEY key, LPCWSTR valueName, void* data, DWORD size);
bool KvRegQueryString(HKEY key, LPCWSTR valueName, std::wstring& value);
