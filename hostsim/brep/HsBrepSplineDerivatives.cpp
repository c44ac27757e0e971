#include "hostsim/brep/HsBrepSplineDerivatives.h"

#include <BSplCLib.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>

namespace HsBrepSplineDerivatives {

namespace {

constexpr int Rows = MaxOrder + 1;
constexpr int MaxBasis = 26; // the kernel's degree bound plus one

// Basis functions of one direction and their derivatives up to order: row k, column a
// holds the k-th derivative of the a-th function that is non-zero at t; first is the
// (one-based) index of that function. The span is the kernel's, so that a knot picks the
// same side as its other evaluations.
bool Basis(const TColStd_Array1OfReal& flat, int degree, double t, int order, double (&table)[Rows][MaxBasis],
           int& first) {
    if (degree + 1 > MaxBasis || degree < 1) return false;
    const int poles = flat.Length() - degree - 1;
    int span = degree + 1;
    double at = t;
    BSplCLib::LocateParameter(degree, flat, t, Standard_False, degree + 1, poles + 1, span, at);
    first = span - degree;
    // Knot x counted from zero; span - 1 is the span's start counted so.
    auto knot = [&](int x) { return flat(flat.Lower() + x); };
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
        table[0][j] = ndu[j][degree];
    const int top = std::min(order, degree);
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
            table[k][r] = d;
            std::swap(s1, s2);
        }
    }
    double factor = degree;
    for (int k = 1; k <= top; ++k) {
        for (int j = 0; j <= degree; ++j)
            table[k][j] *= factor;
        factor *= degree - k;
    }
    for (int k = top + 1; k <= order; ++k)
        for (int j = 0; j <= degree; ++j)
            table[k][j] = 0.0;
    return true;
}

double Binomial(int n, int k) {
    static const double table[Rows][Rows] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
    return table[n][k];
}

} // namespace

bool Evaluate(const Geom_BSplineSurface& surface, double u, double v, int uOrder, int vOrder, double* out) {
    if (uOrder < 0 || vOrder < 0 || uOrder > MaxOrder || vOrder > MaxOrder) return false;
    if (surface.IsUPeriodic() || surface.IsVPeriodic()) return false;
    const int p = surface.UDegree(), q = surface.VDegree();
    double nu[Rows][MaxBasis], nv[Rows][MaxBasis];
    int uFirst = 0, vFirst = 0;
    if (!Basis(surface.UKnotSequence(), p, u, uOrder, nu, uFirst)) return false;
    if (!Basis(surface.VKnotSequence(), q, v, vOrder, nv, vFirst)) return false;
    const TColgp_Array2OfPnt& poles = surface.Poles();
    const TColStd_Array2OfReal* weights = surface.Weights();

    // Homogeneous derivatives of the weighted point (x, y, z) and the weight: the span's
    // poles summed along v for each u row first, then the rows along u.
    double a[Rows][Rows][3] = {}, w[Rows][Rows] = {};
    for (int ia = 0; ia <= p; ++ia) {
        double row[Rows][4] = {};
        const int r = poles.LowerRow() + uFirst - 1 + ia;
        for (int ib = 0; ib <= q; ++ib) {
            const int c = poles.LowerCol() + vFirst - 1 + ib;
            const gp_Pnt& pole = poles(r, c);
            const double weight = weights ? (*weights)(r, c) : 1.0;
            const double wx = weight * pole.X(), wy = weight * pole.Y(), wz = weight * pole.Z();
            for (int l = 0; l <= vOrder; ++l) {
                const double n = nv[l][ib];
                row[l][0] += n * wx, row[l][1] += n * wy, row[l][2] += n * wz, row[l][3] += n * weight;
            }
        }
        for (int k = 0; k <= uOrder; ++k) {
            const double n = nu[k][ia];
            for (int l = 0; l <= vOrder; ++l) {
                a[k][l][0] += n * row[l][0], a[k][l][1] += n * row[l][1], a[k][l][2] += n * row[l][2];
                w[k][l] += n * row[l][3];
            }
        }
    }

    // The quotient rule, lower orders first.
    double s[Rows][Rows][3];
    for (int k = 0; k <= uOrder; ++k)
        for (int l = 0; l <= vOrder; ++l)
            for (int c = 0; c < 3; ++c) {
                double value = a[k][l][c];
                for (int i = 0; i <= k; ++i)
                    for (int j = 0; j <= l; ++j)
                        if (i + j > 0) value -= Binomial(k, i) * Binomial(l, j) * w[i][j] * s[k - i][l - j][c];
                s[k][l][c] = value / w[0][0];
            }
    for (int k = 0; k <= uOrder; ++k)
        for (int l = 0; l <= vOrder; ++l)
            std::copy(s[k][l], s[k][l] + 3, out + 3 * (l * Rows + k));
    return true;
}

} // namespace HsBrepSplineDerivatives
