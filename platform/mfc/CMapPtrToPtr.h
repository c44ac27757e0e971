// The class library's map from pointer to pointer (neither owned).
#pragma once

#include "mfc/CMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
public:
    using CMap<void*, void*, void*, void*>::CMap;
};
