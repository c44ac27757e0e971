// The recognisers answered by SimGeomDouble. Include from exactly one source file of
// a test executable (see SimGeomDouble.h).
#pragma once

#include "simgeom/SimplifyCurve.h"
#include "simgeom/SimplifySurface.h"
#include "support/SimGeomDouble.h"

// Each recogniser counts the call and records the tolerance before it looks for a script, so
// unscripted calls count too. A script is always given a place for its object, but the caller
// receives that object only when build is exactly 1; otherwise it is deleted here and just the
// code goes back.
int SimplifyCurve(const MILEdge& edge, unsigned char build, CSimGeomCurve** out) {
    SimGeomDouble& d = SimGeomDouble::Instance();
    ++d.curveCalls;
    d.toleranceSeen = SimGeomLinearTolerance;
    *out = nullptr;
    if (!d.curve) return 0;
    CSimGeomCurve* made = nullptr;
    const int code = d.curve(edge, &made);
    if (build == 1)
        *out = made;
    else
        delete made;
    return code;
}

int SimplifySurface(const MILFace& face, unsigned char build, CSimGeomSurface** out) {
    SimGeomDouble& d = SimGeomDouble::Instance();
    ++d.surfaceCalls;
    d.toleranceSeen = SimGeomLinearTolerance;
    *out = nullptr;
    if (!d.surface) return 0;
    CSimGeomSurface* made = nullptr;
    const int code = d.surface(face, &made);
    if (build == 1)
        *out = made;
    else
        delete made;
    return code;
}
