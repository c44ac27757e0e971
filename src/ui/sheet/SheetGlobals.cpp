#include "ui/sheet/SheetGlobals.h"

CMyPropertySheet* g_commandSheet = nullptr;
