/*
 * Gives a mirror pattern model the adapter its inherited operations forward to.
 */
#include "model/modMirrorPattern.h"

#include "adapters/modKvMirrorPattern.h"

modMirrorPattern::modMirrorPattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvMirrorPattern(this);
}
