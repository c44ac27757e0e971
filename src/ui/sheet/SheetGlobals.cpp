/*
 * Holds the open sheet's pointer and answers its feature-type text null-safely.
 */
#include "ui/sheet/SheetGlobals.h"

#include "ui/sheet/CMyPropertySheet.h"

CMyPropertySheet* g_commandSheet = nullptr;

CString GetSheetFeatureTypeText() {
    return g_commandSheet ? g_commandSheet->m_featureTypeText : CString();
}
