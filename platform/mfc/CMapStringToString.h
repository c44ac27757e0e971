// The class library's map from text to text (keys case-sensitive).
#pragma once

#include "mfc/CMap.h"

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
public:
    using CMap<CString, LPCTSTR, CString, LPCTSTR>::CMap;
};
