// Sampling tests for the two swept kinds, on a rectangular grid of surface points:
// an extruded surface (planar sections joined by parallel straight lines) and a surface
// of revolution (circular sections about one axis), and the axis of any simplified
// surface.
//
// Row j of a grid holds the points at the j-th v value. Every failure is the answer 0
// or false; the grids and work arrays are owned here and released on every path. The
// point-set tests use the recognisers' tolerances (SimGeomTolerance.h).
#pragma once

#include <vector>

#include "MIL/Common/KMIL/MILFace.h"
#include "simgeom/CSimGeomSurface.h"

using SimGeomGrid = std::vector<std::vector<MILPosition>>;

// Grid sizes of the sweep tests, 10 each at load.
extern int SimGeomSweepSamplesU;
extern int SimGeomSweepSamplesV;

// 1, or 0 for fewer than two points per row or two rows, a failed range or evaluation.
int SampleSurfaceGrid(const MILSurface& surface, int nu, int nv, SimGeomGrid& rows);
bool RecogniseExtrusion(const MILFace& face, MILUnitVector& direction, double& value);
bool RecogniseRevolution(const MILFace& face, int nu, int nv, MILUnitVector& axis, MILPosition& root);
// 7 and, for build 1, a new revolved surface in *out; 0 when the test fails.
int BuildRevolvedSurface(const MILFace& face, unsigned char build, CSimGeomSurface** out);
// orientation 1 when the rows are the sections, 2 when the columns are.
int FindPlanarSections(const SimGeomGrid& rows, int nu, int nv, MILUnitVector& normal, int& orientation);
int CheckExtrusionLines(const SimGeomGrid& rows, int nu, int nv, int orientation, const MILUnitVector& normal,
                        double& angle, double tolerance);
int FindCircularSections(const SimGeomGrid& rows, int nu, int nv, double tolerance, MILUnitVector& axis,
                         MILPosition& root);
// Each cluster keeps its first point.
int RemoveDuplicatePoints(const MILPosition* points, int count, MILPosition* out, int& outCount,
                          double tolerance);
// Drops repeats of the predecessor, and the last point of a closed section.
int RemoveConsecutiveDuplicates(const MILPosition* points, int count, MILPosition* out, int& outCount,
                                double tolerance);
// Selectors: 2 cylinder, 3 cone, 4 sphere (centre only), 5 torus, 7 revolution.
int GetSimGeomSurfaceAxis(const CSimGeomSurface* surface, int selector, MILUnitVector& axis,
                          MILPosition& point);
