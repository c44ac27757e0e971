// CReplacePage: the Modify page of the command sheet (template 157). After a search the
// user opens the replacement dialog of the chosen type for the selected rows and
// modifies the selected or all found features, with rollback of failed rebuilds. The
// page is in the sheet only while the chosen type can be modified.
#pragma once

#include "mfc/kvmfc.h"

class CReplacePage : public CPropertyPage {
    DECLARE_DYNCREATE(CReplacePage)

public:
    CReplacePage();

    void EnableControls(bool on);
    void EnableControlsOnRefresh(bool on);
    void EnableActionButtons(bool enable);
    void UpdateActionButtons();
    void AfterRun() {}

    bool m_replacementChosen = false;
    CButton m_parametersButton;         // 1019
    CButton m_replacementButton;        // 1035
    CButton m_modifyAllButton;          // 1020
    CButton m_modifySelectedButton;     // 1008
    CComboBox m_categoryCombo;          // 596
    CComboBox m_featureTypeCombo;       // 1087
    CComboBox m_secondCategoryCombo;    // 1021
    CComboBox m_secondFeatureTypeCombo; // 1088
    int m_includeSuppressed = 0;        // 180
    int m_includeUnsuppressed = 1;      // 181

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    afx_msg void OnParametersButton();
    afx_msg void OnReplacementButton();
    afx_msg void OnModifyAll();
    afx_msg void OnModifySelected();
    afx_msg void OnFeatureTypeSelected();
    afx_msg void OnCategorySelected();
    afx_msg void OnIncludeSuppressed();
    afx_msg void OnIncludeUnsuppressed();
    // Fills both category combos and the given feature-type combo (1087 or 1088).
    void FillCombos(CComboBox& types);
    void RunModify(bool all);

    DECLARE_MESSAGE_MAP()
};
