// Plain fronts of the entity parameters: the label texts are fetched only when a
// report list is given (a suffix id of 0 or below gives no second text), then the
// entity accumulation (AddCompareInfoEdge, ...) compares the two by geometry.
#pragma once

#include "model/CompareParameter.h"

void CompareEdgeParameter(int labelId, const modParam<IEdge*>& criterion, const modParam<IEdge*>& candidate,
                          nrReportList* list, double* compared, double* matched, int suffixId, int* tag);
void CompareFaceParameter(int labelId, const modParam<IFace*>& criterion, const modParam<IFace*>& candidate,
                          nrReportList* list, double* compared, double* matched, int suffixId, int* tag);
void CompareRefPlaneParameter(int labelId, const modParam<IRefPlane*>& criterion,
                              const modParam<IRefPlane*>& candidate, nrReportList* list, double* compared,
                              double* matched, int suffixId, int* tag);
void CompareRefAxisParameter(int labelId, const modParam<IRefAxis*>& criterion,
                             const modParam<IRefAxis*>& candidate, nrReportList* list, double* compared,
                             double* matched, int suffixId, int* tag);
