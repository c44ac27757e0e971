/*
 * Reads and sets the resource handle of whichever module state is current, so switching states
 * switches the handle too. The overloads taking a string id load the text, then hand it to those
 * taking text.
 */
#include "mfc/AfxResources.h"

#include "mfc/AfxModuleState.h"
#include "mfc/CString.h"
#include "win/kvwin.h"

HINSTANCE AfxGetResourceHandle() {
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE module) {
    AfxGetModuleState()->m_hCurrentResourceHandle = module;
}

void KvAfxResetResourceHandle() {
    // Switches first, so the process's own state is both current and cleared; other states keep
    // their handles.
    AfxSetModuleState(nullptr);
    AfxGetAppModuleState()->m_hCurrentResourceHandle = nullptr;
}

LPCTSTR AfxGetAppName() {
    return L"Korvane";
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
    UNUSED_ALWAYS(helpId);
    return MessageBoxW(nullptr, text ? text : L"", AfxGetAppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(stringId);
    return AfxMessageBox(text, type, helpId);
}

void AfxFormatStrings(CString& out, LPCTSTR format, const LPCTSTR* strings, int count) {
    // Built apart from `out`, since the format or an insert may point into its buffer.
    CString result;
    for (LPCTSTR p = format ? format : L""; *p; ++p) {
        // With count 1, "%1" gives index 0 and is replaced, "%2" is copied unchanged, and "%10"
        // becomes string 1 followed by '0'.
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9' && p[1] - L'1' < count) {
            LPCTSTR insert = strings ? strings[p[1] - L'1'] : nullptr;
            if (insert) result += insert;
            ++p;
            continue;
        }
        result += *p;
    }
    out = result;
}

void AfxFormatStrings(CString& out, UINT id, const LPCTSTR* strings, int count) {
    CString format;
    format.LoadString(id);
    AfxFormatStrings(out, format, strings, count);
}

void AfxFormatString1(CString& out, UINT id, LPCTSTR text1) {
    AfxFormatStrings(out, id, &text1, 1);
}

void AfxFormatString2(CString& out, UINT id, LPCTSTR text1, LPCTSTR text2) {
    const LPCTSTR strings[] = {text1, text2};
    AfxFormatStrings(out, id, strings, 2);
}
