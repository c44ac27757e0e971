// kvUIDome: the find and modify dialog of domes (template 332): their distance.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthEdit.h"

// One dialog class serves both finding and modifying domes; m_dialogMode has to be set before it
// opens, as it picks the range, title, help topic and OK check.
class modFeature;

class kvUIDome : public CDialog {
public:
    explicit kvUIDome(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    // Updated on a modify OK; in find mode it stays true.
    bool m_changed = true;
    bool m_severalSelected = false;
    int m_dialogMode = 1;
    int m_compareMode = 2;
    CButton m_compare;
    double m_distance = 0.0;
    nrKvQOXLenEdit m_distanceEdit;
    nrSpinCtrl m_distanceSpin;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCompare() { CycleCompareButton(m_compare, m_compareMode); }
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO*);

    DECLARE_MESSAGE_MAP()
};
