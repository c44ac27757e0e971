/*
 * Runs one dialog in two modes: searching for extrudes by criteria, and changing the ones
 * selected. FillFromFeature only writes members, so it has to run before the dialog is shown.
 * OnInitDialog then gives the edits their ranges, lets the data exchange load the controls and
 * calls the selection handlers to work out what is shown and enabled. In modify mode InitModify
 * drops the first entry of four lists, so the same choice sits one index lower than in find mode
 * and the handlers allow for it. OnOK checks the modify entries and records fields left empty as
 * unchanged before the base class copies the controls back.
 */
#include "ui/dialogs/kvUIExtrude.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvExtrude.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIControlSets.h"

#include <cmath>

namespace {
constexpr double kMaxDepth = 1000.0;
constexpr double kMaxThickness = 10000.0;
constexpr double kMaxDraftAngle = 1.5533430342749532; // 89 degrees
constexpr double kModifyMinimumAngle = 1e-8;
// In radians, like the limit above. FillFromFeature uses it as the angle to show when a direction
// has no draft.
constexpr double kOneDegree = 0.017453292519943295;

// The thin-wall section, which moves as the second direction comes and goes.
const std::initializer_list<int> kThinSection = {478, 549, 666, 667, 450, 391, 448, 449, 668, 669, 670, 519};

// The cast is unchecked, so pass only ids of combo boxes. The result is null when the dialog has
// no control with that id.
CComboBox* Combo(CWnd& dialog, int id) {
    return static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

// Turns a feature's flag into an index of a three-way list: true gives 1, false gives 2. Index 0
// never comes from here; it is what the members start with.
int ThreeWay(bool set) {
    return set ? 1 : 2;
}
} // namespace

// Only user actions arrive through this map. SetCurSel and CheckDlgButton send no notification, so
// code that changes a selection or a check box must call the matching handler itself.
BEGIN_MESSAGE_MAP(kvUIExtrude, CDialog)
ON_CBN_SELCHANGE(672, &kvUIExtrude::OnStartCondition)
ON_CBN_SELCHANGE(385, &kvUIExtrude::OnEndCondition1)
ON_BN_CLICKED(181, &kvUIExtrude::OnDraft1)
ON_CBN_SELCHANGE(717, &kvUIExtrude::OnSecondDirection)
ON_CBN_SELCHANGE(386, &kvUIExtrude::OnEndCondition2)
ON_BN_CLICKED(184, &kvUIExtrude::OnDraft2)
ON_BN_CLICKED(183, &kvUIExtrude::OnModifyDraft2)
ON_BN_CLICKED(182, &kvUIExtrude::OnModifyDraft1)
ON_BN_CLICKED(478, &kvUIExtrude::OnThin)
ON_CBN_SELCHANGE(667, &kvUIExtrude::OnThinKind)
ON_BN_CLICKED(390, &kvUIExtrude::OnCompareDepth1)
ON_BN_CLICKED(393, &kvUIExtrude::OnCompareDraftAngle1)
ON_BN_CLICKED(391, &kvUIExtrude::OnCompareThin1)
ON_BN_CLICKED(674, &kvUIExtrude::OnCompareStartOffset)
ON_BN_CLICKED(669, &kvUIExtrude::OnCompareThin2)
ON_BN_CLICKED(397, &kvUIExtrude::OnCompareDepth2)
ON_BN_CLICKED(400, &kvUIExtrude::OnCompareDraftAngle2)
ON_BN_CLICKED(kHelpButtonId, &kvUIExtrude::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

kvUIExtrude::kvUIExtrude(CWnd* parent) : CDialog(325, parent) {}

// Runs in both directions, for loading and for saving. The DDX_Control lines come first because
// the edits can exchange their values only once they are attached to their windows.
void kvUIExtrude::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 391, m_compareThin1);
    DDX_Control(dx, 393, m_compareDraftAngle1);
    DDX_Control(dx, 390, m_compareDepth1);
    DDX_Control(dx, 400, m_compareDraftAngle2);
    DDX_Control(dx, 397, m_compareDepth2);
    DDX_Control(dx, 674, m_compareStartOffset);
    DDX_Control(dx, 669, m_compareThin2);
    DDX_Control(dx, 392, m_draftAngle1Spin);
    DDX_Control(dx, 430, m_draftAngle1Edit);
    DDX_Control(dx, 399, m_draftAngle2Spin);
    DDX_Control(dx, 431, m_draftAngle2Edit);
    DDX_Control(dx, 449, m_thin1Spin);
    DDX_Control(dx, 448, m_thin1Edit);
    DDX_Control(dx, 387, m_depth1Spin);
    DDX_Control(dx, 159, m_depth1Edit);
    DDX_Control(dx, 388, m_depth2Spin);
    DDX_Control(dx, 160, m_depth2Edit);
    DDX_Control(dx, 676, m_startOffsetSpin);
    DDX_Control(dx, 675, m_startOffsetEdit);
    DDX_Control(dx, 519, m_thin2Spin);
    DDX_Control(dx, 670, m_thin2Edit);
    DDX_Check(dx, 181, m_draft1);
    m_depth1Edit.DataExchange(dx, m_depth1);
    m_draftAngle1Edit.DataExchange(dx, m_draftAngle1);
    // Holds the raw list index. On saving in modify mode it is an index into the shortened list,
    // so the entry saved as 1 in find mode is saved as 0 there. The same goes for lists 386, 672
    // and 667.
    DDX_CBIndex(dx, 385, m_endCondition1);
    m_thin1Edit.DataExchange(dx, m_thinThickness1);
    DDX_Check(dx, 180, m_directionOption1);
    DDX_Check(dx, 182, m_modifyDraft1);
    DDX_Check(dx, 478, m_thin);
    DDX_Check(dx, 184, m_draft2);
    m_depth2Edit.DataExchange(dx, m_depth2);
    m_draftAngle2Edit.DataExchange(dx, m_draftAngle2);
    DDX_CBIndex(dx, 717, m_secondDirection);
    DDX_CBIndex(dx, 386, m_endCondition2);
    DDX_Check(dx, 185, m_directionOption2);
    DDX_Check(dx, 183, m_modifyDraft2);
    DDX_CBIndex(dx, 672, m_startCondition);
    DDX_CBIndex(dx, 714, m_bossOption);
    DDX_CBIndex(dx, 716, m_cutOption);
    DDX_CBIndex(dx, 667, m_thinKind);
    m_startOffsetEdit.DataExchange(dx, m_startOffset);
    m_thin2Edit.DataExchange(dx, m_thinThickness2);
    DDX_CBIndex(dx, 693, m_endOptionB1);
    DDX_CBIndex(dx, 694, m_endOptionA1);
    DDX_CBIndex(dx, 711, m_endOptionB2);
    DDX_CBIndex(dx, 712, m_endOptionA2);
}

// The order matters: ranges first, then the base class call that attaches and loads the controls,
// then captions, lists and handlers, and last the changes for modify mode, which override what the
// handlers have shown.
BOOL kvUIExtrude::OnInitDialog() {
    const bool modify = m_dialogMode == kDialogModify;
    const FieldRange length = LengthRangeFor(m_dialogMode, kMaxDepth);
    const FieldRange thickness = LengthRangeFor(m_dialogMode, kMaxThickness);
    const FieldRange angle = AngleRangeFor(m_dialogMode, kModifyMinimumAngle, kMaxDraftAngle);
    IKvModelDoc* document = ActiveHostDocument();
    auto setupLength = [&](nrKvQOXLenEdit& edit, double value, const FieldRange& range, nrSpinCtrl& spin) {
        edit.Setup(document, value, range.minimum, range.minimumMode, range.maximum, range.maximumMode,
                   range.formatId, &spin, range.valueRequired);
    };
    auto setupAngle = [&](nrKvQOXAngEdit& edit, double value, nrSpinCtrl& spin) {
        edit.Setup(document, value, angle.minimum, angle.minimumMode, angle.maximum, angle.maximumMode,
                   angle.formatId, &spin, angle.valueRequired);
    };
    // The edits are set up before the base class call, because that call runs the data exchange,
    // which already uses them.
    setupLength(m_depth1Edit, m_depth1, length, m_depth1Spin);
    setupLength(m_depth2Edit, m_depth2, length, m_depth2Spin);
    setupLength(m_startOffsetEdit, m_startOffset, length, m_startOffsetSpin);
    setupLength(m_thin1Edit, m_thinThickness1, thickness, m_thin1Spin);
    setupLength(m_thin2Edit, m_thinThickness2, thickness, m_thin2Spin);
    setupAngle(m_draftAngle1Edit, m_draftAngle1, m_draftAngle1Spin);
    setupAngle(m_draftAngle2Edit, m_draftAngle2, m_draftAngle2Spin);
    CDialog::OnInitDialog();
    // A newly created window has its controls at the template positions, whatever an earlier
    // showing left in this flag.
    m_moved = false;

    SetCompareButtonCaption(m_compareDepth1, m_compareModeDepth1);
    SetCompareButtonCaption(m_compareDraftAngle1, m_compareModeDraftAngle1);
    SetCompareButtonCaption(m_compareThin1, m_compareModeThin1);
    SetCompareButtonCaption(m_compareStartOffset, m_compareModeStartOffset);
    SetCompareButtonCaption(m_compareThin2, m_compareModeThin2);
    SetCompareButtonCaption(m_compareDepth2, m_compareModeDepth2);
    SetCompareButtonCaption(m_compareDraftAngle2, m_compareModeDraftAngle2);
    CheckDlgButton(478, m_thin ? 1 : 0);
    if (CComboBox* ends = Combo(*this, 385)) ends->SetCurSel(m_endCondition1);
    // Taken while the window still has its full template size. ApplyLayout works out every height
    // from this rectangle, so it must be stored before the first handler that calls it.
    GetWindowRect(&m_initialRect);
    OnStartCondition();
    OnEndCondition1();
    OnThin();
    OnDraft1();

    const bool cut = m_featureKind == 2;
    SetDialogTitle(*this, cut ? 2781 : 2779);
    const std::pair<int, int> threeWay[] = {{714, m_bossOption},    {716, m_cutOption},  {693, m_endOptionB1},
                                            {694, m_endOptionA1},   {717, m_secondDirection},
                                            {711, m_endOptionB2},   {712, m_endOptionA2}};
    // The member's value goes along because these lists are set up after the data exchange has
    // run.
    for (const auto& [id, value] : threeWay)
        if (CComboBox* combo = Combo(*this, id)) InitThreeWayList(*combo, m_dialogMode, value);
    // Boss and cut have a list each for their own option, and just the one for the current kind is
    // shown.
    ShowDialogControls(*this, {713, 714}, !cut);
    ShowDialogControls(*this, {715, 716}, cut);
    ShowDialogControls(*this, {180, 182, 185, 183}, false);
    // Comes after the three-way lists are set up because it reads list 717. If OnThin has already
    // moved the thin section up, this call moves it down again when the second direction is on.
    OnSecondDirection();
    if (modify) InitModify();
    return TRUE;
}

// Turns the find layout into the modify layout. It relies on OnInitDialog having filled the lists
// and run the handlers, and it hides the compare buttons after each handler that may have shown
// them.
void kvUIExtrude::InitModify() {
    if (CComboBox* starts = Combo(*this, 672)) {
        // Entry 0 stands for no particular choice, which makes no sense for a replacement.
        // Removing it moves the others down by one, so the member's value is selected only
        // afterwards: 1 now picks the offset entry, which was at 2.
        starts->DeleteString(0);
        starts->SetCurSel(m_startCondition);
        LockChoiceForModify(*starts);
    }
    OnStartCondition();
    // OnStartCondition shows the compare button together with the offset fields, so it has to be
    // hidden after that call.
    ShowDialogControls(*this, {674}, false);

    ShowDialogControls(*this, {180, 182}, true);
    // Clears what the data exchange loaded, so the draft of the first direction stays disabled
    // until the user asks to change it.
    CheckDlgButton(182, 0);
    OnModifyDraft1();
    ShowDialogControls(*this, {390, 393}, false);

    if (CComboBox* ends = Combo(*this, 385)) {
        ends->DeleteString(0);
        ends->SetCurSel(m_endCondition1);
        // Reads the index from the shortened list, so it must follow both the deletion and the new
        // selection.
        OnEndCondition1();
        LockChoiceForModify(*ends);
    }
    CheckDlgButton(183, 0);
    OnModifyDraft2();
    ShowDialogControls(*this, {397, 400}, false);
    // A modification cannot switch the second direction on or off; the thin wall's check box is
    // disabled below in the same way.
    EnableDialogControls(*this, {717}, false);
    if (CComboBox* ends = Combo(*this, 386)) {
        ends->DeleteString(0);
        ends->SetCurSel(m_endCondition2);
        OnEndCondition2();
        LockChoiceForModify(*ends);
    }
    EnableDialogControls(*this, {478}, false);
    if (CComboBox* kinds = Combo(*this, 667)) {
        kinds->DeleteString(0);
        kinds->SetCurSel(m_thinKind);
    }
    OnThinKind();
    ShowDialogControls(*this, {391, 669}, false);

    SetDialogTitle(*this, m_featureKind == 2 ? 2782 : 2780);
    {
        nrResourceGuard guard;
        SetDlgItemText(181, LoadResString(2860));
    }
    const bool second = SelectedIndex(*this, 717) == 1;
    // With mode 0 the depth fields are hidden, with 1 they show the feature's depth, and with 2
    // they are shown but emptied. An emptied field that is still empty on OK leaves the depth
    // unchanged.
    if (m_depthDisplayMode == 0) {
        ShowDialogControls(*this, {394, 159, 387}, false);
        if (second) ShowDialogControls(*this, {396, 160, 388}, false);
    } else {
        ShowDialogControls(*this, {394, 159, 387}, true);
        if (second) ShowDialogControls(*this, {396, 160, 388}, true);
        if (m_depthDisplayMode == 2) {
            m_depth1Edit.SetWindowText(L"");
            m_depth1Edit.SetLeftEmpty(true);
            if (second) {
                m_depth2Edit.SetWindowText(L"");
                m_depth2Edit.SetLeftEmpty(true);
            }
        }
    }
    // Several features need not share one value, so the fields are emptied. Only what the user
    // then types counts as a change, as OnOK reads the same left-empty state.
    if (m_severalSelected) {
        for (nrKvQOXLenEdit* edit : {&m_depth1Edit, &m_thin1Edit, &m_thin2Edit, &m_depth2Edit}) {
            edit->SetWindowText(L"");
            edit->SetLeftEmpty(true);
        }
        for (nrKvQOXAngEdit* edit : {&m_draftAngle1Edit, &m_draftAngle2Edit}) {
            edit->SetWindowText(L"");
            edit->SetLeftEmpty(true);
        }
    }
}

void kvUIExtrude::OnStartCondition() {
    // In modify mode the member is read instead of the list, which gives the right answer both
    // before and after InitModify shortens the list. Index 2 in find mode and value 1 in modify
    // mode are the same entry.
    const bool offset = m_dialogMode == kDialogModify ? m_startCondition == 1 : SelectedIndex(*this, 672) == 2;
    ShowDialogControls(*this, {673, 674, 675, 676}, offset);
}

void kvUIExtrude::OnEndCondition1() {
    // Brings both modes to the same condition number. In find mode index 1 gives 0, and index 0,
    // no particular condition, gives -1, which matches none of the tests below.
    const int c = SelectedIndex(*this, 385) - (m_dialogMode == kDialogModify ? 0 : 1);
    EnableDialogControls(*this, {394, 390, 159, 387}, c == 0 || c == 6);
    ShowDialogControls(*this, {703, 704, 693, 694}, c == 5);
    // Condition 6 rules out a second direction. If one is on, its list is set to 2, which is off,
    // and the handler is called by hand so that the fields and the window height follow.
    if (c == 6) {
        ShowDialogControls(*this, {717}, false);
        if (SelectedIndex(*this, 717) == 1) {
            Combo(*this, 717)->SetCurSel(2);
            OnSecondDirection();
        }
    } else {
        ShowDialogControls(*this, {717}, true);
    }
}

void kvUIExtrude::OnDraft1() {
    EnableDialogControls(*this, {395, 393, 430, 392, 180}, IsChecked(*this, 181));
}

// The enabling handlers run first and the visibility is settled afterwards, so fields of an unused
// second direction end up hidden whatever their enabled state.
void kvUIExtrude::OnSecondDirection() {
    const bool d = SelectedIndex(*this, 717) == 1;
    ApplyLayout();
    OnEndCondition2();
    OnDraft2();
    ShowDialogControls(*this, {680, 681, 386, 184, 396, 397, 160, 388, 682, 398, 400, 431, 399, 185}, d);
    if (SelectedIndex(*this, 386) == 6) ShowDialogControls(*this, {708, 709, 711, 712}, d);
    if (m_dialogMode == kDialogModify) {
        ShowDialogControls(*this, {185, 183}, d);
        // The long list above shows the compare buttons again along with their fields, so modify
        // mode has to hide them once more.
        ShowDialogControls(*this, {397, 400}, false);
    }
}

void kvUIExtrude::OnEndCondition2() {
    const bool find = m_dialogMode != kDialogModify;
    const int c = SelectedIndex(*this, 386) - (find ? 1 : 0);
    // Only condition 0 takes a depth here, while the first direction also takes one for condition
    // 6.
    EnableDialogControls(*this, {396, 397, 160, 388}, c == 0);
    if (find) ShowDialogControls(*this, {708, 709, 711, 712}, c == 5);
}

void kvUIExtrude::OnDraft2() {
    // Both tests are needed, because the draft box can stay checked after the second direction has
    // been switched off.
    EnableDialogControls(*this, {398, 400, 431, 399, 185}, IsChecked(*this, 184) && SelectedIndex(*this, 717) == 1);
}

// Check box 183 controls box 184, and both together control the angle fields. OnDraft2 need not
// look at 183 when the user clicks 184, since 184 is disabled while 183 is clear.
void kvUIExtrude::OnModifyDraft2() {
    const bool modifyDraft = IsChecked(*this, 183);
    EnableDialogControls(*this, {184}, modifyDraft);
    EnableDialogControls(*this, {398, 400, 431, 399, 185}, modifyDraft && IsChecked(*this, 184));
}

void kvUIExtrude::OnModifyDraft1() {
    const bool modifyDraft = IsChecked(*this, 182);
    EnableDialogControls(*this, {181}, modifyDraft);
    EnableDialogControls(*this, {395, 393, 430, 392, 180}, modifyDraft && IsChecked(*this, 181));
}

// Shows the whole section first, then lets OnThinKind hide the second thickness where the kind has
// none. With the thin wall off OnThinKind is not called, because it could show part of the section
// again.
void kvUIExtrude::OnThin() {
    const bool thin = IsChecked(*this, 478);
    ApplyLayout();
    ShowDialogControls(*this, {666, 667, 450, 391, 448, 449, 668, 669, 670, 519}, thin);
    if (thin) OnThinKind();
}

void kvUIExtrude::OnThinKind() {
    const int index = SelectedIndex(*this, 667);
    if (m_dialogMode == kDialogModify) {
        // Index 2 of the shortened list is index 3 of the find list, the kind with two
        // thicknesses. The compare button 669 is left out because modify mode keeps it hidden.
        ShowDialogControls(*this, {668, 670, 519}, index == 2);
    } else {
        // With index 0, no particular kind, the second thickness is shown but all the thickness
        // fields are disabled below. Index 3 shows and enables it, while 1 and 2 hide it.
        ShowDialogControls(*this, {668, 669, 670, 519}, index == 0 || index == 3);
        EnableDialogControls(*this, {450, 391, 448, 449, 668, 669, 670, 519}, index != 0);
    }
}

// Fits the window to the sections in use. It can be called any number of times, since the height
// comes from the stored template size and m_moved keeps the thin section from being shifted twice.
void kvUIExtrude::ApplyLayout() {
    const int height = m_initialRect.Height();
    // The rectangle is empty until OnInitDialog has stored it, and without a height there is
    // nothing to scale.
    if (height <= 0) return;
    const bool thin = IsChecked(*this, 478);
    const bool d = SelectedIndex(*this, 717) == 1;
    // The part of the full height to cut off. For a height of 610 with neither section in use,
    // 0.44 gives 268.4, rounded up to 269, so the window becomes 341 high. With both in use
    // nothing is cut.
    const double removed = thin ? (d ? 0.0 : 0.18) : (d ? 0.17 : 0.44);
    // Without a second direction the thin section takes its place.
    const bool moveUp = !d && !m_moved;
    const bool moveDown = d && m_moved;
    if (moveUp || moveDown) {
        // The same rounded amount is used in both directions, so moving down exactly undoes moving
        // up. A height of 610 gives 164.7, hence 165 pixels.
        const int shift = static_cast<int>(std::ceil(0.27 * height)) * (moveUp ? -1 : 1);
        for (int id : kThinSection) {
            CWnd* control = GetDlgItem(id);
            if (!control) continue;
            CRect rect;
            control->GetWindowRect(&rect);
            // GetWindowRect gives screen coordinates, but MoveWindow on a child control expects
            // those of the parent's client area.
            ScreenToClient(&rect);
            control->MoveWindow(rect.left, rect.top + shift, rect.Width(), rect.Height());
        }
        m_moved = moveUp;
    }
    CRect window;
    // The current position is read anew so that the window stays where the user has dragged it;
    // only the bottom edge changes.
    GetWindowRect(&window);
    window.bottom = window.top + height - static_cast<int>(std::ceil(removed * height));
    MoveWindow(&window);
    RedrawWindow();
}

// A failed check returns without calling the base class, which keeps the dialog open. In find mode
// the changed flags are not touched.
void kvUIExtrude::OnOK() {
    if (m_dialogMode == kDialogModify) {
        if (!CheckModifyEntries({&m_thin1Edit, &m_draftAngle1Edit, &m_depth1Edit, &m_thin2Edit, &m_draftAngle2Edit,
                                 &m_depth2Edit, &m_startOffsetEdit}))
            return;
        // Read before the base class call, which copies the controls into the members and closes
        // the dialog. A field still marked as left empty means that its value is to be kept.
        m_thin1Changed = !m_thin1Edit.IsLeftEmpty();
        m_draftAngle1Changed = !m_draftAngle1Edit.IsLeftEmpty();
        m_depth1Changed = !m_depth1Edit.IsLeftEmpty();
        m_thin2Changed = !m_thin2Edit.IsLeftEmpty();
        m_draftAngle2Changed = !m_draftAngle2Edit.IsLeftEmpty();
        m_depth2Changed = !m_depth2Edit.IsLeftEmpty();
    }
    CDialog::OnOK();
}

void kvUIExtrude::OnHelp() {
    ShowDialogHelp(m_dialogMode == kDialogModify ? 1036 : 1023);
}

// Makes F1 open the same topic as the help button. TRUE reports the request as handled.
BOOL kvUIExtrude::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}

// m_featureKind must be set before the call, as it decides which option is read. Codes are stored
// as indexes of the shortened modify lists, where condition 5 is index 5. If the feature has no
// extrude adapter, just the two arguments are stored.
void kvUIExtrude::FillFromFeature(modFeature* model, int depthDisplayMode, bool severalSelected) {
    m_depthDisplayMode = depthDisplayMode;
    m_severalSelected = severalSelected;
    auto* extrude = AdapterOf<modKvExtrude>(model);
    if (!extrude) return;
    const long start = extrude->GetStartCondition().value;
    // Start code 3 becomes index 1 and 0 stays 0; with another code the member keeps its value.
    if (start == 3) m_startCondition = 1;
    if (start == 0) m_startCondition = 0;
    m_startOffset = extrude->GetStartOffset().value;

    m_endCondition1 = extrude->GetEndCondition(true).value;
    // Conditions other than 0 and 6 have no depth to read, so the edit gets a small non-zero value
    // instead.
    m_depth1 = m_endCondition1 == 0 || m_endCondition1 == 6 ? extrude->GetDepth(true).value : 0.001;
    if (m_endCondition1 == 5) {
        m_endOptionB1 = ThreeWay(extrude->GetEndOptionB1().value);
        m_endOptionA1 = ThreeWay(extrude->GetEndOptionA1().value);
    }
    m_directionOption1 = extrude->GetDirectionOption(true).value ? 1 : 0;
    m_draft1 = extrude->GetDraftFlag(true).value ? 1 : 0;
    m_draftAngle1 = m_draft1 ? extrude->GetDraftAngle(true).value : kOneDegree;

    if (m_featureKind == 2)
        m_cutOption = ThreeWay(extrude->GetParam2().value);
    else
        m_bossOption = ThreeWay(extrude->GetParam14().value);

    m_secondDirection = ThreeWay(extrude->GetSecondDirection().value);
    // Without a second direction its members keep the values they had, and the dialog hides their
    // fields.
    if (m_secondDirection == 1) {
        m_endCondition2 = extrude->GetEndCondition(false).value;
        m_depth2 = m_endCondition2 == 0 ? extrude->GetDepth(false).value : 0.001;
        if (m_endCondition2 == 5) {
            m_endOptionB2 = ThreeWay(extrude->GetEndOptionB2().value);
            m_endOptionA2 = ThreeWay(extrude->GetEndOptionA2().value);
        }
        m_directionOption2 = extrude->GetDirectionOption(false).value ? 1 : 0;
        m_draft2 = extrude->GetDraftFlag(false).value ? 1 : 0;
        m_draftAngle2 = m_draft2 ? extrude->GetDraftAngle(false).value : kOneDegree;
    }

    m_thin = extrude->GetThin().value ? 1 : 0;
    if (m_thin) {
        const int kind = extrude->GetThinType().value;
        // Thin codes 0, 2 and 3 become indexes 0, 1 and 2. Another code leaves the index as it
        // was. Only code 3 has a second thickness.
        if (kind == 0) m_thinKind = 0;
        if (kind == 2) m_thinKind = 1;
        if (kind == 3) m_thinKind = 2;
        m_thinThickness1 = extrude->GetThinThickness(true).value;
        if (kind == 3) m_thinThickness2 = extrude->GetThinThickness(false).value;
    } else {
        m_thinThickness1 = 0.001;
        m_thinThickness2 = 0.0;
    }
}
