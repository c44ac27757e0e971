// The loft dialogs: kvUIFindLoft collects the search criteria (template 375),
// kvUIModifyLoft the replacement values (template 377). Both serve bosses (feature
// kind 1) and cuts (0).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvQOXEditGroup.h"

class modFeature;

class kvUIFindLoft : public CDialog {
public:
    explicit kvUIFindLoft(CWnd* parent = nullptr);

    int m_featureKind = 1; // 1 boss, 0 cut
    nrKvQOXLenGroup m_thinGroup;
    nrKvQOXNumberGroup m_startGroup;
    nrKvQOXNumberGroup m_endGroup;
    int m_thinOption = 0;      // list 572
    int m_thinKind = 0;        // list 591
    int m_startConstraint = 0; // list 577
    int m_endConstraint = 0;   // list 582
    int m_param6 = 0;          // list 589
    int m_param5 = 0;          // list 587
    int m_param4 = 0;          // list 639
    int m_thin = 0;            // check 560

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnThin();
    void OnThinKind();
    void OnStartConstraint();
    void OnEndConstraint();
    void OnCompareThin() { m_thinGroup.CycleCompare(); }
    void OnCompareStart() { m_startGroup.CycleCompare(); }
    void OnCompareEnd() { m_endGroup.CycleCompare(); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

class kvUIModifyLoft : public CDialog {
public:
    explicit kvUIModifyLoft(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    int m_thinKind = 0;        // list 562
    int m_thinOption = 0;      // list 572
    int m_startConstraint = 0; // list 573
    int m_endConstraint = 0;   // list 574
    int m_param4 = 0;          // list 557
    int m_param5 = 0;          // list 554
    int m_param6 = 0;          // list 567
    int m_featureKind = 1;
    bool m_severalSelected = false;
    // Set by the list when some feature to modify has start (end) constraint code 0.
    bool m_startFlag = false;
    bool m_endFlag = false;
    nrKvQOXLenGroup m_thinGroup;
    nrKvQOXNumberGroup m_startGroup;
    nrKvQOXNumberGroup m_endGroup;
    bool m_thin = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnThinKind();
    void OnStartConstraint();
    void OnEndConstraint();
    void ApplyConstraint(int listId, nrKvQOXEditGroup& group);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
