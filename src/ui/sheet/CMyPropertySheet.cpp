#include "ui/sheet/CMyPropertySheet.h"

#include "ui/sheet/SheetGlobals.h"

CMyPropertySheet::CMyPropertySheet() = default;

CMyPropertySheet::~CMyPropertySheet() {
    if (g_commandSheet == this) g_commandSheet = nullptr;
}

void CMyPropertySheet::AddPages(int assembly) {
    m_assembly = assembly;
}

void CMyPropertySheet::PostNcDestroy() {
    if (g_commandSheet == this) g_commandSheet = nullptr;
    delete this;
}
