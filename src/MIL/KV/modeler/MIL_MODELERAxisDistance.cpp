// How far a face reaches from an axis: grid samples of its surface in (u, v), refined
// around the farthest (or, for the smallest distance, the nearest) sample.
//
// Grids run by sample index, n + 1 samples per axis, so a box of zero or NaN width
// still ends; a refinement ends once its box is narrower than 1e-4 or stops shrinking.
#include "MIL/KV/modeler/MIL_MODELER.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {

// Samples per axis number one more than this, so a scan at this grid takes up to 33 × 33 = 1089
// samples. The segment searches and the radius profile raise a smaller count to it; the two
// RefineAxisDistance entry points only raise theirs to 1.
constexpr int kMinGrid = 32;
// Starting value for Refine's deviation. Whatever is left in that variable afterwards is added to
// the greatest distances as a margin.
constexpr double kDeviation = 1e-4;

// Box: u low, u high, v low, v high.
struct ParBox {
    double b[4];
    double UWidth() const { return b[1] - b[0]; }
    double VWidth() const { return b[3] - b[2]; }
};

struct Samples {
    // Until a sample is accepted the distances and ub, vb are plain zeros and mean nothing, so
    // test this before using them.
    bool taken = false;
    double min = 0.0, max = 0.0;
    double ub = 0.0, vb = 0.0; // the sample that decides the refinement
    bool planes = false;       // track the deviation from the corner planes
    // Stays 0 when the scan runs without corner planes.
    double deviation = 0.0;
};

// Samples one face's surface against one axis. Set the segment, filter and nearest mode first,
// since Scan reads them; then Scan finds the deciding sample, Around cuts a smaller box about it,
// and Refine repeats the two. Scanning changes no member, so one search can serve several boxes.
class AxisSearch {
public:
    AxisSearch(const MOD_FACE& face, const MILPosition& root, const MILVector& direction)
        : surface_(face.surface()), root_(root), direction_(direction) {}

    // Limits the search to samples whose foot on the axis lies between a and b. The length is kept
    // because Scan compares against it for each sample.
    void SetSegment(const MILPosition& a, const MILPosition& b) {
        segment_ = true, a_ = a, b_ = b, length_ = MILDistance(a, b);
    }
    // Only the pointers are kept, so the arrays and the count must outlive the search. A null
    // count leaves the filter off.
    void SetFilter(const double* us, const double* vs, const int* count) {
        us_ = us, vs_ = vs, count_ = count;
    }
    // Both extremes are still recorded afterwards; what changes is which of them places ub, vb and
    // which one Refine reports.
    void SeekNearest() { nearest_ = true; }

    // One grid scan of the box; with corner planes, the largest distance of a sample
    // from either plane goes to Samples::deviation.
    Samples Scan(const ParBox& box, int n, bool planes) const {
        Samples s;
        s.planes = planes;
        MILPosition p1, p2;
        MILVector n1, n2;
        if (planes) {
            // The four corners are split along the diagonal b0–c0: one plane passes through a0,
            // b0, c0, the other through d0, c0, b0. On a flat patch both planes coincide and the
            // deviation is near 0; on a curved one it shows how far the samples leave them.
            const MILPosition a0 = Eval(box.b[0], box.b[2]), b0 = Eval(box.b[0], box.b[3]),
                              c0 = Eval(box.b[1], box.b[2]), d0 = Eval(box.b[1], box.b[3]);
            p1 = a0, n1 = MILNormalise(MILCross(MILDifference(b0, a0), MILDifference(c0, a0)));
            p2 = d0, n2 = MILNormalise(MILCross(MILDifference(c0, d0), MILDifference(b0, d0)));
        }
        // A box 8 wide with n = 32 gives a step of 0.25. n must be at least 1.
        const double du = box.UWidth() / n, dv = box.VWidth() / n;
        for (int i = 0; i <= n; ++i) {
            // The last sample takes the bound itself, as low + n * step can miss it by rounding.
            const double u = i == n ? box.b[1] : box.b[0] + i * du;
            for (int j = 0; j <= n; ++j) {
                const double v = j == n ? box.b[3] : box.b[2] + j * dv;
                // Tested before evaluation, so a sample outside the polygon affects neither the
                // distances nor the deviation.
                if (count_ && !MIL_MODELER::IsPointInPolygon(u, v, us_, vs_, count_)) continue;
                const MILPosition p = Eval(u, v);
                const MILPosition foot = p.ProjectOnLine(root_, direction_);
                if (segment_) {
                    // For a foot between a and b the two distances add up to the length; a foot
                    // outside adds twice its overshoot. With length 10, a foot 1 beyond b gives 11
                    // + 1 = 12 and is dropped. If a and b lie off the axis the sum grows too, so
                    // they should lie on it. The negated test also drops NaN.
                    const double through = MILDistance(foot, a_) + MILDistance(foot, b_);
                    if (!(through > length_ - MILPositionTolerance &&
                          through < length_ + MILPositionTolerance))
                        continue;
                }
                Take(s, u, v, MILDistance(p, foot));
                if (planes) {
                    const double e = std::max(MILDistance(p, p.ProjectOnPlane(p1, n1)),
                                              MILDistance(p, p.ProjectOnPlane(p2, n2)));
                    s.deviation = std::max(s.deviation, e);
                }
            }
        }
        return s;
    }

    // The box one grid step around the deciding sample, clamped to the box.
    static ParBox Around(const ParBox& box, const Samples& s, int n) {
        // n must be the count the scan used, or the step does not match its grid. With a box 0 to
        // 8 and n = 32, a sample at 3 gives 2.75 to 3.25, and one at 0 gives 0 to 0.25.
        const double du = box.UWidth() / n, dv = box.VWidth() / n;
        return ParBox{{std::max(box.b[0], s.ub - du), std::min(box.b[1], s.ub + du),
                       std::max(box.b[2], s.vb - dv), std::min(box.b[3], s.vb + dv)}};
    }

    // Refines from the box downwards; result takes the deciding distance of each level
    // that found samples.
    void Refine(ParBox box, int n, double* deviation, double& result) const {
        // At n = 32 a level is at most 2/32 of the width of the one before, so 8 becomes 0.5 and
        // then 0.03125.
        for (;;) {
            const Samples s = Scan(box, n, true);
            // Each level overwrites the one before instead of being combined with it, so callers
            // that hold a first scan merge the two with max or min. If no level takes a sample,
            // result keeps what the caller put there.
            if (s.taken) result = nearest_ ? s.min : s.max;
            if (!s.taken) return;
            // This is the only exit that changes the caller's deviation; on the others the
            // incoming value stands.
            if (s.deviation < *deviation - MILPositionTolerance) {
                *deviation = s.deviation;
                return;
            }
            const ParBox next = Around(box, s, n);
            // Written as a negated >= so that a NaN width counts as narrow and ends the loop.
            const bool narrow =
                !(next.UWidth() >= MILPositionTolerance) || !(next.VWidth() >= MILPositionTolerance);
            // With n = 1 the step is the full width, so Around returns the same box; without this
            // test the loop would run forever.
            const bool shrinking = next.UWidth() < box.UWidth() || next.VWidth() < box.VWidth();
            if (narrow || !shrinking) return;
            box = next;
        }
    }

private:
    // The underlying surface is evaluated, not the trimmed face, so only the polygon filter keeps
    // samples from outside the outline away. The normal is a required output and is dropped.
    MILPosition Eval(double u, double v) const {
        MILPosition p;
        MILUnitVector normal;
        surface_.eval_at_uv(u, v, p, normal);
        return p;
    }
    void Take(Samples& s, double u, double v, double d) const {
        if (!s.taken) {
            s.taken = true, s.min = s.max = d, s.ub = u, s.vb = v;
            return;
        }
        // This must come before min and max are updated, since it compares with the old extreme.
        // The comparison is strict, so among equal distances the earliest sample in scan order
        // decides.
        if (nearest_ ? d < s.min : d > s.max) s.ub = u, s.vb = v;
        s.min = std::min(s.min, d);
        s.max = std::max(s.max, d);
    }

    MOD_SURFACE surface_;
    MILPosition root_;
    MILVector direction_;
    // While this is false, a_, b_ and length_ are not read.
    bool segment_ = false;
    MILPosition a_, b_;
    double length_ = 0.0;
    const double* us_ = nullptr;
    const double* vs_ = nullptr;
    // Doubles as the filter's switch: null means no filter, and then us_ and vs_ are not read.
    const int* count_ = nullptr;
    bool nearest_ = false;
};

bool FaceBox(const MOD_FACE& face, ParBox& box) {
    return face.uv_bounds(box.b);
}

// The polygon of the face when the filter is on.
struct Polygon {
    std::vector<double> us, vs;
    int count = 0;
    Polygon(const MOD_FACE& face, bool on) {
        if (on) MIL_MODELER::GetFaceUVPolygon(face, us, vs, count);
    }
    void Apply(AxisSearch& search, bool on) const {
        // The search now points into this object's vectors and count, so the polygon must stay
        // where it is, unresized, for as long as the search is used.
        if (on) search.SetFilter(us.data(), vs.data(), &count);
    }
};

// The search within a segment of the axis shared by the greatest and the smallest
// distance: the grid count raised to its least, the polygon when the filter is on, and
// the first scan of the face's box.
struct SegmentSearch {
    int n;
    ParBox box{};
    Polygon polygon;
    AxisSearch search;
    Samples first;

    SegmentSearch(const MOD_FACE& face, const MILPosition& root, const MILVector& direction,
                  const MILPosition& a, const MILPosition& b, bool boundary, int count, bool nearest)
        : n(std::max(count, kMinGrid)), polygon(face, boundary), search(face, root, direction) {
        FaceBox(face, box);
        // Segment, mode and filter all have to be set before the scan below, because its result is
        // stored and later steers Refine.
        search.SetSegment(a, b);
        if (nearest) search.SeekNearest();
        polygon.Apply(search, boundary);
        first = search.Scan(box, n, false);
    }
    // A copy's search would still point at the polygon arrays of the object it was copied from.
    SegmentSearch(const SegmentSearch&) = delete;
    // The refined distance around the first scan's deciding sample; start when the
    // refinement takes no sample.
    double Refine(double& deviation, double start) const {
        double r = start;
        // Relies on first.taken, which callers check beforehand; otherwise the box would be built
        // around a meaningless (0, 0).
        search.Refine(AxisSearch::Around(box, first, n), n, &deviation, r);
        return r;
    }
};

} // namespace

// Gives the greatest distance of the whole surface box from the axis, with neither segment nor
// polygon filter, and the stretch of the axis the face covers. A null face or zero direction
// returns false and leaves both outputs untouched.
bool MIL_MODELER::GetFaceAxisDistance(const MOD_FACE& face, const MILPosition& root,
                                      const MILVector& direction, double& radius,
                                      MILInterval& interval) const {
    if (face.is_null() || MILIsZeroVector(direction)) return false;
    ParBox box{};
    FaceBox(face, box);
    const AxisSearch search(face, root, direction);
    const Samples s = search.Scan(box, kMinGrid, false);
    double deviation = kDeviation, r = 0.0;
    search.Refine(AxisSearch::Around(box, s, kMinGrid), kMinGrid, &deviation, r);
    // The refined value can fall below the first scan's, as it comes from the last level alone,
    // hence the max. With 5.0 from the scan, 5.002 refined and a deviation of 0.0001 the radius is
    // 5.0021.
    radius = std::max(s.max, r) + deviation;
    // The interval runs along the unit axis.
    MILPosition e1, e2;
    face.extreme_point(direction, e1);
    face.extreme_point(MILNegate(direction), e2);
    const MILUnitVector axis = MILNormalise(direction);
    // These are dot products of the points themselves, so the interval counts from the coordinate
    // origin and not from root. With axis (0, 0, 1) and extremes at z = 7 and z = 2 it is 2 to 7.
    const double t1 = MILDotPositionVector(e1, axis), t2 = MILDotPositionVector(e2, axis);
    interval = t1 > t2 + MILPositionTolerance ? MILInterval(t2, t1, MIL_INTERVAL_FINITE)
                                              : MILInterval(t1, t2, MIL_INTERVAL_FINITE);
    return true;
}

bool MIL_MODELER::GetFaceAxisDistanceInSegment(const MOD_FACE& face, const MILPosition& root,
                                               const MILVector& direction, const MILPosition& a,
                                               const MILPosition& b, bool boundary, int n,
                                               double& radius) const {
    if (face.is_null() || MILIsZeroVector(direction)) return false;
    const SegmentSearch search(face, root, direction, a, b, boundary, n, false);
    // No sample has its foot in the segment (or inside the polygon): radius is left as it was.
    if (!search.first.taken) return false;
    double deviation = kDeviation;
    const double r = search.Refine(deviation, 0.0);
    radius = std::max(search.first.max, r) + deviation;
    return true;
}

bool MIL_MODELER::GetFaceAxisMinDistanceInSegment(const MOD_FACE& face, const MILPosition& root,
                                                  const MILVector& direction, const MILPosition& a,
                                                  const MILPosition& b, bool boundary, int n,
                                                  double& distance) const {
    if (face.is_null() || MILIsZeroVector(direction)) return false;
    const SegmentSearch search(face, root, direction, a, b, boundary, n, true);
    if (!search.first.taken) return false;
    double deviation = kDeviation;
    // No margin is applied here, unlike the greatest distance: the answer is the distance of an
    // actual sample. Starting from the first minimum makes an empty refinement harmless.
    distance = std::min(search.first.min, search.Refine(deviation, search.first.min));
    return true;
}

// Splits a–b into m equal bins and records the largest sampled radius in each. True means that
// each bin received a sample; on false the arrays may be partly filled, with -1 in the empty bins.
// Both arrays must hold m values.
bool MIL_MODELER::GetFaceRadiusProfile(const MOD_FACE& face, const MILPosition& root,
                                       const MILVector& direction, const MILPosition& a, const MILPosition& b,
                                       bool boundary, int n, int m, double* radii, double* positions) const {
    if (face.is_null() || MILIsZeroVector(direction) || !radii || !positions || m < 2) return false;
    n = std::max(n, kMinGrid);
    const double length = MILDistance(a, b), bin = length / m;
    std::fill(radii, radii + m, -1.0);
    std::fill(positions, positions + m, -1.0);
    ParBox box{};
    FaceBox(face, box);
    const Polygon polygon(face, boundary);
    const MOD_SURFACE surface = face.surface();
    const double du = box.UWidth() / n, dv = box.VWidth() / n;
    for (int i = 0; i <= n; ++i) {
        const double u = i == n ? box.b[1] : box.b[0] + i * du;
        for (int j = 0; j <= n; ++j) {
            const double v = j == n ? box.b[3] : box.b[2] + j * dv;
            if (boundary && !IsPointInPolygon(u, v, polygon.us.data(), polygon.vs.data(), &polygon.count))
                continue;
            MILPosition p;
            MILUnitVector normal;
            surface.eval_at_uv(u, v, p, normal);
            const MILPosition foot = p.ProjectOnLine(root, direction);
            const double through = MILDistance(foot, a) + MILDistance(foot, b);
            // Same foot test as in AxisSearch::Scan.
            if (!(through > length - MILPositionTolerance && through < length + MILPositionTolerance))
                continue;
            const double r = MILDistance(p, foot), along = MILDistance(foot, a);
            const double at = bin > 0.0 ? along / bin : 0.0;
            // With length 10 and m = 5 a bin is 2 long: a foot 3 along gives 1.5 and bin 1, a foot
            // at b gives 5 and is put in bin 4. The negated test also catches NaN before the
            // conversion to int.
            const int k = !(at < m) ? m - 1 : std::max(0, int(at));
            radii[k] = radii[k] == -1.0 ? r : std::max(radii[k], r);
            positions[k] = along;
        }
    }
    // Distances are not negative, so -1 can only be the mark of an empty bin.
    return std::none_of(radii, radii + m, [](double r) { return r == -1.0; });
}

void MIL_MODELER::RefineAxisDistance(const MOD_FACE& face, const double* box, int* n, double* deviation,
                                     const MILPosition& root, const MILVector& direction,
                                     double& result) const {
    if (face.is_null() || MILIsZeroVector(direction) || !box || !n || !deviation) return;
    const AxisSearch search(face, root, direction);
    // The caller's box and grid are used as given, except that n is raised to 1 to avoid dividing
    // by zero; *n itself is not written. Both *deviation and result are input and output: they
    // keep their values unless Refine replaces them.
    search.Refine(ParBox{{box[0], box[1], box[2], box[3]}}, std::max(*n, 1), deviation, result);
}

void MIL_MODELER::RefineAxisDistanceInSegment(const MOD_FACE& face, const double* box, int* n,
                                              double* deviation, const MILPosition& root,
                                              const MILVector& direction, const MILPosition& a,
                                              const MILPosition& b, const double* us, const double* vs,
                                              const int* count, bool boundary, double& result) const {
    if (face.is_null() || MILIsZeroVector(direction) || !box || !n || !deviation) return;
    AxisSearch search(face, root, direction);
    search.SetSegment(a, b);
    // With boundary off the polygon arrays are ignored even when they are passed.
    if (boundary) search.SetFilter(us, vs, count);
    search.Refine(ParBox{{box[0], box[1], box[2], box[3]}}, std::max(*n, 1), deviation, result);
}
