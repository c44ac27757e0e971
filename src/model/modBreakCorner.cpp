/*
 * Attaches the break corner adapter to which the modFeature base forwards its parameter
 * operations.
 */
#include "model/modBreakCorner.h"

#include "adapters/modKvBreakCorner.h"

modBreakCorner::modBreakCorner(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvBreakCorner(this);
}
