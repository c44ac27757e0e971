/*
 * Finds and edits lofts through a common base and two derived lists, one walking boss lofts and
 * one walking cut lofts. The base owns the dialogs; a derived constructor first sets their kind
 * flag and then creates its own criteria and replacement, and the page readers later pick the
 * model by that flag. Thin-wall values take an extra path in a modify run: they are fitted to each
 * target's wall before the write, and the page's values are put back afterwards, so that the next
 * target starts from what the user entered.
 */
#include "lists/nrLoftList.h"

#include "adapters/modKvLoft.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrPatternListSupport.h"
#include "lists/nrThinWallRecord.h"
#include "model/TextLookup.h"
#include "model/modLoft.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUILoft.h"

namespace {

using Loft = modKvLoft;

// A constraint combo of the find dialog: 0 any, 1 to 5 codes 0 to 4.
modParam<short> FindConstraint(int index) {
    // Index 0 compares nothing, while index 1 asks for code 0: both carry the value 0 and differ
    // only in the condition.
    if (index == 0) return modParam<short>(0, 0);
    if (index >= 1 && index <= 5) return modParam<short>(short(index - 1), 3);
    return modParam<short>(0, 3);
}
// Its factor: none for code 0 (index 1) or an index outside the combo.
modParam<double> FindFactor(int index, nrKvQOXEditGroup& group) {
    // Index 0 still reads the edit group, so a factor can be searched for whatever the constraint
    // is.
    if (index == 1 || index < 0 || index > 5) return modParam<double>(0.0, 0);
    return group.GetDoubleParam();
}
// A constraint combo of the modify dialog: 0 keep, 1 code 0, 2 code 1.
modParam<short> ModifyConstraint(int index) {
    // Condition 7 keeps the target's constraint, whereas index 1 really writes code 0.
    if (index == 0) return modParam<short>(0, 7);
    if (index == 1 || index == 2) return modParam<short>(short(index - 1), 3);
    return modParam<short>(0, 3);
}
modParam<double> ModifyFactor(int index, nrKvQOXEditGroup& group) {
    if (index == 1 || index < 0 || index > 4) return modParam<double>(0.0, 7);
    return group.GetDoubleParam();
}
// A thin-type combo: 0 any or keep, 1 type 0, 2 type 2, 3 type 3.
modParam<short> ThinTypeChoice(int index, int unsetCondition) {
    // The caller passes the condition for index 0: 0 when searching, 7 when modifying. The type is
    // not the index less one: index 2 gives type 2 and index 3 gives type 3, and type 1 is never
    // produced.
    switch (index) {
    case 0: return modParam<short>(0, unsetCondition);
    case 1: return modParam<short>(0, 3);
    case 2: return modParam<short>(2, 3);
    case 3: return modParam<short>(3, 3);
    default: return modParam<short>(0, 3);
    }
}

CString ConstraintText(int code) {
    static const int kTexts[5] = {2936, 2959, 2938, 3030, 3029};
    // The position in the table is the constraint code; a code outside 0 to 4 gives an empty text.
    return code >= 0 && code <= 4 ? LoadResString(kTexts[code]) : CString();
}

CString FactorText(double value) {
    CString text;
    text.Format(L"%.6f", value);
    return text;
}

} // namespace

nrLoftList::nrLoftList() {
    findDialog = new kvUIFindLoft(nullptr);
    modifyDialog = new kvUIModifyLoft(nullptr);
}

nrLoftList::~nrLoftList() {
    // Each derived list creates only its boss pair or its cut pair, so the other two pointers must
    // be null for these deletes to be harmless.
    for (modFeature** model : {&bossCriteria, &bossReplacement, &cutCriteria, &cutReplacement}) {
        delete *model;
        *model = nullptr;
    }
    // These point at models deleted just above and own nothing.
    activeCriteria = activeReplacement = nullptr;
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
}

void nrLoftList::GetClassName(CString& name) {
    name = L"nrLoftList";
}

// ReadFindPage and ReadModifyPage choose between the boss and cut models by this flag, so it must
// agree with the pair the derived class creates. A wrong flag would make them pick a model this
// list does not have.
void nrLoftList::SetBossFlag(bool boss) {
    if (findDialog) findDialog->m_featureKind = boss ? 1 : 0;
    if (modifyDialog) modifyDialog->m_featureKind = boss ? 1 : 0;
}

// Used for criteria and replacements alike. Only Param2 gets condition 3, so until a page is read
// the criteria ask for lofts without a thin wall.
void nrLoftList::ResetLoftParameters(modFeature* model) {
    Loft* p = AdapterOf<Loft>(model);
    if (!p) return;
    p->SetParam1(modParam<bool>(false, 0));
    p->SetParam2(modParam<bool>(false, 3));
    // Takes the kind from the find dialog, which is why SetBossFlag has to run before the models
    // are reset.
    p->SetParam1(modParam<bool>(findDialog && findDialog->m_featureKind != 0, 0));
    p->SetParam4(modParam<bool>(false, 0));
    p->SetParam6(modParam<bool>(false, 0));
    p->SetParam5(modParam<bool>(false, 0));
    p->SetParam8(modParam<short>(0, 0));
    p->SetParam9(modParam<double>(0.0, 0));
    p->SetParam10(modParam<double>(0.0, 0));
    p->SetParam11(modParam<bool>(false, 0));
    p->SetParam12(modParam<short>(0, 0));
    p->SetParam14(modParam<double>(0.0, 0));
    p->SetParam13(modParam<bool>(false, 0));
    p->SetParam15(modParam<short>(0, 0));
    p->SetParam17(modParam<double>(0.0, 0));
    p->SetParam16(modParam<bool>(false, 0));
    p->SetParam19(modParam<short>(0, 0));
    p->SetParam18(modParam<short>(0, 0));
    p->SetParam22(modParam<long>(0, 0));
    p->SetParam23(modParam<bool>(false, 0));
    p->SetParam24(modParam<bool>(false, 0));
    p->SetParam25(modParam<double>(0.0, 0));
    p->SetParam26(modParam<double>(0.0, 0));
    p->SetParam27(modParam<bool>(false, 0));
    p->SetParam28(modParam<bool>(false, 0));
}

int nrLoftList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findDialog || findDialog->DoModal() != IDOK) return 0;
    kvUIFindLoft& d = *findDialog;
    const bool boss = d.m_featureKind != 0;
    activeCriteria = boss ? bossCriteria : cutCriteria;
    Loft* c = AdapterOf<Loft>(activeCriteria);
    if (!c) return 1;
    c->SetParam1(modParam<bool>(boss, 0));
    const bool thin = d.m_thin != 0;
    // Compared in both cases: without the thin option, lofts that have a thin wall are left out.
    c->SetParam2(modParam<bool>(thin, 3));
    c->SetParam9(thin ? d.m_thinGroup.GetDoubleParam() : modParam<double>(0.0, 0));
    c->SetParam12(FindConstraint(d.m_startConstraint));
    c->SetParam14(FindFactor(d.m_startConstraint, d.m_startGroup));
    c->SetParam15(FindConstraint(d.m_endConstraint));
    c->SetParam17(FindFactor(d.m_endConstraint, d.m_endGroup));
    // The flag is compared only with thin type 0 (index 1) and an explicit option: 1 asks for
    // false and 2 for true. Any other option leaves it out.
    modParam<bool> typeOne(false, 0);
    if (d.m_thinKind == 1 && (d.m_thinOption == 1 || d.m_thinOption == 2))
        typeOne = modParam<bool>(d.m_thinOption == 2, 3);
    c->SetParam11(typeOne);
    c->SetParam8(ThinTypeChoice(d.m_thinKind, 0));
    c->SetParam4(MakeBoolParamFromChoice(d.m_param4, 0));
    c->SetParam6(MakeBoolParamFromChoice(d.m_param6, 0));
    c->SetParam5(MakeBoolParamFromChoice(d.m_param5, 0));
    return 1;
}

// Looks at the start constraint for end 1 and at the end constraint for end 2, and stops at the
// first model with code 0. It only ever raises a flag, so the caller must clear both beforehand.
void nrLoftList::MarkZeroConstraintCodes(NRFpArray<modFeature*> models, int end) {
    if (!modifyDialog) return;
    for (int i = 0; i < models.GetSize(); ++i) {
        Loft* p = AdapterOf<Loft>(models.GetAt(i));
        if (!p) continue;
        if (end == 1 && p->GetParam12().value == 0) {
            modifyDialog->m_startFlag = true;
            return;
        }
        if (end == 2 && p->GetParam15().value == 0) {
            modifyDialog->m_endFlag = true;
            return;
        }
    }
}

int nrLoftList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    if (!modifyDialog) return 0;
    kvUIModifyLoft& d = *modifyDialog;
    // Whether the run deals with thin walls follows from the find dialog, not from a choice made
    // on the modify page.
    const bool thin = findDialog && findDialog->m_thin != 0;
    d.m_thin = thin;
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    d.m_startFlag = d.m_endFlag = false;
    // These look at all found lofts, not only at those acted on, and must run before the dialog
    // opens to have an effect on it.
    MarkZeroConstraintCodes(found, 1);
    MarkZeroConstraintCodes(found, 2);
    if (d.DoModal() != IDOK) return 0;

    const bool boss = d.m_featureKind != 0;
    activeReplacement = boss ? bossReplacement : cutReplacement;
    Loft* r = AdapterOf<Loft>(activeReplacement);
    if (!r) return 1;
    r->SetParam1(modParam<bool>(boss, 3));
    r->SetParam2(modParam<bool>(thin, 3));
    // Without the thin option the thickness gets condition 7, whatever the edit group still holds.
    r->SetParam9(thin ? d.m_thinGroup.GetDoubleParam() : modParam<double>(0.0, 7));
    r->SetParam12(ModifyConstraint(d.m_startConstraint));
    r->SetParam14(ModifyFactor(d.m_startConstraint, d.m_startGroup));
    const modParam<bool> keepFlag(false, 7);
    r->SetParam13(keepFlag);
    r->SetParam16(keepFlag);
    r->SetParam15(ModifyConstraint(d.m_endConstraint));
    r->SetParam17(ModifyFactor(d.m_endConstraint, d.m_endGroup));
    r->SetParam13(keepFlag);
    r->SetParam16(keepFlag);
    // Param11 is set only for thin type 0. For types 2 and 3 an earlier value may remain, but
    // FitThinWallToTarget consults it only when type 0 is set.
    if (d.m_thinKind == 1) {
        if (d.m_thinOption == 0) r->SetParam11(modParam<bool>(false, 7));
        if (d.m_thinOption == 1 || d.m_thinOption == 2) r->SetParam11(modParam<bool>(d.m_thinOption == 2, 3));
    }
    r->SetParam8(ThinTypeChoice(d.m_thinKind, 7));
    r->SetParam4(MakeBoolParamFromChoice(d.m_param4, 1));
    r->SetParam5(MakeBoolParamFromChoice(d.m_param5, 1));
    r->SetParam6(MakeBoolParamFromChoice(d.m_param6, 1));
    return 1;
}

void nrLoftList::SetUpColumns(CListCtrl* list) {
    static const int kTitles[9] = {2711, 2931, 2944, 2932, 2945, 2934, 2950, 2723, 2712};
    InsertTitleColumns(list, kTitles, 9);
}

void nrLoftList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    nrResourceGuard guard;
    Loft* p = AdapterOf<Loft>(model);
    IKvModelDoc* document = ActiveHostDocument();
    if (!p || !document) return;
    const CString none = LoadResString(2740);
    const int start = p->GetParam12().value;
    const int end = p->GetParam15().value;
    const bool thin = p->GetParam2().value;
    const int thinType = p->GetParam8().value;
    CString texts[9];
    texts[0] = model->GetName();
    texts[1] = ConstraintText(start);
    // A factor is shown for codes 1 to 4; code 0 has none, as in the dialogs' combos.
    texts[2] = start >= 1 && start <= 4 ? FactorText(p->GetParam14().value) : none;
    texts[3] = ConstraintText(end);
    texts[4] = end >= 1 && end <= 4 ? FactorText(p->GetParam17().value) : none;
    texts[5] = p->GetParam19().value > 0 ? CountText(p->GetParam19().value) : none;
    if (!thin) {
        texts[6] = texts[7] = none;
    } else {
        // Type 0 has two texts, chosen by Param11; types 2 and 3 have one each.
        if (thinType == 0) texts[6] = LoadResString(p->GetParam11().value ? 2947 : 2946);
        if (thinType == 2) texts[6] = LoadResString(2948);
        if (thinType == 3) texts[6] = LoadResString(2949);
        // Type 3 has a separate thickness on each side, so both are listed with their labels; the
        // other types show Param9 alone.
        texts[7] = thinType == 3 ? LoadResString(2969) + LengthText(document, p->GetParam9().value) + L", " +
                                       LoadResString(2970) + LengthText(document, p->GetParam10().value)
                                 : LengthText(document, p->GetParam9().value);
    }
    texts[8] = mode >= kRowNew && mode <= kRowRefreshed ? StatusText(model, mode) : none;
    InsertRow(list, texts, 9, row, mode);
}

// Keeps the page's four thin-wall values, conditions included, because FitThinWallToTarget
// overwrites them in the replacement. A replacement without a thin wall leaves the record
// untouched.
void nrLoftList::SaveThinWallValues(modFeature* model, nrThinWallRecord* record) {
    Loft* p = AdapterOf<Loft>(model);
    if (!p || !record || !p->GetParam2().value) return;
    record->ThinType = p->GetParam8();
    record->Thickness1 = p->GetParam9();
    record->Thickness2 = p->GetParam10();
    record->ThinTypeOneFlag = p->GetParam11();
}

void nrLoftList::RestoreThinWallValues(modFeature* model, nrThinWallRecord* record) {
    Loft* p = AdapterOf<Loft>(model);
    // Tests the same Param2 as the save, and the fitting does not change it, so a skipped save is
    // matched by a skipped restore.
    if (!p || !record || !p->GetParam2().value) return;
    p->SetParam8(record->ThinType);
    p->SetParam9(record->Thickness1);
    p->SetParam10(record->Thickness2);
    p->SetParam11(record->ThinTypeOneFlag);
}

// Works out type, both thicknesses and the flag for one target from what the page sets and what
// the target has. The page gives a single thickness, which for type 3 is the total of both sides.
// The result replaces the page's values in the replacement, so the caller must save them before
// and restore them after the write.
void nrLoftList::FitThinWallToTarget(modFeature* replacement, modFeature* target) {
    Loft* r = AdapterOf<Loft>(replacement);
    Loft* t = AdapterOf<Loft>(target);
    if (!r || !t) return;
    const modParam<double> r9 = r->GetParam9();
    const modParam<short> r8 = r->GetParam8();
    const modParam<bool> r11 = r->GetParam11();
    const double t9 = t->GetParam9().value, t10 = t->GetParam10().value;
    const short t8 = t->GetParam8().value;
    const bool t11 = t->GetParam11().value;
    // Condition 7 means the user left the value alone. The ten numbered cases depend on which of
    // the three are set, and then on the target's own type.
    const bool set9 = r9.condition != 7, set8 = r8.condition != 7, set11 = r11.condition != 7;

    // What a case does not assign is written as zero or false with condition 3. A target going
    // from type 3 to type 0 thus loses its second thickness.
    modParam<short> type(0, 3);
    modParam<double> thickness1(0.0, 3), thickness2(0.0, 3);
    modParam<bool> typeOne(false, 3);
    // A total split in the target's own proportion; in halves when it has none.
    auto split = [&](double total) {
        // A target with 2 and 3 given a total of 10 gets 2 / 5 * 10 = 4 and 3 / 5 * 10 = 6. With a
        // sum of 0 the division is avoided and each side gets 5.
        const double sum = t9 + t10;
        thickness1 = modParam<double>(sum != 0.0 ? t9 / sum * total : total / 2.0, 3);
        thickness2 = modParam<double>(sum != 0.0 ? t10 / sum * total : total / 2.0, 3);
    };
    // For a change to a one-thickness type without a new thickness: a type 3 target with 2 and 3
    // gets 5, so the total wall stays the same; another target keeps its own value.
    auto ownOrSum = [&] { thickness1 = t8 == 3 ? modParam<double>(t9 + t10, 3) : modParam<double>(t9, 7); };

    if (set9 && set8 && r8.value == 0 && set11) { // 1
        thickness1 = modParam<double>(r9.value, 3);
        typeOne = modParam<bool>(r11.value, 3);
    } else if (set9 && set8 && r8.value == 0) { // 2
        thickness1 = modParam<double>(r9.value, 3);
        // The flag is kept only if the target already is type 0; a target of another type gets
        // false.
        if (t8 == 0) typeOne = modParam<bool>(t11, 7);
    } else if (!set9 && set8 && r8.value == 0 && set11) { // 3
        typeOne = modParam<bool>(r11.value, 3);
        ownOrSum();
    } else if (!set9 && !set8) { // 4
        // Neither type nor thickness is given, so everything gets condition 7 and the wall stays
        // as it is.
        type = modParam<short>(t8, 7);
        thickness1 = modParam<double>(t9, 7);
        thickness2 = modParam<double>(t10, 7);
        typeOne = modParam<bool>(t11, 7);
    } else if (set9 && !set8) { // 5
        type = modParam<short>(t8, 7);
        typeOne = modParam<bool>(t11, 7);
        // The type stays with the target, so the target's type decides whether the new thickness
        // is divided or taken whole.
        if (t8 == 3)
            split(r9.value);
        else
            thickness1 = modParam<double>(r9.value, 3);
    } else if (set9 && r8.value == 2) { // 6
        // From here on the type is known to be set, since cases 4 and 5 took the targets of an
        // unset one; the remaining tests can look at its value alone.
        type = modParam<short>(2, 3);
        thickness1 = modParam<double>(r9.value, 3);
    } else if (set9 && r8.value == 3) { // 7
        type = modParam<short>(3, 3);
        if (t8 == 3) {
            split(r9.value);
        } else {
            // The target has no two sides to take a proportion from, so a total of 10 becomes 5
            // and 5.
            thickness1 = thickness2 = modParam<double>(r9.value / 2.0, 3);
        }
    } else if (!set9 && r8.value == 3) { // 8
        type = modParam<short>(3, 3);
        if (t8 == 3) {
            thickness1 = modParam<double>(t9, 7);
            thickness2 = modParam<double>(t10, 7);
        } else {
            // The existing wall is shared equally: a single thickness of 4 becomes 2 and 2, and
            // the total is unchanged.
            thickness1 = thickness2 = modParam<double>(t9 / 2.0, 3);
        }
    } else if (!set9 && r8.value == 2) { // 9
        type = modParam<short>(2, 3);
        ownOrSum();
    } else if (!set9 && r8.value == 0) { // 10
        if (t8 == 0) {
            // Already type 0, so thickness and flag are both kept; targets of type 2 or 3 get the
            // flag false.
            thickness1 = modParam<double>(t9, 7);
            typeOne = modParam<bool>(t11, 7);
        } else if (t8 == 2) {
            thickness1 = modParam<double>(t9, 7);
        } else if (t8 == 3) {
            thickness1 = modParam<double>(t9 + t10, 3);
        }
    }
    // Stored only now, after all decisions have been made from the copies taken at the top.
    r->SetParam10(thickness2);
    r->SetParam9(thickness1);
    r->SetParam8(type);
    r->SetParam11(typeOne);
}

template <class Model> void nrLoftList::ModifyLofts(CListCtrl* list, bool all, modFeature* replacement) {
    RunModify<Model>(list, all, [replacement](modFeature* target) {
        if (!replacement) return nrModifyStep::Skip();
        nrThinWallRecord record;
        // The order matters: save the page's values, fit them to this target, write, then restore.
        // Without the restore the next target would be fitted to this one's result, for example to
        // one side of a split instead of the total.
        SaveThinWallValues(replacement, &record);
        FitThinWallToTarget(replacement, target);
        // The record is captured by value because the local one is gone when the step runs;
        // mutable is needed since the restore takes a non-const pointer.
        return nrModifyStep::Write(replacement).Afterwards([replacement, record]() mutable {
            RestoreThinWallValues(replacement, &record);
        });
    });
}

nrBossLoftList::nrBossLoftList() {
    // The base constructor has already made the dialogs, and this flag must be set before the
    // resets below read it.
    SetBossFlag(true);
    bossCriteria = new modLoft(nullptr, nullptr);
    bossReplacement = new modLoft(nullptr, nullptr);
    activeCriteria = bossCriteria;
    activeReplacement = bossReplacement;
    ResetLoftParameters(bossCriteria);
    ResetLoftParameters(bossReplacement);
}

void nrBossLoftList::GetClassName(CString& name) {
    name = L"nrBossLoftList";
}

void nrBossLoftList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // RunFind is handed no criteria, so the active pointer is set to this list's own model first.
    activeCriteria = bossCriteria;
    RunFind<modLoft>(list, includeSuppressed, includeUnsuppressed);
}

void nrBossLoftList::ModifySelected(CListCtrl* list) {
    ModifyLofts<modLoft>(list, false, bossReplacement);
}

void nrBossLoftList::ModifyAll(CListCtrl* list) {
    ModifyLofts<modLoft>(list, true, bossReplacement);
}

nrCutLoftList::nrCutLoftList() {
    // False selects the cut models in the page readers; the order of steps is the same as for boss
    // lofts.
    SetBossFlag(false);
    cutCriteria = new modCutLoft(nullptr, nullptr);
    cutReplacement = new modCutLoft(nullptr, nullptr);
    activeCriteria = cutCriteria;
    activeReplacement = cutReplacement;
    ResetLoftParameters(cutCriteria);
    ResetLoftParameters(cutReplacement);
}

void nrCutLoftList::GetClassName(CString& name) {
    name = L"nrCutLoftList";
}

void nrCutLoftList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    activeCriteria = cutCriteria;
    RunFind<modCutLoft>(list, includeSuppressed, includeUnsuppressed);
}

void nrCutLoftList::ModifySelected(CListCtrl* list) {
    // The template argument must name the same class as the model in cutReplacement.
    ModifyLofts<modCutLoft>(list, false, cutReplacement);
}

void nrCutLoftList::ModifyAll(CListCtrl* list) {
    ModifyLofts<modCutLoft>(list, true, cutReplacement);
}
