// A plane of model space: a point of it and its normal, stored as given.
//
// Nothing is checked or normalised on construction; a zero normal stays zero. The
// destructor is virtual so that planes that carry more (the plane made from a
// coedge) are destroyed whole through a plane pointer. Holds no host object.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

class mil_plane {
public:
    mil_plane() = default;
    mil_plane(const MILPosition& root, const MILUnitVector& normal);
    mil_plane(const mil_plane&) = default;
    mil_plane& operator=(const mil_plane&) = default;
    virtual ~mil_plane();

    // (p − root) · normal with the normal as stored.
    double SignedDistance(const MILPosition& p) const;
    // Where the line through r along d meets the plane. A zero direction, or a line
    // parallel to the plane that does not lie in it, meets nothing.
    bool IntersectLine(const MILVector& d, const MILPosition& r, MILPosition& out) const;

    MILPosition root;
    MILUnitVector normal;
};

// The same root with the opposite normal.
mil_plane MILPlaneReversed(const mil_plane& plane);
// Same sense of normal (1e-9, or 1e-8 with the coarse-normals option) and b's root
// within 1e-6 of a's plane; opposite normals never coincide.
bool MILPlanesCoincide(const mil_plane& a, const mil_plane& b);
