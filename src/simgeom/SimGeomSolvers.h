// Small numeric routines of the torus recogniser: determinants, the cube root, and
// quadratic and cubic solvers, with their general-purpose siblings.
//
// The torus solvers accept near-double roots generously (a discriminant within 0.001
// counts as zero, and the cubic adds both candidates of a near-double root), since a
// missed root loses a torus while an extra one only costs a check.
#pragma once

double SimGeomDeterminant2(double a, double b, double c, double d);
// Row by row.
double SimGeomDeterminant3(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                           double m7, double m8);
// n x n, given as n row arrays, by elimination on a copy; 0.0 for a null matrix.
double SimGeomDeterminantN(const double* const* rows, int n);
double SimGeomCubeRoot(double x);

// Strictly within 1e-30, 0.001 and 1e-6 of zero.
bool SimGeomIsTiny(double x);
bool SimGeomIsWithinMilli(double x);
bool SimGeomIsWithinMicro(double x);

// Roots of c2 r^2 + c1 r + c0 into roots[2]; the count (0 to 2).
int SimGeomTorusQuadratic(double c0, double c1, double c2, double* roots);
// Roots of c3 r^3 + c2 r^2 + c1 r + c0 into roots[5]; the count (1, 2, 3 or 5).
int SimGeomTorusCubic(double c0, double c1, double c2, double c3, double* roots);
int SimGeomSolveQuadratic(double c0, double c1, double c2, double* roots);
// Into roots[3].
int SimGeomSolveCubic(double c0, double c1, double c2, double c3, double* roots);
