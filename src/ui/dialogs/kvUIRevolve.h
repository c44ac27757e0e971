// kvUIRevolve: the find and modify dialog of revolved bosses and cuts (template 329):
// the revolve kind, the angle and the thin wall's thickness.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIRevolve : public CDialog {
public:
    explicit kvUIRevolve(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_severalSelected = false;
    int m_dialogMode = 1;
    int m_featureKind = 1; // 1 boss, 2 cut
    int m_compareModeAngle = 2;
    int m_compareModeThickness = 2;
    CButton m_compareThickness;
    CButton m_compareAngle;
    int m_kindOption = 0;
    double m_angle = 0.0;
    double m_thickness = 0.0;
    int m_thin = 0;
    nrKvQOXAngEdit m_angleEdit;
    nrSpinCtrl m_angleSpin;
    nrKvQOXLenEdit m_thicknessEdit;
    nrSpinCtrl m_thicknessSpin;
    bool m_angleChanged = true;
    bool m_thicknessChanged = true;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnThin();
    void OnCompareAngle() { CycleCompareButton(m_compareAngle, m_compareModeAngle); }
    void OnCompareThickness() { CycleCompareButton(m_compareThickness, m_compareModeThickness); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
