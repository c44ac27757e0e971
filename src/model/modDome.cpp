/*
 * Gives a dome model the adapter that its inherited operations forward to.
 */
#include "model/modDome.h"

#include "adapters/modKvDome.h"

modDome::modDome(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvDome(this);
}
