/*
 * Finds or modifies variable-radius fillets with one dialog, m_dialogMode choosing between the
 * two. FillFromFeature reduces a fillet's radii to their largest and smallest value and has to run
 * before the dialog opens, as OnInitDialog sets up the edits from those members. In modify mode
 * OnInitDialog also hides the compare buttons and shortens the option list. OnOK then records
 * which radii were really entered, so that empty ones can be left unchanged.
 */
#include "ui/dialogs/kvUIVariableFillet.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvVariableFillet.h"
#include "model/modFeature.h"

#include <tuple>

namespace {
constexpr double kMaxRadius = 500.0;
constexpr double kTolerance = 1e-9;
constexpr int kFindTitle = 2793, kModifyTitle = 2794, kFindTopic = 1021, kModifyTopic = 1034;
} // namespace

BEGIN_MESSAGE_MAP(kvUIVariableFillet, CDialog)
ON_BN_CLICKED(400, &kvUIVariableFillet::OnCompareMaximum)
ON_BN_CLICKED(414, &kvUIVariableFillet::OnCompareMinimum)
ON_BN_CLICKED(kHelpButtonId, &kvUIVariableFillet::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIVariableFillet::kvUIVariableFillet(CWnd* parent) : CDialog(322, parent) {}

void kvUIVariableFillet::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 389, m_maximumSpin);
    DDX_Control(dx, 402, m_maximumEdit);
    DDX_Control(dx, 419, m_minimumSpin);
    DDX_Control(dx, 413, m_minimumEdit);
    DDX_Control(dx, 400, m_compareMaximum);
    DDX_Control(dx, 414, m_compareMinimum);
    m_maximumEdit.DataExchange(dx, m_maximum);
    m_minimumEdit.DataExchange(dx, m_minimum);
    DDX_CBIndex(dx, 418, m_optionCode);
    DDX_CBIndex(dx, 687, m_param7);
    DDX_CBIndex(dx, 692, m_param3);
}

BOOL kvUIVariableFillet::OnInitDialog() {
    const FieldRange range = LengthRangeFor(m_dialogMode, kMaxRadius);
    // Both edits are set up before the base call, because that call runs DoDataExchange, which
    // passes them their values.
    IKvModelDoc* document = ActiveHostDocument();
    for (auto [edit, spin, value] : {std::make_tuple(&m_maximumEdit, &m_maximumSpin, m_maximum),
                                      std::make_tuple(&m_minimumEdit, &m_minimumSpin, m_minimum)})
        edit->Setup(document, value, range.minimum, range.minimumMode, range.maximum, range.maximumMode,
                    range.formatId, spin, range.valueRequired);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compareMaximum, m_compareModeMaximum);
    SetCompareButtonCaption(m_compareMinimum, m_compareModeMinimum);
    auto* options = static_cast<CComboBox*>(GetDlgItem(418));
    if (options) options->SetCurSel(m_optionCode);
    SetDialogTitle(*this, kFindTitle);
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(692))) InitThreeWayList(*list, m_dialogMode, m_param3);
    if (auto* list = static_cast<CComboBox*>(GetDlgItem(687))) InitThreeWayList(*list, m_dialogMode, m_param7);
    if (m_dialogMode == kDialogModify) {
        m_compareMinimum.ShowWindow(SW_HIDE);
        m_compareMaximum.ShowWindow(SW_HIDE);
        if (options) {
            // Modify mode has no use for the first entry. Removing it moves the others down by
            // one, so index 0 now selects what was entry 1, and the selection has to be set again.
            options->DeleteString(0);
            options->SetCurSel(m_optionCode);
        }
        // The texts are cleared after the base call, which would otherwise fill them in again.
        if (m_severalSelected) {
            m_minimumEdit.SetWindowText(L"");
            m_minimumEdit.SetLeftEmpty(true);
            m_maximumEdit.SetWindowText(L"");
            m_maximumEdit.SetLeftEmpty(true);
        }
        SetDialogTitle(*this, kModifyTitle);
    }
    return TRUE;
}

void kvUIVariableFillet::OnOK() {
    if (m_dialogMode == kDialogModify) {
        // A fillet without radius entries seeds -1 and 1e7: never written unchecked.
        if (!CheckModifyEntries({&m_maximumEdit, &m_minimumEdit})) return;
        // An edit left empty clears its flag. In find mode both flags keep their initial true.
        m_minimumChanged = !m_minimumEdit.IsLeftEmpty();
        m_maximumChanged = !m_maximumEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIVariableFillet::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? kModifyTopic : kFindTopic);
}

BOOL kvUIVariableFillet::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIVariableFillet::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    auto* fillet = AdapterOf<modKvVariableFillet>(model);
    if (!fillet) return;
    const int count = fillet->GetParam1().value;
    // The seeds lie beyond any expected radius, so the first value replaces both. With the pairs
    // 0.002, 0.005 and 0.003, 0.004 the result is a maximum of 0.005 and a minimum of 0.002.
    m_maximum = -1.0;
    m_minimum = 1e7;
    for (int i = 0; i < count; ++i) {
        for (double value : {fillet->GetParam4At(i).value, fillet->GetParam5At(i).value}) {
            // A difference within the tolerance does not move the bound.
            if (value > m_maximum + kTolerance) m_maximum = value;
            if (value < m_minimum - kTolerance) m_minimum = value;
        }
    }
    m_optionCode = fillet->GetParam2().value;
    m_param7 = fillet->GetParam7().value ? 1 : 2;
    // The two lists run opposite ways: here a set value gives index 2, while for m_param7 it gives
    // 1.
    m_param3 = fillet->GetParam3().value != 0 ? 2 : 1;
}
