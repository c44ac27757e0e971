/*
 * Passes the host objects to modFeature, then creates the shell adapter.
 */
#include "model/modShell.h"

#include "adapters/modKvShell.h"

modShell::modShell(IFeature* hostFeature, IKvModelDoc* document) : modFeature(hostFeature, document) {
    adapter = new modKvShell(this);
}
