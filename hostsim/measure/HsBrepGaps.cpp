// The strips between the curves an edge has on its two faces. A face's boundary integral
// runs along its own parameter curves; where the kernel merged away a strip of a face
// narrower than its tolerance (a hole crossing another's wall a hair from a line of touch)
// a neighbour's edge stands in for it, and the curves the two faces hold for that edge lie
// apart by up to that tolerance. The faces then bound no one region, and their volume
// rests on the point it is taken about; the strips close them.
#include "hostsim/measure/HsBrepMeasure.h"
#include "hostsim/measure/HsBrepMomentsImpl.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An edge as one face's boundary runs along it (the face as the shape holds it).
struct EdgeOnFace {
    TopoDS_Face face;
    TopoDS_Edge edge;
    Handle(Geom_Surface) surface;
    Handle(Geom2d_Curve) pcurve;
    double first = 0, last = 0;
};

// The point of the edge's curve on the face at t of [first, last] of `along`, and its
// derivative along that parameter.
void CurveOnFace(const EdgeOnFace& on, const EdgeOnFace& along, double t, gp_Pnt& p, gp_Vec& d) {
    const double scale = (on.last - on.first) / (along.last - along.first);
    gp_Pnt2d uv;
    gp_Vec2d duv;
    on.pcurve->D1(on.first + (t - along.first) * scale, uv, duv);
    gp_Vec su, sv;
    on.surface->D1(uv.X(), uv.Y(), p, su, sv);
    d = (su * duv.X() + sv * duv.Y()) * scale;
}

// Where the curve may not be smooth: its knots inside [first, last].
void Knots(const EdgeOnFace& on, const EdgeOnFace& along, std::vector<double>& out) {
    Geom2dAdaptor_Curve adaptor(on.pcurve, on.first, on.last);
    const int n = adaptor.NbIntervals(GeomAbs_CN);
    if (n < 2) return;
    TColStd_Array1OfReal knots(1, n + 1);
    adaptor.Intervals(knots, GeomAbs_CN);
    const double scale = (along.last - along.first) / (on.last - on.first);
    for (int i = 2; i <= n; ++i)
        out.push_back(along.first + (knots(i) - on.first) * scale);
}

// The uses of each edge that bounds faces of the shape, in the faces' own orientation.
std::vector<std::vector<EdgeOnFace>> EdgeUses(const TopoDS_Shape& shape) {
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    std::vector<std::vector<EdgeOnFace>> uses(size_t(edges.Extent()));
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (!HsBrepMeasure::Bounds(edge) || BRep_Tool::Degenerated(edge)) continue;
            EdgeOnFace on{face, edge, surface, {}};
            on.pcurve = BRep_Tool::CurveOnSurface(edge, face, on.first, on.last);
            if (surface.IsNull() || on.pcurve.IsNull() || !(on.last > on.first)) continue;
            uses[size_t(edges.FindIndex(edge) - 1)].push_back(on);
        }
    }
    return uses;
}

} // namespace

HsBrepMoments::Values HsBrepMoments::GapStrips(const TopoDS_Shape& shape, const gp_XYZ& centre, double size,
                                               gp_XYZ& vectorArea) {
    // Gauss rules: seven points along the edge on each smooth span, three across the strip
    // (exact there: the integrand is a polynomial of degree four across it).
    static const double node7[7] = {-0.949107912342759, -0.741531185599394, -0.405845151377397, 0.0,
                                    0.405845151377397,  0.741531185599394,  0.949107912342759};
    static const double weight7[7] = {0.129484966168870, 0.279705391489277, 0.381830050505119, 0.417959183673469,
                                      0.381830050505119, 0.279705391489277, 0.129484966168870};
    static const double across[3] = {0.5 - 0.387298334620742, 0.5, 0.5 + 0.387298334620742};
    static const double acrossWeight[3] = {5.0 / 18, 8.0 / 18, 5.0 / 18};
    Values total{};
    vectorArea = gp_XYZ();
    for (const std::vector<EdgeOnFace>& uses : EdgeUses(shape)) {
        // A free edge, or one of more than two faces (or of a face two solids share): no strip.
        if (uses.size() != 2) continue;
        const EdgeOnFace &a = uses[0], &b = uses[1];
        // The strip from a's curve to b's, oriented as a's face: along a's boundary, its
        // outward side is against the cross product of the way along and across.
        const double sign = a.edge.Orientation() == TopAbs_REVERSED ? 1.0 : -1.0;
        std::vector<double> breaks{a.first};
        Knots(a, a, breaks), Knots(b, a, breaks);
        breaks.push_back(a.last);
        std::sort(breaks.begin(), breaks.end());
        for (size_t k = 0; k + 1 < breaks.size(); ++k) {
            const double mid = (breaks[k] + breaks[k + 1]) / 2, half = (breaks[k + 1] - breaks[k]) / 2;
            if (!(half > 0)) continue;
            for (int i = 0; i < 7; ++i) {
                const double t = mid + half * node7[i];
                gp_Pnt pa, pb;
                gp_Vec da, db;
                CurveOnFace(a, a, t, pa, da);
                CurveOnFace(b, a, t, pb, db);
                const gp_Vec gap(pa, pb);
                for (int j = 0; j < 3; ++j) {
                    const double s = across[j];
                    const gp_XYZ x = (pa.XYZ() * (1 - s) + pb.XYZ() * s - centre) / size;
                    const gp_XYZ w = (da * (1 - s) + db * s).Crossed(gap).XYZ() * (sign / (size * size));
                    const double weight = weight7[i] * half * acrossWeight[j];
                    const Values element = Element(x, w);
                    for (size_t c = 4; c < total.size(); ++c) // the strips add no area
                        total[c] += element[c] * weight;
                    vectorArea += w * weight;
                }
            }
        }
    }
    return total;
}

double HsBrepMeasure::OpenWireReach(const TopoDS_Face& face, const gp_XYZ& about) {
    const double gaps = WireGaps(face);
    if (gaps <= 0) return 0;
    Bnd_Box box;
    BRepBndLib::Add(face, box, false);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const gp_XYZ far(std::max(std::fabs(x0 - about.X()), std::fabs(x1 - about.X())),
                     std::max(std::fabs(y0 - about.Y()), std::fabs(y1 - about.Y())),
                     std::max(std::fabs(z0 - about.Z()), std::fabs(z1 - about.Z())));
    return gaps * (M_PI / 2) * std::sqrt(box.SquareExtent()) * far.Modulus() / 3;
}
