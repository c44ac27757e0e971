/*
 * Passes the host objects to modFeature, then creates the rib adapter.
 */
#include "model/modRib.h"

#include "adapters/modKvRib.h"

modRib::modRib(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvRib(this);
}
