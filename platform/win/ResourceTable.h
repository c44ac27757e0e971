// The resources a module carries (string table, dialog templates, pictures), as plain
// records. A resource module exports them through one C function:
//
//     extern "C" KV_EXPORT const KvResourceTable* KvGetResourceTable();
//
// The records point at static data of the module, so they are valid while it is
// loaded. Ids are looked up by a linear walk; tables are small.
#pragma once

#include "win/WinTypes.h"

#include <cstddef>

#define KV_RESOURCE_TABLE_SYMBOL "KvGetResourceTable"
#define KV_RESOURCE_TABLE_VERSION 1

struct KvResourceString {
    UINT id;
    LPCWSTR text;
};

struct KvDialogControl {
    LPCWSTR className; // window class: L"Button", L"Edit", L"Static", L"ComboBox", ...
    UINT id;
    LPCWSTR text;
    DWORD style;
    int x, y, cx, cy; // dialog units
    DWORD exStyle;
    // The initial entries of a combo box or list box, in order. Given defaults, so that
    // templates of other controls may leave them out.
    const LPCWSTR* items = nullptr;
    std::size_t itemCount = 0;
};

struct KvDialogTemplate {
    UINT id;
    LPCWSTR caption;
    DWORD style;
    int x, y, cx, cy; // dialog units
    const KvDialogControl* controls;
    std::size_t controlCount;
    LPCWSTR fontName;
    WORD fontSize;
    DWORD exStyle;
};

enum KvPictureKind : UINT { KvPictureBitmap = 1, KvPictureIcon = 2 };

struct KvPicture {
    UINT id;
    UINT kind; // KvPictureKind; bitmaps and icons have separate ids
    LPCWSTR name;
    const BYTE* bytes; // the picture's file content
    std::size_t size;
};

struct KvResourceTable {
    UINT version; // KV_RESOURCE_TABLE_VERSION
    const KvResourceString* strings;
    std::size_t stringCount;
    const KvDialogTemplate* dialogs;
    std::size_t dialogCount;
    const KvPicture* pictures;
    std::size_t pictureCount;
};

typedef const KvResourceTable* (*KvGetResourceTableProc)();

// The table of a loaded module; null for a null module, a module without one (its own,
// not one of a library it depends on) or a table of another version.
const KvResourceTable* KvResourceTableOf(HINSTANCE module);

// Lookups in a table; null when the table is null or lacks the id.
const KvResourceString* KvFindResourceString(const KvResourceTable* table, UINT id);
const KvDialogTemplate* KvFindDialogTemplate(const KvResourceTable* table, UINT id);
const KvPicture* KvFindPicture(const KvResourceTable* table, UINT kind, UINT id);

// LoadStringW's copy from a table: at most bufferMax - 1 characters and a zero;
// answers the characters copied, 0 (and an empty buffer) for a missing id.
int KvCopyResourceString(const KvResourceTable* table, UINT id, LPWSTR buffer, int bufferMax);
