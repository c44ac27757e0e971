// Comparison of two sketches by their contents: the sketch kind first, then the
// entity data of the five kinds (points, lines, arcs, ellipses, splines) value by
// value, the points of their spline curves, and their curves in profile order with
// the edges of edge curves. Each sub-comparison adds its own tests and matches to
// the two counters; the sketches agree when every test matched.
#pragma once

#include "host/kvhost.h"
#include "model/modParam.h"

// -1 when the criterion's condition is not 3 (nothing read); 1 equal, 0 different. A
// missing sketch equals only another missing one.
int TestConditionSketch(modParam<ISketch*> criterion, modParam<ISketch*> candidate);

// The entity data of one KvSketchDataKind, valuesPerEntity values each; the values
// of the longer side count as failed tests.
bool CompareSketchEntityData(ISketch* sketch1, ISketch* sketch2, LONG dataKind, int valuesPerEntity,
                             int* tests, int* matches);
// The points of the spline curves, pairing the curves in creation order. False, and
// nothing counted, when a curve enumeration is missing.
bool CompareSketchKind3Points(ISketch* sketch1, ISketch* sketch2, int* tests, int* matches);
// The next spline curve of the enumeration (with a reference), or false and null.
bool NextKind3Curve(IKvEnumSketchCurves* curves, IKvSketchCurve** curve);
// The curves in profile order: presence, kind, and the edges of edge curves.
bool CompareSketchCurves(ISketch* sketch1, ISketch* sketch2, int* tests, int* matches);
