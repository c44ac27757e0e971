#include "hostsim/brep/HsBrepMeasure.h"
#include "hostsim/brep/HsBrepUtil.h"

#include <BRep_Tool.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <Extrema_ExtPS.hxx>
#include <Extrema_POnSurf.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <array>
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
        if (s < score) score = s, point = p;
    }
    bool Found() const { return score < std::numeric_limits<double>::infinity(); }
};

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
        const gp_Vec r(p, s);
        const double gu = r.Dot(su), gv = r.Dot(sv);
        const double huu = su.Dot(su) + r.Dot(suu), hvv = sv.Dot(sv) + r.Dot(svv), huv = su.Dot(sv) + r.Dot(suv);
        const double det = huu * hvv - huv * huv;
        if (!(det > 0 && huu > 0)) return; // not near a minimum
        const double nu = std::min(u1, std::max(u0, u - (hvv * gu - huv * gv) / det));
        const double nv = std::min(v1, std::max(v0, v - (huu * gv - huv * gu) / det));
        const bool done = std::fabs(nu - u) + std::fabs(nv - v) < kParameterTolerance;
        if (p.SquareDistance(surface->Value(nu, nv)) > p.SquareDistance(s)) return;
        u = nu, v = nv;
        if (done) return;
    }
}

// Every point of the face's boundary is a candidate: its edges and its vertices.
template <class CurveScore, class PointScore>
void OfferBoundary(const TopoDS_Face& face, Best& best, CurveScore onCurve, PointScore atPoint) {
    for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
        best.Offer(atPoint(p), p);
    }
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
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
        if (bend >= 0) break; // not towards a maximum
        const double next = std::min(last, std::max(first, t - slope / bend));
        const bool done = std::fabs(next - t) < kParameterTolerance * std::max(1.0, std::fabs(t));
        t = next;
        if (done) break;
    }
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
    std::vector<double> h((n + 1) * (n + 1));
    auto at = [&](int i, int j) -> double& { return h[i * (n + 1) + j]; };
    auto U = [&](int i) { return u0 + (u1 - u0) * i / n; };
    auto V = [&](int j) { return v0 + (v1 - v0) * j / n; };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            at(i, j) = gp_Vec(surface->Value(U(i), V(j)).XYZ()).Dot(d);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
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
            if (score < best.score && InsideFace(face, u, v)) best.Offer(score, p);
        }
}

} // namespace

double HsBrepMeasure::ClosestOnCurve(const Handle(Geom_Curve) & curve, double first, double last,
                                     const gp_Pnt& p, gp_Pnt& closest) {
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
            for (int i = 1; extrema.IsDone() && i <= extrema.NbExt(); ++i) {
                double u, v;
                extrema.Point(i).Parameter(u, v);
                Polish(surface, p, u0, u1, v0, v1, u, v);
                if (!InsideFace(face, u, v)) continue;
                const gp_Pnt q = surface->Value(u, v);
                best.Offer(p.SquareDistance(q), q);
            }
        }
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
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face& face = TopoDS::Face(f.Current());
            OfferHighestInside(face, d, best);
            OfferBoundary(
                face, best,
                [&](const Handle(Geom_Curve) & curve, double first, double last, gp_Pnt& q) {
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

namespace {

// The integrands of Moments: area, its moment, volume, its moment.
using Values = std::array<double, 8>;

Values Scaled(const Values& a, double s) {
    Values out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = a[k] * s;
    return out;
}
void AddTo(Values& into, const Values& a) {
    for (size_t k = 0; k < into.size(); ++k)
        into[k] += a[k];
}
double Largest(const Values& a) {
    double m = 0;
    for (double x : a)
        m = std::max(m, std::fabs(x));
    return m;
}

// Gauss-Kronrod 7-15 nodes on [0, 1] and weights; the Gauss nodes are the odd ones.
constexpr double kNode[8] = {0.0, 0.207784955007898467600689403773245, 0.405845151377397166906606412076961,
                             0.586087235467691130294144845693013, 0.741531185599394439863864773280788,
                             0.864864423359769072789712788640926, 0.949107912342758524526189684047851,
                             0.991455371120812639206854697526329};
constexpr double kKronrod[8] = {0.209482141084727828012999174891714, 0.204432940075298892414161999234649,
                                0.190350578064785409913256402421014, 0.169004726639267902826583426598550,
                                0.140653259715525918745189590510238, 0.104790010322250183839876322541518,
                                0.063092092629978553290700663189204, 0.022935322010529224963732008058970};
constexpr double kGauss[4] = {0.417959183673469387755102040816327, 0.381830050505118944950369775488975,
                              0.279705391489276667901467771423780, 0.129484966168869693270611432679082};

// The integral of f over [a, b], halving intervals until the Kronrod and Gauss sums
// agree within tolerance (shared out between the halves) or within rounding.
template <class F> Values Adaptive(const F& f, double a, double b, double tolerance, int depth) {
    const double mid = (a + b) / 2, half = (b - a) / 2;
    Values kronrod{}, gauss{};
    const Values centre = f(mid);
    AddTo(kronrod, Scaled(centre, kKronrod[0]));
    AddTo(gauss, Scaled(centre, kGauss[0]));
    for (int i = 1; i < 8; ++i) {
        Values both = f(mid - half * kNode[i]);
        AddTo(both, f(mid + half * kNode[i]));
        AddTo(kronrod, Scaled(both, kKronrod[i]));
        if (i % 2 == 0) AddTo(gauss, Scaled(both, kGauss[i / 2]));
    }
    kronrod = Scaled(kronrod, half), gauss = Scaled(gauss, half);
    Values difference = kronrod;
    AddTo(difference, Scaled(gauss, -1));
    const double error = Largest(difference);
    if (depth == 0 || error <= tolerance || error <= 1e-15 * Largest(kronrod)) return kronrod;
    Values out = Adaptive(f, a, mid, tolerance / 2, depth - 1);
    AddTo(out, Adaptive(f, mid, b, tolerance / 2, depth - 1));
    return out;
}

// Moments of one face about centre, lengths in units of size: by Green's theorem, the integral over the face's parameter region
// of g du dv is minus the integral round its boundary of G du, where G(u, v) is the
// integral of g along v from the bottom of the region.
Values FaceMoments(const TopoDS_Face& face, const gp_XYZ& centre, double size, double tolerance) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull()) return Values{};
    const double sign = face.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    auto integrand = [&](double u, double v) {
        gp_Pnt p;
        gp_Vec su, sv;
        surface->D1(u, v, p, su, sv);
        const gp_Vec w = su.Crossed(sv) * (sign / (size * size)); // outward, the area element's size
        const double dA = w.Magnitude();
        const gp_XYZ x = (p.XYZ() - centre) / size;
        return Values{dA,
                      x.X() * dA,
                      x.Y() * dA,
                      x.Z() * dA,
                      x.Dot(w.XYZ()) / 3,
                      x.X() * x.X() * w.X() / 2,
                      x.Y() * x.Y() * w.Y() / 2,
                      x.Z() * x.Z() * w.Z() / 2};
    };
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    Values total{};
    for (TopExp_Explorer e(forward, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        double first = 0, last = 0;
        Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, forward, first, last);
        if (pcurve.IsNull()) continue;
        auto alongBoundary = [&](double t) {
            gp_Pnt2d uv;
            gp_Vec2d d;
            pcurve->D1(t, uv, d);
            if (std::fabs(d.X()) == 0.0) return Values{};
            const Values g = Adaptive([&](double v) { return integrand(uv.X(), v); }, v0, uv.Y(),
                                      tolerance / std::max(1.0, 2 * (u1 - u0)), 20);
            return Scaled(g, -d.X());
        };
        Values piece = Adaptive(alongBoundary, first, last, tolerance, 20);
        if (edge.Orientation() == TopAbs_REVERSED) piece = Scaled(piece, -1);
        AddTo(total, piece);
    }
    return total;
}

} // namespace

bool HsBrepMeasure::Integrate(const TopoDS_Shape& shape, Moments& out) {
    double box[6];
    if (!HsBrepUtil::TightBox(shape, box)) return false;
    // Integrated about the box's centre in units of its size, so that every value is of
    // the order of one and one absolute tolerance serves them all.
    const gp_XYZ centre((box[0] + box[3]) / 2, (box[1] + box[4]) / 2, (box[2] + box[5]) / 2);
    const double size = std::max(gp_XYZ(box[3] - box[0], box[4] - box[1], box[5] - box[2]).Modulus(), 1e-300);
    try {
        Values total{};
        bool any = false;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next(), any = true)
            AddTo(total, FaceMoments(TopoDS::Face(f.Current()), centre, size, kRelativeAccuracy * 1e-4));
        if (!any) return false;
        const double l2 = size * size, l3 = l2 * size, l4 = l3 * size;
        out.area = total[0] * l2;
        out.areaMoment = gp_XYZ(total[1], total[2], total[3]) * l3 + centre * out.area;
        out.volume = total[4] * l3;
        out.volumeMoment = gp_XYZ(total[5], total[6], total[7]) * l4 + centre * out.volume;
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}
