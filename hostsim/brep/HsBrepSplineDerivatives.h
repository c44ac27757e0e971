// All partial derivatives of a non-periodic B-spline surface up to given orders from one
// span evaluation, for the host's surface evaluation.
//
//     auto derivatives = HsBrepSplineDerivatives::For(spline);   // null: not handled here
//     derivatives->Evaluate(u, v, 2, 2, values, du, dv);
//
// Made once per surface: it keeps the weighted poles, the basis functions of the
// parameters it met last in each direction and, for each such v, the poles of each u row
// summed along v, since callers sample grids whose rows and columns repeat them. The
// surface must not change while it is in use (it keeps a handle on it).
#pragma once

#include <Geom_BSplineSurface.hxx>
#include <gp_Vec.hxx>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HsBrepSplineDerivatives {
public:
    // The largest order in either direction that Evaluate computes.
    static constexpr int MaxOrder = 3;
    // A u row's weighted poles summed along v with the basis functions of orders 0 to
    // MaxOrder: (w x, w y, w z, w) for each order.
    using RowSums = std::array<double, 4 * (MaxOrder + 1)>;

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
        static constexpr int Slots = 16;
        // Row k (stride Degree() + 1) holds the k-th derivatives of the Degree() + 1
        // functions that are non-zero at t; first is the (one-based) pole of the first.
        // slot: where t is kept; stamp: changes whenever the slot takes another t.
        const double* At(double t, int& first, int& slot, std::uint64_t& stamp);
        int Degree() const { return degree_; }

    private:
        void Compute(double t, double* table, int& first) const;
        const TColStd_Array1OfReal& flat_;
        int degree_;
        std::uint64_t keys_[Slots] = {};
        std::uint64_t stamps_[Slots] = {};
        std::uint64_t made_ = 0;
        int firsts_[Slots] = {};
        int filled_ = 0;
        int latest_ = -1;
        // The slot answered last: grids ask for it again or for the one stored after it.
        int answered_ = 0;
        std::vector<double> tables_;
    };

    explicit HsBrepSplineDerivatives(const Handle(Geom_BSplineSurface) & surface);

    Handle(Geom_BSplineSurface) surface_;
    Direction u_, v_;
    int uPoles_, vPoles_;
    // (w x, w y, w z, w) per pole, row by row.
    std::vector<double> weighted_;
    // Per v slot and u row, valid while its stamp is the slot's; made on first use.
    std::vector<RowSums> sums_;
    std::vector<std::uint64_t> sumStamps_;
};
