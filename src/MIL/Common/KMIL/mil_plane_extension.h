// A plane that remembers the coedge it was made from, and two flags for whoever made
// it (both false at construction; nothing here reads them). The coedge handle holds
// one reference, given back when the plane is destroyed, also through a mil_plane
// pointer.
#pragma once

#include "MIL/Common/KMIL/MOD_COEDGE.h"
#include "MIL/Common/KMIL/mil_plane.h"

class mil_plane_extension : public mil_plane {
public:
    mil_plane_extension() = default;
    mil_plane_extension(const MILPosition& root, const MILUnitVector& normal, MOD_COEDGE coedge)
        : mil_plane(root, normal), coedge(coedge) {}
    ~mil_plane_extension() override = default;

    MOD_COEDGE coedge;
    bool first = false;
    bool second = false;
};
