// Shapes for the body comparison's tests and benchmark, and a count of the attribute
// values a comparison may have left on a body.
//
//   auto [a, b] = HsBrepCompareFixtures::Plates(16, 1.0);   // hole 8 of b moved by 1 in x
#pragma once

#include <utility>
#include <vector>

#include "hostsim/brep/HsBrepFixtures.h"

namespace HsBrepCompareFixtures {

// A plate of side x side cells 10 wide (side the least with side² ≥ holes), 5 thick,
// with a through hole of radius 2 at the centre of each of the first `holes` cells
// (row by row from the origin corner); hole `moved` shifted by dx along x.
HsBrepShape Plate(int holes, int moved = -1, double dx = 0.0);
// The plate and its twin with hole holes / 2 moved by dx.
std::pair<HsBrepShape, HsBrepShape> Plates(int holes, double dx);
// The default box with its top face split in two along x = kBoxX / 2.
HsBrepShape BoxWithSplitTop();
// A sheet of one square face in the plane z = 0 (corners (0,0) and (1,1)); with
// arcSide its side along y = 0 is an arc through (0.5, -0.2) instead of a line.
HsBrepShape SquareSheet(bool arcSide = false);
// A sheet of one rectangular face in the plane at height z, its normal along +z.
HsBrepShape RectangleSheet(double x0, double y0, double x1, double y1, double z = 0.0);

// Attribute values on the body and its faces, edges and vertices, except those of
// the definitions given.
int AttributeValueCount(IUnknown* body, const std::vector<const IKvAttributeDef*>& except = {});

} // namespace HsBrepCompareFixtures
