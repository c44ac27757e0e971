// CScaleDlg: the find and modify dialog of scale features (template 362): the point
// scaled about, uniform or per-axis scaling and the four factors.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrQOXEdit.h"

class modFeature;

class CScaleDlg : public CDialog {
public:
    // The mode is fixed here for the life of the dialog, and the later steps branch on it.
    CScaleDlg(CWnd* parent, int dialogMode);

    // With severalSelected the values are still read, but the edits open blank in modify mode.
    void FillFromFeature(modFeature* model, bool severalSelected);

    // Index into the list of the current mode, not a code that holds for both modes.
    int m_scaleAbout = 0;
    // Both flags start set, so a new search accepts uniform and per-axis scaling; in modify mode
    // the opening dialog reduces them to uniform.
    int m_uniform = 1;
    int m_nonUniform = 1;
    CButton m_compareFactor1;
    CButton m_compareFactor2;
    CButton m_compareFactor3;
    CButton m_compareUniform;
    int m_dialogMode;
    // The compare modes are used in find mode; modify mode hides their buttons.
    int m_compareModeFactor1 = 2;
    int m_compareModeFactor2 = 2;
    int m_compareModeFactor3 = 2;
    int m_compareModeUniform = 2;
    double m_factor1 = 0.0;
    double m_factor2 = 0.0;
    double m_factor3 = 0.0;
    // Kept apart from m_factor1, so the two groups can hold different numbers in one search.
    double m_uniformFactor = 0.0;
    nrQOXspinCtrl m_factor1Spin;
    nrQOXspinCtrl m_factor2Spin;
    nrQOXspinCtrl m_factor3Spin;
    nrQOXspinCtrl m_uniformSpin;
    nrQOXEdit m_factor1Edit;
    nrQOXEdit m_factor2Edit;
    nrQOXEdit m_factor3Edit;
    nrQOXEdit m_uniformEdit;
    bool m_severalSelected = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnUniform();
    void OnNonUniform();
    void EnableAxisGroup(bool enable);
    void OnCompareFactor1() { CycleCompareButton(m_compareFactor1, m_compareModeFactor1); }
    void OnCompareFactor2() { CycleCompareButton(m_compareFactor2, m_compareModeFactor2); }
    void OnCompareFactor3() { CycleCompareButton(m_compareFactor3, m_compareModeFactor3); }
    void OnCompareUniform() { CycleCompareButton(m_compareUniform, m_compareModeUniform); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
