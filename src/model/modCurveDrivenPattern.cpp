/*
 * Creates the curve-driven pattern adapter, which the base class deletes in its destructor.
 */
#include "model/modCurveDrivenPattern.h"

#include "adapters/modKvCurveDrivenPattern.h"

modCurveDrivenPattern::modCurveDrivenPattern(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvCurveDrivenPattern(this);
}
