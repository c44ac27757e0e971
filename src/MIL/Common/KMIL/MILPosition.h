// A point of model space, in the host's model units.
//
// Three doubles held in one array, so that indexing a coordinate is well defined;
// the host wrappers write host answers through the references. Points and vectors
// are distinct types with the same layout. Equality is tolerant: every coordinate
// within MILPositionTolerance, strictly.
#pragma once

#include "MIL/Common/KMIL/MILVector.h"

#include <cassert>

class MILPosition {
public:
    constexpr MILPosition() : m_c{0.0, 0.0, 0.0} {}
    constexpr MILPosition(double x, double y, double z) : m_c{x, y, z} {}
    // Three consecutive doubles, as the host hands them out.
    explicit MILPosition(const double* xyz) : m_c{xyz[0], xyz[1], xyz[2]} {}

    double X() const { return m_c[0]; }
    double Y() const { return m_c[1]; }
    double Z() const { return m_c[2]; }
    double& XRef() { return m_c[0]; }
    double& YRef() { return m_c[1]; }
    double& ZRef() { return m_c[2]; }
    double& operator[](int i) {
        assert(i >= 0 && i < 3);
        return m_c[i];
    }
    double operator[](int i) const {
        assert(i >= 0 && i < 3);
        return m_c[i];
    }
    const double* Data() const { return m_c; }

    void SetX(double x) { m_c[0] = x; }
    void SetY(double y) { m_c[1] = y; }
    void SetZ(double z) { m_c[2] = z; }
    void Set(double x, double y, double z) {
        m_c[0] = x;
        m_c[1] = y;
        m_c[2] = z;
    }
    void Set(int i, double value) { (*this)[i] = value; }

    // The point taken as a vector from the origin.
    MILVector AsVector() const { return MILVector(m_c[0], m_c[1], m_c[2]); }

    // Distance from the origin.
    double Norm() const;

    MILPosition& operator+=(const MILPosition& q);
    MILPosition& operator+=(const MILVector& v);
    MILPosition& operator-=(const MILVector& v);
    MILPosition& operator*=(double s);
    // p·M with p as a row vector.
    MILPosition& operator*=(const MILMatrix& m);
    MILPosition operator-() const;

    bool operator==(const MILPosition& q) const;
    bool operator!=(const MILPosition& q) const { return !(*this == q); }
    bool Equals(const MILPosition& q) const { return *this == q; }

    // Strictly closer than tol in straight-line distance.
    bool IsNear(const MILPosition& q, double tol) const;
    bool IsOnPlane(const MILPosition& root, const MILVector& normal) const;
    bool IsOnLine(const MILPosition& root, const MILVector& direction) const;
    bool IsNearLine(const MILVector& direction, const MILPosition& root, double tol) const;

    // The foot on the line; root itself when the direction is shorter than MILNormalTolerance.
    MILPosition ProjectOnLine(const MILPosition& root, const MILVector& direction) const;
    // The foot on the plane; this point itself when the normal is too short.
    MILPosition ProjectOnPlane(const MILPosition& root, const MILVector& normal) const;

    // The image (p·affine)·scaling + translation; unchanged for a null transform.
    void Transform(const MILTransform* t);

private:
    double m_c[3];
};
