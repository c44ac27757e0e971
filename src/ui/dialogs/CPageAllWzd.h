// CPageAllWzd: the hole-wizard sheet's page that treats every hole-wizard hole alike
// (template 353): an end condition, a hole diameter and a hole depth, with compare
// buttons in find mode.
#pragma once

#include "mfc/CPropertySheet.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class CPageAllWzd : public CPropertyPage {
public:
    CPageAllWzd();

    // From the first feature to modify; a type without a row or a missing dimension
    // leaves the lengths as they are.
    void FillFromFeature(modFeature* model, bool multiple, bool depthEnabled);

    bool m_depthEnabled = true;
    bool m_multiple = false;
    CButton m_diameterCompare;
    CButton m_depthCompare;
    int m_endCondition = 0; // end-condition code + 1; 0 any
    double m_depth = 0.0;
    double m_diameter = 0.0;
    int m_diameterCompareMode = 2;
    int m_depthCompareMode = 2;
    int m_mode = kDialogFind;
    bool m_depthChanged = true;
    bool m_diameterChanged = true;
    nrKvQOXLenEdit m_diameterEdit;
    nrKvQOXLenEdit m_depthEdit;
    nrSpinCtrl m_diameterSpin;
    nrSpinCtrl m_depthSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void OnDepthCompareClicked() { CycleCompareButton(m_depthCompare, m_depthCompareMode); }
    void OnDiameterCompareClicked() { CycleCompareButton(m_diameterCompare, m_diameterCompareMode); }

    DECLARE_MESSAGE_MAP()
};
