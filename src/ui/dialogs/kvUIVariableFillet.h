// kvUIVariableFillet: the find and modify dialog of variable-radius fillets (template
// 322): the largest and smallest radius, the option code and two yes/no options.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIVariableFillet : public CDialog {
public:
    explicit kvUIVariableFillet(CWnd* parent = nullptr);

    // Call before the dialog is shown. A model without a variable fillet adapter changes only
    // m_severalSelected.
    void FillFromFeature(modFeature* model, bool severalSelected);

    // OnOK sets both flags in modify mode: false means the edit was left empty.
    bool m_maximumChanged = true;
    bool m_minimumChanged = true;
    bool m_severalSelected = false;
    int m_dialogMode = 1;
    int m_compareModeMaximum = 2;
    int m_compareModeMinimum = 2;
    CButton m_compareMaximum;
    CButton m_compareMinimum;
    // List index of 418. In modify mode it equals the fillet's own code, because the first entry
    // is removed.
    int m_optionCode = 0;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    // FillFromFeature gives 1 for a set option and 2 for an unset one.
    int m_param7 = 0; // list 687
    // FillFromFeature gives 1 for zero and 2 for anything else.
    int m_param3 = 0; // list 692
    nrKvQOXLenEdit m_maximumEdit;
    nrSpinCtrl m_maximumSpin;
    nrKvQOXLenEdit m_minimumEdit;
    nrSpinCtrl m_minimumSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnCompareMaximum() { CycleCompareButton(m_compareMaximum, m_compareModeMaximum); }
    void OnCompareMinimum() { CycleCompareButton(m_compareMinimum, m_compareModeMinimum); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
