/*
 * Passes the host objects to modFeature, then creates the hole adapter.
 */
#include "model/modWzdHole.h"

#include "adapters/modKvWzdHole.h"

modWzdHole::modWzdHole(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvWzdHole(this);
}
