// Upkeep of a list control's index of rows by first text (KvListTextIndex).
#pragma once

#include "mfc/KvWndState.h"

// Forgets the index; the next search by text builds it again.
void KvListIndexDrop(KvWndState* s);
// Call before a row with the given first text goes in at row at: an append keeps
// the index, any other insert drops it.
void KvListIndexBeforeInsert(KvWndState* s, int at, const wchar_t* firstText);
// Call before row item goes: removing the last row keeps the index, any other drops it.
void KvListIndexBeforeDelete(KvWndState* s, int item);
// The first row at or after first whose first text equals text ignoring case;
// with wrap, the first row of all when none follows. -1 when there is none.
int KvListIndexFind(KvWndState* s, const wchar_t* text, int first, bool wrap);
