/*
 * Holds two separate dialogs for lofts, one for search criteria and one for replacement values.
 * Both keep the thin-wall thickness and the start and end constraint values in edit groups, which
 * are configured in the constructor, get their controls before the base class initialises the
 * dialog and are then enabled according to the lists beside them. The find dialog's handlers
 * refresh the members from the controls first, while the modify dialog's handlers read the lists
 * directly. FillFromFeature supplies the values for modifying and must run before the dialog is
 * shown.
 */
#include "ui/dialogs/kvUILoft.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvLoft.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

namespace {
constexpr double kMaxThickness = 10000.0;
constexpr double kModifyMinimumThickness = 1e-7;
constexpr double kMaxConstraintValue = 10.0;
constexpr double kModifyMinimumConstraintValue = 0.1;

int ThreeWay(bool set) {
    return set ? 1 : 2;
}

// A constraint list: index 1 stands for "none", which has no value.
int ConstraintIndex(int code) {
    if (code <= 0) return 1;
    // Code 1 selects index 2. Higher codes have no entry of their own and give index 0, so code 3
    // shows as 0.
    return code == 1 ? 2 : 0;
}

// Codes 1 to 3 carry a value to read from the feature. For other codes FillFromFeature uses 1.0.
bool HasConstraintValue(int code) {
    return code >= 1 && code <= 3;
}

// Loads one group's value into its controls without touching the rest of the dialog.
void LoadGroup(CWnd& dialog, nrKvQOXEditGroup& group) {
    // FALSE means from the members to the controls. The exchange object is made by hand because
    // UpdateData would load every field of the dialog and overwrite what the user has entered.
    CDataExchange dx(&dialog, FALSE);
    group.DoDataExchange(&dx);
}
} // namespace

BEGIN_MESSAGE_MAP(kvUIFindLoft, CDialog)
ON_BN_CLICKED(560, &kvUIFindLoft::OnThin)
ON_CBN_SELENDOK(591, &kvUIFindLoft::OnThinKind)
ON_CBN_SELENDOK(577, &kvUIFindLoft::OnStartConstraint)
ON_CBN_SELENDOK(582, &kvUIFindLoft::OnEndConstraint)
ON_BN_CLICKED(595, &kvUIFindLoft::OnCompareThin)
ON_BN_CLICKED(579, &kvUIFindLoft::OnCompareStart)
ON_BN_CLICKED(584, &kvUIFindLoft::OnCompareEnd)
ON_BN_CLICKED(kHelpButtonId, &kvUIFindLoft::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIFindLoft::kvUIFindLoft(CWnd* parent) : CDialog(375, parent) {
    m_thinGroup.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxThickness, 1, 2810, 594, 593, 595, 592);
    m_startGroup.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxConstraintValue, 1, 2810, 581, 580, 579, 578);
    m_endGroup.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxConstraintValue, 1, 2810, 585, 586, 584, 583);
}

void kvUIFindLoft::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    m_thinGroup.DoDataExchange(dx);
    m_startGroup.DoDataExchange(dx);
    m_endGroup.DoDataExchange(dx);
    DDX_CBIndex(dx, 572, m_thinOption);
    DDX_CBIndex(dx, 591, m_thinKind);
    DDX_CBIndex(dx, 577, m_startConstraint);
    DDX_CBIndex(dx, 582, m_endConstraint);
    DDX_CBIndex(dx, 589, m_param6);
    DDX_CBIndex(dx, 587, m_param5);
    DDX_CBIndex(dx, 639, m_param4);
    DDX_Check(dx, 560, m_thin);
}

BOOL kvUIFindLoft::OnInitDialog() {
    // The groups' controls must exist before the base class call, since its data exchange already
    // goes through the groups.
    m_thinGroup.CreateControls();
    m_startGroup.CreateControls();
    m_endGroup.CreateControls();
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    m_thinGroup.InitCompareButton();
    m_startGroup.InitCompareButton();
    m_endGroup.InitCompareButton();
    // OnThin begins by reading the controls back into the members, so the members have to be
    // loaded into the controls before this call.
    OnThin();
    if (m_featureKind == 0) EnableDialogControls(*this, {588, 589}, false);
    OnThinKind();
    OnStartConstraint();
    OnEndConstraint();
    SetDialogTitle(*this, m_featureKind == 0 ? 2954 : 2952);
    return TRUE;
}

void kvUIFindLoft::OnThin() {
    // Brings the members up to date with the click, as the tests below use m_thin and not the
    // check box.
    UpdateData(TRUE);
    const bool thin = m_thin != 0;
    m_thinGroup.Enable(thin);
    EnableDialogControls(*this, {590, 591}, thin);
    if (thin)
        OnThinKind();
    else
        EnableDialogControls(*this, {550, 572}, false);
}

void kvUIFindLoft::OnThinKind() {
    UpdateData(TRUE);
    // m_thin is tested as well because OnInitDialog calls this handler even when the thin wall is
    // off, and the option must then stay disabled.
    EnableDialogControls(*this, {550, 572}, m_thinKind == 1 && m_thin);
}

void kvUIFindLoft::OnStartConstraint() {
    UpdateData(TRUE);
    // Index 1 means no constraint, so there is no value to enter. Index 0 keeps the group enabled
    // and the value can still be searched for.
    m_startGroup.Enable(m_startConstraint != 1);
}

void kvUIFindLoft::OnEndConstraint() {
    UpdateData(TRUE);
    m_endGroup.Enable(m_endConstraint != 1);
}

void kvUIFindLoft::OnHelp() {
    ShowDialogHelp(1060);
}

BOOL kvUIFindLoft::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

BEGIN_MESSAGE_MAP(kvUIModifyLoft, CDialog)
ON_CBN_SELENDOK(562, &kvUIModifyLoft::OnThinKind)
ON_CBN_SELENDOK(573, &kvUIModifyLoft::OnStartConstraint)
ON_CBN_SELENDOK(574, &kvUIModifyLoft::OnEndConstraint)
ON_BN_CLICKED(kHelpButtonId, &kvUIModifyLoft::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIModifyLoft::kvUIModifyLoft(CWnd* parent) : CDialog(377, parent) {
    // The third control id is 0 in these groups, where the find dialog passes its compare buttons.
    // The minimum is above zero here, while a search may start from 0.0.
    m_thinGroup.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumThickness, 1, kMaxThickness, 1, 2810, 565, 566,
                      0, 563);
    m_startGroup.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumConstraintValue, 1, kMaxConstraintValue, 1,
                       2810, 161, 521, 0, 575);
    m_endGroup.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumConstraintValue, 1, kMaxConstraintValue, 1, 2810,
                     160, 520, 0, 576);
}

void kvUIModifyLoft::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 562, m_thinKind);
    DDX_CBIndex(dx, 572, m_thinOption);
    DDX_CBIndex(dx, 573, m_startConstraint);
    DDX_CBIndex(dx, 574, m_endConstraint);
    DDX_CBIndex(dx, 557, m_param4);
    DDX_CBIndex(dx, 554, m_param5);
    DDX_CBIndex(dx, 567, m_param6);
    m_thinGroup.DoDataExchange(dx);
    m_startGroup.DoDataExchange(dx);
    m_endGroup.DoDataExchange(dx);
}

BOOL kvUIModifyLoft::OnInitDialog() {
    m_thinGroup.CreateControls();
    m_startGroup.CreateControls();
    m_endGroup.CreateControls();
    CDialog::OnInitDialog();
    // Zero lies below the minimum of 0.1 for a constraint value, so 1.0 is offered instead. The
    // data exchange has already run, so the group must be loaded again for the control to show it.
    for (nrKvQOXEditGroup* group : {&m_startGroup, &m_endGroup})
        if (group->GetValue() == 0.0) {
            group->SetValue(1.0);
            LoadGroup(*this, *group);
        }
    m_thinGroup.InitCompareButton();
    m_startGroup.InitCompareButton();
    m_endGroup.InitCompareButton();
    // This dialog has no check box for the thin wall: m_thin must be set beforehand and stays
    // fixed while the dialog is open.
    m_thinGroup.Enable(m_thin);
    EnableDialogControls(*this, {548, 549, 562, 550, 572}, m_thin);
    if (m_severalSelected) {
        // Several lofts need not agree, so each list goes back to its first entry instead of
        // showing one feature's choice.
        for (int* index : {&m_thinKind, &m_thinOption, &m_startConstraint, &m_endConstraint, &m_param4, &m_param5,
                           &m_param6})
            *index = 0;
        UpdateData(FALSE);
        // Comes after UpdateData, which would otherwise write the thickness back into the emptied
        // field.
        if (m_thin) m_thinGroup.SetEmpty(true);
    }
    OnThinKind();
    if (m_featureKind == 0) EnableDialogControls(*this, {555, 567}, false);
    OnStartConstraint();
    OnEndConstraint();
    OnThinKind();
    SetDialogTitle(*this, m_featureKind == 0 ? 2957 : 2956);
    return TRUE;
}

void kvUIModifyLoft::OnThinKind() {
    // Reads the list itself, because m_thinKind is not refreshed until the dialog is confirmed.
    EnableDialogControls(*this, {550, 572}, SelectedIndex(*this, 562) == 1 && m_thin);
}

// Shared by both ends. The group is disabled for index 1, no constraint, and a zero value becomes
// 1.0, so a valid value is there if the user later picks a constraint that needs one.
void kvUIModifyLoft::ApplyConstraint(int listId, nrKvQOXEditGroup& group) {
    group.Enable(SelectedIndex(*this, listId) != 1);
    if (group.GetValue() == 0.0) {
        group.SetValue(1.0);
        LoadGroup(*this, group);
    }
}

void kvUIModifyLoft::OnStartConstraint() {
    ApplyConstraint(573, m_startGroup);
}

void kvUIModifyLoft::OnEndConstraint() {
    ApplyConstraint(574, m_endGroup);
}

// Two checks come before the base class call, and each keeps the dialog open on failure: first a
// constraint value that is required but empty, then the entries in general.
void kvUIModifyLoft::OnOK() {
    // A feature without a constraint value needs one when the constraint may become one that has a value.
    const struct {
        int listId;
        bool flag;
        nrKvQOXEditGroup& group;
    } needs[] = {{573, m_startFlag, m_startGroup}, {574, m_endFlag, m_endGroup}};
    for (const auto& need : needs) {
        const int index = SelectedIndex(*this, need.listId);
        // Index 1 needs no value. With index 0 or 2 an empty field is refused only if the flag for
        // that end is set; otherwise it passes on to the general check.
        if ((index == 0 || index == 2) && need.flag && need.group.GetEditText().IsEmpty()) {
            nrResourceGuard guard;
            AfxMessageBox(LoadResString(2981), MB_ICONEXCLAMATION);
            return;
        }
    }
    if (!CheckModifyEntries({&m_startGroup.GetEdit(), &m_endGroup.GetEdit(), &m_thinGroup.GetEdit()})) return;
    CDialog::OnOK();
}

void kvUIModifyLoft::OnHelp() {
    ShowDialogHelp(1061);
}

BOOL kvUIModifyLoft::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// m_thin must be set before the call, because it decides whether the thickness is read. If the
// feature has no loft adapter, only severalSelected is stored.
void kvUIModifyLoft::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* loft = AdapterOf<modKvLoft>(model);
    if (!loft) return;
    const int thinKind = loft->GetParam8().value;
    if (m_thin)
        m_thinGroup.SetValue(ThinThicknessShown(thinKind, loft->GetParam9().value, loft->GetParam10().value));
    // With several features only the thickness is taken over. The list indexes need no values
    // here, as OnInitDialog sets them to 0 in that case.
    if (severalSelected) return;
    // One thin code from the feature is split over two lists, the kind and its option.
    if (m_thin) ThinChoicesFromKind(thinKind, loft->GetParam11().value, m_thinKind, m_thinOption);
    const int start = loft->GetParam12().value;
    const int end = loft->GetParam15().value;
    m_startConstraint = ConstraintIndex(start);
    m_endConstraint = ConstraintIndex(end);
    // A start code of 2 gives list index 0 and the feature's own value, while code 0 gives index 1
    // and 1.0, which is shown disabled.
    m_startGroup.SetValue(HasConstraintValue(start) ? loft->GetParam14().value : 1.0);
    m_endGroup.SetValue(HasConstraintValue(end) ? loft->GetParam17().value : 1.0);
    m_param4 = ThreeWay(loft->GetParam4().value);
    m_param5 = ThreeWay(loft->GetParam5().value);
    m_param6 = ThreeWay(loft->GetParam6().value);
}
