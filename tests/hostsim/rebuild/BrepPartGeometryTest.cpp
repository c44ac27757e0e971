// A part whose features make its body: feature faces, tree position, failed rebuilds.
#include "hostsim/brep/BrepTestSupport.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <tuple>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Pln.hxx>

#include "hostsim/HsFixture.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"

namespace {

// Builds small parts from named features, pairs each name with a step that adds, cuts or rounds
// material, and checks the result through the part's own interfaces. SetUp opens a plate of a box,
// a hole and a fillet. Tests needing another tree drop that fixture, open their own part and give
// it its own geometry. The checks then read face counts, feature status and volume, the last
// against a closed formula or a known figure.
class FeaturePart : public BrepTest {
protected:
    void SetUp() override {
        BrepTest::SetUp();
        fx_ = std::make_unique<HsFixture>();
        part_ = fx_->OpenPart(L"C:\\work\\Plate.krvprt", [](HsPartBuilder& p) {
            p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Fillet1", L"Fillet");
        });
        // Steps are matched to the tree's features by name, so these names must repeat the ones
        // given to the builder above.
        part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
            std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(a, b, c)},
                                    {L"Hole1", HsBrepSteps::Hole(a / 2, b / 2, rh)},
                                    {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(rf)}}));
    }
    // Reverse order of SetUp: the fixture and its part go while the base class's set-up still
    // stands.
    void TearDown() override {
        fx_.reset();
        BrepTest::TearDown();
    }
    // Reads the volume from slot 3 of the twelve mass properties; a failed call is reported and
    // yields 0, since the array starts zeroed.
    double Volume() {
        double m[12] = {};
        EXPECT_TRUE(part_->Geometry()->MassProperties(m));
        return m[3];
    }
    std::unique_ptr<HsFixture> fx_;
    // Not owned: it comes from fx_, so it must be fetched again whenever fx_ is replaced.
    HsDocument* part_ = nullptr;
};

TEST_F(FeaturePart, FeaturesAnswerTheFacesTheyMade) {
    IKvPartDoc* doc = part_;
    LONG bodies = 0;
    ASSERT_EQ(doc->GetBodyCount(0, &bodies), S_OK);
    EXPECT_EQ(bodies, 1);
    struct Case {
        const wchar_t* feature;
        LONG faces;
    };
    // The box keeps its six faces though the hole and fillets trim them; the hole adds one
    // cylindrical wall, and the fillet one face for each of the four edges along z.
    for (const Case& k : {Case{L"Extrude1", 6}, Case{L"Hole1", 1}, Case{L"Fillet1", 4}}) {
        SCOPED_TRACE(testing::Message() << std::string(k.feature, k.feature + wcslen(k.feature)));
        HsFeature* feature = part_->FindFeatureByName(k.feature);
        LONG n = 0;
        ASSERT_EQ(feature->GetFaceCount(&n), S_OK);
        ASSERT_EQ(n, k.faces);
        std::vector<IFace*> faces(n);
        LONG filled = 0;
        ASSERT_EQ(feature->GetFaces(n, faces.data(), &filled), S_OK);
        ASSERT_EQ(filled, n);
        for (IFace* f : faces) {
            IFeature* owner = nullptr;
            ASSERT_EQ(f->IGetFeature(&owner), S_OK);
            // Both sides are IFeature pointers, so the comparison is of the same interface of one
            // object.
            EXPECT_EQ(owner, static_cast<IFeature*>(feature));
            // GetFaces and IGetFeature each hand the caller a reference, so both are released on
            // each pass.
            owner->Release();
            f->Release();
        }
    }
    // A rounded corner loses a square of side rf less a quarter disc: for rf = 1 that is 1 - 0.785
    // = 0.215. Four such corners and the hole's disc come off the a by b outline.
    const double cornerCut = rf * rf - M_PI * rf * rf / 4;
    EXPECT_NEAR(Volume() / ((a * b - 4 * cornerCut - M_PI * rh * rh) * c), 1.0, 1e-9);
}

TEST_F(FeaturePart, EntitiesSelectThemselvesInThePart) {
    HsFeature* hole = part_->FindFeatureByName(L"Hole1");
    IFace* face = nullptr;
    LONG filled = 0;
    // Room for one face is enough, because the hole makes just one.
    ASSERT_EQ(hole->GetFaces(1, &face, &filled), S_OK);
    ASSERT_EQ(filled, 1);
    VARIANT_BOOL done = 0;
    ASSERT_EQ(face->SelectEntity(0, &done), S_OK);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(part_->Selection().size(), 1u);
    EXPECT_EQ(part_->Selection()[0].object, static_cast<IDispatch*>(face));
    EXPECT_EQ(part_->Selection()[0].type, kvSelFace);
    part_->ClearSelection();
    face->Release();

    // A body of no document has nowhere to be selected.
    auto loose = Body(HsBrepFixtures::Box());
    EXPECT_EQ(loose->SelectEntity(0, &done), E_FAIL);
}

TEST_F(FeaturePart, VolumeFollowsTheTreePositionAndTheBodyPointerStays) {
    IBody2* before = nullptr;
    ASSERT_EQ(part_->Geometry()->GetBodies(0, 1, &before), 1);
    // Rolled back to before the fillet, the part has square corners but still its hole; before
    // Hole1 it is the bare box.
    ASSERT_TRUE(part_->SetRollback(kvTreeBefore, L"Fillet1"));
    EXPECT_NEAR(Volume() / ((a * b - M_PI * rh * rh) * c), 1.0, 1e-9);
    ASSERT_TRUE(part_->SetRollback(kvTreeBefore, L"Hole1"));
    EXPECT_NEAR(Volume() / (a * b * c), 1.0, 1e-9);
    HsFeature* fillet = part_->FindFeatureByName(L"Fillet1");
    // Starting at -1 shows that the 0 was written by the call and not left over.
    LONG n = -1;
    ASSERT_EQ(fillet->GetFaceCount(&n), S_OK);
    EXPECT_EQ(n, 0);
    ASSERT_TRUE(part_->SetRollback(kvTreeEnd, L""));
    IBody2* after = nullptr;
    ASSERT_EQ(part_->Geometry()->GetBodies(0, 1, &after), 1);
    // The first reference is held until here, so a new body could not have taken a freed one's
    // address and passed as the same.
    EXPECT_EQ(after, before);
    before->Release();
    after->Release();
}

TEST_F(FeaturePart, AStepTheKernelCannotBuildFailsTheRebuild) {
    fx_.reset();
    fx_ = std::make_unique<HsFixture>();
    part_ = fx_->OpenPart(L"C:\\work\\Thin.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Fillet1", L"Fillet");
    });
    // The radius of 0.05 is chosen to be one the kernel cannot round this box with.
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{
        {L"Extrude1", HsBrepSteps::Box(a, b, c)}, {L"Fillet1", HsBrepSteps::FilletEdgesAlongZ(0.05)}}));
    EXPECT_FALSE(part_->Rebuild());
    LONG status = 0;
    ASSERT_EQ(part_->FindFeatureByName(L"Fillet1")->GetStatus(&status), S_OK);
    EXPECT_NE(status, 0);
    // The failure stays with the fillet: the step before it reports no error and its box remains
    // the body.
    ASSERT_EQ(part_->FindFeatureByName(L"Extrude1")->GetStatus(&status), S_OK);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(Volume() / (a * b * c), 1.0, 1e-9) << "the part keeps what it could build";
}

// Holes in a row owe their cuts and the part makes them in one Boolean; a cut the
// kernel refuses in the middle of the row fails its own feature only.
TEST_F(FeaturePart, ACutTheKernelRefusesInARowOfCutsFailsOnlyItsFeature) {
    fx_.reset();
    fx_ = std::make_unique<HsFixture>();
    part_ = fx_->OpenPart(L"C:\\work\\Row.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"Hole1", L"Hole").Feature(L"Sheet1", L"Cut").Feature(L"Hole2", L"Hole");
    });
    // A cut by a sheet is no cut of material: the kernel refuses it.
    const HsBrepStepFn sheet = [](HsStepContext& step) {
        return step.Remove(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(a / 2, b / 2, c / 2), gp::DZ()), -1, 1, -1, 1).Face());
    };
    auto owned = std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(a, b, c)},
                                {L"Hole1", HsBrepSteps::Hole(a / 4, b / 2, rh)},
                                {L"Sheet1", sheet},
                                {L"Hole2", HsBrepSteps::Hole(3 * a / 4, b / 2, rh)}});
    // The part takes ownership below, so a plain pointer is kept to reach the counters that only
    // the concrete type offers.
    HsBrepPartGeometry* geometry = owned.get();
    part_->SetGeometry(std::move(owned));
    // The row's one Boolean, then each of its three cuts on its own: the records tell the
    // sheet that no split can place and the row's failed cut, then the sheet alone failing.
    EXPECT_EQ(geometry->CutsRun(), 4);
    std::vector<std::tuple<std::string, std::string, std::wstring, int>> refused;
    for (const HsRefusedWay& r : geometry->RowFallBacks())
        refused.emplace_back(r.way, r.reason, r.feature, r.tool);
    // Order matters, as the records are compared in sequence. Those for the row as a whole carry
    // Hole2, its last feature, and a tool of -1 where no single tool is named.
    const decltype(refused) expected{
        {"faces", "a tool is not solids only", L"Sheet1", 1},
        {"kernel", "the kernel's Boolean failed", L"Hole2", -1},
        {"row", "no way made it: each feature's tools applied alone", L"Hole2", -1},
        {"alone", "no way made the feature's tools", L"Sheet1", -1},
    };
    EXPECT_EQ(refused, expected);
    EXPECT_FALSE(part_->Rebuild());
    // Hole2 comes after the refused cut and must still succeed, with its own face.
    for (const auto& [name, status, faces] : std::vector<std::tuple<const wchar_t*, LONG, LONG>>{
             {L"Hole1", 0, 1}, {L"Sheet1", 1, 0}, {L"Hole2", 0, 1}}) {
        SCOPED_TRACE(std::wstring(name));
        HsFeature* f = part_->FindFeatureByName(name);
        EXPECT_EQ(f->Status(), status);
        LONG n = -1;
        ASSERT_EQ(f->GetFaceCount(&n), S_OK);
        EXPECT_EQ(n, faces);
    }
    EXPECT_EQ(geometry->ToolOf(L"Sheet1"), nullptr);
    const double hole = M_PI * rh * rh * c;
    // The holes at a/4 and 3a/4 do not overlap, so both come off in full. The tolerance is
    // absolute: with lengths in metres, 1e-12 is a thousandth of a cubic millimetre.
    EXPECT_NEAR(Volume(), a * b * c - 2 * hole, 1e-12);
}

// Three voids that meet, two of them tangent, then a post: the row's split puts no solid
// together and its pieces, bounding no one region, sum short of the part. The cuts in
// turn and the fuse after them make it; no feature fails.
TEST_F(FeaturePart, VoidsThatMeetThenAPostMakeTheExactPart) {
    fx_.reset();
    fx_ = std::make_unique<HsFixture>();
    part_ = fx_->OpenPart(L"C:\\work\\Voids.krvprt", [](HsPartBuilder& p) {
        p.Feature(L"Extrude1", L"Extrude").Feature(L"V1", L"Cut").Feature(L"V2", L"Cut").Feature(L"V3", L"Cut");
        p.Feature(L"S", L"Extrude");
    });
    constexpr double mm = 0.001;
    // A cylinder along z, in millimetres.
    const auto cylinder = [](double x, double y, double r, double z0, double z1, bool adds) -> HsBrepStepFn {
        // Captures by value, because the step runs after this call's arguments are gone.
        return [=](HsStepContext& step) {
            const TopoDS_Shape tool =
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x * mm, y * mm, z0 * mm), gp::DZ()), r * mm, (z1 - z0) * mm)
                    .Shape();
            return adds ? step.Add(tool) : step.Remove(tool);
        };
    };
    // V2 and V3 are the tangent pair: their axes lie 3 and 4 apart, so 5 in all, the sum of their
    // radii. V1 overlaps both. The post stands clear of the voids and rises 1 above the block's
    // top at 10.
    part_->SetGeometry(std::make_unique<HsBrepPartGeometry>(
        std::vector<HsBrepStep>{{L"Extrude1", HsBrepSteps::Box(30 * mm, 20 * mm, 10 * mm)},
                                {L"V1", cylinder(16.5, 5.5, 5, 4.5, 9, false)},
                                {L"V2", cylinder(23, 8, 2.5, 2, 5, false)},
                                {L"V3", cylinder(20, 4, 2.5, 2, 8, false)},
                                {L"S", cylinder(15, 17, 3, 5, 11, true)}}));
    EXPECT_TRUE(part_->Rebuild());
    for (const wchar_t* name : {L"V1", L"V2", L"V3", L"S"}) {
        SCOPED_TRACE(std::wstring(name));
        EXPECT_EQ(part_->FindFeatureByName(name)->Status(), 0);
    }
    // The kernel's steps: the exact part.
    EXPECT_NEAR(Volume() / (mm * mm * mm), 5549.952858, 1e-3);
}

} // namespace
