/*
 * Hands the host objects to modFeature, then creates the table pattern adapter.
 */
#include "model/modTablePattern.h"

#include "adapters/modKvTablePattern.h"

modTablePattern::modTablePattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvTablePattern(this);
}
