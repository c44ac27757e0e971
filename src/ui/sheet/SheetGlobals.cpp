#include "ui/sheet/SheetGlobals.h"

CMyPropertySheet* g_commandSheet = nullptr;
CStatusBarCtrl* g_statusBar = nullptr;
CProgressCtrl* g_progressBar = nullptr;
int g_stopRequested = 0;
int g_runCancelled = 0;
