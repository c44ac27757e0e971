// Answers at the scale of small parts: loops of a band whose wire crosses its seam
// twice, closest points on faces a few micrometres wide against a search of our own,
// areas and mass properties of small curved faces against their closed forms.
#include "BrepTestSupport.h"

#include "hostsim/fixtures/HsBrepSmallFixtures.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace HsBrepFixtures;

// Compares what the host interfaces answer about micrometre-sized geometry with results worked out
// independently in the tests. Each test wraps a fixture shape in a body, takes its faces through
// the COM-style calls and checks loops, closest points, extreme points, areas or mass properties.
// The loop tests share one walker that does its own expecting. The closest-point test compares the
// host with a grid search run directly on the OpenCASCADE face, and the last two tests with
// formulas for the same solids. Lengths are in metres, so tolerances such as 1e-9 and 1e-12 are a
// nanometre and a picometre.
struct FixtureCase {
    const char* name;
    // Fixtures that take default arguments need a lambda, because a pointer to such a function
    // does not convert to a call without arguments.
    std::function<HsBrepShape()> shape;
};

const std::vector<FixtureCase>& AllFixtures() {
    // Built on the first call and kept for the run, so the returned reference stays valid. It
    // stores factories, and a shape is built when its entry is called.
    static const std::vector<FixtureCase> all = {
        {"box", [] { return Box(); }},
        {"cylinder", [] { return Cylinder(); }},
        {"cone", [] { return Cone(); }},
        {"cone to an apex", [] { return Cone(0.03, 0.0, 0.04); }},
        {"sphere", [] { return Sphere(); }},
        {"torus", [] { return Torus(); }},
        {"box with hole", BoxWithHole},
        {"filleted box", FilletedBox},
        {"chamfered box", ChamferedBox},
        {"filleted box with hole", FilletedBoxWithHole},
        {"box with two holes", BoxWithTwoHoles},
        {"drilled cylinder", DrilledCylinder},
        {"L-block", LBlock},
        {"extruded face", ExtrudedFace},
        {"revolved face", RevolvedFace},
        {"seam-crossing band", [] { return SeamCrossingBand(); }},
        {"small stepped part", SmallSteppedPart},
    };
    return all;
}

// Reads three consecutive doubles, so passing here + 3 picks the end point out of curve parameters
// that hold the start at 0 to 2 and the end at 3 to 5.
gp_Pnt At(const double* p) {
    return gp_Pnt(p[0], p[1], p[2]);
}

// Walks every loop of the face through IGetNext: it comes back to its first coedge
// after as many steps as the loop has edges, each coedge starting where the one before
// it ends. Answers the number of coedges of each loop.
std::vector<LONG> WalkLoops(IFace* face) {
    std::vector<LONG> counts;
    ComPtr<ILoop> loop;
    // The ASSERT macros return void and cannot be used in a function with a result, hence the
    // EXPECT checks here and the explicit tests for null pointers.
    EXPECT_EQ(face->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK);
    while (loop) {
        LONG n = -1;
        EXPECT_EQ(loop->GetEdgeCount(&n), S_OK);
        counts.push_back(n);
        ComPtr<ICoEdge> first, at;
        EXPECT_EQ(loop->IGetFirstCoEdge(first.ReleaseAndGetAddressOf()), S_OK);
        at = first;
        // A loop that is a single point has no edges and no first coedge, so its walk takes no
        // step and it still counts as a loop of 0.
        for (LONG k = 0; k < n && at; ++k) {
            double here[11], there[11];
            ComPtr<ICoEdge> next;
            EXPECT_EQ(at->IGetNext(next.ReleaseAndGetAddressOf()), S_OK);
            if (!next) break;
            EXPECT_EQ(at->IGetCurveParams(here), S_OK);
            EXPECT_EQ(next->IGetCurveParams(there), S_OK);
            EXPECT_LT(At(here + 3).Distance(At(there)), 1e-9) << "coedge " << k << " of " << n;
            // Both sides are compared so that a cycle that is too short fails like one that is too
            // long. With n = 2 the successor must differ from the first coedge at k = 0 and be it
            // at k = 1. With n = 1 the coedge is its own successor.
            EXPECT_EQ(next.Get() == first.Get(), k == n - 1) << "coedge " << k << " of " << n;
            at = next;
        }
        ComPtr<ILoop> following;
        EXPECT_EQ(loop->IGetNext(following.ReleaseAndGetAddressOf()), S_OK);
        loop = following;
    }
    return counts;
}

TEST_F(BrepTest, BandWhoseWireCrossesItsSeamTwiceHasTwoClosedLoops) {
    auto body = Body(SeamCrossingBand());
    LONG edges = 0;
    ASSERT_EQ(body->GetEdgeCount(&edges), S_OK);
    // Each of the two rings is cut into two arcs, which makes four edges. A seam counted as an
    // edge would raise the number.
    EXPECT_EQ(edges, 4) << "the seam is no edge";
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(WalkLoops(faces[0].Get()), std::vector<LONG>({2, 2}));
    // Each loop keeps to one ring.
    ComPtr<ILoop> loop;
    ASSERT_EQ(faces[0]->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK);
    while (loop) {
        ComPtr<ICoEdge> first, second;
        ASSERT_EQ(loop->IGetFirstCoEdge(first.ReleaseAndGetAddressOf()), S_OK);
        ASSERT_EQ(first->IGetNext(second.ReleaseAndGetAddressOf()), S_OK);
        double p[11], q[11];
        first->IGetCurveParams(p);
        second->IGetCurveParams(q);
        // Compares the heights of the two starts, then of the two ends. The second coedge starts
        // where the first ends, so equal starts also put both ends of the first at one height. A
        // loop that ran from one ring to the other would fail.
        EXPECT_EQ(p[2], q[2]);
        EXPECT_EQ(p[5], q[5]);
        ComPtr<ILoop> next;
        loop->IGetNext(next.ReleaseAndGetAddressOf());
        loop = next;
    }
}

TEST_F(BrepTest, EveryLoopOfEveryFixtureIsAClosedChain) {
    for (const FixtureCase& k : AllFixtures()) {
        SCOPED_TRACE(k.name);
        auto body = Body(k.shape());
        // The counts are dropped because the checks are made inside the walk. The trace above
        // names the fixture in any failure.
        for (auto& face : Faces(body.Get()))
            WalkLoops(face.Get());
    }
}

// ---- closest points ----

// Minimises f over [a, b] on finer and finer grids about the best sample.
double SearchInterval(const std::function<double(double)>& f, double a, double b) {
    // The first grid must already put a sample in the dip that holds the lowest value, since later
    // levels look no further than the neighbourhood of the best sample. On [0, 1] the first step
    // is 0.0025 and the next window at most 0.01 wide; its step is then 0.0005 and the window
    // after it at most 0.002.
    double best = a, bestValue = f(a);
    double lo = a, hi = b;
    for (int level = 0; level < 40 && hi - lo > 1e-17 * (std::fabs(a) + std::fabs(b) + 1); ++level) {
        const int n = level == 0 ? 400 : 20;
        for (int i = 0; i <= n; ++i) {
            const double t = lo + (hi - lo) * i / n;
            const double value = f(t);
            if (value < bestValue) best = t, bestValue = value;
        }
        // Two steps are kept on each side, so a minimum lying between the best sample and its
        // neighbour stays inside the next window. Clamping to a and b keeps the ends reachable and
        // the function from being evaluated outside its range.
        const double h = (hi - lo) / n;
        lo = std::max(a, best - 2 * h), hi = std::min(b, best + 2 * h);
    }
    return best;
}

// The closest point of the trimmed face to p, by sampling: the face's parameter box on
// finer and finer grids about the best sample inside the face, and each edge likewise.
gp_Pnt SearchClosest(const TopoDS_Face& face, const gp_Pnt& p) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    // Samples on the boundary count as inside. The tolerance is in parameter units and kept tiny,
    // so that points just beyond a very narrow face are not accepted.
    auto inside = [&](double u, double v) {
        const TopAbs_State s = BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), 1e-12).State();
        return s == TopAbs_IN || s == TopAbs_ON;
    };
    gp_Pnt best;
    double bestDistance = std::numeric_limits<double>::infinity();
    double bu = u0, bv = v0;
    double lu = u0, hu = u1, lv = v0, hv = v1;
    for (int level = 0; level < 40; ++level) {
        // The first level takes 61 by 61 samples and leaves a window of at most 4/60 of each
        // range. Later levels take 13 by 13 and keep at most a third of the window.
        const int n = level == 0 ? 60 : 12;
        bool moved = false;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                const double u = lu + (hu - lu) * i / n, v = lv + (hv - lv) * j / n;
                const gp_Pnt q = surface->Value(u, v);
                const double d = q.Distance(p);
                // The distance is tested first, so the costly classification runs just for samples
                // that would improve the result. If no sample is inside, the distance stays
                // infinite and the edges below decide.
                if (d < bestDistance && inside(u, v)) best = q, bestDistance = d, bu = u, bv = v, moved = true;
            }
        const double hu2 = 2 * (hu - lu) / n, hv2 = 2 * (hv - lv) / n;
        lu = std::max(u0, bu - hu2), hu = std::min(u1, bu + hu2);
        lv = std::max(v0, bv - hv2), hv = std::min(v1, bv + hv2);
        // Refining stops early when a level brought no improvement and the window has shrunk to
        // nothing in both directions.
        if (!moved && level > 0 && hu - lu < 1e-16 && hv - lv < 1e-16) break;
    }
    // When the closest point lies on the boundary the grid rarely lands exactly on it, so each
    // edge is searched along its own curve and replaces the best sample if it is nearer.
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        // A degenerated edge, such as a cone's apex, has no 3D curve to evaluate.
        if (BRep_Tool::Degenerated(edge)) continue;
        double first, last;
        Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        const double t = SearchInterval([&](double s) { return curve->Value(s).Distance(p); }, first, last);
        const gp_Pnt q = curve->Value(t);
        if (q.Distance(p) < bestDistance) best = q, bestDistance = q.Distance(p);
    }
    return best;
}

struct Probe {
    std::string name;
    gp_Pnt at;
};

// Probes on the face's middle, above and below it, and beside it across each
// parameter direction.
std::vector<Probe> ProbesOf(const TopoDS_Face& face) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const double um = (u0 + u1) / 2, vm = (v0 + v1) / 2;
    // Steps off the surface along the cross product of its parameter derivatives. This ignores the
    // face's orientation, so "above" need not mean outside the solid. The product must not vanish,
    // since a zero vector cannot be normalised.
    auto point = [&](double u, double v, double off) {
        gp_Pnt p;
        gp_Vec du, dv;
        surface->D1(u, v, p, du, dv);
        return p.Translated(du.Crossed(dv).Normalized() * off);
    };
    // The probes beside the face start 0.7 of its width past its border, on the continued surface.
    // For a range of 0 to 10 they stand at -7 and 17, where the closest point has to come from the
    // trimmed boundary.
    const double du = 0.7 * (u1 - u0), dv = 0.7 * (v1 - v0);
    return {{"on", point(um, vm, 0)},
            {"above", point(um, vm, 2e-6)},
            {"below", point(um, vm, -2e-6)},
            {"near the middle", point(um + 0.1 * (u1 - u0), vm - 0.2 * (v1 - v0), 3e-7)},
            {"beside, u low", point(u0 - du, vm, 1e-6)},
            {"beside, u high", point(u1 + du, vm, -1e-6)},
            {"beside, v low", point(um, v0 - dv, 1e-6)},
            {"beside, v high", point(um, v1 + dv, -1e-6)}};
}

// The faces of the part narrower than 10 um.
std::vector<ComPtr<IFace>> NarrowFaces(IBody* body) {
    std::vector<ComPtr<IFace>> out;
    for (auto& f : Faces(body)) {
        double box[6];
        EXPECT_EQ(f->IGetBox(box), S_OK);
        double extents[3] = {box[3] - box[0], box[4] - box[1], box[5] - box[2]};
        std::sort(extents, extents + 3);
        // The middle extent is tested because the smallest is zero for every flat face square to
        // an axis. A strip of 0, 4e-6 and 0.01 is narrow, while a side of 0, 0.01 and 0.02 is not.
        if (extents[1] < 1e-5) out.push_back(f);
    }
    return out;
}

TEST_F(BrepTest, ClosestPointsOnFacesMicrometresWideMatchASearch) {
    auto part = Body(SmallSteppedPart());
    std::vector<ComPtr<IFace>> faces = NarrowFaces(part.Get());
    ASSERT_EQ(faces.size(), 3u) << "the ledge, the step below it and the fillet";
    // The fillet again on a B-spline copy of its surface.
    ComPtr<IFace> fillet = FirstFace(part.Get(), &ISurface::IsCylinder);
    ASSERT_TRUE(fillet);
    auto spline = Body({BSplineCopy(HsBrepFaceOf(fillet.Get())->Shape()), {}});
    faces.push_back(Faces(spline.Get())[0]);
    for (size_t f = 0; f < faces.size(); ++f) {
        const TopoDS_Face& face = HsBrepFaceOf(faces[f].Get())->Shape();
        for (const Probe& probe : ProbesOf(face)) {
            SCOPED_TRACE("face " + std::to_string(f) + ", probe " + probe.name);
            double q[3];
            ASSERT_EQ(faces[f]->IGetClosestPointOn(probe.at.X(), probe.at.Y(), probe.at.Z(), q), S_OK);
            const gp_Pnt expected = SearchClosest(face, probe.at);
            // The distance can be held tighter than the position because it is flat around its
            // minimum. On a plane 2e-6 away, a point 1e-9 off changes the distance by about 1e-18
            // / 4e-6 = 2.5e-13.
            EXPECT_NEAR(At(q).Distance(probe.at), expected.Distance(probe.at), 1e-12);
            EXPECT_LT(At(q).Distance(expected), 1e-9);
        }
    }
}

TEST_F(BrepTest, FacePointOfASmallPartIsItsExtremeInTheDirection) {
    auto part = Body(SmallSteppedPart());
    struct Case {
        const char* name;
        // A NaN in the expected point marks a coordinate the direction leaves free, such as the
        // height along the fillet, and the loop below skips it.
        double d[3], expected[3];
    };
    // The fillet's axis runs through (r, r), so its extreme point is r minus r times the unit
    // direction's share on each axis. For (-1, -1) both coordinates are about 0.293 r; for (-1,
    // -2) they are about 0.553 r and 0.106 r.
    const double r = kSmallFilletRadius, s = r * (1 - 1 / std::sqrt(2.0));
    // In the last case the whole end face is equally far along x. The tiny downward part of the
    // direction settles the tie at z = 0 and leaves y free.
    const Case cases[] = {
        {"across the fillet", {-1, -1, 0}, {s, s, std::numeric_limits<double>::quiet_NaN()}},
        {"aslant across the fillet", {-1, -2, 0},
         {r * (1 - 1 / std::sqrt(5.0)), r * (1 - 2 / std::sqrt(5.0)), std::numeric_limits<double>::quiet_NaN()}},
        {"along x beyond the step", {1, 0, -1e-9}, {kSmallX, std::numeric_limits<double>::quiet_NaN(), 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        double p[3];
        VARIANT_BOOL found = 0;
        ASSERT_EQ(part->GetFacePoint(k.d[0], k.d[1], k.d[2], p, &found), S_OK);
        EXPECT_EQ(found, 1);
        for (int i = 0; i < 3; ++i)
            if (!std::isnan(k.expected[i])) {
                EXPECT_NEAR(p[i], k.expected[i], 1e-12) << i;
            }
    }
}

// ---- areas and mass properties ----

double Area(IFace* face) {
    double area = 0;
    EXPECT_EQ(face->GetArea(&area), S_OK);
    return area;
}

TEST_F(BrepTest, AreasOfSmallCurvedFacesMatchTheirClosedForms) {
    // The torus area integrates minor * (major + minor * cos v) over both angles, which gives
    // about 5.19e-7 here. Despite their names, dv0 and dv1 are the bounds of v around the tube and
    // not differences.
    const double major = 0.001, minor = 0.0003, du = M_PI / 3, dv0 = -0.4, dv1 = 0.9;
    const double r = 0.0005, h = 0.0002, r1 = 0.0004, r2 = 0.0001, hc = 0.0003;
    struct Case {
        const char* name;
        TopoDS_Face face;
        double area;
    };
    // The side of a cylinder or cone closes on itself in u and the flat caps do not, which tells
    // them apart. The face is returned by value, so it outlives the explorer.
    auto lateral = [](const TopoDS_Shape& solid) {
        for (TopExp_Explorer e(solid, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face& f = TopoDS::Face(e.Current());
            if (BRep_Tool::Surface(f)->IsUClosed()) return f;
        }
        return TopoDS_Face();
    };
    const Case cases[] = {
        {"torus patch",
         BRepBuilderAPI_MakeFace(new Geom_ToroidalSurface(gp_Ax3(gp::XOY()), major, minor), 0, du, dv0, dv1, 1e-9)
             .Face(),
         minor * du * (major * (dv1 - dv0) + minor * (std::sin(dv1) - std::sin(dv0)))},
        {"B-spline cylinder", BSplineCopy(lateral(BRepPrimAPI_MakeCylinder(r, h).Shape())), 2 * M_PI * r * h},
        {"B-spline cone", BSplineCopy(lateral(BRepPrimAPI_MakeCone(r1, r2, hc).Shape())),
         M_PI * (r1 + r2) * std::hypot(r1 - r2, hc)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body({k.face, {}});
        auto faces = Faces(body.Get());
        ASSERT_EQ(faces.size(), 1u);
        // The ratio is compared because the areas are near 5e-7, where an absolute tolerance of
        // 1e-9 would let an error of 0.2 percent through.
        EXPECT_NEAR(Area(faces[0].Get()) / k.area, 1.0, 1e-9);
        double m[12];
        ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
        EXPECT_NEAR(m[4] / k.area, 1.0, 1e-9);
    }
}

TEST_F(BrepTest, MassPropertiesOfASmallPartMatchItsPieces) {
    // The box less the two steps and the sliver the fillet takes off its corner.
    struct Piece {
        // Material taken away has a negative volume, so the same sum serves for the box and for
        // its cuts.
        double volume, centre[3];
    };
    // The sliver is a square of side r less a quarter disc, about 0.215 r squared. Its centroid
    // lies about 0.223 r from both sides of the corner, since the figure is symmetric in x and y.
    const double r = kSmallFilletRadius, sliver = r * r * (1 - M_PI / 4);
    // The sliver's centroid across the corner: the square's less the quarter disc's.
    const double across = (r * r * r / 2 - M_PI * r * r / 4 * (r - 4 * r / (3 * M_PI))) / sliver;
    // The upper cut starts at the ledge's near side and the lower one at its far side, so the two
    // blocks are stacked in z and do not overlap.
    const double upperX = kSmallX - kLedgeAt, lowerX = kSmallX - kLedgeAt - kLedgeWidth;
    const Piece pieces[] = {
        {kSmallX * kSmallY * kSmallZ, {kSmallX / 2, kSmallY / 2, kSmallZ / 2}},
        {-upperX * kSmallY * (kSmallZ - kLedgeZ), {kLedgeAt + upperX / 2, kSmallY / 2, (kSmallZ + kLedgeZ) / 2}},
        {-lowerX * kSmallY * kLedgeStep, {kSmallX - lowerX / 2, kSmallY / 2, kLedgeZ - kLedgeStep / 2}},
        {-sliver * kSmallZ, {across, across, kSmallZ / 2}},
    };
    double volume = 0, moment[3] = {};
    for (const Piece& p : pieces) {
        volume += p.volume;
        for (int i = 0; i < 3; ++i)
            moment[i] += p.volume * p.centre[i];
    }
    auto part = Body(SmallSteppedPart());
    double m[12];
    ASSERT_EQ(part->IGetMassProperties(2.0, m), S_OK);
    EXPECT_NEAR(m[3] / volume, 1.0, 1e-9);
    // Exact equality holds because doubling a binary floating-point number does not round. The
    // density of 2 also tells mass and volume apart.
    EXPECT_EQ(m[5], 2 * m[3]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(m[i] / (moment[i] / volume), 1.0, 1e-9) << i;
}

} // namespace
