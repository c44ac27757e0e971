// The modeller's calls on faces and sets: new surfaces under faces, where two sets
// meet, bodies from single objects, cutting planes, and the body's curve from words.
#include "BrepTestSupport.h"

#include "hostsim/brep/HsBrepModeler.h"

namespace {

// Each test gets a modeller of its own, made after the base fixture is up and let go before the
// base is torn down, so it never outlives what BrepTest prepares.
class ModelerFaces : public BrepTest {
protected:
    void SetUp() override {
        BrepTest::SetUp();
        // Attach takes over the reference that NewTransient hands back without adding one, so the
        // Reset in TearDown has a single reference to give up.
        modeler = ComPtr<IKvModeler>::Attach(HsBrepModeler::NewTransient());
    }
    void TearDown() override {
        modeler.Reset();
        BrepTest::TearDown();
    }
    ComPtr<IKvModeler> modeler;
};

} // namespace

TEST_F(ModelerFaces, CutPlaneSectionsTheBodyAtItsOffset) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    ComPtr<IKvCutPlane> plane;
    EXPECT_EQ(modeler->ICreateCutPlane(0, 0, 0, 1.0, plane.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // The direction need not be a unit vector, and the offset is a true distance along it: (0, 0,
    // 3) with 0.02 puts the plane at z = 0.02, not at 0.06 or 0.0067. The zero direction above is
    // refused because it defines no normal.
    ASSERT_EQ(modeler->ICreateCutPlane(0, 0, 3, 0.02, plane.ReleaseAndGetAddressOf()), S_OK);
    SAFEARRAY* bodies = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    LONG at = 0;
    // Putting an interface pointer into the array adds a reference, so clearing the variant later
    // leaves box's own reference intact.
    SafeArrayPutElement(bodies, &at, static_cast<IDispatch*>(static_cast<IBody*>(box.Get())));
    VARIANT in, curves, faces, chains;
    VariantInit(&in), VariantInit(&curves), VariantInit(&faces), VariantInit(&chains);
    in.vt = VT_ARRAY | VT_DISPATCH, in.parray = bodies;
    LONG count = 0;
    ASSERT_EQ(modeler->ISection(in, plane.Get(), 1e-5, &curves, &faces, &chains, &count), S_OK);
    // The level plane crosses the four side walls and gives one straight piece in each.
    EXPECT_EQ(count, 4);
    IDispatch* first = nullptr;
    SafeArrayGetElement(curves.parray, &at, &first);
    ComPtr<ICurve> curve;
    first->QueryInterface(IID_ICurve, reinterpret_cast<void**>(curve.ReleaseAndGetAddressOf()));
    // SafeArrayGetElement returned a reference of its own, and the query took a second one for
    // curve; this gives the first one back.
    first->Release();
    double t0, t1, period, values[7];
    VARIANT_BOOL closed, periodic;
    curve->GetEndParams(&t0, &t1, &closed, &periodic, &period);
    curve->IEvaluate(t0, values);
    EXPECT_NEAR(values[2], 0.02, 1e-12);
    VariantClear(&in), VariantClear(&curves), VariantClear(&faces), VariantClear(&chains);
}

TEST_F(ModelerFaces, EdgeAndVertexQueryNeedsOptionThreeAndRoom) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    std::vector<ComPtr<IFace>> faces = Faces(box.Get());
    IUnknown* one[1] = {faces[0].Get()};
    IUnknown* all[6];
    for (int i = 0; i < 6; ++i)
        all[i] = faces[i].Get();
    // The -7 marks let the test see that a refused call leaves the counts as they were.
    LONG counts[4] = {-7, -7, -7, -7};
    VARIANT_BOOL done = 0;
    EXPECT_EQ(modeler->IGetEdgesAndVerticesCount(1, one, 6, all, 2, counts, &done), E_INVALIDARG);
    EXPECT_EQ(counts[0], -7);
    ASSERT_EQ(modeler->IGetEdgesAndVerticesCount(1, one, 6, all, 3, counts, &done), S_OK);
    // The face lies in the second set: its four edges and corners on either side; the
    // side edges that only end on it do not lie on it.
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[1], 4);
    EXPECT_EQ(counts[3], 4);
    // There is room for two of the four edges and for nothing else. A short buffer is no error:
    // the call still succeeds, the empty lists may be null, and written reports what was
    // delivered, not what was found.
    const LONG capacities[4] = {2, 0, 0, 0};
    IEdge* edges[2] = {};
    LONG written[4] = {};
    ASSERT_EQ(modeler->IGetEdgesAndVertices(1, one, 6, all, 3, capacities, edges, nullptr, nullptr, nullptr,
                                            written),
              S_OK);
    EXPECT_EQ(written[0], 2);
    EXPECT_EQ(written[1], 0);
    // Delivered edges carry a reference each, which the caller must release.
    edges[0]->Release();
    edges[1]->Release();
}

TEST_F(ModelerFaces, BodyFromEachKindOfObject) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    ComPtr<IBody> copy, wire, none;
    ASSERT_EQ(modeler->ICreateBodyFromObject(static_cast<IBody*>(box.Get()), copy.ReleaseAndGetAddressOf()),
              S_OK);
    double m[12];
    copy->IGetMassProperties(1.0, m);
    // Slot 3 of the mass properties is the volume.
    EXPECT_NEAR(m[3], 4.8e-4, 1e-12);
    ComPtr<ICurve> line;
    ASSERT_EQ(box->ICreateLine(0, 0, 0, 1, 0, 0, line.ReleaseAndGetAddressOf()), S_OK);
    // A line's range is unbounded; the edges' curves are not.
    ComPtr<ICurve> edgeCurve;
    ASSERT_EQ(Edges(Faces(box.Get())[0].Get())[0]->IGetCurve(edgeCurve.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(modeler->ICreateBodyFromObject(edgeCurve.Get(), wire.ReleaseAndGetAddressOf()), S_OK);
    LONG edges = 0;
    wire->GetEdgeCount(&edges);
    EXPECT_EQ(edges, 1);
    EXPECT_EQ(modeler->ICreateBodyFromObject(nullptr, none.ReleaseAndGetAddressOf()), E_INVALIDARG);
}

TEST_F(ModelerFaces, CurveFromWordsIsACopyOfAnEdgeCurve) {
    ComPtr<IBody2> box = Body(HsBrepFixtures::Box());
    ComPtr<ICurve> curve;
    // A box has twelve edges, numbered 0 to 11, so 12 is one past the end. The next call shows
    // that a nonzero third word is refused too.
    EXPECT_EQ(box->ICreateCurveFromWords(12, 0, 0, curve.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(box->ICreateCurveFromWords(0, 0, 1, curve.ReleaseAndGetAddressOf()), E_INVALIDARG);
    ComPtr<ICurve> forward, backward;
    ASSERT_EQ(box->ICreateCurveFromWords(0, 0, 0, forward.ReleaseAndGetAddressOf()), S_OK);
    // A second word of 1 gives the same edge run the other way, so the start of forward must
    // coincide with the end of backward.
    ASSERT_EQ(box->ICreateCurveFromWords(0, 1, 0, backward.ReleaseAndGetAddressOf()), S_OK);
    double f[4], b[4], period;
    VARIANT_BOOL closed, periodic;
    forward->GetEndParams(&f[0], &f[1], &closed, &periodic, &period);
    backward->GetEndParams(&b[0], &b[1], &closed, &periodic, &period);
    double fs[7], be[7];
    forward->IEvaluate(f[0], fs);
    backward->IEvaluate(b[1], be);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(fs[k], be[k], 1e-12);
}
