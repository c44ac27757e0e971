// The volume-based collection: measures how much volume each chosen feature adds to
// or removes from the part by moving the host's tree just before and just after it,
// and makes a record (value: the change, limit: the part's volume) for every feature
// whose change is below factor x the part's volume (strict). Consecutive chosen
// features share a measurement (the volume after one is the volume before the next).
// The tree is put back where it was found on every way out.
//
// Chosen types: allTypes, any type name found in SimplifyTypeList; otherwise by the
// selection text ("Fillet" chooses fillets and variable fillets, "SketchHole" simple
// and wizard holes, "Boss" extrusions, "Revolution" revolutions, "Chamfer" chamfers).
// The records array is emptied first (the caller has dealt with what it held); the
// records and their models are the caller's. Answers the number of records, or -1
// with *error 25 (no part), 19 (the part's volume cannot be measured: status 2) or 0.
#pragma once

#include "mfc/kvmfc.h"
#include "simplify/nrAPSFeature.h"

class nrqoxPartDoc;

extern const CString& SimplifyTypeList;
void InitSimplifyTypeNames();

int CollectSimplifiableFeatures(double factor, bool allTypes, const CString* selection, int unused,
                                nrAPSFeatureArray* records, int* error, nrqoxPartDoc* part);
