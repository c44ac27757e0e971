// The sweep dialogs: kvUIFindSweep collects the search criteria (template 371),
// kvUIModifySweep the replacement values (template 373). Both serve bosses (feature
// kind 1) and cuts (0).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvQOXEditGroup.h"

class modFeature;

class kvUIFindSweep : public CDialog {
public:
    explicit kvUIFindSweep(CWnd* parent = nullptr);

    int m_featureKind = 1; // 1 boss, 0 cut
    nrKvQOXLenGroup m_thinGroup;
    int m_param5 = 0;     // list 546
    int m_param4 = 0;     // list 541
    int m_thinOption = 0; // list 547
    int m_thinKind = 0;   // list 544
    int m_param15 = 0;    // list 536
    int m_param6 = 0;     // list 542
    int m_param14 = 0;    // list 537
    int m_param2 = 0;     // list 538
    int m_param7 = 0;     // list 543
    int m_param3 = 0;     // list 535
    int m_thin = 0;       // check 180

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnThin();
    void OnThinKind();
    void OnCompareThin() { m_thinGroup.CycleCompare(); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

class kvUIModifySweep : public CDialog {
public:
    explicit kvUIModifySweep(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    int m_thinKind = 0;   // list 544
    int m_thinOption = 0; // list 547
    int m_param15 = 0;    // list 536
    int m_param6 = 0;     // list 542
    int m_param3 = 0;     // list 535
    int m_param14 = 0;    // list 537
    int m_param4 = 0;     // list 541
    int m_param7 = 0;     // list 543
    int m_param5 = 0;     // list 546
    int m_featureKind = 1;
    bool m_severalSelected = false;
    nrKvQOXLenGroup m_thinGroup;
    bool m_thin = false;
    bool m_hasOption = true;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnThinKind();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
