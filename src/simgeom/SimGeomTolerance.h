// The process-wide tolerances and switches of the recognisers, and the predicates that
// apply them.
//
// Read and written without locks on the host's user interface thread. The face and
// edge layers set the tolerance with SetSimGeomTolerance before each recognition and
// never restore it; ResetSimGeomState puts back the values in force at load so that
// tests in one process do not see each other's settings. With SimGeomUseTolerances
// off the predicates use the fixed 1e-8 (distances) and 1e-11 (dimensionless).
#pragma once

extern double SimGeomLinearTolerance;         // 0.001 at load
extern double SimGeomAngularTolerance;        // 0.0001 at load, a tenth of the linear one
extern const double SimGeomRelativeTolerance; // 0.001
extern bool SimGeomUseTolerances;             // true at load
extern const double SimGeomMaxRadius;         // 1000.0
// The ellipse and parabola fits run only while these are exactly 1; 0 at load.
extern int SimGeomFitEllipses;
extern int SimGeomFitParabolas;

// Sets the linear tolerance to t, at most 0.01, and the angular one to a tenth of it. 1.
int SetSimGeomTolerance(double t);
void SetSimGeomUseTolerances(bool use);
// Restores every value above to its load value.
void ResetSimGeomState();

bool SimGeomIsZero(double x);
bool SimGeomIsZeroFine(double x);
// b is taken with its sign: a negative b never matches while the tolerances are in use.
bool SimGeomEqualRelative(double a, double b);
bool SimGeomEqualRelativeFine(double a, double b);
// a at most the larger of b and 1e-8.
bool SimGeomAtMost(double a, double b);
