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
#include "mfc/CObject.h"
#include "mfc/CArray.h"
#include "mfc/CList.h"
#include "mfc/CMap.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CPtrArray.h"
#include "mfc/CPtrList.h"
#include "mfc/CObList.h"
#include "mfc/CMapPtrToPtr.h"
#include "mfc/CMapStringToPtr.h"
#include "mfc/CMapStringToString.h"
