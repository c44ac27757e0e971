// The integrand the boundary integrals of HsBrepMoments.cpp and the strips closing the gaps
// between faces (HsBrepGaps.cpp) share: what one element of a boundary adds to the moments.
#pragma once

#include <array>

#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

namespace HsBrepMoments {

// Area, its moment, volume, its moment, and the volume's second moments (of x x, y y,
// z z, x y, x z, y z), in units of the size the integral works at.
using Values = std::array<double, 14>;

// What an element of the boundary at x (from the centre, in units of the size) adds, its
// outward normal scaled by its area being w.
inline Values Element(const gp_XYZ& x, const gp_XYZ& w) {
    const double dA = w.Modulus();
    return Values{dA,
                  x.X() * dA,
                  x.Y() * dA,
                  x.Z() * dA,
                  x.Dot(w) / 3,
                  x.X() * x.X() * w.X() / 2,
                  x.Y() * x.Y() * w.Y() / 2,
                  x.Z() * x.Z() * w.Z() / 2,
                  x.X() * x.X() * x.X() * w.X() / 3,
                  x.Y() * x.Y() * x.Y() * w.Y() / 3,
                  x.Z() * x.Z() * x.Z() * w.Z() / 3,
                  x.X() * x.X() * x.Y() * w.X() / 2,
                  x.X() * x.X() * x.Z() * w.X() / 2,
                  x.Y() * x.Y() * x.Z() * w.Y() / 2};
}

// The volume's moments (no area) of the strips between the curves each edge has on its
// two faces, about centre in units of size: where the faces close only within their
// edges' tolerance (a strip of a face narrower than it merged away, its neighbours' edge
// standing in for it) the strips close them. vectorArea: the strips' outward normal
// integrated over them, in the same units. May throw the kernel's Standard_Failure.
Values GapStrips(const TopoDS_Shape& shape, const gp_XYZ& centre, double size, gp_XYZ& vectorArea);

} // namespace HsBrepMoments
