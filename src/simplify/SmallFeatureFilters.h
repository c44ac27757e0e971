// The six small-feature filters the simplification driver runs, one per feature type:
// each collects the part's unsuppressed features of its type as models, tests the
// size value its type has against factor x the feature's reference size, deletes the
// models it rejects and builds one record (with its caption) per model it keeps.
// Every kept model has its record; a value that cannot be read (a list entry past its
// list's end, a wizard hole without a main diameter) is never small.
//
// Each answers its collection's result: 0, or 25 when there is no part (nothing tested).
// part null means the work part.
#pragma once

#include "model/NRFpArray.h"
#include "simplify/nrAPSFeature.h"

class modFeature;
class nrqoxPartDoc;

using nrModelArray = NRFpArray<modFeature*>;

// The tolerance every comparison adds on one side.
constexpr double kSimplifyTolerance = 1e-9;

int FilterSmallFillets(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part);
int FilterSmallVariableFillets(double factor, nrModelArray* models, nrAPSFeatureArray* records,
                               nrqoxPartDoc* part);
int FilterSmallChamfers(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part);
int FilterSmallHoles(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part);
int FilterSmallWizardHoles(double factor, nrModelArray* models, nrAPSFeatureArray* records, nrqoxPartDoc* part);
// extrusionFlag 1 keeps profile-flagged extrusions without a size test (their record
// gives the first direction's depth).
int FilterSmallExtrudes(double factor, int extrusionFlag, nrModelArray* models, nrAPSFeatureArray* records,
                        nrqoxPartDoc* part);
