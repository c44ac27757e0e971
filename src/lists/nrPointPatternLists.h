// The search lists of the point-driven patterns: nrSketchPatternList (sketch-driven,
// "SketchPattern") and nrTablePatternList (table-driven, "TablePattern"). They find
// by the pattern's count, its number of seed items, a flag and the seed kind, and
// suppress; they have no replacement and never modify. The two differ only in the
// model, the adapter's parameters, the find page and one column title, so both are
// one design over their type (nrPointPatternList).
#pragma once

#include "lists/nrFeatureList.h"

class CKvUiFindSketchPattern;
class CKvUiFindTablePattern;
class modSketchPattern;
class modTablePattern;

// Sketch-driven: every parameter the list writes without a condition (any pattern).
void ResetSketchPatternParameters(modFeature* model);
// Table-driven: as the sketch-driven reset, but a pattern count above 0 asked for.
void ResetTablePatternParameters(modFeature* model);

template <class Traits> class nrPointPatternList : public nrFeatureList {
public:
    using Page = typename Traits::Page;
    using Model = typename Traits::Model;

    nrPointPatternList();
    ~nrPointPatternList() override;

    int ReadModifyPage(int, nrFeatureList*) override { return 0; }
    int ReadFindPage(int flag) override;
    void ModifySelected(CListCtrl*) override {}
    void ModifyAll(CListCtrl*) override {}
    void SetUpColumns(CListCtrl* list) override;
    void ShowFeatureRow(CListCtrl* list, modFeature* model, int row, int mode) override;
    void Find(CListCtrl* list, bool includeSuppressed, bool includeUnsuppressed) override;
    void GetClassName(CString& name) override { name = Traits::ClassName(); }

    // The page's seed-kind choice as a criterion (only with flag 0 and a page).
    void SeedKindCriterion(modParam<long>* parameter, int flag);

    modFeature* criteria = nullptr;
    Page* findPage = nullptr;
};

struct nrSketchPatternTraits {
    using Page = CKvUiFindSketchPattern;
    using Model = modSketchPattern;
    static const wchar_t* ClassName() { return L"nrSketchPatternList"; }
};

struct nrTablePatternTraits {
    using Page = CKvUiFindTablePattern;
    using Model = modTablePattern;
    static const wchar_t* ClassName() { return L"nrTablePatternList"; }
};

class nrSketchPatternList : public nrPointPatternList<nrSketchPatternTraits> {};
class nrTablePatternList : public nrPointPatternList<nrTablePatternTraits> {};
