#include "ui/sheet/SheetGlobals.h"

CMyPropertySheet* g_commandSheet = nullptr;

CString GetSheetFeatureTypeText() {
    // The sheet frame keeps no feature-type choice yet: none, with or without a sheet.
    return CString();
}
