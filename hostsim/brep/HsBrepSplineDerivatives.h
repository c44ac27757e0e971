// All partial derivatives of a non-periodic B-spline surface up to given orders from one
// span evaluation, for the host's surface evaluation.
//
//     auto derivatives = HsBrepSplineDerivatives::For(spline);   // null: not handled here
//     derivatives->Evaluate(u, v, 2, 2, values, du, dv);
//
// Made once per surface: it keeps the weighted poles and the basis functions of the
// parameters it met last in each direction, since callers sample grids whose rows and
// columns repeat them. The surface must not change while it is in use (it keeps a
// handle on it).
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <gp_Vec.hxx>

#include <cstdint>
#include <memory>
#include <vector>

class HsBrepSplineDerivatives {
public:
    // The largest order in either direction that Evaluate computes.
    static constexpr int MaxOrder = 3;

    // Null for a periodic surface or a degree beyond the kernel's bound.
    static std::unique_ptr<HsBrepSplineDerivatives> For(const Handle(Geom_BSplineSurface) & surface);

    // The derivative of order i in u and j in v (3 doubles) at 3 (j (uOrder + 1) + i) of
    // values for i <= uOrder <= MaxOrder and j <= vOrder <= MaxOrder, and the first
    // derivatives (whatever the orders asked). The homogeneous derivatives of the span's
    // poles come first, then the rational ones by the quotient rule.
    void Evaluate(double u, double v, int uOrder, int vOrder, double* values, gp_Vec& du, gp_Vec& dv);

private:
    // Basis functions of one direction and their derivatives up to MaxOrder at the
    // parameters met last.
    class Direction {
    public:
        Direction(const TColStd_Array1OfReal& flat, int degree);
        // Row k (stride Degree() + 1) holds the k-th derivatives of the Degree() + 1
        // functions that are non-zero at t; first is the (one-based) pole of the first.
        const double* At(double t, int& first);
        int Degree() const { return degree_; }

    private:
        static constexpr int Slots = 16;
        void Compute(double t, double* table, int& first) const;
        const TColStd_Array1OfReal& flat_;
        int degree_;
        std::uint64_t keys_[Slots] = {};
        int firsts_[Slots] = {};
        int filled_ = 0;
        int latest_ = -1;
        std::vector<double> tables_;
    };

    explicit HsBrepSplineDerivatives(const Handle(Geom_BSplineSurface) & surface);

    Handle(Geom_BSplineSurface) surface_;
    Direction u_, v_;
    int vPoles_;
    // (w x, w y, w z, w) per pole, row by row.
    std::vector<double> weighted_;
};
