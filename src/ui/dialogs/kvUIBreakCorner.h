// The break corner dialogs: kvUIBreakCorner collects the search criteria (template
// 365), kvUIModifyBreakCorner the replacement values (template 369). The corner kind
// enables the size group that applies to it.
#pragma once

#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvQOXEditGroup.h"

class modFeature;

class kvUIBreakCorner : public CDialog {
public:
    explicit kvUIBreakCorner(CWnd* parent = nullptr);

    int m_cornerKind = 0; // 0 any, 1 kind 1, 2 kind 2
    nrKvQOXLenGroup m_kind1Group;
    nrKvQOXLenGroup m_kind2Group;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKind();
    void OnCompareKind1() { m_kind1Group.CycleCompare(); }
    void OnCompareKind2() { m_kind2Group.CycleCompare(); }

    DECLARE_MESSAGE_MAP()
};

class kvUIModifyBreakCorner : public CDialog {
public:
    explicit kvUIModifyBreakCorner(CWnd* parent = nullptr);

    void FillFromFeature(modFeature* model, bool severalSelected);

    int m_cornerKind = 0; // 0 keep, 1 kind 1, 2 kind 2
    nrKvQOXLenGroup m_kind1Group;
    nrKvQOXLenGroup m_kind2Group;
    bool m_severalSelected = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnKind();

    DECLARE_MESSAGE_MAP()
};
