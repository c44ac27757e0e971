/*
 * Reads, applies and displays the criteria and replacements shared by the revolve lists. The leaf
 * has to create its models before SetUpKind, which resets the criteria and chooses the active
 * pair. A confirmed find page fills the solid or the thin criteria, and a confirmed modify page
 * the solid or the thin replacement, one angle and one thickness serving both directions. During
 * the modify run ApplyReplacement judges each direction on its own and changes only those that
 * match.
 */
#include "lists/nrRevolveList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvRevolve.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIRevolve.h"
#include "ui/dialogs/nrKvLengthUnit.h"

void ResetRevolveParameters(modFeature* model) {
    modKvRevolve* r = AdapterOf<modKvRevolve>(model);
    if (!r) return;
    r->SetParam1(modParam<int>(0, 0));
    r->SetAngle1(modParam<double>(0.0, 5));
    r->SetThinThickness1(modParam<double>(0.0, 5));
    r->SetAngle2(modParam<double>(0.0, 5));
    r->SetThinThickness2(modParam<double>(0.0, 5));
    r->SetParam2(modParam<bool>(false, 0));
    r->SetParam4(modParam<bool>(false, 0));
    r->SetParam5(modParam<bool>(false, 0));
    r->SetParam6(modParam<bool>(false, 0));
}

nrRevolveList::nrRevolveList() {
    findDialog = new kvUIRevolve(nullptr);
    modifyDialog = new kvUIRevolve(nullptr);
    modifyDialog->m_dialogMode = 2;
}

nrRevolveList::~nrRevolveList() {
    // Slots the leaf left empty are null, and deleting null does nothing, so one loop serves both
    // lists.
    for (modFeature** model : {&bossCriteria, &bossReplacement, &bossThinCriteria, &bossThinReplacement,
                               &cutCriteria, &cutReplacement, &cutThinCriteria, &cutThinReplacement}) {
        delete *model;
        *model = nullptr;
    }
    delete findDialog;
    findDialog = nullptr;
    delete modifyDialog;
    modifyDialog = nullptr;
    activeCriteria = activeReplacement = nullptr;
}

void nrRevolveList::SetUpKind(int kind) {
    findDialog->m_featureKind = modifyDialog->m_featureKind = kind;
    ResetRevolveParameters(SolidCriteria());
    ResetRevolveParameters(ThinCriteria());
    activeCriteria = findDialog->m_thin ? ThinCriteria() : SolidCriteria();
    activeReplacement = modifyDialog->m_thin ? ThinReplacement() : SolidReplacement();
}

int nrRevolveList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    const kvUIRevolve& d = *findDialog;
    // Option 0 becomes -1 and is not tested; option 3 becomes kind 2 with condition 3.
    const int kind = d.m_kindOption - 1;
    const modParam<double> angle(d.m_angle, ConditionFromComparisonChoice(d.m_compareModeAngle));
    // Unless the thin box is 1 the thickness goes untested, whatever value the page still holds
    // for it.
    const modParam<double> thickness(
        d.m_thickness, d.m_thin == 1 ? ConditionFromComparisonChoice(d.m_compareModeThickness) : 0);
    // The pair is chosen again because the thin box may have changed since SetUpKind chose it.
    activeCriteria = d.m_thin ? ThinCriteria() : SolidCriteria();
    modKvRevolve* c = AdapterOf<modKvRevolve>(activeCriteria);
    c->SetParam4(modParam<bool>(d.m_thin != 0, 3));
    c->SetParam2(modParam<bool>(d.m_featureKind == 1, 3));
    c->SetParam1(modParam<int>(kind, kind < 0 ? 0 : 3));
    c->SetAngle1(angle);
    c->SetThinThickness1(thickness);
    c->SetAngle2(angle);
    c->SetThinThickness2(thickness);
    c->SetParam5(modParam<bool>(false, 0));
    c->SetThinType(modParam<int>(0, 0));
    return 1;
}

int nrRevolveList::ReadModifyPage(int, nrFeatureList*) {
    nrResourceGuard guard;
    kvUIRevolve& d = *modifyDialog;
    // The find page's choice goes in before the fill and the dialog; the box as it stands after OK
    // picks the replacement model.
    d.m_thin = findDialog->m_thin;
    // A single target fills the dialog with the second argument false; several are represented by
    // the first of them, with true. With no target the dialog is not filled.
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;
    modKvRevolve* r = AdapterOf<modKvRevolve>(d.m_thin ? ThinReplacement() : SolidReplacement());
    // Condition 7 marks a value the user left alone, so it is not set on the target.
    const modParam<double> angle(d.m_angle, d.m_angleChanged ? 3 : 7);
    const modParam<double> thickness(d.m_thickness, d.m_thicknessChanged ? 3 : 7);
    r->SetAngle1(angle);
    r->SetThinThickness1(thickness);
    r->SetAngle2(angle);
    r->SetThinThickness2(thickness);
    return 1;
}

bool nrRevolveList::ApplyReplacement(modKvRevolve* temporary, modKvRevolve* target, modKvRevolve* criteria,
                                     modKvRevolve* replacement) {
    int compared = 0, matched = 0;
    criteria->CountForwardValueMatch(target, &compared, &matched);
    // A direction matches when every compared value matched: 2 matched of 2 compared passes, 1 of
    // 2 fails, and 0 of 0 passes too, because nothing was compared.
    const bool first = compared == matched;
    if (first) {
        temporary->SetAngle1(replacement->GetAngle1());
        temporary->SetThinThickness1(replacement->GetThinThickness1());
    }
    // The counters start from zero again, so the forward totals cannot sway the reverse verdict.
    compared = matched = 0;
    criteria->CountReverseValueMatch(target, &compared, &matched);
    const bool second = compared == matched;
    if (second) {
        temporary->SetAngle2(replacement->GetAngle2());
        temporary->SetThinThickness2(replacement->GetThinThickness2());
    }
    return first || second;
}

void nrRevolveList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    static const int kTitles[6] = {2711, 2716, 2718, 2732, 2723, 2712};
    CString titles[6];
    for (int i = 0; i < 6; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 6);
}

void nrRevolveList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvRevolve* r = AdapterOf<modKvRevolve>(model);
    if (!r) return;
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    nrKvLengthUnit length(document);
    nrKvAngleUnit angle(document);
    const int kind = r->GetParam1().value;
    CString texts[6];
    texts[0] = model->GetName();
    // A kind outside 0 to 2 keeps an empty text; kind 1 takes string 2765.
    if (kind >= 0 && kind <= 2) texts[1] = LoadResString(2764 + kind);
    texts[2] = angle.ValueToText(r->GetAngle1().value, true, false);
    if (kind == 2) texts[2] += L"/" + angle.ValueToText(r->GetAngle2().value, true, false);
    if (r->GetParam4().value) {
        // Thin type 3 shows the sum of both thicknesses, so 2 and 3 give 5; any other type shows
        // the first thickness alone.
        double thickness = r->GetThinThickness1().value;
        if (r->GetThinType().value == 3) thickness += r->GetThinThickness2().value;
        texts[3] = LoadResString(2753);
        texts[4] = length.ValueToText(thickness, true, false);
    } else {
        texts[3] = LoadResString(2754);
        texts[4] = LoadResString(2740);
    }
    texts[5] = StatusText(model, mode);
    InsertRow(list, texts, 6, row, mode);
}
