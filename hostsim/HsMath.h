// The math utility: transforms, points and vectors as host objects over a plain
// rigid-with-scale transform (HsXform). Every object made here is transient.
#pragma once

#include <array>

#include "host/HostApp.h"
#include "hostsim/HsObject.h"

// p -> scale * R p + t, stored in the 16-value layout of IKvMathTransform::GetData.
struct HsXform {
    std::array<double, 9> r{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> t{0, 0, 0};
    double scale = 1.0;

    static HsXform FromData(const double* values); // 16 values (the last three ignored)
    void ToData(double* values, LONG count) const; // writes min(count, 16) values
    std::array<double, 3> ApplyToPoint(const double* p) const;
    std::array<double, 3> ApplyToVector(const double* v) const;
    // false when the transform is singular.
    bool Inverse(HsXform* inverse) const;
    // This followed by then.
    HsXform Then(const HsXform& then) const;
};

class HsMathTransform : public HsComObject<IKvMathTransform> {
public:
    explicit HsMathTransform(const HsXform& x) : HsComObject("MathTransform"), x_(x) {}
    const HsXform& Xform() const { return x_; }
    HRESULT GetData(LONG capacity, double* values) override;
    HRESULT Inverse(IKvMathTransform** inverse) override;
    HRESULT Multiply(IKvMathTransform* then, IKvMathTransform** product) override;

private:
    HsXform x_;
};

class HsMathPoint : public HsComObject<IKvMathPoint> {
public:
    explicit HsMathPoint(const double* xyz) : HsComObject("MathPoint"), p_{xyz[0], xyz[1], xyz[2]} {}
    HRESULT GetCoords(double* xyz) override;
    HRESULT MultiplyTransform(IKvMathTransform* transform, IKvMathPoint** result) override;

private:
    std::array<double, 3> p_;
};

class HsMathVector : public HsComObject<IKvMathVector> {
public:
    explicit HsMathVector(const double* xyz) : HsComObject("MathVector"), v_{xyz[0], xyz[1], xyz[2]} {}
    const std::array<double, 3>& Coords() const { return v_; }
    HRESULT GetCoords(double* xyz) override;
    HRESULT MultiplyTransform(IKvMathTransform* transform, IKvMathVector** result) override;
    HRESULT Dot(IKvMathVector* other, double* product) override;

private:
    std::array<double, 3> v_;
};

class HsMathUtility : public HsComObject<IKvMathUtility> {
public:
    HsMathUtility() : HsComObject("MathUtility") {}
    HRESULT CreateTransform(LONG count, const double* values, IKvMathTransform** transform) override;
    HRESULT CreatePoint(const double* xyz, IKvMathPoint** point) override;
    HRESULT CreateVector(const double* xyz, IKvMathVector** vector) override;
};
