// Text lookup and small helpers the whole add-in shares. Two identifier spaces, never
// mixed: string ids (the string table of the current resource module) and message
// ids (the add-in's published message map). A missing text is always empty text.
#pragma once

#include "model/modParam.h"

#include <string>

class CComboBox;
class EnumTextTable;

// The string-table text of `id` in the current resource module.
CString LoadResString(int id);
// The text published under message id `id`; empty while no map is published.
CString GetMessageText(int id);
// The message text of `value` in `table`; empty for a null table or a missing value.
CString GetEnumText(int value, const EnumTextTable* table);
// The language folder followed by string `id` of the language resource library (the
// feature dialogs' help file).
CString GetLanguageFilePath(int id);

// A page's three-way choice as a flag: 1 true, 2 false, 0 blank. A blank choice takes
// no part in a search (mode 0) or keeps the feature's value in a modification (mode 1).
modParam<bool> MakeBoolParamFromChoice(int choice, int mode);

// Widens the combo box's drop-down list to its widest item in its own font, plus 10
// pixels; nothing without a combo box, a device context or a font.
void SetComboDroppedWidth(CComboBox* combo);

// 1 when the texts are equal, case-sensitively; else 0.
int StringsEqual(const CString& a, const CString& b);
// The text with every character folded as CompareNoCase folds it: texts that compare
// equal without regard to case give equal keys, for sets and maps of names.
std::wstring NoCaseKey(const CString& text);
// Three-way comparison for a descending order.
int CompareIntsDescending(const int* a, const int* b);
void SortIntsDescending(int* values, int n);
