/*
 * Creates the simple hole adapter, which the base class later deletes.
 */
#include "model/modHole.h"

#include "adapters/modKvHole.h"

modHole::modHole(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvHole(this);
}
