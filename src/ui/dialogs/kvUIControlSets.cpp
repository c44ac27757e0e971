/*
 * Reads checks and list selections from a dialog's live controls by id, and refills a pattern
 * dialog's choice list.
 */
#include "ui/dialogs/kvUIControlSets.h"

#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"

bool IsChecked(CWnd& dialog, int id) {
    return dialog.IsDlgButtonChecked(id) != 0;
}

int SelectedIndex(CWnd& dialog, int id) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    return combo ? combo->GetCurSel() : -1;
}

void FillPatternChoiceList(CWnd& dialog, int id, int selected) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (!combo) return;
    nrResourceGuard guard;
    combo->ResetContent();
    // The order fixes the indexes: 2882 lands at 1 and 2883 at 2.
    for (int text : {2881, 2882, 2883}) combo->AddString(LoadResString(text));
    combo->SetCurSel(selected);
}
