/*
 * Builds the fallback model and, when a host feature is given, copies its name.
 */
#include "model/modUnsupportedFeat.h"

#include "adapters/modKvUnsupportedFeat.h"

modUnsupportedFeat::modUnsupportedFeat(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvUnsupportedFeat(this);
    if (!hostFeature) return;
    BSTR hostName = nullptr;
    if (SUCCEEDED(hostFeature->GetName(&hostName))) name = CString(hostName);
    // SysFreeString accepts null, so a failed GetName needs no separate path.
    SysFreeString(hostName);
}
