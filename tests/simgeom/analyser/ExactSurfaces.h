// Exact surfaces for the analyser's tests, with closed-form derivatives: what a host
// surface would give, without sampling noise. Each counts its evaluations.
#pragma once

#include <cmath>
#include <functional>
#include <stdexcept>

#include "MIL/Common/KMIL/MILVectorMath.h"
#include "simgeom/SrAppSurface.h"

// The point and the derivatives d1, d2, d11, d22, d12 at (u, v).
using ExactEval = std::function<void(double u, double v, MILVector out[6])>;

class ExactSurface : public SrSurfaceTrait {
public:
    ExactSurface(ExactEval eval, double u0, double u1, double v0, double v1)
        : m_eval(std::move(eval)), m_low{u0, v0}, m_high{u1, v1} {}

    int Evaluate(double u, double v, double* point, int* orders, double* du, double* dv, double* duu,
                 double* dvv, double* duv) override {
        ++evaluations;
        MILVector d[6];
        m_eval(u, v, d);
        double* outs[6] = {point, du, dv, duu, dvv, duv};
        for (int k = 0; k < 6; ++k)
            for (int c = 0; c < 3; ++c)
                outs[k][c] = d[k].Component(c);
        if (orders) *orders = 2;
        return 0;
    }
    int GetParamRange(double* low, double* high) override {
        low[0] = m_low[0];
        low[1] = m_low[1];
        high[0] = m_high[0];
        high[1] = m_high[1];
        return 0;
    }
    int GetBSplineSizes(int&, int&, int&, int&, int&) override { return 1; }
    int GetBSplineData(int&, int&, int&, int&, int&, int&, int&, int&, double*, int, int&, double*, int, int&,
                       double*, int, double*, int) override {
        return 1;
    }

    int evaluations = 0;

private:
    ExactEval m_eval;
    double m_low[2];
    double m_high[2];
};

namespace exact {

// origin + u a + v b.
inline ExactSurface Plane(MILVector origin, MILVector a, MILVector b) {
    return ExactSurface(
        [=](double u, double v, MILVector d[6]) {
            d[0] = MILAdd(origin, MILAdd(MILScale(u, a), MILScale(v, b)));
            d[1] = a;
            d[2] = b;
            d[3] = d[4] = d[5] = MILVector();
        },
        0.0, 2.0, 0.0, 3.0);
}

// Rows (u fixed) are circles of radius rho(u) about the z axis, offset sideways by y0
// in the profile's plane; z(u) rises along the axis. rho = r0 + r1 u + r2 u^2.
inline ExactSurface Revolved(double r0, double r1, double r2, double y0, double u0, double u1, double v0,
                             double v1) {
    return ExactSurface(
        [=](double u, double v, MILVector d[6]) {
            const double rho = r0 + r1 * u + r2 * u * u, rho1 = r1 + 2.0 * r2 * u, rho2 = 2.0 * r2;
            const double c = std::cos(v), s = std::sin(v);
            d[0] = MILVector(rho * c - y0 * s, rho * s + y0 * c, u);
            d[1] = MILVector(rho1 * c, rho1 * s, 1.0);
            d[2] = MILVector(-rho * s - y0 * c, rho * c - y0 * s, 0.0);
            d[3] = MILVector(rho2 * c, rho2 * s, 0.0);
            d[4] = MILVector(-rho * c + y0 * s, -rho * s - y0 * c, 0.0);
            d[5] = MILVector(-rho1 * s, rho1 * c, 0.0);
        },
        u0, u1, v0, v1);
}

// Along x for u, circles of radius r about the x axis for v.
inline ExactSurface CylinderAlongU(double r) {
    return ExactSurface(
        [=](double u, double v, MILVector d[6]) {
            const double c = std::cos(v), s = std::sin(v);
            d[0] = MILVector(u, r * c, r * s);
            d[1] = MILVector(1.0, 0.0, 0.0);
            d[2] = MILVector(0.0, -r * s, r * c);
            d[3] = MILVector();
            d[4] = MILVector(0.0, -r * c, -r * s);
            d[5] = MILVector();
        },
        0.0, 5.0, 0.0, 4.5);
}

// Centre c, latitude u, longitude v; a torus for major > 0.
inline ExactSurface Toroid(MILVector c, double major, double minor, double u0, double u1, double v0,
                           double v1) {
    return ExactSurface(
        [=](double u, double v, MILVector d[6]) {
            const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v);
            const double w = major + minor * cu;
            d[0] = MILAdd(c, MILVector(w * cv, w * sv, minor * su));
            d[1] = MILVector(-minor * su * cv, -minor * su * sv, minor * cu);
            d[2] = MILVector(-w * sv, w * cv, 0.0);
            d[3] = MILVector(-minor * cu * cv, -minor * cu * sv, -minor * su);
            d[4] = MILVector(-w * cv, -w * sv, 0.0);
            d[5] = MILVector(minor * su * sv, -minor * su * cv, 0.0);
        },
        u0, u1, v0, v1);
}

inline ExactSurface Sphere(MILVector c, double r) {
    return Toroid(c, 0.0, r, -1.0, 1.2, 0.0, 2.0);
}

// z = u^2 - v^2.
inline ExactSurface Saddle() {
    return ExactSurface(
        [](double u, double v, MILVector d[6]) {
            d[0] = MILVector(u, v, u * u - v * v);
            d[1] = MILVector(1.0, 0.0, 2.0 * u);
            d[2] = MILVector(0.0, 1.0, -2.0 * v);
            d[3] = MILVector(0.0, 0.0, 2.0);
            d[4] = MILVector(0.0, 0.0, -2.0);
            d[5] = MILVector();
        },
        -1.0, 1.0, -1.0, 1.0);
}

// Gaussian curvature -1 everywhere.
inline ExactSurface Pseudosphere() {
    return ExactSurface(
        [](double u, double v, MILVector d[6]) {
            const double s = 1.0 / std::cosh(u), t = std::tanh(u), c = std::cos(v), sv = std::sin(v);
            d[0] = MILVector(s * c, s * sv, u - t);
            d[1] = MILVector(-s * t * c, -s * t * sv, t * t);
            d[2] = MILVector(-s * sv, s * c, 0.0);
            d[3] = MILVector((s * t * t - s * s * s) * c, (s * t * t - s * s * s) * sv, 2.0 * t * s * s);
            d[4] = MILVector(-s * c, -s * sv, 0.0);
            d[5] = MILVector(s * t * sv, -s * t * c, 0.0);
        },
        0.5, 2.0, 0.0, 2.0);
}

// The profile y = 0.2 x^3 - 0.5 x^2 in the xy plane, swept along z by v.
inline ExactSurface ExtrudedProfile() {
    return ExactSurface(
        [](double u, double v, MILVector d[6]) {
            d[0] = MILVector(u, 0.2 * u * u * u - 0.5 * u * u, v);
            d[1] = MILVector(1.0, 0.6 * u * u - u, 0.0);
            d[2] = MILVector(0.0, 0.0, 1.0);
            d[3] = MILVector(0.0, 1.2 * u - 1.0, 0.0);
            d[4] = d[5] = MILVector();
        },
        -1.0, 2.5, 0.0, 4.0);
}

inline ExactSurface Throwing() {
    return ExactSurface([](double, double, MILVector*) { throw std::runtime_error("evaluation"); }, 0.0, 1.0,
                        0.0, 1.0);
}

} // namespace exact
