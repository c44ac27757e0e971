// Tests that relate two axes or two planar faces.
#pragma once

#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

class MOD_FACE;

// True when the axes (d1 through p1, d2 through p2) lie on one line.
bool MILAxesCoincide(const MILVector& d1, const MILPosition& p1, const MILVector& d2, const MILPosition& p2);
// True when a 4 x 4 grid of a's surface points (the parameter maxima left out) can all
// be inverted on b's surface.
bool MILFaceSamplesOnSurface(const MOD_FACE& a, const MOD_FACE& b);
// True when both faces are planar and lie in one plane, either sense of normal.
bool MILFacesCoplanar(const MOD_FACE& f, const MOD_FACE& g);
