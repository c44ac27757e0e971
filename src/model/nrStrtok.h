// nrStrtok: splits a text at any of a set of delimiter characters. Runs of delimiters
// count as one separator, so no token is ever empty. The tokenizer keeps its position
// in itself, so any number of them can work at once.
#pragma once

#include "mfc/kvmfc.h"

class nrStrtok {
public:
    nrStrtok(const CString& text, const CString& delimiters);
    virtual ~nrStrtok();

    int GetCount() const { return count; }
    // Token i, which becomes the current one; empty text, cursor kept, outside
    // 0..count - 1.
    CString GetAt(int i);
    bool GetFirst(CString& token);
    bool GetNext(CString& token);
    bool GetPrev(CString& token);
    bool GetLast(CString& token);

private:
    CStringArray tokens;
    int count;
    int cursor; // -1 when there is no token
};
