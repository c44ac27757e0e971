// kvUISimpleFillet: the find and modify dialog of constant-radius fillets (template
// 321): the fillet kind as a tree, the radius, the option code and five yes/no options.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUISimpleFillet : public CDialog {
public:
    explicit kvUISimpleFillet(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_severalSelected = false;
    bool m_radiusChanged = true;
    int m_dialogMode = 1;
    int m_compareMode = 2;
    CButton m_compare;
    int m_optionCode = 0;
    int m_kindChoice = 0; // 0 any, 1 2 3 the host kinds 0 2 3
    double m_radius = 0.0;
    CTreeCtrl m_kindTree;
    HTREEITEM m_kindItems[4] = {};
    int m_param7 = 0; // list 687
    int m_param9 = 0; // list 688
    int m_param8 = 0; // list 689
    int m_param10 = 0; // list 690
    int m_param11 = 0; // list 691
    nrKvQOXLenEdit m_radiusEdit;
    nrSpinCtrl m_radiusSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void EnableByChoice();
    void OnKindChanged(NMHDR*, LRESULT* result);
    void OnPropagationEnd() {}
    void OnCompare() { CycleCompareButton(m_compare, m_compareMode); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
