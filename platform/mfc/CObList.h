// The class library's list of CObject pointers. The list does not own them: whoever
// fills it deletes them.
#pragma once

#include "mfc/CList.h"

class CObList : public CList<CObject*, CObject*> {
public:
    using CList<CObject*, CObject*>::CList;
};
