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

    MILPosition root;
    MILUnitVector normal;
};
