// A stand-in for the recognisers of the simplified geometry, for tests of the layers
// that cache their answers.
//
// Its state lives here; SimplifyCurve and SimplifySurface are defined in SimGeomSeam.h,
// which exactly one source file of a test executable includes. The executable's own
// definitions then satisfy the references, so the linker never takes the library's.
//
// Without a script nothing is recognised (code 0, no object). A script answers the
// code and, when asked to build, the object it makes.
#pragma once

#include <functional>

#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "simgeom/CSimGeomCurve.h"
#include "simgeom/CSimGeomSurface.h"
#include "simgeom/SimGeomTolerance.h"

class SimGeomDouble {
public:
    using CurveScript = std::function<int(const MILEdge& edge, CSimGeomCurve** out)>;
    using SurfaceScript = std::function<int(const MILFace& face, CSimGeomSurface** out)>;

    static SimGeomDouble& Instance() {
        static SimGeomDouble instance;
        return instance;
    }
    void Reset() { *this = SimGeomDouble(); }

    CurveScript curve;
    SurfaceScript surface;
    int curveCalls = 0;
    int surfaceCalls = 0;
    // The linear tolerance in force at the last call.
    double toleranceSeen = 0.0;
};
