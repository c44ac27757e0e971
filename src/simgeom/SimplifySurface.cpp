#include "simgeom/SimplifySurface.h"

// Stand-in until the recognisers land: nothing is recognised.
int SimplifySurface(const MILFace&, unsigned char, CSimGeomSurface** out) {
    *out = nullptr;
    return 0;
}
