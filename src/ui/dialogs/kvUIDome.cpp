/*
 * Runs the dome dialog in either mode around a single distance edit. FillFromFeature seeds the
 * distance, OnInitDialog sets the range and adapts the controls to the mode, and OnOK checks a
 * modify entry and records whether one was given.
 */
#include "ui/dialogs/kvUIDome.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvDome.h"
#include "model/modFeature.h"

BEGIN_MESSAGE_MAP(kvUIDome, CDialog)
ON_BN_CLICKED(447, &kvUIDome::OnCompare)
ON_BN_CLICKED(kHelpButtonId, &kvUIDome::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIDome::kvUIDome(CWnd* parent) : CDialog(332, parent) {}

void kvUIDome::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 446, m_distanceSpin);
    DDX_Control(dx, 452, m_distanceEdit);
    DDX_Control(dx, 447, m_compare);
    m_distanceEdit.DataExchange(dx, m_distance);
}

BOOL kvUIDome::OnInitDialog() {
    const FieldRange range = LengthRangeFor(m_dialogMode, 1000.0);
    // The range and spin are set before CDialog::OnInitDialog, whose data exchange already passes
    // through this edit.
    m_distanceEdit.Setup(ActiveHostDocument(), m_distance, range.minimum, range.minimumMode, range.maximum,
                         range.maximumMode, range.formatId, &m_distanceSpin, range.valueRequired);
    CDialog::OnInitDialog();
    SetCompareButtonCaption(m_compare, m_compareMode);
    SetDialogTitle(*this, 2775);
    if (m_dialogMode == kDialogModify) {
        m_compare.ShowWindow(SW_HIDE);
        if (m_severalSelected) {
            // Cleared after the data exchange, which would otherwise write the seeded distance
            // back into the edit.
            m_distanceEdit.SetWindowText(L"");
            m_distanceEdit.SetLeftEmpty(true);
        }
        SetDialogTitle(*this, 2776);
    }
    return TRUE;
}

void kvUIDome::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_distanceEdit})) return;
        // Set before CDialog::OnOK closes the dialog; an edit left empty gives false.
        m_changed = !m_distanceEdit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIDome::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1040 : 1027);
}

BOOL kvUIDome::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

void kvUIDome::FillFromFeature(modFeature* model, bool severalSelected) {
    m_severalSelected = severalSelected;
    if (auto* dome = AdapterOf<modKvDome>(model))
        m_distance = dome->GetDistance().value;
}
