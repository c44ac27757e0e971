// The linear pattern dialogs: CFindLinPatternDlg collects the search criteria
// (template 354), CRepLinPatternDlg the replacement values (template 135).
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"
#include "ui/dialogs/nrQOXEdit.h"

class modFeature;

// A compare click changes its mode at once, and a click on the check box stores the whole dialog,
// so the members can differ from their opening values even after Cancel.
class CFindLinPatternDlg : public CDialog {
public:
    explicit CFindLinPatternDlg(CWnd* parent = nullptr);

    CButton m_compareCount1;
    CButton m_compareSpacing1;
    CButton m_compareCount2;
    CButton m_compareSpacing2;
    CButton m_compareSeedCount;
    int m_secondDirection = 0; // check 180
    int m_param22Choice = 0;   // list 644
    int m_param3Choice = 0;    // list 523
    int m_seedKind = 0;        // list 524: 0 any, i seed kind i - 1
    double m_spacing1 = 0.0;
    double m_spacing2 = 0.0;
    nrKvQOXLenEdit m_spacing1Edit;
    nrKvQOXLenEdit m_spacing2Edit;
    nrSpinCtrl m_spacing1Spin;
    nrSpinCtrl m_spacing2Spin;
    // Whole numbers kept as double, the type the edits' DataExchange is given; OnInitDialog casts
    // them to int, so 2.7 would be set up as 2.
    double m_count1 = 0.0;
    double m_count2 = 0.0;
    nrQOXEdit m_count1Edit;
    nrQOXEdit m_count2Edit;
    nrQOXspinCtrl m_count1Spin;
    nrQOXspinCtrl m_count2Spin;
    double m_seedCount = 0.0;
    nrQOXEdit m_seedCountEdit;
    nrQOXspinCtrl m_seedCountSpin;
    // The caption is set from this on opening, so a mode stored beforehand is the one the user
    // sees; each click then hands it to CycleCompareButton.
    int m_compareModeCount1 = 2;
    int m_compareModeSpacing1 = 2;
    int m_compareModeCount2 = 2;
    int m_compareModeSpacing2 = 2;
    int m_compareModeSeedCount = 2;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSecondDirection();
    void OnCompareCount1() { CycleCompareButton(m_compareCount1, m_compareModeCount1); }
    void OnCompareSpacing1() { CycleCompareButton(m_compareSpacing1, m_compareModeSpacing1); }
    void OnCompareCount2() { CycleCompareButton(m_compareCount2, m_compareModeCount2); }
    void OnCompareSpacing2() { CycleCompareButton(m_compareSpacing2, m_compareModeSpacing2); }
    void OnCompareSeedCount() { CycleCompareButton(m_compareSeedCount, m_compareModeSeedCount); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};

// To show a pattern's values, call FillFromFeature again before each opening, because OnInitDialog
// uses up the fill even if the user then cancels.
class CRepLinPatternDlg : public CDialog {
public:
    explicit CRepLinPatternDlg(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    int m_param22Choice = 0; // list 639
    int m_param3Choice = 0;  // list 647
    // Set by FillFromFeature and kept across openings, unlike m_filledFromFeature; while true it
    // blanks the values even if a fill is pending.
    bool m_severalSelected = false;
    // Nothing here clears it: the owning list may set it from the selected feature.
    bool m_secondDirectionPresent = true;
    // Set by FillFromFeature for the next opening only; an opening without it shows
    // every value empty.
    bool m_filledFromFeature = false;
    double m_spacing1 = 0.0;
    double m_spacing2 = 0.0;
    nrKvQOXLenEdit m_spacing1Edit;
    nrKvQOXLenEdit m_spacing2Edit;
    nrSpinCtrl m_spacing1Spin;
    nrSpinCtrl m_spacing2Spin;
    double m_count1 = 1.0;
    // Starts at 1, which is also what FillFromFeature stores for a second count of 0.
    double m_count2 = 1.0;
    nrQOXEdit m_count1Edit;
    nrQOXEdit m_count2Edit;
    nrQOXspinCtrl m_count1Spin;
    nrQOXspinCtrl m_count2Spin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
