// Shorthands for the English dialog templates: the common styles and one line per
// control kind.
#pragma once

#include "EnglishResources.h"
#include "mfc/WindowTypes.h"

namespace kvlang {
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;

constexpr KvDialogControl Label(UINT id, LPCWSTR text, int x, int y, int cx = 70) {
    return {WC_STATIC, id, text, WS_VISIBLE, x, y, cx, 10, 0};
}
constexpr KvDialogControl Edit(UINT id, int x, int y, int cx = 60) {
    return {WC_EDIT, id, L"", kTab | ES_AUTOHSCROLL, x, y, cx, 14, 0};
}
constexpr KvDialogControl Spin(UINT id, int x, int y) {
    return {UPDOWN_CLASS, id, L"", WS_VISIBLE | UDS_ARROWKEYS, x, y, 10, 14, 0};
}
constexpr KvDialogControl Push(UINT id, LPCWSTR text, int x, int y, int cx = 50, DWORD extra = 0) {
    return {WC_BUTTON, id, text, kTab | extra, x, y, cx, 14, 0};
}
constexpr KvDialogControl Check(UINT id, LPCWSTR text, int x, int y, int cx = 80) {
    return {WC_BUTTON, id, text, kTab | BS_AUTOCHECKBOX, x, y, cx, 10, 0};
}
constexpr KvDialogControl Radio(UINT id, LPCWSTR text, int x, int y, bool first) {
    return {WC_BUTTON, id, text, DWORD(kTab | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0)), x, y, 60, 10, 0};
}
constexpr KvDialogControl Choice(UINT id, int x, int y, const LPCWSTR* items, std::size_t count, int cx = 90) {
    return {WC_COMBOBOX, id, L"", kTab | WS_GROUP | CBS_DROPDOWNLIST, x, y, cx, 80, 0, items, count};
}
// OK, Cancel and Help (id 9) along the bottom.
#define KV_DIALOG_BUTTONS(y)                                                                                      \
    kvlang::Push(IDOK, L"OK", 10, y, 50, BS_DEFPUSHBUTTON), kvlang::Push(IDCANCEL, L"Cancel", 65, y),              \
        kvlang::Push(9, L"&Help", 120, y)
// A three-way list: its first entry is replaced by the dialog.
inline const LPCWSTR kThreeWay[3] = {L"", L"Yes", L"No"};
} // namespace kvlang
