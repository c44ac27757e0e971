#include "ui/sheet/SheetConfigurationName.h"

#include "ui/sheet/SheetGlobals.h"

namespace {
CString g_configurationName;
} // namespace

CString GetSheetConfigurationName() {
    return g_commandSheet ? g_configurationName : CString();
}

void SetSheetConfigurationName(const CString& name) {
    g_configurationName = name;
}
