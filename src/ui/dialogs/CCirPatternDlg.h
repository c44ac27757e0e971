// The circular pattern dialogs: CFindCirPatternDlg collects the search criteria
// (template 131), CRepCirPatternDlg the replacement values (template 129).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"
#include "ui/dialogs/nrQOXEdit.h"

// Holds the state of the two circular pattern dialogs and the getters through which a caller reads
// it. The numbers sit in double members that the data exchange fills from the edits, and the count
// getters cut them to int. The search dialog pairs its count, angle and seed count with a
// comparison mode that its button steps through; the replacement dialog instead reports entries
// left empty, so that a blank can be told from a value.
class modFeature;

class CFindCirPatternDlg : public CDialog {
public:
    explicit CFindCirPatternDlg(CWnd* parent = nullptr);

    int GetCount() const { return static_cast<int>(m_count); }
    int GetCountComparison() const { return m_compareModeCount; }
    int GetSeedCount() const { return static_cast<int>(m_seedCount); }
    int GetSeedCountComparison() const { return m_compareModeSeedCount; }
    double GetAngle() const { return m_angle; }
    int GetAngleComparison() const { return m_compareModeAngle; }
    int GetParam6Choice() const { return m_param6Choice; }
    int GetParam3Choice() const { return m_param3Choice; }

    CButton m_compareCount;
    CButton m_compareAngle;
    CButton m_compareSeedCount;
    int m_param6Choice = 0; // list 1010
    int m_param3Choice = 0; // list 1011
    int m_seedKind = 0;     // list 1012: 0 any, i seed kind i - 1
    double m_angle = 0.0;
    nrKvQOXAngEdit m_angleEdit;
    nrSpinCtrl m_angleSpin;
    double m_count = 0.0;
    nrQOXEdit m_countEdit;
    nrQOXspinCtrl m_countSpin;
    double m_seedCount = 0.0;
    nrQOXEdit m_seedCountEdit;
    nrQOXspinCtrl m_seedCountSpin;
    // The comparison modes are not part of the data exchange: a click changes them at once, and
    // OnInitDialog sets the button captions from them.
    int m_compareModeCount = 2;
    int m_compareModeAngle = 2;
    int m_compareModeSeedCount = 2;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The button and its mode are passed together, so that caption and mode change in step.
    void OnCompareCount() { CycleCompareButton(m_compareCount, m_compareModeCount); }
    void OnCompareAngle() { CycleCompareButton(m_compareAngle, m_compareModeAngle); }
    void OnCompareSeedCount() { CycleCompareButton(m_compareSeedCount, m_compareModeSeedCount); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

class CRepCirPatternDlg : public CDialog {
public:
    explicit CRepCirPatternDlg(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    int GetCount() const { return static_cast<int>(m_count); }
    // Asks the edit, not m_count, which cannot express a blank.
    bool IsCountLeftEmpty() const { return m_countEdit.IsEmpty(); }
    double GetAngle() const { return m_angle; }
    bool IsAngleLeftEmpty() const { return m_angleEdit.IsLeftEmpty(); }
    bool GetParam6() const { return m_flag6 != 0; }
    bool GetParam3() const { return m_flag3 != 0; }

    // Kept as int 0 or 1 because DDX_Check exchanges an int; the getters turn it into bool.
    int m_flag6 = 0; // check 1011: the angle may reach a whole turn
    int m_flag3 = 0; // check 1012
    // Makes OnInitDialog start with blank count and angle edits.
    bool m_severalSelected = false;
    double m_angle = 0.0;
    nrKvQOXAngEdit m_angleEdit;
    nrSpinCtrl m_angleSpin;
    // Starts at 1, the lowest count the edit accepts.
    double m_count = 1.0;
    nrQOXEdit m_countEdit;
    nrQOXspinCtrl m_countSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFlag6();
    void SetAngleBounds(bool wholeTurn);
    void OnAngleChange();
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    // False until OnInitDialog has shown the first texts; OnAngleChange does nothing before that.
    bool m_ready = false;

    DECLARE_MESSAGE_MAP()
};
