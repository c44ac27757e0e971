// kvUIChamfer: the find and modify dialog of chamfers (template 323). Only the values
// of the chosen kind are shown: an angle and a distance, two distances, or three
// vertex distances.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIChamfer : public CDialog {
public:
    explicit kvUIChamfer(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_severalSelected = false;
    int m_dialogMode = 1;
    int m_compareModeAngle = 2;
    int m_compareModeLength1 = 2;
    int m_compareModeLength2 = 2;
    int m_compareModeLength3 = 2;
    CButton m_compareAngle;
    CButton m_compareLength1;
    CButton m_compareLength2;
    CButton m_compareLength3;
    int m_kind = 0;
    double m_length1 = 0.0;
    double m_angle = 0.0;
    double m_length2 = 0.0;
    double m_length3 = 0.0;
    int m_equalDistances = 0; // list 695
    int m_param9 = 0;         // list 688
    int m_param10 = 0;        // list 687
    bool m_length1Changed = true;
    bool m_length2Changed = true;
    bool m_length3Changed = true;
    bool m_angleChanged = true;
    nrKvQOXLenEdit m_length1Edit;
    nrSpinCtrl m_length1Spin;
    nrKvQOXLenEdit m_length2Edit;
    nrSpinCtrl m_length2Spin;
    nrKvQOXLenEdit m_length3Edit;
    nrSpinCtrl m_length3Spin;
    nrKvQOXAngEdit m_angleEdit;
    nrSpinCtrl m_angleSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The find-mode index of the selected kind.
    int SelectedKind();
    void ApplyLayout();
    void ApplyEqualDistances();
    void OnKindChange();
    void OnKindEnd();
    void ShowValue(int edit, int spin, int label, CButton& compare, bool show);
    void OnCompareAngle() { CycleCompareButton(m_compareAngle, m_compareModeAngle); }
    void OnCompareLength1() { CycleCompareButton(m_compareLength1, m_compareModeLength1); }
    void OnCompareLength2() { CycleCompareButton(m_compareLength2, m_compareModeLength2); }
    void OnCompareLength3() { CycleCompareButton(m_compareLength3, m_compareModeLength3); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    // The modify list's kind last accepted, which a refused change goes back to.
    int m_confirmedKind = 0;

    DECLARE_MESSAGE_MAP()
};
