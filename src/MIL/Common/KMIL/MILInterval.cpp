/*
 * Does arithmetic, set operations and tolerant tests on intervals whose kind says which ends
 * exist. The compound operators hold the logic, and most of the free functions copy their left
 * operand and apply one of them, so the arguments stay unchanged. An operator on two intervals
 * settles empty operands first, then works out which ends the result has, and sets the kind last,
 * because the bound queries read the kind. The stored value of an end that the kind lacks may be
 * changed along the way but carries no meaning.
 */
#include "MIL/Common/KMIL/MILInterval.h"

#include "MIL/Common/KMIL/MILTolerance.h"

#include <utility>

namespace {

int KindFromBounds(bool low, bool high) {
    if (low && high) return MIL_INTERVAL_FINITE;
    if (low) return MIL_INTERVAL_BOUNDED_BELOW;
    if (high) return MIL_INTERVAL_BOUNDED_ABOVE;
    return MIL_INTERVAL_UNBOUNDED;
}

// Mirroring the line turns a lower bound into an upper one: [2, ∞) times -1 is (-∞, -2]. Finite
// and unbounded kinds mirror to themselves.
int SwapOneSidedKind(int kind) {
    if (kind == MIL_INTERVAL_BOUNDED_BELOW) return MIL_INTERVAL_BOUNDED_ABOVE;
    if (kind == MIL_INTERVAL_BOUNDED_ABOVE) return MIL_INTERVAL_BOUNDED_BELOW;
    return kind;
}

} // namespace

MILInterval::MILInterval(double a, double b)
    : m_low(a < b ? a : b), m_high(a < b ? b : a), m_kind(MIL_INTERVAL_FINITE) {}

// Starts as the empty interval, so a finite kind given without ends stays empty. A nonzero kind is
// stored unchecked.
MILInterval::MILInterval(int kind, const double* low, const double* high) : MILInterval() {
    if (kind != 0) {
        m_kind = kind;
        if (low && high) {
            m_low = *low;
            m_high = *high;
            // Only a finite pair is put in order; for other kinds at least one end is meaningless
            // and a swap could move the real one away.
            if (kind == MIL_INTERVAL_FINITE && m_high < m_low) std::swap(m_low, m_high);
        } else if (low || high) {
            // One end fills both fields, so it is in place whichever side the kind uses; with the
            // finite kind this gives a single point.
            m_low = m_high = low ? *low : *high;
        }
        return;
    }
    // Kind 0: the ends present decide. The 0.0 or 1.0 passed for a missing end is only filler that
    // the kind masks.
    if (low && high) {
        *this = MILInterval(*low, *high);
    } else if (low) {
        *this = MILInterval(*low, 0.0, MIL_INTERVAL_BOUNDED_BELOW);
    } else if (high) {
        *this = MILInterval(1.0, *high, MIL_INTERVAL_BOUNDED_ABOVE);
    } else {
        *this = MILInterval(1.0, 0.0, MIL_INTERVAL_UNBOUNDED);
    }
}

// A finite interval that is not empty has length 0 or more, so the negative codes cannot be
// mistaken for a length.
double MILInterval::Length() const {
    if (!IsFinite()) return -2.0;
    if (IsEmpty()) return -1.0;
    return m_high - m_low;
}

void MILInterval::SetKindFromBounds(bool low, bool high) {
    m_kind = KindFromBounds(low, high);
}

MILInterval& MILInterval::operator+=(double s) {
    m_low += s;
    m_high += s;
    return *this;
}

MILInterval& MILInterval::operator-=(double s) {
    m_low -= s;
    m_high -= s;
    return *this;
}

// The sum of all pairs: [1, 2] + [3, 5] = [4, 7]. An end survives only if both operands have it,
// so [1, 2] + [3, ∞) = [4, ∞). An empty operand makes the result empty.
MILInterval& MILInterval::operator+=(const MILInterval& b) {
    if (IsEmpty()) return *this;
    if (b.IsEmpty()) return *this = b;
    m_low += b.m_low;
    m_high += b.m_high;
    SetKindFromBounds(HasLowBound() && b.HasLowBound(), HasHighBound() && b.HasHighBound());
    return *this;
}

// The lowest difference takes b's high end and the highest takes b's low end: [1, 2] - [3, 5] =
// [-4, -1]. The bound flags are crossed in the same way.
MILInterval& MILInterval::operator-=(const MILInterval& b) {
    if (IsEmpty()) return *this;
    if (b.IsEmpty()) return *this = b;
    bool low = HasLowBound() && b.HasHighBound();
    bool high = HasHighBound() && b.HasLowBound();
    m_low -= b.m_high;
    m_high -= b.m_low;
    SetKindFromBounds(low, high);
    return *this;
}

MILInterval& MILInterval::operator*=(double s) {
    if (IsEmpty()) return *this;
    if (s >= 0.0) {
        m_low *= s;
        m_high *= s;
        return *this;
    }
    // A negative factor makes the ends change places: [1, 2] times -3 is [-6, -3]. The new low
    // waits in a local because m_low is still needed for the new high.
    double low = m_high * s;
    m_high = m_low * s;
    m_low = low;
    m_kind = SwapOneSidedKind(m_kind);
    return *this;
}

MILInterval& MILInterval::operator/=(double s) {
    if (IsEmpty()) return *this;
    // An empty interval has already returned, so it stays empty even when divided by 0.
    if (s == 0.0) {
        m_kind = MIL_INTERVAL_UNBOUNDED;
        return *this;
    }
    m_low /= s;
    m_high /= s;
    if (s < 0.0) {
        std::swap(m_low, m_high);
        m_kind = SwapOneSidedKind(m_kind);
    }
    return *this;
}

// Any gap between the two is filled: [0, 1] and [3, 4] give [0, 4]. The ends are compared without
// asking whether they exist, since the result lacks an end whenever either operand does.
MILInterval& MILInterval::operator|=(const MILInterval& b) {
    if (IsEmpty()) return *this = b;
    if (b.IsEmpty()) return *this;
    bool low = HasLowBound() && b.HasLowBound();
    bool high = HasHighBound() && b.HasHighBound();
    if (b.m_low < m_low) m_low = b.m_low;
    if (b.m_high > m_high) m_high = b.m_high;
    SetKindFromBounds(low, high);
    return *this;
}

// An end exists if either operand has it: [0, ∞) and (-∞, 5] give [0, 5].
MILInterval& MILInterval::operator&=(const MILInterval& b) {
    if (IsEmpty()) return *this;
    if (b.IsEmpty()) return *this = b;
    bool low = HasLowBound() || b.HasLowBound();
    bool high = HasHighBound() || b.HasHighBound();
    // An absent end must not take part in the comparison, so b's end is taken either when this
    // side has none or when b's is tighter.
    if (b.HasLowBound() && (!HasLowBound() || b.m_low > m_low)) m_low = b.m_low;
    if (b.HasHighBound() && (!HasHighBound() || b.m_high < m_high)) m_high = b.m_high;
    SetKindFromBounds(low, high);
    if (IsFinite() && m_high < m_low) {
        if (m_low - m_high <= MILIntervalTolerance)
            m_low = m_high = (m_low + m_high) * 0.5;
        else
            *this = MILInterval();
    }
    return *this;
}

// The :: is needed to reach the free function, as the plain name finds this member.
bool MILInterval::MILIntervalContains(const MILInterval* b) const {
    return ::MILIntervalContains(this, b);
}

bool MILInterval::IsInside(const MILInterval* a) const {
    return ::MILIntervalContains(a, this);
}

bool MILInterval::MILIntervalContainsValue(double v) const {
    return MILValueInInterval(v, this);
}

bool MILSameIntervalKind(const MILInterval& a, const MILInterval& b) {
    return a.Kind() == b.Kind();
}

bool MILIntervalKindsDiffer(const MILInterval& a, const MILInterval& b) {
    return !MILSameIntervalKind(a, b);
}

MILInterval MILShiftInterval(const MILInterval& i, double s) {
    return MILInterval(i) += s;
}

MILInterval MILUnshiftInterval(const MILInterval& i, double s) {
    return MILInterval(i) -= s;
}

// Ends and kind both swap sides: [1, 4] becomes [-4, -1]. The constructor used here does not order
// its values, so they must be passed in order.
MILInterval MILNegateInterval(const MILInterval& i) {
    if (i.IsEmpty()) return i;
    return MILInterval(-i.High(), -i.Low(), SwapOneSidedKind(i.Kind()));
}

MILInterval MILAddIntervals(const MILInterval& a, const MILInterval& b) {
    return MILInterval(a) += b;
}

MILInterval MILSubtractIntervals(const MILInterval& a, const MILInterval& b) {
    return MILInterval(a) -= b;
}

MILInterval MILScaleInterval(const MILInterval& i, double s) {
    return MILInterval(i) *= s;
}

MILInterval MILScalarTimesInterval(double s, const MILInterval& i) {
    return MILScaleInterval(i, s);
}

MILInterval MILDivideInterval(const MILInterval& i, double s) {
    return MILInterval(i) /= s;
}

MILInterval MILUniteIntervals(const MILInterval& a, const MILInterval& b) {
    return MILInterval(a) |= b;
}

MILInterval MILIntersectIntervals(const MILInterval& a, const MILInterval& b) {
    return MILInterval(a) &= b;
}

// The order of the tests matters: a null a accepts even a null b, and an empty b lies inside
// everything, an empty a included.
bool MILIntervalContains(const MILInterval* a, const MILInterval* b) {
    if (!a) return true;
    if (!b) return false;
    if (b->IsEmpty()) return true;
    if (a->IsEmpty()) return false;
    // Where a has an end, b needs one too, at most the tolerance beyond it. A NaN end in b fails
    // the negated test.
    if (a->HasLowBound() && !(b->HasLowBound() && b->Low() >= a->Low() - MILIntervalTolerance)) return false;
    if (a->HasHighBound() && !(b->HasHighBound() && b->High() <= a->High() + MILIntervalTolerance))
        return false;
    return true;
}

// Puts the interval that starts lower in first; then only first's high end against second's low
// end can separate them.
bool MILIntervalsOverlap(const MILInterval* a, const MILInterval* b) {
    const MILInterval whole(1.0, 0.0, MIL_INTERVAL_UNBOUNDED);
    if (!a) a = &whole;
    if (!b) b = &whole;
    if (a->IsEmpty() || b->IsEmpty()) return false;
    const MILInterval* first;
    const MILInterval* second;
    if (a->IsUnboundedBelow()) {
        // Both run down without limit, so they share values however low their high ends are.
        if (b->IsUnboundedBelow()) return true;
        first = a;
        second = b;
    } else if (b->IsUnboundedBelow() || !(b->Low() > a->Low())) {
        first = b;
        second = a;
    } else {
        first = a;
        second = b;
    }
    // second has a low bound on every path to here. A gap equal to the tolerance already counts as
    // apart, while the containment tests accept that distance.
    return !(first->HasHighBound() && first->High() + MILIntervalTolerance <= second->Low());
}

bool MILValueInInterval(double v, const MILInterval* i) {
    if (!i) return true;
    if (i->IsEmpty()) return false;
    // Written as a negated comparison so that a NaN value is rejected wherever an end exists.
    if (i->HasLowBound() && !(i->Low() - MILIntervalTolerance <= v)) return false;
    if (i->HasHighBound() && !(v <= i->High() + MILIntervalTolerance)) return false;
    return true;
}
