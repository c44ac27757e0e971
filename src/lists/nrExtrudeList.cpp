/*
 * Holds what the boss and cut extrude lists share: resetting, both dialog pages, the merge of a
 * replacement into a target, and the display. A derived list allocates its models and calls
 * ChooseActivePair; the base owns and deletes them. ReadFindPage translates the dialog into
 * criteria, ReadModifyPage into a replacement, and ApplyReplacement copies that replacement per
 * direction where the criteria hold. Conditions steer all of this: 0 leaves a criterion out, 3
 * asks for or sets the value, and 7 keeps the target's own.
 */
#include "lists/nrExtrudeList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvExtrude.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrListContext.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIExtrude.h"
#include "ui/dialogs/nrKvLengthUnit.h"

namespace {

// The extrude dialogs' three-way choices: 0 any (or keep), 1 true, 2 false.
modParam<bool> ThreeWay(int choice, int unsetCondition) {
    // Find passes 0 as the unset condition and modify passes 7. Choice 2 gives false with
    // condition 3, which is a real request for false, while choice 0 also holds false but its
    // condition makes the value irrelevant.
    return modParam<bool>(choice == 1, choice == 0 ? unsetCondition : 3);
}

// End condition codes 0 and 6 are the ones that come with a depth, so for the others no depth is
// asked for.
bool TakesDepth(int endCondition) {
    return endCondition == 0 || endCondition == 6;
}

// End condition codes 0 to 7; other codes show nothing.
CString EndConditionText(int code) {
    static const int kIds[8] = {2743, 2744, 2745, 2746, 2747, 2748, 2749, 2991};
    return code >= 0 && code < 8 ? LoadResString(kIds[code]) : CString();
}

// Thin type choice index 0, 1, 2 gives code 0, 2, 3; other indexes -1.
int ThinTypeCode(int index) {
    switch (index) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return -1;
    }
}

} // namespace

void ResetExtrudeParameters(modFeature* model) {
    modKvExtrude* e = AdapterOf<modKvExtrude>(model);
    if (!e) return;
    e->SetStartCondition(modParam<long>(0, 0));
    // True addresses the first direction and false the second, as in the other loops over
    // directions here.
    for (bool d : {true, false}) {
        e->SetDepth(d, modParam<double>(0.0, 5));
        e->SetDraftAngle(d, modParam<double>(0.0, 5));
        e->SetThinThickness(d, modParam<double>(0.0, 5));
        e->SetEndCondition(d, modParam<int>(0, 0));
        e->SetDirectionOption(d, modParam<bool>(false, 0));
        e->SetDraftFlag(d, modParam<bool>(false, 0));
    }
    e->SetThinType(modParam<int>(0, 0));
    const modParam<bool> none(false, 0);
    // These setters share one signature, so a single loop clears them all. A new flag of this kind
    // has to be added to the list, or a reset would leave its old criterion in force.
    for (auto set :
         {&modKvExtrude::SetEndOptionA1, &modKvExtrude::SetEndOptionA2, &modKvExtrude::SetEndOptionB1,
          &modKvExtrude::SetEndOptionB2, &modKvExtrude::SetSecondDirection, &modKvExtrude::SetParam2,
          &modKvExtrude::SetParam3, &modKvExtrude::SetParam4, &modKvExtrude::SetThin,
          &modKvExtrude::SetParam6, &modKvExtrude::SetParam14, &modKvExtrude::SetParam34})
        (e->*set)(none);
}

nrExtrudeList::nrExtrudeList() {
    findDialog = new kvUIExtrude(nullptr);
    modifyDialog = new kvUIExtrude(nullptr);
    // Both dialogs are of the same class; the mode set here is what tells the modify dialog from
    // the find dialog.
    modifyDialog->m_dialogMode = 2;
}

nrExtrudeList::~nrExtrudeList() {
    // A list normally fills just its own kind's slots. Deleting a null pointer does nothing, so
    // slots that are null need no check.
    for (modFeature** slot : {&bossCriteria, &bossReplacement, &bossThinCriteria, &bossThinReplacement,
                              &cutCriteria, &cutReplacement, &cutThinCriteria, &cutThinReplacement}) {
        delete *slot;
        *slot = nullptr;
    }
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
    // These four pointers are aliases of models deleted above, so they are cleared and not deleted
    // again.
    extrudeActiveCriteria = extrudeActiveReplacement = nullptr;
    activeCriteria = activeReplacement = nullptr;
}

// Any kind other than 1 selects the cut models. The derived constructor must have allocated its
// models before the call, since their pointers are copied here.
void nrExtrudeList::ChooseActivePair(int kind) {
    findDialog->m_featureKind = kind;
    modifyDialog->m_featureKind = kind;
    const bool boss = kind == 1;
    modFeature* criteria = boss ? bossCriteria : cutCriteria;
    modFeature* thinCriteria = boss ? bossThinCriteria : cutThinCriteria;
    modFeature* replacement = boss ? bossReplacement : cutReplacement;
    modFeature* thinReplacement = boss ? bossThinReplacement : cutThinReplacement;
    // The solid and the thin criteria are both reset, whichever becomes active. The replacements
    // are not touched.
    ResetExtrudeParameters(criteria);
    ResetExtrudeParameters(thinCriteria);
    extrudeActiveCriteria = findDialog->m_thin ? thinCriteria : criteria;
    extrudeActiveReplacement = modifyDialog->m_thin ? thinReplacement : replacement;
    activeCriteria = extrudeActiveCriteria;
    activeReplacement = extrudeActiveReplacement;
}

void nrExtrudeList::GetClassName(CString& name) {
    name = L"nrExtrudeList";
}

// Cancel returns 0 before any model is written, so the earlier criteria stay as they were. On OK
// the thin box and the feature kind pick one of four criteria models, which becomes the active
// one.
int nrExtrudeList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUIExtrude& d = *findDialog;
    const bool thin = d.m_thin != 0;
    const bool boss = d.m_featureKind == 1;
    modFeature* model =
        boss ? (thin ? bossThinCriteria : bossCriteria) : (thin ? cutThinCriteria : cutCriteria);
    activeCriteria = model;
    modKvExtrude* c = AdapterOf<modKvExtrude>(model);
    if (!c) return 1;

    // Thin and parameter 4 are compared in each search, with condition 3, which ties it to solid
    // or thin and to boss or cut.
    c->SetThin(modParam<bool>(thin, 3));
    c->SetParam4(modParam<bool>(boss, 3));
    // Choice 0 means any start. Choice 1 gives code 0, and choice 2 gives s = 1 and code 3, the
    // one start that has an offset to compare.
    const int s = d.m_startCondition - 1;
    c->SetStartCondition(modParam<long>(s == 0 ? 0 : s == 1 ? 3 : -1, s < 0 ? 0 : 3));
    if (s == 1)
        c->SetStartOffset(
            modParam<double>(d.m_startOffset, ConditionFromComparisonChoice(d.m_compareModeStartOffset)));

    // Gathers the numbered dialog fields so that one loop serves both directions. The initialisers
    // below depend on this member order, with option B before option A; as neighbouring members
    // are plain ints, a swap would still compile.
    struct Direction {
        bool first;
        int end, optionB, optionA, draft, compareDepth, compareAngle;
        double depth, angle;
    };
    const Direction directions[2] = {
        {true, d.m_endCondition1, d.m_endOptionB1, d.m_endOptionA1, d.m_draft1, d.m_compareModeDepth1,
         d.m_compareModeDraftAngle1, d.m_depth1, d.m_draftAngle1},
        {false, d.m_endCondition2, d.m_endOptionB2, d.m_endOptionA2, d.m_draft2, d.m_compareModeDepth2,
         d.m_compareModeDraftAngle2, d.m_depth2, d.m_draftAngle2}};
    for (const Direction& dir : directions) {
        // The dialog counts from 1 because 0 stands for any: choice 1 gives code 0, choice 6 gives
        // code 5, and choice 0 gives -1, which gets condition 0 further down.
        const int e = dir.end - 1;
        if (e == 5) {
            const modParam<bool> b = ThreeWay(dir.optionB, 0), a = ThreeWay(dir.optionA, 0);
            if (dir.first) {
                c->SetEndOptionB1(b);
                c->SetEndOptionA1(a);
            } else {
                c->SetEndOptionB2(b);
                c->SetEndOptionA2(a);
            }
        }
        // The depth is compared only when the chosen end condition has one. With any end condition
        // e is -1, so the depth field is ignored.
        const bool depthAsked = TakesDepth(e);
        c->SetDepth(
            dir.first,
            modParam<double>(dir.depth, depthAsked ? ConditionFromComparisonChoice(dir.compareDepth) : 0));
        c->SetDraftAngle(
            dir.first,
            modParam<double>(dir.angle, dir.draft ? ConditionFromComparisonChoice(dir.compareAngle) : 0));
        c->SetDirectionOption(dir.first, modParam<bool>(false, 0));
        // A clear draft box means that draft does not matter, not that the pattern must lack it:
        // both flag and angle then get condition 0.
        c->SetDraftFlag(dir.first, modParam<bool>(dir.draft != 0, dir.draft ? 3 : 0));
        c->SetEndCondition(dir.first, modParam<int>(e, e < 0 ? 0 : 3));
        // Parameters 14 and 2 exist once per feature, so they are set in the first pass alone.
        // Bosses use 14 and cuts use 2; the one not in use is left out of the comparison.
        if (dir.first) {
            if (boss) {
                c->SetParam14(ThreeWay(d.m_bossOption, 0));
                c->SetParam2(modParam<bool>(false, 0));
            } else {
                c->SetParam14(modParam<bool>(false, 0));
                c->SetParam2(ThreeWay(d.m_cutOption, 0));
            }
        }
    }
    c->SetSecondDirection(ThreeWay(d.m_secondDirection, 0));
    c->SetParam6(modParam<bool>(false, 0));

    // Index 0 of the find dialog means any thin type, hence the minus one: choice 3 gives index 2
    // and code 3, while choice 0 gives -1 and no condition.
    const int code = ThinTypeCode(d.m_thinKind - 1);
    c->SetThinType(modParam<int>(code, code < 0 ? 0 : 3));
    c->SetThinThickness(
        true, modParam<double>(d.m_thinThickness1,
                               code >= 0 ? ConditionFromComparisonChoice(d.m_compareModeThin1) : 0));
    // The second thickness counts only for thin type 3, the type that has two.
    c->SetThinThickness(
        false, modParam<double>(d.m_thinThickness2,
                                code == 3 ? ConditionFromComparisonChoice(d.m_compareModeThin2) : 0));
    c->SetParam3(modParam<bool>(false, 0));
    return 1;
}

// Counts the targets that have a depth in at least one direction. A target with depths in both
// still counts once, so the result can be compared with the number of targets.
int nrExtrudeList::CountDepthEndConditions() {
    int n = 0;
    for (int i = 0; i < actOn.GetSize(); ++i) {
        modKvExtrude* e = AdapterOf<modKvExtrude>(actOn.GetAt(i));
        if (!e) continue;
        const int e1 = e->GetEndCondition(true).value;
        // Without a second direction its stored end condition means nothing, so 1, a code without
        // depth, takes its place.
        const int e2 = e->GetSecondDirection().value ? e->GetEndCondition(false).value : 1;
        if (TakesDepth(e1) || TakesDepth(e2)) ++n;
    }
    return n;
}

int nrExtrudeList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* self = dynamic_cast<nrExtrudeList*>(list);
    if (!self) self = this;
    kvUIExtrude& d = *self->modifyDialog;
    const int total = actOn.GetSize();
    const int n = CountDepthEndConditions();
    // The mode is 0 when no target has a depth, 1 when all have one and 2 for a mixture: 5 targets
    // of which 3 have a depth give 2. An empty list gives 0.
    const int depthMode = n == 0 ? 0 : n == total ? 1 : 2;
    if (total == 1) d.FillFromFeature(actOn.GetAt(0), depthMode, false);
    if (total > 1) d.FillFromFeature(actOn.GetAt(0), depthMode, true);
    // Has to follow FillFromFeature, so that the thin choice of the search decides which
    // replacement model is filled.
    d.m_thin = self->findDialog->m_thin;
    if (d.DoModal() != IDOK) return 0;

    const bool thin = d.m_thin != 0;
    const bool boss = d.m_featureKind == 1;
    modFeature* model = boss ? (thin ? self->bossThinReplacement : self->bossReplacement)
                             : (thin ? self->cutThinReplacement : self->cutReplacement);
    activeReplacement = model;
    modKvExtrude* r = AdapterOf<modKvExtrude>(model);
    if (!r) return 1;
    modKvExtrude* first = total > 0 ? AdapterOf<modKvExtrude>(actOn.GetAt(0)) : nullptr;

    // Start and end conditions are not changed by a modify run: their values are written back with
    // condition 7.
    r->SetStartCondition(modParam<long>(r->GetStartCondition().value, 7));
    r->SetEndCondition(true, modParam<int>(r->GetEndCondition(true).value, 7));
    r->SetEndCondition(false, modParam<int>(r->GetEndCondition(false).value, 7));
    // End options the dialog did not show keep the targets' own.
    const bool options1 = first && first->GetEndCondition(true).value == 5;
    // Code 5 is the end condition that has these options. The first target alone decides for all
    // of them.
    const bool options2 = first && first->GetEndCondition(false).value == 5;
    r->SetEndOptionB1(options1 ? ThreeWay(d.m_endOptionB1, 7) : modParam<bool>(false, 7));
    r->SetEndOptionA1(options1 ? ThreeWay(d.m_endOptionA1, 7) : modParam<bool>(false, 7));
    r->SetEndOptionB2(options2 ? ThreeWay(d.m_endOptionB2, 7) : modParam<bool>(false, 7));
    r->SetEndOptionA2(options2 ? ThreeWay(d.m_endOptionA2, 7) : modParam<bool>(false, 7));

    // The draft controls of a direction work only with its modify-draft box: when it is
    // clear the targets keep their draft flag, angle and direction option.
    const int draft1 = d.m_modifyDraft1 ? 3 : 7;
    const int draft2 = d.m_modifyDraft2 ? 3 : 7;
    r->SetDepth(true, modParam<double>(d.m_depth1, d.m_depth1Changed ? 3 : 7));
    // The angle needs both the modify-draft box and a changed field. If the box is clear, draft1
    // is 7 and even an edited angle is not applied.
    r->SetDraftAngle(true, modParam<double>(d.m_draftAngle1, d.m_draftAngle1Changed ? draft1 : 7));
    r->SetDirectionOption(true, modParam<bool>(d.m_directionOption1 != 0, draft1));
    r->SetDraftFlag(true, modParam<bool>(d.m_draft1 != 0, draft1));
    if (boss) {
        r->SetParam14(ThreeWay(d.m_bossOption, 7));
        r->SetParam2(modParam<bool>(false, 7));
    } else {
        r->SetParam14(modParam<bool>(false, 7));
        r->SetParam2(ThreeWay(d.m_cutOption, 7));
    }
    r->SetDepth(false, modParam<double>(d.m_depth2, d.m_depth2Changed ? 3 : 7));
    r->SetDraftAngle(false, modParam<double>(d.m_draftAngle2, d.m_draftAngle2Changed ? draft2 : 7));
    r->SetDirectionOption(false, modParam<bool>(d.m_directionOption2 != 0, draft2));
    r->SetDraftFlag(false, modParam<bool>(d.m_draft2 != 0, draft2));
    if (thin) {
        // No minus one here, unlike in ReadFindPage: the modify dialog has no choice for any type,
        // so index 1 directly gives code 2.
        const int code = ThinTypeCode(d.m_thinKind);
        r->SetThinType(modParam<int>(code, 3));
        r->SetThinThickness(true, modParam<double>(d.m_thinThickness1, d.m_thin1Changed ? 3 : 7));
        r->SetThinThickness(false, modParam<double>(d.m_thinThickness2, !d.m_thin2Changed ? 7
                                                                        : code == 3       ? 3
                                                                                          : 0));
    }
    return 1;
}

// Writes the replacement's values into the temporary model for those directions of the target that
// meet the criteria. Returns false when a model is missing or neither direction matches.
bool nrExtrudeList::ApplyReplacement(modKvExtrude* temporary, modKvExtrude* target, modKvExtrude* criteria,
                                     modKvExtrude* replacement, bool cut) {
    if (!temporary || !target || !criteria || !replacement) return false;
    const bool depths = modifyDialog->m_depthDisplayMode != 0;
    bool matched = false;
    for (bool first : {true, false}) {
        int compared = 0, held = 0;
        if (first)
            criteria->CountDirection1Matches(target, &compared, &held);
        else
            criteria->CountDirection2Matches(target, &compared, &held);
        // A direction matches when all its compared parameters hold: 3 compared and 2 held leaves
        // it alone. With nothing compared, 0 equals 0, so a direction without criteria is modified
        // too.
        if (held != compared) continue;
        matched = true;
        temporary->SetDirectionOption(first, replacement->GetDirectionOption(first));
        temporary->SetDraftFlag(first, replacement->GetDraftFlag(first));
        temporary->SetDraftAngle(first, replacement->GetDraftAngle(first));
        // In depth display mode 0 the temporary model keeps its own depths.
        if (depths) temporary->SetDepth(first, replacement->GetDepth(first));
        if (first) {
            if (cut)
                temporary->SetParam2(replacement->GetParam2());
            else
                temporary->SetParam14(replacement->GetParam14());
            temporary->SetEndOptionB1(replacement->GetEndOptionB1());
            temporary->SetEndOptionA1(replacement->GetEndOptionA1());
        } else {
            temporary->SetEndOptionB2(replacement->GetEndOptionB2());
            temporary->SetEndOptionA2(replacement->GetEndOptionA2());
        }
    }
    // Thin values belong to the feature and not to a direction, so they are copied once, outside
    // the loop.
    if (modifyDialog->m_thin) {
        temporary->SetThinType(replacement->GetThinType());
        temporary->SetThinThickness(true, replacement->GetThinThickness(true));
        if (replacement->GetThinType().value == 3)
            temporary->SetThinThickness(false, replacement->GetThinThickness(false));
    }
    return matched;
}

void nrExtrudeList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // The ten titles must stay in the order of the texts that ShowFeatureRow fills.
    static const int kTitles[10] = {2711, 2980, 2719, 2725, 2720, 2721, 2722, 2950, 2723, 2712};
    CString titles[10];
    for (int i = 0; i < 10; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 10);
}

// Adds one row of ten texts; a model without an extrude adapter adds none. Values of both
// directions share a cell, joined by the separator, and the second part appears only if the
// feature has a second direction.
void nrExtrudeList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvExtrude* e = AdapterOf<modKvExtrude>(model);
    if (!e) return;
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    nrKvLengthUnit length(document);
    nrKvAngleUnit angle(document);
    const CString none = LoadResString(2740);
    const CString separator = LoadResString(2752);
    const bool second = e->GetSecondDirection().value;
    const bool thin = e->GetThin().value;
    auto depthText = [&](bool first) {
        const int end = e->GetEndCondition(first).value;
        // The second direction shows a depth for code 0 alone, the first for 0 and 6.
        const bool shown = first ? TakesDepth(end) : end == 0;
        return shown ? length.ValueToText(e->GetDepth(first).value, true, false) : none;
    };
    auto draftText = [&](bool first) {
        return e->GetDraftFlag(first).value ? angle.ValueToText(e->GetDraftAngle(first).value, true, false)
                                            : none;
    };
    auto both = [&](const CString& one, const CString& two) { return second ? one + separator + two : one; };

    CString texts[10];
    texts[0] = model->GetName();
    const long start = e->GetStartCondition().value;
    // The text ids run in step with the codes: start condition 2 gives 3055. Any code outside 0 to
    // 3 leaves the cell empty.
    if (start >= 0 && start <= 3) texts[1] = LoadResString(3053 + static_cast<int>(start));
    texts[2] = LoadResString(second ? 2751 : 2750);
    texts[3] = both(EndConditionText(e->GetEndCondition(true).value),
                    EndConditionText(e->GetEndCondition(false).value));
    texts[4] = both(depthText(true), depthText(false));
    texts[5] = both(draftText(true), draftText(false));
    texts[6] = LoadResString(thin ? 2753 : 2754);
    if (thin) {
        const int type = e->GetThinType().value;
        if (type == 0) texts[7] = LoadResString(3059);
        if (type == 2) texts[7] = LoadResString(2948);
        if (type == 3) texts[7] = LoadResString(2949);
        texts[8] = length.ValueToText(e->GetThinThickness(true).value, true, false);
        // Type 3 alone has a second thickness to append.
        if (type == 3)
            texts[8] += separator + length.ValueToText(e->GetThinThickness(false).value, true, false);
    } else {
        texts[7] = texts[8] = none;
    }
    texts[9] = StatusText(model, mode);
    InsertRow(list, texts, 10, row, mode);
}
