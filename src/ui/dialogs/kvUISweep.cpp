/*
 * Runs the find and the modify dialog for sweeps, each a thin-thickness group plus combo lists
 * whose selected indexes travel through DoDataExchange. The find dialog shows its members and
 * leaves the chosen criteria in them. The modify dialog is first loaded by FillFromFeature, which
 * already reads m_thin, so that flag has to be set before the call. In both dialogs the thin
 * controls follow the thin flag and the selected thin kind, and OnThinKind settles the last two of
 * them.
 */
#include "ui/dialogs/kvUISweep.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSweep.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

namespace {
constexpr double kMaxThickness = 10000.0;
// A replacement thickness has to be above zero, whereas the find dialog lets its range begin at
// 0.0.
constexpr double kModifyMinimumThickness = 1e-7;

// Index for a yes/no list: true gives 1 and false gives 2. Index 0 stays free for the entry that a
// multiple selection starts on.
int ThreeWay(bool set) {
    return set ? 1 : 2;
}

// Code lists: code 0 at index 1, code 1 at index 2, anything else keeps.
int CodeIndex(int code) {
    return code == 0 ? 1 : code == 1 ? 2 : 0;
}
} // namespace

BEGIN_MESSAGE_MAP(kvUIFindSweep, CDialog)
ON_BN_CLICKED(180, &kvUIFindSweep::OnThin)
ON_CBN_SELENDOK(544, &kvUIFindSweep::OnThinKind)
ON_BN_CLICKED(540, &kvUIFindSweep::OnCompareThin)
ON_BN_CLICKED(kHelpButtonId, &kvUIFindSweep::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIFindSweep::kvUIFindSweep(CWnd* parent) : CDialog(371, parent) {
    m_thinGroup.Setup(this, nrKvQOXEditGroup::kSearch, 0.0, 1, kMaxThickness, 1, 2810, 159, 519, 540, 539);
}

void kvUIFindSweep::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    m_thinGroup.DoDataExchange(dx);
    DDX_CBIndex(dx, 546, m_param5);
    DDX_CBIndex(dx, 541, m_param4);
    DDX_CBIndex(dx, 547, m_thinOption);
    DDX_CBIndex(dx, 544, m_thinKind);
    DDX_CBIndex(dx, 536, m_param15);
    DDX_CBIndex(dx, 542, m_param6);
    DDX_CBIndex(dx, 537, m_param14);
    DDX_CBIndex(dx, 538, m_param2);
    DDX_CBIndex(dx, 543, m_param7);
    DDX_CBIndex(dx, 535, m_param3);
    DDX_Check(dx, 180, m_thin);
}

BOOL kvUIFindSweep::OnInitDialog() {
    // The group comes first because the base call runs DoDataExchange, which already exchanges the
    // group.
    m_thinGroup.CreateControls();
    CDialog::OnInitDialog();
    m_thinGroup.InitCompareButton();
    // Has to follow the base call: OnThin reads the controls back into the members, so they must
    // have been loaded by then.
    OnThin();
    SetComboDroppedWidth(static_cast<CComboBox*>(GetDlgItem(535)));
    if (m_featureKind == 0) EnableDialogControls(*this, {552, 537}, false);
    OnThinKind();
    SetDialogTitle(*this, m_featureKind == 0 ? 2953 : 2951);
    return TRUE;
}

void kvUIFindSweep::OnThin() {
    UpdateData(TRUE);
    const bool thin = m_thin != 0;
    m_thinGroup.Enable(thin);
    EnableDialogControls(*this, {551, 544}, thin);
    // Switching thin on does not enable 550 and 547 by itself; that depends on the kind still
    // selected in list 544.
    if (thin)
        OnThinKind();
    else
        EnableDialogControls(*this, {550, 547}, false);
}

void kvUIFindSweep::OnThinKind() {
    UpdateData(TRUE);
    // Only index 1 of the kind list uses these controls. m_thin is tested too because OnInitDialog
    // calls this even when thin is off.
    EnableDialogControls(*this, {550, 547}, m_thinKind == 1 && m_thin);
}

void kvUIFindSweep::OnHelp() {
    ShowDialogHelp(1058);
}

BOOL kvUIFindSweep::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

BEGIN_MESSAGE_MAP(kvUIModifySweep, CDialog)
ON_CBN_SELENDOK(544, &kvUIModifySweep::OnThinKind)
ON_BN_CLICKED(kHelpButtonId, &kvUIModifySweep::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIModifySweep::kvUIModifySweep(CWnd* parent) : CDialog(373, parent) {
    // The 0 stands where the find dialog passes 540, its compare button: a replacement value is
    // not compared with anything.
    m_thinGroup.Setup(this, nrKvQOXEditGroup::kModify, kModifyMinimumThickness, 1, kMaxThickness, 1, 2810, 159, 519,
                      0, 539);
}

void kvUIModifySweep::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 544, m_thinKind);
    DDX_CBIndex(dx, 547, m_thinOption);
    DDX_CBIndex(dx, 536, m_param15);
    DDX_CBIndex(dx, 542, m_param6);
    DDX_CBIndex(dx, 535, m_param3);
    DDX_CBIndex(dx, 537, m_param14);
    DDX_CBIndex(dx, 541, m_param4);
    DDX_CBIndex(dx, 543, m_param7);
    DDX_CBIndex(dx, 546, m_param5);
    m_thinGroup.DoDataExchange(dx);
}

BOOL kvUIModifySweep::OnInitDialog() {
    m_thinGroup.CreateControls();
    CDialog::OnInitDialog();
    m_thinGroup.InitCompareButton();
    m_thinGroup.Enable(m_thin);
    EnableDialogControls(*this, {548, 549, 544, 550, 547}, m_thin);
    // Several features may differ, so each list starts at index 0 instead of showing one feature's
    // choice.
    if (m_severalSelected) {
        for (int* index : {&m_thinKind, &m_thinOption, &m_param15, &m_param6, &m_param3, &m_param14, &m_param4,
                           &m_param7, &m_param5})
            *index = 0;
        // This also exchanges the thin group, so the group is emptied after it, not before.
        UpdateData(FALSE);
        if (m_thin) m_thinGroup.SetEmpty(true);
    }
    SetComboDroppedWidth(static_cast<CComboBox*>(GetDlgItem(535)));
    OnThinKind();
    if (m_featureKind == 0) EnableDialogControls(*this, {552, 537}, false);
    SetDialogTitle(*this, m_featureKind == 0 ? 2958 : 2955);
    if (!m_hasOption && !m_severalSelected) EnableDialogControls(*this, {641, 536}, false);
    return TRUE;
}

void kvUIModifySweep::OnThinKind() {
    UpdateData(TRUE);
    // Unlike in the find dialog, m_thin is not exchanged here and keeps the value it had when the
    // dialog opened.
    EnableDialogControls(*this, {550, 547}, m_thinKind == 1 && m_thin);
}

void kvUIModifySweep::OnOK() {
    // Returning without the base call keeps the dialog open, so the entry can be corrected.
    if (!CheckModifyEntries({&m_thinGroup.GetEdit()})) return;
    CDialog::OnOK();
}

void kvUIModifySweep::OnHelp() {
    ShowDialogHelp(1059);
}

BOOL kvUIModifySweep::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIModifySweep::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* sweep = AdapterOf<modKvSweep>(model);
    if (!sweep) return;
    const int thinKind = sweep->GetParam9().value;
    if (m_thin)
        m_thinGroup.SetValue(ThinThicknessShown(thinKind, sweep->GetParam10().value, sweep->GetParam11().value));
    // The thickness above is taken even for a multiple selection, but the list choices stay at
    // their defaults.
    if (severalSelected) return;
    if (m_thin) ThinChoicesFromKind(thinKind, sweep->GetParam16().value, m_thinKind, m_thinOption);
    m_param3 = CodeIndex(sweep->GetParam3().value);
    m_param6 = CodeIndex(sweep->GetParam6().value);
    m_param7 = CodeIndex(sweep->GetParam7().value);
    m_param4 = ThreeWay(sweep->GetParam4().value);
    m_param15 = ThreeWay(sweep->GetParam15().value);
    m_param5 = ThreeWay(sweep->GetParam5().value);
    m_param14 = ThreeWay(sweep->GetParam14().value);
    // Read by OnInitDialog, which disables 641 and 536 for a single feature whose value is not 1.
    m_hasOption = sweep->GetParam17().value == 1;
}
