/*
 * Creates the body mirror adapter, which the base class deletes in its destructor.
 */
#include "model/modMirrorSolid.h"

#include "adapters/modKvMirrorSolid.h"

modMirrorSolid::modMirrorSolid(IFeature* hostFeature, IKvModelDoc* document)
    : modFeature(hostFeature, document) {
    adapter = new modKvMirrorSolid(this);
}
