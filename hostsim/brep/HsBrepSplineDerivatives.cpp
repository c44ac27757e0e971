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

// The poles of one u row (the span's q + 1 from pole) summed along v with the basis
// functions of each order: sum[l] = (w x, w y, w z, w) for order l.
void SumAlongV(const double* pole, int q, const double* nv, double* sum) {
#pragma GCC unroll 4
    for (int l = 0; l < Rows; ++l)
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c)
            sum[4 * l + c] = 0.0;
    for (int ib = 0; ib <= q; ++ib, pole += 4)
#pragma GCC unroll 4
        for (int l = 0; l < Rows; ++l) {
            const double n = nv[l * (q + 1) + ib];
#pragma GCC unroll 4
            for (int c = 0; c < 4; ++c)
                sum[4 * l + c] += n * pole[c];
        }
}

// What Combine reads: the span's weighted poles, the u basis rows, and the v sums of
// the rows kept for this v (made here when their stamp is not the v's).
struct Span {
    const double* weighted;
    int vPoles, p, q;
    const double* nu;
    int uFirst;
    const double* nv;
    int vFirst;
    HsBrepSplineDerivatives::RowSums* sums;
    std::uint64_t* sumStamps;
    std::uint64_t stamp;
};

// The derivatives up to U in u and V in v; orders fixed at compile time so that the
// sums unroll. Only the orders asked for are written to values.
template <int U, int V>
void Combine(const Span& span, int uOrder, int vOrder, double* values, gp_Vec& du, gp_Vec& dv) {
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
    for (int ia = 0; ia <= span.p; ++ia) {
        const int r = span.uFirst - 1 + ia;
        double* row = span.sums[r].data();
        if (span.sumStamps[r] != span.stamp) {
            SumAlongV(span.weighted + 4 * (static_cast<size_t>(r) * span.vPoles + span.vFirst - 1), span.q,
                      span.nv, row);
            span.sumStamps[r] = span.stamp;
        }
#pragma GCC unroll 16
        for (int k = 0; k <= U; ++k) {
            const double n = span.nu[k * (span.p + 1) + ia];
#pragma GCC unroll 16
            for (int l = 0; l <= V; ++l)
#pragma GCC unroll 4
                for (int c = 0; c < 4; ++c)
                    a[k][l][c] += n * row[4 * l + c];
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

using Combiner = void (*)(const Span&, int, int, double*, gp_Vec&, gp_Vec&);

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
      v_(surface->VKnotSequence(), surface->VDegree()), uPoles_(surface->NbUPoles()),
      vPoles_(surface->NbVPoles()) {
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
    if (sums_.empty()) {
        sums_.resize(static_cast<size_t>(Direction::Slots) * uPoles_);
        sumStamps_.resize(static_cast<size_t>(Direction::Slots) * uPoles_);
    }
    Span span;
    int uSlot = 0, vSlot = 0;
    std::uint64_t uStamp = 0;
    span.nu = u_.At(u, span.uFirst, uSlot, uStamp);
    span.nv = v_.At(v, span.vFirst, vSlot, span.stamp);
    span.weighted = weighted_.data();
    span.vPoles = vPoles_;
    span.p = u_.Degree();
    span.q = v_.Degree();
    span.sums = &sums_[static_cast<size_t>(vSlot) * uPoles_];
    span.sumStamps = &sumStamps_[static_cast<size_t>(vSlot) * uPoles_];
    const int uTop = std::max(uOrder, 1), vTop = std::max(vOrder, 1);
    Combiners[(uTop - 1) * 3 + vTop - 1](span, uOrder, vOrder, values, du, dv);
}

HsBrepSplineDerivatives::Direction::Direction(const TColStd_Array1OfReal& flat, int degree)
    : flat_(flat), degree_(degree), tables_(static_cast<size_t>(Slots) * Rows * (degree + 1)) {}

const double* HsBrepSplineDerivatives::Direction::At(double t, int& first, int& slot, std::uint64_t& stamp) {
    // By the parameter's bits: the same value gives the same span and basis.
    std::uint64_t key;
    std::memcpy(&key, &t, sizeof key);
    const size_t size = static_cast<size_t>(Rows) * (degree_ + 1);
    auto answer = [&](int found) {
        answered_ = slot = found;
        first = firsts_[found];
        stamp = stamps_[found];
        return &tables_[found * size];
    };
    const int next = (answered_ + 1) % Slots;
    for (const int at : {answered_, next})
        if (at < filled_ && keys_[at] == key) return answer(at);
    for (int at = 0; at < filled_; ++at)
        if (keys_[at] == key) return answer(at);
    latest_ = (latest_ + 1) % Slots;
    filled_ = std::min(filled_ + 1, Slots);
    keys_[latest_] = key;
    stamps_[latest_] = ++made_;
    Compute(t, &tables_[latest_ * size], firsts_[latest_]);
    return answer(latest_);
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
