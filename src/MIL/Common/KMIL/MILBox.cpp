/*
 * Does box arithmetic axis by axis on three intervals: union, intersection, shifting, scaling,
 * matrix images, containment and projection on a vector. The compound operators do the work, and
 * the free functions apply them to a copy so that their operands stay unchanged. ExtremeCorner and
 * MILProjectBoxOnPlane go through the eight corners from Corners instead, the latter boxing the
 * moved corners again with MILBoundingBox.
 */
#include "MIL/Common/KMIL/MILBox.h"

#include "MIL/Common/KMIL/MILMatrix.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

#include <initializer_list>

namespace {

// Stands in for each axis of a null box in the static range getters and in MILIntersectBoxes.
const MILInterval WholeLine(1.0, 0.0, MIL_INTERVAL_UNBOUNDED);

// The eight corners in the order the extreme-corner search walks them.
void Corners(const MILBox& box, MILPosition corners[8]) {
    MILPosition l = box.Low();
    MILPosition h = box.High();
    // Each corner differs from the one before in a single coordinate. Reordering them would change
    // which corner ExtremeCorner returns on a tie.
    corners[0] = MILPosition(l.X(), l.Y(), l.Z());
    corners[1] = MILPosition(h.X(), l.Y(), l.Z());
    corners[2] = MILPosition(h.X(), h.Y(), l.Z());
    corners[3] = MILPosition(l.X(), h.Y(), l.Z());
    corners[4] = MILPosition(l.X(), h.Y(), h.Z());
    corners[5] = MILPosition(l.X(), l.Y(), h.Z());
    corners[6] = MILPosition(h.X(), l.Y(), h.Z());
    corners[7] = MILPosition(h.X(), h.Y(), h.Z());
}

} // namespace

MILBox::MILBox(const MILPosition& p) : m_x(p.X()), m_y(p.Y()), m_z(p.Z()) {}

MILBox::MILBox(const MILPosition& a, const MILPosition& b)
    : m_x(a.X(), b.X()), m_y(a.Y(), b.Y()), m_z(a.Z(), b.Z()) {}

MILPosition MILBox::Low() const {
    return MILPosition(m_x.Low(), m_y.Low(), m_z.Low());
}

MILPosition MILBox::High() const {
    return MILPosition(m_x.High(), m_y.High(), m_z.High());
}

MILPosition MILBox::Mid() const {
    return MILPosition(m_x.Mid(), m_y.Mid(), m_z.Mid());
}

MILInterval MILBox::XRange(const MILBox* box) {
    return box ? box->m_x : WholeLine;
}

MILInterval MILBox::YRange(const MILBox* box) {
    return box ? box->m_y : WholeLine;
}

MILInterval MILBox::ZRange(const MILBox* box) {
    return box ? box->m_z : WholeLine;
}

bool MILBox::IsEmpty() const {
    return m_x.IsEmpty() || m_y.IsEmpty() || m_z.IsEmpty();
}

bool MILBox::IsEmpty(const MILBox* box) {
    return box && box->IsEmpty();
}

// The union is taken per axis, so the result can cover space that neither box does: x ranges [0,1]
// and [3,4] give [0,4].
MILBox& MILBox::operator|=(const MILBox& b) {
    m_x |= b.m_x;
    m_y |= b.m_y;
    m_z |= b.m_z;
    return *this;
}

MILBox& MILBox::operator&=(const MILBox* b) {
    if (!b) return *this;
    m_x &= b->m_x;
    m_y &= b->m_y;
    m_z &= b->m_z;
    return *this;
}

MILBox& MILBox::operator+=(const MILVector& v) {
    m_x += v.X();
    m_y += v.Y();
    m_z += v.Z();
    return *this;
}

MILBox& MILBox::operator-=(const MILVector& v) {
    m_x -= v.X();
    m_y -= v.Y();
    m_z -= v.Z();
    return *this;
}

MILBox& MILBox::operator*=(double s) {
    m_x *= s;
    m_y *= s;
    m_z *= s;
    return *this;
}

MILBox& MILBox::operator/=(double s) {
    m_x /= s;
    m_y /= s;
    m_z /= s;
    return *this;
}

// Points are row vectors here, so column j of the matrix yields axis j of the result. A quarter
// turn with elements (0,1) = 1 and (1,0) = -1 takes x [0,2], y [0,1] to x [-1,0], y [0,2]. Only
// the three by three elements are read.
MILBox& MILBox::operator*=(const MILMatrix* m) {
    if (!m) return *this;
    // The new ranges are gathered apart because each of them reads all three old ones.
    MILInterval axes[3];
    for (int j = 0; j < 3; ++j) {
        axes[j] = MILAddIntervals(MILAddIntervals(MILScaleInterval(m_x, m->GetElement(0, j)),
                                                  MILScaleInterval(m_y, m->GetElement(1, j))),
                                  MILScaleInterval(m_z, m->GetElement(2, j)));
    }
    m_x = axes[0];
    m_y = axes[1];
    m_z = axes[2];
    return *this;
}

bool MILBox::MILBoxContains(const MILBox* a, const MILBox* b) {
    // The order of the null tests matters: with both null, the whole space contains itself and the
    // answer is true.
    if (!a) return true;
    if (!b) return false;
    return MILIntervalContains(&a->m_x, &b->m_x) && MILIntervalContains(&a->m_y, &b->m_y) &&
           MILIntervalContains(&a->m_z, &b->m_z);
}

bool MILBox::MILBoxContainsPosition(const MILBox* box, const MILPosition& p) {
    if (!box) return true;
    return box->m_x.MILIntervalContainsValue(p.X()) && box->m_y.MILIntervalContainsValue(p.Y()) &&
           box->m_z.MILIntervalContainsValue(p.Z());
}

bool MILBox::MILSameBox(const MILBox& b) const {
    return High() == b.High() && Low() == b.Low();
}

// The width grows by twice d: [1,3] with d = 0.5 becomes [0.5,3.5].
void MILBox::Enlarge(double d) {
    for (MILInterval* axis : {&m_x, &m_y, &m_z}) {
        axis->SetHigh(axis->High() + d);
        axis->SetLow(axis->Low() - d);
    }
}

MILPosition MILBox::ExtremeCorner(const MILVector& v) const {
    MILPosition corners[8];
    Corners(*this, corners);
    int best = 0;
    double bestValue = MILDotPositionVector(corners[0], v);
    for (int i = 1; i < 8; ++i) {
        double value = MILDotPositionVector(corners[i], v);
        // The strict test keeps the first of equal corners. For v = (1,0,0) corners 1, 2, 6 and 7
        // tie, and corner 1 is returned.
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return corners[best];
}

MILBox MILUniteBoxes(const MILBox& a, const MILBox& b) {
    return MILBox(a) |= b;
}

MILBox MILIntersectBoxes(const MILBox* a, const MILBox* b) {
    if (!a && !b) return MILBox(WholeLine, WholeLine, WholeLine);
    // With a null the answer is b alone; a null b is left to operator&=, which then changes
    // nothing.
    if (!a) return *b;
    MILBox r = *a;
    return r &= b;
}

bool MILBoxesOverlap(const MILBox* a, const MILBox* b) {
    if (!a || !b) return true;
    // The getters return by value, so the ranges are held in locals whose addresses the overlap
    // test can take.
    MILInterval ax = a->XRange(), ay = a->YRange(), az = a->ZRange();
    MILInterval bx = b->XRange(), by = b->YRange(), bz = b->ZRange();
    return MILIntervalsOverlap(&ax, &bx) && MILIntervalsOverlap(&ay, &by) && MILIntervalsOverlap(&az, &bz);
}

MILBox MILBoxPlusVector(const MILBox& box, const MILVector& v) {
    return MILBox(box) += v;
}

MILBox MILVectorPlusBox(const MILVector& v, const MILBox& box) {
    return MILBoxPlusVector(box, v);
}

MILBox MILBoxMinusVector(const MILBox& box, const MILVector& v) {
    return MILBox(box) -= v;
}

MILBox MILScaleBox(const MILBox& box, double s) {
    return MILBox(box) *= s;
}

MILBox MILScalarTimesBox(double s, const MILBox& box) {
    return MILScaleBox(box, s);
}

MILBox MILDivideBox(const MILBox& box, double s) {
    return MILBox(box) /= s;
}

MILBox MILBoxTimesMatrix(const MILBox& box, const MILMatrix* m) {
    return MILBox(box) *= m;
}

// Scales each axis range by its component of v and adds the three. For v = (1,-2,0), x [0,3] and y
// [1,2] this is [0,3] plus [-4,-2], giving [-4,1].
MILInterval MILProjectBox(const MILVector& v, const MILBox& box) {
    return MILAddIntervals(
        MILAddIntervals(MILScaleInterval(box.XRange(), v.X()), MILScaleInterval(box.YRange(), v.Y())),
        MILScaleInterval(box.ZRange(), v.Z()));
}

MILInterval MILProjectBox(const MILBox& box, const MILVector& v) {
    return MILProjectBox(v, box);
}

// Projection is affine, so the images of the corners bound the image of the whole box. The result
// is still axis-aligned, and on a tilted plane it has thickness on every axis the plane runs
// across.
MILBox MILProjectBoxOnPlane(const MILBox& box, const MILPosition& root, const MILVector& normal) {
    MILPosition corners[8];
    Corners(box, corners);
    for (MILPosition& corner : corners)
        corner = corner.ProjectOnPlane(root, normal);
    return MILBoundingBox(corners, 8);
}

MILBox MILBoundingBox(const MILPosition* points, int n) {
    // No points give a real box, not an empty one, so IsEmpty does not reveal this case; a caller
    // that cares must check n first.
    if (!points || n <= 0) return MILBox(MILPosition());
    // Starting from the first point, not from zero, keeps the origin out: x values 4 and 6 give
    // [4,6].
    MILPosition low = points[0];
    MILPosition high = points[0];
    for (int i = 1; i < n; ++i) {
        for (int c = 0; c < 3; ++c) {
            if (points[i][c] < low[c]) low[c] = points[i][c];
            if (points[i][c] > high[c]) high[c] = points[i][c];
        }
    }
    return MILBox(low, high);
}
