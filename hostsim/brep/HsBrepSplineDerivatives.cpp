#include "hostsim/brep/HsBrepSplineDerivatives.h"

#include <BSplCLib.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <cstring>

namespace {

constexpr int Rows = HsBrepSplineDerivatives::MaxOrder + 1;
constexpr int MaxBasis = 26; // the kernel's degree bound plus one

constexpr double Binomial[Rows][Rows] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};

// The derivatives up to U in u and V in v, from the span's weighted poles and the two
// directions' basis rows; orders fixed at compile time so that the sums unroll. Only
// the orders asked for are written to values.
template <int U, int V>
void Combine(const double* weighted, int vPoles, int p, int q, const double* nu, int uFirst, const double* nv,
             int vFirst, int uOrder, int vOrder, double* values, gp_Vec& du, gp_Vec& dv) {
    // Homogeneous derivatives of the weighted point (x, y, z) and the weight: the span's
    // poles summed along v for each u row first, then the rows along u.
    double a[U + 1][V + 1][4];
#pragma GCC unroll 16
    for (int k = 0; k <= U; ++k)
#pragma GCC unroll 16
        for (int l = 0; l <= V; ++l)
#pragma GCC unroll 4
            for (int c = 0; c < 4; ++c)
                a[k][l][c] = 0.0;
    for (int ia = 0; ia <= p; ++ia) {
        double row[V + 1][4];
#pragma GCC unroll 16
        for (int l = 0; l <= V; ++l)
#pragma GCC unroll 4
            for (int c = 0; c < 4; ++c)
                row[l][c] = 0.0;
        const double* pole = weighted + 4 * (static_cast<size_t>(uFirst - 1 + ia) * vPoles + vFirst - 1);
        for (int ib = 0; ib <= q; ++ib, pole += 4)
#pragma GCC unroll 16
            for (int l = 0; l <= V; ++l) {
                const double n = nv[l * (q + 1) + ib];
#pragma GCC unroll 4
                for (int c = 0; c < 4; ++c)
                    row[l][c] += n * pole[c];
            }
#pragma GCC unroll 16
        for (int k = 0; k <= U; ++k) {
            const double n = nu[k * (p + 1) + ia];
#pragma GCC unroll 16
            for (int l = 0; l <= V; ++l)
#pragma GCC unroll 4
                for (int c = 0; c < 4; ++c)
                    a[k][l][c] += n * row[l][c];
        }
    }

    // The quotient rule, lower orders first; a[..][..][3] are the weight's derivatives.
    double s[U + 1][V + 1][3];
#pragma GCC unroll 16
    for (int k = 0; k <= U; ++k)
#pragma GCC unroll 16
        for (int l = 0; l <= V; ++l)
#pragma GCC unroll 4
            for (int c = 0; c < 3; ++c) {
                double value = a[k][l][c];
#pragma GCC unroll 16
                for (int i = 0; i <= k; ++i)
#pragma GCC unroll 16
                    for (int j = 0; j <= l; ++j)
                        if (i + j > 0)
                            value -= Binomial[k][i] * Binomial[l][j] * a[i][j][3] * s[k - i][l - j][c];
                s[k][l][c] = value / a[0][0][3];
            }
    for (int l = 0; l <= vOrder; ++l)
        for (int k = 0; k <= uOrder; ++k)
            std::copy(s[k][l], s[k][l] + 3, values + 3 * (l * (uOrder + 1) + k));
    du.SetCoord(s[1][0][0], s[1][0][1], s[1][0][2]);
    dv.SetCoord(s[0][1][0], s[0][1][1], s[0][1][2]);
}

using Combiner = void (*)(const double*, int, int, int, const double*, int, const double*, int, int, int,
                          double*, gp_Vec&, gp_Vec&);

// By the orders computed, (U - 1) 3 + V - 1: the first orders are always computed, for
// the normal.
constexpr Combiner Combiners[9] = {Combine<1, 1>, Combine<1, 2>, Combine<1, 3>, Combine<2, 1>, Combine<2, 2>,
                                   Combine<2, 3>, Combine<3, 1>, Combine<3, 2>, Combine<3, 3>};

} // namespace

std::unique_ptr<HsBrepSplineDerivatives> HsBrepSplineDerivatives::For(const Handle(Geom_BSplineSurface) &
                                                                        surface) {
    if (surface.IsNull() || surface->IsUPeriodic() || surface->IsVPeriodic()) return nullptr;
    for (const int degree : {surface->UDegree(), surface->VDegree()})
        if (degree < 1 || degree + 1 > MaxBasis) return nullptr;
    return std::unique_ptr<HsBrepSplineDerivatives>(new HsBrepSplineDerivatives(surface));
}

HsBrepSplineDerivatives::HsBrepSplineDerivatives(const Handle(Geom_BSplineSurface) & surface)
    : surface_(surface), u_(surface->UKnotSequence(), surface->UDegree()),
      v_(surface->VKnotSequence(), surface->VDegree()), vPoles_(surface->NbVPoles()) {
    const TColgp_Array2OfPnt& poles = surface->Poles();
    const TColStd_Array2OfReal* weights = surface->Weights();
    weighted_.reserve(4 * static_cast<size_t>(poles.Size()));
    for (int r = poles.LowerRow(); r <= poles.UpperRow(); ++r)
        for (int c = poles.LowerCol(); c <= poles.UpperCol(); ++c) {
            const gp_Pnt& pole = poles(r, c);
            const double weight = weights ? (*weights)(r, c) : 1.0;
            weighted_.insert(weighted_.end(), {weight * pole.X(), weight * pole.Y(), weight * pole.Z(), weight});
        }
}

void HsBrepSplineDerivatives::Evaluate(double u, double v, int uOrder, int vOrder, double* values, gp_Vec& du,
                                       gp_Vec& dv) {
    int uFirst = 0, vFirst = 0;
    const double* nu = u_.At(u, uFirst);
    const double* nv = v_.At(v, vFirst);
    const int uTop = std::max(uOrder, 1), vTop = std::max(vOrder, 1);
    Combiners[(uTop - 1) * 3 + vTop - 1](weighted_.data(), vPoles_, u_.Degree(), v_.Degree(), nu, uFirst, nv,
                                         vFirst, uOrder, vOrder, values, du, dv);
}

HsBrepSplineDerivatives::Direction::Direction(const TColStd_Array1OfReal& flat, int degree)
    : flat_(flat), degree_(degree), tables_(static_cast<size_t>(Slots) * Rows * (degree + 1)) {}

const double* HsBrepSplineDerivatives::Direction::At(double t, int& first) {
    // By the parameter's bits: the same value gives the same span and basis.
    std::uint64_t key;
    std::memcpy(&key, &t, sizeof key);
    const size_t size = static_cast<size_t>(Rows) * (degree_ + 1);
    for (int n = 0, slot = latest_; n < filled_; ++n, slot = slot == 0 ? Slots - 1 : slot - 1)
        if (keys_[slot] == key) {
            first = firsts_[slot];
            return &tables_[slot * size];
        }
    latest_ = (latest_ + 1) % Slots;
    filled_ = std::min(filled_ + 1, Slots);
    keys_[latest_] = key;
    double* table = &tables_[latest_ * size];
    Compute(t, table, firsts_[latest_]);
    first = firsts_[latest_];
    return table;
}

// The span is the kernel's, so that a knot picks the same side as its other evaluations.
void HsBrepSplineDerivatives::Direction::Compute(double t, double* table, int& first) const {
    const int degree = degree_, stride = degree + 1;
    const int poles = flat_.Length() - degree - 1;
    int span = degree + 1;
    double at = t;
    BSplCLib::LocateParameter(degree, flat_, t, Standard_False, degree + 1, poles + 1, span, at);
    first = span - degree;
    // Knot x counted from zero; span - 1 is the span's start counted so.
    auto knot = [&](int x) { return flat_(flat_.Lower() + x); };
    const int i = span - 1;
    double ndu[MaxBasis][MaxBasis], left[MaxBasis], right[MaxBasis];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= degree; ++j) {
        left[j] = at - knot(i + 1 - j);
        right[j] = knot(i + j) - at;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= degree; ++j)
        table[j] = ndu[j][degree];
    const int top = std::min(MaxOrder, degree);
    double rows[2][MaxBasis];
    for (int r = 0; r <= degree; ++r) {
        int s1 = 0, s2 = 1;
        rows[0][0] = 1.0;
        for (int k = 1; k <= top; ++k) {
            double d = 0.0;
            const int rk = r - k, pk = degree - k;
            if (r >= k) {
                rows[s2][0] = rows[s1][0] / ndu[pk + 1][rk];
                d = rows[s2][0] * ndu[rk][pk];
            }
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : degree - r;
            for (int j = j1; j <= j2; ++j) {
                rows[s2][j] = (rows[s1][j] - rows[s1][j - 1]) / ndu[pk + 1][rk + j];
                d += rows[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                rows[s2][k] = -rows[s1][k - 1] / ndu[pk + 1][r];
                d += rows[s2][k] * ndu[r][pk];
            }
            table[k * stride + r] = d;
            std::swap(s1, s2);
        }
    }
    double factor = degree;
    for (int k = 1; k <= top; ++k) {
        for (int j = 0; j <= degree; ++j)
            table[k * stride + j] *= factor;
        factor *= degree - k;
    }
    for (int k = top + 1; k <= MaxOrder; ++k)
        for (int j = 0; j <= degree; ++j)
            table[k * stride + j] = 0.0;
}
