// The shell dialogs: kvuishell collects the search criteria (template 363),
// kvuiModifyShellParam the replacement values (template 364).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvuishell : public CDialog {
public:
    explicit kvuishell(CWnd* parent = nullptr);

    CButton m_compareThickness;
    double m_thickness = 0.0;
    int m_outward = 2; // 0 inward, 1 outward, 2 any
    int m_compareModeThickness = 2;
    nrKvQOXLenEdit m_thicknessEdit;
    nrSpinCtrl m_thicknessSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCompareThickness() { CycleCompareButton(m_compareThickness, m_compareModeThickness); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

class kvuiModifyShellParam : public CDialog {
public:
    explicit kvuiModifyShellParam(CWnd* parent = nullptr);

    // model may be null: the dialog then keeps its values.
    void FillFromFeature(modFeature* model, bool severalSelected);

    int m_modifyOutward = 0;
    int m_outward = 0;
    int m_applyTo = 2; // 0 shell thickness, 1 first face thickness, 2 both
    double m_thickness = 0.0;
    bool m_severalSelected = true;
    bool m_changeThickness = false;
    bool m_changeFaceThickness = false;
    bool m_hasFaceThicknesses = false;
    nrKvQOXLenEdit m_thicknessEdit;
    nrSpinCtrl m_thicknessSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnModifyOutward();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
