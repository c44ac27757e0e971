/*
 * Gives a fillet model the adapter that its inherited operations forward to.
 */
#include "model/modFillet.h"

#include "adapters/modKvFillet.h"

modFillet::modFillet(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvFillet(this);
}
