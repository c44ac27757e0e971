// Surfaces and curves against known values; closest points on trimmed faces; mass
// properties; B-spline copies and their packed data.
#include "BrepTestSupport.h"

#include "hostsim/brep/HsBrepModeler.h"
#include "hostsim/brep/HsBrepPatches.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Reads two 32-bit integers out of the bytes of one double, the one at the lower address first.
// The bytes are copied because reading a double through an integer pointer is undefined in C++;
// the double's numeric value means nothing here.
void Unpack(double packed, int32_t& low, int32_t& high) {
    int32_t halves[2];
    std::memcpy(halves, &packed, sizeof packed);
    low = halves[0], high = halves[1];
}

// One row for each kind of surface. The member pointers let a single loop find the face by its
// test and read it by its getter, and the length of expected is the number of values that getter
// may write.
struct KindCase {
    const char* name;
    std::function<HsBrepShape()> shape;
    HRESULT (ISurface::*test)(VARIANT_BOOL*);
    HRESULT (ISurface::*params)(double*);
    std::vector<double> expected;
};

TEST_F(BrepTest, AnalyticSurfacesAnswerTheirKindAndParameters) {
    // The tangent of the half angle is the change of radius over the height: (0.03 - 0.01) / 0.04
    // = 0.5.
    const double half = std::atan(0.5); // cone 0.03 -> 0.01 over 0.04
    const std::vector<KindCase> cases = {
        {"cylinder",
         [] { return HsBrepFixtures::Cylinder(0.02, 0.05); },
         &ISurface::IsCylinder,
         &ISurface::get_ICylinderParams,
         {0, 0, 0, 0, 0, 1, 0.02}},
        {"cone",
         [] { return HsBrepFixtures::Cone(0.03, 0.01, 0.04); },
         &ISurface::IsCone,
         &ISurface::get_IConeParams,
         {0, 0, 0, 0, 0, -1, 0.03, half}},
        {"sphere",
         [] { return HsBrepFixtures::Sphere(0.025); },
         &ISurface::IsSphere,
         &ISurface::get_ISphereParams,
         {0, 0, 0, 0.025}},
        {"torus",
         [] { return HsBrepFixtures::Torus(0.04, 0.01); },
         &ISurface::IsTorus,
         &ISurface::get_ITorusParams,
         {0, 0, 0, 0, 0, 1, 0.04, 0.01}},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body(k.shape());
        ComPtr<IFace> face = FirstFace(body.Get(), k.test);
        ASSERT_TRUE(face);
        auto s = Surface(face.Get());
        // Two slots longer than the layout and filled with -7, so a getter that writes one value
        // too many changes the slot checked after the loop.
        std::vector<double> got(k.expected.size() + 2, -7.0);
        ASSERT_EQ((s.Get()->*k.params)(got.data()), S_OK);
        for (size_t i = 0; i < k.expected.size(); ++i)
            EXPECT_NEAR(got[i], k.expected[i], 1e-12) << i;
        EXPECT_EQ(got[k.expected.size()], -7.0) << "writes only its layout";
        // Every other kind test answers exactly 0, and the other kind's parameters fail.
        int yes = 0;
        for (auto t :
             {&ISurface::IsPlane, &ISurface::IsCylinder, &ISurface::IsCone, &ISurface::IsTorus,
              &ISurface::IsSphere, &ISurface::IsRevolved, &ISurface::IsSwept, &ISurface::IsBSurface}) {
            // Starts at 5, so a test that answers S_OK without writing fails the check for 0 or 1.
            VARIANT_BOOL v = 5;
            ASSERT_EQ((s.Get()->*t)(&v), S_OK);
            // A yes has to be 1 and not COM's usual VARIANT_TRUE of -1, which is why the sum below
            // can count the kinds answered.
            EXPECT_TRUE(v == 0 || v == 1);
            yes += v;
        }
        EXPECT_EQ(yes, 1);
        double plane[6] = {-7, -7, -7, -7, -7, -7};
        // Asking for a plane's parameters on a curved surface fails and leaves the caller's array
        // alone.
        EXPECT_EQ(s->get_IPlaneParams(plane), E_FAIL);
        EXPECT_EQ(plane[0], -7);
    }
}

TEST_F(BrepTest, PlaneParamsGiveNormalThenRoot) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    for (auto& f : faces) {
        double box[6], p[6];
        ASSERT_EQ(f->IGetBox(box), S_OK);
        ASSERT_EQ(Surface(f.Get())->get_IPlaneParams(p), S_OK);
        // The root lies in the face's plane: the box is flat along the normal.
        const double n[3] = {p[0], p[1], p[2]};
        // The box's extents weighted by the normal. For a face at x = 0 the normal is (1, 0, 0) or
        // its opposite, so only the x extent counts, and it is 0. This works because the box's
        // faces lie along the axes.
        const double span = std::fabs(n[0]) * (box[3] - box[0]) + std::fabs(n[1]) * (box[4] - box[1]) +
                            std::fabs(n[2]) * (box[5] - box[2]);
        EXPECT_NEAR(span, 0.0, 1e-7);
        // The vector from a corner of the box to the root has no part along the normal. The corner
        // may stand for the plane only because the box was just shown to be flat that way.
        EXPECT_NEAR(n[0] * (p[3] - box[0]) + n[1] * (p[4] - box[1]) + n[2] * (p[5] - box[2]), 0.0, 1e-7);
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0, 1e-15);
    }
}

TEST_F(BrepTest, CylinderEvaluatesPointDerivativesAndNormal) {
    auto body = Body(HsBrepFixtures::Cylinder(0.02, 0.05));
    auto face = FirstFace(body.Get(), &ISurface::IsCylinder);
    auto s = Surface(face.Get());
    // At a quarter turn the point is (0, r, v). The first u derivative, r(-sin u, cos u, 0), is
    // then (-r, 0, 0), and the second is (0, -r, 0).
    const double u = M_PI / 2, v = 0.01, r = 0.02;
    // Orders 0 to 2 in both directions make nine triples, and the normal is a tenth: 30 values.
    // The u order runs fastest, so Su follows the point and Sv is the fourth triple.
    double d[30];
    ASSERT_EQ(s->IEvaluate(u, v, 2, 2, d), S_OK);
    const double expected[][3] = {
        {0, r, v}, {-r, 0, 0}, {0, -r, 0}, // point, Su, Suu
        {0, 0, 1}, {0, 0, 0},  {0, 0, 0},  // Sv, Suv, Suuv
        {0, 0, 0}, {0, 0, 0},  {0, 0, 0},  // Svv, Suvv, Suuvv
        {0, 1, 0},                         // unit normal
    };
    for (int t = 0; t < 10; ++t)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d[3 * t + i], expected[t][i], 1e-15) << "triple " << t;

    double uv[2];
    // The inverse of evaluation: the point at angle 1 and height 0.03 must give back u = 1 and v =
    // 0.03.
    ASSERT_EQ(s->IReverseEvaluate(r * std::cos(1.0), r * std::sin(1.0), 0.03, uv), S_OK);
    EXPECT_NEAR(uv[0], 1.0, 1e-12);
    EXPECT_NEAR(uv[1], 0.03, 1e-12);

    double k[11];
    // The point is 0.1 from the axis, well off the surface of radius 0.02. The answers are those
    // of the surface point nearest to it, at angle 0, where the normal is +x.
    ASSERT_EQ(s->IEvaluateAtPoint(0.1, 0, 0.02, k), S_OK);
    EXPECT_NEAR(k[0], 1.0, 1e-12); // normal at (r, 0, z)
    // One principal curvature is 1/r round the axis, the other 0 along it.
    const bool firstRound = std::fabs(k[9]) > std::fabs(k[10]);
    // With r = 0.02 the curvature round the axis is 50. Signs and the order of the two directions
    // are left open, so the larger magnitude tells which one goes round.
    EXPECT_NEAR(std::fabs(firstRound ? k[9] : k[10]), 1 / r, 1e-9);
    EXPECT_NEAR(firstRound ? k[10] : k[9], 0.0, 1e-9);
    // The two directions sit at k[3] to k[5] and k[6] to k[8], so index 5 or 8 is the z part of
    // the direction that does not curve.
    EXPECT_NEAR(std::fabs(k[firstRound ? 8 : 5]), 1.0, 1e-12); // the flat direction is the axis

    double range[6];
    ASSERT_EQ(s->IParameterization(range), S_OK);
    EXPECT_NEAR(range[0], 0.0, 1e-15);
    EXPECT_NEAR(range[1], 2 * M_PI, 1e-15);
    EXPECT_NEAR(range[2], 0.0, 1e-15) << "the infinite v range closes on the face";
    EXPECT_NEAR(range[3], 0.05, 1e-15);
    EXPECT_EQ(range[4], 1.0);
    EXPECT_EQ(range[5], 0.0);

    ComPtr<ICurve> iso;
    // Selector 0 fixes u, which on a cylinder gives a straight line along the axis, here through
    // (r, 0). Its ends are 0.05 apart because the v range is held to the face's height. Selector 2
    // is refused below.
    ASSERT_EQ(s->IGetIsoCurve(0, 0.0, iso.ReleaseAndGetAddressOf()), S_OK);
    double line[6], t0, t1;
    ASSERT_EQ(iso->get_ILineParams(line), S_OK);
    EXPECT_NEAR(line[0], r, 1e-15);
    EXPECT_NEAR(line[5], 1.0, 1e-15);
    ASSERT_EQ(iso->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr), S_OK);
    EXPECT_NEAR(t1 - t0, 0.05, 1e-15);
    EXPECT_EQ(s->IGetIsoCurve(2, 0.0, iso.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(BrepTest, CurvesAnswerIdentityKindParametersAndLength) {
    auto body = Body(HsBrepFixtures::Cylinder(0.02, 0.05));
    int circles = 0, lines = 0;
    for (auto& e : BodyEdges(body.Get())) {
        ComPtr<ICurve> curve;
        ASSERT_EQ(e->IGetCurve(curve.ReleaseAndGetAddressOf()), S_OK);
        ComPtr<ICurve> again;
        ASSERT_EQ(e->IGetCurve(again.ReleaseAndGetAddressOf()), S_OK);
        // Asking twice gives the same object, so callers can compare curves by pointer.
        EXPECT_EQ(curve.Get(), again.Get());
        LONG id = 0;
        ASSERT_EQ(curve->Identity(&id), S_OK);
        double p[11], t0, t1, length = 0;
        ASSERT_EQ(e->IGetCurveParams(p), S_OK);
        // Values 6 and 7 of the edge's parameters are its start and end on the curve. The length
        // is taken between them, and below the curve's own ends must equal them exactly.
        ASSERT_EQ(curve->GetLength(p[6], p[7], &length), S_OK);
        VARIANT_BOOL closed = 0, periodic = 0;
        double period = -1;
        ASSERT_EQ(curve->GetEndParams(&t0, &t1, &closed, &periodic, &period), S_OK);
        EXPECT_EQ(t0, p[6]);
        EXPECT_EQ(t1, p[7]);
        if (id == kvCurveCircle) {
            ++circles;
            double q[8];
            // Marks the slot just after the circle's seven values: centre, axis and radius.
            q[7] = -7;
            ASSERT_EQ(curve->get_ICircleParams(q), S_OK);
            // The centre is on one of the cylinder's two ends, so its height is either exactly 0
            // or 0.05.
            EXPECT_NEAR(q[2] == 0 ? 0 : q[2] - 0.05, 0.0, 1e-15);
            EXPECT_NEAR(std::fabs(q[5]), 1.0, 1e-15);
            EXPECT_NEAR(q[6], 0.02, 1e-15);
            EXPECT_EQ(q[7], -7);
            EXPECT_NEAR(length, 2 * M_PI * 0.02, 1e-12);
            EXPECT_EQ(closed, 1);
            EXPECT_EQ(periodic, 1);
            EXPECT_NEAR(period, 2 * M_PI, 1e-15);
            VARIANT_BOOL isCircle = 0, isLine = 9;
            curve->IsCircle(&isCircle);
            curve->IsLine(&isLine);
            EXPECT_EQ(isCircle, 1);
            EXPECT_EQ(isLine, 0);
        } else {
            ASSERT_EQ(id, kvCurveLine);
            ++lines;
            EXPECT_NEAR(length, 0.05, 1e-12);
            double v[7];
            ASSERT_EQ(curve->IEvaluate(p[6], v), S_OK);
            EXPECT_NEAR(v[6], 0.0, 1e-15); // a line has no curvature
        }
    }
    EXPECT_EQ(circles, 2);
    EXPECT_EQ(lines, 0) << "the cylinder's seam is no edge";
}

TEST_F(BrepTest, ClosestPointStaysOnTheTrimmedFace) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    ComPtr<IFace> top;
    for (auto& f : Faces(body.Get())) {
        double box[6];
        f->IGetBox(box);
        // The top is the one face whose box has both its lowest and highest z at c. A wall reaches
        // c only with its highest.
        if (std::fabs(box[2] - c) < 1e-9 && std::fabs(box[5] - c) < 1e-9) top = f;
    }
    ASSERT_TRUE(top);
    struct Case {
        const char* name;
        double from[3], expected[3];
    };
    // Each start lies off the face in a different way. The second is past x = a and is brought
    // back to that edge. The third is 0.002 from the hole's axis, so its foot on the plane is in
    // the opening; the nearest material is straight out along x, at the hole's radius rh.
    const Case cases[] = {
        {"inside", {0.02, 0.03, 0.2}, {0.02, 0.03, c}},
        {"beyond the outer edge", {0.15, 0.04, 0.1}, {a, 0.04, c}},
        {"over the hole", {a / 2 + 0.002, b / 2, 0.07}, {a / 2 + rh, b / 2, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        double p[3];
        ASSERT_EQ(top->IGetClosestPointOn(k.from[0], k.from[1], k.from[2], p), S_OK);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], k.expected[i], 1e-9);
    }
    // The surface's closest point ignores the trim.
    double q[3];
    // The plane runs on past the face's edge, so x = 0.15 comes back unchanged where the face gave
    // a.
    ASSERT_EQ(Surface(top.Get())->IGetClosestPointOn(0.15, 0.04, 0.1, q), S_OK);
    EXPECT_NEAR(q[0], 0.15, 1e-12);
}

TEST_F(BrepTest, MassPropertiesAndAreasMatchTheClosedForms) {
    struct Case {
        const char* name;
        std::function<HsBrepShape()> shape;
        double volume, area;
    };
    // A square of side rf less a quarter disc of radius rf. There are four such corners, so the
    // filleted box loses 4 * cornerCut from its section and twice that from its top and bottom
    // area together.
    const double cornerCut = rf * rf - M_PI * rf * rf / 4; // what a fillet takes off a corner's section
    const Case cases[] = {
        {"box with hole", HsBrepFixtures::BoxWithHole, a * b * c - M_PI * rh * rh * c,
         2 * (a * b + b * c + a * c) - 2 * M_PI * rh * rh + 2 * M_PI * rh * c},
        {"filleted box with hole", HsBrepFixtures::FilletedBoxWithHole,
         (a * b - 4 * cornerCut - M_PI * rh * rh) * c,
         2 * (a * b - 4 * cornerCut - M_PI * rh * rh) + (2 * (a - 2 * rf) + 2 * (b - 2 * rf)) * c +
             4 * (M_PI * rf / 2) * c + 2 * M_PI * rh * c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body(k.shape());
        double m[12];
        // With density 1.0 the mass in m[5] must equal the volume in m[3] exactly. The hole and
        // the fillets lie evenly about the middle, so the centre of mass stays at half of each
        // side.
        ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
        EXPECT_NEAR(m[0], a / 2, 1e-12);
        EXPECT_NEAR(m[1], b / 2, 1e-12);
        EXPECT_NEAR(m[2], c / 2, 1e-12);
        EXPECT_NEAR(m[3] / k.volume, 1.0, 1e-9);
        EXPECT_NEAR(m[4] / k.area, 1.0, 1e-9);
        EXPECT_EQ(m[5], m[3]);
        double sum = 0;
        for (auto& f : Faces(body.Get())) {
            double area = 0;
            ASSERT_EQ(f->GetArea(&area), S_OK);
            // Adds up the faces one by one: their areas must make the same total as the body's own
            // figure, hole wall included.
            sum += area;
        }
        EXPECT_NEAR(sum / k.area, 1.0, 1e-9);
        double box[6];
        ASSERT_EQ(body->IGetBodyBox(box), S_OK);
        const double corners[6] = {0, 0, 0, a, b, c};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(box[i], corners[i], 1e-6);
    }
}

TEST_F(BrepTest, BSplineCopyOfCylinderLiesOnTheCylinder) {
    HsBrepShape cylinder = HsBrepFixtures::Cylinder(0.02, 0.05);
    TopoDS_Face lateral;
    {
        auto body = Body(cylinder);
        auto face = FirstFace(body.Get(), &ISurface::IsCylinder);
        // Keeps the kernel's shape beyond the body, which ends with this scope; the shape shares
        // its geometry by counted handles. The downcast holds only for faces made by this B-rep
        // implementation.
        lateral = static_cast<HsBrepFace*>(face.Get())->Shape();
    }
    auto sheet = Body({HsBrepFixtures::BSplineCopy(lateral), {}});
    auto faces = Faces(sheet.Get());
    ASSERT_EQ(faces.size(), 1u);
    auto s = Surface(faces[0].Get());
    VARIANT_BOOL isB = 0, isCyl = 9;
    s->IsBSurface(&isB);
    s->IsCylinder(&isCyl);
    // The copy is judged by how its surface is stored, not by its form: it answers as a B-spline
    // and no longer as a cylinder.
    EXPECT_EQ(isB, 1);
    EXPECT_EQ(isCyl, 0);
    double range[6];
    ASSERT_EQ(s->IParameterization(range), S_OK);
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            // Steps in tenths from one end of the range to the other, both included, so the
            // borders of the patch are checked as well as its inside.
            const double u = range[0] + (range[1] - range[0]) * i / 10,
                         v = range[2] + (range[3] - range[2]) * j / 10;
            double p[6];
            ASSERT_EQ(s->IEvaluate(u, v, 0, 0, p), S_OK);
            EXPECT_NEAR(std::hypot(p[0], p[1]), 0.02, 1e-9);
            // For a unit normal that points straight away from the axis, the product with the
            // point's x and y is the radius, 0.02. An inward normal would give -0.02.
            EXPECT_NEAR(p[3] * p[0] + p[4] * p[1], 0.02, 1e-9) << "the normal is the cylinder's";
        }

    // Packed data: header pairs, knots, then weighted control points.
    LONG size = 0;
    ASSERT_EQ(s->IGetBSurfParamsSize(0, nullptr, &size), S_OK);
    std::vector<double> data(size);
    ASSERT_EQ(s->IGetBSurfParams(size, data.data()), S_OK);
    int32_t uo, vo, un, vn, up, vp, dim, zero;
    Unpack(data[0], uo, vo);
    Unpack(data[1], un, vn);
    Unpack(data[2], up, vp);
    Unpack(data[3], dim, zero);
    // Four values for each control point, because a circle needs a rational spline and so a weight
    // beside x, y and z.
    EXPECT_EQ(dim, 4);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(vp, 0);
    // Four header doubles, then as many knots in each direction as control points plus order, then
    // the points themselves. A reader can work out the whole length from the header alone.
    EXPECT_EQ(size, 4 + (un + uo) + (vn + vo) + un * vn * dim);
    // A buffer one value short is refused outright instead of being filled in part.
    EXPECT_EQ(s->IGetBSurfParams(size - 1, data.data()), E_INVALIDARG);
}

TEST_F(BrepTest, AnalyticSurfaceConvertsToBSurfaceOnlyWhenAsked) {
    auto body = Body(HsBrepFixtures::Box());
    auto s = Surface(Faces(body.Get())[0].Get());
    LONG size = -1;
    const double range[4] = {0, 0.1, 0, 0.2};
    // With 0 as the first argument an analytic surface is not converted: the call fails and leaves
    // size at -1. With 1 the plane is converted over the given range.
    EXPECT_EQ(s->IGetBSurfParamsSize(0, range, &size), E_FAIL);
    EXPECT_EQ(size, -1);
    ASSERT_EQ(s->IGetBSurfParamsSize(1, range, &size), S_OK);
    std::vector<double> data(size);
    ASSERT_EQ(s->IGetBSurfParams(size, data.data()), S_OK);
    int32_t uo, vo, un, vn, dim, zero;
    Unpack(data[0], uo, vo);
    Unpack(data[1], un, vn);
    Unpack(data[3], dim, zero);
    EXPECT_EQ(uo, 2);
    EXPECT_EQ(vo, 2);
    EXPECT_EQ(un, 2);
    EXPECT_EQ(vn, 2);
    EXPECT_EQ(dim, 3);
    // A flat patch needs order 2 and two points each way, and no weights: 4 header doubles, 4
    // knots for u, 4 for v and 4 points of 3 values, 24 in all.
    EXPECT_EQ(size, 4 + 4 + 4 + 4 * 3);
}

TEST_F(BrepTest, BSplineCopiesOfLineAndCircleEdgesKeepTheirShape) {
    TopoDS_Compound both;
    BRep_Builder builder;
    builder.MakeCompound(both);
    HsBrepShape cylinder = HsBrepFixtures::Cylinder(0.02, 0.05);
    TopTools_IndexedMapOfShape edgeMap;
    // The map holds each edge once, although the seam bounds the side face twice, and it counts
    // from 1. The two end circles and the seam make the three edges expected below.
    TopExp::MapShapes(cylinder.shape, TopAbs_EDGE, edgeMap);
    for (int i = 1; i <= edgeMap.Extent(); ++i)
        builder.Add(both, HsBrepFixtures::BSplineCopy(TopoDS::Edge(edgeMap(i))));
    auto wires = Body({both, {}});
    auto edges = BodyEdges(wires.Get());
    ASSERT_EQ(edges.size(), 3u); // the seam too: a wire body has no faces to hide it in
    for (auto& e : edges) {
        ComPtr<ICurve> curve;
        ASSERT_EQ(e->IGetCurve(curve.ReleaseAndGetAddressOf()), S_OK);
        LONG id = 0;
        curve->Identity(&id);
        EXPECT_EQ(id, kvCurveBSpline);
        double p[11], v[7];
        e->IGetCurveParams(p);
        for (int k = 0; k <= 8; ++k) {
            ASSERT_EQ(e->IEvaluate(p[6] + (p[7] - p[6]) * k / 8, v), S_OK);
            const bool closed = p[9] == 1.0;
            // A closed copy is one of the circles and is measured from the axis. The open one is
            // the seam, the vertical line at x = 0.02 and y = 0, so its distance from that line is
            // taken.
            const double off = closed ? std::hypot(v[0], v[1]) - 0.02 : std::hypot(v[0] - 0.02, v[1]);
            EXPECT_NEAR(off, 0.0, 1e-9);
        }
        LONG size = 0;
        ASSERT_EQ(curve->IGetBCurveParamsSize(0, &size), S_OK);
        std::vector<double> data(size);
        ASSERT_EQ(curve->IGetBCurveParams(size, data.data()), S_OK);
        int32_t dim, order, count, fourth;
        Unpack(data[0], dim, order);
        Unpack(data[1], count, fourth);
        // Two header doubles, then count + order knots, then the control points with dim values
        // each.
        EXPECT_EQ(size, 2 + (count + order) + count * dim);
    }
}

} // namespace

namespace {

// The length a reader of the packed face data computes from its counts.
size_t PackedLength(const std::vector<double>& d, size_t& surfaceAt) {
    int32_t a, n;
    Unpack(d[0], a, n);
    // Finds where the curves begin. One double holds the two counts, a further integers are packed
    // two to a double and so rounded up, and each of the n curves has two doubles of header. With
    // a = 3 and n = 4 that is 2 + 1 + 8 = 11.
    size_t i = (a + 1) / 2 + 1 + 2 * size_t(n);
    for (int32_t r = 0; r < n; ++r) {
        int32_t k, unused, dim, count;
        Unpack(d[(a + 1) / 2 + 1 + 2 * r], k, unused);
        Unpack(d[(a + 1) / 2 + 2 + 2 * r], dim, count);
        // A curve takes k + count knots, and then 3 values for each control point when its
        // dimension is 3, otherwise 2.
        i += size_t(k + count) + size_t(count) * (dim == 3 ? 3 : 2);
    }
    surfaceAt = i;
    int32_t e, zero, p, q, r, t;
    Unpack(d[i], e, zero);
    // Too few values are left for a surface header, so the data hold curves only, and a single
    // double closes them.
    if (i + 2 >= d.size()) return i + 1;
    Unpack(d[i + 1], p, q);
    Unpack(d[i + 2], r, t);
    // The knots of both directions, four header doubles, the control points with 3 or 4 values
    // each, and the closing double that holds the face's sense.
    return i + (p + r) + (q + t) + 4 + size_t(r) * t * (e == 3 ? 3 : 4) + 1;
}

std::vector<double> Doubles(VARIANT& v) {
    EXPECT_EQ(v.vt, VT_ARRAY | VT_R8);
    // These bounds describe an empty array, so the length comes out as 0 if the bounds cannot be
    // read. The upper bound is inclusive, hence the + 1 below.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(v.parray, 1, &low);
    SafeArrayGetUBound(v.parray, 1, &high);
    void* raw = nullptr;
    SafeArrayAccessData(v.parray, &raw);
    std::vector<double> out(static_cast<double*>(raw), static_cast<double*>(raw) + (high - low + 1));
    // The lock has to be given back before VariantClear, which cannot destroy a locked array. The
    // values are copied by then, and the cleared variant can be filled again by the next call.
    SafeArrayUnaccessData(v.parray);
    VariantClear(&v);
    return out;
}

TEST_F(BrepTest, PackedFaceDataHoldsTheLengthsItsCountsDescribe) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    int checked = 0;
    for (auto& face : Faces(body.Get())) {
        VARIANT v;
        VariantInit(&v);
        // The first argument asks for the surface after the curves. With 0, as further down, the
        // same curves must end at the same place with one double after them.
        ASSERT_EQ(face->IGetPackedData(1, 0, &v), S_OK);
        const std::vector<double> all = Doubles(v);
        size_t surfaceAt = 0;
        EXPECT_EQ(PackedLength(all, surfaceAt), all.size());
        int32_t a, n, sense, zero;
        Unpack(all[0], a, n);
        LONG coedges = 0, loops = 0;
        face->GetLoopCount(&loops);
        ComPtr<ILoop> loop;
        face->IGetFirstLoop(loop.ReleaseAndGetAddressOf());
        for (; loop;) {
            LONG k = 0;
            loop->GetEdgeCount(&k);
            coedges += k;
            // The next loop goes into a pointer of its own: ReleaseAndGetAddressOf on loop would
            // let go of the object while it is being called. The walk ends when the next one comes
            // back null.
            ComPtr<ILoop> next;
            loop->IGetNext(next.ReleaseAndGetAddressOf());
            loop = next;
        }
        // There is one packed curve for each edge of each loop, so a face with a hole counts its
        // inner loop too.
        EXPECT_EQ(n, coedges);
        Unpack(all.back(), sense, zero);
        VARIANT_BOOL with = 0;
        face->FaceInSurfaceSense(&with);
        EXPECT_EQ(sense, with);

        ASSERT_EQ(face->IGetPackedData(0, 0, &v), S_OK);
        const std::vector<double> curves = Doubles(v);
        size_t curvesSurfaceAt = 0;
        PackedLength(curves, curvesSurfaceAt);
        EXPECT_EQ(curves.size(), curvesSurfaceAt + 1);
        EXPECT_EQ(curvesSurfaceAt, surfaceAt);
        ++checked;
    }
    // The six sides of the box and the wall of the hole.
    EXPECT_EQ(checked, 7);
}

TEST_F(BrepTest, FaceInsideABoxKeepsThePartWithin) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    // The face lies at x = 0, inside the box's x range, so only the upper limits in y and z cut
    // it. What stays is 0.02 by 0.03, an area of 0.0006.
    const double low[3] = {-1, -1, -1}, high[3] = {1, 0.02, 0.03};
    ComPtr<IBody> part;
    ASSERT_EQ(faces[0]->ICreateBoxBody(low, high, part.ReleaseAndGetAddressOf()), S_OK); // the face at x = 0
    double m[12];
    ASSERT_EQ(part->IGetMassProperties(1.0, m), S_OK);
    EXPECT_NEAR(m[4], 0.02 * 0.03, 1e-12);
    const double away[3] = {5, 5, 5}, further[3] = {6, 6, 6};
    // Missing the face altogether is no error: the call answers S_FALSE and hands back no body,
    // and the part from the first call has been released.
    EXPECT_EQ(faces[0]->ICreateBoxBody(away, further, part.ReleaseAndGetAddressOf()), S_FALSE);
    EXPECT_FALSE(part);
}

} // namespace

namespace {

// The kind test picks the face to copy out of the fixture's shape; the copy itself then has to
// answer as a B-spline.
struct SplineCase {
    const char* name;
    std::function<HsBrepShape()> shape;
    HRESULT (ISurface::*kind)(VARIANT_BOOL*);
};

TEST_F(BrepTest, BSplineCopiesOfAnalyticFacesLieOnTheOriginals) {
    const std::vector<SplineCase> cases = {
        {"plane", [] { return HsBrepFixtures::Box(); }, &ISurface::IsPlane},
        {"cylinder", [] { return HsBrepFixtures::Cylinder(); }, &ISurface::IsCylinder},
        {"cone", [] { return HsBrepFixtures::Cone(); }, &ISurface::IsCone},
        {"sphere", [] { return HsBrepFixtures::Sphere(); }, &ISurface::IsSphere},
        {"torus", [] { return HsBrepFixtures::Torus(); }, &ISurface::IsTorus},
    };
    for (const SplineCase& k : cases) {
        SCOPED_TRACE(k.name);
        auto body = Body(k.shape());
        ComPtr<IFace> face = FirstFace(body.Get(), k.kind);
        ASSERT_TRUE(face);
        auto original = Surface(face.Get());
        auto copy = Body({HsBrepFixtures::BSplineCopy(static_cast<HsBrepFace*>(face.Get())->Shape()), {}});
        auto spline = Surface(Faces(copy.Get())[0].Get());
        VARIANT_BOOL isB = 0;
        spline->IsBSurface(&isB);
        EXPECT_EQ(isB, 1);
        double r[6];
        ASSERT_EQ(spline->IParameterization(r), S_OK);
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j) {
                double p[6], q[3];
                ASSERT_EQ(
                    spline->IEvaluate(r[0] + (r[1] - r[0]) * i / 6, r[2] + (r[3] - r[2]) * j / 6, 0, 0, p),
                    S_OK);
                // The copy may run through its parameters differently from the original, so equal
                // u and v are not compared. Each sampled point is projected back to the original
                // surface, and the gap must vanish.
                ASSERT_EQ(original->IGetClosestPointOn(p[0], p[1], p[2], q), S_OK);
                EXPECT_NEAR(std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]), 0.0, 1e-9);
            }
    }
}

TEST_F(BrepTest, PiecesOfCurvesAreTrimmedCurvesOfTheirBasis) {
    auto body = Body(HsBrepFixtures::Cylinder(0.02, 0.05));
    auto faces = Faces(body.Get());
    ComPtr<ICurve> circle;
    ASSERT_EQ(Edges(faces[0].Get())[0]->IGetCurve(circle.ReleaseAndGetAddressOf()), S_OK);
    double c[7];
    ASSERT_EQ(circle->get_ICircleParams(c), S_OK);
    // A quarter of the circle, from angle 0 to a quarter turn about its axis.
    const double r = c[6];
    // The quarter turn follows the circle's own axis. Seen from above it ends at +y when the axis
    // points up and at -y when it points down; with the wrong sign the piece would be three
    // quarters long.
    double start[3] = {c[0] + r, c[1], c[2]}, end[3] = {c[0], c[1] + (c[5] > 0 ? r : -r), c[2]};
    ComPtr<ICurve> piece;
    ASSERT_EQ(circle->IGetTrimmedCurve(start, end, piece.ReleaseAndGetAddressOf()), S_OK);
    LONG id = 0;
    ASSERT_EQ(piece->Identity(&id), S_OK);
    // The piece names itself a trimmed curve yet still answers the kind test of the circle it was
    // cut from. Code that looks only at the identity would miss that it is an arc.
    EXPECT_EQ(id, kvCurveTrimmed);
    VARIANT_BOOL isCircle = 0, isLine = 9;
    piece->IsCircle(&isCircle);
    piece->IsLine(&isLine);
    EXPECT_EQ(isCircle, 1);
    EXPECT_EQ(isLine, 0);
    double t0, t1, length, p[7];
    ASSERT_EQ(piece->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(piece->GetLength(t0, t1, &length), S_OK);
    // A quarter of the full 2 * pi * r.
    EXPECT_NEAR(length, M_PI * r / 2, 1e-12);
    ASSERT_EQ(piece->IEvaluate(t0, p), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(p[i], start[i], 1e-12);

    ComPtr<IBody> wire;
    ASSERT_EQ(piece->ICreateWireBody(wire.ReleaseAndGetAddressOf()), S_OK);
    LONG edges = 0, faceCount = -1;
    wire->GetEdgeCount(&edges);
    wire->GetFaceCount(&faceCount);
    EXPECT_EQ(edges, 1);
    EXPECT_EQ(faceCount, 0);

    ComPtr<ICurve> reversed;
    ASSERT_EQ(piece->IReverseCurve(reversed.ReleaseAndGetAddressOf()), S_OK);
    double q[7], u0, u1;
    reversed->GetEndParams(&u0, &u1, nullptr, nullptr, nullptr);
    // Reversing swaps the ends: the last parameter of the new curve must land on the first point
    // of the old one.
    ASSERT_EQ(reversed->IEvaluate(u1, q), S_OK);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(q[i], start[i], 1e-12) << "the reversed piece ends at the start";
}

} // namespace

namespace {

TEST_F(BrepTest, TwoBoxesDifferInTheirTopFaceOnly) {
    auto pair = HsBrepFixtures::BoxesDifferingInOneFace();
    auto first = Body(pair.first), second = Body(pair.second);
    auto planes = [](IBody* body) {
        std::vector<std::vector<double>> out;
        for (auto& f : Faces(body)) {
            double p[6];
            EXPECT_EQ(Surface(f.Get())->get_IPlaneParams(p), S_OK);
            // The plane itself: its normal and its distance from the origin.
            out.push_back({p[0], p[1], p[2], p[0] * p[3] + p[1] * p[4] + p[2] * p[5]});
        }
        return out;
    };
    auto a = planes(first.Get()), b = planes(second.Get());
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    int same = 0;
    for (const auto& p : a)
        for (const auto& q : b) {
            bool equal = true;
            for (int i = 0; i < 4; ++i)
                equal = equal && std::fabs(p[i] - q[i]) < 1e-12;
            same += equal;
        }
    // Of the 36 pairs, five faces find their twin. The sixth has the same normal but another
    // distance, and opposite sides do not match because their normals differ in sign.
    EXPECT_EQ(same, 5);
}

TEST_F(BrepTest, ExtrudedSurfaceAnswersItsDirectionAndProfile) {
    auto box = Body(HsBrepFixtures::Box());
    // Attach takes over the reference that NewTransient starts with; a plain assignment would add
    // a second one that nobody gives back.
    ComPtr<IKvModeler> modeler = ComPtr<IKvModeler>::Attach(HsBrepModeler::NewTransient());
    ComPtr<ICurve> arc;
    // Centre at the origin, axis along z, radius 0.01, from (0.01, 0, 0) round to (-0.01, 0, 0):
    // half a circle, which is why the profile's length is pi * 0.01.
    ASSERT_EQ(box->ICreateArc(0, 0, 0, 0, 0, 1, 0.01, 0.01, 0, 0, -0.01, 0, 0, arc.ReleaseAndGetAddressOf()),
              S_OK);
    ComPtr<ISurface> swept;
    ASSERT_EQ(modeler->ICreateExtrudedSurface(arc.Get(), 0, 0, 2, swept.ReleaseAndGetAddressOf()), S_OK);
    VARIANT_BOOL yes = 0, cylinder = 9;
    swept->IsSwept(&yes);
    swept->IsCylinder(&cylinder);
    // Sweeping an arc along its axis gives the form of a cylinder, but the surface answers by how
    // it was made.
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(cylinder, 0);
    double d[3];
    ComPtr<ICurve> profile;
    ASSERT_EQ(swept->IGetSweptParams(d, profile.ReleaseAndGetAddressOf()), S_OK);
    // The direction was passed in with length 2 and comes back as a unit vector.
    EXPECT_NEAR(d[2], 1.0, 1e-15);
    double t0, t1, length;
    profile->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr);
    profile->GetLength(t0, t1, &length);
    EXPECT_NEAR(length, M_PI * 0.01, 1e-12);
    double rev[6];
    EXPECT_EQ(swept->IGetRevolvedParams(rev, profile.ReleaseAndGetAddressOf()), E_FAIL);
}

// Every derivative up to order 3 in each direction, on rational and polynomial splines,
// at points inside spans and on their knots, against the kernel's general derivative.
TEST_F(BrepTest, SplineDerivativesMatchTheKernelUpToOrderThree) {
    const std::vector<std::pair<const char*, Handle(Geom_Surface)>> surfaces = {
        {"rational torus", new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0)), 5, 2)},
        {"rational sphere", new Geom_SphericalSurface(gp_Ax3(), 3)},
        {"polynomial cylinder", new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 1, 0), gp_Dir(0, 1, 1)), 4)},
    };
    for (const auto& [name, basis] : surfaces) {
        SCOPED_TRACE(name);
        const TopoDS_Face face = HsBrepPatches::BSplineFaceOn(basis, 0.1, 4.5, 0.2, 1.3);
        auto body = Body(HsBrepShape{face, {}});
        auto s = Surface(Faces(body.Get()).at(0).Get());
        const Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(face));
        ASSERT_FALSE(spline.IsNull());
        // Both ends of the patch and a point between them; the loops below add the knots, where
        // neighbouring spans meet and picking the wrong one would show in the higher derivatives.
        std::vector<double> us = {0.1, 0.7, 4.5}, vs = {0.2, 0.55, 1.3};
        for (int k = spline->FirstUKnotIndex(); k <= spline->LastUKnotIndex(); ++k)
            us.push_back(spline->UKnot(k));
        for (int k = spline->FirstVKnotIndex(); k <= spline->LastVKnotIndex(); ++k)
            vs.push_back(spline->VKnot(k));
        for (double u : us)
            for (double v : vs) {
                // Orders 0 to 3 in both directions make 16 triples, and the normal takes three
                // more values.
                double d[3 * 16 + 3];
                ASSERT_EQ(s->IEvaluate(u, v, 3, 3, d), S_OK);
                for (int j = 0; j <= 3; ++j)
                    for (int i = 0; i <= 3; ++i) {
                        // DN accepts only a total order of at least 1, so the point itself comes
                        // from Value.
                        const gp_Vec expected = i + j == 0 ? gp_Vec(spline->Value(u, v).XYZ()) : spline->DN(u, v, i, j);
                        const double* got = d + 3 * (4 * j + i);
                        // The error allowed grows with the size of the derivative. The added 1
                        // keeps a bound above zero where the derivative vanishes.
                        const double scale = 1.0 + expected.Magnitude();
                        EXPECT_NEAR(got[0], expected.X(), 1e-12 * scale) << u << ", " << v << " (" << i << ", " << j << ")";
                        EXPECT_NEAR(got[1], expected.Y(), 1e-12 * scale) << u << ", " << v << " (" << i << ", " << j << ")";
                        EXPECT_NEAR(got[2], expected.Z(), 1e-12 * scale) << u << ", " << v << " (" << i << ", " << j << ")";
                    }
            }
    }
}

// Every order asked gives the normal of the first derivatives, also when one direction's
// order is 0, and the same derivatives as a larger evaluation.
TEST_F(BrepTest, SplineNormalAndDerivativesDoNotDependOnTheOrdersAsked) {
    const TopoDS_Face face = HsBrepPatches::BSplineFaceOn(
        new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0)), 5, 2), 0.1, 4.5, 0.2, 1.3);
    auto body = Body(HsBrepShape{face, {}});
    auto s = Surface(Faces(body.Get()).at(0).Get());
    // Pairs with a 0 matter most: the normal needs the first derivative in both directions, even
    // when one of them is not among the values returned.
    const int orders[][2] = {{1, 0}, {0, 1}, {2, 0}, {0, 2}, {3, 0}, {0, 3}, {2, 1}, {1, 3}};
    for (const double u : {0.1, 1.7, 4.5})
        for (const double v : {0.2, 0.9, 1.3}) {
            double all[3 * 16 + 3];
            ASSERT_EQ(s->IEvaluate(u, v, 3, 3, all), S_OK);
            for (const auto& o : orders) {
                SCOPED_TRACE(testing::Message() << u << ", " << v << " (" << o[0] << ", " << o[1] << ")");
                double d[3 * 16 + 3];
                ASSERT_EQ(s->IEvaluate(u, v, o[0], o[1], d), S_OK);
                for (int j = 0; j <= o[1]; ++j)
                    for (int i = 0; i <= o[0]; ++i)
                        for (int c = 0; c < 3; ++c)
                            EXPECT_EQ(d[3 * (j * (o[0] + 1) + i) + c], all[3 * (4 * j + i) + c]);
                // The normal follows the last derivative: index 18 for orders (2, 1), and 48 in
                // the full table of 16 triples.
                const int normal = 3 * (o[0] + 1) * (o[1] + 1);
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(d[normal + c], all[48 + c]);
            }
        }
}

} // namespace
