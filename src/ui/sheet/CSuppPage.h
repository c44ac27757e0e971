// CSuppPage: the Suppress page of the command sheet (template 133): the same choice as
// the Find page and four buttons that suppress or unsuppress the found features of the
// selected rows or all of them; each button is enabled only when it has work.
#pragma once

#include "mfc/kvmfc.h"

#include <array>

class CSuppPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSuppPage)

public:
    CSuppPage();

    void EnableControls(bool enable);
    void EnableControlsOnRefresh(bool on);
    void EnableActionButtons(bool enable);
    void AfterRun();
    void UpdateActionButtons();

    CButton m_unsuppressSelectedButton; // 1032
    CButton m_unsuppressAllButton;      // 1033
    CButton m_parametersButton;         // 1019
    CButton m_suppressSelectedButton;   // 1030
    CButton m_suppressAllButton;        // 1031
    CComboBox m_categoryCombo;          // 596
    CComboBox m_featureTypeCombo;       // 1087
    int m_includeSuppressed = 0;        // 180
    int m_includeUnsuppressed = 1;      // 181

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    afx_msg void OnParametersButton();
    afx_msg void OnSuppressSelected();
    afx_msg void OnSuppressAll();
    afx_msg void OnUnsuppressSelected();
    afx_msg void OnUnsuppressAll();
    // The four buttons run one operation with two flags.
    void RunSuppression(bool suppress, bool allRows);
    afx_msg void OnFeatureTypeSelected();
    afx_msg void OnCategorySelected();
    afx_msg void OnIncludeSuppressed();
    afx_msg void OnIncludeUnsuppressed();
    // Suppress and unsuppress, selected and all.
    std::array<CButton*, 4> ActionButtons();

    DECLARE_MESSAGE_MAP()
};
