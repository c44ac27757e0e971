/*
 * Hands the host objects to modFeature, then creates the variable fillet adapter.
 */
#include "model/modVariableFillet.h"

#include "adapters/modKvVariableFillet.h"

modVariableFillet::modVariableFillet(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvVariableFillet(this);
}
