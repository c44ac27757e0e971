#include "ui/sheet/SheetConfigurationName.h"

#include "ui/sheet/CMyPropertySheet.h"
#include "ui/sheet/SheetGlobals.h"

namespace {
CString g_configurationName;
} // namespace

CString GetSheetConfigurationName() {
    if (!g_commandSheet) return CString();
    // The page's name once its window exists; what was set before otherwise.
    if (g_commandSheet->m_simplifyPage.GetSafeHwnd()) return g_commandSheet->m_simplifyPage.m_newConfigurationName;
    return g_configurationName;
}

void SetSheetConfigurationName(const CString& name) {
    g_configurationName = name;
}
