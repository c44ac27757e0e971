// The Windows services the add-in uses: registry, modules and resources, files and
// folders, message boxes. Everything lives in the current process; message boxes go
// through the UI driver hook so that tests script and observe them.
#pragma once

#include "win/WinTypes.h"
#include <string>

// --- Modules (dlopen underneath) ---
// Paths accept '\' and '/'. A name ending in ".dll" that does not exist as such is
// looked up with the local shared-library suffix instead.
HMODULE LoadLibraryW(LPCWSTR path);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Null module: the main program. Answers the length copied, 0 on failure.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// The module that holds the given address (for code that asks for its own module).
HMODULE KvModuleFromAddress(const void* address);

// --- Resources of a module (the language resource library) ---
// Copies the text of string `id` of `module` into `buffer` (at most bufferMax - 1
// characters and a terminating zero); answers the characters copied, 0 when the
// module has no such string.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax);
// The whole text of string `id`, of any length; false when the module has none.
bool KvLoadResourceString(HINSTANCE module, UINT id, std::wstring& text);

// --- Message boxes ---
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
