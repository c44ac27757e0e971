/*
 * Creates the circular pattern adapter once the base holds the host feature and document.
 */
#include "model/modCircularPattern.h"

#include "adapters/modKvCircularPattern.h"

modCircularPattern::modCircularPattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvCircularPattern(this);
}
