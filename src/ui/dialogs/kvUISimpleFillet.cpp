/*
 * Collects fillet search criteria, or replacement values when m_dialogMode is kDialogModify. The
 * selected row of the kind tree decides which controls are usable: EnableByChoice turns the
 * selection into m_kindChoice and enables the matching groups. That member bypasses
 * DoDataExchange, so it is current after each selection change, while the radius and the lists are
 * stored by the data exchange. In modify mode the tree is disabled, and the kind comes from
 * FillFromFeature.
 */
#include "ui/dialogs/kvUISimpleFillet.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvFillet.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {
constexpr double kMaxRadius = 500.0;
constexpr double kModifyMinimum = 1e-6;
constexpr int kFindTitle = 2789, kModifyTitle = 2790, kFindTopic = 1020, kModifyTopic = 1030;
// The order matters: the index of a text is the m_kindChoice value of its tree row.
constexpr int kKindTexts[] = {2918, 2767, 2769, 2994};
// Runs parallel to the stored array in OnInitDialog, so a change of order here needs the same
// change there.
constexpr int kThreeWayIds[] = {688, 689, 690, 691, 687};
} // namespace

BEGIN_MESSAGE_MAP(kvUISimpleFillet, CDialog)
ON_NOTIFY(TVN_SELCHANGED, 658, &kvUISimpleFillet::OnKindChanged)
ON_CBN_SELENDOK(402, &kvUISimpleFillet::OnPropagationEnd)
ON_BN_CLICKED(399, &kvUISimpleFillet::OnCompare)
ON_BN_CLICKED(kHelpButtonId, &kvUISimpleFillet::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUISimpleFillet::kvUISimpleFillet(CWnd* parent) : CDialog(321, parent) {}

void kvUISimpleFillet::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 388, m_radiusSpin);
    DDX_Control(dx, 401, m_radiusEdit);
    DDX_Control(dx, 399, m_compare);
    DDX_Control(dx, 658, m_kindTree);
    m_radiusEdit.DataExchange(dx, m_radius);
    DDX_CBIndex(dx, 403, m_optionCode);
    DDX_CBIndex(dx, 687, m_param7);
    DDX_CBIndex(dx, 688, m_param9);
    DDX_CBIndex(dx, 689, m_param8);
    DDX_CBIndex(dx, 690, m_param10);
    DDX_CBIndex(dx, 691, m_param11);
}

BOOL kvUISimpleFillet::OnInitDialog() {
    // The radius never reaches 500 m; a modified one stays above zero.
    const bool modify = m_dialogMode == kDialogModify;
    m_radiusEdit.Setup(ActiveHostDocument(), m_radius, modify ? kModifyMinimum : 0.0, modify ? 0 : 1, kMaxRadius,
                       0, 2809, &m_radiusSpin, !modify);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compare, m_compareMode);
    {
        nrResourceGuard guard;
        for (int i = 0; i < 4; ++i)
            m_kindItems[i] = m_kindTree.InsertItem(LoadResString(kKindTexts[i]));
    }
    // The rows must be in m_kindItems by now, since selecting one sends TVN_SELCHANGED and
    // EnableByChoice looks the row up there. A choice outside 0 to 2 selects the last row.
    m_kindTree.SelectItem(m_kindItems[m_kindChoice >= 0 && m_kindChoice <= 2 ? m_kindChoice : 3]);
    auto* options = static_cast<CComboBox*>(GetDlgItem(403));
    if (options) options->SetCurSel(m_optionCode);
    SetDialogTitle(*this, kFindTitle);
    // The pairs must match DoDataExchange: 688 goes with m_param9, 689 with m_param8, and 687
    // comes last with m_param7.
    const int* stored[] = {&m_param9, &m_param8, &m_param10, &m_param11, &m_param7};
    for (int i = 0; i < 5; ++i)
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(kThreeWayIds[i])))
            InitThreeWayList(*list, m_dialogMode, *stored[i]);
    if (modify) {
        SetDialogTitle(*this, kModifyTitle);
        m_compare.ShowWindow(SW_HIDE);
        if (options) {
            options->DeleteString(0);
            // The deletion shifted the rows, so the code is selected again. Code 1 now means what
            // was row 2 in the full list; code -1 leaves nothing selected.
            options->SetCurSel(m_optionCode);
        }
        EnableDialogControls(*this, {402, 658}, FALSE);
        if (m_severalSelected) {
            m_radiusEdit.SetWindowText(L"");
            m_radiusEdit.SetLeftEmpty(true);
        }
    }
    EnableByChoice();
    return TRUE;
}

void kvUISimpleFillet::EnableByChoice() {
    // Until DDX_Control attaches the tree there is no window to ask for a selection.
    const HTREEITEM selected = m_kindTree.m_hWnd ? m_kindTree.GetSelectedItem() : nullptr;
    m_kindChoice = 3;
    // The test for a null selection keeps it from matching a row handle that is still null; the
    // choice then stays 3.
    for (int i = 0; i < 4; ++i)
        if (selected && selected == m_kindItems[i]) m_kindChoice = i;
    // Choices 1 and 2 share the radius controls; choices 0 and 3 disable them together with both
    // option groups.
    EnableDialogControls(*this, {399, 401, 388, 1134}, m_kindChoice == 1 || m_kindChoice == 2);
    EnableDialogControls(*this, {652, 403, 688, 689}, m_kindChoice == 1);
    EnableDialogControls(*this, {690, 691}, m_kindChoice == 2);
    // Runs after the choice rules because it may only take controls away: a single feature with
    // option code -1 or radius 0 has nothing there to edit.
    if (m_dialogMode == kDialogModify && !m_severalSelected) {
        if (m_optionCode == -1) EnableDialogControls(*this, {652, 403}, FALSE);
        if (m_radius == 0.0) EnableDialogControls(*this, {399, 401, 388, 1134}, FALSE);
    }
}

void kvUISimpleFillet::OnKindChanged(NMHDR*, LRESULT* result) {
    EnableByChoice();
    *result = 0;
}

void kvUISimpleFillet::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_radiusEdit})) return;
        UpdateData(TRUE);
        m_radiusChanged = !m_radiusEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUISimpleFillet::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? kModifyTopic : kFindTopic);
}

BOOL kvUISimpleFillet::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUISimpleFillet::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* fillet = AdapterOf<modKvFillet>(model);
    if (!fillet) return;
    // Type 0 becomes choice 1, while 2 and 3 keep their number. Another type leaves m_kindChoice
    // as it was.
    switch (fillet->GetFilletType().value) {
    case 0: m_kindChoice = 1; break;
    case 2: m_kindChoice = 2; break;
    case 3: m_kindChoice = 3; break;
    default: break;
    }
    m_radius = fillet->GetRadius().value;
    m_optionCode = fillet->GetParam3().value;
    // List index 1 stands for true and 2 for false; 0, the members' initial value, is not produced
    // here.
    m_param7 = fillet->GetParam7().value ? 1 : 2;
    m_param9 = fillet->GetParam9().value ? 1 : 2;
    m_param8 = fillet->GetParam8().value ? 1 : 2;
    m_param10 = fillet->GetParam10().value ? 1 : 2;
    m_param11 = fillet->GetParam11().value ? 1 : 2;
}
