/*
 * Searches for wizard holes, lists them and modifies them through two property sheets. The page
 * last active on the find sheet steers the rest: it picks the criteria model, the hole kind a Find
 * keeps, the columns and row texts, the one page the modify sheet shows and the way ModifyStep
 * writes a target. Pages 0 to 4 are backed by records, 5 is the legacy page and 6 covers all
 * wizard holes. Sizes are held as dimensions looked up by label, and the labels come from the row
 * of the hole's type. New values stay in the modify pages until the run reads them, so those pages
 * must be filled and confirmed first.
 */
#include "lists/nrHoleWzdList.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvWzdHole.h"
#include "addin/nrResourceGuard.h"
#include "lists/nrListConditions.h"
#include "lists/nrListContext.h"
#include "model/TextLookup.h"
#include "model/modWzdHole.h"
#include "model/nrStrtok.h"
#include "ui/dialogs/CPageAllWzd.h"
#include "ui/dialogs/CPageInfoKinds.h"
#include "ui/dialogs/CPageLegacy.h"
#include "ui/dialogs/kvUIDialogRules.h"
#include "ui/dialogs/kvUIHoleWzdPage.h"
#include "ui/dialogs/kvUIHoleWzdSheet.h"
#include "ui/dialogs/nrKvLengthUnit.h"
#include "ui/sheet/CCellInfo.h"
#include "ui/sheet/CEditDoubleCell.h"

#include <memory>
#include <vector>

namespace {

// The labels of a type's row (the code token left out).
std::vector<CString> TypeLabels(int typeCode) {
    // The order of the row is kept, because the legacy page pairs label k with its value k.
    std::vector<CString> labels;
    nrStrtok tokens(modKvWzdHole::FindTypeRow(typeCode), L",");
    for (int i = 1; i < tokens.GetCount(); ++i)
        labels.push_back(tokens.GetAt(i));
    return labels;
}

// The kind a page keeps (0 for the legacy and all-holes pages: every kind).
int PageKind(int page) {
    // Page 0 gives kind 1 and page 4 gives kind 5; pages 5 and 6 give 0.
    return page >= 0 && page <= 4 ? page + 1 : 0;
}

// Holes of these types are shown and modified by "Major Diameter" and "Minor Diameter" instead of
// a single hole diameter.
bool IsLegacyTwoDiameterType(int typeCode) {
    return typeCode == 1 || typeCode == 6;
}

template <class Record> CPageInfo* MakeRecord(modFeature* model, int mode) {
    auto* record = new Record();
    record->Build(model, mode);
    return record;
}

// The position of a record is its page number. PageKind, the columns and the row texts all count
// on this order, so a record cannot move without them. The list owns the records and deletes them
// in its destructor.
void MakeRecords(CPageInfo** records, modWzdHole* const* models, int mode) {
    records[0] = MakeRecord<CPageInfoCounterBore>(models[0], mode);
    records[1] = MakeRecord<CPageInfoCounterSink>(models[1], mode);
    records[2] = MakeRecord<CPageInfoHole>(models[2], mode);
    records[3] = MakeRecord<CPageInfoTap>(models[3], mode);
    records[4] = MakeRecord<CPageInfoPTap>(models[4], mode);
}

} // namespace

void ResetWzdHoleParameters(modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    // The model keeps its end condition value and only loses the condition on it.
    h->SetEndCondition(modParam<int>(h->GetEndCondition().value, 0));
    h->SetHoleType(modParam<int>(23, 0));
    const std::vector<CString> labels = TypeLabels(23);
    for (int i = 0; i < static_cast<int>(labels.size()); ++i)
        h->SetDimension(labels.at(i), modParam<double>(0.0, 0));
    // Set after the loop, which would otherwise reset these two if the type's row holds them.
    h->SetDimension(L"Diameter", modParam<double>(0.0, 5));
    h->SetDimension(L"Depth", modParam<double>(0.0, 5));
}

nrHoleWzdList::nrHoleWzdList() {
    nrResourceGuard guard;
    for (modWzdHole*& model : findModels)
        model = new modWzdHole(nullptr, nullptr);
    // A borrowed pointer into findModels, not a model of its own. Model 6 fits PageIndex, which
    // also falls back to 6.
    criteria = findModels[6];
    ResetWzdHoleParameters(criteria);

    MakeRecords(findPageInfos, findModels, 1);
    findLegacyPage = new CPageLegacy();
    findAllPage = new CPageAllWzd();
    findSheet = new kvUIHoleWzdSheet(LoadResString(2795), kRecordCount, findPageInfos, 1, nullptr, 0);
    // The order of these two calls matters: page 5 is later read as the legacy page and page 6 as
    // the page for all holes.
    findSheet->AddPage(findLegacyPage);
    findSheet->AddPage(findAllPage);

    // The modify sheet gets records of its own in mode 2, built on the same models, so filling it
    // does not disturb what the find pages hold.
    MakeRecords(modifyPageInfos, findModels, 2);
    modifyLegacyPage = new CPageLegacy();
    modifyAllPage = new CPageAllWzd();
    modifySheet = new kvUIHoleWzdSheet(LoadResString(2796), kRecordCount, modifyPageInfos, 2, nullptr, 0);
    modifySheet->AddPage(modifyLegacyPage);
    modifySheet->AddPage(modifyAllPage);
    modifySheet->m_mode = 2;
    modifyLegacyPage->m_mode = 2;
    modifyAllPage->m_mode = 2;
    activeCriteria = criteria;
    activeReplacement = replacement;
}

nrHoleWzdList::~nrHoleWzdList() {
    // criteria points at one of findModels, which are deleted below, so the borrowed pointers are
    // cleared before anything goes. The sheets are then deleted ahead of the records and pages
    // they were given.
    criteria = replacement = nullptr;
    activeCriteria = activeReplacement = nullptr;
    delete findSheet;
    findSheet = nullptr;
    delete modifySheet;
    modifySheet = nullptr;
    for (modWzdHole*& model : findModels) {
        delete model;
        model = nullptr;
    }
    for (CPageInfo** records : {findPageInfos, modifyPageInfos})
        for (int i = 0; i < kRecordCount; ++i) {
            delete records[i];
            records[i] = nullptr;
        }
    delete findLegacyPage;
    findLegacyPage = nullptr;
    delete modifyLegacyPage;
    modifyLegacyPage = nullptr;
    delete findAllPage;
    findAllPage = nullptr;
    delete modifyAllPage;
    modifyAllPage = nullptr;
}

// The result is usable as an index into findModels: without a sheet, or with an active page out of
// range such as -1, it is 6, the page that accepts every kind.
int nrHoleWzdList::PageIndex() const {
    const int page = findSheet ? findSheet->m_activePage : 6;
    return page >= 0 && page < kPageCount ? page : 6;
}

// Pages 0 and 1, the two with the full eight columns, go by a name of their own.
void nrHoleWzdList::GetClassName(CString& name) {
    const int page = PageIndex();
    name = page == 0 || page == 1 ? L"nrHoleWzdListCBCS" : L"nrHoleWzdList";
}

int nrHoleWzdList::ReadFindPage(int) {
    nrResourceGuard guard;
    if (findSheet->DoModal() != IDOK) return 0;
    // Read after the dialog closed, since the user chooses the page inside it; criteria moves to
    // that page's model only on OK.
    const int page = PageIndex();
    criteria = findModels[page];
    if (page < kRecordCount) {
        findPageInfos[page]->ReadCriteria(criteria, page);
        DropUneditableCriteria(findPageInfos[page], criteria);
    } else if (page == 5) {
        ReadLegacyFindPage(criteria);
    } else {
        ReadAllWizardFindPage(criteria);
    }
    return 1;
}

// Takes the condition off each dimension whose cell the user could not edit, so that a leftover
// value there does not narrow the search. The value itself stays.
void nrHoleWzdList::DropUneditableCriteria(CPageInfo* record, modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h || !record) return;
    // Must come first: the loop goes by m_editable, which has to fit the choices just confirmed.
    record->UpdateRowStates();
    for (int r = 0; r < record->m_rowCount; ++r)
        for (int c = 0; record->m_rows[r] && c < record->m_rows[r]->m_cellCount; ++c) {
            // Cells of other classes give null here and are passed over, as are edit cells without
            // a name, which have no dimension to look up.
            auto* cell = dynamic_cast<CEditDoubleCell*>(record->GetCell(r, c));
            if (!cell || cell->m_editable || cell->m_name.IsEmpty()) continue;
            if (modParam<double>* dimension = h->GetDimension(cell->m_name))
                h->SetDimension(cell->m_name, modParam<double>(dimension->value, 0));
        }
}

void nrHoleWzdList::ReadLegacyFindPage(modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    const CPageLegacy& page = *findLegacyPage;
    const int e = page.m_endCondition - 1;
    h->SetEndCondition(modParam<int>(e, e == -1 ? 0 : 3));
    const int type = CPageLegacy::HoleTypeFromIndex(page.m_holeTypeIndex);
    // Unlike the page for all holes, this one asks for the hole type itself, hence condition 3.
    h->SetHoleType(modParam<int>(type, 3));
    const std::vector<CString> labels = TypeLabels(type);
    // Stops at the shorter of the two: a type with three labels reads values 0 to 2 and ignores
    // the rest.
    for (int k = 0; k < static_cast<int>(labels.size()) && k < CPageLegacy::kValueCount; ++k)
        h->SetDimension(labels.at(k), modParam<double>(page.m_values[k], ConditionFromComparisonChoice(
                                                                             page.m_list.GetCompareMode(k))));
}

void nrHoleWzdList::ReadAllWizardFindPage(modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    const CPageAllWzd& page = *findAllPage;
    const int e = page.m_endCondition - 1;
    h->SetEndCondition(modParam<int>(e, e == -1 ? 0 : 3));
    // The type only supplies a set of labels here, the "Thru" ones for end condition 1. Its
    // condition of 0 keeps it from limiting the matches.
    const int type = e == 1 ? 28 : 23;
    h->SetHoleType(modParam<int>(type, 0));
    const modParam<double> diameter(page.m_diameter,
                                    ConditionFromComparisonChoice(page.m_diameterCompareMode));
    const modParam<double> depth(page.m_depth, ConditionFromComparisonChoice(page.m_depthCompareMode));
    nrStrtok tokens(modKvWzdHole::FindTypeRow(type), L",");
    // Clears the conditions on the row's labels before the two sizes are set; in the opposite
    // order it could wipe them out.
    for (int i = 0; i < tokens.GetCount(); ++i)
        h->SetDimension(tokens.GetAt(i), modParam<double>(0.0, 0));
    // Every choice but end condition 1 uses the plain labels, also "any", where e is -1.
    h->SetDimension(e == 1 ? L"Thru Hole Dia." : L"Hole Dia.", diameter);
    h->SetDimension(e == 1 ? L"Thru Hole Depth" : L"Hole Depth", depth);
}

int nrHoleWzdList::CountBlindItems() {
    int n = 0;
    for (int i = 0; i < actOn.GetSize(); ++i)
        if (modKvWzdHole* h = AdapterOf<modKvWzdHole>(actOn.GetAt(i)); h && h->GetEndCondition().value == 0) ++n;
    return n;
}

// End conditions 1 and 2 both count as through here: items with 0, 1, 2 and 5 give 2.
int nrHoleWzdList::CountNotThroughItems() {
    int n = 0;
    for (int i = 0; i < actOn.GetSize(); ++i)
        if (modKvWzdHole* h = AdapterOf<modKvWzdHole>(actOn.GetAt(i))) {
            const int e = h->GetEndCondition().value;
            if (e != 1 && e != 2) ++n;
        }
    return n;
}

// Shows the modify sheet with the single page that matches the last Find. Nothing is copied into a
// replacement model: on OK the values remain in the page, where ModifyStep picks them up for each
// target.
int nrHoleWzdList::ReadModifyPage(int, nrFeatureList* list) {
    nrResourceGuard guard;
    auto* self = dynamic_cast<nrHoleWzdList*>(list);
    if (!self) self = this;
    // One blind item is enough, unlike in nrHoleList, which tells all from some.
    const bool blind = CountBlindItems() > 0;
    const bool notThrough = CountNotThroughItems() > 0;
    const int n = actOn.GetSize();
    modFeature* first = n > 0 ? actOn.GetAt(0) : nullptr;
    const bool several = n > 1;
    kvUIHoleWzdSheet* sheet = self->modifySheet;
    // The sheet still holds the pages of its last showing. Removing index 0 until none is left
    // works because the others move down; the page objects themselves survive for the next
    // AddPage.
    while (sheet->GetPageCount() > 0)
        sheet->RemovePage(0);
    const int page = PageIndex();
    CPropertyPage* shown = nullptr;
    if (page < kRecordCount) {
        shown = sheet->m_pages[page];
        if (first) self->modifyPageInfos[page]->FillFromFeature(first, several, blind, notThrough);
    } else if (page == 5) {
        shown = self->modifyLegacyPage;
        // The type searched for decides which labels the page's values belong to, so
        // ApplyLegacyModifyPage has to see the same type as the Find.
        self->modifyLegacyPage->m_holeTypeIndex = self->findLegacyPage->m_holeTypeIndex;
        if (first) self->modifyLegacyPage->FillFromFeature(first, several, blind);
    } else {
        shown = self->modifyAllPage;
        if (first) self->modifyAllPage->FillFromFeature(first, several, blind);
    }
    sheet->AddPage(shown);
    return sheet->DoModal() == IDOK ? 1 : 0;
}

void nrHoleWzdList::ApplyLegacyModifyPage(modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    const CPageLegacy& page = *modifyLegacyPage;
    const int e = h->GetEndCondition().value;
    const std::vector<CString> labels = TypeLabels(CPageLegacy::HoleTypeFromIndex(page.m_holeTypeIndex));
    for (int k = 0; k < static_cast<int>(labels.size()) && k < CPageLegacy::kValueCount; ++k) {
        // Only a blind hole has a depth to write; the other labels do not depend on the end
        // condition.
        if (labels.at(k) == L"Depth" && e != 0) continue;
        // A value not given goes in with 7, which keeps the hole's own dimension.
        h->SetDimension(labels.at(k), modParam<double>(page.m_values[k], page.m_valueGiven[k] ? 3 : 7));
    }
}

void nrHoleWzdList::ApplyAllWizardModifyPage(modFeature* model) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    const CPageAllWzd& page = *modifyAllPage;
    const int e = h->GetEndCondition().value;
    const modParam<double> diameter(page.m_diameter, page.m_diameterChanged ? 3 : 7);
    const modParam<double> depth(page.m_depth, page.m_depthChanged ? 3 : 7);
    // The depth is written for blind holes alone; end condition 1 takes the "Thru" label, and the
    // remaining ones get just the diameter.
    if (e == 1) {
        h->SetDimension(L"Thru Hole Dia.", diameter);
    } else {
        h->SetDimension(L"Hole Dia.", diameter);
        if (e == 0) h->SetDimension(L"Hole Depth", depth);
    }
    if (!IsLegacyTwoDiameterType(h->GetHoleType().value)) return;
    // "Hole Dia." reaches neither diameter: the new one replaces those that met the
    // find criterion.
    const modParam<double> criterion(findAllPage->m_diameter,
                                     ConditionFromComparisonChoice(findAllPage->m_diameterCompareMode));
    // Each diameter is tested by itself. If the criterion fits 5.0 but not 8.0, a hole with major
    // 8.0 and minor 5.0 gets the new value as its minor diameter only. The criterion is read again
    // from the find page, which must still hold the values of the last Find.
    for (const wchar_t* label : {L"Major Diameter", L"Minor Diameter"})
        if (modParam<double>* own = h->GetDimension(label); own && TestConditionDouble(criterion, *own) != 0)
            h->SetDimension(label, diameter);
}

void nrHoleWzdList::ModifyFeatures(CListCtrl* list, bool all) {
    // Taken once and captured by value, so all targets of the run are written by the same page.
    const int page = PageIndex();
    RunModify<modWzdHole>(list, all, [this, page](modFeature* target) { return ModifyStep(target, page); });
}

nrModifyStep nrHoleWzdList::ModifyStep(modFeature* target, int page) {
    // The page's values go into a copy of the target, so dimensions the page does not touch keep
    // the target's values; the copy is then handed over to the step.
    std::unique_ptr<modWzdHole> temporary = TemporaryCopyOf<modWzdHole>(target);
    if (page < kRecordCount)
        modifyPageInfos[page]->ApplyToHoleFeature(temporary.get());
    else if (page == 5)
        ApplyLegacyModifyPage(temporary.get());
    else
        ApplyAllWizardModifyPage(temporary.get());
    return nrModifyStep::WriteTemporary(std::move(temporary));
}

void nrHoleWzdList::Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) {
    // A match is kept only when it is of the kind of the page the Find sheet was confirmed on.
    const int kind = PageKind(PageIndex());
    // A match without an adapter is kept only for kind 0. Page 0, for example, keeps kind 1 and
    // refuses the rest, even if they meet the criteria.
    RunFind<modWzdHole>(list, criteria, includeSuppressed, includeUnsuppressed, [kind](modFeature* match) {
        modKvWzdHole* h = AdapterOf<modKvWzdHole>(match);
        return kind == 0 || (h && h->GetHoleKind() == kind);
    });
}

void nrHoleWzdList::SetUpColumns(CListCtrl* list) {
    nrResourceGuard guard;
    const int page = PageIndex();
    // Five common columns, then those of the page, then the status: eight for pages 0 and 1, seven
    // for 3 and 4, six for 2, 5 and 6. ShowFeatureRow must add its texts in the same order and
    // number.
    int ids[8] = {2711, 2716, 2725, 2724, 2720};
    int n = 5;
    if (page == 0) {
        ids[n++] = 2727;
        ids[n++] = 2728;
    } else if (page == 1) {
        ids[n++] = 2729;
        ids[n++] = 2730;
    } else if (page == 3 || page == 4) {
        ids[n++] = 2731;
    }
    ids[n++] = 2712;
    CString titles[8];
    for (int i = 0; i < n; ++i)
        titles[i] = LoadResString(ids[i]);
    InsertColumns(list, titles, n);
}

void nrHoleWzdList::ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) {
    modKvWzdHole* h = AdapterOf<modKvWzdHole>(model);
    if (!h) return;
    nrResourceGuard guard;
    IKvModelDoc* document = ActiveHostDocument();
    nrKvLengthUnit length(document);
    nrKvAngleUnit angle(document);
    const CString none = LoadResString(2740);
    const int page = PageIndex();
    const int e = h->GetEndCondition().value;
    const int type = h->GetHoleType().value;
    const bool through = e == 1;
    const bool tap = page == 3 || page == 4;
    // A label the hole's type lacks shows "-".
    auto lengthOf = [&](const wchar_t* label) {
        modParam<double>* d = h->GetDimension(label);
        return d ? length.ValueToText(d->value, true, false) : none;
    };
    auto angleOf = [&](const wchar_t* label) {
        modParam<double>* d = h->GetDimension(label);
        return d ? angle.ValueToText(d->value, true, false) : none;
    };
    // The first table goes by hole kind, the second by page. Page 6 mixes kinds, so each row there
    // takes its text from its own type: kind 1 gives 2758, the text that page 0 shows for all its
    // rows, and kind 0 gives 2762, the one of page 5.
    static const int kKindTexts[6] = {2762, 2758, 2759, 2760, 2761, 2763};
    static const int kPageKindTexts[6] = {2758, 2759, 2760, 2761, 2763, 2762};

    CString texts[8];
    int n = 0;
    texts[n++] = model->GetName();
    texts[n++] =
        LoadResString(page == 6 ? kKindTexts[modKvWzdHole::GetHoleKindOf(type)] : kPageKindTexts[page]);
    texts[n++] = e >= 0 && e <= 6 ? LoadResString(2743 + e) : CString();
    // Holes of types 1 and 6 show both diameters, as "major/minor", but only on pages 5 and 6.
    if (tap)
        texts[n++] = lengthOf(through ? L"Thru Tap Drill Dia." : L"Tap Drill Dia.");
    else if (page >= 5 && IsLegacyTwoDiameterType(type))
        texts[n++] = lengthOf(L"Major Diameter") + L"/" + lengthOf(L"Minor Diameter");
    else
        texts[n++] = lengthOf(through ? L"Thru Hole Dia." : L"Hole Dia.");
    if (tap)
        texts[n++] = lengthOf(through ? L"Thru Tap Drill Depth" : L"Tap Drill Depth");
    else
        texts[n++] = lengthOf(through ? L"Thru Hole Depth" : L"Hole Depth");
    if (page == 0) {
        texts[n++] = lengthOf(L"C'Bore Dia.");
        texts[n++] = lengthOf(L"C'Bore Depth");
    } else if (page == 1) {
        texts[n++] = lengthOf(L"C'Sink Dia.");
        // The one angle among the sizes, so it goes through the angle unit and not the length
        // unit.
        texts[n++] = angleOf(L"C'Sink Angle");
    } else if (tap) {
        texts[n++] = lengthOf(L"Thread Depth");
    }
    texts[n++] = StatusText(model, mode);
    InsertRow(list, texts, n, row, mode);
}
