// Reading a dialog's checks and lists, and filling the pattern dialogs' yes/no lists.
#pragma once

#include "mfc/kvmfc.h"

#include <initializer_list>

// A control the dialog does not have reads as unchecked / index -1.
bool IsChecked(CWnd& dialog, int id);
int SelectedIndex(CWnd& dialog, int id);

// A pattern dialog's yes/no list: "any", "no", "yes" (index 1 false, 2 true), then the
// stored index selected.
void FillPatternChoiceList(CWnd& dialog, int id, int selected);
