/*
 * Searches for simple holes, lists them and modifies them. A confirmed find dialog fills the
 * criteria model that the Find run matches against; a confirmed modify dialog fills the
 * replacement model, from which ModifyStep builds a changed copy of each target. Dialog values
 * travel as modParam pairs of value and condition: in criteria condition 0 asks nothing and 3 asks
 * for the value, while in a replacement 3 brings a new value and 7 keeps the target's own. The
 * dialogs therefore have to be read before their runs, and column titles and row texts share one
 * order.
 */
#include "lists/nrHoleList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvHole.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrListContext.h"
#include "model/TextLookup.h"
#include "model/modHole.h"
#include "ui/dialogs/kvUISimpleHole.h"
#include "ui/dialogs/nrKvLengthUnit.h"

#include <memory>
#include <utility>

namespace {

// Combos 693 and 694: index 1 yes, 2 no; index 0 gives `unsetCondition`.
modParam<bool> FlagChoice(int index, int unsetCondition) {
    // Index 2 gives (false, 3), a definite no; index 0 with an unset condition of 7 gives (false,
    // 7), where the false carries no meaning.
    return modParam<bool>(index == 1, index == 0 ? unsetCondition : 3);
}

} // namespace

void ResetHoleParameters(modFeature* model) {
    modKvHole* h = AdapterOf<modKvHole>(model);
    if (!h) return;
    h->SetDepth(modParam<double>(0.0, 5));
    h->SetDiameter(modParam<double>(0.0, 5));
    h->SetDraftAngle(modParam<double>(0.0, 0));
    h->SetParam4(modParam<bool>(false, 0));
    h->SetDraftFlag(modParam<bool>(false, 0));
    h->SetParam7(modParam<bool>(false, 0));
    h->SetParam8(modParam<bool>(false, 0));
    h->SetEndCondition(modParam<int>(0, 0));
}

nrHoleList::nrHoleList() : nrModelDialogList(ResetHoleParameters) {
    modifyRunOptions.cancelPoll = nrCancelPoll::BeforeRow;
}

// Defined here because the header only forward-declares modHole and kvUISimpleHole, while both are
// complete types at this point.
nrHoleList::~nrHoleList() = default;

// Returns 1 after OK and 0 otherwise; a cancelled dialog leaves the criteria untouched.
int nrHoleList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUISimpleHole& d = *findDialog;
    // Entry 0 of the combo stands for any end condition, so the host's value is one less: entry 1
    // gives 0 (blind), entry 6 gives 5, and entry 0 gives -1, which goes in with condition 0.
    const int e = d.m_endCondition - 1;
    const bool draft = d.m_draft != 0;
    // Direction 2 means no preference. With draft on, direction 1 asks for true and 0 for false;
    // without draft the direction is not asked at all.
    const bool param4Asked = draft && d.m_draftDirection != 2;
    modKvHole* c = AdapterOf<modKvHole>(criteria);
    // Depth counts only when blind holes were asked for, so it is dropped for "any" too. An
    // unticked draft box asks nothing, rather than asking for holes without draft.
    c->SetParameters(
        modParam<double>(d.m_diameter, ConditionFromComparisonChoice(d.m_compareModeDiameter)),
        modParam<double>(d.m_depth, e == 0 ? ConditionFromComparisonChoice(d.m_compareModeDepth) : 0),
        modParam<double>(d.m_draftAngle,
                         draft ? ConditionFromComparisonChoice(d.m_compareModeDraftAngle) : 0),
        modParam<bool>(param4Asked && d.m_draftDirection != 0, param4Asked ? 3 : 0),
        modParam<bool>(draft, draft ? 3 : 0), modParam<int>(e, e == -1 ? 0 : 3));
    if (e == 5) {
        c->SetParam7(FlagChoice(d.m_option7, 0));
        c->SetParam8(FlagChoice(d.m_option8, 0));
    }
    return 1;
}

// An item without a modKvHole adapter is not counted, so one such item keeps ReadModifyPage from
// seeing the selection as all blind.
int nrHoleList::CountBlindItems() {
    int n = 0;
    for (int i = 0; i < actOn.GetSize(); ++i)
        if (modKvHole* h = AdapterOf<modKvHole>(actOn.GetAt(i)); h && h->GetEndCondition().value == 0) ++n;
    return n;
}

int nrHoleList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* self = dynamic_cast<nrHoleList*>(list);
    if (!self) self = this;
    const int b = CountBlindItems();
    const int n = actOn.GetSize();
    // 0 when no item is blind, 1 when all are, 2 when mixed: two blind holes among three items
    // give 2.
    const int blindState = b == 0 ? 0 : b == n ? 1 : 2;
    kvUISimpleHole& d = *self->modifyDialog;
    if (n == 1) d.FillFromFeature(actOn.GetAt(0), blindState, false);
    if (n > 1) d.FillFromFeature(actOn.GetAt(0), blindState, true);
    // The locked end-condition combo answers its keep entry: the end condition is
    // the one the fill wrote (the first item's own).
    const int e = d.m_endCondition - 1;
    if (d.DoModal() != IDOK) return 0;
    d.m_endCondition = e + 1;

    const bool changeDraft = d.m_modifyDraft != 0;
    modKvHole* r = AdapterOf<modKvHole>(self->replacement);
    // The angle needs both the draft change and its own changed mark, and becomes 0.0 when draft
    // is switched off. The end condition always has condition 3, but ModifyStep only compares it
    // with the target's and does not write it.
    r->SetParameters(
        modParam<double>(d.m_diameter, d.m_diameterChanged ? 3 : 7),
        modParam<double>(d.m_depth, d.m_depthChanged ? 3 : 7),
        modParam<double>(d.m_draft ? d.m_draftAngle : 0.0, changeDraft && d.m_draftAngleChanged ? 3 : 7),
        modParam<bool>(d.m_draftDirection != 0, changeDraft ? 3 : 7),
        modParam<bool>(d.m_draft != 0, changeDraft ? 3 : 7), modParam<int>(e, 3));
    if (e == 5) {
        // The keep entry leaves each target's own flag.
        r->SetParam7(FlagChoice(d.m_option7, 7));
        r->SetParam8(FlagChoice(d.m_option8, 7));
    }
    return 1;
}

void nrHoleList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modHole>(list, all, [this](modFeature* target) { return ModifyStep(target); });
}

nrModifyStep nrHoleList::ModifyStep(modFeature* target) {
    modKvHole* t = AdapterOf<modKvHole>(target);
    if (!t) return nrModifyStep::Skip();
    modKvHole* r = AdapterOf<modKvHole>(replacement);
    const int targetEnd = t->GetEndCondition().value;
    const int replacementEnd = r->GetEndCondition().value;
    // Starting from a copy of the target means that whatever is not set below stays as the target
    // has it.
    std::unique_ptr<modHole> temporary = TemporaryCopyOf<modHole>(target);
    modKvHole* m = AdapterOf<modKvHole>(temporary.get());
    // A depth read from a blind first item would mean nothing to a hole of another end condition,
    // so both must be 0; with a target of 0 and a replacement of 1 the target keeps its depth.
    if (targetEnd == 0 && replacementEnd == 0) m->SetDepth(r->GetDepth());
    m->SetDiameter(r->GetDiameter());
    m->SetDraftFlag(r->GetDraftFlag());
    m->SetDraftAngle(r->GetDraftAngle());
    m->SetParam4(r->GetParam4());
    if (targetEnd == 5 && replacementEnd == 5) {
        m->SetParam7(r->GetParam7());
        m->SetParam8(r->GetParam8());
    }
    return nrModifyStep::WriteTemporary(std::move(temporary));
}

void nrHoleList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // Title i heads texts[i] of ShowFeatureRow, so a column added or moved here has to change
    // there too.
    static const int kTitles[8] = {2711, 2716, 2725, 2724, 2720, 2721, 2726, 2712};
    CString titles[8];
    for (int i = 0; i < 8; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 8);
}

void nrHoleList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvHole* h = AdapterOf<modKvHole>(model);
    if (!h) return;
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    nrKvLengthUnit length(document);
    nrKvAngleUnit angle(document);
    const CString none = LoadResString(2740);
    const int end = h->GetEndCondition().value;
    const bool draft = h->GetDraftFlag().value;
    CString texts[8];
    texts[0] = model->GetName();
    texts[1] = LoadResString(2755);
    // End conditions 0 to 6 have texts; others show nothing.
    if (end >= 0 && end <= 6) texts[2] = LoadResString(2743 + end);
    texts[3] = length.ValueToText(h->GetDiameter().value, true, false);
    // Values that do not apply to the hole show the placeholder text: depth unless it is blind,
    // angle and direction unless it has draft.
    texts[4] = end == 0 ? length.ValueToText(h->GetDepth().value, true, false) : none;
    texts[5] = draft ? angle.ValueToText(h->GetDraftAngle().value, true, false) : none;
    texts[6] = draft ? LoadResString(h->GetParam4().value ? 2756 : 2757) : none;
    texts[7] = StatusText(model, mode);
    InsertRow(list, texts, 8, row, mode);
}

void nrHoleList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modHole>(list, includeSuppressed, includeUnsuppressed);
}
