// An axis-aligned box of model space: one MILInterval per axis.
//
// The default box is empty on every axis; a box is empty when any axis is. A null
// box pointer stands for the whole space: it contains every box and point and
// overlaps every box. The tests that take a box pointer are static members taking
// it explicitly, with member forms for a box that is there. Interval tests allow
// MILIntervalTolerance; box equality compares the corners with MILPositionTolerance.
#pragma once

#include "MIL/Common/KMIL/MILInterval.h"
#include "MIL/Common/KMIL/MILPosition.h"
#include "MIL/Common/KMIL/MILVector.h"

class MILMatrix;

class MILBox {
public:
    MILBox() = default;
    MILBox(const MILInterval& x, const MILInterval& y, const MILInterval& z) : m_x(x), m_y(y), m_z(z) {}
    explicit MILBox(const MILPosition& p);
    // The corners may be given in any order.
    MILBox(const MILPosition& a, const MILPosition& b);

    MILPosition Low() const;
    MILPosition High() const;
    MILPosition Mid() const;

    MILInterval XRange() const { return m_x; }
    MILInterval YRange() const { return m_y; }
    MILInterval ZRange() const { return m_z; }
    // The unbounded interval for a null box.
    static MILInterval XRange(const MILBox* box);
    static MILInterval YRange(const MILBox* box);
    static MILInterval ZRange(const MILBox* box);
    void SetXRange(const MILInterval& x) { m_x = x; }
    void SetYRange(const MILInterval& y) { m_y = y; }
    void SetZRange(const MILInterval& z) { m_z = z; }

    bool IsEmpty() const;
    // False for a null box.
    static bool IsEmpty(const MILBox* box);

    MILBox& operator|=(const MILBox& b);
    // A null box leaves this box unchanged.
    MILBox& operator&=(const MILBox* b);
    MILBox& operator+=(const MILVector& v);
    MILBox& operator-=(const MILVector& v);
    MILBox& operator*=(double s);
    MILBox& operator/=(double s);
    // The box of the images under the matrix; a null matrix leaves the box unchanged.
    MILBox& operator*=(const MILMatrix* m);

    // Every axis of a contains the matching axis of b; true for a null a, false for a null b.
    static bool MILBoxContains(const MILBox* a, const MILBox* b);
    bool MILBoxContains(const MILBox* b) const { return MILBoxContains(this, b); }
    // True for a null box.
    static bool MILBoxContainsPosition(const MILBox* box, const MILPosition& p);
    bool MILBoxContainsPosition(const MILPosition& p) const { return MILBoxContainsPosition(this, p); }
    // True when other contains this box.
    bool IsInside(const MILBox& other) const { return MILBoxContains(&other, this); }
    // Both corners the same points by MILPosition::operator==.
    bool MILSameBox(const MILBox& b) const;

    // Each axis widened by d on both sides, its kind kept.
    void Enlarge(double d);
    // The corner farthest along v; the first of equals in a fixed corner order.
    MILPosition ExtremeCorner(const MILVector& v) const;

private:
    MILInterval m_x;
    MILInterval m_y;
    MILInterval m_z;
};

MILBox MILUniteBoxes(const MILBox& a, const MILBox& b);
// Axis-wise intersection; a null operand is the whole space, so two null operands give
// the unbounded box.
MILBox MILIntersectBoxes(const MILBox* a, const MILBox* b);
// True when either is null; otherwise every axis pair overlaps.
bool MILBoxesOverlap(const MILBox* a, const MILBox* b);

MILBox MILBoxPlusVector(const MILBox& box, const MILVector& v);
MILBox MILVectorPlusBox(const MILVector& v, const MILBox& box);
MILBox MILBoxMinusVector(const MILBox& box, const MILVector& v);
MILBox MILScaleBox(const MILBox& box, double s);
MILBox MILScalarTimesBox(double s, const MILBox& box);
MILBox MILDivideBox(const MILBox& box, double s);
MILBox MILBoxTimesMatrix(const MILBox& box, const MILMatrix* m);
// The range of v·p over the points p of the box.
MILInterval MILProjectBox(const MILVector& v, const MILBox& box);
MILInterval MILProjectBox(const MILBox& box, const MILVector& v);
MILBox MILProjectBoxOnPlane(const MILBox& box, const MILPosition& root, const MILVector& normal);
// The box spanned by n points; the one-point box at the origin when there are none.
MILBox MILBoundingBox(const MILPosition* points, int n);
