// The class library's list of untyped pointers (not owned).
#pragma once

#include "mfc/CList.h"

class CPtrList : public CList<void*, void*> {
public:
    using CList<void*, void*>::CList;
};
