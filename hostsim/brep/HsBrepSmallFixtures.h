// Shapes at the scale of small component parts (millimetres, with faces a few
// micrometres wide), in metres as the host works, for the answers that go wrong at
// that scale: loops of faces whose wire crosses the seam, closest points on narrow
// faces, areas of small curved faces.
//
//   HsBrepShape band = HsBrepFixtures::SeamCrossingBand();
//   HsBrepBody* body = HsBrepFixtures::NewBody(band);
#pragma once

#include "hostsim/brep/HsBrepFixtures.h"

namespace HsBrepFixtures {

constexpr double kBandRadius = 0.001, kBandHeight = 0.0005; // axis z, bottom ring at z = 0

// One cylindrical face between two circles, each split in two arcs at u = 0 and pi, as a
// sheet. Its wire runs: top arc from pi back to 0, down the seam, both bottom arcs, up
// the seam again, the rest of the top ring.
HsBrepShape SeamCrossingBand(double radius = kBandRadius, double height = kBandHeight);

constexpr double kSmallX = 0.002, kSmallY = 0.002, kSmallZ = 0.001; // box corner at the origin
constexpr double kLedgeAt = 0.001, kLedgeWidth = 2e-6;              // x of the ledge, its width
constexpr double kLedgeZ = 0.0005, kLedgeStep = 1e-6;               // ledge height, the step below it
constexpr double kSmallFilletRadius = 3e-6;                         // on the edge along z at x = y = 0

// A box 2 mm across with two steps cut down its +x side, which leave a ledge 2 um wide
// at z = kLedgeZ and a wall 1 um high beside it, and a fillet of 3 um on one edge.
HsBrepShape SmallSteppedPart();

} // namespace HsBrepFixtures
