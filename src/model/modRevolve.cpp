/*
 * Installs the one adapter that the boss, cut and thin revolutions inherit.
 */
#include "model/modRevolve.h"

#include "adapters/modKvRevolve.h"

modRevolve::modRevolve(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvRevolve(this);
}
