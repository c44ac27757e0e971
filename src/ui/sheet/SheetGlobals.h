// Process-wide state of the command sheet that the search lists, the cancel point and
// the document handlers share with it (user-interface thread only; all zero at load):
// the one open sheet; its status and progress bars and the two cancel flags live with
// the progress reporter.
#pragma once

#include "mfc/kvmfc.h"
#include "ui/sheet/ReportProgress.h"

class CMyPropertySheet;

extern CMyPropertySheet* g_commandSheet;

// The feature-type text the open sheet has chosen; empty without a sheet.
CString GetSheetFeatureTypeText();
