// The modeller: primitives, topology descriptions, sewing, sections, trimmed sheets.
#include "BrepTestSupport.h"

#include <cmath>

#include "hostsim/brep/HsBrepModeler.h"
#include "hostsim/brep/HsBrepUtil.h"

namespace {

// Besides the modeller, each test has a box called scratch, which is mostly there because lines,
// arcs and planes are created through a body. Both are released before the base fixture is torn
// down.
class Modeler : public BrepTest {
protected:
    void SetUp() override {
        BrepTest::SetUp();
        modeler = ComPtr<IKvModeler>::Attach(HsBrepModeler::NewTransient());
        scratch = Body(HsBrepFixtures::Box());
    }
    void TearDown() override {
        modeler.Reset();
        scratch.Reset();
        BrepTest::TearDown();
    }
    // The tests read slot 2 as the height of the centre of mass, 3 as the volume and 4 as the
    // area. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value; after a failed call that writes nothing, the result is 0.
    static double Mass(IBody* body, int index) {
        double m[12] = {};
        EXPECT_EQ(body->IGetMassProperties(1.0, m), S_OK);
        return m[index];
    }
    // The direction is the unscaled difference q - p, so (0.03, 0, 0) to (0, 0.04, 0) gives
    // (-0.03, 0.04, 0). The line passes through both points but does not stop at them; whoever
    // uses it must supply the ends.
    ComPtr<ICurve> Line(const double* p, const double* q) {
        ComPtr<ICurve> line;
        EXPECT_EQ(scratch->ICreateLine(p[0], p[1], p[2], q[0] - p[0], q[1] - p[1], q[2] - p[2],
                                       line.ReleaseAndGetAddressOf()),
                  S_OK);
        return line;
    }
    ComPtr<IKvModeler> modeler;
    ComPtr<IBody2> scratch;
};

TEST_F(Modeler, PrimitiveBodiesStandWhereTheirParametersSay) {
    const double box[9] = {a / 2, b / 2, c, 0, 0, 1, a, b, c}; // top face centre, box below it
    ComPtr<IBody> made;
    ASSERT_EQ(modeler->ICreateBoxBody(box, made.ReleaseAndGetAddressOf()), S_OK);
    double corners[6];
    ASSERT_EQ(made->IGetBodyBox(corners), S_OK);
    const double expected[6] = {0, 0, 0, a, b, c};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(corners[i], expected[i], 1e-6) << i;

    // Unlike the box, which hangs back from its given face against the axis, the cylinder grows
    // along its axis. With the axis pointing down and a height of 0.05 it fills z from -0.05 to 0,
    // which puts its centre at -0.025.
    const double cylinder[8] = {0, 0, 0, 0, 0, -1, 0.02, 0.05};
    ASSERT_EQ(modeler->ICreateCylinderBody(cylinder, made.ReleaseAndGetAddressOf()), S_OK);
    // The volume is only about 6.28e-5, so it is compared as a ratio to make the tolerance
    // relative.
    EXPECT_NEAR(Mass(made.Get(), 3) / (M_PI * 0.02 * 0.02 * 0.05), 1.0, 1e-9);
    EXPECT_NEAR(Mass(made.Get(), 2), -0.025, 1e-12);

    // An axis of zero length has no direction and is refused.
    const double flat[8] = {0, 0, 0, 0, 0, 0, 0.02, 0.05};
    EXPECT_EQ(modeler->ICreateCylinderBody(flat, made.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(Modeler, TriangleTopologyMakesATwoFacedBodyWhoseBackFaceComesOff) {
    // Entities: body, two faces, two loops, three edges, three vertices.
    const LONG kinds[11] = {5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1};
    // Entry i of the three arrays links a parent to a child with a sense, by position in kinds: 0
    // is the body, 1 and 2 the faces, 3 and 4 the loops, 5 to 7 the edges, 8 to 10 the vertices.
    // Loop 3 runs edges 5, 6, 7 forwards and loop 4 runs 7, 6, 5 backwards, so each edge is used
    // once in each direction, as a closed body needs.
    const LONG parents[16] = {0, 0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7};
    const LONG children[16] = {1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 8, 9, 9, 10, 10, 8};
    const LONG senses[16] = {0, 0, 0, 0, 1, 1, 1, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    // Points and curves follow the order of their entities. Edge 6 joins vertices 9 and 10, the
    // second and third points, and so its curve is e1; a change to one list must be carried into
    // the others.
    const double points[9] = {0, 0, 0, 0.03, 0, 0, 0, 0.04, 0};
    ComPtr<ICurve> e0 = Line(points, points + 3), e1 = Line(points + 3, points + 6),
                   e2 = Line(points + 6, points);
    ICurve* curves[3] = {e0.Get(), e1.Get(), e2.Get()};
    ComPtr<ISurface> front, back;
    ASSERT_EQ(scratch->ICreatePlane(0, 0, 0, 0, 0, 1, front.ReleaseAndGetAddressOf()), S_OK);
    // The back plane lies in the same place as the front one and differs only in its normal, so
    // the body encloses no volume.
    ASSERT_EQ(scratch->ICreatePlane(0, 0, 0, 0, 0, -1, back.ReleaseAndGetAddressOf()), S_OK);
    ISurface* surfaces[2] = {front.Get(), back.Get()};
    double tolerances[11];
    std::fill(tolerances, tolerances + 11, -1.0);
    ComPtr<IBody> body;
    ASSERT_EQ(modeler->ICreateBodyFromTopology(2, 11, kinds, tolerances, tolerances, points, curves, surfaces,
                                               16, parents, children, senses, body.ReleaseAndGetAddressOf()),
              S_OK);
    auto faces = Faces(body.Get());
    ASSERT_EQ(faces.size(), 2u);
    LONG edges = 0;
    body->GetEdgeCount(&edges);
    EXPECT_EQ(edges, 3) << "both faces share the three edges";
    // Remove the face whose normal is not the front's.
    IFace* backFace = nullptr;
    for (auto& f : faces) {
        double p[6];
        ASSERT_EQ(Surface(f.Get())->get_IPlaneParams(p), S_OK);
        VARIANT_BOOL sense = 0;
        f->FaceInSurfaceSense(&sense);
        // The surface normal alone does not tell the faces apart, because a face may run against
        // its surface. A plane with normal z = 1 and a true sense faces down and counts as the
        // back. The pointer is borrowed from faces, which has to stay alive until the removal is
        // done.
        if ((sense ? -p[2] : p[2]) < 0) backFace = f.Get();
    }
    ASSERT_TRUE(backFace);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->IRemoveFaces(1, &backFace, &done), S_OK);
    EXPECT_EQ(done, 1);
    LONG count = 0;
    body->GetFaceCount(&count);
    EXPECT_EQ(count, 1);
    // One face is left and its area is counted once: 0.03 * 0.04 / 2 = 0.0006.
    EXPECT_NEAR(Mass(body.Get(), 4), 0.03 * 0.04 / 2, 1e-15);

    // The description above uses kinds 1 to 5; a 9 is turned down even though it is the only
    // entity and has no relations.
    const LONG badKinds[1] = {9};
    EXPECT_EQ(modeler->ICreateBodyFromTopology(2, 1, badKinds, tolerances, tolerances, points, curves,
                                               surfaces, 0, parents, children, senses,
                                               body.ReleaseAndGetAddressOf()),
              E_INVALIDARG);
}

TEST_F(Modeler, SewingTheSixFacesOfABoxGivesOneSolid) {
    std::vector<ComPtr<IBody>> sheets;
    // These pointers are borrowed. The sheets vector holds the references and must outlive the
    // sewing call.
    std::vector<IUnknown*> raw;
    for (auto& f : Faces(scratch.Get())) {
        ComPtr<IBody> sheet;
        ASSERT_EQ(f->ICreateSheetBody(sheet.ReleaseAndGetAddressOf()), S_OK);
        raw.push_back(sheet.Get());
        sheets.push_back(sheet);
    }
    // The call is not told how long this array is, so it has to be big enough for whatever comes
    // back. The error starts at -1 so that the 0 expected below must have been written by the
    // call.
    IBody* results[100] = {};
    LONG count = 0, error = -1;
    ASSERT_EQ(modeler->ICreateBodiesFromSheets(6, raw.data(), 0, &count, results, &error), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(error, 0);
    // The full box volume shows that the sheets were joined into a closed solid, not merely
    // gathered into one body.
    EXPECT_NEAR(Mass(results[0], 3) / (a * b * c), 1.0, 1e-9);
    results[0]->Release();
}

TEST_F(Modeler, PlaneSectionGivesTheChainOfCurves) {
    IBody* bodies[1] = {scratch.Get()};
    const double root[3] = {0, 0, c / 2}, normal[3] = {0, 0, 1};
    ICurve* curves[8] = {};
    LONG written = 0;
    ASSERT_EQ(modeler->ISectionByPlane(1, bodies, root, normal, 8, curves, &written), S_OK);
    ASSERT_EQ(written, 4);
    double total = 0, previousEnd[3] = {0, 0, 0};
    for (LONG i = 0; i < written; ++i) {
        double t0, t1, length, start[7], end[7];
        // End parameters that are not wanted may be passed as null.
        ASSERT_EQ(curves[i]->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr), S_OK);
        ASSERT_EQ(curves[i]->GetLength(t0, t1, &length), S_OK);
        curves[i]->IEvaluate(t0, start);
        curves[i]->IEvaluate(t1, end);
        EXPECT_NEAR(start[2], c / 2, 1e-12);
        if (i > 0) {
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(start[k], previousEnd[k], 1e-7) << "the pieces form a chain";
        }
        // Keeping the end of this piece lets the next pass check that the curves come back in
        // walking order, not just as a loose set.
        std::copy(end, end + 3, previousEnd);
        total += length;
        curves[i]->Release();
    }
    EXPECT_NEAR(total, 2 * (a + b), 1e-12);
}

TEST_F(Modeler, BCurveDataRoundTripsThroughTheModeller) {
    auto cylinder = Body(HsBrepFixtures::Cylinder(0.02, 0.05));
    ComPtr<ICurve> circle;
    for (auto& e : BodyEdges(cylinder.Get())) {
        ComPtr<ICurve> curve;
        e->IGetCurve(curve.ReleaseAndGetAddressOf());
        VARIANT_BOOL yes = 0;
        curve->IsCircle(&yes);
        // Either rim will do, since the samples below measure only the distance from the z axis;
        // if several circles turn up, the last one stays.
        if (yes) circle = curve;
    }
    ASSERT_TRUE(circle);
    LONG size = 0;
    // The size is asked for first because the second call fills a buffer the caller provides,
    // counted in doubles.
    ASSERT_EQ(circle->IGetBCurveParamsSize(1, &size), S_OK);
    std::vector<double> data(size);
    ASSERT_EQ(circle->IGetBCurveParams(size, data.data()), S_OK);
    ComPtr<ICurve> spline;
    ASSERT_EQ(modeler->ICreateBCurve(size, data.data(), spline.ReleaseAndGetAddressOf()), S_OK);
    double t0, t1;
    spline->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr);
    // Seventeen samples, both ends included, must keep the radius of 0.02. A rational spline can
    // represent a circle exactly, so the tolerance can be tight.
    for (int k = 0; k <= 16; ++k) {
        double v[7];
        ASSERT_EQ(spline->IEvaluate(t0 + (t1 - t0) * k / 16, v), S_OK);
        EXPECT_NEAR(std::hypot(v[0], v[1]), 0.02, 1e-9);
    }
    // The counts packed at the front are unchanged, so they now call for one double more than is
    // passed.
    EXPECT_EQ(modeler->ICreateBCurve(size - 1, data.data(), spline.ReleaseAndGetAddressOf()), E_INVALIDARG)
        << "counts that overrun the data are refused";
}

TEST_F(Modeler, TrimmedSheetAndArcsFromScratchGeometry) {
    const double p[4][3] = {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}};
    ComPtr<ICurve> sides[4];
    ICurve* raw[4];
    for (int i = 0; i < 4; ++i)
        raw[i] = (sides[i] = Line(p[i], p[(i + 1) % 4])).Get();
    ComPtr<ISurface> plane;
    ASSERT_EQ(modeler->ICreatePlanarSurface(0, 0, 0, 0, 0, 1, plane.ReleaseAndGetAddressOf()), S_OK);
    ComPtr<IBody> sheet;
    ASSERT_EQ(plane->ICreateTrimmedSheet(4, raw, sheet.ReleaseAndGetAddressOf()), S_OK);
    // The side lines have no ends of their own, so an area of a * b means that the sheet was
    // bounded at the four corners.
    EXPECT_NEAR(Mass(sheet.Get(), 4), a * b, 1e-15);

    ComPtr<ICurve> arc;
    // The arc runs anticlockwise about the axis from start to end. From +x to +y about +z that is
    // a quarter turn, about 0.0157 long; the other way round would be three quarters, about
    // 0.0471.
    ASSERT_EQ(
        scratch->ICreateArc(0, 0, 0, 0, 0, 1, 0.01, 0.01, 0, 0, 0, 0.01, 0, arc.ReleaseAndGetAddressOf()),
        S_OK);
    double t0, t1, length;
    arc->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr);
    arc->GetLength(t0, t1, &length);
    EXPECT_NEAR(length, M_PI * 0.01 / 2, 1e-15);
    ASSERT_EQ(
        scratch->ICreateArc(0, 0, 0, 0, 0, 1, 0.01, 0.01, 0, 0, 0.01, 0, 0, arc.ReleaseAndGetAddressOf()),
        S_OK);
    arc->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr);
    // The parameter of an arc is its angle in radians, so the range is 2 * pi whatever the radius,
    // while the length would be 0.01 times that.
    EXPECT_NEAR(t1 - t0, 2 * M_PI, 1e-15) << "equal ends give the full circle";
}

} // namespace

namespace {

// This measures the whole parameter range, so the curve must be bounded. The -1 cannot match a
// real length if GetLength fails without writing one.
double Length(ICurve* curve) {
    double t0, t1, length = -1;
    EXPECT_EQ(curve->GetEndParams(&t0, &t1, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(curve->GetLength(t0, t1, &length), S_OK);
    return length;
}

// Returning the variant copies only the struct, not the array it points to, so the caller becomes
// the one owner and must clear it once.
VARIANT Doubles3(double x, double y, double z) {
    VARIANT v;
    HsBrepUtil::DoublesVariant({x, y, z}, &v);
    return v;
}

TEST_F(Modeler, SectionHandsOutPiecesFacesAndChains) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    SAFEARRAY* list = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    LONG at = 0;
    SafeArrayPutElement(list, &at, static_cast<IDispatch*>(body.Get()));
    VARIANT bodies;
    VariantInit(&bodies);
    bodies.vt = VT_ARRAY | VT_DISPATCH;
    bodies.parray = list;
    ComPtr<ISurface> plane;
    // Half height is used so that the plane cuts both the outer walls and the hole.
    ASSERT_EQ(modeler->ICreatePlanarSurface(0, 0, c / 2, 0, 0, 1, plane.ReleaseAndGetAddressOf()), S_OK);
    VARIANT curves, faces, chains;
    LONG count = -1;
    ASSERT_EQ(modeler->ISection(bodies, plane.Get(), 1e-5, &curves, &faces, &chains, &count), S_OK);
    VariantClear(&bodies);
    // The outline gives four lines and the hole at least one curve. The exact number is left open
    // because the circle may arrive in several arcs.
    ASSERT_GE(count, 5);
    double total = 0;
    LONG lastChain = 0;
    for (LONG i = 0; i < count; ++i) {
        IDispatch* curve = nullptr;
        IDispatch* face = nullptr;
        LONG chain = -1;
        // The three arrays run in parallel: entry i gives a piece, the face it lies on and the
        // number of its chain. The curve and face come with references that this loop must give
        // back.
        SafeArrayGetElement(curves.parray, &i, &curve);
        SafeArrayGetElement(faces.parray, &i, &face);
        SafeArrayGetElement(chains.parray, &i, &chain);
        // Attach takes over the reference from the array, and the temporary drops it once As has
        // obtained one for piece.
        ComPtr<ICurve> piece = ComPtr<IDispatch>::Attach(curve).As<ICurve>();
        ASSERT_TRUE(piece);
        total += Length(piece.Get());
        EXPECT_TRUE(face != nullptr);
        if (face) face->Release();
        lastChain = chain;
    }
    // Chains are numbered from 0, so a last piece in chain 1 means two chains.
    EXPECT_EQ(lastChain, 1) << "the outline and the hole";
    EXPECT_NEAR(total, 2 * (a + b) + 2 * M_PI * HsBrepFixtures::kHoleRadius, 1e-9);
    VariantClear(&curves);
    VariantClear(&faces);
    VariantClear(&chains);
}

TEST_F(Modeler, LinesAndArcsConvertToBCurvesTheModellerRebuilds) {
    ComPtr<ICurve> circle;
    ASSERT_EQ(
        scratch->ICreateArc(0, 0, 0, 0, 0, 1, 0.01, 0.01, 0, 0, 0.01, 0, 0, circle.ReleaseAndGetAddressOf()),
        S_OK);
    VARIANT axis = Doubles3(0, 0, 1), centre = Doubles3(0, 0, 0), start = Doubles3(0.01, 0, 0),
            end = Doubles3(0, 0.01, 0), data;
    // Only the stretch between the two points is converted, not the full circle: from (0.01, 0, 0)
    // to (0, 0.01, 0) about +z is a quarter.
    ASSERT_EQ(circle->IConvertCircleToBCurve(axis, centre, start, end, &data), S_OK);
    std::vector<double> packed(data.parray->rgsabound[0].cElements);
    ASSERT_TRUE(HsBrepUtil::ReadDoubles(data, packed.size(), packed.data()));
    VariantClear(&data);
    ComPtr<ICurve> quarter;
    ASSERT_EQ(modeler->ICreateBCurve(LONG(packed.size()), packed.data(), quarter.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_NEAR(Length(quarter.Get()), M_PI * 0.01 / 2, 1e-12);

    // The circle is merely the object the call is made on; the two points alone decide the result,
    // a chord of length 0.01 * sqrt(2). The variant was cleared above because it is filled again
    // here.
    ASSERT_EQ(circle->IConvertLineToBCurve(start, end, &data), S_OK);
    packed.assign(data.parray->rgsabound[0].cElements, 0.0);
    ASSERT_TRUE(HsBrepUtil::ReadDoubles(data, packed.size(), packed.data()));
    VariantClear(&data);
    int32_t dim, order, n, unused;
    // Each of the first two doubles holds a pair of 32-bit integers, which must be unpacked as
    // bits, not converted as numbers.
    HsBrepUtil::Unpack(packed[0], dim, order);
    HsBrepUtil::Unpack(packed[1], n, unused);
    const LONG header[4] = {dim, order, n, unused};
    ComPtr<ICurve> chord;
    // The knots start at index 2 and number n + order, and the control points follow them. With
    // order 2 and n = 2, say, the knots take indices 2 to 5 and the points begin at 6.
    ASSERT_EQ(
        modeler->ICreateBCurve2(header, &packed[2], &packed[2 + n + order], chord.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_NEAR(Length(chord.Get()), 0.01 * std::sqrt(2.0), 1e-12);
    for (VARIANT* v : {&axis, &centre, &start, &end})
        VariantClear(v);
}

} // namespace
