// Body operations composed of several host calls: trial subtraction, the mirror test,
// merging coplanar sheets and the solid from a sheet.
#include "MilCommonTest.h"

#include "MIL/Common/KMIL/MILFaceConstruction.h"
#include "MIL/Common/KMIL/MILTransform.h"
#include "MIL/KV/modeler/MIL_MODELER.h"
#include "hostsim/HsFixture.h"
#include "hostsim/brep/HsBrepModeler.h"

namespace {

using HsBrepFixtures::kBoxX;
using HsBrepFixtures::kBoxY;
using HsBrepFixtures::kBoxZ;

class BodyOperations : public MilTest {
protected:
    void SetUp() override {
        MilTest::SetUp();
        IKvModeler* host = HsBrepModeler::NewTransient();
        modeler = MIL_MODELER(host);
        host->Release();
    }
    void TearDown() override {
        for (const MOD_BODY& b : made)
            if (!b.is_null()) b.discard();
        made.clear();
        modeler = MIL_MODELER();
        MIL_MODELER::ClearGlobal();
        MilTest::TearDown();
    }
    static double Volume(const MOD_BODY& body) {
        double v = 0.0, w[8];
        MILPosition c;
        return body.mass_properties(&c, &v, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]) ? v : -1.0;
    }
    // A two-faced square sheet of side s in the plane z = h, corner at (x, 0).
    MOD_BODY Square(double x, double s, double h) {
        const MILPosition pts[4] = {MILPosition(x, 0, h), MILPosition(x + s, 0, h), MILPosition(x + s, s, h),
                                    MILPosition(x, s, h)};
        const int kinds[4] = {0, 0, 0, 0};
        made.push_back(modeler.CreatePlanarSheetFromPoints(4, pts, MILZAxis, kinds, nullptr, nullptr, false));
        return made.back();
    }
    MOD_BODY Keep(const MOD_BODY& b) {
        made.push_back(b);
        return b;
    }
    MIL_MODELER modeler;
    std::vector<MOD_BODY> made;
};

TEST_F(BodyOperations, SubtractionThatSplitsTheBodyIsRefused) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    const MOD_BODY slab(Body(HsBrepFixtures::Box(0.01, 1.0, 1.0)));
    MILBody(slab.host_body()).Transform(MILTranslationTransform(MILVector(0.045, -0.5, -0.5)));
    MOD_ENTITY_LIST results;
    EXPECT_FALSE(box.subtract_single(slab, results));
    EXPECT_EQ(results.count(), 0);
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-12);
    EXPECT_EQ(box.num_faces(), 6);
    // The plain subtraction accepts the split.
    EXPECT_TRUE(box.subtract(slab, results));
    EXPECT_EQ(results.count(), 2);
    for (int i = 0; i < results.count(); ++i)
        if (results.item_at(i) != box.host_body()) MOD_BODY(static_cast<IBody*>(results.item_at(i))).discard();

    // A pocket keeps one body.
    const MOD_BODY other(Body(HsBrepFixtures::Box()));
    const MOD_BODY pocket(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(pocket.host_body()).Transform(MILTranslationTransform(MILVector(0.04, 0.03, 0.05)));
    MOD_ENTITY_LIST single;
    EXPECT_TRUE(other.subtract_single(pocket, single));
    EXPECT_NEAR(Volume(other), 4.8e-4 - 0.02 * 0.02 * 0.01, 1e-12);
}

TEST_F(BodyOperations, ForwardedOperationsReachTheBody) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    const auto volumeOf = [](const MDLEntityList& list, int i) {
        return Volume(MOD_BODY(static_cast<IBody*>(list.GetAt(i))));
    };
    double mass = -1;
    EXPECT_TRUE(box.mass_value(mass));
    EXPECT_NEAR(mass, 4.8e-4, 1e-12);
    EXPECT_FALSE(MOD_BODY().mass_value(mass));
    EXPECT_EQ(mass, 0.0);

    // A solid from the box's six faces.
    MOD_ENTITY_LIST faces;
    box.all_faces(faces);
    EXPECT_NEAR(Volume(MOD_BODY::from_faces(faces, true)), 4.8e-4, 1e-12);

    // Split by the plane of a face: the +x side of a box moved to end at x = 0.08 comes first.
    const MOD_BODY moved(Body(HsBrepFixtures::Box()));
    MILBody(moved.host_body()).Transform(MILTranslationTransform(MILVector(-0.02, 0, 0)));
    MOD_ENTITY_LIST front, back;
    ASSERT_TRUE(box.split_by_face(MOD_FACE(FaceAt(MILBody(moved.host_body()), 0, 0.08)), front, back));
    ASSERT_EQ(front.count(), 1);
    ASSERT_EQ(back.count(), 1);
    EXPECT_NEAR(volumeOf(front, 0), 0.02 * kBoxY * kBoxZ, 1e-12);
    EXPECT_NEAR(volumeOf(back, 0), 0.08 * kBoxY * kBoxZ, 1e-12);

    // A small box over the big one's far corner, overlapping it by 0.01 each way. Where
    // the two boundaries cross: two segments on each of the three faces at the corner.
    const MOD_BODY corner(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(corner.host_body()).Transform(MILTranslationTransform(MILVector(0.09, 0.07, 0.05)));
    MOD_ENTITY_LIST crossing;
    EXPECT_TRUE(box.intersection_edges(corner, crossing));
    EXPECT_EQ(crossing.count(), 6);
    const MOD_BODY apart(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(apart.host_body()).Transform(MILTranslationTransform(MILVector(1, 0, 0)));
    EXPECT_FALSE(box.intersects(apart));
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-12);
    // The intersection makes the body their common part.
    MOD_ENTITY_LIST common;
    box.intersect(corner, common);
    ASSERT_EQ(common.count(), 1);
    EXPECT_EQ(common[0], box.host_body());
    EXPECT_NEAR(Volume(box), 1e-6, 1e-12);
    EXPECT_TRUE(MOD_BODY(Body(HsBrepFixtures::Box())).intersects(corner));

    // The hole's wall deleted: healed over with the flag off (the host's option 0), left
    // open with it on (option 1).
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open);
        const MILBody holed = Body(HsBrepFixtures::BoxWithHole());
        DefineDelfasAttribDef(holed.GetFirstFace().GetEntity());
        MOD_ENTITY_LIST wall;
        wall.append(FaceOfKind(holed, MDL_SURFACE_CONE).GetIFace());
        const MOD_BODY body(holed);
        ASSERT_TRUE(open ? body.delete_faces_on(wall) : body.delete_faces_off(wall));
        EXPECT_EQ(body.num_faces(), 6);
        EXPECT_EQ(FaceAt(holed, 2, kBoxZ).GetNumValidLoops().GetValue(), open ? 2 : 1);
    }
    // The fillets deleted: the box again.
    const MILBody filleted = Body(HsBrepFixtures::FilletedBox());
    MOD_ENTITY_LIST fillets;
    MDLEntityList all;
    filleted.GetAllFaces(all);
    for (int i = 0; i < all.GetCount(); ++i)
        if (MOD_FACE(static_cast<IFace*>(all.GetAt(i))).kind() == 1) fillets.append(all.GetAt(i));
    ASSERT_EQ(fillets.count(), 4);
    ASSERT_TRUE(MOD_BODY(filleted).delete_blends(fillets));
    EXPECT_EQ(MOD_BODY(filleted).num_faces(), 6);
    EXPECT_NEAR(Volume(MOD_BODY(filleted)), 4.8e-4, 1e-12);
}

TEST_F(BodyOperations, CombineCheckedNeedsOneBody) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    const MOD_BODY apart(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(apart.host_body()).Transform(MILTranslationTransform(MILVector(1, 0, 0)));
    // Apart, the union is two bodies: refused on the trial, the box untouched.
    EXPECT_FALSE(box.combine_checked(apart));
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-12);
    const MOD_BODY overlap(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(overlap.host_body()).Transform(MILTranslationTransform(MILVector(0.09, 0.03, 0.02)));
    EXPECT_TRUE(box.combine_checked(overlap));
    EXPECT_NEAR(Volume(box), 4.8e-4 + 0.01 * 0.02 * 0.02, 1e-12);
    EXPECT_FALSE(MOD_BODY().combine_checked(overlap));
}

TEST_F(BodyOperations, UnionOfBodiesApartIsRefused) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    const MOD_BODY apart(Body(HsBrepFixtures::Box(0.02, 0.02, 0.02)));
    MILBody(apart.host_body()).Transform(MILTranslationTransform(MILVector(1, 0, 0)));
    EXPECT_FALSE(MILBody(box.host_body()).Unite(MILBody(apart.host_body())).IsValid());
    EXPECT_FALSE(box.unite(apart));
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-12);
    EXPECT_NEAR(Volume(apart), 8e-6, 1e-12);
}

TEST_F(BodyOperations, MirrorSymmetry) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    MOD_BODY h1, h2;
    EXPECT_TRUE(box.is_mirror_symmetric(MILXAxis, MILPosition(0.05, 0, 0), &h1, &h2));
    ASSERT_FALSE(h1.is_null());
    ASSERT_FALSE(h2.is_null());
    Keep(h1);
    Keep(h2);
    EXPECT_NEAR(Volume(h1), 2.4e-4, 1e-12);
    EXPECT_FALSE(box.is_mirror_symmetric(MILXAxis, MILPosition(0.04, 0, 0)));
    // Off the body: no two halves.
    EXPECT_FALSE(box.is_mirror_symmetric(MILXAxis, MILPosition(0.5, 0, 0)));
    EXPECT_NEAR(Volume(box), 4.8e-4, 1e-12);
}

TEST_F(BodyOperations, MergeCoplanarSheets) {
    const MOD_BODY a = Square(0.0, 0.1, 0.0);
    ASSERT_EQ(a.num_faces(), 2);
    MOD_BODY merged;
    EXPECT_FALSE(MergeCoplanarSheets(a, Square(0.0, 0.1, 1.0), merged));
    EXPECT_TRUE(merged.is_null());
    ASSERT_TRUE(MergeCoplanarSheets(a, Square(0.0, 0.1, 0.0), merged));
    Keep(merged);
    EXPECT_EQ(merged.num_faces(), 1);
    EXPECT_NEAR(merged.area(), 0.01, 1e-9);
    // Overlapping by half: one face over the union of the two squares.
    MOD_BODY overlapping;
    ASSERT_TRUE(MergeCoplanarSheets(a, Square(0.05, 0.1, 0.0), overlapping));
    Keep(overlapping);
    EXPECT_EQ(overlapping.num_faces(), 1);
    EXPECT_NEAR(overlapping.area(), 0.015, 1e-9);
    // Apart in one plane, no one face covers both: refused rather than the first alone.
    MOD_BODY apart;
    EXPECT_FALSE(MergeCoplanarSheets(a, Square(0.5, 0.1, 0.0), apart));
    EXPECT_TRUE(apart.is_null());
}

TEST_F(BodyOperations, ExtrudedAnnularSheetHasAThroughHole) {
    const MOD_FACE top(FaceAt(Body(HsBrepFixtures::BoxWithHole()), 2, kBoxZ));
    const MOD_BODY sheet = Keep(top.create_sheet_body());
    MOD_BODY solid;
    ASSERT_TRUE(sheet.extrude_sheet(MILZAxis, 0.01, solid));
    Keep(solid);
    EXPECT_NEAR(Volume(solid), 7.6858e-5, 1e-9);
    EXPECT_EQ(solid.num_faces(), 7);
    EXPECT_FALSE(MOD_BODY().extrude_sheet(MILZAxis, 0.01, solid));
}

TEST_F(BodyOperations, FiredRaysFindTheNearestFaceHit) {
    const MOD_BODY box(Body(HsBrepFixtures::Box()));
    bool found = true;
    MILPosition x(9, 9, 9);
    {
        HsFixture fx;
        HsDocument* doc = fx.OpenPart(L"C:\\models\\Rays.krvprt", [](HsPartBuilder&) {});
        ASSERT_NE(doc, nullptr);
        IKvModelDoc* document = static_cast<IKvModelDoc*>(doc);
        const MILPosition through[1] = {MILPosition(0.05, 0.04, 1.0)};
        const MILPosition reference(0.05, 0.04, 1.0);
        ASSERT_TRUE(box.fire_rays(MILVector(0, 0, -1), through, 1, document, reference, found, x));
        EXPECT_TRUE(found);
        EXPECT_TRUE(Near(x, MILPosition(0.05, 0.04, kBoxZ), 1e-9));

        // Two rays: the nearer hit of either wins.
        const MILPosition two[2] = {MILPosition(0.05, 0.04, 1.0), MILPosition(0.02, 0.02, 1.0)};
        ASSERT_TRUE(box.fire_rays(MILVector(0, 0, -1), two, 2, document, reference, found, x));
        EXPECT_TRUE(Near(x, MILPosition(0.05, 0.04, kBoxZ), 1e-9));

        // A ray beside the box within the hit radius grazes its top edge; twice as far it misses.
        const MILPosition beside[1] = {MILPosition(kBoxX + 0.5e-4, 0.04, 1.0)};
        ASSERT_TRUE(box.fire_rays(MILVector(0, 0, -1), beside, 1, document, beside[0], found, x));
        EXPECT_TRUE(found);
        EXPECT_TRUE(Near(x, MILPosition(kBoxX + 0.5e-4, 0.04, kBoxZ), 1e-9));
        const MILPosition further[1] = {MILPosition(kBoxX + 2e-4, 0.04, 1.0)};
        EXPECT_FALSE(box.fire_rays(MILVector(0, 0, -1), further, 1, document, further[0], found, x));
        EXPECT_FALSE(found);

        const MILPosition past[1] = {MILPosition(0.5, 0.5, 1.0)};
        x = MILPosition(9, 9, 9);
        EXPECT_FALSE(box.fire_rays(MILVector(0, 0, -1), past, 1, document, reference, found, x));
        EXPECT_FALSE(found);
        EXPECT_TRUE(Near(x, MILPosition(9, 9, 9)));
        // A failing query is a failure.
        HsFaults::Instance().Arm("IKvModelDoc::RayIntersections", 1);
        EXPECT_FALSE(box.fire_rays(MILVector(0, 0, -1), through, 1, document, reference, found, x));
        EXPECT_FALSE(found);
    }
}

} // namespace
