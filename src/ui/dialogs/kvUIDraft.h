// kvUIDraft: the find and modify dialog of drafts (template 327): the draft kind and
// the angle.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

class modFeature;

class kvUIDraft : public CDialog {
public:
    explicit kvUIDraft(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    bool m_changed = true;
    bool m_severalSelected = false;
    int m_dialogMode = 1;
    int m_compareMode = 2;
    CButton m_compare;
    int m_draftKind = 0;
    double m_angle = 0.0;
    // These control objects are members because the windows attached to them last as long as the
    // dialog.
    nrKvQOXAngEdit m_angleEdit;
    nrSpinCtrl m_angleSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The button and its mode are passed together so that one click can change both.
    void OnCompare() { CycleCompareButton(m_compare, m_compareMode); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    // A new handler needs an entry in this map as well as its declaration above.
    DECLARE_MESSAGE_MAP()
};
