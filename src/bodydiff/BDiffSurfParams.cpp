/*
 * Reads the defining values of a plane, cone, sphere or torus face into a new parameter object,
 * which the caller owns.
 */
#include "bodydiff/BDiffSurfParams.h"

#include "MIL/Common/KMIL/MOD_FACE.h"

BDiffSurfParams* BDiffReadSurfParams(const MOD_FACE& face, int kindClass, bool simplified) {
    // For a simplified read the surface stays default-made and is not asked; each case then takes
    // the values from the face itself.
    const MOD_SURFACE surface = simplified ? MOD_SURFACE() : face.surface();
    switch (kindClass) {
    case 0: {
        auto* p = new BDiffPlaneParams;
        simplified ? face.plane_params(p->root, p->normal) : surface.plane_params(p->root, p->normal);
        return p;
    }
    case 1: {
        auto* p = new BDiffConeParams;
        simplified ? face.cone_params(p->root, p->radius, p->halfAngle, p->axis)
                   : surface.cone_params(p->root, p->radius, p->halfAngle, p->axis);
        return p;
    }
    case 2: {
        auto* p = new BDiffSphParams;
        simplified ? face.sphere_params(p->centre, p->radius) : surface.sphere_params(p->centre, p->radius);
        return p;
    }
    case 3: {
        auto* p = new BDiffTorParams;
        simplified ? face.torus_params(p->centre, p->major, p->minor, p->axis)
                   : surface.torus_params(p->centre, p->major, p->minor, p->axis);
        return p;
    }
    // Other kinds get no parameter object, so callers must expect null.
    default:
        return nullptr;
    }
}
