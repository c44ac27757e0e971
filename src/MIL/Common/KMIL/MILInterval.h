// A range of doubles that may be unbounded on either side.
//
// The kind says which ends exist: finite (both), bounded below only, bounded above
// only, or unbounded; the end a kind lacks means nothing. Empty means finite with
// high < low; the default interval is the empty one (1.0, 0.0, finite). The tests
// allow MILIntervalTolerance of slack and take pointers: a null interval is the
// whole line.
#pragma once

enum : int {
    MIL_INTERVAL_FINITE = 1,
    MIL_INTERVAL_BOUNDED_BELOW = 2,
    MIL_INTERVAL_BOUNDED_ABOVE = 3,
    MIL_INTERVAL_UNBOUNDED = 4,
};

class MILInterval {
public:
    // The empty interval.
    constexpr MILInterval() : m_low(1.0), m_high(0.0), m_kind(MIL_INTERVAL_FINITE) {}
    // [v, v].
    explicit MILInterval(double v) : m_low(v), m_high(v), m_kind(MIL_INTERVAL_FINITE) {}
    // The finite interval between two values given in either order.
    MILInterval(double a, double b);
    // Stored as given, without ordering.
    constexpr MILInterval(double low, double high, int kind) : m_low(low), m_high(high), m_kind(kind) {}
    // From a kind and optional ends; kind 0 derives the kind from the ends given.
    MILInterval(int kind, const double* low, const double* high);

    double Low() const { return m_low; }
    double Start() const { return m_low; }
    double High() const { return m_high; }
    double End() const { return m_high; }
    void SetLow(double low) { m_low = low; }
    void SetHigh(double high) { m_high = high; }
    int Kind() const { return m_kind; }

    bool IsFinite() const { return m_kind == MIL_INTERVAL_FINITE; }
    bool IsBounded() const { return IsFinite(); }
    bool IsNotFinite() const { return !IsFinite(); }
    bool HasLowBound() const { return m_kind == MIL_INTERVAL_FINITE || m_kind == MIL_INTERVAL_BOUNDED_BELOW; }
    bool HasHighBound() const {
        return m_kind == MIL_INTERVAL_FINITE || m_kind == MIL_INTERVAL_BOUNDED_ABOVE;
    }
    bool IsBoundedBelowOnly() const { return m_kind == MIL_INTERVAL_BOUNDED_BELOW; }
    bool IsBoundedAboveOnly() const { return m_kind == MIL_INTERVAL_BOUNDED_ABOVE; }
    bool IsUnboundedBelow() const { return !HasLowBound(); }
    bool IsUnboundedAbove() const { return !HasHighBound(); }
    bool IsUnbounded() const { return m_kind == MIL_INTERVAL_UNBOUNDED; }
    bool IsEmpty() const { return IsFinite() && m_high < m_low; }

    double Mid() const { return (m_low + m_high) * 0.5; }
    // (1 − t)·low + t·high; t is not clamped.
    double Interpolate(double t) const { return (1.0 - t) * m_low + t * m_high; }
    // high − low; −1.0 when empty, −2.0 when not finite.
    double Length() const;

    MILInterval& operator+=(double s);
    MILInterval& operator-=(double s);
    MILInterval& operator+=(const MILInterval& b);
    MILInterval& operator-=(const MILInterval& b);
    MILInterval& operator*=(double s);
    // Dividing by 0 makes the interval unbounded.
    MILInterval& operator/=(double s);
    // The smallest interval containing both.
    MILInterval& operator|=(const MILInterval& b);
    // Ends crossing by at most MILIntervalTolerance meet in one point; further apart, empty.
    MILInterval& operator&=(const MILInterval& b);

    // Whether this interval contains b.
    bool MILIntervalContains(const MILInterval* b) const;
    // Whether a contains this interval.
    bool IsInside(const MILInterval* a) const;
    bool MILIntervalContainsValue(double v) const;

private:
    void SetKindFromBounds(bool low, bool high);

    double m_low;
    double m_high;
    int m_kind;
};

bool MILSameIntervalKind(const MILInterval& a, const MILInterval& b);
bool MILIntervalKindsDiffer(const MILInterval& a, const MILInterval& b);

MILInterval MILShiftInterval(const MILInterval& i, double s);
MILInterval MILUnshiftInterval(const MILInterval& i, double s);
MILInterval MILNegateInterval(const MILInterval& i);
MILInterval MILAddIntervals(const MILInterval& a, const MILInterval& b);
MILInterval MILSubtractIntervals(const MILInterval& a, const MILInterval& b);
MILInterval MILScaleInterval(const MILInterval& i, double s);
MILInterval MILScalarTimesInterval(double s, const MILInterval& i);
MILInterval MILDivideInterval(const MILInterval& i, double s);
MILInterval MILUniteIntervals(const MILInterval& a, const MILInterval& b);
MILInterval MILIntersectIntervals(const MILInterval& a, const MILInterval& b);

// Whether a contains b: a null a contains everything, a null b is never contained.
bool MILIntervalContains(const MILInterval* a, const MILInterval* b);
// A null interval overlaps every interval that is not empty.
bool MILIntervalsOverlap(const MILInterval* a, const MILInterval* b);
// A null interval contains every value.
bool MILValueInInterval(double v, const MILInterval* i);
