// kvUIExtrude: the find and modify dialog of extruded bosses and cuts (template 325):
// the start, both directions with end condition, depth and draft, the thin wall and
// the kind's own option. The window shrinks to the sections in use.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIExtrude : public CDialog {
public:
    explicit kvUIExtrude(CWnd* parent = nullptr);

    // depthDisplayMode: 0 no depth shown, 1 shown, 2 shown empty.
    void FillFromFeature(modFeature* model, int depthDisplayMode, bool severalSelected);

    // Must be set before the dialog is shown, because the ranges, the list indexes and the check
    // on OK depend on it.
    int m_dialogMode = 1;
    int m_featureKind = 1; // 1 boss, 2 cut
    CButton m_compareThin1;
    CButton m_compareDraftAngle1;
    CButton m_compareDepth1;
    // The check box states are int because DDX_Check exchanges an int, 0 or 1.
    int m_draft1 = 0;
    double m_depth1 = 0.0;
    double m_draftAngle1 = 0.0;
    // Index in list 385. In modify mode it equals the feature's condition code; in find mode it is
    // one higher, with 0 for no particular condition.
    int m_endCondition1 = 0;
    double m_thinThickness1 = 0.0;
    int m_directionOption1 = 0;
    int m_modifyDraft1 = 0;
    int m_thin = 0;
    CButton m_compareDraftAngle2;
    CButton m_compareDepth2;
    int m_draft2 = 0;
    double m_depth2 = 0.0;
    double m_draftAngle2 = 0.0;
    // 1 means on and 2 off; the fields of the second direction are shown for 1 only.
    int m_secondDirection = 0;
    int m_endCondition2 = 0;
    int m_directionOption2 = 0;
    int m_modifyDraft2 = 0;
    int m_startCondition = 0;
    int m_bossOption = 0;
    int m_cutOption = 0;
    CButton m_compareStartOffset;
    // In modify mode 2 is the kind with two thicknesses, in find mode it is 3.
    int m_thinKind = 0;
    CButton m_compareThin2;
    double m_startOffset = 0.0;
    double m_thinThickness2 = 0.0;
    int m_endOptionB1 = 0;
    int m_endOptionA1 = 0;
    int m_endOptionB2 = 0;
    int m_endOptionA2 = 0;
    // The modes are kept apart from the buttons, which exist only while the window does.
    // OnInitDialog sets each caption from its mode.
    int m_compareModeDepth1 = 2;
    int m_compareModeDraftAngle1 = 2;
    int m_compareModeThin1 = 2;
    int m_compareModeDepth2 = 2;
    int m_compareModeDraftAngle2 = 2;
    int m_compareModeStartOffset = 2;
    int m_compareModeThin2 = 2;
    nrKvQOXAngEdit m_draftAngle1Edit;
    nrSpinCtrl m_draftAngle1Spin;
    nrKvQOXAngEdit m_draftAngle2Edit;
    nrSpinCtrl m_draftAngle2Spin;
    nrKvQOXLenEdit m_thin1Edit;
    nrSpinCtrl m_thin1Spin;
    nrKvQOXLenEdit m_depth1Edit;
    nrSpinCtrl m_depth1Spin;
    nrKvQOXLenEdit m_depth2Edit;
    nrSpinCtrl m_depth2Spin;
    nrKvQOXLenEdit m_startOffsetEdit;
    nrSpinCtrl m_startOffsetSpin;
    nrKvQOXLenEdit m_thin2Edit;
    nrSpinCtrl m_thin2Spin;
    int m_depthDisplayMode = 1;
    bool m_severalSelected = false;
    // These flags tell which values a modification should write. They start as true, and OnOK in
    // modify mode turns off those whose edit was left empty.
    bool m_thin1Changed = true;
    bool m_draftAngle1Changed = true;
    bool m_depth1Changed = true;
    bool m_thin2Changed = true;
    bool m_draftAngle2Changed = true;
    bool m_depth2Changed = true;
    // True while the thin section stands in the place of the second direction. ApplyLayout changes
    // it only when it really moves the controls.
    bool m_moved = false;
    // The window's full size, taken before any shrinking; later heights are fractions of it, so
    // they don't add up from call to call.
    CRect m_initialRect;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnStartCondition();
    void OnEndCondition1();
    void OnDraft1();
    void OnSecondDirection();
    void OnEndCondition2();
    void OnDraft2();
    void OnModifyDraft2();
    void OnModifyDraft1();
    void OnThin();
    void OnThinKind();
    // Reads check box 478 and list 717 directly, so it must be called after either has changed.
    void ApplyLayout();
    // Called once per showing, at the end of OnInitDialog, since it deletes list entries and a
    // second call would delete real choices.
    void InitModify();
    void OnCompareDepth1() { CycleCompareButton(m_compareDepth1, m_compareModeDepth1); }
    void OnCompareDraftAngle1() { CycleCompareButton(m_compareDraftAngle1, m_compareModeDraftAngle1); }
    void OnCompareThin1() { CycleCompareButton(m_compareThin1, m_compareModeThin1); }
    void OnCompareStartOffset() { CycleCompareButton(m_compareStartOffset, m_compareModeStartOffset); }
    void OnCompareThin2() { CycleCompareButton(m_compareThin2, m_compareModeThin2); }
    void OnCompareDepth2() { CycleCompareButton(m_compareDepth2, m_compareModeDepth2); }
    void OnCompareDraftAngle2() { CycleCompareButton(m_compareDraftAngle2, m_compareModeDraftAngle2); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
