/*
 * Searches for the two point-driven patterns with one template, whose per-model differences sit in
 * overloads picked by a null Model pointer and in the CountTitle specialisations. The constructor
 * builds a criteria model and resets it. A confirmed find page is gathered into PageCriteria,
 * StoreCriteria writes that through the model's adapter, and Find walks with the result.
 * ShowFeatureRow reads the same adapter parameters back through RowValues. The list owns its
 * criteria model and its page, while activeCriteria only points at that model.
 */
#include "lists/nrPointPatternLists.h"

#include <type_traits>

#include "adapters/modKvSketchPattern.h"
#include "adapters/modKvTablePattern.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrPatternListSupport.h"
#include "model/modSketchPattern.h"
#include "model/modTablePattern.h"
#include "ui/dialogs/CKvUiFindSketchPattern.h"
#include "ui/dialogs/kvUIDialogRules.h"

namespace {

using Sketch = modKvSketchPattern;
using Table = modKvTablePattern;

const modParam<NRFpArray<IFeature*>> kNoSeeds(NRFpArray<IFeature*>(), 0);

// The values a confirmed find page gives.
struct PageCriteria {
    // Count and seed items start untested. The flag and the seed kind start with condition 3, so a
    // caller that wants them ignored has to overwrite them, as ResetPointPattern does.
    modParam<long> count{0, 0};
    modParam<long> seedItems{0, 0};
    modParam<bool> flag{true, 3};
    modParam<long> seedKind{0, 3};
};

// What each type writes into its criteria model, and shows in its row.
bool StoreCriteria(modFeature* model, const PageCriteria& c, modSketchPattern*) {
    Sketch* p = AdapterOf<Sketch>(model);
    if (!p) return false;
    p->SetSeedFeatures(kNoSeeds);
    p->SetSeedFeatureCount(modParam<long>(0, 0));
    // The count goes to Param3 and the flag to Param4 here, but to Param5 and Param3 for the
    // table-driven adapter; RowValues has to read the same slots.
    p->SetParam3(c.count);
    p->SetParam5(modParam<double>(0.0, 0));
    p->SetParam6(modParam<double>(0.0, 0));
    p->SetParam7(modParam<double>(0.0, 0));
    p->SetParam4(c.flag);
    p->SetParam9(modParam<int>(0, 0));
    p->SetParam8(modParam<long>(0, 0));
    p->SetSeedType(c.seedKind);
    p->SetSeedCount(c.seedItems);
    return true;
}

bool StoreCriteria(modFeature* model, const PageCriteria& c, modTablePattern*) {
    Table* p = AdapterOf<Table>(model);
    if (!p) return false;
    p->SetSeedFeatures(kNoSeeds);
    p->SetSeedFeatureCount(modParam<long>(0, 0));
    p->SetParam3(c.flag);
    p->SetParam4(modParam<bool>(true, 0));
    p->SetParam5(c.count);
    p->SetParam8(modParam<int>(0, 0));
    p->SetSeedType(c.seedKind);
    p->SetSeedCount(c.seedItems);
    return true;
}

// The pattern's adapter (as its seeds' base), its count and its flag.
modKvPattern* RowValues(modFeature* model, long* count, bool* flag, modSketchPattern*) {
    // Without an adapter the outputs keep the caller's values and null is returned, on which
    // ShowFeatureRow writes no row.
    Sketch* p = AdapterOf<Sketch>(model);
    if (p) *count = p->GetParam3().value, *flag = p->GetParam4().value;
    return p;
}

modKvPattern* RowValues(modFeature* model, long* count, bool* flag, modTablePattern*) {
    Table* p = AdapterOf<Table>(model);
    if (p) *count = p->GetParam5().value, *flag = p->GetParam3().value;
    return p;
}

// Declared without a general body, so a model lacking its own specialisation fails to link instead
// of showing a wrong title.
template <class Model> int CountTitle();
template <> int CountTitle<modSketchPattern>() {
    return 2877;
}
template <> int CountTitle<modTablePattern>() {
    return 2875;
}

template <class Model> void ResetPointPattern(modFeature* model, const modParam<long>& count) {
    PageCriteria none;
    none.count = count;
    none.flag = modParam<bool>(false, 0);
    none.seedKind = modParam<long>(0, 0);
    StoreCriteria(model, none, static_cast<Model*>(nullptr));
}

} // namespace

void ResetSketchPatternParameters(modFeature* model) {
    ResetPointPattern<modSketchPattern>(model, modParam<long>(0, 0));
}

void ResetTablePatternParameters(modFeature* model) {
    // Until a page is confirmed, a table pattern with count 0 is passed over and one with count 1
    // meets this criterion; ReadFindPage then replaces it.
    ResetPointPattern<modTablePattern>(model, modParam<long>(0, 1));
}

template <class Traits> nrPointPatternList<Traits>::nrPointPatternList() {
    activeCriteria = activeReplacement = nullptr;
    criteria = new Model(nullptr, nullptr);
    if constexpr (std::is_same_v<Model, modSketchPattern>)
        ResetSketchPatternParameters(criteria);
    else
        ResetTablePatternParameters(criteria);
    activeCriteria = criteria;
    findPage = new Page(nullptr);
    findRunOptions.needsWorkPart = true;
}

template <class Traits> nrPointPatternList<Traits>::~nrPointPatternList() {
    delete findPage;
    findPage = nullptr;
    delete criteria;
    criteria = activeCriteria = nullptr;
}

template <class Traits> void nrPointPatternList<Traits>::SeedKindCriterion(modParam<long>* parameter, int flag) {
    // Index 2, for example, gives kind 1 with condition 3, and index 0 gives condition 0. Another
    // flag leaves the parameter alone.
    if (flag == 0 && findPage) ReadSeedKindIndex(findPage->m_seedKind, parameter);
}

template <class Traits> int nrPointPatternList<Traits>::ReadFindPage(int) {
    nrResourceGuard guard;
    if (!findPage || findPage->DoModal() != IDOK) return 0;
    // Built afresh for each confirmed page, so no choice of the last search lingers; a cancel
    // returns before the criteria model is touched.
    PageCriteria c;
    c.count = modParam<long>(findPage->GetCountValue(), ConditionFromComparisonChoice(findPage->GetCountCompareMode()));
    c.seedItems = modParam<long>(findPage->GetSeedCountValue(),
                                 ConditionFromComparisonChoice(findPage->GetSeedCountCompareMode()));
    SetFindBoolCondition(&c.flag, findPage->GetFlagChoice());
    SeedKindCriterion(&c.seedKind, 0);
    return StoreCriteria(criteria, c, static_cast<Model*>(nullptr)) ? 1 : 0;
}

template <class Traits>
void nrPointPatternList<Traits>::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    RunFind<Model>(list, criteria, includeSuppressed, includeUnsuppressed, nrKeepEveryMatch());
}

template <class Traits> void nrPointPatternList<Traits>::SetUpColumns(CListCtrl* list) {
    const int titles[6] = {2711, 2986, 2987, CountTitle<Model>(), 2925, 2712};
    InsertTitleColumns(list, titles, 6);
}

template <class Traits>
void nrPointPatternList<Traits>::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    long count = 0;
    bool flag = false;
    modKvPattern* p = RowValues(model, &count, &flag, static_cast<Model*>(nullptr));
    if (!p || !ActiveHostDocument()) return;
    nrResourceGuard guard;
    CString texts[6];
    texts[0] = model->GetName();
    texts[1] = SeedKindText(p->GetSeedType().value);
    texts[2] = CountText(p->GetSeedCount());
    texts[3] = CountText(count);
    texts[4] = YesNoListText(flag);
    // The status is worked out for new and refreshed rows; other modes pass an empty text.
    texts[5] = mode == kRowNew || mode == kRowRefreshed ? StatusText(model, mode) : CString();
    InsertRow(list, texts, 6, row, mode);
}

// The template's bodies live in this source, so another traits type needs its own instantiation
// here before a list can link with it.
template class nrPointPatternList<nrSketchPatternTraits>;
template class nrPointPatternList<nrTablePatternTraits>;
