/*
 * Runs the small-feature filters over one part, gathers the host features of the models they keep,
 * and answers the size questions the filters ask meanwhile. Both entry points go through Run,
 * which publishes its part in a file-level pointer. The filters come back here through
 * GetFeatureReferenceSize, which reads that part's size map, so the map is computed before the
 * first filter and cleared only after the last.
 */
#include "simplify/AutoPartSimplification.h"

#include <cmath>

#include "addin/CKvToggleGuard.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "addin/nrqoxPartDoc.h"
#include "model/modFeature.h"
#include "simplify/CCustomFMS.h"
#include "simplify/SmallFeatureFilters.h"
#include "ui/sheet/ReportProgress.h"

namespace {

constexpr int kPreference77 = 77;

// The part whose size map the reference sizes read while a run is on.
nrqoxPartDoc* g_runPart = nullptr;

// Restores the pointer it found rather than null, so a run started inside another leaves the outer
// run's part in place.
struct RunPartScope {
    explicit RunPartScope(nrqoxPartDoc* part) : previous(g_runPart) { g_runPart = part; }
    ~RunPartScope() { g_runPart = previous; }
    nrqoxPartDoc* previous;
};

bool Above0(double factor) {
    return factor > 0.0; // false for a factor that is not a number
}

int Run(double fillet, double chamfer, double hole, double extrusion, int flag, nrqoxPartDoc* given, bool forList,
        int* error, nrHostFeatureArray* features, nrAPSFeatureArray* records) {
    int ignored = 0;
    if (!error) error = &ignored;
    *error = 0;
    nrqoxApp* app = GetAddinApp();
    CKvToggleGuard preference(app ? app->GetHostApp() : nullptr, kPreference77, false);
    // The captions and type texts come from the language library, whoever calls.
    nrResourceGuard resources;
    if (features) features->RemoveAll();
    // One list per filter: a filter tests every model in the array it is given and deletes the
    // ones it rejects, so a shared list would put earlier candidates through a later type's test.
    nrModelArray lists[6];
    nrqoxPartDoc* part = forList ? given : SimplifyPartOrWorkPart(nullptr);
    if (!part) {
        *error = 25;
        return -1;
    }
    part->ComputeBodySizes();
    if (!part->GetFeatureSizeMap()) {
        *error = 19;
        return -1;
    }
    RunPartScope scope(part);
    nrqoxPartDoc* filterPart = forList ? part : nullptr;
    // Asked again before each filter. A cancelled run still reaches the gathering below, so the
    // candidates found so far are handed out.
    auto goOn = [] { return !g_runCancelled; };
    if (Above0(fillet) && goOn()) *error = FilterSmallFillets(fillet, &lists[0], records, filterPart);
    if (Above0(fillet) && goOn()) *error = FilterSmallVariableFillets(fillet, &lists[1], records, filterPart);
    if (Above0(chamfer) && goOn()) *error = FilterSmallChamfers(chamfer, &lists[2], records, filterPart);
    if (Above0(hole) && goOn()) *error = FilterSmallHoles(hole, &lists[3], records, filterPart);
    if (Above0(hole) && goOn()) *error = FilterSmallWizardHoles(hole, &lists[4], records, filterPart);
    // A factor of 0.0 makes every limit 0.0, so the filter then keeps what the flag admits and
    // depths within the tolerance of zero.
    if ((Above0(extrusion) || flag != 0) && goOn())
        *error = FilterSmallExtrudes(extrusion, flag, &lists[5], records, filterPart);
    for (const nrModelArray& list : lists)
        for (int i = 0; i < list.GetSize(); ++i) {
            IFeature* feature = list.GetAt(i)->GetHostFeature();
            if (!feature || !features) continue;
            feature->AddRef();
            features->Add(feature);
        }
    if (!forList) ReportProgress(kProgressEnd, -1);
    part->ClearSizeMaps();
    return features ? features->GetSize() : 0;
}

} // namespace

int RunAutoPartSimplification(double filletFactor, double chamferFactor, double holeFactor,
                              double extrusionFactor, int extrusionFlag, int* error, nrHostFeatureArray* features,
                              nrAPSFeatureArray* records) {
    return Run(filletFactor, chamferFactor, holeFactor, extrusionFactor, extrusionFlag, nullptr, false, error,
               features, records);
}

int RunAutoPartSimplificationForList(double filletFactor, double chamferFactor, double holeFactor,
                                     double extrusionFactor, int extrusionFlag, nrqoxPartDoc* part, int* error,
                                     nrHostFeatureArray* features, nrAPSFeatureArray* records) {
    return Run(filletFactor, chamferFactor, holeFactor, extrusionFactor, extrusionFlag, part, true, error,
               features, records);
}

// The cube root turns a volume into a length that can be compared with radii and depths. A stored
// 1000.0 gives 0.1 x 10.0 = 1.0, so a filter factor of 0.5 sets a limit of 0.5.
double GetFeatureReferenceSize(IFeature* feature) {
    double v = 0.0;
    LookupFeatureSize(feature, &v);
    if (!(v > 0.0)) return 0.0;
    return 0.1 * std::pow(v, 0.3333333333333333);
}

int LookupFeatureSize(IFeature* feature, double* size) {
    nrqoxPartDoc* part = g_runPart ? g_runPart : SimplifyPartOrWorkPart(nullptr);
    if (!feature || !size || !part || !part->GetFeatureSizeMap()) return 0;
    double value = 0.0;
    // A feature the map does not hold leaves *size as the caller set it, which is why
    // GetFeatureReferenceSize starts from 0.0.
    if (part->GetFeatureSizeMap()->Lookup(feature, value)) *size = value;
    return 0;
}

bool IsWithinRange(double value, double low, double high) {
    return low <= value && value <= high;
}

void ReleaseFeatureArray(nrHostFeatureArray* features) {
    if (!features) return;
    // Null slots are passed over. Emptying the array afterwards keeps a second call from releasing
    // the same references again.
    for (int i = 0; i < features->GetSize(); ++i)
        if (IFeature* feature = features->GetAt(i)) feature->Release();
    features->RemoveAll();
}
