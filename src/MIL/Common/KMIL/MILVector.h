// Displacements and directions of model space.
//
// MILVector is three doubles held in one array, so that indexing a component is
// well defined. MILUnitVector adds the invariant that its length is 1 or that it is
// the zero unit vector (0, 0, 0), which stands for a missing direction. Constructors
// from components normalise; copies do not. Nothing here fails or reports: a vector
// too short to have a direction becomes the zero unit vector.
#pragma once

#include <cassert>
#include <cmath>

#include "MIL/Common/KMIL/MILTolerance.h"

class MILMatrix;
class MILTransform;
class MILUnitVector;

class MILVector {
public:
    constexpr MILVector() : m_c{0.0, 0.0, 0.0} {}
    constexpr MILVector(double x, double y, double z) : m_c{x, y, z} {}

    double X() const { return m_c[0]; }
    double Y() const { return m_c[1]; }
    double Z() const { return m_c[2]; }
    double Component(int i) const {
        assert(i >= 0 && i < 3);
        return m_c[i];
    }
    double& XRef() { return m_c[0]; }
    double& YRef() { return m_c[1]; }
    double& ZRef() { return m_c[2]; }
    const double* Data() const { return m_c; }

    void SetX(double x) { m_c[0] = x; }
    void SetY(double y) { m_c[1] = y; }
    MILVector& SetZ(double z) {
        m_c[2] = z;
        return *this;
    }
    void Set(const MILVector& v) { *this = v; }
    // Three consecutive doubles, as the host hands them out.
    void Set(const double* xyz) {
        m_c[0] = xyz[0];
        m_c[1] = xyz[1];
        m_c[2] = xyz[2];
    }

    double Length() const;

    MILVector& operator+=(const MILVector& v);
    MILVector& operator-=(const MILVector& v);
    MILVector& operator*=(double s);
    MILVector& operator/=(double s);
    // v·M with v as a row vector.
    MILVector& operator*=(const MILMatrix& m);

    // The image under the transform: (v·affine)·scaling; unchanged for a null transform.
    void Transform(const MILTransform* t);

    // Coarser than normalising: the zero unit vector when the length is at most
    // MILPositionTolerance.
    MILUnitVector MILMakeUnit() const;

    // The unsigned angle to b in [0, pi]; false, with angle unwritten, when either
    // vector is zero. Angles below MILNormalTolerance are exactly 0.
    bool MILAngleBetween(const MILVector& b, double& angle) const;

    // Finds s and t with *this = s·a + t·b for unit directions a and b. False when this
    // vector is not in their plane or they are opposite. When a and b agree there is no
    // unique answer: s is the component along a and t is 0.
    bool DecomposeInPlane(const MILVector& a, const MILVector& b, double& s, double& t) const;

protected:
    double m_c[3];
};

class MILUnitVector : public MILVector {
public:
    constexpr MILUnitVector() = default;
    MILUnitVector(double x, double y, double z);
    explicit MILUnitVector(const MILVector& v);

    // Components taken as they are, for values known to be of unit length (or zero)
    // already: negations, images of directions, the constant axes.
    static constexpr MILUnitVector AsGiven(double x, double y, double z) {
        MILUnitVector u;
        u.m_c[0] = x;
        u.m_c[1] = y;
        u.m_c[2] = z;
        return u;
    }

    // Writing through it does not renormalise; the caller keeps the invariant.
    double& operator[](int i) {
        assert(i >= 0 && i < 3);
        return m_c[i];
    }
    double operator[](int i) const { return Component(i); }

    // The image under the 3x3 part only, not renormalised; unchanged for null.
    void Transform(const MILTransform* t);
};

inline constexpr MILUnitVector MILXAxis = MILUnitVector::AsGiven(1.0, 0.0, 0.0);
inline constexpr MILUnitVector MILYAxis = MILUnitVector::AsGiven(0.0, 1.0, 0.0);
inline constexpr MILUnitVector MILZAxis = MILUnitVector::AsGiven(0.0, 0.0, 1.0);
inline constexpr MILVector MILZeroVector{};
inline constexpr MILUnitVector MILZeroUnitVector{};

// The arithmetic is inline: the samplers and fits run it in their inner loops.
inline double MILVector::Length() const {
    return std::sqrt(m_c[0] * m_c[0] + m_c[1] * m_c[1] + m_c[2] * m_c[2]);
}

inline MILVector& MILVector::operator+=(const MILVector& v) {
    for (int i = 0; i < 3; ++i)
        m_c[i] += v.m_c[i];
    return *this;
}

inline MILVector& MILVector::operator-=(const MILVector& v) {
    for (int i = 0; i < 3; ++i)
        m_c[i] -= v.m_c[i];
    return *this;
}

inline MILVector& MILVector::operator*=(double s) {
    for (double& c : m_c)
        c *= s;
    return *this;
}

inline MILVector& MILVector::operator/=(double s) {
    for (double& c : m_c)
        c /= s;
    return *this;
}

inline MILUnitVector::MILUnitVector(const MILVector& v) : MILVector(v) {
    const double length = Length();
    if (length >= MILNormalTolerance)
        *this /= length;
    else
        m_c[0] = m_c[1] = m_c[2] = 0.0;
}

inline MILUnitVector::MILUnitVector(double x, double y, double z) : MILUnitVector(MILVector(x, y, z)) {}
