#include "simplify/CCustomFMS.h"

#include "addin/CKvFeatureWalk.h"
#include "addin/nrResourceGuard.h"
#include "addin/nrqoxApp.h"
#include "ui/sheet/ReportProgress.h"

nrqoxPartDoc* SimplifyPartOrWorkPart(nrqoxPartDoc* part) {
    if (part) return part;
    nrqoxApp* app = GetAddinApp();
    return app ? app->GetWorkPartDoc() : nullptr;
}

bool IsWalkableFeature(IFeature* feature) {
    LONG status = -1;
    if (FAILED(feature->GetStatus(&status)) || status != 0) return false;
    IDispatch* definition = nullptr;
    if (FAILED(feature->GetDefinition(&definition)) || !definition) return false;
    definition->Release();
    return true;
}

IFeature* SimplifyWalkStep(nrqoxPartDoc* part, const wchar_t* typeName, bool first) {
    IKvModelDoc* document = part ? part->GetModelDoc() : nullptr;
    if (!document) return nullptr;
    // Host calls run with the host's resources current.
    nrResourceGuard guard;
    nrResourceGuard::UseOriginalResources();
    IFeature* feature = nullptr;
    if (first) {
        if (FAILED(document->GetFirstFeature(&feature))) feature = nullptr;
    } else if (IFeature* cursor = part->GetWalkCursor()) {
        if (FAILED(cursor->GetNextFeature(&feature))) feature = nullptr;
    }
    while (feature) {
        if (g_runCancelled) {
            feature->Release();
            feature = nullptr;
            break;
        }
        if (FeatureTypeName(feature) == typeName && IsWalkableFeature(feature)) break;
        IFeature* next = nullptr;
        if (FAILED(feature->GetNextFeature(&next))) next = nullptr;
        feature->Release();
        feature = next;
    }
    part->SetWalkCursor(feature);
    nrResourceGuard::UseAddinResources();
    return feature;
}
