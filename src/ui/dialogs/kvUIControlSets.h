// Showing, hiding and enabling several controls of a dialog at once.
#pragma once

#include "mfc/kvmfc.h"

#include <initializer_list>

// Controls the dialog does not have are skipped.
void ShowControls(CWnd& dialog, std::initializer_list<int> ids, bool show);
void EnableControls(CWnd& dialog, std::initializer_list<int> ids, bool enable);
bool IsChecked(CWnd& dialog, int id);
int SelectedIndex(CWnd& dialog, int id);

// A pattern dialog's yes/no list: "any", "no", "yes" (index 1 false, 2 true), then the
// stored index selected.
void FillPatternChoiceList(CWnd& dialog, int id, int selected);
