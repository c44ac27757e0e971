/*
 * Does rectangle arithmetic in the parameter plane by applying each operation to the u range and
 * the v range separately. The free functions copy an operand and apply the matching member
 * operator to the copy, so their arguments stay unchanged. Null pointers are settled before any
 * range is touched.
 */
#include "MIL/Common/KMIL/MILParBox.h"

MILParBox::MILParBox(const MILParPos& p) : m_u(p.u.Value()), m_v(p.v.Value()) {}

MILParBox::MILParBox(const MILParPos& a, const MILParPos& b)
    : m_u(a.u.Value(), b.u.Value()), m_v(a.v.Value(), b.v.Value()) {}

MILParBox& MILParBox::operator|=(const MILParBox& b) {
    m_u |= b.m_u;
    m_v |= b.m_v;
    return *this;
}

MILParBox& MILParBox::operator&=(const MILParBox* b) {
    if (!b) return *this;
    m_u &= b->m_u;
    m_v &= b->m_v;
    return *this;
}

MILParBox& MILParBox::operator+=(const MILParVector& d) {
    m_u += d.u.Value();
    m_v += d.v.Value();
    return *this;
}

MILParBox& MILParBox::operator-=(const MILParVector& d) {
    m_u -= d.u.Value();
    m_v -= d.v.Value();
    return *this;
}

// The position must lie in both ranges; the interval code decides how the ends are treated.
bool MILParBox::ContainsParPos(const MILParBox* box, const MILParPos& p) {
    if (!box) return true;
    return MILValueInInterval(p.u.Value(), &box->m_u) && MILValueInInterval(p.v.Value(), &box->m_v);
}

bool MILParBox::Contains(const MILParBox* outer, const MILParBox* inner) {
    // The outer test comes first, so two null pointers give true: the whole plane contains itself.
    if (!outer) return true;
    if (!inner) return false;
    return inner->m_u.IsInside(&outer->m_u) && inner->m_v.IsInside(&outer->m_v);
}

MILParBox MILUniteParBoxes(const MILParBox& a, const MILParBox& b) {
    return MILParBox(a) |= b;
}

MILParBox MILIntersectParBoxes(const MILParBox* a, const MILParBox* b) {
    // With both operands null there is no rectangle to copy, so an unbounded one is built.
    if (!a && !b) {
        const MILInterval whole(1.0, 0.0, MIL_INTERVAL_UNBOUNDED);
        return MILParBox(whole, whole);
    }
    if (!a) return *b;
    MILParBox r = *a;
    return r &= b;
}

bool MILParBoxesOverlap(const MILParBox* a, const MILParBox* b) {
    // A null operand gives true without looking at the other, even if that one is empty.
    if (!a || !b) return true;
    // The ranges come back by value, so they need named locals whose addresses can be passed.
    MILInterval au = a->URange(), av = a->VRange();
    MILInterval bu = b->URange(), bv = b->VRange();
    return MILIntervalsOverlap(&au, &bu) && MILIntervalsOverlap(&av, &bv);
}

MILParBox MILParBoxPlusParVector(const MILParBox& box, const MILParVector& d) {
    return MILParBox(box) += d;
}

MILParBox MILParBoxPlusParVector(const MILParVector& d, const MILParBox& box) {
    return MILParBoxPlusParVector(box, d);
}

MILParBox MILParBoxMinusParVector(const MILParBox& box, const MILParVector& d) {
    return MILParBox(box) -= d;
}

// The range of the dot product with d over the rectangle. Each coordinate adds its part
// independently, so the scaled ranges are summed: u 0..2 and v 1..3 against (2, 1) give 0..4 plus
// 1..3, that is 1..7.
MILInterval MILProjectParBox(const MILParVector& d, const MILParBox& box) {
    return MILAddIntervals(MILScaleInterval(box.URange(), d.u.Value()),
                           MILScaleInterval(box.VRange(), d.v.Value()));
}

MILInterval MILProjectParBox(const MILParBox& box, const MILParVector& d) {
    return MILProjectParBox(d, box);
}
