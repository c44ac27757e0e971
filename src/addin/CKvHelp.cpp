/*
 * Passes help requests to HTML Help or WinHelp through one shared helper; ReleaseInstance
 * invalidates pointers handed out earlier, and the next GetInstance makes a new helper.
 */
#include "addin/CKvHelp.h"

namespace {
CKvHelp* g_help = nullptr;
} // namespace

CKvHelp* CKvHelp::GetInstance() {
    if (!g_help) g_help = new CKvHelp;
    return g_help;
}

void CKvHelp::ReleaseInstance() {
    delete g_help;
    g_help = nullptr;
}

int CKvHelp::ShowHtmlHelp(int data, const CString& file, int command) {
    HtmlHelpW(GetDesktopWindow(), file, static_cast<UINT>(command), static_cast<DWORD_PTR>(data));
    return 1;
}

int CKvHelp::ShowWinHelp(const CString& text, const CString& file, int command) {
    WinHelpW(nullptr, file, static_cast<UINT>(command), reinterpret_cast<ULONG_PTR>(static_cast<LPCTSTR>(text)));
    return 1;
}
