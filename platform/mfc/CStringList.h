// The class library's list of texts; Find compares exactly (case-sensitive).
#pragma once

#include "mfc/CList.h"
#include "mfc/CString.h"

class CStringList : public CList<CString, const CString&> {
public:
    using CList<CString, const CString&>::CList;
};
