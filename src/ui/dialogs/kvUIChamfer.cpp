/*
 * Runs the chamfer dialog for finding and modifying, showing the lengths, angle and lists that
 * suit the selected kind. FillFromFeature turns a chamfer into member values, and OnInitDialog
 * seeds the controls from them and ends with ApplyLayout. That shows the fields of the kind and
 * then calls ApplyEqualDistances, which hides the lengths that equal distances make redundant. In
 * modify mode the kind list lacks its first entry, so SelectedKind evens out the indexes, and
 * OnKindEnd refuses some changes of kind.
 */
#include "ui/dialogs/kvUIChamfer.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvChamfer.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"

namespace {
constexpr double kMaxLength = 1000.0;
constexpr double kPi = 3.141592653589793;
constexpr int kFindTitle = 2773, kModifyTitle = 2774, kFindTopic = 1022, kModifyTopic = 1035;

// Kinds 17 and 18 stand for 1 and 2.
int FoldKind(int kind) {
    // Used with the zero-based kinds of FillFromFeature, which have no list entry of their own at
    // 17 and 18. Other kinds pass through unchanged.
    if (kind == 1 || kind == 17) return 1;
    if (kind == 2 || kind == 18) return 2;
    return kind;
}
} // namespace

BEGIN_MESSAGE_MAP(kvUIChamfer, CDialog)
ON_CBN_SELCHANGE(420, &kvUIChamfer::OnKindChange)
ON_CBN_SELENDOK(420, &kvUIChamfer::OnKindEnd)
ON_CBN_SELCHANGE(695, &kvUIChamfer::ApplyEqualDistances)
ON_BN_CLICKED(391, &kvUIChamfer::OnCompareAngle)
ON_BN_CLICKED(423, &kvUIChamfer::OnCompareLength1)
ON_BN_CLICKED(429, &kvUIChamfer::OnCompareLength2)
ON_BN_CLICKED(426, &kvUIChamfer::OnCompareLength3)
ON_BN_CLICKED(kHelpButtonId, &kvUIChamfer::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIChamfer::kvUIChamfer(CWnd* parent) : CDialog(323, parent) {}

void kvUIChamfer::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 421, m_length1Spin);
    DDX_Control(dx, 159, m_length1Edit);
    DDX_Control(dx, 427, m_length2Spin);
    DDX_Control(dx, 162, m_length2Edit);
    DDX_Control(dx, 422, m_length3Spin);
    DDX_Control(dx, 161, m_length3Edit);
    DDX_Control(dx, 392, m_angleSpin);
    DDX_Control(dx, 160, m_angleEdit);
    DDX_Control(dx, 391, m_compareAngle);
    DDX_Control(dx, 423, m_compareLength1);
    DDX_Control(dx, 429, m_compareLength2);
    DDX_Control(dx, 426, m_compareLength3);
    DDX_CBIndex(dx, 420, m_kind);
    // The edits are attached to their windows above before they exchange values.
    m_length1Edit.DataExchange(dx, m_length1);
    m_angleEdit.DataExchange(dx, m_angle);
    m_length2Edit.DataExchange(dx, m_length2);
    m_length3Edit.DataExchange(dx, m_length3);
    DDX_CBIndex(dx, 695, m_equalDistances);
    DDX_CBIndex(dx, 688, m_param9);
    DDX_CBIndex(dx, 687, m_param10);
}

BOOL kvUIChamfer::OnInitDialog() {
    const bool modify = m_dialogMode == kDialogModify;
    const FieldRange length = LengthRangeFor(m_dialogMode, kMaxLength);
    IKvModelDoc* document = ActiveHostDocument();
    nrKvQOXLenEdit* edits[] = {&m_length1Edit, &m_length2Edit, &m_length3Edit};
    nrSpinCtrl* spins[] = {&m_length1Spin, &m_length2Spin, &m_length3Spin};
    const double values[] = {m_length1, m_length2, m_length3};
    // Must come before the base call, whose data exchange already goes through these edits.
    for (int i = 0; i < 3; ++i)
        edits[i]->Setup(document, values[i], length.minimum, length.minimumMode, length.maximum, length.maximumMode,
                        length.formatId, spins[i], length.valueRequired);
    m_angleEdit.Setup(document, m_angle, 0.0, modify ? 0 : 1, kPi, 0, 2809, &m_angleSpin, !modify);
    CDialog::OnInitDialog();
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(420));
    // The data exchange cannot select kind 17 or 18 in the list, so the folded kind is selected
    // here.
    if (kinds) kinds->SetCurSel(FoldKind(m_kind));
    SetCompareButtonCaption(m_compareAngle, m_compareModeAngle);
    SetCompareButtonCaption(m_compareLength1, m_compareModeLength1);
    SetCompareButtonCaption(m_compareLength2, m_compareModeLength2);
    SetCompareButtonCaption(m_compareLength3, m_compareModeLength3);
    SetDialogTitle(*this, kFindTitle);
    const std::pair<int, int> lists[] = {{688, m_param9}, {695, m_equalDistances}, {687, m_param10}};
    for (const auto& [id, stored] : lists)
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(id))) InitThreeWayList(*list, m_dialogMode, stored);
    if (modify) {
        if (kinds) {
            // Removing the first entry moves the others down by one, which makes the zero-based
            // m_kind of a feature its list index: 0, 1 and 2 select themselves, 17 selects 1 and
            // 18 selects 2. Other kinds fall back to 0.
            kinds->DeleteString(0);
            const int folded = FoldKind(m_kind);
            kinds->SetCurSel(folded == 1 || folded == 2 ? folded : 0);
            // The starting point for OnKindEnd, which compares the next choice with it.
            m_confirmedKind = kinds->GetCurSel();
        }
        if (m_severalSelected) {
            // Several chamfers have no common value, so the fields open blank and marked as left
            // empty, and OnOK reports them as unchanged if they stay so.
            for (nrKvQOXLenEdit* edit : edits) {
                edit->SetWindowText(L"");
                edit->SetLeftEmpty(true);
            }
            m_angleEdit.SetWindowText(L"");
            m_angleEdit.SetLeftEmpty(true);
        }
        SetDialogTitle(*this, kModifyTitle);
    }
    // Comes last because it reads the selections made above.
    ApplyLayout();
    return TRUE;
}

// Gives 1 to 3 for the three kinds in both modes: index 0 is kind 1 in modify mode, while in find
// mode it is 0, the extra first entry. With nothing selected the result is below 1 and no value
// field is shown.
int kvUIChamfer::SelectedKind() {
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(420));
    const int index = kinds ? kinds->GetCurSel() : 0;
    return m_dialogMode == kDialogModify ? index + 1 : index;
}

void kvUIChamfer::ShowValue(int edit, int spin, int label, CButton& compare, bool show) {
    ShowDialogControls(*this, {edit, spin, label}, show);
    // Compare buttons stay hidden in modify mode even when their value is shown. The handle is
    // tested because the button may not be attached yet.
    if (compare.m_hWnd) compare.ShowWindow(show && m_dialogMode != kDialogModify ? SW_SHOW : SW_HIDE);
}

// Kind 1 shows length 1 and the angle, kind 2 shows lengths 1 and 2, and kind 3 shows three
// lengths.
void kvUIChamfer::ApplyLayout() {
    const int k = SelectedKind();
    ShowValue(159, 421, 424, m_compareLength1, k >= 1 && k <= 3);
    ShowValue(162, 427, 428, m_compareLength2, k == 2 || k == 3);
    ShowValue(161, 422, 425, m_compareLength3, k == 3);
    ShowValue(160, 392, 395, m_compareAngle, k == 1);
    ShowDialogControls(*this, {706, 695}, k == 2 || k == 3);
    ShowDialogControls(*this, {698, 687}, k == 1 || k == 2);
    ShowDialogControls(*this, {699, 688}, k >= 1 && k <= 3);
    {
        nrResourceGuard guard;
        // Length 1 has a label of its own for kind 1.
        SetDlgItemText(424, LoadResString(k == 1 ? 2867 : 2866));
    }
    // Must follow the steps above, since it may hide lengths that they have just shown.
    ApplyEqualDistances();
}

void kvUIChamfer::ApplyEqualDistances() {
    // Also overwrites m_kind with the list index, so from the first layout on a folded kind such
    // as 17 is no longer found there.
    UpdateData(TRUE);
    const int k = SelectedKind();
    auto* equal = static_cast<CComboBox*>(GetDlgItem(695));
    // Entry 1 stands for equal distances, the same number FillFromFeature stores. For kind 3 that
    // leaves just length 1 on show.
    const bool hide = (k == 2 || k == 3) && equal && equal->GetCurSel() == 1;
    if (hide) {
        ShowValue(162, 427, 428, m_compareLength2, false);
        if (k == 3) ShowValue(161, 422, 425, m_compareLength3, false);
    } else {
        // Brings the lengths back when the user turns equal distances off again.
        ShowValue(162, 427, 428, m_compareLength2, k == 2 || k == 3);
        ShowValue(161, 422, 425, m_compareLength3, k == 3);
    }
}

void kvUIChamfer::OnKindChange() {
    ApplyLayout();
}

// In modify mode kinds 0 and 1 may be exchanged for each other, but neither for kind 2, nor the
// reverse. From 1 to 2 gives message 2709, and the list returns to 1.
void kvUIChamfer::OnKindEnd() {
    if (m_dialogMode != kDialogModify) return;
    // The kind before this change: the selection notice has already saved the new one.
    const int before = m_confirmedKind;
    auto* kinds = static_cast<CComboBox*>(GetDlgItem(420));
    const int index = kinds ? kinds->GetCurSel() : before;
    int message = 0;
    if ((before == 0 || before == 1) && index == 2) message = 2709;
    if (before == 2 && (index == 0 || index == 1)) message = 2710;
    if (!message) {
        m_confirmedKind = index;
        return;
    }
    // Setting the selection sends no notice, so the layout is redone by hand, before the message
    // box opens. m_confirmedKind keeps the old kind.
    if (kinds) kinds->SetCurSel(before);
    ApplyLayout();
    nrResourceGuard guard;
    AfxMessageBox(LoadResString(message), MB_ICONEXCLAMATION);
}

void kvUIChamfer::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_length1Edit, &m_length2Edit, &m_length3Edit, &m_angleEdit})) return;
        UpdateData(TRUE);
        // A change mark means that the field was not left empty. The old value is not compared, so
        // a value left as it was still counts as changed.
        m_length1Changed = !m_length1Edit.IsLeftEmpty();
        m_length2Changed = !m_length2Edit.IsLeftEmpty();
        m_length3Changed = !m_length3Edit.IsLeftEmpty();
        m_angleChanged = !m_angleEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIChamfer::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? kModifyTopic : kFindTopic);
}

BOOL kvUIChamfer::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIChamfer::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* chamfer = AdapterOf<modKvChamfer>(model);
    if (!chamfer) return;
    // Makes the type zero-based: type 1 becomes kind 0, and type 18 becomes kind 17.
    m_kind = chamfer->GetChamferType().value - 1;
    const bool equal = chamfer->GetEqualDistance().value;
    switch (m_kind) {
    case 0:
        // Length 2 is not shown for this kind but gets the same distance, so it has a usable value
        // if the user changes to the next kind.
        m_angle = chamfer->GetAngle().value;
        m_length1 = chamfer->GetDistance1().value;
        m_length2 = m_length1;
        break;
    case 1:
        m_length1 = chamfer->GetDistance1().value;
        // With equal distances the second one is not read from the feature; the first stands for
        // both.
        m_length2 = equal ? m_length1 : chamfer->GetDistance2().value;
        // Two distances carry no angle, so 45 degrees is the starting value for a change to the
        // angle kind.
        m_angle = kPi / 4;
        break;
    case 2:
        m_length1 = chamfer->GetVertexDistance1().value;
        m_length2 = equal ? m_length1 : chamfer->GetVertexDistance2().value;
        m_length3 = equal ? m_length1 : chamfer->GetVertexDistance3().value;
        break;
    // The kinds given by one distance open as the kind they fold into, that distance in
    // each of its lengths: left at zero, a length would refuse OK in modify mode.
    case 17:
        m_length1 = m_length2 = chamfer->GetDistance1().value;
        m_angle = kPi / 4;
        break;
    case 18: m_length1 = m_length2 = m_length3 = chamfer->GetVertexDistance1().value; break;
    default: break;
    }
    // These are list entries, 1 for yes and 2 for no; entry 0 is not produced from a feature.
    m_equalDistances = equal ? 1 : 2;
    m_param9 = chamfer->GetParam9().value ? 1 : 2;
    m_param10 = chamfer->GetParam10().value ? 1 : 2;
}
