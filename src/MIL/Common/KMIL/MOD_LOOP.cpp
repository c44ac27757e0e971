/*
 * Navigates from a loop to its first coedge and its face, and builds bodies by revolving or
 * sweeping the loop. The common-level handle does most of the work; the sweep calls the host
 * directly and manages the returned references itself.
 */
#include "MIL/Common/KMIL/MOD_LOOP.h"

#include "MIL/Common/KMIL/MILBody.h"
#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MOD_FACE.h"

MOD_COEDGE MOD_LOOP::first_coedge() const {
    return MOD_COEDGE(m_loop.GetFirstCoEdge());
}

MOD_FACE MOD_LOOP::face() const {
    return MOD_FACE(m_loop.GetFace());
}

MOD_BODY MOD_LOOP::revolve_planar_loop(MILPosition root, MILUnitVector axis, double angle) const {
    return MOD_BODY(m_loop.RevolvePlanarLoop(root, axis, angle));
}

MOD_BODY MOD_LOOP::extrude_planar_loop(const MILVector& direction, double distance, MOD_FACE* ends) const {
    ILoop* loop = host_loop();
    if (!loop) return MOD_BODY();
    IFace* caps[2] = {nullptr, nullptr};
    IBody* body = nullptr;
    const HRESULT hr =
        loop->ISweepPlanarLoop(direction.X(), direction.Y(), direction.Z(), distance, caps, &body);
    MOD_BODY out;
    if (hr == S_OK && body) {
        out = MOD_BODY(body);
        if (ends) {
            ends[0] = MOD_FACE(caps[0]);
            ends[1] = MOD_FACE(caps[1]);
        }
    }
    // The handles above hold their own references by now. Releasing on every path also frees
    // whatever a failed sweep returned.
    SafeRelease(body);
    SafeRelease(caps[0]);
    SafeRelease(caps[1]);
    return out;
}
