// Areas, volumes, their centres and the volume's second moments by Green's theorem: the integral over a face's
// parameter region of g du dv is minus the integral round its boundary of G du, where
// G(u, v) is the integral of g along v from the bottom of the region (a column).
//
// Both integrals are divided where the integrand may not be smooth: at the knots of the
// surface and of the parameter curves, and where a curve crosses a knot line of the
// surface. Each face has a budget of surface evaluations. Where it covers a
// Gauss-Kronrod pair on every piece (7-15 points, else 3-7 for faces of many knot
// spans), both integrals are adaptive, always halving the piece with the largest error
// estimate until the face's tolerance is met or the budget spent; where it covers
// neither, a Gauss rule of the order it allows on every piece gives the estimate.
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/measure/HsBrepMomentsImpl.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom_Surface.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using HsBrepMoments::Values;

Values Scaled(const Values& a, double s) {
    Values out;
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = a[k] * s;
    return out;
}
void AddTo(Values& into, const Values& a, double s = 1.0) {
    for (size_t k = 0; k < into.size(); ++k)
        into[k] += a[k] * s;
}

bool Finite(const gp_XYZ& v) {
    return std::isfinite(v.X()) && std::isfinite(v.Y()) && std::isfinite(v.Z());
}

// Raised by an evaluation of the surface that is not a number: the face has no area to
// converge to, and refining would only spend its budget.
struct NotFinite {};

// Relative accuracies: of a column against its own area, of a face against its area.
constexpr double kColumnAccuracy = 1e-13;
constexpr double kFaceAccuracy = 1e-12;
// A piece whose error estimate is below this share of the size of its terms is at
// rounding: halving it would not help.
constexpr double kRounding = 1e-14;
// Gaps between the edges of a wire along u, relative to the face's extent along u,
// that are closed: those far below it change nothing.
constexpr double kGapAccuracy = 1e-12;
// The share of the faces' volume summed without sign by which the volume may move from
// the faces' own point to one far from it, the faces still bounding one region.
constexpr double kClosing = 1e-8;
// Most evaluations one column may take, however much of the budget is left.
constexpr long kColumnCap = 3000;
// The highest order of the Gauss rules used without an error estimate.
constexpr int kMostGauss = 7;

// An embedded Gauss-Kronrod pair on [-1, 1]: nodes of one side from the centre, the
// Kronrod weights, and the weights of the Gauss rule on the even nodes.
struct Kronrod {
    int points;
    int side; // nodes on one side, the centre included
    const double* node;
    const double* kronrod;
    const double* gauss;
};
constexpr double kNode15[8] = {0.0,
                               0.207784955007898467600689403773245,
                               0.405845151377397166906606412076961,
                               0.586087235467691130294144845693013,
                               0.741531185599394439863864773280788,
                               0.864864423359769072789712788640926,
                               0.949107912342758524526189684047851,
                               0.991455371120812639206854697526329};
constexpr double kKronrod15[8] = {0.209482141084727828012999174891714, 0.204432940075298892414161999234649,
                                  0.190350578064785409913256402421014, 0.169004726639267902826583426598550,
                                  0.140653259715525918745189590510238, 0.104790010322250183839876322541518,
                                  0.063092092629978553290700663189204, 0.022935322010529224963732008058970};
constexpr double kGauss7[4] = {0.417959183673469387755102040816327, 0.381830050505118944950369775488975,
                               0.279705391489276667901467771423780, 0.129484966168869693270611432679082};
constexpr double kNode7[4] = {0.0, 0.434243749346802558002071502844628, 0.774596669241483377035853079956480,
                              0.960491268708020283423507092629080};
constexpr double kKronrod7[4] = {0.450916538658474142345110087045571, 0.401397414775962222905051818618432,
                                 0.268488089868333440728569280666710, 0.104656226026467265193823857192073};
constexpr double kGauss3[2] = {0.888888888888888888888888888888889, 0.555555555555555555555555555555556};
// The pair of 7 and 15 points for faces whose pieces the budget covers with it, that of
// 3 and 7 for faces with more pieces.
constexpr Kronrod kFine{15, 8, kNode15, kKronrod15, kGauss7};
constexpr Kronrod kCoarse{7, 4, kNode7, kKronrod7, kGauss3};

// Nodes and weights of the n-point Gauss-Legendre rule on [-1, 1], n up to kMostGauss.
struct GaussRule {
    int n = 0;
    double node[kMostGauss] = {}, weight[kMostGauss] = {};
};
const GaussRule& Gauss(int n) {
    static const std::array<GaussRule, kMostGauss + 1> rules = [] {
        std::array<GaussRule, kMostGauss + 1> out;
        for (int m = 1; m <= kMostGauss; ++m) {
            GaussRule& r = out[m];
            r.n = m;
            for (int i = 0; i < m; ++i) {
                // Newton steps on the Legendre polynomial of degree m from the usual guess.
                double x = std::cos(M_PI * (i + 0.75) / (m + 0.5)), derivative = 1;
                for (int step = 0; step < 100; ++step) {
                    double p0 = 1, p1 = x;
                    for (int k = 2; k <= m; ++k) {
                        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                        p0 = p1, p1 = p2;
                    }
                    derivative = m * (x * p1 - p0) / (x * x - 1);
                    const double next = x - p1 / derivative;
                    const bool done = std::fabs(next - x) < 1e-16;
                    x = next;
                    if (done) break;
                }
                r.node[i] = x;
                r.weight[i] = 2 / ((1 - x * x) * derivative * derivative);
            }
        }
        return out;
    }();
    return rules[std::max(1, std::min(n, kMostGauss))];
}

// A piece of a one-dimensional integral: its interval, its value and an estimate of
// the value's error (the largest over the components; zero once at rounding level).
struct Piece {
    double a = 0, b = 0;
    Values value{};
    double error = 0;
    int curve = 0; // on the boundary: the index of its parameter curve
};

// A rule: an embedded Gauss-Kronrod pair, whose error estimate takes in the errors f
// reports for its values, or without one a Gauss rule of `points`.
struct Rule {
    const Kronrod* pair = nullptr;
    int points = 1;
};

// The rule on the piece; f(x, error) answers the value at x.
template <class F> void Apply(const F& f, const Rule& rule, Piece& p) {
    const double mid = (p.a + p.b) / 2, half = (p.b - p.a) / 2;
    p.value = Values{}, p.error = 0;
    if (!rule.pair) {
        const GaussRule& gauss = Gauss(rule.points);
        double ignored = 0;
        for (int i = 0; i < gauss.n; ++i)
            AddTo(p.value, f(mid + half * gauss.node[i], ignored), gauss.weight[i] * half);
        return;
    }
    const Kronrod& k = *rule.pair;
    Values kronrod{}, gauss{};
    std::array<Values, 15> values;
    std::array<double, 15> weights;
    int n = 0;
    double reported = 0;
    auto add = [&](double x, int i) {
        double error = 0;
        values[n] = f(x, error), weights[n] = k.kronrod[i];
        reported += k.kronrod[i] * error;
        AddTo(kronrod, values[n], k.kronrod[i]);
        if (i % 2 == 0) AddTo(gauss, values[n], k.gauss[i / 2]);
        ++n;
    };
    add(mid, 0);
    for (int i = 1; i < k.side; ++i)
        add(mid - half * k.node[i], i), add(mid + half * k.node[i], i);
    p.value = Scaled(kronrod, half);
    // Per component: the difference of the two rules, scaled down where it is small
    // beside the integrand's own variation over the piece (there the finer rule is far
    // better than the difference shows), and none at rounding level.
    double error = 0;
    for (size_t c = 0; c < kronrod.size(); ++c) {
        const double mean = kronrod[c] / 2;
        double variation = 0, size = 0;
        for (int j = 0; j < n; ++j)
            variation += weights[j] * std::fabs(values[j][c] - mean),
                size += weights[j] * std::fabs(values[j][c]);
        double e = std::fabs(kronrod[c] - gauss[c]);
        if (e <= kRounding * size) continue;
        if (variation > 0) e = variation * std::min(1.0, std::pow(200 * e / variation, 1.5));
        error = std::max(error, e);
    }
    p.error = (error + reported) * std::fabs(half);
}

// Halves the piece with the largest error until the errors sum to within tolerance,
// no piece can be halved, or afford() refuses the next halving.
template <class Evaluate, class Afford>
void Refine(std::vector<Piece>& pieces, double tolerance, const Evaluate& evaluate, const Afford& afford) {
    auto less = [](const Piece& x, const Piece& y) { return x.error < y.error; };
    auto total = [&] {
        double e = 0;
        for (const Piece& p : pieces)
            e += p.error;
        return e;
    };
    std::make_heap(pieces.begin(), pieces.end(), less);
    double error = total();
    while (error > tolerance && pieces.front().error > 0 && afford()) {
        std::pop_heap(pieces.begin(), pieces.end(), less);
        Piece worst = pieces.back();
        pieces.pop_back();
        const double mid = (worst.a + worst.b) / 2;
        error -= worst.error;
        if (mid > worst.a && mid < worst.b) {
            Piece left = worst, right = worst;
            left.b = right.a = mid;
            evaluate(left), evaluate(right);
            error += left.error + right.error;
            pieces.push_back(left), std::push_heap(pieces.begin(), pieces.end(), less);
            pieces.push_back(right), std::push_heap(pieces.begin(), pieces.end(), less);
        } else { // too narrow to halve
            worst.error = 0;
            pieces.push_back(worst), std::push_heap(pieces.begin(), pieces.end(), less);
        }
        if (error <= tolerance) error = total(); // the running sum drifts
    }
}

Values Sum(const std::vector<Piece>& pieces, double* error = nullptr) {
    Values out{};
    double e = 0;
    for (const Piece& p : pieces)
        AddTo(out, p.value), e += p.error;
    if (error) *error = e;
    return out;
}

// The breaks that divide [lo, hi]: lo, the given places strictly inside, hi; at most
// `most` pieces, keeping breaks evenly spread when there are more.
std::vector<double> Breaks(double lo, double hi, const std::vector<double>& inside, size_t most) {
    std::vector<double> out{lo};
    for (double x : inside)
        if (x > lo && x < hi) out.push_back(x);
    out.push_back(hi);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.size() - 1 <= most) return out;
    std::vector<double> thinned;
    for (size_t k = 0; k <= most; ++k)
        thinned.push_back(out[k * (out.size() - 1) / most]);
    return thinned;
}

// Where the surface's parameters cross from one polynomial patch to the next, along u or v.
std::vector<double> Seams(const GeomAdaptor_Surface& surface, bool alongU) {
    const int n = alongU ? surface.NbUIntervals(GeomAbs_CN) : surface.NbVIntervals(GeomAbs_CN);
    if (n < 2) return {};
    TColStd_Array1OfReal knots(1, n + 1);
    alongU ? surface.UIntervals(knots, GeomAbs_CN) : surface.VIntervals(knots, GeomAbs_CN);
    return std::vector<double>(knots.begin() + 1, knots.end() - 1);
}

// An edge that bounds a face, as its wire runs: its parameter curve, and the vertices and
// points of the parameter plane where it starts and ends.
struct WireEdge {
    Handle(Geom2d_Curve) pcurve;
    double first = 0, last = 0;
    bool reversed = false;
    TopoDS_Vertex from, to;
    gp_Pnt2d start, end;
};

// The edges of the wire that bound the (forward) face, but those of no length; false where
// one has no parameter curve on it. An edge inside the face or outside it (where a tool
// only touched the face) bounds nothing.
bool WireEdges(const TopoDS_Face& forward, const TopoDS_Shape& wire, std::vector<WireEdge>& out) {
    for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (!HsBrepMeasure::Bounds(edge)) continue;
        WireEdge w;
        w.pcurve = BRep_Tool::CurveOnSurface(edge, forward, w.first, w.last);
        if (w.pcurve.IsNull() || !(w.last >= w.first)) return false;
        if (w.last == w.first) continue;
        w.reversed = edge.Orientation() == TopAbs_REVERSED;
        const gp_Pnt2d a = w.pcurve->Value(w.first), b = w.pcurve->Value(w.last);
        w.from = TopExp::FirstVertex(edge, true), w.to = TopExp::LastVertex(edge, true);
        w.start = w.reversed ? b : a, w.end = w.reversed ? a : b;
        out.push_back(w);
    }
    return true;
}

// The edge the wire runs on to after `from`: the one starting at the vertex where it ends,
// the nearest there where two do (a seam); null where none does.
const WireEdge* NextEdge(const std::vector<WireEdge>& edges, const WireEdge& from) {
    const WireEdge* next = nullptr;
    for (const WireEdge& to : edges)
        if (to.from.IsSame(from.to) &&
            (!next || to.start.SquareDistance(from.end) < next->start.SquareDistance(from.end)))
            next = &to;
    return next;
}

// The rule of a column and how many evaluations it may take: at most `total`, or a
// share per knot span it crosses when perSpan is positive. A column with an
// error-estimating rule always takes that rule on every span.
struct Allowance {
    Rule rule;
    long total = 0;
    double perSpan = 0;
};

// One face's moments about centre, lengths in units of size, within a budget of
// surface evaluations.
class FaceIntegral {
public:
    FaceIntegral(const TopoDS_Face& face, const gp_XYZ& centre, double size)
        : face_(face), centre_(centre), size_(size) {}

    // False for a face the boundary integral cannot answer: one without a surface, without
    // edges, or with an edge that has no parameter curve on it.
    bool Compute(Values& out);
    long Evaluations() const { return evaluations_; }

private:
    struct Boundary {
        Handle(Geom2d_Curve) pcurve;
        double sign;
    };

    Values At(double u, double v);
    long Spans(double vt) const;
    Values Column(double u, double vt, const Allowance& allowance, double& error);
    Values AlongBoundary(const Piece& piece, double t, const Allowance& allowance, double& error);
    void AddPieces(const Handle(Geom2d_Curve) & pcurve, double first, double last, double sign,
                   std::vector<Piece>& pieces);
    void CloseGaps(const std::vector<WireEdge>& edges, double uTolerance, std::vector<Piece>& pieces);
    bool BoundaryPieces(double uTolerance, std::vector<Piece>& pieces);
    void Crossings(const Geom2d_Curve& pcurve, double first, double last, std::vector<double>& out) const;
    long SpansAlong(const Piece& piece) const;

    const TopoDS_Face face_;
    const gp_XYZ centre_;
    const double size_;
    long evaluations_ = 0;
    Handle(Geom_Surface) surface_;
    double sign_ = 1, v0_ = 0;
    std::vector<double> uSeams_, vSeams_;
    std::vector<Boundary> boundary_;
};

Values FaceIntegral::At(double u, double v) {
    ++evaluations_;
    gp_Pnt p;
    gp_Vec su, sv;
    surface_->D1(u, v, p, su, sv);
    if (!Finite(p.XYZ()) || !Finite(su.XYZ()) || !Finite(sv.XYZ())) throw NotFinite();
    const gp_Vec w = su.Crossed(sv) * (sign_ / (size_ * size_)); // outward, the area element's size
    return HsBrepMoments::Element((p.XYZ() - centre_) / size_, w.XYZ());
}

// The knot spans of the surface a column from the bottom of the region to vt crosses.
long FaceIntegral::Spans(double vt) const {
    const double lo = std::min(v0_, vt), hi = std::max(v0_, vt);
    if (!(hi > lo)) return 0;
    return 1 + std::count_if(vSeams_.begin(), vSeams_.end(), [&](double k) { return k > lo && k < hi; });
}

// The column at u from the bottom of the region to vt, with its error estimate.
Values FaceIntegral::Column(double u, double vt, const Allowance& allowance, double& error) {
    const long spans = Spans(vt);
    if (spans == 0) return Values{};
    const long start = evaluations_;
    long most = allowance.total;
    if (allowance.perSpan > 0) most = std::min(most, static_cast<long>(allowance.perSpan * spans));
    const Kronrod* pair = allowance.rule.pair;
    most = std::max(most, pair ? pair->points * spans : 1L);
    const double lo = std::min(v0_, vt), hi = std::max(v0_, vt);
    const std::vector<double> breaks = Breaks(lo, hi, vSeams_, static_cast<size_t>(most));
    Rule rule = allowance.rule;
    if (!pair)
        rule.points =
            static_cast<int>(std::min<long>(kMostGauss, most / static_cast<long>(breaks.size() - 1)));
    auto f = [&](double v, double&) { return At(u, v); };
    std::vector<Piece> pieces(breaks.size() - 1);
    double area = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieces[k].a = breaks[k], pieces[k].b = breaks[k + 1];
        Apply(f, rule, pieces[k]);
        area += std::fabs(pieces[k].value[0]);
    }
    if (pair)
        Refine(
            pieces, kColumnAccuracy * area, [&](Piece& p) { Apply(f, rule, p); },
            [&] { return evaluations_ - start + 2 * pair->points <= most; });
    const Values sum = Sum(pieces, &error);
    return Scaled(sum, vt >= v0_ ? 1.0 : -1.0);
}

Values FaceIntegral::AlongBoundary(const Piece& piece, double t, const Allowance& allowance, double& error) {
    const Boundary& b = boundary_[piece.curve];
    gp_Pnt2d uv;
    gp_Vec2d d;
    b.pcurve->D1(t, uv, d);
    if (d.X() == 0.0) return Values{}; // along v: no du
    double columnError = 0;
    const Values column = Column(uv.X(), uv.Y(), allowance, columnError);
    error = columnError * std::fabs(d.X());
    return Scaled(column, -d.X() * b.sign);
}

// Where the parameter curve crosses a knot line of the surface (there the column's
// integrand or the number of its spans changes abruptly), found between samples.
void FaceIntegral::Crossings(const Geom2d_Curve& pcurve, double first, double last,
                             std::vector<double>& out) const {
    if (uSeams_.empty() && vSeams_.empty()) return;
    const int samples = 32;
    gp_Pnt2d p0 = pcurve.Value(first);
    double t0 = first;
    for (int i = 1; i <= samples; ++i) {
        const double t1 = first + (last - first) * i / samples;
        const gp_Pnt2d p1 = pcurve.Value(t1);
        for (int coordinate : {1, 2})
            for (double k : coordinate == 1 ? uSeams_ : vSeams_) {
                if ((p0.Coord(coordinate) - k) * (p1.Coord(coordinate) - k) >= 0) continue;
                double a = t0, b = t1, at = p0.Coord(coordinate);
                while (b - a > 1e-15 * (last - first)) {
                    const double m = (a + b) / 2, am = pcurve.Value(m).Coord(coordinate);
                    if (!(m > a && m < b)) break;
                    if ((at - k) * (am - k) <= 0)
                        b = m;
                    else
                        a = m, at = am;
                }
                out.push_back((a + b) / 2);
            }
        t0 = t1, p0 = p1;
    }
}

// The piece of the boundary along the parameter curve from first to last, divided
// where it or the surface may not be smooth.
void FaceIntegral::AddPieces(const Handle(Geom2d_Curve) & pcurve, double first, double last, double sign,
                             std::vector<Piece>& pieces) {
    boundary_.push_back({pcurve, sign});
    std::vector<double> inside;
    Geom2dAdaptor_Curve adaptor(pcurve, first, last);
    const int n = adaptor.NbIntervals(GeomAbs_CN);
    if (n > 1) {
        TColStd_Array1OfReal knots(1, n + 1);
        adaptor.Intervals(knots, GeomAbs_CN);
        inside.assign(knots.begin() + 1, knots.end() - 1);
    }
    Crossings(*pcurve, first, last, inside);
    const std::vector<double> breaks = Breaks(first, last, inside, inside.size() + 1);
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        Piece p;
        p.a = breaks[k], p.b = breaks[k + 1], p.curve = static_cast<int>(boundary_.size()) - 1;
        pieces.push_back(p);
    }
}

// Straight pieces across the gaps of a wire: where an edge's parameter curve ends short
// of the next edge's start (the kernel leaves an edge a little shorter than the vertex
// it ends at, within the vertex's tolerance), the boundary integral would not be
// closed, and its value would depend on where its columns start. Only gaps along u
// count: a piece along v takes no column. The next edge is the one starting at the
// vertex where the last ends, the nearest there where two do (a seam); a gap of whole
// turns of a periodic surface is none.
void FaceIntegral::CloseGaps(const std::vector<WireEdge>& edges, double uTolerance, std::vector<Piece>& pieces) {
    for (const WireEdge& from : edges) {
        const WireEdge* next = NextEdge(edges, from);
        if (!next) continue;
        // Across a whole turn of a periodic surface the columns repeat: no gap there.
        double du = next->start.X() - from.end.X();
        if (surface_->IsUPeriodic()) du -= surface_->UPeriod() * std::round(du / surface_->UPeriod());
        if (std::fabs(du) <= uTolerance) continue;
        const gp_Vec2d gap(from.end, gp_Pnt2d(from.end.X() + du, next->start.Y()));
        AddPieces(new Geom2d_Line(from.end, gp_Dir2d(gap)), 0.0, gap.Magnitude(), 1.0, pieces);
    }
}

// Each parameter curve of the face's boundary divided where it or the surface may not
// be smooth, and the gaps between them closed; false when an edge has none (without it
// the boundary integral is not closed).
bool FaceIntegral::BoundaryPieces(double uTolerance, std::vector<Piece>& pieces) {
    const TopoDS_Face forward = TopoDS::Face(face_.Oriented(TopAbs_FORWARD));
    for (TopExp_Explorer w(forward, TopAbs_WIRE); w.More(); w.Next()) {
        std::vector<WireEdge> edges;
        if (!WireEdges(forward, w.Current(), edges)) return false;
        for (const WireEdge& edge : edges)
            AddPieces(edge.pcurve, edge.first, edge.last, edge.reversed ? -1.0 : 1.0, pieces);
        CloseGaps(edges, uTolerance, pieces);
    }
    return true;
}

// The most knot spans a column from the piece crosses (the piece does not cross a knot
// line, so its ends and middle tell); none along v, where the boundary takes no column.
long FaceIntegral::SpansAlong(const Piece& piece) const {
    const Handle(Geom2d_Curve)& pcurve = boundary_[piece.curve].pcurve;
    long most = 0;
    bool across = false;
    for (int i = 0; i <= 4; ++i) {
        gp_Pnt2d uv;
        gp_Vec2d d;
        pcurve->D1(piece.a + (piece.b - piece.a) * i / 4, uv, d);
        across = across || d.X() != 0.0;
        most = std::max(most, Spans(uv.Y()));
    }
    return across ? most : 0;
}

bool FaceIntegral::Compute(Values& out) {
    out = Values{};
    surface_ = BRep_Tool::Surface(face_);
    if (surface_.IsNull()) return false;
    sign_ = face_.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
    double u0, u1, v1;
    BRepTools::UVBounds(face_, u0, u1, v0_, v1);
    const GeomAdaptor_Surface adaptor(surface_);
    uSeams_ = Seams(adaptor, true), vSeams_ = Seams(adaptor, false);

    std::vector<Piece> pieces;
    if (!BoundaryPieces(kGapAccuracy * (u1 - u0), pieces) || pieces.empty()) return false;
    // Columns times the spans each crosses: the work of one value per span. None: the
    // boundary encloses nothing.
    long work = 0;
    for (const Piece& p : pieces)
        work += SpansAlong(p);
    if (work == 0) return true;

    const long budget =
        HsBrepMeasure::kFaceBudget + HsBrepMeasure::kPieceBudget * static_cast<long>(pieces.size());
    auto evaluate = [&](Piece& p, const Allowance& allowance) {
        Apply([&](double t, double& e) { return AlongBoundary(p, t, allowance, e); }, allowance.rule, p);
    };

    // The first pass takes the finer pair that the budget covers on every piece, and at
    // most half the budget where it can; with neither pair, the highest Gauss order that
    // fits, the same along the boundary and the columns, answers.
    const Kronrod* pair = nullptr;
    for (const Kronrod* k : {&kFine, &kCoarse})
        if (!pair && k->points * k->points * work <= budget) pair = k;
    if (!pair) {
        const double share = static_cast<double>(budget - static_cast<long>(pieces.size())) / work;
        const int order = std::max(1, std::min(kMostGauss, static_cast<int>(std::sqrt(share))));
        const Allowance fixed{Rule{nullptr, order}, budget,
                              std::min(static_cast<double>(order), share / order)};
        for (Piece& p : pieces)
            evaluate(p, fixed);
        out = Sum(pieces);
        return true;
    }
    const Allowance first{Rule{pair, 0}, kColumnCap, static_cast<double>(budget / 2) / (pair->points * work)};
    for (Piece& p : pieces)
        evaluate(p, first);

    // The face's tolerance, from its area; never below what the columns' own accuracy
    // lets the boundary integral reach.
    double magnitude = 0;
    for (const Piece& p : pieces)
        magnitude += std::fabs(p.value[0]);
    const double tolerance =
        std::max(kFaceAccuracy * std::fabs(Sum(pieces)[0]), 10 * kColumnAccuracy * magnitude);
    // Each halving takes two rules' worth of columns, each at least the pair on every span.
    const long step = 2 * pair->points, least = pair->points * (static_cast<long>(vSeams_.size()) + 1);
    Allowance more{Rule{pair, 0}, 0, 0};
    Refine(
        pieces, tolerance, [&](Piece& p) { evaluate(p, more); },
        [&] {
            const long left = (budget - evaluations_) / step;
            more.total = std::max(least, std::min(kColumnCap, left));
            return left >= least;
        });
    out = Sum(pieces);
    return true;
}

// A box round the surface's points along the faces' parameter curves, between their
// ends: for a shape whose edge curves the kernel cannot bound, the points the boundary
// integral itself evaluates give the scale.
void BoundaryBox(const TopoDS_Shape& shape, Bnd_Box& box) {
    const int samples = 8;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        if (surface.IsNull()) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            double first = 0, last = 0;
            const Handle(Geom2d_Curve) pcurve =
                BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), face, first, last);
            if (pcurve.IsNull()) continue;
            for (int i = 0; i < samples; ++i) {
                const gp_Pnt2d uv = pcurve->Value(first + (last - first) * (i + 0.5) / samples);
                box.Add(surface->Value(uv.X(), uv.Y()));
            }
        }
    }
}

// The box whose centre and size the integration works about.
bool ScaleBox(const TopoDS_Shape& shape, Bnd_Box& box) {
    try {
        BRepBndLib::Add(shape, box, false);
    } catch (const Standard_Failure&) {
        box.SetVoid();
    }
    if (box.IsVoid()) {
        try {
            BoundaryBox(shape, box);
        } catch (const Standard_Failure&) {
            return false;
        }
    }
    return !box.IsVoid();
}

// The centre of a box round the shape, and its size: about it, in units of it, every value
// of the integral is of the order of one.
bool AboutItsBox(const TopoDS_Shape& shape, gp_XYZ& centre, double& size) {
    Bnd_Box box;
    if (!ScaleBox(shape, box)) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    centre = gp_XYZ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    size = gp_XYZ(x1 - x0, y1 - y0, z1 - z0).Modulus();
    return true;
}

// The moments of the shape's faces about centre, with what `more` adds (in units of size).
bool IntegrateFaces(const TopoDS_Shape& shape, const gp_XYZ& centre, double size, const Values& more,
                    HsBrepMeasure::Moments& out) {
    using HsBrepMeasure::Moments;
    try {
        Values total{};
        double volumeScale = 0;
        bool any = false;
        long evaluations = 0, most = 0;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next(), any = true) {
            FaceIntegral face(TopoDS::Face(f.Current()), centre, size);
            Values values;
            if (!face.Compute(values)) return false;
            AddTo(total, values);
            volumeScale += std::fabs(values[4]);
            evaluations += face.Evaluations(), most = std::max(most, face.Evaluations());
        }
        if (!any) return false;
        AddTo(total, more);
        const double l2 = size * size, l3 = l2 * size, l4 = l3 * size, l5 = l4 * size;
        Moments m;
        m.area = total[0] * l2;
        m.areaMoment = gp_XYZ(total[1], total[2], total[3]) * l3 + centre * m.area;
        m.volume = total[4] * l3;
        m.volumeMoment = gp_XYZ(total[5], total[6], total[7]) * l4 + centre * m.volume;
        m.volumeScale = volumeScale * l3;
        // As the kernel's matrices of inertia: the products of inertia negative.
        const double xx = total[8] * l5, yy = total[9] * l5, zz = total[10] * l5;
        const double xy = total[11] * l5, xz = total[12] * l5, yz = total[13] * l5;
        m.about = centre;
        m.inertia.SetRows(gp_XYZ(yy + zz, -xy, -xz), gp_XYZ(-xy, xx + zz, -yz), gp_XYZ(-xz, -yz, xx + yy));
        m.evaluations = evaluations, m.mostOnOneFace = most;
        if (!std::isfinite(m.area) || !std::isfinite(m.volume) || !std::isfinite(m.volumeScale) ||
            !Finite(m.areaMoment) || !Finite(m.volumeMoment))
            return false;
        for (int r = 1; r <= 3; ++r)
            if (!Finite(m.inertia.Row(r))) return false;
        out = m;
        return true;
    } catch (const Standard_Failure&) {
        return false;
    } catch (const NotFinite&) {
        return false;
    }
}

} // namespace

bool HsBrepMeasure::Integrate(const TopoDS_Shape& shape, Moments& out) {
    gp_XYZ centre;
    double size = 0;
    return AboutItsBox(shape, centre, size) && Integrate(shape, centre, size, out);
}

bool HsBrepMeasure::Integrate(const TopoDS_Shape& shape, const gp_XYZ& centre, double size, Moments& out) {
    return IntegrateFaces(shape, centre, std::max(size, 1e-300), Values{}, out);
}

bool HsBrepMeasure::IntegrateClosingGaps(const TopoDS_Shape& shape, Moments& out) {
    gp_XYZ centre;
    double size = 0;
    if (!AboutItsBox(shape, centre, size) || !Integrate(shape, centre, size, out)) return false;
    size = std::max(size, 1e-300);
    // The strips' outward normal integrated over them is what the faces' own lacks: it tells
    // how far their volume moves from the box's centre to a point far from it. Within the
    // measure's accuracy there, the faces close and their answer stands.
    const gp_XYZ far = centre + gp_XYZ(1, 2, 3) * (size / std::sqrt(14.0));
    const double rounding = kClosing * out.volumeScale;
    try {
        gp_XYZ area, farArea;
        const Values strips = HsBrepMoments::GapStrips(shape, centre, size, area);
        if (std::fabs((far - centre).Dot(area * size * size)) / 3 <= rounding) return true;
        // With the strips the faces must bound one region, the same volume about the far
        // point; else the strips do not tell what the faces left open.
        Moments closed, farClosed;
        if (IntegrateFaces(shape, centre, size, strips, closed) &&
            IntegrateFaces(shape, far, size, HsBrepMoments::GapStrips(shape, far, size, farArea), farClosed) &&
            std::fabs(closed.volume - farClosed.volume) <= rounding)
            out = closed;
    } catch (const Standard_Failure&) {
    }
    return true;
}

double HsBrepMeasure::WireGaps(const TopoDS_Face& face) {
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(forward);
    if (surface.IsNull()) return 0;
    double gaps = 0;
    for (TopExp_Explorer w(forward, TopAbs_WIRE); w.More(); w.Next()) {
        std::vector<WireEdge> edges;
        if (!WireEdges(forward, w.Current(), edges)) continue;
        for (const WireEdge& from : edges)
            if (const WireEdge* next = NextEdge(edges, from))
                gaps += surface->Value(from.end.X(), from.end.Y())
                            .Distance(surface->Value(next->start.X(), next->start.Y()));
    }
    return gaps;
}
