// Condition tests of entity-valued parameters: two host entities are equal when
// their geometry agrees, whatever their identity. The criterion's condition is
// equality (3); 4 asks for a difference, 0 is not tested (-1) and other codes mean
// nothing here (-2). A missing entity equals only another missing one.
#pragma once

#include "host/kvhost.h"
#include "model/modParam.h"

int TestConditionFace(modParam<IFace*> criterion, modParam<IFace*> candidate);
int TestConditionEdge(modParam<IEdge*> criterion, modParam<IEdge*> candidate);
int TestConditionVertex(modParam<IVertex*> criterion, modParam<IVertex*> candidate);
// The three coordinates, read in one host call, within the comparison tolerance.
int TestConditionSketchPoint(modParam<ISketchPoint*> criterion, modParam<ISketchPoint*> candidate);
// The nine values of each plane's geometry.
int TestConditionRefPlane(modParam<IRefPlane*> criterion, modParam<IRefPlane*> candidate);
// The six values of each axis.
int TestConditionRefAxis(modParam<IRefAxis*> criterion, modParam<IRefAxis*> candidate);
// Segment by segment: the same count, each pair of edges alike, stopping at the first
// difference. Two curves without segments are equal.
int TestConditionReferenceCurve(modParam<IReferenceCurve*> criterion, modParam<IReferenceCurve*> candidate);
// Property by property; an unanswered property read is a difference.
int TestConditionTextFormat(modParam<ITextFormat*> criterion, modParam<ITextFormat*> candidate);

// The result of an equality test under a criterion's condition.
int EntityConditionResult(bool equal, int condition);
