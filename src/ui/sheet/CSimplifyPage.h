// CSimplifyPage: the last page of the command sheet and the only one of an assembly
// sheet (template 380). The user checks the kinds of small features to collect, a
// factor and a search option; the page's four buttons suppress or unsuppress the
// selected or all candidates, in the configuration chosen in the tree or in a new
// configuration the page creates. Tree labels rename configurations; selecting one
// refreshes the status column for it.
#pragma once

#include "mfc/kvmfc.h"
#include "ui/dialogs/nrQOXEdit.h"
#include "ui/sheet/CCheckComboBox.h"

class CKvModelDoc;
class CMyPropertySheet;
class nrFeatureList;
class nrqoxKvAssemblyDoc;
struct IKvConfiguration;

class CSimplifyPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSimplifyPage)

public:
    static constexpr int kKindTextCount = 6;

    CSimplifyPage();

    void EnableRunControls(bool enable);
    void AfterRun(bool enable);
    void EnableControlsOnRefresh(bool on);
    void UpdateRunButtons();
    void UpdateResultList(const CString& configurationName);
    // Controls to members (UpdateData(TRUE)) when the page has a window.
    void UpdateFromControls();

    CButton m_suppressSelectedButton;   // 1030
    CButton m_suppressAllButton;        // 1031
    CButton m_unsuppressSelectedButton; // 1032
    CButton m_unsuppressAllButton;      // 1033
    CCheckComboBox m_kindCombo;         // 1087
    int m_newConfiguration = 1;         // 182
    int m_componentOption = 0;          // 658
    double m_factor = 0.1;              // 654
    int m_searchOption = 0;             // 684 / 686
    CTreeCtrl m_configurationTree;      // 721
    CString m_newConfigurationName;     // 159
    nrQOXspinCtrl m_factorSpin;         // 655
    nrQOXEdit m_factorEdit;             // 654
    CString m_kindTexts[kKindTextCount];
    CStringList m_checkedConfigurations{10};
    CString m_rootConfigurationName;
    CKvModelDoc* m_documentHandler = nullptr;
    CString m_labelBeforeEdit;
    HTREEITEM m_rememberedItem = nullptr;
    bool m_editing = false;

    // Not empty, no '@' or '/', and no configuration of the document bears it (case ignored).
    static bool IsAcceptableConfigurationName(CKvModelDoc* document, const CString& name);
    // The configuration of that name with a reference for the caller; null when the
    // document has none or no extended interface.
    static IKvConfiguration* FindHostConfiguration(CKvModelDoc* document, const CString& name);
    // True when the host renamed the configuration.
    static bool RenameHostConfiguration(CKvModelDoc* document, const CString& name, const CString& newName);

protected:
    // Messages: the name a new configuration is made from, and a name the host refused.
    static constexpr UINT kNewConfigurationBase = 3016, kBadConfigurationName = 3065;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    afx_msg void OnDestroy();
    afx_msg void OnSuppressSelected();
    afx_msg void OnSuppressAll();
    afx_msg void OnUnsuppressSelected();
    afx_msg void OnUnsuppressAll();
    afx_msg void OnNewConfigurationCheck();
    afx_msg void OnSearchOption0();
    afx_msg void OnSearchOption1();
    afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeSelectionChanged(NMHDR* header, LRESULT* result);

    // The four run buttons: suppress or unsuppress, all rows or the selected ones.
    void RunButton(bool suppress, bool allRows);
    bool SuppressCandidates(bool suppress, bool allRows);
    bool SuppressInAssembly(bool suppress, bool allRows);
    void AfterRunButtons();
    bool CreateNewConfiguration();
    void FillConfigurationTree();
    void LoadSettings();

    CMyPropertySheet* Sheet() const;
    bool IsAssemblyMode() const;
    // The assembly handler's current list in assembly mode, else the part handler's.
    nrFeatureList* CurrentList() const;
    void WidenKindList();
    void InsertChildConfigurations(IKvConfiguration* configuration, HTREEITEM item, int depth);
    void ActivateSelectedConfiguration(CKvModelDoc* document);
    bool PrepareComponents(nrqoxKvAssemblyDoc* assembly);
    void FocusConfigurationName();

    // Set by AfterRunButtons, so that a run restores the controls once whatever way it ends.
    bool m_runControlsRestored = false;
    // The run made the new configuration, of this name.
    bool m_createdConfiguration = false;
    CString m_createdConfigurationName;

    DECLARE_MESSAGE_MAP()
};
