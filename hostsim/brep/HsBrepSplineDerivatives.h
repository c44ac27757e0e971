// All partial derivatives of a B-spline surface up to given orders from one span
// evaluation, for the host's surface evaluation.
#pragma once

#include <Geom_BSplineSurface.hxx>

namespace HsBrepSplineDerivatives {

// The largest order in either direction that Evaluate computes.
constexpr int MaxOrder = 3;

// Writes the derivative of order i in u and j in v (3 doubles) at 3 (j (MaxOrder + 1) + i)
// of out, for i <= uOrder and j <= vOrder: the homogeneous derivatives of the span's poles
// once, then the rational ones by the quotient rule. False, writing nothing, for a periodic
// surface, a degree above the kernel's bound or orders out of range.
bool Evaluate(const Geom_BSplineSurface& surface, double u, double v, int uOrder, int vOrder, double* out);

} // namespace HsBrepSplineDerivatives
