// The configuration name the user typed on the Simplify page for the simplified
// assembly. The sheet stores it; while no sheet is open it reads as empty.
#pragma once

#include "mfc/kvmfc.h"

CString GetSheetConfigurationName();
void SetSheetConfigurationName(const CString& name);
