/*
 * Keeps the process-wide tolerances and the comparisons that depend on them. While
 * SimGeomUseTolerances is set, the zero and equality tests use the adjustable values; otherwise
 * they use much tighter fixed ones. The state is global, so a change affects every later
 * comparison until ResetSimGeomState restores the load values.
 */
#include "simgeom/SimGeomTolerance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LoadLinearTolerance = 0.001;
constexpr double LoadAngularTolerance = 0.0001;
constexpr double LargestTolerance = 0.01;
constexpr double FixedLinearTolerance = 1e-8;
constexpr double FixedAngularTolerance = 1e-11;

} // namespace

double SimGeomLinearTolerance = LoadLinearTolerance;
double SimGeomAngularTolerance = LoadAngularTolerance;
const double SimGeomRelativeTolerance = 0.001;
bool SimGeomUseTolerances = true;
const double SimGeomMaxRadius = 1000.0;
int SimGeomFitEllipses = 0;
int SimGeomFitParabolas = 0;

int SetSimGeomTolerance(double t) {
    // Capped from above only: 0.05 becomes 0.01, with an angular tolerance of 0.001.
    SimGeomLinearTolerance = t <= LargestTolerance ? t : LargestTolerance;
    SimGeomAngularTolerance = SimGeomLinearTolerance / 10.0;
    return 1;
}

void SetSimGeomUseTolerances(bool use) {
    SimGeomUseTolerances = use;
}

void ResetSimGeomState() {
    SimGeomLinearTolerance = LoadLinearTolerance;
    SimGeomAngularTolerance = LoadAngularTolerance;
    SimGeomUseTolerances = true;
    SimGeomFitEllipses = 0;
    SimGeomFitParabolas = 0;
}

bool SimGeomIsZero(double x) {
    return std::fabs(x) <= (SimGeomUseTolerances ? SimGeomLinearTolerance : FixedLinearTolerance);
}

bool SimGeomIsZeroFine(double x) {
    return std::fabs(x) <= (SimGeomUseTolerances ? SimGeomAngularTolerance : FixedAngularTolerance);
}

bool SimGeomEqualRelative(double a, double b) {
    // The allowance scales with b, the reference value: 0.5 for b = 500.
    return std::fabs(a - b) <= (SimGeomUseTolerances ? b * SimGeomRelativeTolerance : FixedLinearTolerance);
}

bool SimGeomEqualRelativeFine(double a, double b) {
    return std::fabs(a - b) <= (SimGeomUseTolerances ? b * SimGeomAngularTolerance : FixedAngularTolerance);
}

bool SimGeomAtMost(double a, double b) {
    // Raising b to at least 1e-8 lets a rounding residue pass as at most zero.
    return a <= std::max(b, FixedLinearTolerance);
}
