// The class library's array of untyped pointers (not owned).
#pragma once

#include "mfc/CArray.h"

class CPtrArray : public CArray<void*, void*> {
public:
    using CArray<void*, void*>::CArray;
};
