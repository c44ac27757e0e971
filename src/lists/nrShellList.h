// nrShellList: the search list of shells (host type "Shell"). A shell has a thickness
// and may give faces a thickness of their own; a Find accepts a shell when its
// thickness or one of its face thicknesses meets the criterion, and the modify dialog
// chooses whether the new thickness goes to the shell, to the face thicknesses that
// meet the find dialog's criterion, or to both. The list writes its own columns and
// rows: a repeated name is never refused, so rows and found stay one to one.
#pragma once

#include "lists/nrFeatureList.h"
#include "lists/nrModelDialogList.h"

class kvuiModifyShellParam;
class kvuishell;
class modShell;

// True for index 1 only.
bool BoolFromChoiceIndex(int index);
// Text 2919 for 0, 2920 for 1, empty otherwise.
CString GetYesNoText(int value);
// Thickness 0.0 with condition 5; flag, code and face count without a condition.
void ResetShellParameters(modFeature* model);

class nrShellList : public nrModelDialogList<nrFeatureList, modShell, kvuishell, kvuiModifyShellParam> {
public:
    nrShellList();
    ~nrShellList() override;

    int ReadModifyPage(int flag, nrFeatureList* list) override;
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl* list) override { ModifyFeatures(list, false); }
    void ModifyAll(CListCtrl* list) override { ModifyFeatures(list, true); }
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrShellList"; }

    void ModifyFeatures(CListCtrl* list, bool all);
    // What the run writes to one shell: a copy of it with the dialog's changes; its
    // row is rewritten only when one of them applied.
    nrModifyStep ModifyStep(modFeature* target);
    // The find dialog's thickness as it stands, with its comparison's condition.
    modParam<double> FindThicknessCondition() const;
};
