/*
 * Computes determinants and finds the real roots of quadratics and cubics in closed form. Both
 * cubic solvers reduce the polynomial through ReducedCubic, pick Cardano's or the trigonometric
 * form by the discriminant d, and shift the roots back by a/3. The torus variants differ from the
 * general ones in the band they treat as a zero discriminant and in the candidates they add. The
 * leading coefficient must be nonzero, because each solver divides by it.
 */
#include "simgeom/SimGeomSolvers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double Third = 1.0 / 3.0;
constexpr double TwoOver27 = 0.07407407407407407;
constexpr double ThirdOfPi = 1.0471975511966;

bool Within(double x, double t) {
    return -t < x && x < t;
}

// The reduced form r = y - a/3 of the monic cubic: y^3 + 3p y + 2q = 0.
struct ReducedCubic {
    double a, p, q, d;
    // For (r - 1)(r - 2)(r - 3) the coefficients give a = -6, p = -1/3, q = 0 and d = -1/27. The
    // negative d means three real roots: the trigonometric form yields y = 1, 0, -1, and
    // subtracting a/3 = -2 gives r = 3, 2, 1.
    ReducedCubic(double c0, double c1, double c2, double c3) {
        a = c2 / c3;
        const double b = c1 / c3, c = c0 / c3;
        p = (b - a * a * Third) * Third;
        q = (TwoOver27 * a * a * a - a * b * Third + c) / 2.0;
        d = q * q + p * p * p;
    }
    // Requires d >= 0, otherwise the square root is not a number.
    double Cardano() const {
        const double s = std::sqrt(d);
        return SimGeomCubeRoot(s - q) - SimGeomCubeRoot(s + q);
    }
    // The three real roots of a negative discriminant.
    int Trigonometric(double* roots) const {
        // Rounding can push the ratio just past 1.
        const double ratio = std::clamp(-q / std::sqrt(-p * p * p), -1.0, 1.0);
        const double t = std::acos(ratio) / 3.0;
        // A negative d forces p below zero, so the square root is real.
        const double m = 2.0 * std::sqrt(-p);
        roots[0] = m * std::cos(t);
        roots[1] = -m * std::cos(t + ThirdOfPi);
        roots[2] = -m * std::cos(t - ThirdOfPi);
        return 3;
    }
};

int Shift(double* roots, int count, double by) {
    for (int i = 0; i < count; ++i)
        roots[i] -= by;
    return count;
}

} // namespace

double SimGeomDeterminant2(double a, double b, double c, double d) {
    return a * d - b * c;
}

double SimGeomDeterminant3(double m0, double m1, double m2, double m3, double m4, double m5, double m6,
                           double m7, double m8) {
    return (m4 * m8 - m5 * m7) * m0 - (m3 * m8 - m6 * m5) * m1 + (m3 * m7 - m6 * m4) * m2;
}

double SimGeomDeterminantN(const double* const* rows, int n) {
    if (!rows || n <= 0) return 0.0;
    std::vector<std::vector<double>> m(n);
    for (int i = 0; i < n; ++i) {
        if (!rows[i]) return 0.0;
        m[i].assign(rows[i], rows[i] + n);
    }
    int swaps = 0;
    for (int col = 0; col < n; ++col) {
        // Rows are exchanged only when the pivot is exactly zero. Each exchange flips the
        // determinant's sign, which the parity of swaps restores at the end.
        if (m[col][col] == 0.0) {
            int below = col + 1;
            while (below < n && m[below][col] == 0.0)
                ++below;
            // A column with no nonzero entry left makes the matrix singular.
            if (below == n) return 0.0;
            std::swap(m[col], m[below]);
            ++swaps;
        }
        for (int row = col + 1; row < n; ++row) {
            const double f = m[row][col] / m[col][col];
            for (int k = col; k < n; ++k)
                m[row][k] -= f * m[col][k];
        }
    }
    double det = 1.0;
    for (int i = 0; i < n; ++i)
        det *= m[i][i];
    return swaps % 2 ? -det : det;
}

double SimGeomCubeRoot(double x) {
    if (x > 0.0) return std::pow(x, Third);
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken
    // outside.
    if (x < 0.0) return -std::pow(-x, Third);
    return 0.0;
}

bool SimGeomIsTiny(double x) {
    return Within(x, 1e-30);
}

bool SimGeomIsWithinMilli(double x) {
    return Within(x, 0.001);
}

bool SimGeomIsWithinMicro(double x) {
    return Within(x, 1e-6);
}

int SimGeomTorusQuadratic(double c0, double c1, double c2, double* roots) {
    const double p = c1 / (2.0 * c2), q = c0 / c2, d = p * p - q;
    // The band lies only below zero: d = -0.0005 still yields the double root -p, while any
    // positive d gives two roots.
    if (d > -0.001 && d <= 0.0) {
        roots[0] = -p;
        return 1;
    }
    if (d > 0.0) {
        roots[0] = std::sqrt(d) - p;
        roots[1] = -std::sqrt(d) - p;
        return 2;
    }
    return 0;
}

int SimGeomTorusCubic(double c0, double c1, double c2, double c3, double* roots) {
    const ReducedCubic cubic(c0, c1, c2, c3);
    int count = 0;
    // The double-root candidates come in addition to the exact roots, so the count reaches 3 with
    // Cardano and 5 with the trigonometric form. For r^3 - 3r + 2, d is 0 and the result is -2, 1,
    // -2; callers must expect repeats.
    if (SimGeomIsWithinMilli(cubic.d) && !SimGeomIsTiny(cubic.q)) {
        roots[count++] = 2.0 * SimGeomCubeRoot(-cubic.q);
        roots[count++] = -SimGeomCubeRoot(-cubic.q);
    }
    if (cubic.d >= 0.0)
        roots[count++] = cubic.Cardano();
    else
        count += cubic.Trigonometric(roots + count);
    return Shift(roots, count, cubic.a * Third);
}

int SimGeomSolveQuadratic(double c0, double c1, double c2, double* roots) {
    const double p = c1 / (2.0 * c2), q = c0 / c2, d = p * p - q;
    // Here the band lies on both sides of zero, so two roots closer than about 0.002 merge into
    // one.
    if (SimGeomIsWithinMicro(d)) {
        roots[0] = -p;
        return 1;
    }
    if (d > 0.0) {
        roots[0] = std::sqrt(d) - p;
        roots[1] = -std::sqrt(d) - p;
        return 2;
    }
    return 0;
}

int SimGeomSolveCubic(double c0, double c1, double c2, double c3, double* roots) {
    const ReducedCubic cubic(c0, c1, c2, c3);
    int count = 0;
    if (SimGeomIsWithinMicro(cubic.d)) {
        // With d and q both near zero the reduced cubic is close to y^3 = 0, a triple root. These
        // near-zero cases replace the exact formulas, which keeps the count within three.
        if (SimGeomIsWithinMicro(cubic.q)) {
            roots[count++] = 0.0;
        } else {
            roots[count++] = 2.0 * SimGeomCubeRoot(-cubic.q);
            roots[count++] = -SimGeomCubeRoot(-cubic.q);
        }
    } else if (cubic.d > 0.0) {
        roots[count++] = cubic.Cardano();
    } else {
        count += cubic.Trigonometric(roots);
    }
    return Shift(roots, count, cubic.a * Third);
}
