/*
 * Runs the two curve-driven pattern dialogs, one gathering search criteria and one gathering new
 * values for selected patterns. Each constructor gives the edit groups their ranges and control
 * ids, OnInitDialog creates the controls and loads the members into them, and DoDataExchange
 * copies the values back on OK. Choice lists gate the spacing groups, and the second direction
 * gates its own count, spacing and lists on top of that. The modify dialog is seeded by
 * FillFromFeature, which has to run before the dialog opens, since opening copies the members into
 * the controls.
 */
#include "ui/dialogs/kvUICurveDrivenPattern.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvCurveDrivenPattern.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

#include <cmath>

namespace {
// Upper limit of the counts and the spacings alike.
constexpr double kMaximum = 1000.0;
constexpr double kZero = 1e-9;
// A zero spacing would be refused by the modify range: it opens as 1 cm.
constexpr double kSpacingFallback = 0.01;

// Index 0 stays free for the state that picks neither value, so a flag maps to 1 when false and 2
// when true.
int FlagIndex(bool set) {
    return set ? 2 : 1;
}
} // namespace

BEGIN_MESSAGE_MAP(kvUIFindCurveDrivenPattern, CDialog)
ON_CBN_SELENDOK(525, &kvUIFindCurveDrivenPattern::OnSpacing1Choice)
ON_CBN_SELENDOK(524, &kvUIFindCurveDrivenPattern::OnSpacing2Choice)
ON_BN_CLICKED(613, &kvUIFindCurveDrivenPattern::OnSecondDirection)
ON_BN_CLICKED(596, &kvUIFindCurveDrivenPattern::OnCompareCount1)
ON_BN_CLICKED(602, &kvUIFindCurveDrivenPattern::OnCompareCount2)
ON_BN_CLICKED(1004, &kvUIFindCurveDrivenPattern::OnCompareSpacing1)
ON_BN_CLICKED(1003, &kvUIFindCurveDrivenPattern::OnCompareSpacing2)
ON_BN_CLICKED(610, &kvUIFindCurveDrivenPattern::OnCompareCount5)
ON_BN_CLICKED(kHelpButtonId, &kvUIFindCurveDrivenPattern::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIFindCurveDrivenPattern::kvUIFindCurveDrivenPattern(CWnd* parent) : CDialog(378, parent) {
    // The groups get their ids and limits here, before any window exists; CreateControls and
    // CreateIntegerControls follow in OnInitDialog.
    const int search = nrKvQOXEditGroup::kSearch;
    m_count1Group.Setup(this, search, 0.0, 1, kMaximum, 1, 2810, 597, 598, 596, 599);
    m_count2Group.Setup(this, search, 0.0, 1, kMaximum, 1, 2810, 601, 603, 602, 600);
    m_spacing1Group.Setup(this, search, 0.0, 1, kMaximum, 1, 2810, 604, 499, 1004, 605);
    m_spacing2Group.Setup(this, search, 0.0, 1, kMaximum, 1, 2810, 608, 607, 1003, 606);
    m_count5Group.Setup(this, search, 0.0, 1, kMaximum, 1, 2810, 609, 611, 610, 617);
}

void kvUIFindCurveDrivenPattern::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    m_count1Group.DoDataExchange(dx);
    m_count2Group.DoDataExchange(dx);
    m_spacing1Group.DoDataExchange(dx);
    m_spacing2Group.DoDataExchange(dx);
    m_count5Group.DoDataExchange(dx);
    // DDX_CBIndex works both ways: it selects the stored index when the dialog opens and reads the
    // selection back on OK.
    DDX_CBIndex(dx, 525, m_list525);
    DDX_CBIndex(dx, 524, m_list524);
    DDX_CBIndex(dx, 526, m_list526);
    DDX_CBIndex(dx, 527, m_list527);
    DDX_CBIndex(dx, 529, m_list529);
    DDX_CBIndex(dx, 612, m_list612);
    DDX_CBIndex(dx, 528, m_list528);
    DDX_Check(dx, 613, m_secondDirection);
}

BOOL kvUIFindCurveDrivenPattern::OnInitDialog() {
    // The groups' controls are created before CDialog::OnInitDialog, because that call runs
    // DoDataExchange, which goes through every group. The handlers at the end come after it,
    // because they read list and check states that the exchange has just set.
    m_count1Group.CreateIntegerControls();
    m_count2Group.CreateIntegerControls();
    m_spacing1Group.CreateControls();
    m_spacing2Group.CreateControls();
    m_count5Group.CreateIntegerControls();
    CDialog::OnInitDialog();
    // The casts give the initializer list a single pointer type, as number groups and length
    // groups are different classes.
    for (nrKvQOXEditGroup* group : {static_cast<nrKvQOXEditGroup*>(&m_count1Group),
                                    static_cast<nrKvQOXEditGroup*>(&m_count2Group),
                                    static_cast<nrKvQOXEditGroup*>(&m_spacing1Group),
                                    static_cast<nrKvQOXEditGroup*>(&m_spacing2Group),
                                    static_cast<nrKvQOXEditGroup*>(&m_count5Group)})
        group->InitCompareButton();
    // OnSecondDirection has to come last. OnSpacing2Choice looks at list 524 alone, so with check
    // 613 clear and the list at index 0 it enables spacing 2, and OnSecondDirection then disables
    // it again.
    OnSpacing1Choice();
    OnSpacing2Choice();
    OnSecondDirection();
    return TRUE;
}

void kvUIFindCurveDrivenPattern::OnSpacing1Choice() {
    // Index 2 switches the spacing criterion off; 0 and 1 leave it on, and so does the -1 of a
    // list without a selection.
    m_spacing1Group.Enable(SelectedIndex(*this, 525) != 2);
}

void kvUIFindCurveDrivenPattern::OnSpacing2Choice() {
    m_spacing2Group.Enable(SelectedIndex(*this, 524) != 2);
}

void kvUIFindCurveDrivenPattern::OnSecondDirection() {
    const bool second = IsChecked(*this, 613);
    m_count2Group.Enable(second);
    // Spacing 2 needs both conditions: with the check set and list 524 at index 2, count 2 is
    // enabled but spacing 2 stays disabled.
    m_spacing2Group.Enable(second && SelectedIndex(*this, 524) != 2);
    EnableDialogControls(*this, {524, 612, 620, 615}, second);
}

void kvUIFindCurveDrivenPattern::OnHelp() {
    ShowDialogHelp(1056);
}

BOOL kvUIFindCurveDrivenPattern::OnHelpInfo(HELPINFO*) {
    OnHelp();
    // TRUE marks the help request as handled; the base class handler is not called.
    return TRUE;
}

// The list ids change roles between the two dialogs: here 526 and 527 gate the spacings, while in
// the find dialog 525 and 524 do. List 525 here holds code 11 and gates nothing.
BEGIN_MESSAGE_MAP(kvUIModifyCurveDrivenPattern, CDialog)
ON_CBN_SELENDOK(526, &kvUIModifyCurveDrivenPattern::OnSpacing1Choice)
ON_CBN_SELENDOK(527, &kvUIModifyCurveDrivenPattern::OnSpacing2Choice)
ON_BN_CLICKED(kHelpButtonId, &kvUIModifyCurveDrivenPattern::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIModifyCurveDrivenPattern::kvUIModifyCurveDrivenPattern(CWnd* parent) : CDialog(379, parent) {
    const int modify = nrKvQOXEditGroup::kModify;
    // Counts start at 1, so a pattern cannot be given a count of 0. The 0 after the edit and spin
    // ids stands where the find dialog passes its compare button.
    m_count1Group.Setup(this, modify, 1.0, 1, kMaximum, 1, 2810, 621, 622, 0, 623);
    m_count2Group.Setup(this, modify, 1.0, 1, kMaximum, 1, 2810, 1002, 1005, 0, 624);
    // Spacings use limit mode 0 where the counts use 1; with the minimum of 0.0 this is the range
    // that refuses a zero spacing and makes kSpacingFallback necessary.
    m_spacing1Group.Setup(this, modify, 0.0, 0, kMaximum, 0, 2809, 625, 626, 0, 627);
    m_spacing2Group.Setup(this, modify, 0.0, 0, kMaximum, 0, 2809, 496, 628, 0, 629);
}

void kvUIModifyCurveDrivenPattern::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    m_count1Group.DoDataExchange(dx);
    m_count2Group.DoDataExchange(dx);
    m_spacing1Group.DoDataExchange(dx);
    m_spacing2Group.DoDataExchange(dx);
    DDX_CBIndex(dx, 526, m_list526);
    DDX_CBIndex(dx, 527, m_list527);
    DDX_CBIndex(dx, 630, m_list630);
    DDX_CBIndex(dx, 525, m_list525);
    DDX_CBIndex(dx, 634, m_list634);
    DDX_CBIndex(dx, 638, m_list638);
}

BOOL kvUIModifyCurveDrivenPattern::OnInitDialog() {
    m_count1Group.CreateIntegerControls();
    m_count2Group.CreateIntegerControls();
    m_spacing1Group.CreateControls();
    m_spacing2Group.CreateControls();
    CDialog::OnInitDialog();
    m_count1Group.InitCompareButton();
    m_count2Group.InitCompareButton();
    m_spacing1Group.InitCompareButton();
    m_spacing2Group.InitCompareButton();
    OnSpacing1Choice();
    OnSpacing2Choice();
    // With several features the counts open empty. The spacings are already disabled by the two
    // calls above, because FillFromFeature has put lists 526 and 527 at index 0. The second
    // direction's lists are left as they are, whatever m_secondDirectionPresent says.
    if (m_severalSelected) {
        m_count1Group.SetEmpty(true);
        m_count2Group.SetEmpty(true);
    } else if (!m_secondDirectionPresent) {
        // Runs after OnSpacing2Choice, which may just have enabled spacing 2 from its list alone.
        EnableSecondDirection(false);
        m_count1Group.SetEmpty(false);
        m_spacing1Group.SetEmpty(false);
        m_count2Group.SetEmpty(true);
    } else {
        EnableSecondDirection(true);
        for (nrKvQOXEditGroup* group : {static_cast<nrKvQOXEditGroup*>(&m_count1Group),
                                        static_cast<nrKvQOXEditGroup*>(&m_count2Group),
                                        static_cast<nrKvQOXEditGroup*>(&m_spacing1Group),
                                        static_cast<nrKvQOXEditGroup*>(&m_spacing2Group)})
            group->SetEmpty(false);
    }
    return TRUE;
}

void kvUIModifyCurveDrivenPattern::OnSpacing1Choice() {
    // Only index 1 opens the spacing for entry. FlagIndex gives 1 for a false flag 8, so a feature
    // with that flag set opens with its spacing disabled.
    m_spacing1Group.Enable(SelectedIndex(*this, 526) == 1);
}

void kvUIModifyCurveDrivenPattern::OnSpacing2Choice() {
    m_spacing2Group.Enable(SelectedIndex(*this, 527) == 1);
}

void kvUIModifyCurveDrivenPattern::EnableSecondDirection(bool enable) {
    m_count2Group.Enable(enable);
    m_spacing2Group.Enable(enable && SelectedIndex(*this, 527) == 1);
    EnableDialogControls(*this, {527, 634, 636, 633}, enable);
}

void kvUIModifyCurveDrivenPattern::OnOK() {
    // An enabled spacing must hold a value. This is tested apart from CheckModifyEntries, which
    // lets empty edits pass; a spacing whose list is not at index 1 may stay empty.
    const bool spacing1Needed = SelectedIndex(*this, 526) == 1 && m_spacing1Group.GetEditText().IsEmpty();
    const bool spacing2Needed = SelectedIndex(*this, 527) == 1 && m_spacing2Group.GetEditText().IsEmpty();
    if (spacing1Needed || spacing2Needed) {
        nrResourceGuard guard;
        AfxMessageBox(LoadResString(2979), MB_ICONEXCLAMATION);
        return;
    }
    // The order of the edits decides which one is reported and focused when several are out of
    // range. Disabled edits are passed over, so a switched-off second direction cannot block OK.
    if (!CheckModifyEntries({&m_count1Group.GetEdit(), &m_spacing1Group.GetEdit(), &m_count2Group.GetEdit(),
                             &m_spacing2Group.GetEdit()}))
        return;
    CDialog::OnOK();
}

void kvUIModifyCurveDrivenPattern::OnHelp() {
    ShowDialogHelp(1057);
}

BOOL kvUIModifyCurveDrivenPattern::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIModifyCurveDrivenPattern::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* pattern = AdapterOf<modKvCurveDrivenPattern>(model);
    // Without an adapter the values keep what they held before, which are the defaults in a new
    // dialog.
    if (pattern) {
        m_secondDirectionPresent = pattern->GetSecondDirection().value;
        m_count1Group.SetValue(static_cast<double>(pattern->GetCount1().value));
        m_count2Group.SetValue(static_cast<double>(pattern->GetCount2().value));
        for (auto [group, spacing] : {std::pair{&m_spacing1Group, pattern->GetSpacing1().value},
                                      std::pair{&m_spacing2Group, pattern->GetSpacing2().value}})
            group->SetValue(std::fabs(spacing) < kZero ? kSpacingFallback : spacing);
        m_list526 = FlagIndex(pattern->GetParam8().value);
        m_list527 = FlagIndex(pattern->GetParam14().value);
        m_list634 = FlagIndex(pattern->GetParam16().value);
        m_list638 = FlagIndex(pattern->GetParam4().value);
        for (auto [index, code] : {std::pair{&m_list630, pattern->GetParam10().value},
                                   std::pair{&m_list525, pattern->GetParam11().value}}) {
            // Code 0 selects index 1 and code 1 index 2; any other code leaves the index as it
            // was, 0 in a new dialog.
            if (code == 0) *index = 1;
            if (code == 1) *index = 2;
        }
    }
    // Has to follow the block above, as it overwrites the indexes just read from the one feature.
    // The counts and spacings keep their seeded values.
    if (severalSelected)
        for (int* index : {&m_list526, &m_list527, &m_list630, &m_list525, &m_list634, &m_list638}) *index = 0;
}
