/*
 * Searches for break corners and rewrites them through one criteria and one replacement model. The
 * find page turns the dialog's entries into parameters of the criteria, which Find then uses; the
 * modify page fills the replacement in the same way for the modify run. A parameter's condition
 * carries the meaning: 0 leaves it out of the comparison, 3 asks for or writes the value, and 7
 * keeps the target's own.
 */
#include "lists/nrBreakCornerList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvBreakCorner.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "model/TextLookup.h"
#include "model/modBreakCorner.h"
#include "ui/dialogs/kvUIBreakCorner.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/nrKvLengthUnit.h"

void ResetBreakCornerParameters(modFeature* model) {
    modKvBreakCorner* c = AdapterOf<modKvBreakCorner>(model);
    if (!c) return;
    c->SetValueForType2(modParam<double>(0.0, 3));
    c->SetCornerType(modParam<long>(0, 3));
    // An entity count of 0 with condition 3 would keep every break corner out.
    c->SetParam1(modParam<long>(0, 0));
}

nrBreakCornerList::nrBreakCornerList() : nrModelDialogList(ResetBreakCornerParameters) {}

nrBreakCornerList::~nrBreakCornerList() = default;

int nrBreakCornerList::ReadFindPage(int) {
    if (!findDialog) return 0;
    nrResourceGuard guard;
    if (findDialog->DoModal() != IDOK) return 0;
    kvUIBreakCorner& d = *findDialog;
    const int index = d.m_cornerKind;
    if (modKvBreakCorner* c = AdapterOf<modKvBreakCorner>(criteria)) {
        // Index 0 means any kind and gets condition 0; index 2 becomes value 2 with condition 3,
        // so just corners of kind 2 pass.
        c->SetCornerType(modParam<long>(index, index == 0 ? 0 : 3));
        c->SetValueForType1(modParam<double>(d.m_kind1Group.GetValue(),
                                             ConditionFromComparisonChoice(d.m_kind1Group.GetCompareMode())));
        c->SetValueForType2(modParam<double>(d.m_kind2Group.GetValue(),
                                             ConditionFromComparisonChoice(d.m_kind2Group.GetCompareMode())));
    }
    return 1;
}

int nrBreakCornerList::ReadModifyPage(int, nrFeatureList* list) {
    // The page can be run on behalf of another list object. If that is null or not a break corner
    // list, this list's own dialog and replacement are used.
    auto* self = dynamic_cast<nrBreakCornerList*>(list);
    if (!self) self = this;
    if (!self->modifyDialog) return 0;
    nrResourceGuard guard;
    kvUIModifyBreakCorner& d = *self->modifyDialog;
    // A single feature fills the dialog with the flag false; with several, the first one fills it
    // and the flag is true. With none, the dialog is shown unfilled.
    if (actOn.GetSize() == 1) d.FillFromFeature(actOn.GetAt(0), false);
    if (actOn.GetSize() > 1) d.FillFromFeature(actOn.GetAt(0), true);
    if (d.DoModal() != IDOK) return 0;

    const int index = d.m_cornerKind;
    const bool empty1 = d.m_kind1Group.IsEmpty();
    const bool empty2 = d.m_kind2Group.IsEmpty();
    modParam<long> kind(index, 3);
    modParam<double> value1(d.m_kind1Group.GetValue(), 3);
    modParam<double> value2(d.m_kind2Group.GetValue(), 3);
    // Kind 0 keeps each target's kind. Kinds 1 and 2 write their own value and keep the other one.
    // A kind is not written without its value: index 1 with an empty first field sets all three
    // conditions to 7, so the targets stay as they are.
    if (index == 0) {
        kind.condition = 7;
        if (empty1) value1.condition = 7;
        if (empty2) value2.condition = 7;
    } else if (index == 1) {
        value2.condition = 7;
        if (empty1) value1.condition = kind.condition = 7;
    } else if (index == 2) {
        value1.condition = 7;
        if (empty2) value2.condition = kind.condition = 7;
    }
    if (modKvBreakCorner* r = AdapterOf<modKvBreakCorner>(self->replacement)) {
        r->SetCornerType(kind);
        r->SetValueForType1(value1);
        r->SetValueForType2(value2);
        // This page has no entry for the parameter, so the target's own is kept.
        r->SetParam1(modParam<long>(0, 7));
    }
    return 1;
}

void nrBreakCornerList::ModifySelected(CListCtrl* list) {
    RunModify<modBreakCorner>(list, false);
}

void nrBreakCornerList::ModifyAll(CListCtrl* list) {
    RunModify<modBreakCorner>(list, true);
}

void nrBreakCornerList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    static const int kTitles[5] = {2711, 2716, 2928, 2929, 2712};
    CString titles[5];
    for (int i = 0; i < 5; ++i)
        titles[i] = LoadResString(kTitles[i]);
    InsertColumns(list, titles, 5);
}

void nrBreakCornerList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvBreakCorner* c = AdapterOf<modKvBreakCorner>(model);
    IKvModelDoc* document = ActiveHostDocument();
    if (!c || !document) return;
    nrResourceGuard guard;
    nrKvLengthUnit length(document);
    const CString none = L"-";
    const long kind = c->GetCornerType().value;
    CString texts[5];
    texts[0] = model->GetName();
    // Just the column of the corner's own kind shows a value and the other a dash; for any other
    // kind both value columns stay empty.
    if (kind == 1) {
        texts[1] = LoadResString(2926);
        texts[2] = length.ValueToText(c->GetValueForType1().value, true, false);
        texts[3] = none;
    } else if (kind == 2) {
        texts[1] = LoadResString(2927);
        texts[2] = none;
        texts[3] = length.ValueToText(c->GetValueForType2().value, true, false);
    } else {
        texts[1] = none;
    }
    texts[4] = StatusText(model, mode);
    InsertRow(list, texts, 5, row, mode);
}

void nrBreakCornerList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<modBreakCorner>(list, includeSuppressed, includeUnsuppressed);
}
