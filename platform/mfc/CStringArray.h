// The class library's array of texts.
#pragma once

#include "mfc/CArray.h"
#include "mfc/CString.h"

class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray<CString, const CString&>::CArray;
};
