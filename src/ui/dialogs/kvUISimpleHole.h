// kvUISimpleHole: the find and modify dialog of simple holes (template 319): end
// condition, depth, diameter, draft and its angle and direction, and the two options of
// the last end condition.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUISimpleHole : public CDialog {
public:
    explicit kvUISimpleHole(CWnd* parent = nullptr);

    // depthDisplay: 0 no feature to modify has a depth, 1 all have one, 2 some have one.
    void FillFromFeature(modFeature* model, int depthDisplay, bool severalSelected);

    bool m_severalSelected = false;
    int m_depthDisplay = 1;
    int m_dialogMode = 1;
    CButton m_compareDraftAngle;
    CButton m_compareDiameter;
    CButton m_compareDepth;
    int m_draft = 0;
    int m_endCondition = 0; // host end condition + 1; 0 any
    double m_depth = 0.0;
    double m_diameter = 0.0;
    double m_draftAngle = 0.0;
    int m_compareModeDepth = 2;
    int m_compareModeDiameter = 2;
    int m_compareModeDraftAngle = 2;
    int m_draftDirection = 0; // 2 any
    int m_modifyDraft = 0;
    int m_option7 = 0;
    int m_option8 = 0;
    bool m_depthChanged = true;
    bool m_diameterChanged = true;
    bool m_draftAngleChanged = true;
    nrKvQOXLenEdit m_diameterEdit;
    nrSpinCtrl m_diameterSpin;
    nrKvQOXLenEdit m_depthEdit;
    nrSpinCtrl m_depthSpin;
    nrKvQOXAngEdit m_draftAngleEdit;
    nrSpinCtrl m_draftAngleSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnEndConditionChange();
    void OnDraft();
    void OnModifyDraft();
    void OnCompareDepth() { CycleCompareButton(m_compareDepth, m_compareModeDepth); }
    void OnCompareDiameter() { CycleCompareButton(m_compareDiameter, m_compareModeDiameter); }
    void OnCompareDraftAngle() { CycleCompareButton(m_compareDraftAngle, m_compareModeDraftAngle); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);
    void EnableDraftControls(BOOL enable);

    DECLARE_MESSAGE_MAP()
};
