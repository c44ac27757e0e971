// The simplification driver: runs the small-feature filters over one part in a fixed
// order (constant-radius fillets, variable-radius fillets, chamfers, simple holes,
// wizard holes, extrusions), each only when its factor is above 0.0 (the extrusion
// filter also when the extrusion flag is set), and gathers their candidates.
//
// The features array is emptied first (the caller has given back what it held), then
// takes the host feature of every candidate with a reference of its own, which the
// caller gives back. The records array is not emptied: the filters append one record
// per candidate, and the caller owns those records and their models.
//
// Error codes: 0 the run went through; 25 no part (answer -1); 19 no feature-size map
// (answer -1); otherwise the result of the last filter that ran. Host preference 77 is
// off for the whole run and restored after it. The part's size maps are computed at the
// start and cleared at the end of every run.
#pragma once

#include "host/kvhost.h"
#include "model/NRFpArray.h"
#include "simplify/nrAPSFeature.h"

class nrqoxPartDoc;

using nrHostFeatureArray = NRFpArray<IFeature*>;

int RunAutoPartSimplification(double filletFactor, double chamferFactor, double holeFactor,
                              double extrusionFactor, int extrusionFlag, int* error, nrHostFeatureArray* features,
                              nrAPSFeatureArray* records);
// The same run on the part handler given (no end-of-phase report).
int RunAutoPartSimplificationForList(double filletFactor, double chamferFactor, double holeFactor,
                                     double extrusionFactor, int extrusionFlag, nrqoxPartDoc* part, int* error,
                                     nrHostFeatureArray* features, nrAPSFeatureArray* records);

// 0.1 x the cube root of the volume stored for the feature in the size map (0.0 when
// there is none or it is not above 0.0).
double GetFeatureReferenceSize(IFeature* feature);
// Writes the stored value into *size when the map of the part the running simplification
// works on (else the work part's) holds the feature; always answers 0.
int LookupFeatureSize(IFeature* feature, double* size);
// low <= value <= high; false when any is not a number.
bool IsWithinRange(double value, double low, double high);

// Gives back the references the features array holds and empties it.
void ReleaseFeatureArray(nrHostFeatureArray* features);
