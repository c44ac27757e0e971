// Curve and surface parameters: one value (MILParam), a point of a surface's (u, v)
// plane (MILParPos), a difference or direction there (MILParVector), and a unit
// direction (MILParUnitVector: length 1, or (0, 0) when the direction is missing).
// The parameter-plane types are kept apart as points, vectors and unit vectors are
// in space. Plain values; nothing fails.
#pragma once

class MILParam {
public:
    constexpr MILParam() = default;
    constexpr MILParam(double value) : m_value(value) {}

    double Value() const { return m_value; }
    void SetZero() { m_value = 0.0; }

    MILParam operator+=(double s);
    MILParam operator-=(double s);
    MILParam& operator*=(double s);
    MILParam& operator/=(double s);
    MILParam operator-() const { return MILParam(-m_value); }

private:
    double m_value = 0.0;
};

class MILParVector;

class MILParPos {
public:
    constexpr MILParPos() = default;
    constexpr MILParPos(double u, double v) : u(u), v(v) {}

    MILParPos& operator+=(const MILParPos& q);
    MILParPos& operator+=(const MILParVector& d);
    MILParPos& operator-=(const MILParPos& q);
    MILParPos& operator-=(const MILParVector& d);

    MILParam u;
    MILParam v;
};

class MILParVector {
public:
    constexpr MILParVector() = default;
    constexpr MILParVector(double u, double v) : u(u), v(v) {}

    double Length() const;
    void SetZero() {
        u.SetZero();
        v.SetZero();
    }

    MILParVector& operator+=(const MILParVector& d);
    MILParVector& operator-=(const MILParVector& d);
    MILParVector& operator*=(double s);
    MILParVector& operator/=(double s);

    MILParam u;
    MILParam v;
};

class MILParUnitVector : public MILParVector {
public:
    constexpr MILParUnitVector() = default;
    MILParUnitVector(double u, double v);
    explicit MILParUnitVector(const MILParVector& d);
    MILParUnitVector(const MILParam& u, const MILParam& v);

    // Components taken as they are (negations of unit pairs).
    static MILParUnitVector AsGiven(double u, double v) {
        MILParUnitVector d;
        d.u = u;
        d.v = v;
        return d;
    }
};

double MILParamPlus(const MILParam& a, double s);
double MILParamMinus(const MILParam& a, const MILParam& b);
double MILParamSum(const MILParam& a, const MILParam& b);
double MILParamProduct(const MILParam& a, const MILParam& b);
double MILParamDivide(const MILParam& a, double s);

MILParPos MILAddParPos(const MILParPos& p, const MILParPos& q);
MILParPos MILAddParPos(const MILParPos& p, const MILParVector& d);
MILParPos MILAddParPos(const MILParVector& d, const MILParPos& p);
MILParPos MILParPosMinus(const MILParPos& p, const MILParPos& q);
MILParVector MILParPosDifference(const MILParPos& p, const MILParPos& q);

MILParVector MILAddParVectors(const MILParVector& a, const MILParVector& b);
MILParVector MILSubtractParVectors(const MILParVector& a, const MILParVector& b);
MILParVector MILNegateParVector(const MILParVector& a);
MILParVector MILScaleParVector(const MILParVector& a, double s);
// No test of s: a zero divisor gives infinities, as for doubles.
MILParVector MILDivideParVector(const MILParVector& a, double s);
double MILParDot(const MILParVector& a, const MILParVector& b);
double MILParDot(const MILParPos& p, const MILParVector& d);
double MILParDot(const MILParVector& d, const MILParPos& p);
double MILParCross(const MILParVector& a, const MILParVector& b);
MILParUnitVector MILNegateParUnit(const MILParUnitVector& a);
