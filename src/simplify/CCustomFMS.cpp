/*
 * Chooses the part a collection works on and tests whether a host feature can be collected, which
 * takes a zero status and an obtainable definition.
 */
#include "simplify/CCustomFMS.h"

#include "addin/nrqoxApp.h"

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
