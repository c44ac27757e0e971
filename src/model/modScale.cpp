/*
 * Passes the host objects to modFeature, then creates the scale adapter.
 */
#include "model/modScale.h"

#include "adapters/modKvScale.h"

modScale::modScale(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvScale(this);
}
