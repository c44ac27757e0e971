/*
 * Creates the draft adapter after the base has referenced the host feature.
 */
#include "model/modDraft.h"

#include "adapters/modKvDraft.h"

modDraft::modDraft(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvDraft(this);
}
