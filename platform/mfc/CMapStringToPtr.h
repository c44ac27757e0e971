// The class library's map from text (case-sensitive) to pointer (not owned).
#pragma once

#include "mfc/CMap.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
public:
    using CMap<CString, LPCTSTR, void*, void*>::CMap;
};
