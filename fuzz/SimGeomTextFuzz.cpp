// The simplified surface and curve text forms as read back from host attributes.
#include "FuzzSupport.h"

#include "simgeom/CSimGeomCurve.h"
#include "simgeom/CSimGeomSurface.h"

// Hands one text, cut at the input's first zero byte, to each reader in turn, whether or not it
// fits that reader's form. Results are not looked at, so an input fails only by crashing a reader.
// The variables are shared, so a later call can start from values an earlier one left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const char* t = text.c_str();
    MILPosition p;
    MILVector v;
    MILUnitVector u;
    double a = 0.0, b = 0.0;
    bool sense = false;
    ReadSimGeomTypeCode(t);
    ReadSimGeomCurveTypeCode(t);
    CSimGeomPlanarSurface::ReadText(t, p, v);
    CSimGeomConicalSurface::ReadText(t, p, v, a, b, sense);
    CSimGeomToroidalSurface::ReadText(t, p, v, a, b, sense);
    CSimGeomSphericalSurface::ReadText(t, p, a, sense);
    CSimGeomExtrudeSurface::ReadText(t, v, a);
    CSimGeomRevolvedSurface::ReadText(t, p, v);
    CSimGeomLinearCurve::ReadText(t, p, u);
    CSimGeomCircularCurve::ReadText(t, p, u, a);
    CSimGeomEllipticalCurve::ReadText(t, p, v, u, a);
    return 0;
}
