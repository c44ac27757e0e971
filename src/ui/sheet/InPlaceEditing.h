// What the grid's in-place editors share: their control ids, how an editor tells the
// grid that an edit ended, and how Return and Escape reach the editor instead of the
// dialog around the grid.
#pragma once

#include "mfc/kvmfc.h"

class CEditDoubleCell;
class CInPlaceNumberEditor;
class nrEdit;

// Within the 16 bits a command message carries, and used by no control of a grid page
// (the grid is 1, its compare buttons 300); the grid finds an editor by its handle.
constexpr UINT kInPlaceEditId = 912;
constexpr UINT kInPlaceListId = 901;
constexpr UINT kInPlaceStaticId = 913;
// Posted by a numeric editor to itself: show the range message before it closes.
constexpr UINT kShowRangeMessage = WM_USER + 1;

// LVN_ENDLABELEDIT for (row, column) from the grid (the editor's parent), sent to the
// grid's parent, which reflects it to the grid; without a text the grid keeps its text.
void NotifyEditEnded(CWnd& editor, int row, int column, const CString* text);
// The editor's part of WM_CREATE: the grid's font (redrawn) and the focus.
void TakeGridFontAndFocus(CWnd& editor);
// Return and Escape are dispatched to the editor at once and reported handled.
bool DispatchEditorKeys(MSG* msg);

// A numeric editor losing the focus: a valid entry goes into the cell (value, then
// condition by CCellInfo::EndEdit) and to the grid as its labelled text, or as an empty
// text when left empty; an invalid one posts the range message; after Escape nothing is
// kept. The editor closes in every case.
void CommitNumberEntry(nrEdit& edit, const CInPlaceNumberEditor& entry, CEditDoubleCell* cell, int row,
                       int column, bool escape);
