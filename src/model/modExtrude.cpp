/*
 * Installs the one adapter that the boss, cut and thin extrusions inherit.
 */
#include "model/modExtrude.h"

#include "adapters/modKvExtrude.h"

modExtrude::modExtrude(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvExtrude(this);
}
