/*
 * Drives two dialogs, one for searching and one for modifying break corners, that share the same
 * pattern of a kind list and two size groups. The constructors set the groups up, OnInitDialog
 * creates their controls before the base class exchanges data, and OnKind enables the group that
 * fits the chosen kind. In the modify dialog, FillFromFeature presets the kind and its size from a
 * feature before the window opens.
 */
#include "ui/dialogs/kvUIBreakCorner.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvBreakCorner.h"
#include "model/modFeature.h"

namespace {
constexpr double kMaxSize = 10000.0;
// A search may use size 0; a replacement size has to be at least this.
constexpr double kModifyMinimumSize = 1e-5;

// Kind 0 enables both groups, kind 1 or 2 only its own.
void ApplyKind(int kind, nrKvQOXEditGroup& kind1, nrKvQOXEditGroup& kind2) {
    // Tests for the opposite kind, so a value other than 1 or 2, such as -1 for no selection,
    // leaves both groups enabled.
    kind1.Enable(kind != 2);
    kind2.Enable(kind != 1);
}
} // namespace

BEGIN_MESSAGE_MAP(kvUIBreakCorner, CDialog)
ON_CBN_SELCHANGE(527, &kvUIBreakCorner::OnKind)
ON_BN_CLICKED(530, &kvUIBreakCorner::OnCompareKind1)
ON_BN_CLICKED(532, &kvUIBreakCorner::OnCompareKind2)
END_MESSAGE_MAP()

kvUIBreakCorner::kvUIBreakCorner(CWnd* parent) : CDialog(365, parent) {
    // Setup belongs in the constructor because the groups must be ready before the window exists.
    m_kind1Group.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxSize, 1, 2810, 159, 519, 530, 528);
    m_kind2Group.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxSize, 1, 2810, 160, 520, 532, 531);
}

void kvUIBreakCorner::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 527, m_cornerKind);
    m_kind1Group.DoDataExchange(dx);
    m_kind2Group.DoDataExchange(dx);
}

BOOL kvUIBreakCorner::OnInitDialog() {
    // The base call runs DoDataExchange, which goes through both groups, so their controls have to
    // be created first.
    m_kind1Group.CreateControls();
    m_kind2Group.CreateControls();
    CDialog::OnInitDialog();
    m_kind1Group.InitCompareButton();
    m_kind2Group.InitCompareButton();
    OnKind();
    return TRUE;
}

void kvUIBreakCorner::OnKind() {
    // Refreshes m_cornerKind from the list; without it the groups would follow the previous
    // choice.
    UpdateData(TRUE);
    ApplyKind(m_cornerKind, m_kind1Group, m_kind2Group);
}

BEGIN_MESSAGE_MAP(kvUIModifyBreakCorner, CDialog)
ON_CBN_SELCHANGE(534, &kvUIModifyBreakCorner::OnKind)
END_MESSAGE_MAP()

kvUIModifyBreakCorner::kvUIModifyBreakCorner(CWnd* parent) : CDialog(369, parent) {
    // The 0 stands where the search dialog passes its compare button's id, as no compare button is
    // handled here.
    m_kind1Group.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumSize, 1, kMaxSize, 1, 2810, 159, 519, 0, 528);
    m_kind2Group.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumSize, 1, kMaxSize, 1, 2810, 160, 520, 0, 531);
}

void kvUIModifyBreakCorner::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 534, m_cornerKind);
    m_kind1Group.DoDataExchange(dx);
    m_kind2Group.DoDataExchange(dx);
}

BOOL kvUIModifyBreakCorner::OnInitDialog() {
    m_kind1Group.CreateControls();
    m_kind2Group.CreateControls();
    CDialog::OnInitDialog();
    m_kind1Group.InitCompareButton();
    m_kind2Group.InitCompareButton();
    if (m_severalSelected) {
        m_cornerKind = 0;
        // Puts kind 0 into the list before OnKind reads it back. The groups are part of this
        // exchange too, so they are blanked after it.
        UpdateData(FALSE);
        m_kind1Group.SetEmpty(true);
        m_kind2Group.SetEmpty(true);
    }
    OnKind();
    return TRUE;
}

void kvUIModifyBreakCorner::OnKind() {
    UpdateData(TRUE);
    ApplyKind(m_cornerKind, m_kind1Group, m_kind2Group);
}

// With several features nothing is read from the model and the kind stays as it was.
void kvUIModifyBreakCorner::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    if (severalSelected) return;
    auto* corner = AdapterOf<modKvBreakCorner>(model);
    if (!corner) return;
    // Fills just the group of the feature's own type. Another type leaves kind 0, with both groups
    // enabled.
    switch (corner->GetCornerType().value) {
    case 1:
        m_kind1Group.SetValue(corner->GetValueForType1().value);
        m_cornerKind = 1;
        break;
    case 2:
        m_kind2Group.SetValue(corner->GetValueForType2().value);
        m_cornerKind = 2;
        break;
    default: break;
    }
}
