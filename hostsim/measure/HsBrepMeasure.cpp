/*
 * Finds closest and farthest points on trimmed faces, and sums face by face the kernel's volume.
 * Both point searches gather candidates in a Best, scored so that lower is better: squared
 * distance for the closest point, minus the height for the farthest. Candidates inside a face come
 * from its untrimmed surface and have to pass InsideFace, while OfferBoundary adds those on edges
 * and vertices without that test. Each search starts with an empty Best, and its output point is
 * written only on success. A kernel failure there becomes false, while in the volume sum it
 * reaches the caller.
 */
#include "hostsim/measure/HsBrepMeasure.h"

#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <Extrema_ExtPS.hxx>
#include <Extrema_POnSurf.hxx>
#include <Geom_Surface.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <gp_Pnt2d.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Newton steps on the surface and curve parameters stop at this size.
constexpr double kParameterTolerance = 1e-13;

// The best of the candidates offered: the lowest score.
struct Best {
    double score = std::numeric_limits<double>::infinity();
    gp_Pnt point;
    void Offer(double s, const gp_Pnt& p) {
        // The comparison is strict, so on a tie the candidate offered first stays, and a score
        // that is not a number is not taken.
        if (s < score) score = s, point = p;
    }
    bool Found() const { return score < std::numeric_limits<double>::infinity(); }
};

// The test is made in the parameter plane, so u and v must be parameters of the face's own
// surface. A point on the trimming boundary counts as inside.
bool InsideFace(const TopoDS_Face& face, double u, double v) {
    BRepClass_FaceClassifier classifier(face, gp_Pnt2d(u, v), Precision::PConfusion());
    const TopAbs_State state = classifier.State();
    return state == TopAbs_IN || state == TopAbs_ON;
}

// Newton steps towards the foot of p on the surface, within the parameter box: the
// kernel's search over a sampled grid stops short of it on spline surfaces.
void Polish(const Handle(Geom_Surface) & surface, const gp_Pnt& p, double u0, double u1, double v0, double v1,
            double& u, double& v) {
    for (int step = 0; step < 20; ++step) {
        gp_Pnt s;
        gp_Vec su, sv, suu, svv, suv;
        surface->D2(u, v, s, su, sv, suu, svv, suv);
        // r runs from p to the surface point, which makes gu and gv the derivatives of half the
        // squared distance, zero at the foot, and huu, hvv and huv its second derivatives. On a
        // plane with unit axes and p above (3, 4), a start at (0, 0) gives gu = -3, gv = -4 and
        // det = 1, so one step lands on (3, 4).
        const gp_Vec r(p, s);
        const double gu = r.Dot(su), gv = r.Dot(sv);
        const double huu = su.Dot(su) + r.Dot(suu), hvv = sv.Dot(sv) + r.Dot(svv), huv = su.Dot(sv) + r.Dot(suv);
        const double det = huu * hvv - huv * huv;
        // Written as a negation so that values that are not numbers stop here too, with u and v
        // still at the last accepted step.
        if (!(det > 0 && huu > 0)) return; // not near a minimum
        const double nu = std::min(u1, std::max(u0, u - (hvv * gu - huv * gv) / det));
        const double nv = std::min(v1, std::max(v0, v - (huu * gv - huv * gu) / det));
        const bool done = std::fabs(nu - u) + std::fabs(nv - v) < kParameterTolerance;
        // A step that would lead away from p is dropped, so polishing does not trade the kernel's
        // point for a farther one.
        if (p.SquareDistance(surface->Value(nu, nv)) > p.SquareDistance(s)) return;
        u = nu, v = nv;
        if (done) return;
    }
}

// Every point of the face's edges and vertices is a candidate, but those of an edge or
// vertex outside the face (EXTERNAL), which are no points of it.
template <class CurveScore, class PointScore>
void OfferBoundary(const TopoDS_Face& face, Best& best, CurveScore onCurve, PointScore atPoint) {
    // The explorer skips vertices that lie within a shape of the type `avoid`; TopAbs_SHAPE skips
    // none.
    auto offerVertices = [&](const TopoDS_Shape& of, TopAbs_ShapeEnum avoid) {
        for (TopExp_Explorer v(of, TopAbs_VERTEX, avoid); v.More(); v.Next()) {
            if (v.Current().Orientation() == TopAbs_EXTERNAL) continue;
            const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
            best.Offer(atPoint(p), p);
        }
    };
    offerVertices(face, TopAbs_EDGE); // vertices of the face itself, on no edge
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        // INTERNAL edges stay in: their points belong to the face, although
        // HsBrepMeasure::Bounds() does not count them as bounding its region.
        if (edge.Orientation() == TopAbs_EXTERNAL) continue;
        offerVertices(edge, TopAbs_SHAPE);
        // A degenerated edge, as at a sphere's pole, has no curve in space. Its vertices have to
        // be offered before this line, or the pole would be missed.
        if (BRep_Tool::Degenerated(edge)) continue;
        double first = 0, last = 0;
        Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull()) continue;
        gp_Pnt p;
        const double score = onCurve(curve, first, last, p);
        best.Offer(score, p);
    }
}

// Height along d of the curve: the highest point between first and last, by samples
// and Newton steps on the derivative of the height.
double HighestOnCurve(const Handle(Geom_Curve) & curve, double first, double last, const gp_Vec& d,
                      gp_Pnt& highest) {
    const int samples = 64;
    double bestT = first, bestH = -std::numeric_limits<double>::infinity();
    for (int i = 0; i <= samples; ++i) {
        const double t = first + (last - first) * i / samples;
        const double h = gp_Vec(curve->Value(t).XYZ()).Dot(d);
        if (h > bestH) bestH = h, bestT = t;
    }
    double t = bestT;
    for (int step = 0; step < 50; ++step) {
        gp_Pnt p;
        gp_Vec d1, d2;
        curve->D2(t, p, d1, d2);
        const double slope = d1.Dot(d), bend = d2.Dot(d);
        // A straight line has no bend and leaves at once; its highest point is an end, which is
        // scored below.
        if (bend >= 0) break; // not towards a maximum
        // With the height 4t - t*t on [0, 10] the best sample is t = 2.03125; slope -0.0625 over
        // bend -2 takes off 0.03125 and gives the top, t = 2.
        const double next = std::min(last, std::max(first, t - slope / bend));
        // The tolerance grows with t because doubles near 10000 lie about 1.8e-12 apart, wider
        // than the bare tolerance.
        const bool done = std::fabs(next - t) < kParameterTolerance * std::max(1.0, std::fabs(t));
        t = next;
        if (done) break;
    }
    // Newton steps can end lower than the sample they began from, so the result has to compete
    // with that sample and both ends. The list holds a copy of bestT, taken before the loop
    // changes it.
    for (double candidate : {t, first, last, bestT}) {
        const double h = gp_Vec(curve->Value(candidate).XYZ()).Dot(d);
        if (h >= bestH) bestH = h, bestT = candidate;
    }
    highest = curve->Value(bestT);
    return bestH;
}

// Candidates inside the face for the highest point along d: local maxima of the height
// on a grid over the face's parameter box, polished by Newton steps.
void OfferHighestInside(const TopoDS_Face& face, const gp_Vec& d, Best& best) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    // A height has no maximum inside a plane: its boundary holds one.
    if (surface.IsNull() || GeomAdaptor_Surface(surface).GetType() == GeomAbs_Plane) return;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const int n = 24;
    // One row of 25 heights for each step along u: at(2, 3) is h[53].
    std::vector<double> h((n + 1) * (n + 1));
    auto at = [&](int i, int j) -> double& { return h[i * (n + 1) + j]; };
    auto U = [&](int i) { return u0 + (u1 - u0) * i / n; };
    auto V = [&](int j) { return v0 + (v1 - v0) * j / n; };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            at(i, j) = gp_Vec(surface->Value(U(i), V(j)).XYZ()).Dot(d);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            // Equal neighbours do not rule a sample out, otherwise the level top line of a lying
            // cylinder would yield no peak. Several samples may therefore lead to the same height.
            bool peak = true;
            for (int di = -1; di <= 1 && peak; ++di)
                for (int dj = -1; dj <= 1 && peak; ++dj) {
                    const int a = i + di, b = j + dj;
                    if ((di || dj) && a >= 0 && a <= n && b >= 0 && b <= n && at(a, b) > at(i, j)) peak = false;
                }
            if (!peak) continue;
            double u = U(i), v = V(j);
            for (int step = 0; step < 50; ++step) {
                gp_Pnt p;
                gp_Vec su, sv, suu, svv, suv;
                surface->D2(u, v, p, su, sv, suu, svv, suv);
                const double gu = su.Dot(d), gv = sv.Dot(d);
                const double huu = suu.Dot(d), hvv = svv.Dot(d), huv = suv.Dot(d);
                const double det = huu * hvv - huv * huv;
                double du = 0, dv = 0;
                if (det > 0 && huu < 0)
                    du = -(hvv * gu - huv * gv) / det, dv = -(huu * gv - huv * gu) / det;
                else if (huu < 0 && std::fabs(huv) <= 1e-12 * std::fabs(huu)) // a ridge along v
                    du = -gu / huu;
                else if (hvv < 0 && std::fabs(huv) <= 1e-12 * std::fabs(hvv)) // a ridge along u
                    dv = -gv / hvv;
                else
                    break; // not a maximum here: keep the sample
                const double nu = std::min(u1, std::max(u0, u + du)), nv = std::min(v1, std::max(v0, v + dv));
                const bool done = std::fabs(nu - u) + std::fabs(nv - v) < kParameterTolerance;
                u = nu, v = nv;
                if (done) break;
            }
            const gp_Pnt p = surface->Value(u, v);
            const double score = -gp_Vec(p.XYZ()).Dot(d);
            // The score is compared first to spare the classifier for peaks that could not win;
            // `best` also carries the candidates of faces searched earlier.
            if (score < best.score && InsideFace(face, u, v)) best.Offer(score, p);
        }
}

} // namespace

double HsBrepMeasure::ClosestOnCurve(const Handle(Geom_Curve) & curve, double first, double last,
                                     const gp_Pnt& p, gp_Pnt& closest) {
    // The ends are scored first because the projection gives only feet of perpendiculars, and
    // there may be none: for a segment from 0 to 10 and a point beyond it at 12, the end at 10
    // answers. They also stand when the projection throws.
    double best = first;
    double bestDistance = curve->Value(first).Distance(p);
    if (curve->Value(last).Distance(p) < bestDistance) best = last, bestDistance = curve->Value(last).Distance(p);
    try {
        GeomAPI_ProjectPointOnCurve projection(p, curve, first, last);
        for (int i = 1; i <= projection.NbPoints(); ++i)
            if (projection.Distance(i) < bestDistance)
                best = projection.Parameter(i), bestDistance = projection.Distance(i);
    } catch (const Standard_Failure&) {
    }
    closest = curve->Value(best);
    return best;
}

bool HsBrepMeasure::ClosestOnFace(const TopoDS_Face& face, const gp_Pnt& p, gp_Pnt& closest) {
    Best best;
    try {
        // Projections onto the surface over the face's parameter box, kept when inside.
        Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (!surface.IsNull()) {
            double u0, u1, v0, v1;
            BRepTools::UVBounds(face, u0, u1, v0, v1);
            GeomAdaptor_Surface adaptor(surface, u0, u1, v0, v1);
            Extrema_ExtPS extrema(p, adaptor, kParameterTolerance, kParameterTolerance);
            // The kernel's extrema can include farthest points, such as the far side of a sphere;
            // the lowest score sorts them out. If the search is not done, the boundary alone
            // answers.
            for (int i = 1; extrema.IsDone() && i <= extrema.NbExt(); ++i) {
                double u, v;
                extrema.Point(i).Parameter(u, v);
                // Polishing comes before the inside test because it can carry the parameters
                // across the trimming boundary.
                Polish(surface, p, u0, u1, v0, v1, u, v);
                if (!InsideFace(face, u, v)) continue;
                const gp_Pnt q = surface->Value(u, v);
                best.Offer(p.SquareDistance(q), q);
            }
        }
        // The boundary is searched even when a foot inside was found, since an edge may be nearer
        // than that foot.
        OfferBoundary(
            face, best,
            [&](const Handle(Geom_Curve) & curve, double first, double last, gp_Pnt& q) {
                ClosestOnCurve(curve, first, last, p, q);
                return p.SquareDistance(q);
            },
            [&](const gp_Pnt& q) { return p.SquareDistance(q); });
    } catch (const Standard_Failure&) {
        return false;
    }
    if (!best.Found()) return false;
    closest = best.point;
    return true;
}

bool HsBrepMeasure::ExtremeOnShape(const TopoDS_Shape& shape, const gp_Dir& dir, gp_Pnt& extreme) {
    const gp_Vec d(dir);
    Best best; // scores are minus the height along d
    try {
        // One Best serves all faces, so an edge shared by two of them is searched twice without
        // changing the result.
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            OfferHighestInside(face, d, best);
            OfferBoundary(
                face, best,
                [&](const Handle(Geom_Curve) & curve, double first, double last, gp_Pnt& q) {
                    // Heights of 2 and 5 become scores of -2 and -5, and the lower score picks the
                    // higher point.
                    return -HighestOnCurve(curve, first, last, d, q);
                },
                [&](const gp_Pnt& q) { return -gp_Vec(q.XYZ()).Dot(d); });
        }
    } catch (const Standard_Failure&) {
        return false;
    }
    if (!best.Found()) return false;
    extreme = best.point;
    return true;
}

double HsBrepMeasure::KernelVolume(const TopoDS_Shape& shape, const gp_XYZ& about) {
    double volume = 0;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        BRepGProp_Face surface(face);
        BRepGProp_Vinert share;
        // Every share has to be taken about the same point, set before Perform, or the shares
        // would not add up to one volume.
        share.SetLocation(gp_Pnt(about));
        // A face without wires covers its whole surface, so there is no boundary to build a domain
        // from.
        if (TopoDS_Iterator(face).More()) {
            BRepGProp_Domain domain(face);
            share.Perform(surface, domain);
        } else {
            share.Perform(surface);
        }
        // Shares are signed by the face's orientation. For a unit cube about one corner, the three
        // faces through it add 0 and the other three 1/3 each, which makes 1.
        volume += share.Mass();
    }
    return volume;
}
