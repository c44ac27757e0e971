/*
 * Finds chamfers by kind, angle, distances and flags and rewrites them from one replacement model.
 * Reading a page fills the criteria or the replacement from its dialog, so it has to come before
 * the run that uses them. The modify run asks ModifyStep about each target; that method may lend
 * the shared replacement the target's kind and has it put back afterwards. Distances live in two
 * sets of parameters, one for kinds 1 and 2 and one for kind 3, and the pages and the row display
 * choose between them by kind.
 */
#include "lists/nrChamferList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvChamfer.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrListContext.h"
#include "model/TextLookup.h"
#include "model/modChamfer.h"
#include "ui/dialogs/kvUIChamfer.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthUnit.h"

#include <utility>

namespace {

// Kinds 1, 2 and 18 (angle-distance and two distances) form group 1, the rest group 2.
int KindGroup(int kind) {
    return kind == 1 || kind == 2 || kind == 18 ? 1 : 2;
}

// The modify dialog holds every value the kind needs.
bool IsDialogComplete(const kvUIChamfer& dialog, int kind) {
    switch (kind) {
    case 1: return dialog.m_angleChanged && dialog.m_length1Changed;
    case 2: return dialog.m_length1Changed && dialog.m_length2Changed;
    case 3: return dialog.m_length1Changed && dialog.m_length2Changed && dialog.m_length3Changed;
    // Any other kind counts as incomplete, so the run does not turn a chamfer of a different kind
    // into it.
    default: return false;
    }
}

// The dialog's three-way choices: 0 any (or keep), 1 yes, 2 no.
modParam<bool> ChoiceParam(int choice, int unsetCondition) {
    // With the unset condition 7, choice 0 gives (false, 7) and the target keeps its flag, while
    // choice 2 gives (false, 3) and writes false. The condition alone tells the two apart.
    return modParam<bool>(choice == 1, choice == 0 ? unsetCondition : 3);
}

} // namespace

void ResetChamferParameters(modFeature* model) {
    modKvChamfer* chamfer = AdapterOf<modKvChamfer>(model);
    if (!chamfer) return;
    chamfer->SetChamferType(modParam<int>(0, 3));
    chamfer->SetAngle(modParam<double>(0.0, 3));
    chamfer->SetDistance1(modParam<double>(0.0, 3));
    chamfer->SetDistance2(modParam<double>(0.0, 3));
    chamfer->SetVertexDistance1(modParam<double>(0.0, 3));
    chamfer->SetVertexDistance2(modParam<double>(0.0, 3));
    chamfer->SetVertexDistance3(modParam<double>(0.0, 3));
    chamfer->SetEqualDistance(modParam<bool>(false, 3));
    chamfer->SetParam9(modParam<bool>(false, 3));
    chamfer->SetParam10(modParam<bool>(false, 3));
}

nrChamferList::nrChamferList() : nrModelDialogList(ResetChamferParameters) {}

nrChamferList::~nrChamferList() = default;

void nrChamferList::GetClassName(CString& name) {
    name = L"nrChamferList";
}

int nrChamferList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUIChamfer& d = *findDialog;
    const int kind = d.m_kind;
    const modParam<bool> equal = ChoiceParam(d.m_equalDistances, 0);
    const modParam<bool> flag9 = ChoiceParam(d.m_param9, 0);
    const modParam<bool> flag10 = ChoiceParam(d.m_param10, 0);
    const modParam<double> angle(d.m_angle, ConditionFromComparisonChoice(d.m_compareModeAngle));
    const modParam<double> distance1(d.m_length1, ConditionFromComparisonChoice(d.m_compareModeLength1));
    modParam<double> distance2(d.m_length2, ConditionFromComparisonChoice(d.m_compareModeLength2));
    modParam<double> distance3(d.m_length3, ConditionFromComparisonChoice(d.m_compareModeLength3));
    // With equal distances the first entry counts for all three, its comparison included.
    if (d.m_equalDistances == 1) distance2 = distance3 = distance1;

    // Parameters the chosen kind does not use get condition 0, so nothing from an earlier search
    // stays active. For kind 2 the angle and the vertex distances are not compared; for kind 0
    // nothing is.
    const modParam<double> noDouble(0.0, 0);
    const modParam<bool> noBool(false, 0);
    modKvChamfer* c = AdapterOf<modKvChamfer>(criteria);
    c->SetAngle(kind == 1 ? angle : noDouble);
    c->SetDistance1(kind == 1 || kind == 2 ? distance1 : noDouble);
    c->SetDistance2(kind == 2 ? distance2 : noDouble);
    c->SetVertexDistance1(kind == 3 ? distance1 : noDouble);
    c->SetVertexDistance2(kind == 3 ? distance2 : noDouble);
    c->SetVertexDistance3(kind == 3 ? distance3 : noDouble);
    c->SetEqualDistance(kind == 2 || kind == 3 ? equal : noBool);
    c->SetParam9(kind >= 1 && kind <= 3 ? flag9 : noBool);
    c->SetParam10(kind == 1 || kind == 2 ? flag10 : noBool);
    c->SetChamferType(modParam<int>(kind, kind == 0 ? 0 : 3));
    return 1;
}

int nrChamferList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* self = dynamic_cast<nrChamferList*>(list);
    if (!self) self = this;
    kvUIChamfer& d = *self->modifyDialog;
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;

    modKvChamfer* r = AdapterOf<modKvChamfer>(self->replacement);
    // The modify dialog counts kinds from 0 and the model from 1, so entry 1 becomes kind 2. The
    // find dialog's kind is used unshifted, because 0 means any kind there.
    const int kind = d.m_kind + 1;
    r->SetChamferType(modParam<int>(kind, 3));
    const modParam<double> angle(d.m_angle, d.m_angleChanged ? 3 : 7);
    const modParam<double> distance1(d.m_length1, d.m_length1Changed ? 3 : 7);
    modParam<double> distance2(d.m_length2, d.m_length2Changed ? 3 : 7);
    modParam<double> distance3(d.m_length3, d.m_length3Changed ? 3 : 7);
    // The copies take over the first distance's condition too: if that field was not changed, all
    // three get 7 and are kept.
    if (d.m_equalDistances == 1) distance2 = distance3 = distance1;
    if (kind == 1) {
        r->SetAngle(angle);
        r->SetDistance1(distance1);
    } else if (kind == 2) {
        r->SetDistance1(distance1);
        r->SetDistance2(distance2);
    } else if (kind == 3) {
        r->SetVertexDistance1(distance1);
        r->SetVertexDistance2(distance2);
        r->SetVertexDistance3(distance3);
    }
    r->SetEqualDistance(ChoiceParam(d.m_equalDistances, 7));
    r->SetParam9(ChoiceParam(d.m_param9, 7));
    r->SetParam10(ChoiceParam(d.m_param10, 7));
    return 1;
}

void nrChamferList::ModifySelected(CListCtrl* list) {
    ModifyFeatures(list, false);
}

void nrChamferList::ModifyAll(CListCtrl* list) {
    ModifyFeatures(list, true);
}

void nrChamferList::ModifyFeatures(CListCtrl* list, bool all) {
    RunModify<modChamfer>(list, all, [this](modFeature* target) { return ModifyStep(target); });
}

nrModifyStep nrChamferList::ModifyStep(modFeature* target) {
    modKvChamfer* t = AdapterOf<modKvChamfer>(target);
    if (!t) return nrModifyStep::Skip();
    modKvChamfer* r = AdapterOf<modKvChamfer>(replacement);
    // Read before the kind may be swapped below, because this is the value to put back.
    const modParam<int> replacementKind = r->GetChamferType();
    const int targetKind = t->GetChamferType().value;
    // A kind-18 or kind-19 chamfer keeps its own kind: the replacement takes it for
    // this target only.
    if (targetKind == 18 || targetKind == 19) r->SetChamferType(t->GetChamferType());
    const int kind = r->GetChamferType().value;
    // The group test uses the replacement's own kind, the second test the possibly lent one. With
    // replacement kind 2, a kind-18 target is in the same group, lends its kind and is written. A
    // kind-1 target needs both lengths changed in the dialog, and a kind-3 target is skipped as
    // group 2.
    const bool writes = KindGroup(targetKind) == KindGroup(replacementKind.value) &&
                        (kind == targetKind || IsDialogComplete(*modifyDialog, kind));
    nrModifyStep step = writes ? nrModifyStep::Write(replacement) : nrModifyStep::Skip();
    // The replacement is shared by all targets, so its kind is restored after a skipped one as
    // well; otherwise the next target would be judged by the last one's kind. Pointer and kind are
    // captured by value because the action outlives this method's locals.
    return std::move(step).Afterwards([r, replacementKind] { r->SetChamferType(replacementKind); },
                                      nrAfterwards::AfterCancelPoll);
}

void nrChamferList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // These are string resource numbers in column order; the texts in ShowFeatureRow must follow
    // the same order.
    static const int kTitles[8] = {2711, 2716, 2713, 2714, 2715, 3005, 3006, 2712};
    CString titles[8];
    for (int i = 0; i < 8; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 8);
}

void nrChamferList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvChamfer* c = AdapterOf<modKvChamfer>(model);
    if (!c) return;
    nrResourceGuard guard;
    nrRowFormat& format = RowFormat();
    const int kind = c->GetChamferType().value;
    const bool equal = c->GetEqualDistance().value;
    CString texts[8];
    texts[0] = model->GetName();
    // Kinds 1 to 3 use the resource numbers 2735 to 2737; for any other kind the column stays
    // empty.
    if (kind >= 1 && kind <= 3) texts[1] = format.Text(2734 + kind);
    // The value columns change their meaning with the kind: the first of them holds the angle for
    // kind 1 but a distance for kinds 2 and 3.
    if (kind == 1) {
        texts[2] = format.Angle(c->GetAngle().value);
        texts[3] = format.Length(c->GetDistance1().value);
    } else if (kind == 2) {
        texts[2] = format.Length(c->GetDistance1().value);
        // With equal distances the first text is repeated, whatever the second parameter holds.
        texts[3] = equal ? texts[2] : format.Length(c->GetDistance2().value);
    } else if (kind == 3) {
        texts[2] = format.Length(c->GetVertexDistance1().value);
        texts[3] = equal ? texts[2] : format.Length(c->GetVertexDistance2().value);
        texts[4] = equal ? texts[2] : format.Length(c->GetVertexDistance3().value);
    }
    texts[5] = format.YesNo(c->GetParam9().value);
    texts[6] = kind == 1 || kind == 2 ? format.YesNo(c->GetParam10().value) : format.Text(2740);
    texts[7] = RowStatusText(model, mode);
    InsertRow(list, texts, 8, row, mode);
}

void nrChamferList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modChamfer>(list, includeSuppressed, includeUnsuppressed);
}
