// The find dialogs of sketch-driven (template 137) and table-driven (136) patterns:
// the same two whole-number criteria with compare modes and two choices, on different
// control ids. The lists read the first count with the flag choice, and the seed-kind
// choice with the second count.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrQOXEdit.h"

class kvUIFindPatternCounts : public CDialog {
public:
    int GetCountValue() const { return static_cast<int>(m_count); }
    int GetSeedCountValue() const { return static_cast<int>(m_seedCount); }
    int GetCountCompareMode() const { return m_compareModeCount; }
    int GetSeedCountCompareMode() const { return m_compareModeSeedCount; }
    int GetFlagChoice() const { return m_flagChoice; }

    CButton m_compareCount;     // 1012
    CButton m_compareSeedCount; // 1006
    int m_flagChoice = 0;       // index 1 false, 2 true
    int m_seedKind = 0;         // 0 any, i seed kind i - 1
    double m_count = 0.0;
    nrQOXEdit m_countEdit;
    nrQOXspinCtrl m_countSpin;
    double m_seedCount = 0.0;
    nrQOXEdit m_seedCountEdit;
    nrQOXspinCtrl m_seedCountSpin;
    int m_compareModeSeedCount = 2;
    int m_compareModeCount = 2;

protected:
    kvUIFindPatternCounts(int templateId, CWnd* parent, int flagListId, int seedKindListId, int helpTopic);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCompareCount() { CycleCompareButton(m_compareCount, m_compareModeCount); }
    void OnCompareSeedCount() { CycleCompareButton(m_compareSeedCount, m_compareModeSeedCount); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    int m_flagListId;
    int m_seedKindListId;
    int m_helpTopic;

    DECLARE_MESSAGE_MAP()
};

class CKvUiFindSketchPattern : public kvUIFindPatternCounts {
public:
    explicit CKvUiFindSketchPattern(CWnd* parent = nullptr) : kvUIFindPatternCounts(137, parent, 525, 526, 1051) {}
};

class CKvUiFindTablePattern : public kvUIFindPatternCounts {
public:
    explicit CKvUiFindTablePattern(CWnd* parent = nullptr) : kvUIFindPatternCounts(136, parent, 526, 642, 1050) {}
};
