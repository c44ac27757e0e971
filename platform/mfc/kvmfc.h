// Everything of the class-library substitute in one include.
#pragma once

#include "com/kvcom.h"
#include "win/kvwin.h"

#include "mfc/AfxCore.h"
#include "mfc/KvTextConvert.h"
#include "mfc/KvFormatArg.h"
#include "mfc/CString.h"
#include "mfc/KvFormatChecked.h"
#include "mfc/AfxResources.h"
