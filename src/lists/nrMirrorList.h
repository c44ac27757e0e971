// The mirror search lists: nrMirrorList lists the part's mirror patterns
// ("MirrorPattern") and then its mirrored bodies ("MirrorSolid"), rows numbered
// across both; nrMirrorPatternList and nrMirrorSolidList list one type each. They
// test no criteria (only the suppression state), have no dialogs and never modify:
// features are found, shown and suppressed or unsuppressed.
#pragma once

#include "lists/nrFeatureList.h"

class nrMirrorList : public nrFeatureList {
public:
    nrMirrorList();

    int ReadModifyPage(int, nrFeatureList*) override { return 0; }
    int ReadFindPage(int) override { return 0; }
    void ModifySelected(CListCtrl*) override {}
    void ModifyAll(CListCtrl*) override {}
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrMirrorList"; }
};

class nrMirrorPatternList : public nrFeatureList {
public:
    nrMirrorPatternList();

    int ReadModifyPage(int, nrFeatureList*) override { return 0; }
    int ReadFindPage(int) override { return 0; }
    void ModifySelected(CListCtrl*) override {}
    void ModifyAll(CListCtrl*) override {}
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrMirrorPatternList"; }
};

class nrMirrorSolidList : public nrFeatureList {
public:
    nrMirrorSolidList();

    int ReadModifyPage(int, nrFeatureList*) override { return 0; }
    int ReadFindPage(int) override { return 0; }
    void ModifySelected(CListCtrl*) override {}
    void ModifyAll(CListCtrl*) override {}
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = L"nrMirrorSolidList"; }
};
