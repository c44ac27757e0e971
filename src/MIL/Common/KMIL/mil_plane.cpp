#include "MIL/Common/KMIL/mil_plane.h"

mil_plane::mil_plane(const MILPosition& root, const MILUnitVector& normal) : root(root), normal(normal) {}

mil_plane::~mil_plane() = default;
