/*
 * Handles one property page that searches or changes hole-wizard holes by diameter, depth and end
 * condition. For a modification, FillFromFeature supplies the lengths and flags that OnInitDialog
 * then uses to set up the controls, so it has to run before the page is first shown. OnKillActive
 * notes which lengths were given, so that m_diameterChanged and m_depthChanged tell an entered
 * length from one left empty.
 */
#include "ui/dialogs/CPageAllWzd.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvWzdHole.h"
#include "model/modFeature.h"
#include "model/nrStrtok.h"

namespace {
constexpr int kTemplate = 353;
constexpr int kDiameterEdit = 159, kDepthSpin = 387, kDiameterSpin = 464, kDepthEdit = 466;
constexpr int kDiameterCompare = 468, kDepthCompare = 469, kEndConditions = 470;
constexpr double kMaxLength = 1000.0;
} // namespace

BEGIN_MESSAGE_MAP(CPageAllWzd, CPropertyPage)
ON_BN_CLICKED(kDepthCompare, &CPageAllWzd::OnDepthCompareClicked)
ON_BN_CLICKED(kDiameterCompare, &CPageAllWzd::OnDiameterCompareClicked)
END_MESSAGE_MAP()

CPageAllWzd::CPageAllWzd() : CPropertyPage(kTemplate) {}

void CPageAllWzd::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kDiameterCompare, m_diameterCompare);
    DDX_Control(dx, kDepthCompare, m_depthCompare);
    DDX_CBIndex(dx, kEndConditions, m_endCondition);
    DDX_Control(dx, kDepthEdit, m_depthEdit);
    DDX_Control(dx, kDiameterEdit, m_diameterEdit);
    DDX_Control(dx, kDepthSpin, m_depthSpin);
    DDX_Control(dx, kDiameterSpin, m_diameterSpin);
    m_depthEdit.DataExchange(dx, m_depth);
    m_diameterEdit.DataExchange(dx, m_diameter);
}

BOOL CPageAllWzd::OnInitDialog() {
    IKvModelDoc* document = ActiveHostDocument();
    const FieldRange range = LengthRangeFor(m_mode, kMaxLength);
    m_diameterEdit.Setup(document, m_diameter, range.minimum, range.minimumMode, range.maximum, range.maximumMode,
                         range.formatId, &m_diameterSpin, range.valueRequired);
    m_depthEdit.Setup(document, m_depth, range.minimum, range.minimumMode, range.maximum, range.maximumMode,
                      range.formatId, &m_depthSpin, range.valueRequired);
    CPropertyPage::OnInitDialog();
    SetCompareButtonCaption(m_diameterCompare, m_diameterCompareMode);
    SetCompareButtonCaption(m_depthCompare, m_depthCompareMode);
    // A search keeps the compare buttons. Modifying has nothing to compare, so the buttons are
    // hidden, and the depth is disabled when FillFromFeature was told so.
    if (m_mode == kDialogFind) return TRUE;
    if (auto* ends = static_cast<CComboBox*>(GetDlgItem(kEndConditions))) LockChoiceForModify(*ends);
    ShowDialogControls(*this, {kDiameterCompare, kDepthCompare}, false);
    EnableDialogControls(*this, {kDepthEdit, kDepthSpin}, m_depthEnabled ? TRUE : FALSE);
    return TRUE;
}

BOOL CPageAllWzd::OnSetActive() {
    // On a return to the page the base call writes the members into the edits again, so the
    // blanking has to follow it and be repeated on each activation.
    const BOOL result = CPropertyPage::OnSetActive();
    if (m_multiple) {
        m_diameterEdit.SetWindowText(L"");
        m_diameterEdit.SetLeftEmpty(true);
        m_depthEdit.SetWindowText(L"");
        m_depthEdit.SetLeftEmpty(true);
    }
    return result;
}

// Settles the flags before the base call runs the exchange. In find mode both stay true; otherwise
// an edit left empty clears its own flag.
BOOL CPageAllWzd::OnKillActive() {
    m_depthChanged = true;
    m_diameterChanged = true;
    if (m_mode != kDialogFind) {
        if (m_diameterEdit.IsLeftEmpty()) m_diameterChanged = false;
        if (m_depthEdit.IsLeftEmpty()) m_depthChanged = false;
    }
    return CPropertyPage::OnKillActive();
}

void CPageAllWzd::FillFromFeature(modFeature* model, bool multiple, bool depthEnabled) {
    m_multiple = multiple;
    m_depthEnabled = depthEnabled;
    auto* hole = AdapterOf<modKvWzdHole>(model);
    if (!hole) return;
    nrStrtok tokens(modKvWzdHole::FindTypeRow(hole->GetHoleType().value), L",");
    // Token 0 is not a dimension name, so a row needs at least three tokens to supply both names;
    // with fewer, neither length changes.
    if (tokens.GetCount() < 3) return;
    // The first two names of every row are the type's diameter and depth.
    modParam<double>* diameter = hole->GetDimension(tokens.GetAt(1));
    modParam<double>* depth = hole->GetDimension(tokens.GetAt(2));
    if (diameter) m_diameter = diameter->value;
    if (depth) m_depth = depth->value;
}
