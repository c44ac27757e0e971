// kvUIRib: the find and modify dialog of ribs (template 331): thickness, draft and its
// angle, and the rib's second flag.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIRib : public CDialog {
public:
    explicit kvUIRib(CWnd* parent = nullptr);

    // Call it before the dialog opens, because OnInitDialog copies the members into the controls.
    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_severalSelected = false;
    int m_dialogMode = 1;
    CButton m_compareThickness;
    CButton m_compareDraftAngle;
    int m_draft = 0;
    double m_draftAngle = 0.0;
    double m_thickness = 0.0;
    // Box 180, filled from the rib's GetParam2; the box is shown only in modify mode.
    int m_secondFlag = 0;
    // Box 476. In modify mode OnInitDialog resets it to 0, so a value set beforehand is lost.
    int m_modifyDraft = 0;
    // Both changed flags are written only by OnOK in modify mode; after a search they keep their
    // initial true.
    bool m_thicknessChanged = true;
    bool m_draftAngleChanged = true;
    int m_compareModeThickness = 2;
    int m_compareModeDraftAngle = 2;
    nrKvQOXAngEdit m_draftAngleEdit;
    nrSpinCtrl m_draftAngleSpin;
    nrKvQOXLenEdit m_thicknessEdit;
    nrSpinCtrl m_thicknessSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDraft();
    void OnModifyDraft();
    void EnableDraftControls(BOOL enable);
    void OnCompareThickness() { CycleCompareButton(m_compareThickness, m_compareModeThickness); }
    void OnCompareDraftAngle() { CycleCompareButton(m_compareDraftAngle, m_compareModeDraftAngle); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
