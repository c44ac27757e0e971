// Process-wide state of the command sheet that the search lists, the cancel point and
// the document handlers share with it (user-interface thread only; all zero at load):
// the one open sheet, its status and progress bars, and the two cancel flags.
#pragma once

#include "mfc/kvmfc.h"

class CMyPropertySheet;

extern CMyPropertySheet* g_commandSheet;
extern CStatusBarCtrl* g_statusBar;
extern CProgressCtrl* g_progressBar;
// The user asked the running command to stop; not yet seen by a cancel point.
extern int g_stopRequested;
// The running command is cancelled; loops end when they see it.
extern int g_runCancelled;
