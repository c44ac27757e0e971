/*
 * Searches the faces of a body, or a list of faces or bodies, for planar faces along a direction,
 * nearest or outermost faces, the distance across a loop and the largest body. The body searches
 * list all faces, filter them by planarity and normal, then collect them or compare distances.
 * Where one point is enough to place a face, the start of a loop's first coedge serves. Output
 * arguments are written only when a candidate turns up.
 */
#include "MIL/Common/KMIL/MILBodySearches.h"

#include <cfloat>
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"
#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/mil_plane.h"

namespace {

// Cosine limit for parallel directions, about 0.81 degrees. The tests here take the absolute
// cosine, so opposite normals count as parallel too.
constexpr double kParallelCosine = 0.9999;

// The cast is unchecked, so the list must hold faces only.
MOD_FACE FaceAt(const MOD_ENTITY_LIST& list, int i) {
    return MOD_FACE(static_cast<IFace*>(list.item_at(i)));
}

// For a planar face any boundary point lies in its plane, so this one is enough to measure plane
// distances. For other faces it is just one point of the boundary.
MILPosition StartOfFirstCoEdge(const MOD_LOOP& loop) {
    return loop.first_coedge().start_position();
}

// Stricter than PlanarByEitherKind: it goes by the surface alone, so a face that only its own
// kind() reads as a plane is left out.
bool SurfaceClassPlanar(const MOD_FACE& face) {
    const MOD_SURFACE surface = face.surface();
    return !surface.is_null() && surface.kind() == 0;
}

// A plane, or another surface that the face itself reads as a plane.
bool PlanarByEitherKind(const MOD_FACE& face) {
    const MOD_SURFACE surface = face.surface();
    if (surface.is_null()) return false;
    const int k = surface.kind();
    return k == 0 || (k == 4 && face.kind() == 0);
}

// The first face seeds both results, so the 0.0 starts never compete: with coordinates -3 and -5,
// largest is the face at -3. A single face becomes both largest and smallest.
void ExtremeFaces(const MOD_ENTITY_LIST& faces, int axis, MOD_FACE& largest, MOD_FACE& smallest) {
    double high = 0.0, low = 0.0;
    for (int i = 0; i < faces.count(); ++i) {
        const MOD_FACE f = FaceAt(faces, i);
        const double c = StartOfFirstCoEdge(f.outer_loop())[axis];
        if (i == 0 || c > high) {
            high = c;
            largest = f;
        }
        if (i == 0 || c < low) {
            low = c;
            smallest = f;
        }
    }
}

}  // namespace

// The result is true however many faces were found; the list itself tells whether there were any.
bool MILCollectPlanarFacesNormalTo(const MOD_BODY& body, const MILUnitVector& direction, MOD_ENTITY_LIST& faces) {
    MOD_ENTITY_LIST all;
    body.all_faces(all);
    for (int i = 0; i < all.count(); ++i) {
        const MOD_FACE f = FaceAt(all, i);
        if (!PlanarByEitherKind(f)) continue;
        if (std::fabs(MILCosAngle(f.plane_normal(), direction)) > kParallelCosine) faces.append_unique(f.host_face());
    }
    return true;
}

void MILCollectAxisPlanarFaces(const MOD_BODY& body, MOD_ENTITY_LIST& x, MOD_ENTITY_LIST& y, MOD_ENTITY_LIST& z) {
    MOD_ENTITY_LIST all;
    body.all_faces(all);
    MOD_ENTITY_LIST* lists[3] = {&x, &y, &z};
    const MILUnitVector axes[3] = {MILXAxis, MILYAxis, MILZAxis};
    for (int i = 0; i < all.count(); ++i) {
        const MOD_FACE f = FaceAt(all, i);
        if (!SurfaceClassPlanar(f)) continue;
        const MILUnitVector n = f.plane_normal();
        for (int a = 0; a < 3; ++a) {
            // A normal this close to one axis is nearly square to the other two, so a face joins
            // at most one list.
            if (std::fabs(MILCosAngle(n, axes[a])) <= kParallelCosine) continue;
            bool listed = false;
            // Coplanar faces share a surface, so only the first in body order is kept. Entries the
            // caller already had in the list take part in the comparison.
            for (int j = 0; j < lists[a]->count() && !listed; ++j) listed = FaceAt(*lists[a], j).is_same_surface(f);
            if (!listed) lists[a]->append_unique(f.host_face());
        }
    }
}

void MILExtremeFacesX(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest) {
    ExtremeFaces(faces, 0, largest, smallest);
}
void MILExtremeFacesY(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest) {
    ExtremeFaces(faces, 1, largest, smallest);
}
void MILExtremeFacesZ(const MOD_ENTITY_LIST& faces, MOD_FACE& largest, MOD_FACE& smallest) {
    ExtremeFaces(faces, 2, largest, smallest);
}

MOD_FACE MILNearestParallelFace(const MOD_BODY& body, const MOD_FACE& face) {
    MILPosition root;
    MILUnitVector normal;
    // A face without plane parameters gives a null face, as does a body with no parallel planar
    // face.
    if (!face.plane_params(root, normal)) return MOD_FACE();
    const mil_plane plane(root, normal);
    MOD_ENTITY_LIST all;
    body.all_faces(all);
    MOD_FACE best;
    double bestDistance = DBL_MAX;
    for (int i = 0; i < all.count(); ++i) {
        const MOD_FACE f = FaceAt(all, i);
        if (!SurfaceClassPlanar(f)) continue;
        if (std::fabs(MILCosAngle(f.plane_normal(), normal)) <= kParallelCosine) continue;
        // The absolute value lets faces on both sides of the plane compete. Equal distances keep
        // the earlier face.
        const double d = std::fabs(plane.SignedDistance(StartOfFirstCoEdge(f.outer_loop())));
        if (d < bestDistance) {
            bestDistance = d;
            best = f;
        }
    }
    return best;
}

void MILExtremePlanarFaces(const MOD_BODY& body, MOD_FACE& far, MOD_FACE& near, const MILVector& direction) {
    const MILBox box = body.box();
    const double diagonal = MILDistance(box.High(), box.Low());
    const MILUnitVector u = MILNormalise(direction);
    // The probe lies far outside the body, so the distance to it falls as a face lies further
    // along the direction. With a diagonal of 10 the probe is 100 from the centre; a face 3 along
    // the direction is about 97 away, one 3 against it about 103.
    const MILPosition probe = MILPositionPlusVector(box.Mid(), MILScaleVector(u, 10.0 * diagonal));

    MOD_ENTITY_LIST all, planar;
    body.all_faces(all);
    for (int i = 0; i < all.count(); ++i) {
        const MOD_FACE f = FaceAt(all, i);
        if (f.kind() != 0) continue;
        const MILUnitVector n = f.normal_at(StartOfFirstCoEdge(f.first_valid_loop()));
        if (MILVectorsParallel(n, u) != 0) planar.append_unique(f.host_face());
    }
    double smallest = 0.0, largest = 0.0;
    for (int i = 0; i < planar.count(); ++i) {
        const MOD_FACE f = FaceAt(planar, i);
        const double d = f.distance_to(probe);
        // The first face seeds both outputs, so a lone planar face is near and far at once. Later
        // faces must differ by more than the tolerance to replace one.
        if (i == 0) {
            smallest = largest = d;
            near = far = f;
        } else if (d < smallest - MILPositionTolerance) {
            smallest = d;
            near = f;
        } else if (d > largest + MILPositionTolerance) {
            largest = d;
            far = f;
        }
    }
}

// Finds the one face lying opposite the loop's face and measures the distance between their
// planes. For the top loop of a 4 x 3 x 2 block every coedge leads to the bottom face, and the
// distance is 2. It fails, leaving distance alone, when the coedges disagree or either face is not
// planar.
bool MILThicknessAcrossLoop(const MOD_LOOP& loop, double& distance) {
    const MOD_COEDGE c0 = loop.first_coedge();
    if (c0.is_null()) return false;
    // Crosses to the side face and goes two coedges on, which on a four-sided face is the opposite
    // edge, then takes the face beyond that edge.
    const auto opposite = [](const MOD_COEDGE& c) { return c.partner().next().next().partner_face(); };
    const MOD_FACE f = opposite(c0);
    if (f.is_null()) return false;
    // At most the loop's own coedge count, and never past a broken link.
    const int steps = loop.num_coedges();
    MOD_COEDGE c = c0;
    for (int i = 0; i < steps; ++i) {
        if (c.is_null()) return false;
        if (opposite(c).host_face() != f.host_face()) return false;
        c = c.next();
        if (c.host_coedge() == c0.host_coedge()) break;
    }
    const MOD_FACE a = c0.face();
    const auto planar = [](const MOD_FACE& face) {
        const MOD_SURFACE surface = face.surface();
        return !surface.is_null() && (surface.kind() == 0 || face.kind() == 0);
    };
    if (a.is_null() || !planar(a) || !planar(f)) return false;
    const MILUnitVector n = a.plane_normal();
    const MILPosition pa = StartOfFirstCoEdge(a.first_valid_loop());
    const MILPosition pf = StartOfFirstCoEdge(f.first_valid_loop());
    // Projecting on the normal drops the sideways offset of the two points: with n = (0,0,1) and a
    // difference of (4,1,-2) the distance is 2.
    distance = std::fabs(MILDot(n, MILPositionDifference(pf, pa)));
    return true;
}

MILBox MILBodyHostBox(const MOD_BODY& body) {
    IBody* host = body.host_body();
    double b[6] = {};
    if (!host || FAILED(host->IGetBodyBox(b))) return MILBox();
    return MILBox(MILPosition(b[0], b[1], b[2]), MILPosition(b[3], b[4], b[5]));
}

// Size is the box diagonal, not the volume: a 10 x 1 x 1 rod (about 10.1) beats a 5 x 5 x 5 cube
// (about 8.7). The first body is taken whatever its box, so a list that is not empty always sets
// largest.
void MILLargestBody(const MOD_ENTITY_LIST& bodies, MOD_BODY& largest) {
    double best = 0.0;
    for (int i = 0; i < bodies.count(); ++i) {
        const MOD_BODY b(static_cast<IBody*>(bodies.item_at(i)));
        const MILBox box = MILBodyHostBox(b);
        const double d = MILDistance(box.High(), box.Low());
        if (i == 0 || d > best) {
            best = d;
            largest = b;
        }
    }
}
