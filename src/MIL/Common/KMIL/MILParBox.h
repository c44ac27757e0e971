// A rectangle of a surface's parameters: a u range and a v range.
//
// The same rules as MILBox on two ranges: the default is empty on both; a null
// rectangle pointer stands for the whole parameter plane.
#pragma once

#include "MIL/Common/KMIL/MILInterval.h"
#include "MIL/Common/KMIL/MILParam.h"

class MILParBox {
public:
    MILParBox() = default;
    explicit MILParBox(const MILParPos& p);
    // The corners may be given in any order.
    MILParBox(const MILParPos& a, const MILParPos& b);
    MILParBox(const MILInterval& u, const MILInterval& v) : m_u(u), m_v(v) {}

    MILInterval URange() const { return m_u; }
    MILInterval VRange() const { return m_v; }
    MILParPos Low() const { return MILParPos(m_u.Low(), m_v.Low()); }
    MILParPos High() const { return MILParPos(m_u.High(), m_v.High()); }
    MILParPos Mid() const { return MILParPos(m_u.Mid(), m_v.Mid()); }

    MILParBox& operator|=(const MILParBox& b);
    // A null rectangle leaves this one unchanged.
    MILParBox& operator&=(const MILParBox* b);
    MILParBox& operator+=(const MILParVector& d);
    MILParBox& operator-=(const MILParVector& d);

    // True for a null rectangle.
    static bool ContainsParPos(const MILParBox* box, const MILParPos& p);
    bool ContainsParPos(const MILParPos& p) const { return ContainsParPos(this, p); }
    // True for a null outer rectangle, false for a null inner one.
    static bool Contains(const MILParBox* outer, const MILParBox* inner);
    bool Contains(const MILParBox* inner) const { return Contains(this, inner); }

private:
    MILInterval m_u;
    MILInterval m_v;
};

MILParBox MILUniteParBoxes(const MILParBox& a, const MILParBox& b);
// Range-wise intersection; a null operand is the whole plane, so two null operands give
// the unbounded rectangle.
MILParBox MILIntersectParBoxes(const MILParBox* a, const MILParBox* b);
bool MILParBoxesOverlap(const MILParBox* a, const MILParBox* b);
MILParBox MILParBoxPlusParVector(const MILParBox& box, const MILParVector& d);
MILParBox MILParBoxPlusParVector(const MILParVector& d, const MILParBox& box);
MILParBox MILParBoxMinusParVector(const MILParBox& box, const MILParVector& d);
MILInterval MILProjectParBox(const MILParVector& d, const MILParBox& box);
MILInterval MILProjectParBox(const MILParBox& box, const MILParVector& d);
