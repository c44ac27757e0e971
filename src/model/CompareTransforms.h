// Comparison of placements: thirteen values each, the 3 by 3 part (1-9), the
// translation (10-12) and the scale (13), every value within the comparison
// tolerance. A difference is reported with a detail text that names which of the
// three parts differ.
#pragma once

#include "host/kvhost.h"
#include "model/CompareParameter.h"

// Counts one test; 1 equal, 0 different.
int CompareTransforms(const double* a, const double* b, const CString& label, nrReportList* list,
                      double* compared, double* matched);
// The placement of the feature behind a dispatch object, asked of its model
// document by the feature's name: sixteen values, the first thirteen the transform.
// False when the object is no named feature or the document knows no placement.
bool GetDispatchTransform(IDispatch* object, IKvModelDoc* document, double* transform);
// -1 when the criterion's condition is not 3; else 1 when the placements that could
// be read agree (also when none could), 0 otherwise.
int CompareDispatchTransforms(int labelId, modParam<IDispatch*> criterion, modParam<IDispatch*> candidate,
                              nrReportList* list, double* compared, double* matched,
                              IKvModelDoc* criterionDoc, IKvModelDoc* candidateDoc);
