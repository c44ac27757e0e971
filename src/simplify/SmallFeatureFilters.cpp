/*
 * Finds small features by comparing their own dimensions with a limit. RunFilter collects the
 * models of one class through CCustomFMS; TestModels then works out each limit as the factor times
 * the feature's reference size and hands it, with the model's adapter, to the test for that type.
 * The test answers with a Verdict: kept models stay in the array and get a record from the type's
 * builder, the others are deleted. The reference sizes come from the part's size map, which has to
 * exist while a filter runs.
 */
#include "simplify/SmallFeatureFilters.h"

#include "adapters/modKvAdapterOf.h"
#include "adapters/modKvChamfer.h"
#include "adapters/modKvExtrude.h"
#include "adapters/modKvFillet.h"
#include "adapters/modKvHole.h"
#include "adapters/modKvVariableFillet.h"
#include "adapters/modKvWzdHole.h"
#include "model/TextLookup.h"
#include "simplify/AutoPartSimplification.h"
#include "simplify/CCustomFMS.h"
#include "ui/sheet/ReportProgress.h"

namespace {

// What a type's test decided: keep with a value and its caption, or reject.
struct Verdict {
    bool keep = false;
    double value = 0.0;
    // String resource number, loaded only for a kept model.
    int caption = 0;
};

Verdict Keep(double value, int caption) {
    return Verdict{true, value, caption};
}

// Inclusive: with a limit of 2.0 a size of 2.0 is kept. A size that is not a number fails here and
// in Below.
bool NotAbove(double value, double limit) {
    return value <= limit + kSimplifyTolerance;
}

// Strict: with a limit of 2.0 a size of 2.0 is refused, since it has to lie under the limit by
// more than the tolerance. The tests that search lists of values use this one; single sizes go
// through NotAbove.
bool Below(double value, double limit) {
    return value + kSimplifyTolerance < limit;
}

using Builder = void (*)(const CString&, double, double, modFeature*, nrAPSFeatureArray*);

// Tests every model of the array in order: kept models get their record, rejected
// ones are deleted and leave the array. A model whose sizes the host failed to give
// is rejected: a size never read must not make a feature look small.
template <class Adapter, class Test>
void TestModels(double factor, nrModelArray* models, nrAPSFeatureArray* records, Builder build, Test test) {
    // Without an array CollectAll deletes each model as it comes, so there is nothing left to
    // test.
    if (!models) return;
    for (int i = 0; i < models->GetSize();) {
        modFeature* model = models->GetAt(i);
        Adapter* adapter = AdapterOf<Adapter>(model);
        // A feature with no stored volume has the reference size 0.0, hence the limit 0.0, and a
        // size above the tolerance is then rejected.
        const double limit = factor * GetFeatureReferenceSize(model ? model->GetHostFeature() : nullptr);
        const Verdict verdict = adapter && !adapter->SizeReadFailed() ? test(*adapter, limit) : Verdict{};
        if (verdict.keep) {
            build(LoadResString(verdict.caption), verdict.value, limit, model, records);
            ++i;
            continue;
        }
        delete model;
        // The next model moves into slot i, so the index stays where it is.
        models->RemoveAt(i);
    }
}

template <class Model, class Adapter, class Test>
int RunFilter(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part, Builder build,
              Test test) {
    ReportProgress(kProgressBeginFind, -1);
    const int result = CCustomFMS<Model>().CollectAll(models, part);
    if (result == 0) TestModels<Adapter>(factor, models, records, build, test);
    ReportProgress(kProgressSetTotal, 0);
    return result;
}

} // namespace

int FilterSmallHoles(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part) {
    return RunFilter<modHole, modKvHole>(factor, models, records, part, BuildHoleAPSFeature,
                                         [](modKvHole& hole, double limit) {
                                             const double d = hole.GetDiameter().value;
                                             return NotAbove(d, limit) ? Keep(d, 2724) : Verdict{};
                                         });
}

int FilterSmallWizardHoles(double factor, nrModelArray* models, nrAPSFeatureArray* records,
                           nrqoxPartDoc* part) {
    return RunFilter<modWzdHole, modKvWzdHole>(factor, models, records, part, BuildWizardHoleAPSFeature,
                                               [](modKvWzdHole& hole, double limit) {
                                                   // -1.0: the type has no main diameter to read.
                                                   const double d = hole.GetMainDiameter();
                                                   // Has to come before the comparison, where -1.0
                                                   // would pass as a very small diameter.
                                                   if (d < 0.0) return Verdict{};
                                                   return NotAbove(d, limit) ? Keep(d, 2724) : Verdict{};
                                               });
}

int FilterSmallFillets(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part) {
    return RunFilter<modFillet, modKvFillet>(
        factor, models, records, part, BuildFilletAPSFeature, [](modKvFillet& fillet, double limit) {
            const int kind = fillet.GetFilletType().value;
            // These kinds are rejected before a radius is read, however small it may be.
            if (kind == 3 || (kind == 2 && fillet.GetParam12().value > 0)) return Verdict{};
            if (!fillet.GetMultiRadius().value) {
                const double r = fillet.GetRadius().value;
                return NotAbove(r, limit) ? Keep(r, 3017) : Verdict{};
            }
            const int n = fillet.GetRadiusCount().value;
            const int held = fillet.GetRadiusList().value.GetSize();
            // Bounded by the stated count and by the list's real length, so a count larger than
            // the list does not read past its end.
            for (int i = 0; i < n && i < held; ++i) {
                const double r = fillet.GetRadiusAt(i).value;
                // The first radius below the limit decides, and it need not be the smallest: with
                // a limit of 2.0 and radii 3.0, 1.5 and 1.0 the record shows 1.5.
                if (Below(r, limit)) return Keep(r, 3017);
            }
            return Verdict{};
        });
}

int FilterSmallVariableFillets(double factor, nrModelArray* models, nrAPSFeatureArray* records,
                               nrqoxPartDoc* part) {
    return RunFilter<modVariableFillet, modKvVariableFillet>(
        factor, models, records, part, BuildVariableFilletAPSFeature,
        [](modKvVariableFillet& fillet, double limit) {
            const int n = fillet.GetParam1().value;
            for (int i = 0; i < n; ++i) {
                // Each list is bounded by its own count. An index past the end of the first list
                // is passed over, and the second list is not asked for it either.
                if (i >= fillet.GetParam4Count()) continue;
                const double s = fillet.GetParam4At(i).value;
                if (Below(s, limit)) return Keep(s, 3004);
                if (i < fillet.GetParam5Count()) {
                    const double e = fillet.GetParam5At(i).value;
                    if (Below(e, limit)) return Keep(e, 3004);
                }
            }
            // Reached only when no entry above was below the limit. A hit here carries caption
            // 3007 instead of 3004, so the record tells which list the value came from.
            const long m = fillet.GetValueCount().value;
            for (long j = 0; j < m && j < fillet.GetValueListSize(); ++j) {
                const double v = fillet.GetValueAt(int(j)).value;
                if (Below(v, limit)) return Keep(v, 3007);
            }
            return Verdict{};
        });
}

namespace {

Verdict TestChamfer(modKvChamfer& chamfer, double limit) {
    switch (chamfer.GetChamferType().value) {
    case 1:
    case 18: {
        const double d1 = chamfer.GetDistance1().value;
        return NotAbove(d1, limit) ? Keep(d1, 3018) : Verdict{};
    }
    case 2: {
        const double d1 = chamfer.GetDistance1().value, d2 = chamfer.GetDistance2().value;
        // One distance within the limit is enough, and the smaller one is recorded. With a limit
        // of 1.0, distances 0.8 and 5.0 keep 0.8 under caption 3008; equal distances take caption
        // 3009.
        if (!NotAbove(d1, limit) && !NotAbove(d2, limit)) return Verdict{};
        return d2 > d1 ? Keep(d1, 3008) : Keep(d2, 3009);
    }
    case 3: {
        const double x1 = chamfer.GetVertexDistance1().value, x2 = chamfer.GetVertexDistance2().value,
                     x3 = chamfer.GetVertexDistance3().value;
        if (!NotAbove(x1, limit) && !NotAbove(x2, limit) && !NotAbove(x3, limit)) return Verdict{};
        // Picks the smallest of the three in two steps. With 3.0, 2.0, 1.0 and a limit of 1.5, the
        // first step holds 2.0 under 3009, then the third distance replaces it with 1.0 under
        // 3010. The test above has made sure that the smallest is within the limit.
        Verdict kept = x2 > x1 ? Keep(x1, 3008) : Keep(x2, 3009);
        if (x3 < kept.value) kept = Keep(x3, 3010);
        return kept;
    }
    case 19: {
        const double x1 = chamfer.GetVertexDistance1().value;
        return NotAbove(x1, limit) ? Keep(x1, 3008) : Verdict{};
    }
    // A chamfer type without a test is rejected, so its model is deleted.
    default:
        return Verdict{};
    }
}

} // namespace

int FilterSmallChamfers(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part) {
    return RunFilter<modChamfer, modKvChamfer>(factor, models, records, part, BuildChamferAPSFeature,
                                               TestChamfer);
}

// Does not use RunFilter because four model classes share one adapter and one test: the four
// collections append to the same array, which is then tested once.
int FilterSmallExtrudes(double factor, int extrusionFlag, nrModelArray* models, nrAPSFeatureArray* records,
                        nrqoxPartDoc* part) {
    int result = 0;
    ReportProgress(kProgressBeginFind, -1);
    CCustomFMS<modBossExtrude>().CollectAll(models, part);
    ReportProgress(kProgressBeginFind, -1);
    CCustomFMS<modBossThin>().CollectAll(models, part);
    ReportProgress(kProgressBeginFind, -1);
    CCustomFMS<modCutExtrude>().CollectAll(models, part);
    ReportProgress(kProgressBeginFind, -1);
    // This result can stand for all four collections: they get the same part argument, and
    // CollectAll fails only for want of a part.
    result = CCustomFMS<modCutThin>().CollectAll(models, part);
    if (result == 0)
        TestModels<modKvExtrude>(
            factor, models, records, BuildExtrudeAPSFeature, [extrusionFlag](modKvExtrude& e, double limit) {
                // Kept without a test; its record shows the first direction's depth.
                if (extrusionFlag == 1 && e.GetParam34().value) return Keep(e.GetDepth(true).value, 3011);
                // With two directions both end conditions must be 0, and the sum of the depths is
                // compared. Depths of 1.0 and 1.5 make 2.5, which a limit of 2.0 rejects although
                // each depth alone is under it.
                if (e.GetSecondDirection().value) {
                    if (e.GetEndCondition(true).value != 0 || e.GetEndCondition(false).value != 0)
                        return Verdict{};
                    const double t = e.GetDepth(true).value + e.GetDepth(false).value;
                    return NotAbove(t, limit) ? Keep(t, 3012) : Verdict{};
                }
                const int end = e.GetEndCondition(true).value;
                // A single direction admits end condition 6 besides 0; for other values the depth
                // is not considered.
                if (end != 0 && end != 6) return Verdict{};
                const double d = e.GetDepth(true).value;
                return NotAbove(d, limit) ? Keep(d, 3011) : Verdict{};
            });
    ReportProgress(kProgressSetTotal, 0);
    return result;
}
