/*
 * Installs the loft adapter, which the cut loft inherits with the constructor.
 */
#include "model/modLoft.h"

#include "adapters/modKvLoft.h"

modLoft::modLoft(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvLoft(this);
}
