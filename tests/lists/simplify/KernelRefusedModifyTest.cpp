// A list modify on a part that regenerates on the kernel: a modify gives the part a
// rebuild from the start would make; a value the kernel cannot build fails the
// rebuild and the rollback gives the part back as it was.
#include "adapters/modKvChamfer.h"
#include "adapters/modKvHole.h"
#include "hostsim/HsSmallFeatureBlock.h"
#include "hostsim/fixtures/HsBrepPartSteps.h"
#include "lists/nrChamferList.h"
#include "lists/nrHoleList.h"
#include "model/modChamfer.h"
#include "model/modHole.h"
#include "support/ListPartTest.h"
#include "support/PartMeasures.h"

namespace {

class CommonRunChamferList : public nrChamferList {
public:
    void ModifySelected(CListCtrl* list) override { RunModify<modChamfer>(list, false); }
    void ModifyAll(CListCtrl* list) override { RunModify<modChamfer>(list, true); }
};

class KernelRefusedModify : public ListPartTest {
protected:
    void TearDown() override {
        chamfers_.reset();
        ListPartTest::TearDown();
    }
    double Volume() { return PartVolume(part_); }
    LONG Faces(const wchar_t* feature) { return FeatureFaceCount(part_, feature); }
    std::unique_ptr<CommonRunChamferList> chamfers_ = std::make_unique<CommonRunChamferList>();
};

TEST_F(KernelRefusedModify, RestoresTheFeatureWithItsVolumeAndFaces) {
    OpenListPart([](HsPartBuilder& p) {
        HsValues chamfer = Chamfer(2, 1.0, true);
        chamfer.Set("ListA", HsLocators{HsFixtures::EdgeAt(5, 0, 10)});
        p.Feature(L"Block", L"Base").Feature(L"C1", L"Chamfer", chamfer);
    });
    part_->SetGeometry(
        std::make_unique<HsBrepPartGeometry>(std::vector<HsBrepStep>{{L"Block", HsBrepSteps::Box(10, 10, 10)}}));
    app_->RefreshActiveDoc();
    const double volume = Volume();
    ASSERT_NEAR(volume, 1000.0 - 0.5 * 10.0, 1e-9);
    const LONG faces = Faces(L"C1");
    ASSERT_EQ(faces, 1);

    chamfers_->SetUpColumns(&list_);
    AskAnyChamfer(chamfers_->criteria);
    chamfers_->Find(&list_, true, true);
    ASSERT_EQ(chamfers_->found.GetSize(), 1);
    auto* r = static_cast<modKvChamfer*>(chamfers_->replacement->GetAdapter());
    r->SetChamferType(modParam<int>(2, 7));
    for (auto set : {&modKvChamfer::SetAngle, &modKvChamfer::SetDistance2, &modKvChamfer::SetVertexDistance1,
                     &modKvChamfer::SetVertexDistance2, &modKvChamfer::SetVertexDistance3})
        (r->*set)(modParam<double>(0.0, 7));
    for (auto set : {&modKvChamfer::SetEqualDistance, &modKvChamfer::SetParam9, &modKvChamfer::SetParam10})
        (r->*set)(modParam<bool>(false, 7));
    // Wider than the block: the kernel cannot bevel the edge.
    r->SetDistance1(modParam<double>(20.0, 3));
    chamfers_->ModifyAll(&list_);

    EXPECT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(part_->FindFeatureByName(L"C1")->Values().Double("Distance0"), 1.0);
    EXPECT_EQ(part_->FindFeatureByName(L"C1")->Status(), 0);
    EXPECT_NEAR(Volume(), volume, 1e-12 * volume);
    EXPECT_EQ(Faces(L"C1"), faces);
}

// Modify All over a row of holes with a round after them gives what a rebuild from
// the start gives.
TEST_F(KernelRefusedModify, ModifyAllOfHolesBeforeARoundRebuildsAsFromTheStart) {
    OpenListPart([](HsPartBuilder& p) {
        HsSmallFeatureBlock::Build(p, 4);
        p.Feature(
            L"Fillet1", L"Fillet",
            {{"Kind", LONG(0)}, {"Radius", 0.2}, {"Items", HsLocators{HsFixtures::EdgeAt(15.5, 5, 10)}}});
    });
    auto owned = std::make_unique<HsBrepPartGeometry>();
    HsBrepPartGeometry* geometry = owned.get();
    part_->SetGeometry(std::move(owned));
    app_->RefreshActiveDoc();
    nrHoleList holes;
    holes.SetUpColumns(&list_);
    holes.Find(&list_, true, true);
    ASSERT_EQ(holes.found.GetSize(), 4);
    dynamic_cast<modKvHole*>(holes.replacement->GetAdapter())->SetDiameter(modParam<double>(2.0, 3));
    holes.ModifyAll(&list_);
    EXPECT_EQ(ui.MessageBoxes().size(), 0u);
    EXPECT_EQ(Column(7), (Texts{L"Modified", L"Modified", L"Modified", L"Modified"}));

    const double volume = Volume();
    const LONG rounded = Faces(L"Fillet1");
    EXPECT_EQ(rounded, 1);
    geometry->SetIncremental(false);
    ASSERT_TRUE(part_->Rebuild());
    EXPECT_NEAR(Volume(), volume, 1e-9 * volume);
    EXPECT_NEAR(volume, 4000.0 - 4 * 3.14159265358979 * 10.0, 1.0); // less the round's sliver
    EXPECT_EQ(Faces(L"Fillet1"), rounded);
}

} // namespace
