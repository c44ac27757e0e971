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
// A sheet of one rectangular face in the plane at height z, its normal along +z (along
// -z when down).
HsBrepShape RectangleSheet(double x0, double y0, double x1, double y1, double z = 0.0, bool down = false);
// A sheet of one rectangular face in the plane at x, its normal along +x.
HsBrepShape WallSheet(double x, double y0, double z0, double y1, double z1);
// SquareSheet() split into two faces along its diagonal from (0,0) to (1,1), or along
// the line x = 0.5 between the midpoints of two opposite sides.
HsBrepShape SplitSquareSheet(bool diagonal);
// The default box with a through hole of the radius along z at its centre.
HsBrepShape BoxWithHoleOfRadius(double radius);
// The default box with its top face turned about the edge at x = 0: it rises by rise
// at x = kBoxX (rise 0 gives the box again).
HsBrepShape BoxWithTurnedTop(double rise);
// The default box with its top face an arc of a cylinder along y, kBoxZ at x = 0 and
// x = kBoxX and kBoxZ + height in the middle.
HsBrepShape BoxWithArchedTop(double height);
// The default box with its edges along z filleted (the radius swelling from 0.009 to
// 0.012 halfway up), its top edges chamfered (0.004), its bottom edges filleted
// (0.004) and two ring grooves (radii 0.006 and 0.009, 0.004 deep) cut into its top,
// every face then converted to a B-spline surface, and 49 spherical dimples (radius
// 0.005, 0.003 deep) cut into its flat sides: 87 faces, 53 on spheres (four dimples
// split by their sphere's seam) and 34 on B-splines, 8 of them free-form.
HsBrepShape DimpledSplineBlock();

// Attribute values on the body and its faces, edges and vertices, except those of
// the definitions given.
int AttributeValueCount(IUnknown* body, const std::vector<const IKvAttributeDef*>& except = {});

} // namespace HsBrepCompareFixtures
