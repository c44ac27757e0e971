// Measures of faces against their axis (extents and radius ranges of cones,
// cylinders, spheres, tori and surfaces of revolution), a point inside a face, the
// apex of a cone face and the convexity of a face's outer loop.
#include <cmath>
#include <vector>

#include "MIL/Common/KMIL/MILCoEdge.h"
#include "MIL/Common/KMIL/MILEdge.h"
#include "MIL/Common/KMIL/MILFace.h"
#include "MIL/Common/KMIL/MILLoop.h"
#include "MIL/Common/KMIL/MILTolerance.h"
#include "MIL/Common/KMIL/MILVectorMath.h"

namespace {
// Smaller radii are reported as exactly 0 where the caller asks for it, so an end at a cone's apex
// or a sphere's pole does not show up as a tiny circle.
constexpr double kRadiusFloor = 1e-6;

// The axis form of a face. What first and second hold depends on kind: radius and half angle for a
// cone, the radius in first for a sphere, ring and tube radius for a torus. Check the code of
// record before kind, and kind before the numbers.
struct Analytic {
    MILResult<bool> record;
    unsigned kind = 7;
    MILPosition root;
    MILUnitVector axis;
    double first = 0.0, second = 0.0;
};

// Surfaces of revolution are asked for with swept true; the cone, sphere and torus measures use
// the plain analytic query.
Analytic ReadAnalytic(const MILFace& face, bool swept) {
    Analytic a;
    a.record = swept ? face.GetAnalyticOrSweptParams(a.kind, false, a.root, a.axis, a.first, a.second)
                     : face.GetAnalyticParams(a.kind, false, a.root, a.axis, a.first, a.second);
    return a;
}

MILResult<bool> Done(bool value) {
    return MILResult<bool>(value, MIL_RESULT_OK);
}

MILPosition Foot(const MILPosition& p, const MILPosition& root, const MILVector& axis) {
    return p.ProjectOnLine(root, axis);
}

// The foot on the line of the face's closest point to probe, and that point's distance from it.
void EndOnLine(const MILFace& face, const MILPosition& probe, const MILPosition& root, const MILVector& axis,
               bool floor, MILPosition& end, double& radius) {
    const MILPosition q = face.GetClosestPointOn(probe).GetValue();
    end = Foot(q, root, axis);
    radius = MILDistance(q, end);
    if (floor && radius < kRadiusFloor) radius = 0.0;
}
} // namespace

MILResult<double> MILFace::GetDistanceTo(const MILPosition& point) const {
    const MILResult<MILPosition> q = GetClosestPointOn(point);
    // The 0.0 returned here is no distance; callers have to look at the code to tell it from a
    // point lying on the face.
    if (q.GetCode() != MIL_RESULT_OK) return MILResult<double>(0.0, q.GetCode());
    return MILResult<double>(MILDistance(q.GetValue(), point), MIL_RESULT_OK);
}

// Searches in two stages. First it tries the point halfway, in surface parameters, between the
// midpoints of two edges, then a grid over the parameter bounds from the centre outwards. When
// both fail it answers a default position with the wrong-kind code, so the code must be checked
// before the point is used.
MILResult<MILPosition> MILFace::GetInteriorPoint() const {
    const MILSurface surface = GetSurface();
    // Evaluates at (u, v) and keeps the point when it lies on the face off its edges;
    // a point the host did not deliver is never taken.
    const auto tryAt = [&](const MILParPos& uv, MILPosition& found) {
        MILPosition p;
        MILUnitVector n;
        if (surface.EvalAtUVParam(uv.u.Value(), uv.v.Value(), p, n).GetCode() != MIL_RESULT_OK) return false;
        const MILResult<bool> on = IsOnFace(p, true);
        if (on.GetCode() != MIL_RESULT_OK || !on.GetValue()) return false;
        found = p;
        return true;
    };
    MDLEntityList edges;
    GetEdges(edges);
    const int n = edges.GetCount();
    MILPosition found;
    for (int i = 0; i < n; ++i) {
        const MILEdge ei(static_cast<IEdge*>(edges.GetAt(i)));
        const MILResult<MILPosition> mi = ei.GetMidPosition();
        MILParPos ui;
        if (mi.GetCode() != MIL_RESULT_OK || surface.GetParam(mi.GetValue(), ui).GetCode() != MIL_RESULT_OK)
            continue;
        // Starting at 1 leaves out edge 0 as a partner, since it was already paired with the
        // others when it was the outer edge. A face with a single edge has no pairs and goes
        // straight to the grid.
        for (int j = 1; j < n; ++j) {
            if (j == i) continue;
            const MILEdge ej(static_cast<IEdge*>(edges.GetAt(j)));
            MILResult<MILPosition> mj = ej.GetMidPosition();
            if (mj.GetCode() != MIL_RESULT_OK) continue;
            MILPosition pj = mj.GetValue();
            // The midpoint of a closed edge depends on where the edge happens to start and may lie
            // on the far side of its loop. The point nearest to the other edge's midpoint is used
            // instead, so that the halfway point falls in the gap between the two.
            if (ej.GetStartPosition().GetValue() == ej.GetEndPosition().GetValue()) {
                double t = 0.0;
                if (ej.GetClosestPointOn(mi.GetValue(), pj, t).GetCode() != MIL_RESULT_OK) continue;
            }
            MILParPos uj;
            if (surface.GetParam(pj, uj).GetCode() != MIL_RESULT_OK) continue;
            const MILParPos mid((ui.u.Value() + uj.u.Value()) * 0.5, (ui.v.Value() + uj.v.Value()) * 0.5);
            if (tryAt(mid, found)) return MILResult<MILPosition>(found, MIL_RESULT_OK);
        }
    }
    double b[4] = {0, 0, 0, 0};
    if (GetUVBounds(b).GetCode() == MIL_RESULT_OK) {
        // A step is a tenth of the range, so ring k reaches k steps from the centre and ring 5
        // touches the bounds. For u from 0 to 10 the step is 1 and the centre 5: ring 0 is that
        // centre, ring 2 spans 3 to 7, ring 5 spans 0 to 10.
        const double du = (b[1] - b[0]) / 10, dv = (b[3] - b[2]) / 10;
        const double uc = (b[0] + b[1]) * 0.5, vc = (b[2] + b[3]) * 0.5;
        for (int k = 0; k <= 5; ++k)
            for (int i = 0; i <= 2 * k; ++i)
                for (int j = 0; j <= 2 * k; ++j) {
                    // Keeps just the border of the square, as its inside was tried by the smaller
                    // rings: ring 1 tries 8 of its 9 points.
                    if (i != 0 && i != 2 * k && j != 0 && j != 2 * k) continue;
                    if (tryAt(MILParPos(uc - k * du + i * du, vc - k * dv + j * dv), found))
                        return MILResult<MILPosition>(found, MIL_RESULT_OK);
                }
    }
    return MILResult<MILPosition>(MILPosition(), MIL_RESULT_WRONG_KIND);
}

// Finds both ends by probing from far out along the axis in each direction: the face's closest
// point to such a probe marks that end. a and ra belong to the end the axis points to, b and rb to
// the opposite one. A face of another kind gives false with code OK.
MILResult<bool> MILFace::GetConeExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
    const Analytic c = ReadAnalytic(*this, false);
    if (c.record.GetCode() != MIL_RESULT_OK) return c.record;
    if (c.kind != MDL_SURFACE_CONE) return Done(false);
    const MILBox box = GetBox().GetValue();
    double length = MILDistance(box.High(), box.Low());
    const double angle = c.second;
    // A real cone needs a longer reach than the box diagonal, since its apex lies radius /
    // tan(angle) from the root. With radius 3 and a half angle of 45 degrees this adds (1 + 1) * 3
    // = 6. A cylinder has angle 0, where 1 / tan would divide by zero, so it keeps the diagonal.
    if (angle > MILPositionTolerance)
        length += std::fabs((std::tan(angle) + 1.0 / std::tan(angle)) * c.first);
    // The surface's root can lie far from the face along the axis; sliding it level with the face
    // lets the probes clear both ends.
    const MILPosition root = Foot(GetClosestPointOn(c.root).GetValue(), c.root, c.axis);
    length *= 2.0;
    EndOnLine(*this, MILPositionPlusVector(root, MILScale(length, c.axis)), root, c.axis, true, a, ra);
    EndOnLine(*this, MILPositionMinusVector(root, MILScale(length, c.axis)), root, c.axis, true, b, rb);
    return Done(true);
}

MILResult<bool> MILFace::GetSphereExtent(MILVector direction, MILPosition& a, MILPosition& b, double& ra,
                                         double& rb) const {
    const Analytic s = ReadAnalytic(*this, false);
    if (s.record.GetCode() != MIL_RESULT_OK) return s.record;
    if (s.kind != MDL_SURFACE_SPHERE) return Done(false);
    // Twice the radius puts the probes outside the sphere, provided direction has unit length. For
    // radius 5 and a face cut off at height 3, the probe at height 10 finds the rim, giving an end
    // at height 3 with radius 4; an uncut pole would give radius 0.
    const double length = 2.0 * s.first;
    EndOnLine(*this, MILPositionPlusVector(s.root, MILScale(length, direction)), s.root, direction, true, a,
              ra);
    EndOnLine(*this, MILPositionMinusVector(s.root, MILScale(length, direction)), s.root, direction, true, b,
              rb);
    return Done(true);
}

MILResult<bool> MILFace::GetTorusExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
    const Analytic t = ReadAnalytic(*this, false);
    if (t.record.GetCode() != MIL_RESULT_OK) return t.record;
    if (t.kind != MDL_SURFACE_TORUS) return Done(false);
    const double length = 2.0 * t.second;
    const MILPosition q = GetClosestPointOn(t.root).GetValue();
    // The radial direction from the axis towards the face. It puts the probes above and below the
    // tube on the side where the face lies, not on the axis, where the whole ring would be equally
    // near.
    const MILUnitVector w = MILNormalise(MILPositionDifference(q, Foot(q, t.root, t.axis)));
    const MILVector out = MILScale(t.first, w);
    // With ring radius 10 and tube radius 2 the probe sits 10 out and 4 up. On an uncut torus the
    // closest point is the top of the tube, so a lies 2 above the centre and ra is 10.
    EndOnLine(*this, MILPositionPlusVector(MILPositionPlusVector(t.root, MILScale(length, t.axis)), out),
              t.root, t.axis, false, a, ra);
    EndOnLine(*this, MILPositionPlusVector(MILPositionMinusVector(t.root, MILScale(length, t.axis)), out),
              t.root, t.axis, false, b, rb);
    return Done(true);
}

MILResult<bool> MILFace::GetRevolvedExtent(MILPosition& a, MILPosition& b, double& ra, double& rb) const {
    const Analytic r = ReadAnalytic(*this, true);
    if (r.record.GetCode() != MIL_RESULT_OK) return r.record;
    if (r.kind != MDL_SURFACE_REVOLVED) return Done(false);
    const MILBox box = GetBox().GetValue();
    // The ends here are feet of the box corners, not of points on the face: a goes with the high
    // corner whichever way the axis points. The radii are the distances from those feet to the
    // face, so the closest point need not be level with its foot.
    a = Foot(box.High(), r.root, r.axis);
    b = Foot(box.Low(), r.root, r.axis);
    ra = MILDistance(a, GetClosestPointOn(a).GetValue());
    rb = MILDistance(b, GetClosestPointOn(b).GetValue());
    return Done(true);
}

// Samples the parameter rectangle and measures how far each point is from the axis. nearDistance
// and farDistance are inputs as well: they hold the values a sample has to beat, so the caller
// must set them before the call. Samples that cannot be evaluated are passed over.
MILResult<bool> MILFace::RadiusRangeOnGrid(bool fullGrid, unsigned kind, MILPosition& nearest,
                                           double& nearDistance, MILPosition& farthest, double& farDistance,
                                           int nu, int nv) const {
    // The grid choice also selects the query: the cross-shaped sampling serves surfaces of
    // revolution, which need the swept form.
    const Analytic r = ReadAnalytic(*this, !fullGrid);
    if (r.record.GetCode() != MIL_RESULT_OK) return r.record;
    // Rejecting counts below 2 also keeps the steps below from dividing by zero.
    if (r.kind != kind || nu <= 1 || nv <= 1) return Done(false);
    double b[4] = {0, 0, 0, 0};
    GetUVBounds(b);
    // The samples start at the lower bound and stop one step short of the upper: a range of 0 to 2
    // with nu = 4 gives 0, 0.5, 1 and 1.5.
    const double du = (b[1] - b[0]) / nu, dv = (b[3] - b[2]) / nv;
    const double uc = (b[0] + b[1]) * 0.5, vc = (b[2] + b[3]) * 0.5;
    std::vector<MILParPos> samples;
    if (fullGrid) {
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j)
                samples.emplace_back(b[0] + i * du, b[2] + j * dv);
    } else {
        // On a surface of revolution the distance from the axis changes along one of the two
        // parameters. One line in each direction through the centre covers it without knowing
        // which, at nu + nv samples instead of nu * nv: 30 rather than 200 for 10 by 20.
        for (int i = 0; i < nu; ++i)
            samples.emplace_back(b[0] + i * du, vc);
        for (int j = 0; j < nv; ++j)
            samples.emplace_back(uc, b[2] + j * dv);
    }
    const MILSurface surface = GetSurface();
    for (const MILParPos& uv : samples) {
        MILPosition p;
        MILUnitVector n;
        if (surface.EvalAtUVParam(uv.u.Value(), uv.v.Value(), p, n).GetCode() != MIL_RESULT_OK) continue;
        const double d = MILDistance(p, Foot(p, r.root, r.axis));
        if (d > farDistance + MILFineTolerance) {
            farthest = p;
            farDistance = d;
        } else if (d < nearDistance + MILFineTolerance) {
            nearest = p;
            nearDistance = d;
        }
    }
    return Done(true);
}

MILResult<bool> MILFace::GetRevolvedRadiusRange(MILPosition& nearest, double& nearDistance,
                                                MILPosition& farthest, double& farDistance, int nu,
                                                int nv) const {
    return RadiusRangeOnGrid(false, MDL_SURFACE_REVOLVED, nearest, nearDistance, farthest, farDistance, nu,
                             nv);
}

MILResult<bool> MILFace::GetTorusRadiusRange(MILPosition& nearest, double& nearDistance,
                                             MILPosition& farthest, double& farDistance, int nu,
                                             int nv) const {
    return RadiusRangeOnGrid(true, MDL_SURFACE_TORUS, nearest, nearDistance, farthest, farDistance, nu, nv);
}

// Radii are measured from the line through the centre along direction. The extremes are sought at
// the two ends of the face and at the great circle square to that line, where the distance equals
// the sphere's radius. The points handed back lie on the sphere, on the side of the face's
// interior point.
MILResult<bool> MILFace::GetSphereRadiusRange(const MILVector& direction, MILPosition& nearest,
                                              double& nearDistance, MILPosition& farthest,
                                              double& farDistance) const {
    const Analytic s = ReadAnalytic(*this, false);
    if (s.record.GetCode() != MIL_RESULT_OK) return s.record;
    if (s.kind != MDL_SURFACE_SPHERE) return Done(false);
    const MILSurface surface = GetSurface();
    const MILPosition inside = GetInteriorPoint().GetValue();
    const MILUnitVector w = MILNormalise(MILPositionDifference(inside, Foot(inside, s.root, direction)));
    double far = 0.0;
    MILPosition farBase = s.root;
    // The point of that great circle on the face's side. If its parameters fall within the face's
    // bounds, widened by the tolerance, the full radius counts as reached; if not, far stays 0 and
    // the ends decide.
    const MILPosition candidate = MILPositionPlusVector(s.root, MILScale(s.first, w));
    MILPosition onSurface;
    MILParPos uv;
    double b[4] = {0, 0, 0, 0};
    GetUVBounds(b);
    if (surface.GetClosestPoint(candidate, onSurface).GetCode() == MIL_RESULT_OK &&
        MILDistance(onSurface, candidate) <= MILPositionTolerance &&
        surface.GetParam(onSurface, uv).GetCode() == MIL_RESULT_OK &&
        uv.u.Value() >= b[0] - MILPositionTolerance && uv.u.Value() <= b[1] + MILPositionTolerance &&
        uv.v.Value() >= b[2] - MILPositionTolerance && uv.v.Value() <= b[3] + MILPositionTolerance)
        far = s.first;
    MILPosition a, bEnd;
    double ra = 0.0, rb = 0.0;
    GetSphereExtent(direction, a, bEnd, ra, rb);
    double near = ra;
    MILPosition nearBase = a;
    // With radius 5 and ends of radii 3 and 4, near is 3. far is 5 when the great circle was
    // reached; otherwise it rises from 0 to 3 and then to 4, and farBase moves along with it.
    if (rb + MILFineTolerance < ra) {
        near = rb;
        nearBase = bEnd;
    }
    if (far + MILFineTolerance < ra) {
        far = ra;
        farBase = a;
    }
    if (far + MILFineTolerance < rb) {
        far = rb;
        farBase = bEnd;
    }
    // A foot on the axis plus its radius along w gives a point at the right height and distance,
    // which is then snapped to the surface.
    surface.GetClosestPoint(MILPositionPlusVector(nearBase, MILScale(near, w)), nearest);
    surface.GetClosestPoint(MILPositionPlusVector(farBase, MILScale(far, w)), farthest);
    nearDistance = near;
    farDistance = far;
    return Done(true);
}

// The radius of a cone changes evenly along its axis, so the two ends from GetConeExtent hold both
// extremes and no sampling is needed.
MILResult<bool> MILFace::GetConeRadiusRange(MILPosition& nearest, double& nearDistance, MILPosition& farthest,
                                            double& farDistance) const {
    MILPosition a, b;
    double ra = 0.0, rb = 0.0;
    const MILResult<bool> e = GetConeExtent(a, b, ra, rb);
    // Also covers a face that is no cone, so the analytic data read again below is known to belong
    // to one.
    if (e.GetCode() != MIL_RESULT_OK || !e.GetValue()) return e;
    MILPosition farBase = a, nearBase = b;
    double far = ra, near = rb;
    // The larger end must be the far one: ra = 2 and rb = 5 swap to far 5 and near 2. Base and
    // radius have to swap together. Ends equal within the tolerance, as on a cylinder, stay as
    // they are.
    if (ra + MILFineTolerance < rb) {
        std::swap(farBase, nearBase);
        std::swap(far, near);
    }
    const Analytic c = ReadAnalytic(*this, false);
    const MILPosition inside = GetInteriorPoint().GetValue();
    const MILUnitVector w = MILNormalise(MILPositionDifference(inside, Foot(inside, c.root, c.axis)));
    const MILSurface surface = GetSurface();
    surface.GetClosestPoint(MILPositionPlusVector(nearBase, MILScale(near, w)), nearest);
    surface.GetClosestPoint(MILPositionPlusVector(farBase, MILScale(far, w)), farthest);
    nearDistance = near;
    farDistance = far;
    return Done(true);
}

// Looks for a cone face with exactly two outer loops, one of them shrunk to a point at the apex.
// apex is reset at the start, while the two loops, which may be null if not wanted, are written
// just on success.
MILResult<bool> MILFace::GetConeApexLoops(MILPosition& apex, MILLoop* pointLoop, MILLoop* otherLoop) const {
    apex = MILPosition();
    MDLEntityList outer;
    const MILResult<int> n = GetOuterAndInnerLoops(&outer, nullptr);
    if (n.GetCode() != MIL_RESULT_OK) return MILResult<bool>(false, n.GetCode());
    if (outer.GetCount() != 2) return Done(false);
    unsigned kind = 7;
    bool simplified = false;
    GetSurfaceType(kind, simplified);
    if (kind != MDL_SURFACE_CONE) return Done(false);
    MILLoop first(static_cast<ILoop*>(outer.GetAt(0))), second(static_cast<ILoop*>(outer.GetAt(1)));
    // Afterwards first is the point loop whatever order the host listed them in.
    if (!first.IsPointLoop().GetValue()) {
        if (!second.IsPointLoop().GetValue()) return Done(false);
        std::swap(first, second);
    }
    MILPosition at;
    if (!first.GetConeApex(at).GetValue()) return Done(false);
    apex = at;
    if (pointLoop) *pointLoop = first;
    if (otherLoop) *otherLoop = second;
    return Done(true);
}

// Walks the corners of the outer loop and compares the side to which each one turns with that of
// the first. Just the corners are judged, not the bend within an edge. A face with an apex loop
// answers false, and a loop of fewer than three coedges answers true.
MILResult<bool> MILFace::IsOuterLoopConvex() const {
    MILPosition apex;
    if (GetConeApexLoops(apex, nullptr, nullptr).GetValue()) return Done(false);
    const MILLoop outer = GetOuterLoop();
    const int n = outer.GetNumCoEdges().GetValue();
    if (n < 3) return Done(true);
    MILCoEdge c = outer.GetFirstCoEdge();
    double reference = 0.0;
    for (int i = 0; i < n && c; ++i) {
        const MILCoEdge next = c.GetNext();
        if (!next) break;
        double t0 = 0.0, t1 = 0.0, s0 = 0.0, s1 = 0.0;
        MILPosition end, nextStart;
        c.GetStartEndParamsPos(&t0, &t1, nullptr, &end);
        next.GetStartEndParamsPos(&s0, &s1, &nextStart, nullptr);
        MILUnitVector t1v, n1, t2v;
        c.GetParamInfo(t1, nullptr, &t1v, &n1);
        // The neighbour's tangent must be taken at the shared corner: s0 if its start position is
        // the current end, otherwise s1.
        next.GetParamInfo(nextStart == end ? s0 : s1, nullptr, &t2v, nullptr);
        // The sign tells the side of the turn as seen against the face normal. With normal
        // (0,0,1), going from (1,0,0) to (0,1,0) gives 1, and turning back to (1,0,0) gives -1,
        // which ends the walk with false.
        const double s = MILCosAngle(MILNormalise(MILCross(t1v, t2v)), n1);
        if (i == 0)
            reference = s;
        else if ((reference > 0 && s < 0) || (reference < 0 && s > 0))
            return Done(false);
        c = next;
    }
    return Done(true);
}
