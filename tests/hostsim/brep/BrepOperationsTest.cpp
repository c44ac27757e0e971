// Attributes, Booleans, face deletion, transforms, copies, sweeps and tessellation.
#include "BrepTestSupport.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <iterator>
#include <string>

namespace {

// Holds one BSTR for the length of a scope. A failed ASSERT returns from the test at once, and the
// destructor still frees the string then.
struct Bstr {
    explicit Bstr(const wchar_t* text) : p(SysAllocString(text)) {}
    ~Bstr() { SysFreeString(p); }
    BSTR p;
};

std::wstring Read(IKvAttributedEntity* entity, IKvAttributeDef* def) {
    BSTR value = nullptr;
    EXPECT_EQ(entity->IGetStringAttribute(def, &value), S_OK);
    std::wstring out = value ? value : L"<none>";
    SysFreeString(value);
    return out;
}

// Slot 3 of the mass properties is the volume; the sheet tests below read the surface area from
// slot 4. The array starts zeroed, so a failed call gives 0 and not a stray number.
double Volume(IBody* body) {
    double m[12] = {};
    EXPECT_EQ(body->IGetMassProperties(1.0, m), S_OK);
    return m[3];
}

// Answers the first face whose surface reports a cylinder, or a null pointer when there is none,
// which callers assert on before use. The choice is unambiguous only on a body with a single
// cylindrical face, such as the box with one hole.
ComPtr<IFace> FaceWithCylinder(IBody* body) {
    for (auto& f : Faces(body)) {
        ComPtr<ISurface> s;
        f->IGetSurface(s.ReleaseAndGetAddressOf());
        VARIANT_BOOL yes = 0;
        s->IsCylinder(&yes);
        if (yes == 1) return f;
    }
    return ComPtr<IFace>();
}

TEST_F(BrepTest, AttributeDefinitionsAreUniqueByName) {
    auto body = Body(HsBrepFixtures::Box());
    // The second name begins with the whole of the first, so a match by prefix would refuse it
    // wrongly.
    Bstr name(L"BodyDiffDEF"), other(L"BodyDiffDEF1");
    IKvAttributeDef* def = nullptr;
    ASSERT_EQ(body->ICreateStringAttributeDef(name.p, &def), S_OK);
    ASSERT_TRUE(def);
    // A non-null marker that is never dereferenced. Starting from null would not show whether the
    // refused call left the pointer alone or cleared it.
    IKvAttributeDef* again = reinterpret_cast<IKvAttributeDef*>(0x1);
    EXPECT_EQ(body->ICreateStringAttributeDef(name.p, &again), E_INVALIDARG);
    EXPECT_EQ(again, reinterpret_cast<IKvAttributeDef*>(0x1)) << "a refused name leaves the out value";
    IKvAttributeDef* numbered = nullptr;
    ASSERT_EQ(body->ICreateStringAttributeDef(other.p, &numbered), S_OK);
    EXPECT_NE(numbered, def);
    BSTR text = nullptr;
    ASSERT_EQ(numbered->GetName(&text), S_OK);
    EXPECT_EQ(std::wstring(text), L"BodyDiffDEF1");
    SysFreeString(text);
}

TEST_F(BrepTest, AttributeValuesRoundTripPerEntityAndFollowACopy) {
    auto body = Body(HsBrepFixtures::FilletedBoxWithHole());
    // One definition serves a face, an edge and a surface below, each with its own text, so a
    // value stored per definition instead of per entity would be overwritten and show up in the
    // reads.
    Bstr name(L"Mark"), value(L"face-3"), edgeValue(L"edge"), surfaceValue(L"cyl 0.01");
    IKvAttributeDef* def = nullptr;
    ASSERT_EQ(body->ICreateStringAttributeDef(name.p, &def), S_OK);
    auto faces = Faces(body.Get());
    // Face 3 is picked by position. The checks on the copy use the same position, so they rely on
    // the copy listing its faces, and the edges of that face, in the same order.
    auto edges = Edges(faces[3].Get());
    auto surface = Surface(faces[3].Get());
    VARIANT_BOOL done = 0;
    ASSERT_EQ(faces[3]->ISetStringAttribute(def, value.p, &done), S_OK);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(edges[0]->ISetStringAttribute(def, edgeValue.p, &done), S_OK);
    ASSERT_EQ(surface->ISetStringAttribute(def, surfaceValue.p, &done), S_OK);
    EXPECT_EQ(Read(faces[3].Get(), def), L"face-3");
    // A neighbour that was never marked stays without a value.
    EXPECT_EQ(Read(faces[2].Get(), def), L"<none>");

    ComPtr<IBody> copy;
    ASSERT_EQ(body->ICopy(copy.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_NE(copy.Get(), static_cast<IBody*>(body.Get()));
    auto copied = Faces(copy.Get());
    ASSERT_EQ(copied.size(), faces.size());
    for (size_t i = 0; i < copied.size(); ++i) {
        // The copy has face objects of its own, yet the definition made on the first body still
        // reads their values.
        EXPECT_NE(copied[i].Get(), faces[i].Get());
        EXPECT_EQ(Read(copied[i].Get(), def), i == 3 ? L"face-3" : L"<none>") << i;
    }
    EXPECT_EQ(Read(Edges(copied[3].Get())[0].Get(), def), L"edge");
    EXPECT_EQ(Read(Surface(copied[3].Get()).Get(), def), L"cyl 0.01");

    // Removing answers whether there was a value; the copy keeps its own.
    VARIANT_BOOL removed = 0;
    // Removing twice separates the two answers: both calls succeed, but the flag is 1 when a value
    // was there and 0 once it is gone.
    ASSERT_EQ(faces[3]->IRemoveStringAttribute(def, &removed), S_OK);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(faces[3]->IRemoveStringAttribute(def, &removed), S_OK);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Read(faces[3].Get(), def), L"<none>");
    EXPECT_EQ(Read(copied[3].Get(), def), L"face-3");

    // A definition the table does not know is refused.
    EXPECT_EQ(faces[3]->IRemoveStringAttribute(nullptr, &removed), E_INVALIDARG);
}

TEST_F(BrepTest, SubtractionChangesTheBodyInPlaceAndHandsItBackFirst) {
    auto box = Body(HsBrepFixtures::Box());
    // The tool is 0.02 longer than the box is high and is moved down by 0.01, which leaves 0.01
    // standing out at each end. Its end faces therefore never lie in the planes of the box's top
    // and bottom.
    auto tool = Body(HsBrepFixtures::Cylinder(rh, c + 0.02));
    // Through the box at its centre, standing out on both sides.
    const double move[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, a / 2, b / 2, -0.01, 1, 0, 0, 0};
    VARIANT_BOOL done = 0;
    // In these matrices indices 0 to 8 hold the rotation row by row and 9 to 11 the translation;
    // index 12 is 1 and the last three are 0 throughout this file.
    ASSERT_EQ(tool->ISetXform(move, &done), S_OK);
    ASSERT_EQ(done, 1);

    IBody* results[100] = {};
    // Starts at -1 so that a count the call never wrote cannot pass for a real one.
    LONG count = -1;
    ASSERT_EQ(box->IOperations(kvBodyOperationSubtract, tool.Get(), 100, results, &count), S_OK);
    ASSERT_EQ(count, 1);
    // The result is the box object itself, not a new body, but it carries a reference of its own.
    // The Release below gives that one back, while the box variable keeps the other.
    EXPECT_EQ(results[0], static_cast<IBody*>(box.Get()));
    results[0]->Release();
    // Just the part of the tool inside the box counts, so its height here is c and not c + 0.02.
    // Dividing by the expected volume makes the tolerance relative, whatever the size of the box.
    EXPECT_NEAR(Volume(box.Get()) / (a * b * c - M_PI * rh * rh * c), 1.0, 1e-9);
    LONG faces = 0;
    box->GetFaceCount(&faces);
    // Six sides of the box plus the wall of the hole.
    EXPECT_EQ(faces, 7);
    VARIANT_BOOL valid = 0;
    ASSERT_EQ(box->Check(&valid), S_OK);
    EXPECT_EQ(valid, 1);
}

TEST_F(BrepTest, BooleanResultsEachCarryOneReference) {
    // Two boxes side by side, united, give one body; intersected apart, give none.
    auto left = Body(HsBrepFixtures::Box());
    auto right = Body(HsBrepFixtures::Box());
    const double shift[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, a / 2, 0, 0, 1, 0, 0, 0};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(right->ISetXform(shift, &done), S_OK);
    IBody* results[2] = {};
    LONG count = 0;
    // The right box starts at a / 2, so the two overlap over half their length and the union is
    // 1.5 a long, not 2 a.
    ASSERT_EQ(left->IOperations(kvBodyOperationUnite, right.Get(), 2, results, &count), S_OK);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(Volume(left.Get()) / (1.5 * a * b * c), 1.0, 1e-9);
    // Given back before the same array is handed to the next operation.
    results[0]->Release();

    const double far[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10 * a, 0, 0, 1, 0, 0, 0};
    // The united body ends at x = 1.5 a and the right box now starts beyond 10 a, so the two share
    // nothing.
    ASSERT_EQ(right->ISetXform(far, &done), S_OK);
    ASSERT_EQ(left->IOperations(kvBodyOperationIntersect, right.Get(), 2, results, &count), S_OK);
    // An empty intersection is a success with no results. The left body is still changed in place,
    // so it remains a usable object with no faces, as the count below shows.
    EXPECT_EQ(count, 0);
    LONG faces = -1;
    left->GetFaceCount(&faces);
    EXPECT_EQ(faces, 0);

    EXPECT_EQ(left->IOperations(12345, right.Get(), 2, results, &count), E_INVALIDARG);
}

TEST_F(BrepTest, DeletingTheHoleFaceHealsTheBox) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    // This reference keeps the face object alive after the body has dropped it; the checks at the
    // end of the test still call it.
    ComPtr<IFace> hole = FaceWithCylinder(body.Get());
    ASSERT_TRUE(hole);
    IFace* faces[] = {hole.Get()};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->IDeleteFaces2(1, faces, kvDeleteFacesHeal, 1, &done), S_OK);
    EXPECT_EQ(done, 1);
    // Healing closes the openings the hole left in top and bottom, so the volume is that of the
    // plain box again.
    EXPECT_NEAR(Volume(body.Get()) / (a * b * c), 1.0, 1e-9);
    LONG count = 0;
    body->GetFaceCount(&count);
    EXPECT_EQ(count, 6);
    // The face a caller still holds answers from the shape it was made for.
    double area = 0;
    ASSERT_EQ(hole->GetArea(&area), S_OK);
    EXPECT_NEAR(area, 2 * M_PI * rh * c, 1e-12);
    // It no longer belongs to the body.
    EXPECT_EQ(body->IDeleteFaces2(1, faces, kvDeleteFacesHeal, 1, &done), E_INVALIDARG);
}

TEST_F(BrepTest, DeletingBlendsRestoresTheSharpBox) {
    auto body = Body(HsBrepFixtures::FilletedBox());
    std::vector<IFace*> blends;
    // The list of blends holds raw pointers, so these references must outlive the call that
    // deletes the faces.
    std::vector<ComPtr<IFace>> hold = Faces(body.Get());
    for (auto& f : hold)
        if (static_cast<HsBrepFace*>(f.Get())->FeatureName() == L"Fillet1") blends.push_back(f.Get());
    ASSERT_EQ(blends.size(), 4u);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->IDeleteBlends(4, blends.data(), &done), S_OK);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(Volume(body.Get()) / (a * b * c), 1.0, 1e-9);
    // Faces the fillet only trimmed keep their feature.
    for (auto& f : Faces(body.Get()))
        EXPECT_EQ(static_cast<HsBrepFace*>(f.Get())->FeatureName(), L"Extrude1");
}

TEST_F(BrepTest, LeavingTheGapOpenMakesASheet) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    // Face 0 is the side at x = 0, with area b * c; the expected area below depends on that
    // choice.
    IFace* gone[] = {faces[0].Get()};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->IDeleteFaces2(1, gone, kvDeleteFacesLeaveOpen, 0, &done), S_OK);
    LONG count = 0;
    body->GetFaceCount(&count);
    EXPECT_EQ(count, 5);
    double m[12];
    ASSERT_EQ(body->IGetMassProperties(1.0, m), S_OK);
    // Compared exactly: an open sheet reports zero volume, not a small remainder from summing over
    // its five faces.
    EXPECT_EQ(m[3], 0.0);
    // The closed box has an area of 2 * (ab + bc + ac). The missing side takes away one bc, and
    // each remaining face counts once, not once per side.
    EXPECT_NEAR(m[4], 2 * (a * b + b * c + a * c) - b * c, 1e-12);
}

TEST_F(BrepTest, BodyFromFacesSewsCopiesIntoASolid) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    // SafeArrayPutElement adds a reference for each face it stores. Once the array is in the
    // variant, VariantClear releases those references and destroys the array, so neither is freed
    // separately.
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, 6);
    for (LONG i = 0; i < 6; ++i)
        SafeArrayPutElement(array, &i, static_cast<IDispatch*>(faces[i].Get()));
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_DISPATCH;
    v.parray = array;
    ComPtr<IBody> made;
    ASSERT_EQ(body->ICreateBodyFromFaces(6, v, made.ReleaseAndGetAddressOf()), S_OK);
    VariantClear(&v);
    EXPECT_NEAR(Volume(made.Get()) / (a * b * c), 1.0, 1e-9);
}

TEST_F(BrepTest, IntersectionEdgesComeInPairsWithTheirFace) {
    auto box = Body(HsBrepFixtures::Box());
    auto tool = Body(HsBrepFixtures::Box());
    // Half a step along all three axes puts one corner of the tool inside the box and leaves its
    // other corners outside.
    const double shift[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, a / 2, b / 2, c / 2, 1, 0, 0, 0};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(tool->ISetXform(shift, &done), S_OK);
    LONG n = 0;
    ASSERT_EQ(box->IGetIntersectionEdgeCount(tool.Get(), &n), S_OK);
    ASSERT_EQ(n, 6); // the shifted corner cuts three faces, two edges each
    // The array is flat, with edge k at 2k and its face at 2k + 1, so six edges need twelve slots.
    std::vector<IDispatch*> pairs(2 * n);
    ASSERT_EQ(box->IGetIntersectionEdges(tool.Get(), pairs.data()), S_OK);
    for (LONG k = 0; k < n; ++k) {
        // The smart pointers here take references of their own. The ones the call handed out stay
        // in the array and are released at the end of the loop body.
        ComPtr<IEdge> edge = ComPtr<IDispatch>(pairs[2 * k]).As<IEdge>();
        ComPtr<IFace> face = ComPtr<IDispatch>(pairs[2 * k + 1]).As<IFace>();
        EXPECT_TRUE(edge);
        ASSERT_TRUE(face);
        ComPtr<IBody> owner;
        face->IGetBody(owner.ReleaseAndGetAddressOf());
        // The face in each pair is one of the body that was asked, not one of the tool's.
        EXPECT_EQ(owner.Get(), static_cast<IBody*>(box.Get()));
        pairs[2 * k]->Release();
        pairs[2 * k + 1]->Release();
    }
}

TEST_F(BrepTest, SweepingAndRevolvingAPlanarLoopMakeSolids) {
    auto body = Body(HsBrepFixtures::Box());
    auto faces = Faces(body.Get());
    ComPtr<ILoop> loop;
    ASSERT_EQ(faces[0]->IGetFirstLoop(loop.ReleaseAndGetAddressOf()), S_OK); // the face at x = 0, b by c
    ComPtr<IBody> swept;
    IFace* ends[2] = {};
    // The direction -x points out of the box from the face at x = 0. The two end faces come back
    // with a reference each, released below.
    ASSERT_EQ(loop->ISweepPlanarLoop(-1, 0, 0, 0.02, ends, swept.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_NEAR(Volume(swept.Get()) / (b * c * 0.02), 1.0, 1e-9);
    ASSERT_TRUE(ends[0] && ends[1]);
    ends[0]->Release();
    ends[1]->Release();

    // The axis is the z axis, which runs along one side of the loop, so the solid has no bore: a
    // quarter of a full cylinder of radius b and height c, pi * b * b * c / 4.
    ComPtr<IBody> revolved;
    ASSERT_EQ(
        loop->IRevolvePlanarLoop(0, 0, 0, 0, 0, 1, M_PI / 2, nullptr, revolved.ReleaseAndGetAddressOf()),
        S_OK);
    // A b by c rectangle at distance 0 to b from the z axis, a quarter turn.
    EXPECT_NEAR(Volume(revolved.Get()) / (M_PI / 4 * b * b * c), 1.0, 1e-9);
}

TEST_F(BrepTest, TessellationCoversTheFaceWithOutwardTriangles) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    for (auto& face : Faces(body.Get())) {
        LONG n = 0;
        ASSERT_EQ(face->GetTessTriangleCount(&n), S_OK);
        ASSERT_GT(n, 0);
        // Nine floats a triangle: three corners of x, y and z. The normals are laid out the same
        // way, so one offset of 9 * t serves both arrays.
        std::vector<float> corners(9 * n), normals(9 * n);
        ASSERT_EQ(face->IGetTessTriangles(1, corners.data()), S_OK);
        ASSERT_EQ(face->IGetTessNorms(normals.data()), S_OK);
        double area = 0, exact = 0;
        face->GetArea(&exact);
        for (LONG t = 0; t < n; ++t) {
            const float* p = &corners[9 * t];
            const double u[3] = {p[3] - p[0], p[4] - p[1], p[5] - p[2]},
                         v[3] = {p[6] - p[0], p[7] - p[1], p[8] - p[2]};
            const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                     u[0] * v[1] - u[1] * v[0]};
            // Half the length of the cross product of two sides is the triangle's area.
            area += std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / 2;
            // The winding agrees with the outward normals given for the corners.
            const float* nrm = &normals[9 * t];
            // Swapping two corners would turn the cross product round and make this negative. On
            // the wall of the hole, outward from the material means towards the axis.
            EXPECT_GT(cross[0] * nrm[0] + cross[1] * nrm[1] + cross[2] * nrm[2], 0.0);
            EXPECT_NEAR(std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]), 1.0, 1e-6);
        }
        // Flat triangles cut across the curve of the hole's wall and its rims, so the sum is not
        // exact there; one percent leaves room for that.
        EXPECT_NEAR(area / exact, 1.0, 0.01);
    }
}

TEST_F(BrepTest, ExtremePointAndSheetBodyOfAFace) {
    auto body = Body(HsBrepFixtures::Sphere(0.025));
    double p[3];
    VARIANT_BOOL found = 0;
    // The direction (1, 1, 0) is passed without being scaled to unit length. On a sphere about the
    // origin the farthest point is the radius along it: 0.025 / sqrt(2), about 0.0177, in x and in
    // y.
    ASSERT_EQ(body->GetFacePoint(1, 1, 0, p, &found), S_OK);
    EXPECT_EQ(found, 1);
    EXPECT_NEAR(p[0], 0.025 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(p[1], 0.025 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(p[2], 0.0, 1e-12);

    auto box = Body(HsBrepFixtures::Box());
    auto faces = Faces(box.Get());
    ComPtr<IBody> sheet;
    ASSERT_EQ(faces[0]->ICreateSheetBody(sheet.ReleaseAndGetAddressOf()), S_OK);
    LONG n = 0;
    sheet->GetFaceCount(&n);
    EXPECT_EQ(n, 1);
    double m[12];
    ASSERT_EQ(sheet->IGetMassProperties(1.0, m), S_OK);
    EXPECT_NEAR(m[4], b * c, 1e-15);
}

TEST_F(BrepTest, TransformMovesTheBodyAndRedundantTopologyMerges) {
    auto body = Body(HsBrepFixtures::Box());
    // Rows for row vectors (p·M): x' = y, y' = -x, a quarter turn clockwise about z.
    const double turn[16] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->ISetXform(turn, &done), S_OK);
    ASSERT_EQ(done, 1);
    double box[6];
    ASSERT_EQ(body->IGetBodyBox(box), S_OK);
    // Minimum corner first, then maximum. With x' = y and y' = -x the corner (a, b, 0) goes to (b,
    // -a, 0), so x now spans 0 to b and y spans -a to 0.
    const double expected[6] = {0, -a, 0, b, 0, c};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(box[i], expected[i], 1e-6) << i;

    // A united pair of touching boxes leaves no seam in the faces they share a plane in.
    auto right = Body(HsBrepFixtures::Box());
    auto left = Body(HsBrepFixtures::Box());
    const double shift[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, a, 0, 0, 1, 0, 0, 0};
    ASSERT_EQ(right->ISetXform(shift, &done), S_OK);
    IBody* results[4] = {};
    LONG count = 0;
    ASSERT_EQ(left->IOperations(kvBodyOperationUnite, right.Get(), 4, results, &count), S_OK);
    for (LONG i = 0; i < count; ++i)
        results[i]->Release();
    LONG faces = 0;
    left->GetFaceCount(&faces);
    // The touching sides vanish, which leaves five faces from each box. Four pairs of those lie in
    // common planes, and merging each pair takes ten down to six.
    EXPECT_EQ(faces, 6);
    EXPECT_NEAR(Volume(left.Get()), 2 * a * b * c, 1e-15);

    // The two halves of a split cylinder side are one face once redundant topology goes.
    auto split = Body(HsBrepFixtures::SplitCylinder());
    split->GetFaceCount(&faces);
    // Two half sides and two end caps; merging the halves leaves three faces.
    EXPECT_EQ(faces, 4);
    ASSERT_EQ(split->RemoveRedundantTopology(&done), S_OK);
    EXPECT_EQ(done, 1);
    split->GetFaceCount(&faces);
    EXPECT_EQ(faces, 3);
}

} // namespace

namespace {

TEST_F(BrepTest, TessellationObjectGivesFacetsFinsAndVerticesOfOneFace) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    ComPtr<IFace> top;
    for (auto& f : Faces(body.Get())) {
        LONG loops = 0;
        f->GetLoopCount(&loops);
        double box[6];
        f->IGetBox(box);
        // Both top and bottom have two loops, an outer one and the rim of the hole. The lowest z
        // of the face tells them apart.
        if (loops == 2 && box[2] > c / 2) top = f;
    }
    ASSERT_TRUE(top);
    IFace* one[] = {top.Get()};
    ComPtr<IKvTessellation> t;
    ASSERT_EQ(body->IGetTessellation(1, one, t.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(t->put_NeedErrorList(0), S_OK);
    ASSERT_EQ(t->put_NeedVertexNormals(0), S_OK);
    ASSERT_EQ(t->put_CurveChordTolerance(0.0005), S_OK);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(t->Tessellate(&done), S_OK);
    ASSERT_EQ(done, 1);
    LONG count = 0;
    EXPECT_EQ(t->GetFaceFacets(top.Get(), 0, nullptr, &count), E_FAIL) << "no face-facet map was asked for";
    ASSERT_EQ(t->put_NeedFaceFacetMap(1), S_OK);
    // The map was switched on after the first run, so the face is tessellated again before the map
    // is read.
    ASSERT_EQ(t->Tessellate(&done), S_OK);
    // A size of 0 with no buffer asks for the count alone; the next call fills a buffer of that
    // size.
    ASSERT_EQ(t->GetFaceFacets(top.Get(), 0, nullptr, &count), S_OK);
    // Two triangles would cover a plain rectangle; one with a hole needs more.
    ASSERT_GT(count, 2);
    std::vector<LONG> facets(count);
    ASSERT_EQ(t->GetFaceFacets(top.Get(), count, facets.data(), &count), S_OK);
    double farthest = -1;
    for (LONG facet : facets) {
        LONG fins[3], first[2], v[2];
        ASSERT_EQ(t->GetFacetFins(facet, fins), S_OK);
        ASSERT_EQ(t->GetFinVertices(fins[0], first), S_OK);
        // Each fin gives a start and an end vertex, and each must start where the one before
        // ended. Fins (5, 9), (9, 7) and (7, 5) pass: the end moves from 9 to 7 to 5 and is back
        // at the first start.
        LONG end = first[1];
        for (int k = 1; k < 3; ++k) {
            ASSERT_EQ(t->GetFinVertices(fins[k], v), S_OK);
            EXPECT_EQ(v[0], end) << "fins run round the facet";
            end = v[1];
        }
        EXPECT_EQ(end, first[0]);
        double p[3];
        ASSERT_EQ(t->GetVertexPoint(first[0], p), S_OK);
        EXPECT_NEAR(p[2], c, 1e-9);
        farthest = std::max(farthest, p[0]);
    }
    // Reaching x = a shows that the facets extend to the far side of the face.
    EXPECT_NEAR(farthest, a, 1e-9);
    LONG fins[3];
    EXPECT_EQ(t->GetFacetFins(-1, fins), E_INVALIDARG);
}

} // namespace

namespace {

// The optional shift is applied by i % 3, so one x, y, z offset moves both the minimum and the
// maximum corner.
void ExpectSameBox(const double* got, const double* expected, double shift[3] = nullptr) {
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], expected[i] + (shift ? shift[i % 3] : 0.0), 1e-12) << i;
}

TEST_F(BrepTest, AFaceKeepsItsBoxUntilItsGeometryChanges) {
    auto body = Body(HsBrepFixtures::BoxWithHole());
    ComPtr<IFace> wall = FaceWithCylinder(body.Get());
    ASSERT_TRUE(wall);
    // A shape object is a light handle on shared geometry. Edges changed through this copy are
    // therefore also changed for the face object under test.
    const TopoDS_Face shape = HsBrepFaceOf(wall.Get())->Shape();
    double box[6], kernel[6];
    ASSERT_EQ(wall->IGetBox(box), S_OK);
    ASSERT_TRUE(HsBrepUtil::TightBox(shape, kernel));
    ExpectSameBox(box, kernel);

    // Asked again, each call still goes through its fault point.
    HsFaults::Instance().Arm("IFace::IGetBox", 1);
    // The marker values show that the failing call writes nothing.
    double again[6] = {-7, -7, -7, -7, -7, -7};
    EXPECT_EQ(wall->IGetBox(again), E_FAIL);
    EXPECT_EQ(again[0], -7);
    ASSERT_EQ(wall->IGetBox(again), S_OK);
    ExpectSameBox(again, kernel);
    // The first read, the one that failed and the one after it: the failed call is counted as
    // well.
    EXPECT_EQ(HsFaults::Instance().CallCount("IFace::IGetBox"), 3);

    // A kernel operation changing one of the face's edges in place (as fixers and
    // Booleans do to the edges shapes share): the box follows.
    const double up = 0.01;
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
        if (curve.IsNull() || curve->Value(first).Z() < c / 2) continue; // the rim on top
        // Translated returns a new curve and leaves the old one as it was. UpdateEdge then puts
        // the new curve into the edge the shapes share, so no face or body is rebuilt.
        BRep_Builder().UpdateEdge(edge, Handle(Geom_Curve)::DownCast(curve->Translated(gp_Vec(0, 0, up))),
                                  BRep_Tool::Tolerance(edge));
    }
    double raised[6];
    ASSERT_TRUE(HsBrepUtil::TightBox(shape, raised));
    EXPECT_NEAR(raised[5], kernel[5] + up, 1e-9);
    // This is the same face object as before, so a box kept from the first call would still end at
    // the old height.
    ASSERT_EQ(wall->IGetBox(again), S_OK);
    ExpectSameBox(again, raised);

    // The body moved: its shape is replaced, and its faces are those of the moved shape.
    const double move[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, a, 0, 0, 1, 0, 0, 0};
    VARIANT_BOOL done = 0;
    ASSERT_EQ(body->ISetXform(move, &done), S_OK);
    ASSERT_EQ(done, 1);
    // The face is looked up again because the earlier one stands for the shape before the move.
    // The expected box is the raised one shifted by a, since the moved shape carries the changed
    // rim with it.
    ComPtr<IFace> moved = FaceWithCylinder(body.Get());
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->IGetBox(again), S_OK);
    double byX[3] = {a, 0, 0};
    ExpectSameBox(again, raised, byX);
}

} // namespace

// The kernel's fault handlers leave the signals that tell a run to stop to the program's own
// handlers: an interrupt during a rebuild ends the run, not just noted by the kernel.
TEST(BrepKernelFaults, LeaveTheProgramsHandlersOfTheSignalsThatStopARun) {
    const int stops[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
    // Zeroed, so it has no flags and an empty mask. The handler does nothing and serves just as an
    // address to recognise later.
    struct sigaction mine {};
    mine.sa_handler = [](int) {};
    // Signal handlers belong to the whole process, so the earlier ones are kept, one for each
    // signal, and put back before the test ends.
    struct sigaction before[std::size(stops)];
    for (size_t i = 0; i < std::size(stops); ++i)
        sigaction(stops[i], &mine, &before[i]);
    HsBrepUtil::CatchKernelFaults();
    for (size_t i = 0; i < std::size(stops); ++i) {
        struct sigaction now {};
        // One call does both: it restores the earlier handler and reports the one in place until
        // now. Restoring comes before the check, so a mismatch does not leave the test's empty
        // handler installed.
        sigaction(stops[i], &before[i], &now);
        EXPECT_EQ(now.sa_handler, mine.sa_handler) << "signal " << stops[i];
    }
}
