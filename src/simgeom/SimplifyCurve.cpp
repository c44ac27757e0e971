#include "simgeom/SimplifyCurve.h"

// Stand-in until the recogniser lands: nothing is recognised.
int SimplifyCurve(const MILEdge&, unsigned char, CSimGeomCurve** out) {
    *out = nullptr;
    return 0;
}
