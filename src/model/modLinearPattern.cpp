/*
 * Creates the linear pattern adapter after the base has referenced the host feature.
 */
#include "model/modLinearPattern.h"

#include "adapters/modKvLinearPattern.h"

modLinearPattern::modLinearPattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvLinearPattern(this);
}
