/*
 * Cuts the text into tokens once, in the constructor, and afterwards only moves a cursor over the
 * stored list. A move that fails returns false and leaves both the cursor and the caller's token
 * as they were.
 */
#include "model/nrStrtok.h"

#include <cwchar>

nrStrtok::nrStrtok(const CString& text, const CString& delimiters) : count(0), cursor(-1) {
    const wchar_t* p = text;
    const wchar_t* delims = delimiters;
    auto isDelimiter = [delims](wchar_t c) { return std::wcschr(delims, c) != nullptr; };
    while (*p) {
        // The end test has to come first: wcschr also finds the terminating null, so without it
        // the scan would run past the text.
        while (*p && isDelimiter(*p))
            ++p;
        const wchar_t* start = p;
        while (*p && !isDelimiter(*p))
            ++p;
        if (p > start) tokens.Add(CString(start, static_cast<int>(p - start)));
    }
    count = static_cast<int>(tokens.GetSize());
    cursor = count > 0 ? 0 : -1;
}

nrStrtok::~nrStrtok() {
    tokens.RemoveAll();
    count = 0;
    cursor = -1;
}

CString nrStrtok::GetAt(int i) {
    if (count <= 0 || i < 0 || i >= count) return CString();
    cursor = i;
    return tokens.GetAt(i);
}

bool nrStrtok::GetFirst(CString& token) {
    if (count <= 0) return false;
    cursor = 0;
    token = tokens.GetAt(cursor);
    return true;
}

// The constructor already puts the cursor on token 0, so a loop that must see that token starts
// with GetFirst.
bool nrStrtok::GetNext(CString& token) {
    if (count <= 0 || cursor >= count - 1) return false;
    ++cursor;
    token = tokens.GetAt(cursor);
    return true;
}

bool nrStrtok::GetPrev(CString& token) {
    if (count <= 0 || cursor < 1) return false;
    --cursor;
    token = tokens.GetAt(cursor);
    return true;
}

bool nrStrtok::GetLast(CString& token) {
    if (count <= 0) return false;
    cursor = count - 1;
    token = tokens.GetAt(cursor);
    return true;
}
