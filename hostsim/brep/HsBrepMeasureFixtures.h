// Faces of real component models on which exact integration is hard: the area element
// vanishes or is not smooth, edges are tiny beside their neighbours, or the parameter
// curves only approximate the edges; and faces and bodies whose area or centre cannot be
// had. Sizes of small parts, in metres.
//
//   TopoDS_Face rim = HsBrepFixtures::RationalTorusRim();
//   HsBrepBody* body = HsBrepFixtures::NewBody(HsBrepShape{rim, {}});
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <initializer_list>

namespace HsBrepFixtures {

// A curved cubic B-spline patch about 1 mm across whose side at the top of v is
// collapsed to one point (a degenerate edge there).
TopoDS_Face CollapsedSidePatch();

constexpr double kPinchedOffset = 1e-4;
// The same patch with its first row of poles also drawn into its corner at the origin
// (the side at the start of u collapses to that point, and the side at the end of v
// reaches the apex within its first span), offset by kPinchedOffset; rational: with
// weights from 1 to 50. The offset's normal is undefined along both sides.
TopoDS_Face OffsetOfPinchedPatch(bool rational);

constexpr double kRimMajor = 0.0025, kRimMinor = 0.0004; // the torus, about z through the origin
// The rounded rim of a can: a quarter of the tube of a torus (from its outer equator
// up) turned once about z, as a rational B-spline surface whose knots along the turn are
// unevenly spaced, as files from other systems have them: the speed of the parameter
// jumps where the spans meet.
TopoDS_Face RationalTorusRim();

constexpr double kPlateSide = 0.0005, kMicroEdge = 1e-6; // MicroEdgePlate
// A square plate of side kPlateSide with one corner cut off by an edge kMicroEdge long,
// in a tilted plane some centimetres from the origin.
TopoDS_Face MicroEdgePlate();

// A face cut out of the whole tube of the same torus, as a rational B-spline with
// uneven knots both ways, by a loop of three edges across its knot lines. Each edge's
// 3D curve and its parameter curve are separate fits through the same points of the
// loop: they differ within the edge's tolerance (a few micrometres).
TopoDS_Face ApproximatePCurveFace();

// A B-spline surface interpolated through 30 x 30 points of a wave 1 mm high on a
// square 10 mm across, whole: its knots follow the points' spacing, and its area
// element nearly vanishes in places (a four-hundredth of its largest).
TopoDS_Face FittedWavePatch();

// The faces as one shell, no solid.
TopoDS_Shell ShellOf(std::initializer_list<TopoDS_Face> faces);
// The first four faces above as one shell.
TopoDS_Shell MeasureShell();

// Faces whose area the boundary integral cannot answer, each a fault to report rather
// than a value: a quarter cylinder (radius kRimMajor, height kPlateSide) one of whose
// arcs has no parameter curve on it; the same cylinder without edges; a square loop on
// a face without a surface; and a cubic patch 1 mm across one of whose inner poles is
// not a number.
TopoDS_Face QuarterCylinderMissingPCurve();
TopoDS_Face UnboundedCylinder();
TopoDS_Face SquareWithoutSurface();
TopoDS_Face NotANumberPatch();

// Bodies whose faces have areas but no centre: a solid whose only face is a flat square
// of side kPlateSide (it bounds no volume), and a slit, a face whose loop runs along a
// segment and back along a second edge on it (it has no area).
TopoDS_Solid FlatSolid();
TopoDS_Face Slit();

// A plate about 1 mm across bounded by two segments and an offset of a curve whose
// tangent vanishes at its start: the kernel can neither evaluate that edge's curve at
// its start nor bound it, while its parameter curve, a fit through the same points, is
// plain. boundable: the same plate with that parameter curve laid on the plane as the
// edge's curve.
TopoDS_Face OffsetEdgePlate(bool boundable);

// Faces that hold edges which bound nothing; the measures go by the boundary alone.
constexpr double kTouchedX = 0.03, kTouchedY = 0.02, kTouchedZ = 0.01; // the plate, from the origin
// The plate after the kernel's cut of a cylinder that only touches it: along the side
// x = kTouchedX (centre 33, 19 mm, radius 3 mm, z 5 to 10 mm), else along the front
// y = 0 at its foot (centre 27, -1 mm, radius 1 mm, z 0 to 5 mm). The kernel leaves
// the line of touch inside the face as an edge of its own (INTERNAL); the plate's
// volume is whole.
TopoDS_Shape TouchedPlate(bool alongSide);
// A square of side kPlateSide on the xy-plane from the origin with a slanted segment
// beside it, from (2, 0) to (3, 1) sides, as an edge outside the face (EXTERNAL).
TopoDS_Face SquareWithOutsideEdge();

} // namespace HsBrepFixtures
