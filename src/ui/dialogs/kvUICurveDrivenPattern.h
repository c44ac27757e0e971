// The curve-driven pattern dialogs: kvUIFindCurveDrivenPattern collects the search
// criteria (template 378), kvUIModifyCurveDrivenPattern the replacement values (379).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvQOXEditGroup.h"

// Two separate dialog classes share the idea of edit groups plus list indexes. The public members
// carry values in and out: a caller sets them before the dialog opens and reads them after OK. The
// find dialog cycles compare modes from its buttons, while the modify dialog takes its starting
// values from a feature and checks its entries before closing.
class modFeature;

class kvUIFindCurveDrivenPattern : public CDialog {
public:
    explicit kvUIFindCurveDrivenPattern(CWnd* parent = nullptr);

    bool IsSecondDirectionChecked() const { return m_secondDirection != 0; }

    nrKvQOXNumberGroup m_count1Group;
    nrKvQOXNumberGroup m_count2Group;
    nrKvQOXLenGroup m_spacing1Group;
    nrKvQOXLenGroup m_spacing2Group;
    nrKvQOXNumberGroup m_count5Group;
    // List members hold selected indexes, not item data, so reordering a list's entries changes
    // what a stored index means.
    int m_list525 = 0;
    int m_list524 = 0;
    int m_list526 = 0;
    int m_list527 = 0;
    int m_list529 = 0;
    int m_list612 = 0;
    int m_list528 = 0;
    // An int rather than a bool, because DDX_Check exchanges an int.
    int m_secondDirection = 0; // check 613

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSpacing1Choice();
    void OnSpacing2Choice();
    void OnSecondDirection();
    void OnCompareCount1() { m_count1Group.CycleCompare(); }
    void OnCompareCount2() { m_count2Group.CycleCompare(); }
    void OnCompareSpacing1() { m_spacing1Group.CycleCompare(); }
    void OnCompareSpacing2() { m_spacing2Group.CycleCompare(); }
    void OnCompareCount5() { m_count5Group.CycleCompare(); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

class kvUIModifyCurveDrivenPattern : public CDialog {
public:
    explicit kvUIModifyCurveDrivenPattern(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_severalSelected = false;
    // Set by FillFromFeature and read once in OnInitDialog; it stays false if the feature has no
    // adapter.
    bool m_secondDirectionPresent = false;
    nrKvQOXNumberGroup m_count1Group;
    nrKvQOXNumberGroup m_count2Group;
    nrKvQOXLenGroup m_spacing1Group;
    nrKvQOXLenGroup m_spacing2Group;
    int m_list526 = 0; // flag 8
    int m_list527 = 0; // flag 14
    int m_list630 = 0; // code 10
    int m_list525 = 0; // code 11
    int m_list634 = 0; // flag 16
    int m_list638 = 0; // flag 4

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSpacing1Choice();
    void OnSpacing2Choice();
    void EnableSecondDirection(bool enable);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
