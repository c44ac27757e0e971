/*
 * Holds what a sweep list needs for boss and cut sweeps alike: two dialogs, a criteria and a
 * replacement model for each kind, and active pointers to the pair in use. SetUpKind or the page
 * readers choose the active models, and the readers fill them from the dialogs. For thin sweeps
 * AdaptReplacementToFeature overwrites the replacement's mode, two lengths and flag to suit one
 * target. One replacement serves several targets only if SaveModeValues runs before that step and
 * RestoreModeValues after it. ShowFeatureRow turns a sweep into a row under the titles of
 * SetUpColumns.
 */
#include "lists/nrSweepList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvSweep.h"
#include "addin/nrResourceGuard.h"
#include "model/TextLookup.h"
#include "model/modFeature.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUISweep.h"
#include "ui/dialogs/nrKvLengthUnit.h"

#include <initializer_list>

namespace {

// A combo's index to a code from `codes` (index 1 is codes[0]); index 0 or one past
// the codes gives no value (`unset` condition).
modParam<short> CodeFromIndex(int index, std::initializer_list<short> codes, int unset) {
    // With codes 0, 1, 2, 3, 8, 9, index 5 gives 8 with condition 3, while 7, or -1 for an empty
    // combo, gives 0 with the unset condition. Find pages pass 0 for unset and modify pages 7.
    if (index >= 1 && index <= static_cast<int>(codes.size()))
        return modParam<short>(codes.begin()[index - 1], 3);
    return modParam<short>(0, unset);
}

} // namespace

// Makes the dialogs only; the four models that the destructor deletes are not created here.
nrSweepList::nrSweepList() {
    findDialog = new kvUIFindSweep(nullptr);
    modifyDialog = new kvUIModifySweep(nullptr);
}

nrSweepList::~nrSweepList() {
    // The list owns these four models. The active pointers are mere aliases of models held
    // elsewhere, so they are cleared below and not deleted.
    for (modFeature** model : {&bossCriteria, &bossReplacement, &cutCriteria, &cutReplacement}) {
        delete *model;
        *model = nullptr;
    }
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
    activeCriteria = activeReplacement = nullptr;
}

void nrSweepList::SetUpKind(bool boss, modFeature* criteria, modFeature* replacement) {
    // The kind has to be set before the resets, because ResetSweepParameters reads it from the
    // find dialog for Param12.
    findDialog->m_featureKind = modifyDialog->m_featureKind = boss ? 1 : 0;
    activeCriteria = criteria;
    activeReplacement = replacement;
    ResetSweepParameters(criteria);
    ResetSweepParameters(replacement);
}

void nrSweepList::ResetSweepParameters(modFeature* model) {
    modKvSweep* s = AdapterOf<modKvSweep>(model);
    if (!s) return;
    s->SetParam3(modParam<short>(0, 0));
    s->SetParam4(modParam<bool>(false, 0));
    s->SetParam5(modParam<bool>(false, 0));
    s->SetParam14(modParam<bool>(false, 0));
    s->SetParam6(modParam<short>(0, 0));
    s->SetParam7(modParam<short>(0, 0));
    s->SetParam23(modParam<double>(0.0, 0));
    // This and Param12 keep condition 3 while the others are reset to 0, so even a reset model
    // stands for one kind and for sweeps that are not thin.
    s->SetParam8(modParam<bool>(false, 3));
    s->SetParam12(modParam<bool>(findDialog->m_featureKind == 1, 3));
    s->SetParam9(modParam<short>(0, 0));
    s->SetParam16(modParam<bool>(false, 0));
    s->SetParam10(modParam<double>(0.0, 0));
    s->SetParam11(modParam<double>(0.0, 0));
    s->SetParam17(modParam<long>(0, 0));
    s->SetParam15(modParam<bool>(false, 0));
    s->SetParam2(modParam<short>(0, 0));
    s->SetParam19(modParam<bool>(true, 0));
    s->SetParam18(modParam<bool>(true, 0));
}

int nrSweepList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    kvUIFindSweep& d = *findDialog;
    const bool boss = d.m_featureKind == 1;
    // The dialog's kind, not the one given to SetUpKind, decides which criteria are filled.
    activeCriteria = boss ? bossCriteria : cutCriteria;
    modKvSweep* c = AdapterOf<modKvSweep>(activeCriteria);
    c->SetParam12(modParam<bool>(boss, 3));
    if (d.m_thin) {
        c->SetParam8(modParam<bool>(true, 3));
        c->SetParam10(d.m_thinGroup.GetDoubleParam());
    } else {
        c->SetParam8(modParam<bool>(false, 3));
        c->SetParam10(d.m_thinGroup.GetEmptyParam());
    }
    c->SetParam3(CodeFromIndex(d.m_param3, {0, 1, 2, 3, 8, 9}, 0));
    c->SetParam6(CodeFromIndex(d.m_param6, {0, 1, 2, 3}, 0));
    c->SetParam7(CodeFromIndex(d.m_param7, {0, 1, 2}, 0));
    // Cleared first so that nothing stays from an earlier search. The flag counts only with thin
    // kind 1, which is mode 0: option 1 then asks for false, option 2 for true, and option 0 for
    // nothing.
    c->SetParam16(modParam<bool>(false, 0));
    c->SetParam9(CodeFromIndex(d.m_thinKind, {0, 2, 3}, 0));
    if (d.m_thinKind == 1 && d.m_thinOption > 0) c->SetParam16(modParam<bool>(d.m_thinOption == 2, 3));
    c->SetParam4(MakeBoolParamFromChoice(d.m_param4, 0));
    c->SetParam5(MakeBoolParamFromChoice(d.m_param5, 0));
    c->SetParam14(MakeBoolParamFromChoice(d.m_param14, 0));
    c->SetParam15(MakeBoolParamFromChoice(d.m_param15, 0));
    // Takes part only when a choice was made for Param5.
    c->SetParam19(modParam<bool>(true, d.m_param5 != 0 ? 3 : 0));
    if (d.m_param15 == 0) {
        c->SetParam17(modParam<long>(0, 0));
        c->SetParam18(modParam<bool>(true, 0));
    } else {
        c->SetParam18(modParam<bool>(true, 3));
    }
    // The choice picks the comparison and not the value, which stays 0: choice 1 compares by
    // condition 1, choice 2 by condition 3, and choice 0 or one out of range does not compare.
    static const int kCountConditions[3] = {0, 1, 3};
    c->SetParam2(modParam<short>(0, d.m_param2 >= 0 && d.m_param2 <= 2 ? kCountConditions[d.m_param2] : 0));
    return 1;
}

int nrSweepList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* shown = dynamic_cast<nrSweepList*>(list);
    if (!shown) shown = this;
    kvUIModifySweep& d = *shown->modifyDialog;
    // Taken over before the dialog is filled and shown, so the modify page starts with the thin
    // setting of the search.
    d.m_thin = shown->findDialog->m_thin != 0;
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;
    const bool boss = d.m_featureKind == 1;
    activeReplacement = boss ? bossReplacement : cutReplacement;
    modKvSweep* r = AdapterOf<modKvSweep>(activeReplacement);
    r->SetParam12(modParam<bool>(boss, 3));
    if (d.m_thin) {
        r->SetParam8(modParam<bool>(true, 3));
        r->SetParam10(d.m_thinGroup.GetDoubleParam());
    } else {
        r->SetParam8(modParam<bool>(false, 3));
        r->SetParam10(modParam<double>(0.0, 7));
    }
    // These lists are shorter than those of the find page, so one index can mean different codes:
    // index 3 is code 8 here but 2 there. Each list must match its own dialog's combo.
    r->SetParam3(CodeFromIndex(d.m_param3, {0, 1, 8, 9}, 7));
    r->SetParam6(CodeFromIndex(d.m_param6, {0, 1}, 7));
    r->SetParam7(CodeFromIndex(d.m_param7, {0, 1}, 7));
    // Other modes need no flag here, since AdaptReplacementToFeature sets it for them: off for
    // modes 2 and 3, the target's own when no mode is chosen.
    if (d.m_thinKind == 1) r->SetParam16(modParam<bool>(d.m_thinOption == 2, d.m_thinOption == 0 ? 7 : 3));
    r->SetParam9(CodeFromIndex(d.m_thinKind, {0, 2, 3}, 7));
    r->SetParam4(MakeBoolParamFromChoice(d.m_param4, 1));
    r->SetParam5(MakeBoolParamFromChoice(d.m_param5, 1));
    r->SetParam15(MakeBoolParamFromChoice(d.m_param15, 1));
    r->SetParam14(MakeBoolParamFromChoice(d.m_param14, 1));
    return 1;
}

void nrSweepList::SaveModeValues(modFeature* replacement, ModeValueRecord& record) {
    modKvSweep* r = AdapterOf<modKvSweep>(replacement);
    // A replacement that is not thin leaves the record as it was. RestoreModeValues makes the same
    // test, and the adapting step does not touch Param8, so the two calls agree.
    if (!r || !r->GetParam8().value) return;
    record.mode = r->GetParam9();
    record.firstLength = r->GetParam10();
    record.secondLength = r->GetParam11();
    record.modeFlag = r->GetParam16();
}

// Without this, one target's result would pass for the user's request on the next. A target with
// lengths 2 and 4 that goes from mode 3 to 0 leaves 6 with condition 3, which would read as a new
// length for the following one.
void nrSweepList::RestoreModeValues(modFeature* replacement, const ModeValueRecord& record) {
    modKvSweep* r = AdapterOf<modKvSweep>(replacement);
    if (!r || !r->GetParam8().value) return;
    r->SetParam9(record.mode);
    r->SetParam10(record.firstLength);
    r->SetParam11(record.secondLength);
    r->SetParam16(record.modeFlag);
}

void nrSweepList::AdaptReplacementToFeature(modFeature* replacement, modFeature* target) {
    modKvSweep* r = AdapterOf<modKvSweep>(replacement);
    modKvSweep* t = AdapterOf<modKvSweep>(target);
    if (!r || !t) return;
    // The request is read in full before the replacement is overwritten at the end. Condition 7
    // means that the user left a value alone.
    const double length = r->GetParam10().value;
    const bool lengthSet = r->GetParam10().condition != 7;
    const bool modeSet = r->GetParam9().condition != 7;
    const bool flagSet = r->GetParam16().condition != 7;
    const short mode = r->GetParam9().value;
    const short t9 = t->GetParam9().value;
    const double t10 = t->GetParam10().value, t11 = t->GetParam11().value;
    const modParam<short> keptMode(t9, 7);
    const modParam<double> keptFirst(t10, 7), keptSecond(t11, 7);
    const modParam<bool> keptFlag(t->GetParam16().value, 7);
    auto set = [](double v) { return modParam<double>(v, 3); };
    const modParam<double> zero = set(0.0);
    const modParam<bool> off(false, 3);
    const bool t3 = t9 == 3;
    // A mode-3 target's lengths in proportion; halves when they sum to nothing.
    const double sum = t10 + t11;
    // Lengths 2 and 4 give shares of 1/3 and 2/3, so a new total of 9 becomes 3 and 6. The limit
    // avoids a division by zero.
    const double share1 = sum > 1e-12 ? t10 / sum : 0.5, share2 = sum > 1e-12 ? t11 / sum : 0.5;
    // The total a target of one length keeps when it leaves mode 3.
    const modParam<double> total = t3 ? set(sum) : keptFirst;

    // Starts from the target's own four values with condition 7; the branches replace just what
    // the request changes.
    modParam<short> m9 = keptMode;
    modParam<double> m10 = keptFirst, m11 = keptSecond;
    modParam<bool> m16 = keptFlag;
    const bool knownMode = t9 == 0 || t9 == 2 || t9 == 3;
    if (!knownMode) {
        // A mode the lists do not know keeps all four values.
    } else if (lengthSet && modeSet && mode == 0 && flagSet) {
        m9 = modParam<short>(0, 3), m10 = set(length), m11 = zero, m16 = r->GetParam16();
    } else if (lengthSet && modeSet && mode == 0) {
        // No flag was chosen, so a target already in mode 0 keeps its own, while one coming from
        // mode 2 or 3 gets it off.
        m9 = modParam<short>(0, 3), m10 = set(length), m11 = zero, m16 = t9 == 0 ? keptFlag : off;
    } else if (!lengthSet && modeSet && mode == 0 && flagSet) {
        // The length was left alone, so a target leaving mode 3 keeps its total: 2 and 4 become 6
        // and 0.
        m9 = modParam<short>(0, 3), m10 = total, m11 = zero, m16 = r->GetParam16();
    } else if (!lengthSet && !modeSet) {
        // Rows of a kept length and a kept mode: everything stays.
    } else if (lengthSet && !modeSet) {
        // The mode stays, so the new length is split only for a target in mode 3; otherwise it is
        // the first length and the second becomes zero.
        m10 = set(t3 ? length * share1 : length);
        m11 = t3 ? set(length * share2) : zero;
    } else if (lengthSet && mode == 2) {
        m9 = modParam<short>(2, 3), m10 = set(length), m11 = zero, m16 = off;
    } else if (lengthSet && mode == 3) {
        m9 = modParam<short>(3, 3), m16 = off;
        // A target already in mode 3 keeps its proportion, while one arriving from a single length
        // is halved: 9 becomes 4.5 and 4.5.
        m10 = set(t3 ? length * share1 : length / 2);
        m11 = set(t3 ? length * share2 : length / 2);
    } else if (mode == 3) {
        // The earlier branches have taken every request with a new length, so from here on the
        // target's own lengths are used.
        m9 = modParam<short>(3, 3), m16 = off;
        if (t3 && sum > 1e-12) {
            m10 = keptFirst, m11 = keptSecond;
        } else {
            // A single length of 6 becomes 3 and 3, which keeps the overall size.
            const double whole = t3 ? sum : t10;
            m10 = set(whole / 2), m11 = set(whole / 2);
        }
    } else if (mode == 2) {
        m9 = modParam<short>(2, 3), m10 = total, m11 = zero, m16 = off;
    } else if (mode == 0) {
        m9 = modParam<short>(0, 3), m10 = total, m11 = zero, m16 = t9 == 0 ? keptFlag : off;
    }
    // The results go into the replacement; the target itself is only read.
    r->SetParam10(m10);
    r->SetParam11(m11);
    r->SetParam9(m9);
    r->SetParam16(m16);
}

// Covers the codes the find page offers; others, such as 4 to 7, give an empty text.
CString nrSweepList::SweepCodeText(int code) {
    switch (code) {
    case 0:
        return LoadResString(2940);
    case 1:
        return LoadResString(2941);
    case 2:
        return LoadResString(2942);
    case 3:
        return LoadResString(2943);
    case 8:
        return LoadResString(3031);
    case 9:
        return LoadResString(3032);
    default:
        return CString();
    }
}

void nrSweepList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    // Same order as the texts in ShowFeatureRow, which fills the cells by position.
    static const int kTitles[8] = {2711, 2933, 2931, 2932, 2934, 2950, 2723, 2712};
    CString titles[8];
    for (int i = 0; i < 8; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 8);
}

void nrSweepList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvSweep* s = AdapterOf<modKvSweep>(model);
    if (!s) return;
    nrResourceGuard guard;
    nrKvLengthUnit length(ActiveHostDocument());
    CString constraints[4];
    for (int i = 0; i < 4; ++i)
        constraints[i] = LoadResString(2936 + i);
    // A code outside 0 to 3 gives an empty cell instead of reading past the array.
    auto constraint = [&](int code) { return code >= 0 && code <= 3 ? constraints[code] : CString(); };
    CString texts[8];
    texts[0] = model->GetName();
    texts[1] = SweepCodeText(s->GetParam3().value);
    texts[2] = constraint(s->GetParam6().value);
    texts[3] = constraint(s->GetParam7().value);
    if (s->GetParam2().value > 0)
        texts[4].Format(L"%d", static_cast<int>(s->GetParam2().value));
    else
        texts[4] = LoadResString(2740);
    if (s->GetParam8().value) {
        // An unknown mode leaves the mode cell empty but still shows the first length; mode 3
        // alone shows both lengths.
        const int m = s->GetParam9().value;
        if (m == 0) texts[5] = LoadResString(s->GetParam16().value ? 2947 : 2946);
        if (m == 2) texts[5] = LoadResString(2948);
        if (m == 3) texts[5] = LoadResString(2949);
        if (m == 3)
            texts[6] = LoadResString(2969) + length.ValueToText(s->GetParam10().value, true, false) + L", " +
                       LoadResString(2970) + length.ValueToText(s->GetParam11().value, true, false);
        else
            texts[6] = length.ValueToText(s->GetParam10().value, true, false);
    } else {
        texts[5] = texts[6] = LoadResString(2740);
    }
    // The status is worked out for these three row modes only; any other gets a fixed text.
    texts[7] = mode == kRowNew || mode == kRowRefreshed || mode == kRowModified ? StatusText(model, mode)
                                                                                : LoadResString(2740);
    InsertRow(list, texts, 8, row, mode);
}
