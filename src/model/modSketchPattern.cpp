/*
 * Hands the host objects to modFeature, then creates the sketch pattern adapter.
 */
#include "model/modSketchPattern.h"

#include "adapters/modKvSketchPattern.h"

modSketchPattern::modSketchPattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvSketchPattern(this);
}
