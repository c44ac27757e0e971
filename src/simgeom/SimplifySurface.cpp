/*
 * Asks the recognisers one after another about a host face and turns the first yes into a code
 * and, on request, a surface object. They all read one sampler built for the face. They also share
 * one set of output variables, so an accepting recogniser must write each output it is passed, as
 * a rejected one may have left values there.
 */
#include "simgeom/SimplifySurface.h"

#include "simgeom/SimGeomRecognisers.h"
#include "simgeom/SimGeomSampler.h"

int SimplifySurface(const MILFace& face, unsigned char build, CSimGeomSurface** out) {
    *out = nullptr;
    MILPosition root;
    MILVector radiusVector;
    MILUnitVector direction;
    // These are the sine and cosine terms for a cone and the two radii for a torus; a sphere uses
    // only the first, as its radius.
    double first = 0.0, second = 0.0;
    bool sense = false;
    int code = SIMGEOM_SURFACE_NONE;
    CSimGeomSurface* made = nullptr;
    const SimGeomSampler surface(face);
    if (RecognisePlaneOn(surface, root, direction)) {
        code = SIMGEOM_SURFACE_PLANE;
        if (build == 1) made = new CSimGeomPlanarSurface(root, direction);
    } else if (RecogniseConeOn(surface, root, radiusVector, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_CONE;
        if (build == 1)
            made = new CSimGeomConicalSurface(root, radiusVector, direction, first, second, sense);
    } else if (RecogniseCylinderOn(surface, root, radiusVector, direction, sense)) {
        code = SIMGEOM_SURFACE_CYLINDER;
        if (build == 1) made = new CSimGeomCylindricalSurface(root, radiusVector, direction, sense);
    } else if (RecogniseTorusOn(surface, root, direction, first, second, sense)) {
        code = SIMGEOM_SURFACE_TORUS;
        if (build == 1) made = new CSimGeomToroidalSurface(root, direction, first, second, sense);
    } else if (RecogniseSphereOn(surface, root, first, sense)) {
        code = SIMGEOM_SURFACE_SPHERE;
        if (build == 1) made = new CSimGeomSphericalSurface(root, first, sense);
    }
    *out = made;
    return code;
}
