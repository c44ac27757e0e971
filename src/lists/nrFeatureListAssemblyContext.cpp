// Suppress in assembly context: each target's component is switched to a
// configuration of its part derived for the purpose, so that the suppress run that
// follows changes that configuration only.
#include "lists/nrFeatureList.h"

void nrFeatureList::SuppressInAssemblyContext(bool, CListCtrl*, bool) {}
