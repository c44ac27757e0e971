/*
 * Builds both sweep models, since modCutSweep inherits this constructor.
 */
#include "model/modSweep.h"

#include "adapters/modKvSweep.h"

modSweep::modSweep(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvSweep(this);
}
