#include "addin/nrqoxKvAssemblyDoc.h"

#include "addin/nrResourceGuard.h"

int nrqoxKvAssemblyDoc::SelectEntity(BYTE flag, IDispatch* object) {
    if (!m_document || !object) return 0;
    nrResourceGuard guard;
    nrOriginalResources resources;
    VARIANT_BOOL done = 0;
    if (flag == 1) {
        IFeature* feature = nullptr;
        if (FAILED(object->QueryInterface(IID_IFeature, reinterpret_cast<void**>(&feature))) || !feature)
            return 0;
        if (FAILED(feature->Select(1, 0, &done))) done = 0;
        feature->Release();
    } else {
        IKvEntity* entity = nullptr;
        if (FAILED(object->QueryInterface(IID_IKvEntity, reinterpret_cast<void**>(&entity))) || !entity)
            return 0;
        if (FAILED(entity->SelectEntity(0, &done))) done = 0;
        entity->Release();
    }
    return done;
}
