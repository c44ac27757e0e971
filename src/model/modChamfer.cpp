/*
 * Gives a chamfer model the adapter that its inherited operations forward to.
 */
#include "model/modChamfer.h"

#include "adapters/modKvChamfer.h"

modChamfer::modChamfer(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvChamfer(this);
}
